// Working days: neither Saturday nor Sunday nor one of the fixed public
// holidays of every year.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "udf/calendar.h"

namespace {

using tbudf::server_timestamp;

struct month_day {
    int month, day;
};
constexpr month_day kHolidays[] = {{1, 1}, {1, 2}, {1, 7},  {3, 8},   {5, 1},
                                   {5, 2}, {5, 9}, {6, 12}, {11, 7}, {12, 12}};

std::int64_t clamp_day(std::int64_t day) { return std::clamp(day, tbudf::kFirstDay, tbudf::kLastDay); }

// The working days among a + 1 .. b (a < b, both valid dates), counted per
// week and per year so that the work stays small for any span.
std::int64_t working_days(std::int64_t a, std::int64_t b) {
    const std::int64_t n = b - a;
    std::int64_t count = n / 7 * 5;
    for (std::int64_t day = a + 1 + n / 7 * 7; day <= b; ++day)
        if (tbudf::iso_weekday(day) <= 5) ++count;
    const std::int64_t last_year = tbudf::to_civil(b).year;
    for (std::int64_t year = tbudf::to_civil(a + 1).year; year <= last_year; ++year)
        for (const month_day& h : kHolidays) {
            const std::int64_t day = tbudf::from_civil(year, h.month, h.day);
            if (day > a && day <= b && tbudf::iso_weekday(day) <= 5) --count;
        }
    return count;
}

}  // namespace

TBUDF_EXPORT int calc_bank_day_c(const server_timestamp* d1, const server_timestamp* d2) {
    return tbudf::guarded(0, [&] {
        const std::int64_t a = clamp_day(tbudf::arg(d1).date), b = clamp_day(tbudf::arg(d2).date);
        const std::int64_t r = b > a ? working_days(a, b) : a - b;
        return static_cast<int>(std::min<std::int64_t>(r, std::numeric_limits<std::int32_t>::max()));
    });
}

// The day reached after n working days; null when that day lies beyond the
// server's last date.
TBUDF_EXPORT server_timestamp* calc_date_opl_c(const server_timestamp* d, const std::int32_t* n) {
    return tbudf::guarded<server_timestamp*>(nullptr, [&]() -> server_timestamp* {
        const std::int64_t start = clamp_day(tbudf::arg(d).date);
        const std::int64_t need = tbudf::arg(n);
        if (need <= 0) return tbudf::timestamp_result(static_cast<std::int32_t>(start), 0);
        // Any 14 days in a row hold at least 7 working days, so the answer
        // lies within 2n + 14 days: search there for the first day that
        // completes the count.
        std::int64_t lo = start + 1, hi = std::min(start + 2 * need + 14, tbudf::kLastDay);
        if (hi < lo || working_days(start, hi) < need) return nullptr;
        while (lo < hi) {
            const std::int64_t mid = lo + (hi - lo) / 2;
            if (working_days(start, mid) >= need)
                hi = mid;
            else
                lo = mid + 1;
        }
        return tbudf::timestamp_result(static_cast<std::int32_t>(lo), 0);
    });
}
