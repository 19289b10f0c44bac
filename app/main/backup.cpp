#include "app/main/backup.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "core/base/errors.h"
#include "core/base/file_helpers.h"
#include "core/base/messages.h"
#include "core/base/progress.h"
#include "core/db/ib_base.h"
#include "core/db/ib_service.h"
#include "core/params/app_params.h"
#include "core/params/params_getters.h"
#include "core/params/safe_file.h"
#include "pages/file_dialogs.h"
#include "shell/app_services.h"
#include "shell/app_settings.h"
#include "shell/rights.h"

namespace tb {

namespace {

constexpr const char* kBackupFilter = "Файлы GBK|*.gbk|Все файлы|*.*";

std::string& keep_file() {
    static std::string file;
    return file;
}

std::string current_folder() {
    std::error_code ec;
    std::string dir = std::filesystem::current_path(ec).string();
    if (ec || dir.empty()) return {};
    if (dir.back() != '/') dir += '/';
    return dir;
}

// The name without its "[...]" parts.
std::string strip_counters(const std::string& name) {
    std::string out;
    int depth = 0;
    for (char c : name) {
        if (c == '[') {
            ++depth;
            continue;
        }
        if (c == ']' && depth > 0) {
            --depth;
            continue;
        }
        if (depth == 0) out += c;
    }
    return out;
}

// True when another program holds the database file open: the engine keeps
// an exclusive lock on the files it serves.
bool database_in_use(const std::string& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool busy = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);   // also drops the lock taken here
    return busy;
}

void remove_quietly(const std::string& file) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
}

// A backup of a local database is written by this process: into a fresh
// file of the owner alone (it holds the whole database), which then takes
// the chosen name, so that a link planted there is replaced, not followed.
void write_backup(const std::string& file) {
    const std::string connection = get_servername();
    const std::string password = get_hidden_param("server password");
    std::string server, path;
    split_db_path(connection, server, path);
    if (!server.empty()) {
        memo_backup(connection, password, file);
        return;
    }
    const std::string work = unique_filename(extract_path(file), extract_name(file) + ".part", false);
    const mode_t was = ::umask(077);
    try {
        memo_backup(connection, password, work);
    } catch (...) {
        ::umask(was);
        remove_quietly(work);
        throw;
    }
    ::umask(was);
    if (::chmod(work.c_str(), 0600) != 0 || std::rename(work.c_str(), file.c_str()) != 0) {
        remove_quietly(work);
        raise_error("Не удалось переименовать файл \"" + work + "\".");
    }
}

}  // namespace

std::string ProposedBackupFile(const std::string& backup_file) {
    const std::string start = backup_file == "(Нет)" || backup_file.empty() ? "tbdata.gbk" : backup_file;
    std::string folder = extract_path(start);
    if (folder.empty()) folder = current_folder();
    return unique_filename(folder, strip_counters(extract_name(start)), false);
}

void BackupDatabaseTo(const std::string& file) {
    show_progress_text(" Резервное копирование...");
    try {
        write_backup(file);
    } catch (...) {
        hide_progress();
        show_error("При создании резервной копии базы данных произошла ошибка.  ");
        throw;
    }
    try {
        AddHistory(1, "Резервное копирование (" + file + ")");
        t_registry& settings = app_settings();
        settings.BackupFile = file;
        settings.BackupDate = datetime_to_str(now());
        settings.WriteBackupInfo();
    } catch (...) {
        hide_progress();
        throw;
    }
    hide_progress();
    show_info("Резервная копия базы данных создана.  \r\r" + file + "\r");
}

void BackupDatabase() {
    if (!ask_question("Выполнить резервное копирование базы данных?  \r")) return;
    RequireRight(98, "Вы не можете выполнять резервное копирование базы данных.  ");
    std::string file = ProposedBackupFile(app_settings().BackupFile);
    if (!choose_save_file("", kBackupFilter, ".gbk", file)) return;
    BackupDatabaseTo(file);
}

int backup_offer_days(const t_registry& settings, tdatetime moment) {
    if (settings.BackupIfOld != "1") return 1;
    tdatetime last;
    int old_days;
    if (!try_str_to_datetime(settings.BackupDate, last) || !try_str_to_int(settings.BackupOldDays, old_days))
        return 1;
    return static_cast<int>(std::nearbyint(moment - last - old_days));
}

bool backup_offer_due(const t_registry& settings, tdatetime moment) {
    return settings.DBServer.empty() && settings.BackupOnExit == "1" && backup_offer_days(settings, moment) > 0;
}

const std::string& last_restore_keep_file() { return keep_file(); }

bool RestoreDatabase(const std::string& server, const std::string& password, const std::string& backup_file,
                     const std::string& database_path) {
    keep_file().clear();
    if (!ask_question("Сейчас будет произведена попытка восстановления базы данных из резервной копии.  \r\r"
                      "Перед началом рекомендуется сохранить текущюю базу данных в архив. Текущий файл базы "
                      "данных будет переписан при восстановлении из копии. Все изменения, которые были внесены "
                      "в базу данных с момента создания резервной копии будут потеряны.\r\r"
                      "Начать восстановление из копии \"" +
                      backup_file + "\"?  \r"))
        return false;
    std::string fresh;
    show_progress_text(" Восстановление из копии...");
    try {
        // Only a local file can be restored beside the database and swapped in.
        if (!server.empty() || database_path.empty() || database_path[0] != '/')
            raise_error("Восстановление из копии возможно только для локальной базы данных.  ");
        if (database_in_use(database_path))
            raise_error("Файл базы данных \"" + database_path + "\" используется другой программой.  ");
        const std::string folder = extract_path(database_path);
        const std::string name = extract_name(database_path);
        fresh = unique_filename(folder, name + ".restore", false);
        memo_restore(server, password, backup_file, fresh, false);
        if (is_regular_file(database_path)) {
            const std::string kept = unique_filename(folder, name + ".bak", false);
            if (std::rename(database_path.c_str(), kept.c_str()) != 0)
                raise_error("Не удалось переименовать файл \"" + database_path + "\".");
            keep_file() = kept;
        }
        if (std::rename(fresh.c_str(), database_path.c_str()) != 0) {
            if (!keep_file().empty() && std::rename(keep_file().c_str(), database_path.c_str()) == 0)
                keep_file().clear();
            raise_error("Не удалось переименовать файл \"" + fresh + "\".");
        }
        fresh.clear();
    } catch (...) {
        if (!fresh.empty()) remove_quietly(fresh);
        hide_progress();
        show_error("При восстановлении базы данных из копии произошла ошибка.  ");
        throw;
    }
    hide_progress();
    std::string done = "Восстановление базы данных завершено.  ";
    if (!keep_file().empty()) done += "\r\rПрежний файл базы данных сохранен:\r" + keep_file();
    show_info(done);
    return true;
}

}  // namespace tb
