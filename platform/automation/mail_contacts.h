#pragma once
#include <string>
#include <vector>

// The contacts of the desktop's mail client. Linux mail clients keep their
// address books in files that can be read while the client is closed or
// running: Thunderbird's and Evolution's books (see address_books.h) are
// read read-only and their contacts are given as the contact properties
// the import maps.
namespace tb {

class TMemoTableX;

// The client's contact properties the reader stores, lower-cased, in order.
const std::vector<std::string>& outlook_contact_fields();

// Empties the table, gives it the property fields and fills one record per
// contact of every book found (contact lists left out). Raises
// "Невозможно запустить MS Outlook.  " when no book is found and
// "Нет доступа к адресной книге MS Outlook.  " when a book is found but
// cannot be read; the table then has no records. A contact whose card is
// broken is left out, and a warning says how many were.
void outlook_read_contacts(TMemoTableX& table);

}  // namespace tb
