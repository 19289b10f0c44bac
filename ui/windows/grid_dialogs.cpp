#include "ui/windows/grid_dialogs.h"

#include <utility>

namespace tb {

namespace {

grid_dialogs& slot() {
    static grid_dialogs d;
    return d;
}

}  // namespace

grid_dialogs set_grid_dialogs(grid_dialogs dialogs) { return std::exchange(slot(), std::move(dialogs)); }

const grid_dialogs& installed_grid_dialogs() { return slot(); }

}  // namespace tb
