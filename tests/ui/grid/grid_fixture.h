#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/tables/memo_table.h"
#include "ui/grid/memo_grid.h"
#include "ui/vcl/form.h"

// Grids on a shown form over tables built in code, and a recorder of the
// cell records that the grid prepares while it paints.
namespace gridtest {

// One table of `n` records: id (integer), name (text, 40), price (float),
// day (date-time). Record i: id i + 1, name "name<i>", price (i + 1) * 1.5,
// day 01.01.2024 + i.
std::unique_ptr<tb::TMemoTableX> make_table(int n);

// A form named "V_Test" holding one grid "mg_main" of the given size.
struct grid_window {
    explicit grid_window(int width = 400, int height = 300, bool show = true);
    ~grid_window();
    void show_and_focus();

    tb::vcl::Form form;
    tb::TMemoGridX* grid;
};

// The cell records of the last painting, by (column, row).
struct cell_recorder {
    explicit cell_recorder(tb::t_grid& g);
    // Paints the grid (grab) and returns the picture of its viewport.
    QImage paint();
    const tb::t_cellinfo& at(int col, int row) const;
    bool has(int col, int row) const { return cells.count({col, row}) > 0; }

    tb::t_grid& grid;
    std::map<std::pair<int, int>, tb::t_cellinfo> cells;
};

// The point of a cell's centre in viewport coordinates.
QPoint cell_centre(const tb::t_grid& g, int col, int row);
// Saves the picture next to the test binary for a look after a failure.
void keep_picture(const QImage& img, const std::string& name);

}  // namespace gridtest
