#include "shell/except_handler.h"

#include "core/base/errors.h"
#include "core/base/lang.h"
#include "core/base/messages.h"
#include "core/base/text_utils.h"
#include "core/base/utf8.h"
#include "core/db/ib_base.h"
#include "core/db/isc_error.h"
#include "core/params/error_log.h"

namespace tb {

namespace {

std::unique_ptr<t_except>& installed() {
    static std::unique_ptr<t_except> handler;
    return handler;
}

bool is_abort(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const e_abort&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

std::string dberror_code(const std::string& message) {
    const std::size_t hash = utf8::find(message, "#");
    if (hash != std::string::npos) {
        const std::size_t from = hash >= 3 ? hash - 3 : 0;
        return strip_set(utf8::mid(message, from, hash - from), " ");
    }
    const std::size_t sqlcode = utf8::find(message, "SQLCODE:");
    if (sqlcode != std::string::npos) return strip_set(utf8::mid(message, sqlcode + 8, 5), " ");
    return {};
}

std::string except_text(std::exception_ptr error, bool& database) {
    database = false;
    try {
        std::rethrow_exception(error);
    } catch (const e_isc_error& e) {
        database = true;
        const std::string message = e.what();
        // A known kind says what happened in its lead sentence.
        if (e.kind() != isc_failure::other) return message;
        const std::string code = dberror_code(message);
        if (code.empty()) return message;
        return "Ошибка выполнения операции с базой данных.   \r\rНеизвестный номер ошибки: " + code + "\r" + message +
               "\r";
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return lang_russian ? "Неизвестная ошибка." : "Unknown error.";
    }
}

namespace {

bool is_lost(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const e_connection_lost&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

void report_error(std::exception_ptr error, const std::string& log_folder) {
    if (!error || is_abort(error)) return;
    bool database = false;
    std::string text = except_text(error, database);
    if (!log_folder.empty()) write_error_log(log_folder, text);   // a failed log is reported nowhere
    // A lost server: "Повторить" attaches again now; while the server does
    // not answer, the box comes back with the new report.
    while (is_lost(error) && memo_is_lost()) {
        if (!ask_retry_dberror(text)) return;
        try {
            memo_reattach();
            return;
        } catch (...) {
            error = std::current_exception();
            text = except_text(error, database);
        }
    }
    if (database)
        show_dberror(text);
    else
        show_error(text);
}

void t_except::HandleAppException(std::exception_ptr error) {
    if (!error || is_abort(error)) return;
    if (previous_) previous_(error);
    report_error(error, folder_);
}

void InstallExceptLog(const std::string& log_folder) {
    if (installed()) return;
    installed() = std::make_unique<t_except>(log_folder);
    set_error_log_folder(log_folder);
}

t_except* except_log() { return installed().get(); }

void UninstallExceptLog() {
    if (!installed()) return;
    installed().reset();
    reset_error_log_folder();
}

}  // namespace tb
