#pragma once
#include <stdexcept>
#include <string>
#include <vector>

// Reading an address book that a mail client keeps in an SQLite file, which
// the client may hold open while the program reads it. The file is opened
// read-only and nothing is written beside it; when the client holds a lock
// on it (or it needs a recovery that only a writer may do), the file with
// its journal or write-ahead log is copied into a private temporary folder
// (0700, files 0600) and the copy is read, then removed.
namespace tb {

// The book cannot be read (the SQLite error, or the copy that failed).
class address_book_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every row of the statement (a fixed select of the caller's, no
// parameters); each column as text, NULL as empty. An empty file is an
// empty book of no rows. Raises address_book_error.
std::vector<std::vector<std::string>> read_sqlite_book(const std::string& file, const char* select);

}  // namespace tb
