#include "udf/calendar.h"

namespace tbudf {

namespace {

// Day 0 of the server is day -40587 of the Unix era (1 January 1970).
constexpr std::int64_t kUnixOffset = 40587;

std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

// The era-based conversions of the proleptic Gregorian calendar (eras of
// 400 years, 146097 days).
civil_date to_civil(std::int64_t day) {
    const std::int64_t z = day - kUnixOffset + 719468;
    const std::int64_t era = floor_div(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

std::int64_t from_civil(std::int64_t year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = floor_div(year, 400);
    const std::int64_t yoe = year - era * 400;
    const std::int64_t mp = month > 2 ? month - 3 : month + 9;
    const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + kUnixOffset;
}

int iso_weekday(std::int64_t day) {
    // 17 November 1858 was a Wednesday.
    return static_cast<int>((day + 2) - floor_div(day + 2, 7) * 7) + 1;
}

std::uint32_t time_of_day(const server_timestamp& t) {
    return t.time < 864000000u ? t.time : 863999999u;
}

}  // namespace tbudf
