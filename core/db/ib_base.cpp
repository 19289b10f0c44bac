#include "core/db/ib_base.h"

#include <cstring>

#include "core/base/lang.h"
#include "core/base/utf8.h"
#include "core/db/fbclient_binding.h"
#include "core/db/ib_info.h"
#include "core/db/isc_error.h"

namespace tb {

namespace {

isc_db_handle g_database = 0;
isc_tr_handle g_transaction = 0;
int g_counter = 0;
int g_dialect = 0;
int g_pagesize = 0;
// A plain pointer: the finalisation of the loader's unit closes the
// connection, and it must still find it then, whatever the order in which
// the units' objects are destroyed.
tibbase* g_connection = nullptr;

bool g_lost = false;
int g_lock_wait = kDefaultLockWait;
std::function<void()>& reattach_hook() {
    static std::function<void()> hook;
    return hook;
}

// Transaction parameter buffers of the three start operations. The writing
// ones wait for a row lock at most the lock wait.
constexpr char kTpbRead[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency, isc_tpb_nowait};

std::string writing_tpb(std::initializer_list<char> isolation) {
    std::string tpb{char(isc_tpb_version3)};
    tpb.append(isolation.begin(), isolation.end());
    tpb.push_back(char(isc_tpb_wait));
    tpb.push_back(char(isc_tpb_lock_timeout));
    tpb.push_back(1);
    tpb.push_back(static_cast<char>(g_lock_wait));
    return tpb;
}

void add_item(std::string& dpb, char tag, const std::string& value, const char* what) {
    // The items carry one-byte lengths; a longer value would be cut short.
    if (value.size() > 255)
        raise_isc_text(lang_russian() ? std::string("Слишком длинное значение параметра подключения ") + what + "."
                                    : std::string("The connection parameter ") + what + " is too long.");
    dpb.push_back(tag);
    dpb.push_back(static_cast<char>(value.size()));
    dpb += value;
}

std::string& account() {
    static std::string user = "SYSDBA";
    return user;
}

bool is_administrator(const std::string& user) { return utf8::iequals(user, "SYSDBA"); }

tibbase& require_connection() {
    if (!g_connection)
        raise_isc_text(lang_russian() ? "Нет соединения с базой данных." : "There is no database connection.");
    return *g_connection;
}

}  // namespace

void memo_setuser(const std::string& user) { account() = user.empty() ? std::string("SYSDBA") : user; }
const std::string& memo_user() { return account(); }

isc_db_handle* ib_database() { return &g_database; }
isc_tr_handle* ib_transaction() { return &g_transaction; }
int ib_counter() { return g_counter; }
int memo_dialect() { return g_dialect; }
int memo_pagesize() { return g_pagesize; }
tibbase* memo_connection() { return g_connection; }

tibbase::tibbase() = default;

tibbase::~tibbase() {
    try {
        disconnect();
    } catch (...) {
        // A destructor cannot report; the error box of a failed commit was shown.
    }
}

void tibbase::connect() {
    if (connected) return;
    g_counter = 0;
    g_lost = false;
    std::string dpb;
    // The buffer holds the password: wiped once the attach is done.
    struct wiper {
        std::string& bytes;
        ~wiper() { explicit_bzero(bytes.data(), bytes.size()); }
    } wipe{dpb};
    dpb.reserve(64 + user_name.size() + password.size());
    dpb.push_back(char(isc_dpb_version1));
    add_item(dpb, char(isc_dpb_user_name), user_name, "user_name");
    add_item(dpb, char(isc_dpb_password), password, "password");
    add_item(dpb, char(isc_dpb_lc_ctype), character_set, "lc_ctype");
    if (!is_administrator(user_name)) add_item(dpb, char(isc_dpb_sql_role_name), kProgramRole, "sql_role_name");
    // A name too long for the 16-bit length goes zero-terminated.
    short name_length = database_name.size() <= 32767 ? static_cast<short>(database_name.size()) : 0;
    result = ibapi().isc_attach_database(status, name_length,
                                         database_name.c_str(), &g_database,
                                         static_cast<short>(dpb.size()), dpb.data());
    if (result) raise_isc_error(status, "isc_attach_database");
    connected = true;
    tibinfo info;
    g_dialect = info.dialect();
    g_pagesize = info.pagesize();
}

void tibbase::disconnect() {
    if (!connected) return;
    if (g_lost) {
        drop_lost();
        return;
    }
    while (check()) commit();
    result = ibapi().isc_detach_database(status, &g_database);
    if (result) raise_isc_error(status, "isc_detach_database");
    connected = false;
    g_transaction = 0;
}

bool tibbase::check() {
    if (g_counter < 0)
        raise_isc_text("Число вызовов \"rollback+commit\" превышает число вызовов \"start_transaction\".");
    return g_counter > 0;
}

void tibbase::drop_lost() {
    // The server is gone: the client's handles are released without waiting
    // for an answer, whatever the calls say.
    ISC_STATUS_ARRAY ignored{};
    if (g_transaction) ibapi().isc_rollback_transaction(ignored, &g_transaction);
    g_transaction = 0;
    if (g_database) ibapi().isc_detach_database(ignored, &g_database);
    g_database = 0;
    connected = false;
}

void tibbase::reattach() {
    drop_lost();
    connect();
    if (reattach_hook()) reattach_hook()();
}

void tibbase::start_transaction(const std::string& tpb) {
    ++g_counter;
    if (g_counter != 1) return;
    if (g_lost) {
        try {
            reattach();
        } catch (...) {
            g_counter = 0;
            g_lost = true;
            throw;
        }
        g_counter = 1;   // the attach reset it
    }
    result = ibapi().isc_start_transaction(status, &g_transaction, 1, &g_database,
                                           static_cast<unsigned short>(tpb.size()), tpb.data());
    if (result) {
        // The caller never ends a failed start, so it does not count.
        g_counter = 0;
        raise_isc_error(status, "isc_start_transaction");
    }
}

void tibbase::commit() {
    --g_counter;
    if (check()) return;
    if (g_lost) {
        // As a refused commit: the caller's rollback ends the level.
        g_counter = 1;
        raise_isc_kind(isc_failure::connection_lost, "VENDOR: isc_commit_transaction");
    }
    result = ibapi().isc_commit_transaction(status, &g_transaction);
    if (result) {
        // The server transaction is still open after a refused commit: keep
        // the level so that the caller's rollback reaches the server.
        g_counter = 1;
        raise_isc_error(status, "isc_commit_transaction");
    }
}

void tibbase::rollback() {
    --g_counter;
    if (check()) return;
    if (g_lost) return;   // the server ended the transaction with the connection
    result = ibapi().isc_rollback_transaction(status, &g_transaction);
    if (result) raise_isc_error(status, "isc_rollback_transaction");
}

void split_db_path(const std::string& path, std::string& server, std::string& file) {
    std::size_t colon = path.find(':');
    if (colon == std::string::npos || colon == 0 || path[0] == '/') {
        server.clear();
        file = path;
        return;
    }
    server = path.substr(0, colon);
    file = path.substr(colon + 1);
    if (utf8::iequals(server, "localhost")) server.clear();
}

void memo_connect(const std::string& path, const std::string& password) {
    ensure_ibapi();
    if (!g_connection) g_connection = new tibbase();
    std::string server, file;
    split_db_path(path, server, file);
    // "localhost:" names a local file, which the embedded engine opens.
    g_connection->database_name = server.empty() ? file : path;
    g_connection->password = password;
    g_connection->connect();
}

void memo_disconnect() {
    if (g_connection) g_connection->disconnect();
    tibbase* held = g_connection;
    g_connection = nullptr;
    delete held;
}

void memo_reconnect() {
    if (!g_connection) return;
    g_connection->disconnect();
    g_connection->connect();
}

void memo_start() { require_connection().start_transaction(writing_tpb({isc_tpb_read_committed, isc_tpb_rec_version})); }
void memo_start_read() { require_connection().start_transaction(std::string(kTpbRead, sizeof kTpbRead)); }
void memo_start_write() { require_connection().start_transaction(writing_tpb({isc_tpb_write, isc_tpb_concurrency})); }

void memo_set_lock_wait(int seconds) { g_lock_wait = seconds >= 1 && seconds <= 60 ? seconds : kDefaultLockWait; }
int memo_lock_wait() { return g_lock_wait; }

void memo_connection_lost() {
    if (g_connection && g_connection->connected) g_lost = true;
}
bool memo_is_lost() { return g_lost; }

bool memo_reattach() {
    if (!g_connection) return false;
    if (!g_lost) return g_connection->connected;
    if (g_counter != 0) return false;   // an action is still under way
    try {
        g_connection->reattach();
    } catch (...) {
        g_lost = true;
        throw;
    }
    return true;
}

void memo_on_reattach(std::function<void()> hook) { reattach_hook() = std::move(hook); }
void memo_commit() { require_connection().commit(); }
void memo_rollback() { require_connection().rollback(); }

void memo_in_transaction(const std::function<void()>& statements) {
    memo_start();
    try {
        statements();
        memo_commit();
    } catch (...) {
        memo_rollback();
        throw;
    }
}

}  // namespace tb
