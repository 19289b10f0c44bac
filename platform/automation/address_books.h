#pragma once
#include <string>
#include <vector>

// Where the desktop's mail clients keep their address books: Thunderbird's
// abook.sqlite (the personal book) and history.sqlite (collected addresses)
// in the default profile under ~/.thunderbird/, and Evolution's contacts.db
// of each local book under $XDG_DATA_HOME/evolution/addressbook/ (else
// ~/.local/share/...).
namespace tb {

enum class book_kind { thunderbird, evolution };

struct address_book {
    book_kind kind;
    std::string file;
};

// The default profile's folder as the client's profiles.ini (in the folder
// given) marks it: the Default= of the first [Install…] section whose
// profile exists wins over Default=1 in a [Profile…] section; the only
// profile when none is marked. Path= is relative to that folder when
// IsRelative=1 (or, for an install's Default=, when the path is not
// absolute). Empty when there is no profiles.ini or no such profile;
// raises address_book_error when profiles.ini exists but cannot be read.
std::string thunderbird_default_profile(const std::string& thunderbird_folder);

// The books that exist, in reading order: Thunderbird's (abook.sqlite, then
// history.sqlite), then Evolution's ("system", the personal book, first,
// the others by folder name; the folder of removed books, "trash", is left
// out). Raises address_book_error as above.
std::vector<address_book> find_address_books();

}  // namespace tb
