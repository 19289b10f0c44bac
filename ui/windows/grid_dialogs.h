#pragma once
#include <functional>
#include <string>

// The one sort dialog and the one find dialog that every list window runs on
// its current grid. The main block makes them after the main window and
// installs them here; until then the tool buttons do nothing.
namespace tb {

class t_grid;

// Told after each search: the grid, the searched field, whether a row was
// found, and the text searched for.
using t_findresult = std::function<void(t_grid* grid, const std::string& field, bool found, const std::string& text)>;

struct grid_dialogs {
    // The sort dialog on a grid; true when closed with OK.
    std::function<bool(t_grid* grid)> sort;
    // The find dialog on a grid, telling the handler the result; true when
    // closed with OK.
    std::function<bool(t_grid* grid, const t_findresult& result)> find;
    // Repeats the last search.
    std::function<void()> findagain;
};

// Installs the dialogs; returns those installed before.
grid_dialogs set_grid_dialogs(grid_dialogs dialogs);
const grid_dialogs& installed_grid_dialogs();

}  // namespace tb
