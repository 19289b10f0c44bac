#include "app/main/screen_services.h"

#include "books/attach_dialog.h"
#include "books/book_window.h"
#include "core/params/error_log.h"
#include "core/params/params_getters.h"
#include "shell/input_checks.h"
#include "ui/chart/chart_log.h"
#include "ui/markup/balloon_hint.h"
#include "ui/markup/note.h"
#include "ui/report/report_log.h"
#include "ui/windows/grid_menu_install.h"
#include "ui/windows/param_grid.h"

namespace tb {

namespace {

// The input checks' notes as the interface kit's balloons. The checks end
// the operation themselves, so the note must not raise.
class balloon_notes final : public input_notes {
public:
    void show_note(QWidget* control, const std::string& text) override { tb::show_note(control, text); }
    void note_error(QWidget* control, const std::string& title, const std::string& text) override {
        tb::show_note(control, note_error_text(title, text));
    }
};

balloon_notes g_notes;

void log_to_error_file(const std::string& text) { write_error_log(get_errordir(), text); }

}  // namespace

void install_screen_services() {
    install_hint_window();
    install_grid_menu();
    install_param_viewer();
    install_input_notes(&g_notes);
    chart::set_log_sink(log_to_error_file);
    set_report_error_log(log_to_error_file);
    install_attachments_dialog(&TV_FormAtchN::ShowAttachments);
}

void uninstall_screen_services() {
    install_attachments_dialog(nullptr);
    set_report_error_log({});
    chart::set_log_sink({});
    install_input_notes(nullptr);
    uninstall_grid_menu();
}

}  // namespace tb
