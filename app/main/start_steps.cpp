#include "app/main/start_steps.h"

#include <cstdlib>
#include <stdexcept>

#include "core/base/db_path.h"
#include "core/base/file_helpers.h"
#include "core/base/formats.h"
#include "core/base/messages.h"
#include "core/base/special_folders.h"
#include "core/base/system_helpers.h"
#include "core/db/fbclient_binding.h"
#include "core/db/ib_base.h"
#include "core/db/ib_info.h"
#include "core/db/ib_load.h"
#include "core/db/memo_facade.h"
#include "core/params/app_params.h"
#include "core/params/date_formats.h"
#include "core/params/error_log.h"
#include "core/params/params_getters.h"
#include "core/params/profile_hooks.h"
#include "core/params/safe_file.h"
#include "core/params/user_profile.h"
#include "shell/app_services.h"
#include "shell/app_settings.h"
#include "ui/markup/splash.h"

namespace tb {

namespace {

std::string& temp_folder() {
    static std::string folder;
    return folder;
}

std::string with_slash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// The host part of a connection string, without a "/port".
std::string host_name(const std::string& server) { return server.substr(0, server.find('/')); }

}  // namespace

std::string resolve_database_path(const t_registry& settings, const std::string& program_dir,
                                  const std::string& data_dir) {
    std::string file = settings.DBFile;
    if (const char* env = std::getenv("TALLYBROOK_DB"); env && *env) file = env;
    if (file.empty() || file[0] == '/') return file;
    const std::string in_program = program_dir + file;
    if (data_dir.empty()) return in_program;
    const std::string in_data = data_dir + file;
    if (is_regular_file(in_data)) return in_data;
    if (is_regular_file(in_program)) {
        make_path(extract_path(in_data));
        if (copy_file_noreplace(in_program, in_data)) return in_data;
    }
    return in_program;
}

bool InitFolders() {
    SetDateFormats();
    const std::string program_dir = with_slash(get_programdir());
    memo_setdir(program_dir);
    const std::string data_dir = with_slash(appdata_path(program_dir));
    if (!data_dir.empty()) {
        set_param("error dir", data_dir + "errors/");
        set_param("temp dir", data_dir + "temp/");
        set_param("res dir", data_dir + "res/");
        memo_setdir(data_dir);
    }
    make_private_path(get_errordir());
    make_private_path(get_tempdir());
    temp_folder() = (data_dir.empty() ? program_dir : data_dir) + "temp/";

    t_registry& settings = app_settings();
    std::string server = settings.DBServer;
    if (!server.empty() && server.back() != ':') server += ':';
    settings.DBPath = resolve_database_path(settings, program_dir, data_dir);
    set_param("server name", server.empty() ? db_connectpath(settings.DBPath) : server + settings.DBPath);
    set_hidden_param("server password", settings.DBPassword);
    memo_setuser(settings.DBUser);
    return true;
}

const std::string& own_temp_folder() { return temp_folder(); }

bool CheckServer() {
    splash_status("Проверка доступности сервера...");
    const std::string server = db_server(get_servername());
    if (server.empty() || server.size() == 1) return true;
    if (host_exists(host_name(server))) return true;
    show_error("Сервер недоступен \"" + server + "\"");
    return false;
}

std::string database_state_message(int flags, const std::string& server_name) {
    if (flags == 0) return {};
    if (flags & dbstate_password)
        return "Неверный пароль для соединения с сервером базы данных.  \r\r" + db_server(server_name);
    if (flags & dbstate_error) return "Ошибка соединения с базой данных:  \r\r" + server_name;
    if (flags & dbstate_notfound) return "Не найден файл базы данных:  \r\r" + server_name;
    if (flags & dbstate_shutdown) return "База данных в shutdown.  ";
    if (flags & dbstate_noforce) return "На базе данных не включен параметр прямой записи на диск.  ";
    return "Неизвестная ошибка базы данных.  ";
}

bool CheckDatabase() {
    splash_status("Проверка базы данных...");
    const std::string name = get_servername();
    const int flags = memo_dbstate(name, get_hidden_param("server password"));
    if (flags == 0) return true;
    show_error(database_state_message(flags, name));
    return false;
}

bool ConnectDatabase() {
    splash_status("Соединение с базой данных...");
    int wait = kDefaultLockWait;
    try {
        wait = std::stoi(app_settings().DBLockWait);
    } catch (const std::exception&) {
        // not a number: the default
    }
    memo_set_lock_wait(wait);
    memo_connect(get_servername(), get_hidden_param("server password"));
    return true;
}

bool ReadServerVersion() {
    const bool ok = ConnectDatabase();
    set_param("server version", tibinfo().version());
    return ok;
}

bool ConnectAndReadVersion() { return CheckDatabase() && ReadServerVersion(); }

bool ReadDatabaseParams() {
    splash_status("Чтение параметров базы данных...");
    profile_open();
    std::string currency;
    GetBaseCurrency(false, currency);
    const std::string last = memo_value("select cons_value from constants where cons_sign='LAST_BALANCE'");
    if (last == "null")
        halt_error("Не определена дата последнего баланса.  \rВозможно база данных разрушена.\r\r"
                   "Программа будет закрыта.");
    tdatetime day;
    if (!try_str_to_date(last, day)) raise_error("Не определена дата последнего баланса.  ");
    app_settings().LastBalance = day;
    return true;
}

bool ClearTempOnExit() {
    if (app_settings().ClearTempOnExit == "0") return false;
    const std::string folder = get_tempdir();
    // Only the program's own temporary folder is ever emptied.
    if (folder.empty() || folder != temp_folder() || folder[0] != '/' || folder == "/") return false;
    delete_files(folder, "*.*");
    return true;
}

bool ShutdownApp() {
    splash_status("Закрытие соединения с базой данных...");
    memo_disconnect();
    splash_status("Сохранение настроек...");
    profile_save();
    splash_status("Удаление временных файлов...");
    ClearTempOnExit();
    splash_status("Выгрузка библиотек сервера базы данных...");
    unload_ibapi();
    return true;
}

}  // namespace tb
