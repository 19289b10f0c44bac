#pragma once

namespace tb {

// Points the interface kit's hooks at the application's own services once
// the folders are known: the hint window, the grids' default menu, the
// parameter viewer, the balloon notes of the input checks, and the error
// log for chart warnings and failed report preparations.
// uninstall_screen_services puts the stand-ins back.
void install_screen_services();
void uninstall_screen_services();

}  // namespace tb
