#pragma once
#include <memory>
#include <string>

#include "core/tables/memo_table.h"
#include "core/tables/table_contracts.h"
#include "ui/windows/cust_form.h"
#include "ui/windows/memo_atom.h"

// The list window: the standard tool bar with its shortcut keys, the status
// bar, the filter definition ma_main, the window's data object and table
// (both owned by the window), and the refresh cycle with its four levels:
//   0 store the filter values as parameters and redisplay,
//   1 re-filter the loaded rows (filter),
//   2 recompute and re-filter (afterload, filter),
//   3 reload (the window's parameters handed to the data object, then
//     load, afterload, filter).
namespace tb {

class TPanlX;
class TButnX;
class TInfoX;
class TMemoRecdX;

class TV_CustDataM : public TV_CustFormX {
public:
    explicit TV_CustDataM(QWidget* owner = nullptr);
    ~TV_CustDataM() override;

    // ---- the form's components ----
    TPanlX* PN_Butn = nullptr;
    TButnX* BT_Exit = nullptr;
    TButnX* BT_Sort = nullptr;
    TButnX* BT_Find = nullptr;
    TButnX* BT_Agan = nullptr;
    TButnX* BT_Limi = nullptr;
    TButnX* BT_Lmno = nullptr;
    TButnX* BT_Refr = nullptr;
    TButnX* BT_Prev = nullptr;
    TButnX* BT_Prnt = nullptr;
    TButnX* BT_Detl = nullptr;
    TButnX* BT_SXML = nullptr;
    TInfoX* SB_Main = nullptr;
    TMemoAtomX* ma_main = nullptr;

    // ---- the window's data (made by the derived window, usually in
    // InitForm; freed with the window, the data object first) ----
    t_custrept::ptr<t_custrept> data;
    std::unique_ptr<TMemoTableX> table;

    // ---- virtual operations added here, in slot order ----
    // Tells the user when the text was not found.
    virtual void FindResult(t_grid* grid, const std::string& field, bool found, const std::string& text);
    // The active control when it is a grid, else null.
    virtual t_grid* CurrentGrid();
    // The current record of CurrentGrid; null when there is none.
    virtual TMemoRecdX* CurrentRecord();
    // Refresh (level).
    virtual void ApplyFilter(int level);
    // The base tells that no printed form exists.
    virtual void PrintForm(bool to_printer);
    virtual void ShowDetail();
    // The base tells that the window has no XML form.
    virtual void SaveXML();
    // After the main grid's table was replaced or reloaded.
    virtual void DataChanged();
    // After the filter values were stored as parameters, before loading.
    virtual void BeforeRefresh();
    virtual void Refresh(int level);

    // ---- overrides ----
    void InitForm() override;
    void StartForm() override;
    void ShortcutControl(int key, unsigned shift, QWidget*& control) override;

    // Every atom's value as a parameter under its field name, and its
    // display text under the field name + "_name".
    void StoreAtoms();
    // The data object's operations of the level.
    void LoadData(int level);
    // Status panel 0: current row of the grid, the separator, row count.
    void ShowRowStatus(t_grid* grid);

    // ---- button handlers ----
    virtual void BT_ExitClick();
    virtual void BT_SortClick();
    virtual void BT_FindClick();
    virtual void BT_AganClick();
    virtual void BT_LimiClick();
    virtual void BT_LmnoClick();
    virtual void BT_RefrClick();
    // Preview and print: ActionClick, the parameter "title" := the
    // caption, PrintForm (true for the print button).
    virtual void BT_PrevClick(QObject* sender);
    virtual void BT_DetlClick();
    virtual void BT_SXMLClick();

protected:
    // The grid whose extended-filter mark the cancel-filter button clears.
    virtual t_grid* FilterGrid();
    // Unbinds every grid of the window from the window's table.
    void release_grids();
};

}  // namespace tb
