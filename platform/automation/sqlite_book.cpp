#include "platform/automation/sqlite_book.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/base/private_file.h"
#include "core/base/special_folders.h"

namespace tb {

namespace {

using rows_t = std::vector<std::vector<std::string>>;

struct db_closer {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using db_ptr = std::unique_ptr<sqlite3, db_closer>;

struct stmt_closer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using stmt_ptr = std::unique_ptr<sqlite3_stmt, stmt_closer>;

// How long a read waits for a lock the client is about to give back.
constexpr int kBusyWaitMs = 250;

bool exists(const std::string& file) {
    struct stat st;
    return ::lstat(file.c_str(), &st) == 0;
}

// A read-only URI of the file: every byte but the unreserved ones and "/"
// percent-encoded, so that no character of the path can add parameters.
std::string read_only_uri(const std::string& file, bool immutable) {
    std::string uri = "file:";
    for (unsigned char c : file) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~' || c == '/') {
            uri += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        }
    }
    uri += "?mode=ro";
    if (immutable) uri += "&immutable=1";
    return uri;
}

// True for a database file in write-ahead-log mode (header bytes 18 and 19).
bool wal_mode(const std::string& file) {
    unsigned char header[20] = {};
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const ssize_t n = ::read(fd, header, sizeof header);
    ::close(fd);
    return n == static_cast<ssize_t>(sizeof header) && std::memcmp(header, "SQLite format 3", 16) == 0 &&
           (header[18] == 2 || header[19] == 2);
}

// A lock held by another connection, or a journal or log that only a
// writer may bring back into the file: a copy can still be read.
bool needs_copy(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN;
}

// Opens the name with the flags and reads every row of the select; the
// SQLite result code, with its message in `error` when it is not SQLITE_OK.
int read_rows(const std::string& name, int flags, const char* select, rows_t& rows, std::string& error) {
    rows.clear();
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    db_ptr db(raw);
    if (opened != SQLITE_OK) {
        error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(opened);
        return opened;
    }
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kBusyWaitMs);
    sqlite3_stmt* raw_stmt = nullptr;
    int rc = sqlite3_prepare_v2(db.get(), select, -1, &raw_stmt, nullptr);
    stmt_ptr stmt(raw_stmt);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(stmt.get());
        if (rc != SQLITE_ROW) break;
        std::vector<std::string>& row = rows.emplace_back();
        for (int i = 0, n = sqlite3_column_count(stmt.get()); i < n; ++i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), i));
            row.emplace_back(text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt.get(), i)))
                                  : std::string());
        }
    }
    if (rc == SQLITE_DONE) return SQLITE_OK;
    error = sqlite3_errmsg(db.get());
    return rc;
}

std::string system_error(const std::string& what) { return what + ": " + std::strerror(errno); }

// The book's files copied into a fresh private folder, all removed again
// when the object goes.
class private_copy {
public:
    explicit private_copy(const std::string& file) {
        std::string temp = folder_of_kind(folder_kind::temp);
        if (temp.empty()) temp = "/tmp/";
        folder_ = temp + "tb-book-XXXXXX";
        if (!::mkdtemp(folder_.data())) {
            const std::string why = system_error("cannot make a folder for a copy of " + file);
            folder_.clear();
            throw address_book_error(why);
        }
        copy_file(file, path());
        // The journal or log holds what belongs to the file (or must be
        // taken out of it again): the copy gets them under its own name.
        for (const char* suffix : {"-wal", "-journal"})
            if (exists(file + suffix)) copy_file(file + suffix, path() + suffix);
    }
    ~private_copy() {
        if (folder_.empty()) return;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) ::unlink((path() + suffix).c_str());
        ::rmdir(folder_.c_str());
    }
    private_copy(const private_copy&) = delete;
    private_copy& operator=(const private_copy&) = delete;

    std::string path() const { return folder_ + "/book.sqlite"; }

private:
    static void copy_file(const std::string& from, const std::string& to) {
        const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
        if (in < 0) throw address_book_error(system_error("cannot read " + from));
        const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (out < 0) {
            const std::string why = system_error("cannot write " + to);
            ::close(in);
            throw address_book_error(why);
        }
        char buffer[65536];
        bool ok = true;
        for (;;) {
            const ssize_t n = ::read(in, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ok = n == 0;
                break;
            }
            if (!write_all_fd(out, std::string_view(buffer, static_cast<std::size_t>(n)))) {
                ok = false;
                break;
            }
        }
        const std::string why = ok ? std::string() : system_error("cannot copy " + from);
        ::close(in);
        if (::close(out) != 0 && ok) throw address_book_error(system_error("cannot copy " + from));
        if (!ok) throw address_book_error(why);
    }

    std::string folder_;
};

}  // namespace

std::vector<std::vector<std::string>> read_sqlite_book(const std::string& file, const char* select) {
    struct stat st;
    if (::stat(file.c_str(), &st) != 0) throw address_book_error(system_error("cannot read " + file));
    if (!S_ISREG(st.st_mode)) throw address_book_error(file + " is no file");
    if (st.st_size == 0) return {};

    rows_t rows;
    std::string error;
    // A file in log mode without a log has nothing beyond the file itself;
    // read as it is, the file gets no empty log and index beside it.
    const bool immutable = wal_mode(file) && !exists(file + "-wal");
    int rc = read_rows(read_only_uri(file, immutable), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, select, rows, error);
    if (rc == SQLITE_OK) return rows;
    if (!needs_copy(rc)) throw address_book_error(file + ": " + error);

    private_copy copy(file);
    rc = read_rows(copy.path(), SQLITE_OPEN_READWRITE, select, rows, error);
    if (rc != SQLITE_OK) throw address_book_error(file + " (copy): " + error);
    return rows;
}

}  // namespace tb
