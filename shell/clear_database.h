#pragma once
#include <string>

// The database clean-up: removes chosen kinds of data, for a period where
// the kind has dates, each with its attachments and dependent rows, in one
// transaction with its history entry.
namespace tb {

// The period's first and last day (date texts, "null" for no bound; both
// days belong to the period, the last one to its end) and the kind codes
// separated by ",": "nacdinto", "nacdouts", "nacdmove", "nacdexch",
// "nacdcred", "nacdrems", "nacdnote", "nacdfile", "nacdeven", "booktovr",
// "bookskld", "bookcont", "bookcour", "history", always removed in this
// order; other codes are ignored. Every statement moves the progress
// window one step. Any failure rolls everything back and passes on; a day
// that is no date raises the conversion error before anything is changed.
void ClearDatabase(const std::string& first_day, const std::string& last_day, const std::string& kinds);

}  // namespace tb
