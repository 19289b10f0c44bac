#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ui/vcl/form.h"

// The sort dialog of the grids: the grid's columns as rows to mark in the
// order of the sort keys, each ascending or descending; OK sorts the grid's
// table by the marked columns. One dialog serves every grid and is reused.
namespace tb {

class TMemoGridX;
class TMemoRecdX;
class TMemoTableX;
class TPanlX;
class TButtonX;
class t_grid;

class TV_FormMemoSortX : public vcl::Form {
public:
    explicit TV_FormMemoSortX(QWidget* parent = nullptr);
    ~TV_FormMemoSortX() override;

    TMemoGridX* mg_main = nullptr;
    TPanlX* Panel1 = nullptr;
    TButtonX* BT_Okey = nullptr;
    TButtonX* BT_Cans = nullptr;

    // The dialog on the grid; true when closed with OK. Raises "Нет данных
    // для сортировки.  " for no grid or a grid without a table.
    bool execute(t_grid* grid);

    // The marked records, in the order they were marked.
    const std::vector<TMemoRecdX*>& orderlist() const { return order_; }
    TMemoTableX* dialogtable() const { return table_.get(); }
    TMemoTableX* sorttypes() const { return types_.get(); }
    // The order text of the marked rows ("name,day-"), at most 1024
    // characters.
    std::string ordertext() const;

    void FormKeyDown(int& key, unsigned shift);
    // The record's mark changed (null: the marks of every row).
    void mg_mainCheckRecord(TMemoRecdX* record);
    void mg_mainGetPickTable();
    void mg_mainSetPickValue();

private:
    std::vector<TMemoRecdX*> order_;
    std::unique_ptr<TMemoTableX> table_;
    std::unique_ptr<TMemoTableX> types_;
    t_grid* grid_ = nullptr;
};

}  // namespace tb
