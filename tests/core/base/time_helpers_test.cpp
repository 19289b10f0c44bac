#include "core/base/time_helpers.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

#include "core/base/lang.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace tb;

constexpr double kSecond = 1.0 / 86400;

// Runs the test body in a fixed time zone and puts the old one back.
class zone_override {
public:
    explicit zone_override(const char* tz) {
        if (const char* old = std::getenv("TZ")) old_ = old, had_ = true;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    ~zone_override() {
        if (had_) ::setenv("TZ", old_.c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::string old_;
    bool had_ = false;
};

class lang_override {
public:
    explicit lang_override(bool russian) : old_(lang_russian()) { set_lang_russian(russian); }
    ~lang_override() { set_lang_russian(old_); }

private:
    bool old_;
};

TEST(TimeHelpers, ElapsedTextInBothLanguages) {
    struct {
        double seconds;
        const char* ru;
        const char* en;
    } cases[] = {
        {0, "0мсек.", "0msec."},
        {0.25, "250мсек.", "250msec."},
        {0.999, "999мсек.", "999msec."},
        {0.9996, "1сек. 0мсек.", "1sec. 0msec."},   // rounds to a whole second
        {1, "1сек. 0мсек.", "1sec. 0msec."},
        {2, "2сек. 0мсек.", "2sec. 0msec."},
        {59.999, "59сек. 999мсек.", "59sec. 999msec."},
        {59.9996, "1мин. 0сек.", "1min. 0sec."},
        {60, "1мин. 0сек.", "1min. 0sec."},
        {90, "1мин. 30сек.", "1min. 30sec."},
        {3599, "59мин. 59сек.", "59min. 59sec."},
        {3600, "1ч. 0мин.", "1h. 0min."},
        {3600 * 2 + 5 * 60 + 59, "2ч. 5мин.", "2h. 5min."},
        {86399, "23ч. 59мин.", "23h. 59min."},
        {86400, "0мсек.", "0msec."},                // whole days are not shown
        {86400 + 61, "1мин. 1сек.", "1min. 1sec."},
        {-90, "1мин. 30сек.", "1min. 30sec."},
    };
    for (bool russian : {true, false}) {
        lang_override lang(russian);
        for (const auto& c : cases)
            EXPECT_EQ(elapsed_text(c.seconds * kSecond), russian ? c.ru : c.en) << c.seconds;
    }
}

TEST(TimeHelpers, UtcAndLocalTime) {
    {
        zone_override tz("UTC0");
        EXPECT_EQ(local_utc_offset(), 0);
        EXPECT_NEAR(utc_to_local(45292.5), 45292.5, 1e-9);
    }
    {
        // Moscow: UTC+3 all year.
        zone_override tz("MSK-3");
        EXPECT_NEAR(local_utc_offset(), 3.0 / 24, 1e-12);
        EXPECT_NEAR(utc_to_local(encode_date(2024, 12, 31) + encode_time(22, 30, 0, 250)),
                    encode_date(2025, 1, 1) + encode_time(1, 30, 0, 250), 1e-9);
    }
    {
        // Central Europe: the offset of the moment converted, not of today.
        zone_override tz("CET-1CEST,M3.5.0,M10.5.0/3");
        EXPECT_NEAR(utc_to_local(encode_date(2024, 7, 1) + encode_time(12, 0, 0, 0)),
                    encode_date(2024, 7, 1) + encode_time(14, 0, 0, 0), 1e-9);
        EXPECT_NEAR(utc_to_local(encode_date(2024, 1, 1) + encode_time(12, 0, 0, 0)),
                    encode_date(2024, 1, 1) + encode_time(13, 0, 0, 0), 1e-9);
    }
    std::timespec t{};
    t.tv_sec = 86400;
    t.tv_nsec = 500000000;
    EXPECT_NEAR(filetime_to_datetime(t), 25570 + 0.5 * kSecond, 1e-12);
}

TEST(TimeHelpers, FileTimesRoundTripInLocalTime) {
    zone_override tz("CET-1CEST,M3.5.0,M10.5.0/3");
    tbtest::temp_dir tmp;
    std::string file = tmp.file("f.txt");
    tbtest::write_file(file, "x");
    int fd = ::open(file.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    for (tdatetime local : {encode_date(2024, 7, 1) + encode_time(14, 0, 0, 0),
                            encode_date(2024, 1, 15) + encode_time(9, 30, 15, 0)}) {
        ASSERT_TRUE(set_filetime(fd, local));
        EXPECT_NEAR(get_filetime(file), local, 1e-8);
    }
    ::close(fd);
    struct stat st;
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // 15.01.2024 09:30:15 in winter time is 08:30:15 UTC.
    EXPECT_EQ(st.st_mtim.tv_sec, 1705307415);
    EXPECT_FALSE(set_filetime(-1, 45000));
    EXPECT_EQ(get_filetime(tmp.file("missing")), 0);
}

// The UTC pair converts nothing, whatever the zone: the file holds the
// date-time itself, to the millisecond.
TEST(TimeHelpers, FileTimesInUtc) {
    tbtest::temp_dir tmp;
    const std::string file = tmp.file("f.txt");
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    zone_override tz("CET-1CEST,M3.5.0,M10.5.0/3");
    // 15.01.2024 08:30:15.250 UTC and 01.07.2024 12:00:00 UTC.
    const tdatetime winter = encode_date(2024, 1, 15) + encode_time(8, 30, 15, 250);
    const tdatetime summer = encode_date(2024, 7, 1) + encode_time(12, 0, 0, 0);
    ASSERT_TRUE(set_filetime_utc(fd, winter));
    struct stat st;
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 1705307415);
    EXPECT_EQ(st.st_mtim.tv_nsec, 250000000);
    tdatetime got = 0;
    ASSERT_TRUE(get_filetime_utc(file, got));
    EXPECT_NEAR(got, winter, 1e-8);
    EXPECT_NEAR(get_filetime(file), winter + 1.0 / 24, 1e-8);   // CET is an hour ahead
    ASSERT_TRUE(set_filetime_utc(fd, summer));
    ASSERT_TRUE(get_filetime_utc(file, got));
    EXPECT_NEAR(got, summer, 1e-8);
    EXPECT_NEAR(get_filetime(file), summer + 2.0 / 24, 1e-8);   // CEST two hours
    ::close(fd);
    EXPECT_FALSE(set_filetime_utc(-1, summer));
    EXPECT_FALSE(get_filetime_utc(tmp.file("missing"), got));
}

}  // namespace
