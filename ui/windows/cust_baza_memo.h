#pragma once
#include <QMetaObject>

#include <string>

#include "ui/windows/cust_data.h"

// The list window over one in-memory table shown in the main grid mg_main:
// the status text of the current row with the row count, and the detail
// parameters "det_" + field name through which the window hands its current
// record to the record dialog.
namespace tb {

class TMemoGridX;

class TV_CustBazaMemoX : public TV_CustDataM {
public:
    explicit TV_CustBazaMemoX(QWidget* owner = nullptr);
    ~TV_CustBazaMemoX() override;

    TPanlX* PN_Main = nullptr;
    TMemoGridX* mg_main = nullptr;

    // The grid the status text, the detail parameters and the refresh work
    // on: mg_main unless ShowGrids chose another.
    t_grid* MainGrid() const { return main_grid_; }
    // Makes the grid the main grid, binding its row-change and data-change
    // events; the previous main grid keeps its bindings.
    void SetMainGrid(t_grid* grid);

    // ---- virtual operations added here, in slot order ----
    // Every "det_" + field name of the main grid's table := "null".
    virtual void ClearDetailParams();
    using TV_CustFormX::RecordToParams;
    // The main grid's current record as prefix + field name = display
    // text; NoCurrentRecord when it shows no rows.
    virtual void RecordToParams(const std::string& prefix);
    // RecordToParams ("det_").
    virtual void SetDetailParams();
    virtual void NoCurrentRecord();
    // After every change of the main grid's current row.
    virtual void RowChanged();

    // ---- overrides ----
    void ShowGrids(const std::vector<t_grid*>& grids, const std::vector<vcl::Align>& alignments) override;
    t_grid* CurrentGrid() override;
    void Refresh(int level) override;
    void BT_DetlClick() override;

    // The main grid's events.
    void MainRowChange();
    void mg_mainDataChange(t_grid* sender);

protected:
    t_grid* FilterGrid() override { return main_grid_; }

private:
    void ForgetMainGrid();
    t_grid* main_grid_ = nullptr;             // cleared when the grid goes first
    QMetaObject::Connection main_grid_gone_;
};

}  // namespace tb
