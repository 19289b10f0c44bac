#pragma once
#include <ibase.h>

#include <string>

#include "core/base/errors.h"
#include "core/base/formats.h"

// The one error of every failed database-client call, the report text it
// carries, and the server's date and time values as day numbers.
namespace tb {

// Its message is the report text built by raise_isc_error (or the text given
// to raise_isc_text). Passes through rollback handlers to the application's
// exception handler, which shows and logs it.
class e_isc_error : public e_error {
public:
    explicit e_isc_error(const std::string& text) : e_error(text) {}
};

// Builds the report of a failed client call from its status vector and raises
// e_isc_error: "\r\rVENDOR: <function>\r\rSQLCODE: <n>\r\rSQL ERROR: <text>
// \r\rISC STATUS:<line>\r\r...<line>\r\r\r\r". A failed commit or rollback is
// first shown in an "ISC ERROR" box.
[[noreturn]] void raise_isc_error(const ISC_STATUS* status, const std::string& function);
// Raises e_isc_error whose message is CR CR, the text, CR CR.
[[noreturn]] void raise_isc_text(const std::string& text);

// True when the status vector holds an error.
inline bool isc_failed(const ISC_STATUS* status) { return status[0] == 1 && status[1] != 0; }

// The server counts days from 17.11.1858 and ten-thousandths of a second.
tdatetime server_date_to_dttm(int date);
tdatetime server_time_to_dttm(unsigned int time);
// The day and its time of day as one value: before 30.12.1899 the time
// counts away from zero, as every reader of a day number takes it
// (compose_datetime).
tdatetime server_stamp_to_dttm(const ISC_TIMESTAMP& stamp);

}  // namespace tb
