#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/journals/journal_test_move.h"
#include "ui/windows/form_manager.h"

// The money journals opened from the main window's menu over a fresh
// database: the administrator (contact 1) with the account 10, a second
// writer (contact 40) with the account 11, the credit purposes 20 and 21,
// and helpers that answer the record page and read cells.
namespace tb {
class TV_FormMainN;
class TV_FormUpdtN;
class TV_NacdMoneyN;
class TParam;
}  // namespace tb

namespace journaltest {

// The accounts 10 (contact 1) and 11 (contact 40) and the credit purposes
// 20 "Дом" and 21 "Машина".
void add_money_parties(tbtest::schema_database& db);

using control_texts = std::vector<std::pair<std::string, std::string>>;

class money_window_test : public journal_test {
protected:
    money_window_test();
    ~money_window_test() override;
    void SetUp() override;
    void TearDown() override;

    // The window the menu item opened (null when refused).
    template <class T>
    T* open(const char* item) {
        open_item(item);
        return static_cast<T*>(tb::find_form(typeid(T)));
    }
    void open_item(const char* item);
    // The next record page gets the texts (line edits and combos by name)
    // and is closed with OK (or Cancel); the window's list as the page got
    // it is kept in given.
    void answer_page(tb::TV_NacdMoneyN& w, const control_texts& texts, bool ok = true);
    std::unique_ptr<tb::TParam> given;
    // The colour of the cell of the column (field name) in the row, unselected.
    unsigned cell_color(tb::TV_NacdMoneyN& w, const std::string& field, int row);
    // Moves the grid's cursor to the row.
    static void go_row(tb::TV_NacdMoneyN& w, int row);

    std::unique_ptr<tb::TV_FormMainN> main;
};

}  // namespace journaltest
