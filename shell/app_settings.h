#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/formats.h"
#include "platform/registry/registry.h"

// The one settings object of the process: the connection values, the backup
// record, the single-copy switch, the last user's name, the logged-in user's
// preferences and fonts, and the date of the last balance. All but the last
// are kept in the registry under HKEY_LOCAL_MACHINE:
//   Setup key  "Software\norvane inc\Tallybrook\Setup"  (the installation)
//   Users key  "Software\norvane inc\Tallybrook\Users"  (LastUser)
//   user key   the Users key + "\" + the login name      (one per user)
// Other units read the fields directly; only the operations below touch the
// registry. A key that cannot be opened makes an operation do nothing
// (reads leave the fields, writes are lost); the registry layer logs it.
//
// The database and proxy passwords are kept in the desktop's secret store
// when one runs (platform/secrets; the registry value is then empty), else
// enciphered with the DES text cipher, each under its own 8-character key
// set for the build (TB_DB_PASSWORD_KEY, TB_PROXY_PASSWORD_KEY). An
// enciphered value found when a store runs (an older settings file, or one
// written without a store) moves into the store. An empty password is
// stored empty. The fields hold the clear text: never log or show them.
namespace tb {

inline constexpr const char* setup_key = "Software\\norvane inc\\Tallybrook\\Setup";
inline constexpr const char* users_key = "Software\\norvane inc\\Tallybrook\\Users";

// The three fonts: 0 information, 1 captions, 2 grids.
enum font_kind { font_text = 0, font_caption = 1, font_grid = 2 };

class t_registry {
public:
    // Every field takes its default, then the Setup and Users keys are read.
    t_registry();
    ~t_registry();
    t_registry(const t_registry&) = delete;
    t_registry& operator=(const t_registry&) = delete;

    // Setup: DBServer, DBFile, DBUser, DBPassword (deciphered), BackupFile,
    // BackupDate, OnceLaunch; Users: LastUser.
    void ReadSetup();
    // The user key of that login name: every per-user value and the fonts.
    void ReadUserSettings(std::string_view login);
    void WriteUserSettings(std::string_view login);
    // Sets LastUser and writes it into the Users key.
    void WriteLastUser(std::string_view login);
    // DBServer, DBFile, DBUser, DBPassword (enciphered) into the Setup key.
    void WriteDatabaseSettings();
    // BackupFile, BackupDate into the Setup key.
    void WriteBackupInfo();
    // OnceLaunch into the Setup key.
    void WriteOnceLaunch();

    // The defaults of the fonts (also the settings page's "default fonts").
    static std::string DefaultFontName(int kind);
    static int DefaultFontSize(int kind);

    // Not stored.
    std::string ProgramVersion = "1.5";
    std::string ProductTitle = "Tallybrook";
    // Users key.
    std::string LastUser = "user";
    // Setup key.
    std::string DBServer;                // empty: a local database file
    std::string DBFile = "tbdata.fdb";   // relative to the program folder without a folder
    std::string DBPath;                  // not stored: the resolved database path
    std::string DBUser = "SYSDBA";       // the database account the program attaches as
    std::string DBPassword;              // clear text here, enciphered in the registry
    std::string BackupFile = "(Нет)";
    std::string BackupDate = "(Нет)";
    std::string OnceLaunch = "1";        // "1" forbids a second running copy
    // Seconds a save waits for another user's write of the same row before
    // it is refused (1 to 60).
    std::string DBLockWait = "5";
    // User key.
    std::string ProxyServer;
    std::string ProxyPort = "80";
    std::string ProxyUser;               // default: the user's login name
    std::string ProxyPassword;           // clear text here, enciphered in the registry
    std::string ClearTempOnExit = "1";
    std::string CourseServer = "cbr";
    std::string OpenTovarOnAppend = "1";
    std::string OpenListOnStart = "outs";
    std::string BackupOnExit = "1";
    std::string BackupIfOld = "1";
    std::string BackupOldDays = "3";
    std::string SelectSelfSklads = "1";
    std::string CalcOuts = "ask";
    std::string RecordStatus = "1";
    std::string MinimizeToTray = "1";
    std::string AutoAppendCred = "1";
    std::string ShowOutAll = "0";
    std::string AskPasswordOnTray = "0";
    std::string InternetConnect = "none";
    std::string AutoConnect = "0";
    std::string RasHandUp = "1";
    std::string ShowWriter = "0";
    // Fonts (FontText, FontCaption, FontGrid: "size,name").
    int FontTextSize, FontCaptionSize, FontGridSize;
    std::string FontTextName, FontCaptionName, FontGridName;
    // Not in the registry: the day of the last balance (constants
    // "LAST_BALANCE"), read at start-up.
    tdatetime LastBalance = 0;

private:
    bool open(const std::string& key);
    void read(const char* name, std::string& field);
    void read_password(const char* name, std::string& field, bool proxy);
    void read_font(const char* name, int& size, std::string& face);
    void write(const char* name, const std::string& value);
    void write_password(const char* name, const std::string& value, bool proxy);
    std::string secret_key(const char* name) const;
    void write_font(const char* name, int size, const std::string& face);
    void flush();
    void user_values(bool writing);
    static std::string user_key(std::string_view login);
    static bool valid_login(std::string_view login);

    std::vector<std::pair<std::string, std::string>> pending_;   // values of the write under way

    std::unique_ptr<t_regaccess> reg_;   // created last, as the platform's object
};

// The process's settings object, made on first use (Setup and Users read).
t_registry& app_settings();

// The build's cipher keys of the stored passwords.
std::string db_password_key();
std::string proxy_password_key();

}  // namespace tb
