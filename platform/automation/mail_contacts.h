#pragma once
#include <string>
#include <vector>

// The desktop mail client's contacts folder. The client's automation server
// exists only on the desktop system the program came from; on Linux there
// is no client to start, so reading always ends with the cannot-start error
// before anything is read.
namespace tb {

class TMemoTableX;

// The client's contact properties the reader stores, lower-cased, in order.
const std::vector<std::string>& outlook_contact_fields();

// Empties the table, gives it the property fields and fills one record per
// contact of the client; raises "Невозможно запустить MS Outlook.  " when the
// client cannot be reached.
void outlook_read_contacts(TMemoTableX& table);

}  // namespace tb
