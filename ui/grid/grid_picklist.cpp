// The editor's drop-downs and the grid's side of them: filling the pick
// list, taking the chosen entry or day, the ellipsis action and the items'
// drawing, height and width.
#include "ui/grid/grid_picklist.h"

#include <QFontMetrics>
#include <QMouseEvent>

#include "core/base/formats.h"
#include "ui/controls/combo_popups.h"
#include "ui/grid/grid_editor.h"
#include "ui/grid/memo_grid.h"
#include "ui/vcl/application.h"

namespace tb {

namespace grid_popups {

namespace {

// Top-level tool windows with a border, always on top, that never take the
// focus from the editor.
void make_popup(QWidget* w) {
    w->setWindowFlags(popup_window_flags());
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    w->setFocusPolicy(Qt::NoFocus);
    w->hide();
}

}  // namespace

TPopupListbox::TPopupListbox(t_editor* editor) : TLboxM(editor), editor_(editor) {
    make_popup(this);
    setIntegralHeight(false);
    setItemHeight(11);
    setFocusFrame(false);
    viewport()->setMouseTracking(true);
    setMouseTracking(true);
}

void TPopupListbox::DrawItem(int index, const QRect& rect, unsigned state) {
    if (t_grid* g = editor_->tgrid())
        g->drawpickitem(this, index, vcl::Rect::from(rect), state);
    else
        TLboxM::DrawItem(index, rect, state);
}

void TPopupListbox::mouseMoveEvent(QMouseEvent* e) {
    if (e->buttons() == Qt::NoButton) {
        const int i = ItemAtPos(e->position().toPoint(), true);
        if (i >= 0 && i != ItemIndex()) setItemIndex(i);
        e->accept();
        return;
    }
    TLboxM::mouseMoveEvent(e);
}

void TPopupListbox::mouseReleaseEvent(QMouseEvent* e) {
    TLboxM::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton) return;
    const QPoint p = e->position().toPoint();
    if (viewport()->rect().contains(p) && ItemAtPos(p, true) >= 0) {
        t_editor* ed = editor_;
        vcl::guarded([ed] { ed->closeup(true); });
    }
}

TPopupDate::TPopupDate(t_editor* editor) : TDatePicker(editor), editor_(editor) {
    make_popup(this);
    for (QWidget* child : findChildren<QWidget*>()) child->setFocusPolicy(Qt::NoFocus);
    OnSelect = [this](QObject*) {
        t_editor* ed = editor_;
        vcl::guarded([ed] { ed->closeup(true); });
    };
    AutoSize();
}

}  // namespace grid_popups

TLboxM* picklist_of(const t_editinfo& info) { return dynamic_cast<TLboxM*>(info.picklist); }

// ---------------------------------------------------------------- grid side

void t_grid::editstyle() {
    t_editor* ed = editor();
    if (!ed) return;
    ed->hasbutton = editinfo.edittype != etEdit;
    ed->buttonstyle = static_cast<int>(editinfo.buttonstyle);
    ed->updatearea();
}

void t_grid::editbutton() {
    if (!OnEditButton) return;
    t_editor* ed = editor();
    if (!ed) return;
    editinfo.value = ed->valuetext().toStdString();
    OnEditButton(*this);
    const QString value = QString::fromStdString(editinfo.value);
    if (ed->valuetext() != value) {
        ed->setvaluetext(value);
        ed->setModified(true);
        edittext = editinfo.value;
    }
}

void t_grid::getpicklist() {
    t_editor* ed = editor();
    if (!ed) return;
    editinfo.value = ed->valuetext().toStdString();
    editinfo.picklist = ed->picklist;
    if (OnGetPickTable) OnGetPickTable(*this);
}

void t_grid::acceptpick(QWidget* list) {
    t_editor* ed = editor();
    if (!ed) return;
    if (auto* cal = dynamic_cast<grid_popups::TPopupDate*>(list)) {
        editinfo.value = date_to_str(cal->Date());
    } else if (auto* pl = dynamic_cast<grid_popups::TPopupListbox*>(list)) {
        editinfo.picklist = pl;
        if (!OnSetPickValue) {
            const int i = pl->ItemIndex();
            editinfo.value = i >= 0 ? pl->ItemText(i).toStdString() : std::string();
        } else {
            OnSetPickValue(*this);
        }
    } else {
        return;
    }
    const QString value = QString::fromStdString(editinfo.value);
    if (ed->valuetext() != value) {
        ed->setvaluetext(value);
        ed->setModified(true);
        edittext = editinfo.value;
    }
}

void t_grid::drawpickitem(QWidget* list, int index, const vcl::Rect& rect, unsigned state) {
    if (OnDrawItem) {
        OnDrawItem(list, index, rect, state);
        return;
    }
    auto* box = dynamic_cast<TVirtualListBox*>(list);
    vcl::Canvas* c = box ? box->Canvas() : nullptr;
    if (!c) return;
    const bool selected = state & odsSelected;
    c->brush.color = selected ? vcl::clHighlight : box->Color();
    c->brush.style = vcl::bsSolid;
    c->FillRect(rect);
    c->font = vcl::Font::from_qfont(box->font(), selected ? vcl::clHighlightText : vcl::clWindowText);
    const int h = c->TextHeight(QStringLiteral("Jj"));
    c->brush.style = vcl::bsClear;
    c->TextOut(rect.left + 2, rect.top + (rect.height() - h) / 2, box->ItemText(index));
    c->brush.style = vcl::bsSolid;
}

void t_grid::measurepickitem(QWidget* list, int index, int& height) {
    if (index != 0) height = DefaultRowHeight();
    if (OnMeasureItem) OnMeasureItem(list, index, height);
}

void t_grid::widthpicklist(QWidget* list, int& width) {
    if (OnWidthList) OnWidthList(list, width);
}

}  // namespace tb
