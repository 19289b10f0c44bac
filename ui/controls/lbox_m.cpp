#include "ui/controls/lbox_m.h"

#include "core/base/messages.h"

namespace tb {

TLboxM::TLboxM(QWidget* parent) : TVirtualListBox(parent) {}

void TLboxM::need_table() const {
    if (!table_) raise_error("Не определена таблица данных.");
}

void TLboxM::settable(TMemoTableX* table, const std::string& field) {
    table_ = table;
    if (table) {
        if (!field.empty()) display_field_ = table->fieldindex(field);
        if (display_field_ < 0 || display_field_ >= table->fieldcount()) {
            display_field_ = -1;
            raise_error("Неверно определено поле таблицы.");
        }
    } else {
        display_field_ = -1;
    }
    refresh(true);
}

void TLboxM::refresh(bool select) {
    const int keep = ItemIndex();
    setCount(table_ ? table_->count() : 0);
    if (select)
        setItemIndex(table_ && Count() > 0 ? 0 : -1);
    else if (keep < Count())
        setItemIndex(keep);
}

void TLboxM::locate(const std::string& field, const std::string& value) {
    need_table();
    if (value == "null") {
        setItemIndex(Count() > 0 ? 0 : -1);
        return;
    }
    const int found = table_->find({field}, {value});
    setItemIndex(found >= 0 && found < Count() ? found : -1);
}

TMemoRecdX* TLboxM::selectedrecord() const {
    if (!table_) return nullptr;
    const int i = ItemIndex();
    if (i < 0 || i >= table_->count()) return nullptr;
    return table_->get_item(i);
}

std::string TLboxM::getfield(const std::string& field) const {
    need_table();
    const TMemoRecdX* r = selectedrecord();
    if (!r) raise_error("Элемент списка не выбран.  ");
    return r->gettextbyname(field);
}

void TLboxM::GetItemText(int index, QString& text) {
    need_table();
    text.clear();
    if (display_field_ < 0 || index < 0 || index >= table_->count()) return;
    if (const TMemoRecdX* r = table_->get_item(index)) text = QString::fromStdString(r->gettext(display_field_));
}

bool TLboxM::GetChecked(int index) {
    if (!table_ || index < 0 || index >= table_->count()) return false;
    const TMemoRecdX* r = table_->get_item(index);
    return r && r->checked;
}

void TLboxM::SetChecked(int index, bool on) {
    if (!table_ || index < 0 || index >= table_->count()) return;
    TMemoRecdX* r = table_->get_item(index);
    if (!r || r->checked == on) return;
    r->checked = on;
    TVirtualListBox::SetChecked(index, on);
}

}  // namespace tb
