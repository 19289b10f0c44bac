#pragma once
#include <ibase.h>

#include <functional>
#include <string>

// The one connection to the database and its counted transaction. Nested
// starts share one server transaction: only the start that takes the counter
// from 0 to 1 and the end that brings it back to 0 reach the server.
namespace tb {

// The database account the program attaches and calls the service manager
// with: the server's administrator "SYSDBA" unless the settings name
// another. Any other account attaches in the program's role, which holds
// every right the program needs.
void memo_setuser(const std::string& user);
const std::string& memo_user();
inline constexpr const char* kProgramRole = "TALLYBROOK";

class tibbase {
public:
    tibbase();
    ~tibbase();
    tibbase(const tibbase&) = delete;
    tibbase& operator=(const tibbase&) = delete;

    // Attaches (nothing when connected); resets the counter, reads the
    // dialect and page size.
    void connect();
    // Commits every open level, then detaches (nothing when not connected).
    void disconnect();
    // Whether a level is open; raises when more ends than starts were made.
    bool check();
    // Counts a level; only the outermost start reaches the server.
    void start_transaction(const std::string& tpb);
    // End one level; only the outermost end reaches the server.
    void commit();
    void rollback();
    // The dead attachment's handles released, unanswered; not connected.
    void drop_lost();
    // drop_lost, a new attach, then the re-attach hook.
    void reattach();

    ISC_STATUS_ARRAY status{};
    ISC_STATUS result = 0;
    std::string database_name;
    std::string user_name = memo_user();
    std::string password;
    std::string character_set = "UTF8";
    bool connected = false;
};

// The process-wide handles and values of the one connection.
isc_db_handle* ib_database();
isc_tr_handle* ib_transaction();
int ib_counter();
int memo_dialect();
int memo_pagesize();
// The one connection; null before the first memo_connect.
tibbase* memo_connection();

// A connection string "server:path" or a local path, split: the server part
// (empty for a local path) and the file part. "localhost" counts as local.
void split_db_path(const std::string& path, std::string& server, std::string& file);

// Connection functions of the one process-wide connection.
void memo_connect(const std::string& path, const std::string& password);
void memo_disconnect();
void memo_reconnect();

// Transaction levels: read committed, read-write (memo_start); read-only
// snapshot (memo_start_read); read-write snapshot (memo_start_write). A
// read-only level never waits; the writing ones wait for another user's
// lock on a row for the lock wait, then fail with the row-locked conflict.
void memo_start();
void memo_start_read();
void memo_start_write();
void memo_commit();
void memo_rollback();
// The lock wait of the writing levels, in seconds (1 to 60; other values
// give the default). Takes effect with the next transaction.
inline constexpr int kDefaultLockWait = 5;
void memo_set_lock_wait(int seconds);
int memo_lock_wait();

// A lost connection to the server. Marked by the error of any call of the
// connection; from then on no call reaches the dead attachment: ends of the
// open levels only count down, and the next outermost start attaches again
// (raising the lost-connection error while the server does not answer).
void memo_connection_lost();
bool memo_is_lost();
// Attaches again now when the connection is lost; true when it is attached.
// Raises the attach error when the server still does not answer.
bool memo_reattach();
// Called after every successful attach that replaced a lost one (the
// screen re-reads its windows); null for none.
void memo_on_reattach(std::function<void()> hook);

// Runs the statements in one counted transaction: committed when they all
// succeed, rolled back and passed on when any fails.
void memo_in_transaction(const std::function<void()>& statements);

}  // namespace tb
