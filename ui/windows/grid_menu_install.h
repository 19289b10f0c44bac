#pragma once

// The grid menu with the commands of this layer: the clipboard and the
// exports, the extended filter (one dialog for the run, so its value
// history lasts) and the table properties (a new dialog each time). The
// program's start-up installs it; the end frees it before the application
// object goes.
namespace tb {

class t_defaultmenu;

t_defaultmenu* install_grid_menu();
void uninstall_grid_menu();

}  // namespace tb
