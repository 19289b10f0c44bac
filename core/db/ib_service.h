#pragma once
#include <ibase.h>

#include <string>

#include "core/db/ib_base.h"

// The server's service manager: the header-page statistics of a database
// file (read without attaching to it), backup and restore. The service
// manager is addressed as the program's account (memo_user) with the
// caller's password.
namespace tb {

class tibstat {
public:
    tibstat() = default;
    ~tibstat();
    tibstat(const tibstat&) = delete;
    tibstat& operator=(const tibstat&) = delete;

    void attach();
    void start();
    std::string query();
    void detach();
    // Reads the whole report into output. Only a failed attach raises (and
    // leaves its message in output); later failures end the report early.
    void run();

    // Checks of the report, each on its lower-cased text.
    bool stat_error() const;      // holds the Russian word for error
    bool stat_shutdown() const;   // the attributes name a shutdown state
    bool stat_force() const;      // the attributes name forced writes
    bool stat_checksum() const;   // the header page information was found
    bool stat_password() const;   // the attach was refused for the password

    ISC_STATUS_ARRAY status{};
    ISC_STATUS result = 0;
    std::string database_file;
    std::string user_name = memo_user();
    std::string password;
    std::string server;   // empty for the local service manager
    bool eof = false;
    bool attached = false;
    std::string output;
};

class tibbackup {
public:
    tibbackup() = default;
    ~tibbackup();
    tibbackup(const tibbackup&) = delete;
    tibbackup& operator=(const tibbackup&) = delete;

    void attach();
    void detach();
    void start(bool backup);
    std::string query();
    // Runs the request; any line of output, or a failure the service reports,
    // raises e_isc_error. Detaches in every case.
    void run(bool backup);
    void backup() { run(true); }
    void restore() { run(false); }

    ISC_STATUS_ARRAY status{};
    ISC_STATUS result = 0;
    std::string database_file;
    std::string backup_file;
    std::string user_name = memo_user();
    std::string password;
    std::string server;
    bool attached = false;
    int page_size = 8192;
    bool replace = true;   // a restore may replace an existing database file
};

// Flags of memo_dbstate.
enum : int {
    dbstate_error = 1,       // the report holds an error
    dbstate_shutdown = 2,    // the database is shut down
    dbstate_noforce = 4,     // forced writes are off
    dbstate_notfound = 8,    // no header page information (no such database)
    dbstate_password = 16,   // the service manager refused the password
};

// The header statistics of the database as flags (0 when healthy).
int memo_dbstate(const std::string& path, const std::string& password);
void memo_backup(const std::string& path, const std::string& password, const std::string& backup_file);
// Creates the database anew from the backup, replacing an existing file;
// without replace an existing file (or a link) under the name is refused.
void memo_restore(const std::string& server, const std::string& password, const std::string& backup_file,
                  const std::string& database_file, bool replace = true);

}  // namespace tb
