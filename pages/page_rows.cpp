#include "pages/page_rows.h"

#include <QPlainTextEdit>
#include <QWidget>

#include "core/base/errors.h"
#include "pages/form_updt.h"
#include "ui/controls/chkb_x.h"
#include "ui/controls/comb_m.h"
#include "ui/controls/edit_x.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/simple_controls.h"

namespace tb {

page_rows::page_rows(TV_FormUpdtN& dialog, TPanlX* panel, int label_width, int control_width)
    : dialog_(dialog), panel_(panel), label_width_(label_width), control_width_(control_width) {}

TLablX* page_rows::make_label(const char* name, const char* caption) {
    label_ = dialog_.make<TLablX>(panel_, (std::string("LB_") + (name + 3)).c_str());
    label_->setText(QString::fromUtf8(caption));
    label_->setGeometry(left_, top_ + 4, label_width_ - 6, 17);
    return label_;
}

void page_rows::place(QWidget* control, const char* caption, int width, int height) {
    if (caption) make_label(control->objectName().toUtf8().constData(), caption);
    const int x = beside_ >= 0 ? beside_ : left_ + label_width_;
    if (beside_ >= 0) top_ -= row_height;
    beside_ = -1;
    control->setGeometry(x, top_, width > 0 ? width : control_width_, height);
    top_ += row_height;
}

TEditX* page_rows::edit(const char* name, const char* caption, int limit, int width) {
    auto* e = dialog_.make<TEditX>(panel_, name);
    if (limit > 0) e->setMaxLength(limit);
    place(e, caption, width, 23);
    return e;
}

TChkbX* page_rows::check(const char* name, const char* caption, const char* checked, const char* unchecked) {
    auto* c = dialog_.make<TChkbX>(panel_, name);
    c->setText(QString::fromUtf8(caption));
    c->setValueOk(checked);
    c->setValueNo(unchecked);
    c->setGeometry(beside_ >= 0 ? beside_ : left_, top_, label_width_ + control_width_, 21);
    if (beside_ >= 0) c->move(beside_, top_ - row_height);
    else top_ += row_height;
    beside_ = -1;
    return c;
}

TCombM* page_rows::combo(const char* name, const char* caption, int width) {
    auto* c = dialog_.make<TCombM>(panel_, name);
    c->setStyle(csDropDownList);
    place(c, caption, width, 23);
    return c;
}

TCombM* page_rows::ellipsis(const char* name, const char* caption, int width) {
    TCombM* c = combo(name, caption, width);
    c->setStyle(csDropDown);
    c->setEditButtons({ebtEllipsis});
    return c;
}

bool combo_chosen(TCombM& combo, const std::string& field, std::string& value) {
    try {
        value = combo.getfield(field);
        return true;
    } catch (const e_error&) {
        return false;
    }
}

void limit_memo(QPlainTextEdit* memo, int limit) {
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, limit] {
        const QString text = memo->toPlainText();
        if (text.size() <= limit) return;
        memo->setPlainText(text.left(limit));
        memo->moveCursor(QTextCursor::End);
    });
}

}  // namespace tb
