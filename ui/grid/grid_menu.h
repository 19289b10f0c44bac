#pragma once
#include <QPoint>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>

#include "ui/controls/pmenu_m.h"
#include "ui/vcl/image_list.h"

class QActionGroup;
class QMenu;

// The context menu of every grid: check all, the first and last row,
// copying, hiding and showing columns, the font size, export, the column
// aggregates, the extended filter and the table's properties. One menu
// serves all grids of the process; each time it pops up it is arranged for
// the grid under the mouse, whose OnPopupMenu may then add its own items.
//
// The commands that live in the windows layer (copying and the exports, the
// filter and properties dialogs) reach the menu through its commands, which
// that layer installs with the menu.
namespace tb {

class t_grid;

// The commands of the windows layer; an empty one does nothing.
struct grid_menu_actions {
    std::function<void(t_grid& grid, int mode)> copy;          // clipboard modes 0..4
    std::function<void(t_grid& grid)> spreadsheet;
    std::function<void(t_grid& grid)> html;
    std::function<void(t_grid& grid, int kind)> table;         // 0 Paradox, 1 dBase
    std::function<void(t_grid& grid, bool enhanced)> metafile;
    std::function<void(t_grid& grid)> printer;
    std::function<void(t_grid& grid)> filter;                  // the extended filter dialog
    std::function<void(t_grid& grid)> properties;              // a table properties dialog
};

// Slots of the built-in items.
enum t_menuslot : int {
    msCheckAll = 2, msUncheckAll = 3, msFirst = 4, msLast = 5,
    msCopyCell = 6, msCopyRow = 7, msCopyColumn = 8, msCopyAll = 9, msCopyRecord = 10,
    msHideColumn = 11, msShowAll = 12,
    msFont = 13, msFontNormal = 14, msFontMiddle = 15, msFontLarge = 16,
    msExport = 17, msSpreadsheet = 18, msHtml = 19, msParadox = 20, msDbase = 21, msWmf = 22, msEmf = 23,
    msPrinter = 24,
    msCalculate = 25, msSum = 26, msMax = 27, msAvg = 28, msMin = 29,
    msFilter = 30, msProperties = 31,
    msSeparator1 = 32, msSeparator2 = 33, msSeparator3 = 34, msSeparator4 = 35, msSeparator5 = 36,
};

class t_defaultmenu : public TPMenuM {
public:
    static constexpr int slot_count = 37;

    explicit t_defaultmenu(QWidget* parent = nullptr);
    ~t_defaultmenu() override;

    grid_menu_actions commands;

    // The built-in item of a slot (2..36; a sub-menu's item for 13, 17 and
    // 25); null for the empty slots 0 and 1.
    QAction* item(int slot) const;
    // The sub-menu of slot 13, 17 or 25; null for other slots.
    QMenu* submenu(int slot) const;
    // The slot of a built-in item; -1 for items of others.
    int slotof(const QAction* item) const;
    // The grid the menu was last arranged for.
    t_grid* grid() const { return grid_; }

    // Puts the items for the grid into the menu, with their enabled and
    // checked states.
    void arrange(t_grid& g);
    // Runs the slot's action on the grid the menu was arranged for.
    void click(int slot);
    // The aggregate of the current column (t_aggregate kinds), told with
    // show_info; a failure raises the calculation error.
    void calculate(int kind);

    // Opens the menu for the grid at the screen point: it is arranged, the
    // grid's OnPopupMenu adds its items, then it shows.
    void popup_over(t_grid& g, QPoint global);

    // The picture rule of the items: the tag 0 none, any other the index in
    // the menu's image list (9 is the spreadsheet's file icon).
    static int item_tag(const QAction* item);
    static void set_item_tag(QAction* item, int tag);

private:
    void make_items();
    void popup_event();
    void take_out(QMenu* menu);

    std::array<QAction*, slot_count> items_{};
    std::array<QMenu*, slot_count> submenus_{};
    QObject* holder_;
    QActionGroup* font_group_ = nullptr;
    vcl::ImageList images_{16, 16};
    QPointer<t_grid> grid_;
};

// ---- the menus grids show ----

// The process-wide default menu of all grids (not owned): installs one and
// returns the one installed before.
QMenu* grid_setdefaultmenu(QMenu* menu);
QMenu* grid_defaultmenu();

// A grid's own popup menu (not owned); null for none.
void grid_setpopupmenu(t_grid& grid, QMenu* menu);
QMenu* grid_popupmenu(const t_grid& grid);

// Which menu a right click shows (shift: the shift keys held): with
// xoHideInternalMenu the grid's own menu (possibly none); otherwise its own
// menu when it has one and Shift is not held, else the default menu.
QMenu* grid_menuquery(const t_grid& grid, unsigned shift);
// Shows that menu at the screen point; false when there is none.
bool grid_contextpopup(t_grid& grid, QPoint global, unsigned shift);

// Makes the default menu (once; without owner) and installs it, together
// with the application-wide routing of context-menu requests over grids to
// grid_contextpopup. Returns the menu.
t_defaultmenu* grid_install_defaultmenu();
// Takes the default menu back and frees it (program end, tests).
void grid_free_defaultmenu();

}  // namespace tb
