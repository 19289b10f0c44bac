#pragma once
#include "ui/vcl/form.h"

class QFrame;

// The extended filter of a grid: its table's records are filtered by one
// column (the grid's current one) with a comparison, either afresh over
// all records or within those shown. One dialog serves all grids (the grid
// menu keeps it), so the history of typed values lasts for the run.
namespace tb {

class t_grid;
class TCombX;
class TLablX;
class TButtonX;
class TChkbX;
class TPanlX;

class TV_FormFiltM : public vcl::Form {
public:
    explicit TV_FormFiltM(QWidget* owner = nullptr);

    TCombX* CB_Valu = nullptr;    // the value, with the history of values
    TLablX* LB_Russ = nullptr;
    TButtonX* BT_Okey = nullptr;
    TButtonX* BT_Cans = nullptr;
    TCombX* CB_Comp = nullptr;    // the comparison: the operations of filter_field
    TLablX* LB_Comp = nullptr;
    TChkbX* CK_Hole = nullptr;    // whole values only
    TChkbX* CK_Case = nullptr;    // case counts
    TCombX* CB_Fild = nullptr;    // shows the column, disabled
    TLablX* LB_Fild = nullptr;
    TCombX* CB_Data = nullptr;    // "Все" all records, "Видимые" within the shown ones
    TLablX* LB_Data = nullptr;
    TPanlX* PanlX1 = nullptr;
    QFrame* Bevel1 = nullptr;

    t_grid* grid = nullptr;

    // The most values the history keeps.
    static constexpr int history_size = 14;

    // Ctrl+Enter closes the dialog with OK.
    void KeyDown(int& key, unsigned shift) override;
};

// Runs the filter on the grid's table; true when the user confirmed. A
// grid without a current column, or whose current column has no field in
// the table, is refused with an error before the dialog shows.
bool filtm_run(TV_FormFiltM* dialog, t_grid* grid);

}  // namespace tb
