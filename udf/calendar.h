#pragma once
#include <cstdint>

#include "udf/udf_frame.h"

// Calendar arithmetic on the server's day numbers (days from 17 November
// 1858), proleptic Gregorian, in 64-bit integers so that no day number can
// overflow.
namespace tbudf {

struct civil_date {
    std::int64_t year;
    int month;   // 1..12
    int day;     // 1..31
};

// The server's valid dates: 1 January 1 to 31 December 9999.
constexpr std::int64_t kFirstDay = -678575;
constexpr std::int64_t kLastDay = 2973483;

civil_date to_civil(std::int64_t day);
std::int64_t from_civil(std::int64_t year, int month, int day);
// 1 Monday .. 7 Sunday.
int iso_weekday(std::int64_t day);
// The time of day in 1/10000 seconds, clamped to 0 .. 863999999.
std::uint32_t time_of_day(const server_timestamp& t);

// A date-time argument; a missing one reads as day 0, time 0.
inline server_timestamp arg(const server_timestamp* p) { return p ? *p : server_timestamp{0, 0}; }

}  // namespace tbudf
