#pragma once
#include <cstdint>
#include <string>

// Where the data core meets the screen. The data core links no Qt: it shows
// boxes, the progress window, reads system fonts and touches the clipboard
// and the desktop through this interface. The Qt layer implements it and
// installs it at start-up; tests install a recording one that answers boxes
// as the test says, so no test blocks on a modal window.
namespace tb {

enum class box_icon { none, exclamation, information, stop, user };
// retry_cancel: "Повторить" (the default) and "Отмена".
enum class box_buttons { ok, yes_no, retry_cancel };
enum class box_answer { ok, yes, no, cancel, retry };

struct box_request {
    std::string caption;
    std::string text;
    box_icon icon = box_icon::none;
    box_buttons buttons = box_buttons::ok;
    std::string icon_resource;   // for box_icon::user: the program's icon resource name
};

// A font of the desktop, described (not a handle).
struct font_desc {
    std::string face;
    int points = 8;
    bool bold = false;
    bool italic = false;
    std::uint32_t color = 0;   // red in the low byte
};

enum class system_font { status, menu, message, caption };

class display {
public:
    virtual ~display() = default;

    // A task-modal, topmost box without owner; first button is the default.
    virtual box_answer show_box(const box_request& box) = 0;
    virtual void beep() = 0;

    // The one progress window: a small top-level tool window whose title
    // shows the caption and whose body is a bar 0..maximum.
    virtual void progress_show(bool animate) = 0;
    virtual void progress_hide() = 0;
    virtual void progress_caption(const std::string& text) = 0;
    virtual void progress_range(int maximum) = 0;
    virtual void progress_position(int position) = 0;
    virtual void progress_redraw() = 0;
    // Dispatches at most one pending event addressed to the progress window.
    virtual void progress_dispatch_one() = 0;
    // During a long operation on the GUI thread: lets the windows repaint and
    // reports whether the user pressed Esc since the last call. Other input
    // made meanwhile is dropped, so no command starts inside the operation.
    virtual bool progress_poll() { return false; }

    // System fonts; false when they cannot be read (callers fall back).
    virtual bool get_system_font(system_font which, font_desc& out) = 0;

    // Clipboard text (UTF-8).
    virtual void set_clipboard_text(const std::string& text) = 0;
    virtual std::string clipboard_text() = 0;

    // Opens a file or address with the desktop's default program; false on failure.
    virtual bool open_document(const std::string& path_or_url) = 0;
    // Shows a local help page in the program's own help window, for when
    // the desktop cannot open it; false when it cannot be shown either.
    virtual bool show_help_page(const std::string&) { return false; }
};

// The installed display (a do-nothing one that answers "no"/"ok" until one
// is installed). install_display does not take ownership.
display& current_display();
void install_display(display* d);

}  // namespace tb
