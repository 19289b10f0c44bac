#pragma once
#include <ibase.h>

#include <string>

#include "core/base/errors.h"
#include "core/base/formats.h"

// The one error of every failed database-client call, the report text it
// carries, and the server's date and time values as day numbers.
namespace tb {

// What a failed call means for the user, read from the status vector's
// codes: most failures are just "other"; the rest get a plain lead sentence
// before the engine's report, and conflicts and a lost server connection
// their own exceptions below.
enum class isc_failure {
    other,
    row_changed,       // another user's committed change of the row read
    row_deleted,       // the row read is no longer there
    row_locked,        // another user's write of the row (deadlock, update conflict, lock wait over)
    connection_lost,   // the server went away or cannot be reached
    disk_full,
    read_only,         // a read-only file, file system or database
    missing            // the database file does not exist
};

// Its message is the report text built by raise_isc_error (or the text given
// to raise_isc_text). Passes through rollback handlers to the application's
// exception handler, which shows and logs it. A failure of a known kind
// starts its message with the kind's lead sentence.
class e_isc_error : public e_error {
public:
    explicit e_isc_error(const std::string& text, isc_failure kind = isc_failure::other)
        : e_error(text), kind_(kind) {}
    isc_failure kind() const { return kind_; }

private:
    isc_failure kind_;
};

// A write refused because the row is not as the user read it: changed or
// deleted by another user, or held by another user's open write. Its message
// is the plain sentence alone; nothing of the write was kept.
class e_write_conflict : public e_isc_error {
public:
    using e_isc_error::e_isc_error;
};

// The connection to the database server was lost; the next transaction
// attaches again.
class e_connection_lost : public e_isc_error {
public:
    using e_isc_error::e_isc_error;
};

// The sentences of the conflicts.
inline constexpr const char* row_changed_text =
    "Запись изменена другим пользователем. Ваши изменения не сохранены: запись прочитана заново, "
    "сохраните её ещё раз, чтобы записать введённые данные.  ";
inline constexpr const char* row_deleted_text =
    "Запись удалена другим пользователем. Ваши изменения не сохранены.  ";
inline constexpr const char* row_locked_text =
    "Запись сейчас изменяет другой пользователь. Ваши изменения не сохранены: повторите сохранение позже.  ";

// The kind of failure the status vector reports.
isc_failure classify_isc_status(const ISC_STATUS* status);
// The lead sentence of a kind (empty for "other").
std::string isc_failure_lead(isc_failure kind);
// Raises the exception of the kind: e_write_conflict with the conflict's
// sentence, e_connection_lost, or e_isc_error, the report after the lead.
[[noreturn]] void raise_isc_kind(isc_failure kind, const std::string& report);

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
