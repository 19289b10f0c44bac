#pragma once
#include <functional>
#include <string>

// The write steps of a money document run in one counted transaction; a
// failure rolls everything back and the record appended meanwhile leaves the
// window's table, so neither the database nor the grid keeps half a write.
namespace tb {

class TMemoTableX;
class TMemoRecdX;

// An insert in one transaction (memo_in_transaction) whose steps append a record to the table (given
// back through the reference): on failure that record is removed again.
void journal_insert(TMemoTableX& table, const std::function<void(TMemoRecdX*& appended)>& steps);

// The document's only goods line names the kind (an income kind, a credit
// purpose; "null" for none): lines of other goods are removed, the kind's
// line is added when missing.
void save_kind_line(const std::string& moving_id, const std::string& kind);

}  // namespace tb
