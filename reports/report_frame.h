#pragma once
#include <string>

#include "core/tables/memo_record.h"

// The statements over accounts and documents that the balances and the
// expenses reports share, and the document columns their lists copy.
namespace tb {

// The account-and-currency frame: one row per visible account and
// non-system currency, with the report's zeroed amounts after the account
// and its extra columns after the currency.
std::string frame_select(const std::string& me, const std::string& amounts, const std::string& tail);
// The fixed documents other than initial balances, read from moving itself
// (alias m) with the names of both sides left null for fill_movement_names;
// the caller adds the period and the writer test over m.
std::string movements_select();
// The names of both sides and of the currency of every movements row, from
// the books.
void fill_movement_names(TMemoTableX& movements);
// The document's id, kind, number, date, amount and comment from a
// movements row into a list row of the same column names.
void copy_document(TMemoRecdX& target, const TMemoRecdX& movement);
// Empties the list table and gives it the six document columns that lead
// the account card and the details.
void add_document_fields(TMemoTableX& table);

}  // namespace tb
