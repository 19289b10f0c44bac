#pragma once
// The households the benchmarks measure: databases made by the program's
// own scripts and filled through the real engine with ten years of a
// family's money documents ending on the day they were made: expenses with
// one to five goods lines, incomes, transfers between accounts, credits
// with their payment schedules, initial balances, daily exchange rates.
// Each size is made once and kept in the build folder (making the largest
// takes minutes); later runs attach the kept file.
//
// Also the engine's side of every comparison: a bare isc_dsql_fetch loop
// over a statement into the client's buffers, in the program's attachment.
#include <benchmark/benchmark.h>

#include <string>

namespace tbbench {

// A comparison over the three sizes (10k, 100k, 1M documents), three
// rounds each, in milliseconds of manual time.
void household_sizes(benchmark::internal::Benchmark* b);

// The admin (contact 1) is the user: other members' private documents are
// not listed to them.
constexpr const char* kUser = "1";

struct household {
    int documents = 0;
    std::string path;
    // The first and the last day of the documents (dd.mm.yyyy).
    std::string first_day, last_day;
};

// The kept household of that many money documents, made when missing; the
// program's connection (memo_connect) is switched to it.
const household& use_household(int documents);

// The statement fetched into the client's buffers in a read-only snapshot,
// as the program's loader reads; the number of rows.
long bare_fetch(const std::string& select);

// The books the program takes names from (contacts, accounts, currencies,
// and goods when asked), fetched as bare_fetch does.
void fetch_books(bool with_goods);

// The date that many days after a dd.mm.yyyy date.
std::string add_days(const std::string& day, int days);

// Resident set of the process, and its peak, in bytes.
double resident_bytes();
double peak_resident_bytes();
// Lets the next peak_resident_bytes count from now.
void reset_peak_resident();

}  // namespace tbbench
