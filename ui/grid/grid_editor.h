#pragma once
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>

#include "ui/grid/custom_grid.h"
#include "ui/vcl/cancel_mode.h"
#include "ui/vcl/edit_mask.h"

class QVariantAnimation;

// The in-place editor of the data grid: the cell's text under the column's
// input mask, optionally with a button at its right edge that drops a pick
// list or a calendar down, or runs the form's own action (ellipsis). The
// editor keeps the focus while a list is down and hands the list its keys.
namespace tb {

class t_grid;

namespace grid_popups {
class TPopupListbox;
class TPopupDate;
}  // namespace grid_popups

// Button styles of the editor.
enum : int { ebEllipsis = 0, ebPickList = 1, ebCalendar = 2 };

class t_editor : public InplaceEdit, public vcl::CancelModeTarget {
public:
    explicit t_editor(t_grid* grid);
    ~t_editor() override;

    t_grid* tgrid() const { return tgrid_; }

    // ---- state ----
    int buttonwidth;                         // the system's vertical scroll-bar width
    grid_popups::TPopupListbox* picklist = nullptr;   // made on first use; owned
    grid_popups::TPopupDate* calendar = nullptr;      // made on first use; owned
    int buttonstyle = ebEllipsis;
    bool hasbutton = false;
    int dropdownrows = 0;
    bool listvisible = false;
    bool tracking = false;
    bool pressed = false;
    bool hot = false;
    bool listfilled = false;
    // Bound by the grid to getpicklist, acceptpick, editbutton, editstyle.
    std::function<void()> OnGetPickList;
    std::function<void(QWidget* list)> OnCloseUp;
    std::function<void()> OnEditButtonClick;
    std::function<void()> OnGetEditStyle;

    // ---- mask and text ----
    // The mask the text is shown and typed under ("" for none).
    void setmask(const QString& mask);
    const vcl::EditMask& mask() const { return mask_; }
    // The text as shown for a value, and the value of the text shown (the
    // literals kept or dropped as the mask says).
    QString display(const QString& value) const;
    QString valuetext() const;
    // Shows a value (under the mask).
    void setvaluetext(const QString& value);
    // The text fills the mask (always true without one).
    bool validate() const;

    // ---- the lists and the button ----
    // The list of the button style (made on first use); null for the
    // ellipsis and without a button.
    QWidget* activelist();
    void dropdown();
    void closeup(bool accept);
    void editbuttonclick();
    // Fills the pick list for the cell unless it was filled, and lays it out.
    void fillpicklist();
    // The button's rectangle, empty without one.
    QRect buttonrect() const;
    // Applies the text area (2 pixels on the left, top and right, less the
    // button).
    void updatearea();

    // A character typed into the editor (or the one that opened it): true
    // when it was taken care of here.
    bool typechar(char32_t ch);
    // Pastes the clipboard text when every character is accepted; raises
    // "Нельзя вставить строку '...'." otherwise.
    void pastechecked();
    // The note at the editor for a typed character the cell does not take:
    // in a text cell a character the database cannot store is named as such.
    void refusednote(char32_t ch);

    void cancelMode() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void buttonpress();
    void cycledblclick();
    void layoutpicklist();
    void placelist(QWidget* list);
    void changed_by_editor();
    // The cell holds text (ftChar, ftMemo).
    bool textcell() const;
    void sethot(bool on);
    void stopslide();

    t_grid* tgrid_;
    vcl::EditMask mask_;
    QPointer<QVariantAnimation> slide_;
    bool filtering_ = false;
};

// The characters that run the ellipsis action of a button cell: the blank,
// the printable ASCII characters but the apostrophe, "{", "}" and "~", "№"
// and the Cyrillic letters А..я.
bool in_button_trigger_set(char32_t ch);

}  // namespace tb
