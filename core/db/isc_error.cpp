#include "core/db/isc_error.h"

#include "core/base/display.h"
#include "core/db/fbclient_binding.h"

namespace tb {

namespace {
constexpr char CR = '\r';

// A zero-terminated buffer's text, never past its end.
std::string buffer_text(const char* buf, std::size_t size) {
    std::size_t n = 0;
    while (n < size && buf[n] != 0) ++n;
    return std::string(buf, n);
}
}  // namespace

void raise_isc_error(const ISC_STATUS* status, const std::string& function) {
    std::string text;
    const ibapi_entries& api = ibapi();
    long code = ibapi_loaded() ? api.isc_sqlcode(status) : 0;
    text += "VENDOR: " + function + CR + CR;
    text += "SQLCODE: " + std::to_string(code) + CR + CR;
    char buf[1024] = {};
    if (ibapi_loaded()) api.isc_sql_interprete(static_cast<short>(code), buf, 512);
    text += "SQL ERROR: " + buffer_text(buf, 512) + CR + CR;
    text += "ISC STATUS:";
    if (ibapi_loaded()) {
        const ISC_STATUS* p = status;
        while (true) {
            char line[1024] = {};
            if (api.fb_interpret(line, sizeof line, &p) <= 0) break;
            text += buffer_text(line, sizeof line);
            text += CR;
            text += CR;
        }
    }
    if (function == "isc_commit_transaction" || function == "isc_rollback_transaction") {
        box_request box;
        box.caption = "ISC ERROR";
        box.text = "Критическая ошибка при вызове функции \"" + function + "\"." + CR + CR + text;
        box.icon = box_icon::exclamation;
        box.buttons = box_buttons::ok;
        current_display().show_box(box);
    }
    raise_isc_text(text);
}

void raise_isc_text(const std::string& text) {
    std::string msg;
    msg += CR;
    msg += CR;
    msg += text;
    msg += CR;
    msg += CR;
    throw e_isc_error(msg);
}

tdatetime server_date_to_dttm(int date) { return static_cast<double>(date) - 15018.0; }

tdatetime server_time_to_dttm(unsigned int time) {
    return static_cast<double>(time) * (1.0 / 864000000.0);
}

tdatetime server_stamp_to_dttm(const ISC_TIMESTAMP& stamp) {
    return compose_datetime(server_date_to_dttm(stamp.timestamp_date), server_time_to_dttm(stamp.timestamp_time));
}

}  // namespace tb
