#pragma once

// The pane under the grid of the windows whose records own files (picture
// books, journals): the record's preview in tag mark-up on white, with a
// strip on the right holding the attachments button and the picture-viewer
// button. 120 pixels high at the bottom of the window.
namespace tb {

class TButnX;
class TPanlX;
class TTextEdit;
class TV_CustFormX;

// The hint of the attachments button, also the picture viewer's title.
inline constexpr const char* attachments_hint = "Присоединенные файлы";

struct t_previewpane {
    TPanlX* PanlX1 = nullptr;
    TTextEdit* TextEdit1 = nullptr;
    TPanlX* Panel1 = nullptr;
    TButnX* BT_Atch = nullptr;
    TButnX* BT_View = nullptr;
};

// Makes the pane's controls as components of the window; the preview takes
// the font of the setting FontText in the colour 0x444444.
t_previewpane make_preview_pane(TV_CustFormX& window);

}  // namespace tb
