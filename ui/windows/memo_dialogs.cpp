#include "ui/windows/memo_dialogs.h"

#include "ui/windows/find_dialog.h"
#include "ui/windows/sort_dialog.h"

namespace tb {

grid_dialogs memo_grid_dialogs(TV_FormMemoSortX* sort, TV_FormMemoFindX* find) {
    grid_dialogs d;
    d.sort = [sort](t_grid* grid) { return sort->execute(grid); };
    d.find = [find](t_grid* grid, const t_findresult& result) {
        find->result = result;
        return find->execute(grid);
    };
    d.findagain = [find] { find->findagain(); };
    return d;
}

}  // namespace tb
