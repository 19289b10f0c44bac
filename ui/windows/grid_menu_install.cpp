#include "ui/windows/grid_menu_install.h"

#include <memory>

#include "ui/grid/grid_menu.h"
#include "ui/grid/memo_grid.h"
#include "ui/windows/form_filtm.h"
#include "ui/windows/form_tablx.h"
#include "ui/windows/grid_export.h"

namespace tb {

namespace {

// The extended filter dialog, made on first use and freed with the menu
// actions.
struct filter_dialog {
    std::unique_ptr<TV_FormFiltM> dialog;
    TV_FormFiltM* get() {
        if (!dialog) dialog = std::make_unique<TV_FormFiltM>();
        return dialog.get();
    }
};

}  // namespace

t_defaultmenu* install_grid_menu() {
    t_defaultmenu* menu = grid_install_defaultmenu();
    auto filter = std::make_shared<filter_dialog>();
    grid_menu_actions& a = menu->commands;
    a.copy = [](t_grid& g, int mode) { export_clipboard(g, mode); };
    a.spreadsheet = [](t_grid& g) { export_spreadsheet(g); };
    a.html = [](t_grid& g) { export_html(g); };
    a.table = [](t_grid& g, int kind) { export_table(g, kind); };
    a.metafile = [](t_grid& g, bool enhanced) { export_metafile(g, enhanced); };
    a.printer = [](t_grid& g) { export_printer(g); };
    a.filter = [filter](t_grid& g) { filtm_run(filter->get(), &g); };
    a.properties = [](t_grid& g) { tablx_show(new TV_FormTablX(), &g); };
    return menu;
}

void uninstall_grid_menu() { grid_free_defaultmenu(); }

}  // namespace tb
