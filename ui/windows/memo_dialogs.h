#pragma once
#include "ui/windows/grid_dialogs.h"

// The sort and find dialogs as the list windows run them.
namespace tb {

class TV_FormMemoSortX;
class TV_FormMemoFindX;

// The calls to install with set_grid_dialogs; the dialogs must outlive the
// installation.
grid_dialogs memo_grid_dialogs(TV_FormMemoSortX* sort, TV_FormMemoFindX* find);

}  // namespace tb
