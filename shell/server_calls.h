#pragma once
#include <optional>
#include <string>

#include "core/db/ib_sql.h"

// The thin layer of server procedure calls, and the logged-in user's id in
// the one form that statements may take it.
namespace tb {

// "execute procedure " + the call, in its own transaction, the values bound
// to the call's markers; the one result row's first value as display text
// ("null" for a null value). Anything but one row raises.
std::string ProcValue(const std::string& procedure, const sql_params& params = {});

// The server's present moment (procedure get_now) as display text.
std::string GetServerNow();
// Its day, the time cut off, in the short date format ("31.12.2005").
std::string GetServerToday();

// "people id" as a number: the logged-in user's contact id; none before the
// login or when the value is no whole number.
std::optional<int> people_id_number();
// The same as statement text: the decimal number, or "null" when there is
// none (a comparison with null matches no row).
std::string people_id_sql();

}  // namespace tb
