#include "shell/app_settings.h"

#include "core/base/des_text.h"
#include "core/base/system_helpers.h"
#include "core/base/win_helpers.h"
#include "core/params/error_log.h"
#include "platform/registry/registry.h"
#include "platform/secrets/secret_store.h"

#ifndef TB_DB_PASSWORD_KEY
#error "TB_DB_PASSWORD_KEY must be set by the build"
#endif
#ifndef TB_PROXY_PASSWORD_KEY
#error "TB_PROXY_PASSWORD_KEY must be set by the build"
#endif

namespace tb {

namespace {

// Sizes larger than this are read as this size.
constexpr int kMaxFontSize = 52;

// From the first settings object on, failures of the registry stand-in are
// written to the error log.
void log_registry_failures() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    set_registry_failure_handler([](const std::string& text) { write_error_log(error_log_folder(), text); });
}

}  // namespace

std::string db_password_key() { return TB_DB_PASSWORD_KEY; }
std::string proxy_password_key() { return TB_PROXY_PASSWORD_KEY; }

std::string t_registry::DefaultFontName(int kind) {
    if (kind == font_text) return "Verdana";
    return sys_messagefont().face;
}

int t_registry::DefaultFontSize(int kind) {
    switch (kind) {
        case font_text: return win_version >= 6 ? 12 : 10;
        case font_caption: return 20;
        default: return sys_messagefont().points;
    }
}

t_registry::t_registry()
    : ProxyUser(get_username()),
      FontTextSize(DefaultFontSize(font_text)),
      FontCaptionSize(DefaultFontSize(font_caption)),
      FontGridSize(DefaultFontSize(font_grid)),
      FontTextName(DefaultFontName(font_text)),
      FontCaptionName(DefaultFontName(font_caption)),
      FontGridName(DefaultFontName(font_grid)) {
    log_registry_failures();
    reg_ = std::make_unique<t_regaccess>(reg_hive::local_machine);
    ReadSetup();
}

t_registry::~t_registry() = default;

std::string t_registry::user_key(std::string_view login) { return std::string(users_key) + "\\" + std::string(login); }

bool t_registry::open(const std::string& key) {
    pending_.clear();
    reg_->set_root(reg_hive::local_machine);
    return reg_->open_key(key, true);
}

// A login name that names no key of its own (empty, or back slashes only)
// would land in the Users key itself.
bool t_registry::valid_login(std::string_view login) {
    return login.find_first_not_of('\\') != std::string_view::npos;
}

void t_registry::read(const char* name, std::string& field) { reg_->read_string(name, field); }

// The key of a password in the secret store: its registry key and name.
std::string t_registry::secret_key(const char* name) const { return reg_->current_path() + "\\" + name; }

// The registry value holds the enciphered password when there was no
// secret store to take it (or an older settings file holds it); then it is
// the newest and moves into the store as soon as one runs. An empty value
// means the store's entry, or no password.
void t_registry::read_password(const char* name, std::string& field, bool proxy) {
    std::string stored;
    if (!reg_->read_string(name, stored)) return;
    const std::string key = secret_key(name);
    if (!stored.empty()) {
        field = des_decipher(stored, proxy ? proxy_password_key() : db_password_key());
        if (secret_write(key, field)) reg_->write_string(name, "");
        return;
    }
    std::string secret;
    field = secret_read(key, secret) == secret_status::found ? secret : std::string();
}

void t_registry::read_font(const char* name, int& size, std::string& face) {
    std::string stored;
    if (!reg_->read_string(name, stored)) return;
    const std::size_t comma = stored.find(',');
    int n;
    if (!try_str_to_int(stored.substr(0, comma), n)) return;
    size = n > kMaxFontSize ? kMaxFontSize : n;
    if (comma != std::string::npos && comma + 1 < stored.size()) face = stored.substr(comma + 1);
}

void t_registry::write(const char* name, const std::string& value) { pending_.emplace_back(name, value); }

// One write of the hive for all the values an operation gives.
void t_registry::flush() {
    if (!pending_.empty()) reg_->write_strings(pending_);
    pending_.clear();
    reg_->close_key();
}

// Into the secret store when one takes it (the registry value then empty),
// else enciphered into the registry. An empty password leaves no entry.
void t_registry::write_password(const char* name, const std::string& value, bool proxy) {
    const std::string key = secret_key(name);
    if (value.empty()) {
        secret_delete(key);
        write(name, std::string());
    } else if (secret_write(key, value)) {
        write(name, std::string());
    } else {
        write(name, des_encipher(value, proxy ? proxy_password_key() : db_password_key()));
    }
}

void t_registry::write_font(const char* name, int size, const std::string& face) {
    write(name, std::to_string(size) + "," + face);
}

void t_registry::ReadSetup() {
    if (open(setup_key)) {
        read("DBServer", DBServer);
        read("DBFile", DBFile);
        read("DBUser", DBUser);
        if (DBUser.empty()) DBUser = "SYSDBA";
        read_password("DBPassword", DBPassword, false);
        read("BackupFile", BackupFile);
        read("BackupDate", BackupDate);
        read("OnceLaunch", OnceLaunch);
        read("DBLockWait", DBLockWait);
        reg_->close_key();
    }
    if (open(users_key)) {
        read("LastUser", LastUser);
        reg_->close_key();
    }
}

// The plain per-user values, read or written in one list.
void t_registry::user_values(bool writing) {
    const std::pair<const char*, std::string*> values[] = {
        {"ProxyServer", &ProxyServer},
        {"ProxyPort", &ProxyPort},
        {"ProxyUser", &ProxyUser},
        {"ClearTempOnExit", &ClearTempOnExit},
        {"CourseServer", &CourseServer},
        {"OpenTovarOnAppend", &OpenTovarOnAppend},
        {"OpenListOnStart", &OpenListOnStart},
        {"BackupOnExit", &BackupOnExit},
        {"BackupIfOld", &BackupIfOld},
        {"BackupOldDays", &BackupOldDays},
        {"SelectSelfSklads", &SelectSelfSklads},
        {"CalcOuts", &CalcOuts},
        {"RecordStatus", &RecordStatus},
        {"MinimizeToTray", &MinimizeToTray},
        {"AutoAppendCred", &AutoAppendCred},
        {"ShowOutAll", &ShowOutAll},
        {"AskPasswordOnTray", &AskPasswordOnTray},
        {"InternetConnect", &InternetConnect},
        {"AutoConnect", &AutoConnect},
        {"RasHandUp", &RasHandUp},
        {"ShowWriter", &ShowWriter},
    };
    for (const auto& [name, field] : values) {
        if (writing)
            write(name, *field);
        else
            read(name, *field);
    }
}

void t_registry::ReadUserSettings(std::string_view login) {
    if (!valid_login(login) || !open(user_key(login))) return;
    user_values(false);
    read_password("ProxyPassword", ProxyPassword, true);
    read_font("FontText", FontTextSize, FontTextName);
    read_font("FontCaption", FontCaptionSize, FontCaptionName);
    read_font("FontGrid", FontGridSize, FontGridName);
    reg_->close_key();
}

void t_registry::WriteUserSettings(std::string_view login) {
    if (!valid_login(login) || !open(user_key(login))) return;
    user_values(true);
    write_password("ProxyPassword", ProxyPassword, true);
    write_font("FontText", FontTextSize, FontTextName);
    write_font("FontCaption", FontCaptionSize, FontCaptionName);
    write_font("FontGrid", FontGridSize, FontGridName);
    flush();
}

void t_registry::WriteLastUser(std::string_view login) {
    LastUser = login;
    if (!open(users_key)) return;
    write("LastUser", LastUser);
    flush();
}

void t_registry::WriteDatabaseSettings() {
    if (!open(setup_key)) return;
    write("DBServer", DBServer);
    write("DBFile", DBFile);
    write("DBUser", DBUser);
    write_password("DBPassword", DBPassword, false);
    flush();
}

void t_registry::WriteBackupInfo() {
    if (!open(setup_key)) return;
    write("BackupFile", BackupFile);
    write("BackupDate", BackupDate);
    flush();
}

void t_registry::WriteOnceLaunch() {
    if (!open(setup_key)) return;
    write("OnceLaunch", OnceLaunch);
    write("DBLockWait", DBLockWait);
    flush();
}

t_registry& app_settings() {
    static t_registry settings;
    return settings;
}

}  // namespace tb
