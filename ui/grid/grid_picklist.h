#pragma once
#include "ui/controls/date_picker.h"
#include "ui/controls/lbox_m.h"

// The drop-down pick list and calendar of the grid's in-place editor. They
// are not the combo edit's drop-downs of the same names: these belong to the
// grid's editor and report to it.
namespace tb {

class t_editor;
struct t_editinfo;

namespace grid_popups {

// The pick list: a list box over the memory table that OnGetPickTable binds
// (TLboxM.settable); item height 11 until the editor lays it out. The
// entry under the mouse is selected while the mouse moves over it; a click
// released inside the list accepts the entry.
class TPopupListbox : public TLboxM {
public:
    explicit TPopupListbox(t_editor* editor);
    t_editor* editor() const { return editor_; }

    // The grid's drawpickitem.
    void DrawItem(int index, const QRect& rect, unsigned state) override;

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    t_editor* editor_;
};

// The calendar: a chosen day accepts.
class TPopupDate : public TDatePicker {
public:
    explicit TPopupDate(t_editor* editor);
    t_editor* editor() const { return editor_; }

private:
    t_editor* editor_;
};

}  // namespace grid_popups

// The pick list of the cell being edited, as OnGetPickTable and
// OnSetPickValue handlers use it (null when there is none).
TLboxM* picklist_of(const t_editinfo& info);

}  // namespace tb
