#pragma once

// The start-up step that fixes the program's number and date formats for
// the rest of the run and keeps the formats of event times in the parameter
// store: "event_timeformat" (the hour part + ":nn") and "event_dateformat"
// (the short date format, a blank and "event_timeformat").
namespace tb {

void SetDateFormats();

}  // namespace tb
