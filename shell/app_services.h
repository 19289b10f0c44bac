#pragma once
#include <string>

#include "core/base/formats.h"

// Small stateless services of windows, pages and data classes: the period
// lock on document dates, a contact's age, the base currency, the shared
// address-type and country lists, the history journal and a statement run
// under the progress line.
namespace tb {

// True when each text that is not exactly "null" names a day (time cut off)
// strictly after the settings' last-balance date. A text that is no date
// raises the conversion error.
bool CheckBalanceDates(const std::string& date_a, const std::string& date_b);
// CheckBalanceDates; when false, RaiseBalanceRule with the period-lock text.
void RequireBalanceDates(const std::string& date_a, const std::string& date_b);
// The period-lock text of RequireBalanceDates.
extern const char* const balance_rule_text;

// The age text and the birthday-near flag of a contact born on `birthday`:
// the age as a number when it lies from 1 to 199, else default_text; near
// when today is in the birthday's month within one day of its day.
void GetContactAge(const std::string& default_text, bool& near, std::string& age, tdatetime birthday);
// The same for a given today.
void GetContactAge(const std::string& default_text, bool& near, std::string& age, tdatetime birthday,
                   tdatetime today);

// The id of the one currency whose curr_flag is 'Y', "null" when there is
// none or more than one. With raise_flag set those two cases show their
// warning and end the operation silently. On return the result is also
// kept as the parameter "currency default".
void GetBaseCurrency(bool raise_flag, std::string& currency_id);

// Fill the shared lists (fixed_lists.h) from the database; without force a
// list that was filled once is not read again. The countries list gets a
// first record "(Нет)" after every fill.
void LoadAddrTypes(bool force);
void LoadCountries(bool force);

// Writes one history row (code 0 entry, 1 information, 2 warning) for the
// logged-in user on this computer; nothing while nobody is logged in. The
// row joins the caller's open transaction.
void AddHistory(int code, const std::string& comment);

// One step of the progress line, then the statement (no result rows).
void ExecWithStatus(const std::string& statement);

}  // namespace tb
