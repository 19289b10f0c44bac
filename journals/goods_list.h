#pragma once
#include <string>

#include "books/book_data.h"
#include "journals/popup_items.h"
#include "ui/windows/cust_baza_memo.h"

// The goods list of one expense: every goods item of the book with the
// quantity, price and amount bought in that expense, typed in the grid and
// written as the document's goods lines when a row is posted. It shares the
// expense journal's parameter list (the expense's "det_v_" values in,
// "updated" out) and is shown as a modal dialog.
namespace tb {

class TButnX;

class t_nacdtovr : public t_bookcust {
public:
    using t_bookcust::t_bookcust;

    // The select of the expense's goods (conditions follow with " and ").
    std::string selecttext() const;
    // Writes the row's goods line (inserted, changed or removed) in one
    // transaction with the document held and, with CalcOuts "always", its
    // sum recalculated. A line another user changed, added or removed since
    // the list read it, or a deleted document, raises the conflict and writes
    // nothing; the row keeps the typed values.
    void saveline(TMemoRecdX* record);
    // Reads the row again.
    void refreshitem(TMemoRecdX* record);
    // A new goods item from the "det_tovar_" values, listed at the place of
    // the position record (appended when it is not in the table).
    TMemoRecdX* insertitem(TMemoRecdX* position);

    bool insert() override { return false; }
    bool insertitem() override { return insertitem(nullptr) != nullptr; }
    // The goods item from the "det_tovar_" values.
    bool update(t_record* record) override;
    bool delete_(t_record*) override { return false; }
    void load() override;
    // show_mode "1" keeps the goods of the expense, show_group one group.
    void filter() override;
};

class TV_NacdTovrN : public TV_CustBazaMemoX {
public:
    explicit TV_NacdTovrN(QWidget* owner = nullptr);

    TButnX* BT_Apnd = nullptr;
    TButnX* BT_Edit = nullptr;

    void GetHelpPage(std::string& page) override;
    void InitForm() override;
    // The list is as wide as its columns, within the screen.
    void AfterLoadLayout() override;
    // Closing posts the line being typed first: an error keeps the list open.
    bool CanAccept() override;
    bool CanCancel() override;
    void DataChanged() override;
    void PrintForm(bool to_printer) override;
    void ShortcutAction(int key, unsigned shift, t_action& action) override;

    // ---- commands ----
    void DoAppendTovar();
    void DoEditTovar();
    // The current row's line cleared and posted (the line removed).
    void ClearLine();
    // Tab and Enter in the grid: the typed value is taken and the next value
    // of the line (quantity, price, amount, then the next row's quantity;
    // back: the other way) opens for typing with its text selected, so that
    // the next keys replace it.
    void NextCell(bool back);
    // The cell being typed is taken and its row posted.
    void PostPendingLine();

    // ---- grid events ----
    void mg_mainSetValue(t_grid& grid);
    void mg_mainBeforePost(t_grid& grid, bool& accept);
    void mg_mainDrawCell(t_grid& grid);
    void mg_mainPopupMenu(t_grid& grid, QMenu* menu);

private:
    t_nacdtovr& goods();
    // The period lock of the expense's date.
    void RequireOpenDate();
    void RequireTovarRight();
    void AppendTovar();
    void EditTovar();
    // Amounts of the three columns over the table's rows (only the shown).
    double TotalSum(bool shown_only) const;

    t_popupitems popup_;
};

}  // namespace tb
