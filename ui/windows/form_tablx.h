#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/vcl/form.h"

class QTabWidget;

// The properties of a grid's table: the statement that filled it with its
// plan and statistics, its fields, and its records (hidden ones in grey).
// The grid menu makes one per use; it frees itself when it closes, and
// while it is open its data grid shares the caller grid's table.
namespace tb {

class t_grid;
class t_textcontrol;
class TMemoGridX;
class TPanlX;
class TButtonX;

class TV_FormTablX : public vcl::Form {
public:
    explicit TV_FormTablX(QWidget* owner = nullptr);
    ~TV_FormTablX() override;

    QTabWidget* pc_main = nullptr;
    QWidget* ts_qury = nullptr;
    t_textcontrol* te_sqls = nullptr;
    QWidget* ts_fild = nullptr;
    t_textcontrol* te_fild = nullptr;
    QWidget* TabSheet1 = nullptr;
    TMemoGridX* mg_data = nullptr;
    TPanlX* PN_Butn = nullptr;
    TButtonX* BT_Okey = nullptr;

    // The grid whose table is shown.
    t_grid* grid = nullptr;

    // Records whose visible flag is off are drawn in grey.
    void mg_dataDrawCell(t_grid& sender);
};

// Fills the dialog for the grid's table and shows it modally; the dialog is
// freed when it closes. Without a grid nothing is shown (the dialog is
// freed).
void tablx_show(TV_FormTablX* dialog, t_grid* grid);

// A plan cut into lines, each with its x position: every CR and every LF
// ends a line (so CR LF gives an empty line); a "," ends a line once the
// line holds 71 characters or more (the comma stays at its end), and the
// line after such a break starts at 10; the end of the text ends the last
// line.
std::vector<std::pair<int, std::string>> plan_lines(std::string_view plan);

}  // namespace tb
