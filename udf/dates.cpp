// Parts of a date, week numbers and the hour of a server date-time.

#include <charconv>
#include <string>

#include "udf/calendar.h"

namespace {

using tbudf::server_timestamp;

int year_of(const server_timestamp* t) {
    return static_cast<int>(tbudf::to_civil(tbudf::arg(t).date).year);
}

// Week of the year: weeks begin on Monday and week 1 holds 1 January.
int week_of_year(std::int64_t day) {
    const std::int64_t jan1 = tbudf::from_civil(tbudf::to_civil(day).year, 1, 1);
    const std::int64_t w = tbudf::iso_weekday(jan1) % 7 + 1;   // 1 Sunday .. 7 Saturday
    return static_cast<int>((w + (day - jan1) - 2) / 7 + 1);
}

// ISO 8601 week through the Julian day number (every division truncating).
std::string iso_week(std::int64_t day) {
    const tbudf::civil_date c = tbudf::to_civil(day);
    const std::int64_t y = c.year, m = c.month, d = c.day;
    const std::int64_t a = (m - 14) / 12;
    const std::int64_t j = (1461 * (y + 4800 + a)) / 4 + (367 * (m - 2 - 12 * a)) / 12 -
                           (3 * ((y + 4900 + a) / 100)) / 4 + d - 32075;
    const std::int64_t d4 = (((j + 31741 - (j % 7)) % 146097) % 36524) % 1461;
    const std::int64_t l = d4 / 1460;
    const std::int64_t d1 = ((d4 - l) % 365) + l;
    const std::int64_t week = d1 / 7 + 1;
    std::int64_t week_year = y;
    if (m == 12 && week == 1) week_year = y + 1;
    if (m == 1 && (week == 52 || week == 53)) week_year = y - 1;
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, week_year);
    std::string s(buf, r.ptr);
    s += week < 10 ? "-W0" : "-W";
    r = std::to_chars(buf, buf + sizeof buf, week);
    s.append(buf, r.ptr);
    return s;
}

}  // namespace

TBUDF_EXPORT int calc_year(const server_timestamp* t) {
    return tbudf::guarded(0, [&] { return year_of(t); });
}

TBUDF_EXPORT int calc_month(const server_timestamp* t) {
    return tbudf::guarded(0, [&] { return tbudf::to_civil(tbudf::arg(t).date).month; });
}

// A part other than 0, 1 or 2 gives 0.
TBUDF_EXPORT int decode_date(const server_timestamp* t, const std::int32_t* part) {
    return tbudf::guarded(0, [&] {
        const tbudf::civil_date c = tbudf::to_civil(tbudf::arg(t).date);
        switch (tbudf::arg(part)) {
            case 0: return static_cast<int>(c.year);
            case 1: return c.month;
            case 2: return c.day;
            default: return 0;
        }
    });
}

TBUDF_EXPORT int calc_week_month(const server_timestamp* t) {
    return tbudf::guarded(0, [&] { return (tbudf::to_civil(tbudf::arg(t).date).day - 1) / 7 + 1; });
}

TBUDF_EXPORT int calc_week_year(const server_timestamp* t) {
    return tbudf::guarded(0, [&] { return week_of_year(tbudf::arg(t).date); });
}

TBUDF_EXPORT char* calc_week_iso(const server_timestamp* t) {
    return tbudf::guarded_text([&] { return tbudf::text_result(iso_week(tbudf::arg(t).date), 9); }, 9);
}

TBUDF_EXPORT int calc_day_week(const server_timestamp* t) {
    return tbudf::guarded(0, [&] { return tbudf::iso_weekday(tbudf::arg(t).date); });
}

TBUDF_EXPORT int calc_hour(const server_timestamp* t) {
    return tbudf::guarded(0, [&] {
        return static_cast<int>(tbudf::time_of_day(tbudf::arg(t)) / 36000000u);
    });
}
