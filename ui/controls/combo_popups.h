#pragma once
#include <functional>

#include "ui/controls/date_picker.h"
#include "ui/controls/lbox_m.h"

// The drop-down list and the drop-down calendar of the combo edit: top-level
// windows with a border, always on top, that never take the focus from the
// edit that drops them.
namespace tb {

class TCombM;

class TPopupListbox : public TLboxM {
public:
    explicit TPopupListbox(TCombM* combo);
    TCombM* combo() const { return combo_; }

protected:
    // The item under the mouse is selected while the mouse moves over it.
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    TCombM* combo_;
};

class TPopupDate : public TDatePicker {
public:
    explicit TPopupDate(TCombM* combo);
    TCombM* combo() const { return combo_; }

    // A mouse release outside the calendar.
    std::function<void()> OnReleaseOutside;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    TCombM* combo_;
};

// The window flags of the drop-downs.
Qt::WindowFlags popup_window_flags();

}  // namespace tb
