#pragma once
#include <QString>

#include <string>

#include "ui/report/page_view.h"
#include "ui/vcl/image_list.h"
#include "ui/windows/cust_form.h"

namespace tb {

class TButnX;
class TCombX;
class TLablX;
class TVirtualPanel;

// The modal page viewer: a page view beside a strip of thumbnails, a zoom
// box, print and exit buttons and a status line with the page numbers. Its
// user creates it without owner, shows it once with ShowPreview and frees it
// afterwards; the source is not owned.
class TV_frPreview : public TV_CustFormX {
public:
    explicit TV_frPreview(QWidget* owner = nullptr);
    ~TV_frPreview() override;

    void ShowPreview(t_objpreview* source);

    // The help page F1 opens (empty: none).
    const QString& HelpFile() const { return help_file_; }
    void setHelpFile(const QString& file) { help_file_ = file; }

    // ----- the form's controls -----
    TVirtualPanel* PanlX1 = nullptr;
    TButnX* BT_Exit = nullptr;
    TButnX* BT_Prnt = nullptr;
    TButnX* BT_Tumb = nullptr;
    TButnX* BT_ZmOu = nullptr;
    TCombX* CB_Zoom = nullptr;
    TButnX* BT_ZmIn = nullptr;
    TButnX* BT_Mdmv = nullptr;
    TButnX* BT_Mdzm = nullptr;
    TVirtualPanel* PanlX4 = nullptr;
    TLablX* LB_Page = nullptr;
    TLablX* LB_Pags = nullptr;
    TVirtualPanel* PN_Tmbn = nullptr;
    TVirtualPanel* PN_Dlgs = nullptr;
    vcl::ImageList IL_Pop{16, 16};
    t_preview* page_view = nullptr;
    t_preview* thumbnails = nullptr;

    // ----- handlers -----
    void BT_ExitClick();
    void BT_PrntClick();
    void BT_TumbClick();
    void BT_ZmInClick();
    void BT_ZmOuClick();
    void BT_MdzmClick();
    void CB_ZoomClick();
    void CB_ZoomDropDown();
    void CB_ZoomExit();
    // Enter in the zoom box; true when handled.
    bool CB_ZoomKeyDown(int key);
    // False when the typed character is discarded.
    bool CB_ZoomKeyPress(QChar c);
    void FormActivate();
    void FormResize();
    void FormShow();

    bool activated() const { return activated_; }

    void GetHelpPage(std::string& page) override;
    void ShortcutControl(int key, unsigned shift, QWidget*& control) override;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void view_page_changed();
    void view_zoom_changed();
    void view_pages_rebuilt();
    void strip_page_changed();
    void show_zoom_text();

    t_objpreview* source_ = nullptr;
    QString help_file_;
    bool activated_ = false;
    bool strip_driving_ = false;
    bool strip_quiet_ = false;
};

}  // namespace tb
