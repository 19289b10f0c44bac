#include "core/db/isc_error.h"

#include <iberror.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/display.h"
#include "core/db/fbclient_binding.h"
#include "core/db/ib_base.h"

namespace tb {

namespace {
constexpr char CR = '\r';

// A zero-terminated buffer's text, never past its end.
std::string buffer_text(const char* buf, std::size_t size) {
    std::size_t n = 0;
    while (n < size && buf[n] != 0) ++n;
    return std::string(buf, n);
}
// The error codes and the system's error numbers of a status vector's error
// part (its warnings are not read).
struct status_codes {
    std::vector<ISC_STATUS> gds;
    std::vector<ISC_STATUS> unix_errors;
    std::vector<std::string> strings;   // the plain string arguments
    bool has(ISC_STATUS code) const {
        for (ISC_STATUS c : gds)
            if (c == code) return true;
        return false;
    }
    bool has_errno(int e) const {
        for (ISC_STATUS c : unix_errors)
            if (c == e) return true;
        return false;
    }
    bool has_string(std::string_view text) const {
        for (const std::string& s : strings)
            if (s == text) return true;
        return false;
    }
};

status_codes read_codes(const ISC_STATUS* status) {
    status_codes out;
    if (!status || status[0] != isc_arg_gds) return out;
    // At most the 20 words of a status array are read.
    for (int i = 0; i + 1 < ISC_STATUS_LENGTH && status[i] != isc_arg_end;) {
        const ISC_STATUS arg = status[i];
        if (arg == isc_arg_warning) break;
        if (arg == isc_arg_gds) {
            out.gds.push_back(status[i + 1]);
            i += 2;
        } else if (arg == isc_arg_unix) {
            out.unix_errors.push_back(status[i + 1]);
            i += 2;
        } else if (arg == isc_arg_cstring) {
            i += 3;
        } else if (arg == isc_arg_string) {
            if (const char* text = reinterpret_cast<const char*>(status[i + 1])) out.strings.emplace_back(text);
            i += 2;
        } else {
            i += 2;   // a string, number, interpreted text or SQL state
        }
    }
    return out;
}

}  // namespace

isc_failure classify_isc_status(const ISC_STATUS* status) {
    const status_codes c = read_codes(status);
    if (c.gds.empty() || c.gds[0] == 0) return isc_failure::other;
    for (ISC_STATUS code : {isc_net_read_err, isc_net_write_err, isc_network_error, isc_lost_db_connection,
                            isc_conn_lost, isc_att_shutdown, isc_net_connect_err})
        if (c.has(code)) return isc_failure::connection_lost;
    if (c.has_errno(ENOSPC) || c.has_errno(EDQUOT)) return isc_failure::disk_full;
    if (c.has(isc_read_only_database) || c.has_errno(EROFS)) return isc_failure::read_only;
    if (c.has(isc_io_error) && (c.has_errno(EACCES) || c.has_errno(EPERM))) return isc_failure::read_only;
    // A file the engine can open for reading only: "no permission for
    // read-write access to database …" (not a missing grant of the role).
    if (c.has(isc_no_priv) && c.has_string("read-write") && c.has_string("database")) return isc_failure::read_only;
    if (c.has(isc_io_error) && c.has_errno(ENOENT)) return isc_failure::missing;
    // The engine reports the end of the lock wait and a change committed
    // during it alike (deadlock, update conflict); the checked writes tell
    // them apart by the row's version.
    if (c.has(isc_lock_timeout) || c.has(isc_lock_conflict) || c.has(isc_update_conflict) || c.has(isc_deadlock))
        return isc_failure::row_locked;
    return isc_failure::other;
}

std::string isc_failure_lead(isc_failure kind) {
    switch (kind) {
        case isc_failure::row_changed: return row_changed_text;
        case isc_failure::row_deleted: return row_deleted_text;
        case isc_failure::row_locked: return row_locked_text;
        case isc_failure::connection_lost:
            return "Потеряна связь с сервером базы данных (или сервер не отвечает). Данные этого действия не "
                   "записаны; программа подключится к серверу снова, когда он ответит.  ";
        case isc_failure::disk_full: return "На диске с базой данных нет свободного места: данные не записаны.  ";
        case isc_failure::read_only:
            return "Файл базы данных доступен только для чтения: записать в него нельзя.  ";
        case isc_failure::missing: return "Файл базы данных не найден.  ";
        case isc_failure::other: break;
    }
    return {};
}

void raise_isc_kind(isc_failure kind, const std::string& report) {
    std::string msg = isc_failure_lead(kind);
    switch (kind) {
        case isc_failure::row_changed:
        case isc_failure::row_deleted:
        case isc_failure::row_locked: throw e_write_conflict(msg, kind);
        case isc_failure::other: break;
        default: msg += "\r\r"; break;
    }
    msg += "\r\r" + report + "\r\r";
    if (kind == isc_failure::connection_lost) throw e_connection_lost(msg, kind);
    throw e_isc_error(msg, kind);
}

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
    const isc_failure kind = ibapi_loaded() ? classify_isc_status(status) : isc_failure::other;
    // The service manager has its own attachments: only the database
    // connection's calls tell that the connection is gone.
    if (kind == isc_failure::connection_lost && function.rfind("isc_service_", 0) != 0) memo_connection_lost();
    if (kind != isc_failure::connection_lost &&
        (function == "isc_commit_transaction" || function == "isc_rollback_transaction")) {
        box_request box;
        box.caption = "ISC ERROR";
        box.text = "Критическая ошибка при вызове функции \"" + function + "\"." + CR + CR + text;
        box.icon = box_icon::exclamation;
        box.buttons = box_buttons::ok;
        current_display().show_box(box);
    }
    if (kind != isc_failure::other) raise_isc_kind(kind, text);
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
