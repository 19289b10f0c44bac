#pragma once
#include <string>

// Contacts brought in from outside: the reader of a text file whose cells
// are separated by ";", and the writers that insert the marked contacts of
// the mail client's table or of the file into contacts and addrbook. Every
// value travels as a bound parameter, so any name imports as it is.
namespace tb {

class TMemoTableX;

// Reads the windows-1251 file: the columns table gets csv_name (the header
// cell) and csv_field ("csv_" + the column's position), the rows table one
// text field per header cell and one record per following line. Lines end at
// LF, CR LF or CR; a ";" ends a cell, and a line ending with ";" adds no
// empty cell; cells beyond the header are dropped, missing ones are empty.
// An unreadable file raises before anything is read.
void csv_read_file(TMemoTableX& columns, TMemoTableX& rows, const std::string& file);

// A checked record of the mail client's table with a value that the import
// would write (as far as its column holds it) and the database (WIN1251)
// cannot store: the record's index and the note naming the contact and the
// character. record is -1 when every checked record can be stored.
struct contact_fault {
    int record = -1;
    std::string note;
};
contact_fault FindUnstorableOutlookContact(const TMemoTableX& table);

// Inserts every checked record of the mail client's table (fields of
// outlook_contact_fields), its addresses by addrtypes.adtp_msoutlook, in one
// transaction; a failure rolls every contact back and passes on. A record
// that FindUnstorableOutlookContact finds raises its note before anything
// is written.
void ImportOutlookContacts(TMemoTableX& table);

// Inserts every checked line of the rows table as the checked targets of the
// map (adtp_id: an address type, or -1 name, -2 nickname, -3 organisation,
// -4 job, -5 assistant, -6 birthday; csv_field: the rows table's field), in
// one transaction; a failure rolls every contact back and passes on. When
// any checked line holds a character the database cannot store
// (find_unstorable_char), the error names those lines with the character and
// nothing is written.
void ImportCsvContacts(TMemoTableX& rows, TMemoTableX& map);

}  // namespace tb
