#include "core/base/time_helpers.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cmath>

#include "core/base/lang.h"

namespace tb {

namespace {

constexpr double kUnixEpoch = 25569.0;   // 01.01.1970 as a day number
constexpr long long kMsPerDay = 86400000;

// Whole seconds since 1970 and the milliseconds of a date-time, rounded to
// the millisecond.
void split_ms(tdatetime dt, long long& secs, int& ms) {
    long long total = std::llround((dt - kUnixEpoch) * static_cast<double>(kMsPerDay));
    secs = total >= 0 ? total / 1000 : -((-total + 999) / 1000);
    ms = static_cast<int>(total - secs * 1000);
}

bool from_tm(const std::tm& tm, int ms, tdatetime& out) {
    tdatetime date;
    if (!try_encode_date(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, date)) return false;
    out = date + encode_time(tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
    return true;
}

// A local date-time in UTC, by the time zone's rules for that day.
tdatetime local_to_utc(tdatetime local) {
    int y, mo, d, h, mi, s, ms;
    decode_date(local, y, mo, d);
    decode_time(local, h, mi, s, ms);
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    tm.tm_isdst = -1;
    tm.tm_wday = -1;   // mktime sets it on success
    std::time_t t = std::mktime(&tm);
    if (tm.tm_wday < 0) return local - local_utc_offset();
    return kUnixEpoch + (static_cast<double>(t) + ms / 1000.0) / 86400.0;
}

}  // namespace

double local_utc_offset() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return 0;
    return static_cast<double>(tm.tm_gmtoff) / 86400.0;
}

tdatetime utc_to_local(tdatetime utc) {
    long long secs;
    int ms;
    split_ms(utc, secs, ms);
    auto t = static_cast<std::time_t>(secs);
    std::tm tm{};
    tdatetime r;
    if (!localtime_r(&t, &tm) || !from_tm(tm, ms, r)) return utc + local_utc_offset();
    return r;
}

tdatetime filetime_to_datetime(const std::timespec& t) {
    return kUnixEpoch + (static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9) / 86400.0;
}

tdatetime get_filetime(std::string_view file) {
    tdatetime utc;
    return get_filetime_utc(file, utc) ? utc_to_local(utc) : 0;
}

bool set_filetime(int fd, tdatetime local) {
    return set_filetime_utc(fd, local_to_utc(local));
}

bool get_filetime_utc(std::string_view file, tdatetime& utc) {
    struct stat st;
    if (::stat(std::string(file).c_str(), &st) != 0) return false;
    utc = filetime_to_datetime(st.st_mtim);
    return true;
}

bool set_filetime_utc(int fd, tdatetime utc) {
    if (fd < 0) return false;
    long long secs;
    int ms;
    split_ms(utc, secs, ms);
    std::timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;   // access time stays
    times[1].tv_sec = static_cast<std::time_t>(secs);
    times[1].tv_nsec = static_cast<long>(ms) * 1000000L;
    return ::futimens(fd, times) == 0;
}

std::string elapsed_text(double duration) {
    long long total = std::llround(std::fabs(duration) * static_cast<double>(kMsPerDay)) % kMsPerDay;
    long long h = total / 3600000;
    long long m = total / 60000 % 60;
    long long s = total / 1000 % 60;
    long long ms = total % 1000;
    bool ru = lang_russian();
    auto n = [](long long v) { return std::to_string(v); };
    if (h > 0) return n(h) + (ru ? "ч. " : "h. ") + n(m) + (ru ? "мин." : "min.");
    if (m > 0) return n(m) + (ru ? "мин. " : "min. ") + n(s) + (ru ? "сек." : "sec.");
    if (s > 0) return n(s) + (ru ? "сек. " : "sec. ") + n(ms) + (ru ? "мсек." : "msec.");
    return n(ms) + (ru ? "мсек." : "msec.");
}

}  // namespace tb
