#pragma once
#include <string>

#include "core/tables/memo_table.h"
#include "ui/controls/virtual_list_box.h"

// The list box over an in-memory table: item i is record i of the table in
// its current order, shown by one display field, and the records' check
// marks are the items' check boxes. The table is referenced, never owned or
// copied; it must outlive the binding.
namespace tb {

class TLboxM : public TVirtualListBox {
public:
    explicit TLboxM(QWidget* parent = nullptr);

    TMemoTableX* table() const { return table_; }
    int displayfield() const { return display_field_; }

    // Binds the table and shows it by the named field (kept when the name is
    // empty); refreshes the list with selection. Raises "Неверно определено
    // поле таблицы." when there is no such field (the table stays bound).
    void settable(TMemoTableX* table, const std::string& field);
    // The item count follows the table's records; with select item 0 (or
    // none) is selected, else the selection stays.
    void refresh(bool select);
    // Selects the first record whose field holds the value; "null" selects
    // the first record. A value that no record holds selects nothing, so
    // that no wrong record can be read back.
    void locate(const std::string& field, const std::string& value);
    // The named field of the selected record, by the record's text rules
    // ("null" for a null value). Raises "Элемент списка не выбран.  " with
    // nothing selected.
    std::string getfield(const std::string& field) const;
    // The selected record; null when nothing is selected.
    TMemoRecdX* selectedrecord() const;

    void GetItemText(int index, QString& text) override;
    bool GetChecked(int index) override;
    void SetChecked(int index, bool on) override;

private:
    void need_table() const;

    TMemoTableX* table_ = nullptr;
    int display_field_ = -1;
};

}  // namespace tb
