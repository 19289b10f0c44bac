#include <unistd.h>

#include "app/main/main_block.h"
#include "app/main/screen_services.h"
#include "app/main/session_end.h"
#include "core/db/ib_load.h"
#include "core/params/app_params.h"
#include "core/params/user_profile.h"
#include "net/inet_connection.h"
#include "shell/app_settings.h"
#include "shell/except_handler.h"
#include "shell/fixed_lists.h"
#include "shell/process_guard.h"
#include "shell/shared_bitmaps.h"
#include "shell/single_copy.h"
#include "ui/markup/splash.h"
#include "ui/vcl/application.h"
#include "ui/vcl/qt_display.h"

// The program's start: the process-wide objects in their order, the main
// block, then the objects again in the reverse order.
int main(int argc, char** argv) {
    // Before any thread starts, so that every thread leaves the signals to
    // the program's own.
    tb::disable_core_dumps();
    tb::install_end_signals([] { tb::EndSessionBySignal([](int status) { ::_exit(status); }); });
    tb::vcl::Application app(argc, argv);
    // The main block decides when the program ends, not the last window.
    app.setQuitOnLastWindowClosed(false);
    const QStringList arguments = app.arguments();

    // Boxes, the progress window and the system fonts of the data core go
    // through the screen from here on.
    tb::qt_display screen;
    tb::splash_create(arguments);
    tb::splash_status("Запуск программы...");
    tb::app_params();
    tb::create_fixed_lists();
    tb::inet_startup();
    // A second copy that the settings forbid ends here.
    tb::enforce_single_copy(tb::app_settings());
    tb::init_app_bitmaps();

    const int result = tb::run_main_block(arguments);

    tb::uninstall_screen_services();
    tb::UninstallExceptLog();
    tb::release_single_copy();
    tb::inet_shutdown();
    tb::profile_close();
    tb::splash_destroy();
    tb::stats_save();
    return result;
}
