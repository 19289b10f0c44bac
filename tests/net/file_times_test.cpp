#include "net/file_times.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "core/base/time_helpers.h"
#include "tests/support/temp_dir.h"

namespace {

// A zone with daylight-saving time for the test; the old zone is put back.
class cet_zone {
public:
    cet_zone() {
        if (const char* tz = std::getenv("TZ")) old_ = tz;
        use("CET-1CEST,M3.5.0,M10.5.0/3");
    }
    ~cet_zone() { use(old_ ? old_->c_str() : nullptr); }

private:
    static void use(const char* tz) {
        if (tz) ::setenv("TZ", tz, 1);
        else ::unsetenv("TZ");
        ::tzset();
    }
    std::optional<std::string> old_;
};

// The destination's time goes both ways by the offset in force now, the
// one the resource's date is read with, also for a day on the other side of
// a daylight-saving change; it is kept to the second.
TEST(FileTimes, ConvertWithTheOffsetInForceNow) {
    cet_zone zone;
    tbtest::temp_dir tmp;
    const std::string file = tmp.file("f.txt");
    tbtest::write_file(file, "x");
    int fd = ::open(file.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    const double offset = tb::local_utc_offset();
    for (tb::tdatetime local : {tb::encode_date(2024, 1, 15) + tb::encode_time(9, 30, 15, 0),
                                tb::encode_date(2024, 7, 1) + tb::encode_time(14, 0, 0, 0)}) {
        ASSERT_TRUE(tb::set_file_write_time(fd, local + 700 / 86400000.0));   // 0.7 s dropped
        struct stat st;
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mtim.tv_sec, std::llround((local - offset - 25569) * 86400));
        EXPECT_EQ(st.st_mtim.tv_nsec, 0);
        tb::tdatetime back = 0;
        ASSERT_TRUE(tb::file_write_time(file, back));
        EXPECT_NEAR(back, local, 1e-8);
    }
    ::close(fd);
    tb::tdatetime missing = 0;
    EXPECT_FALSE(tb::file_write_time(tmp.file("missing"), missing));
    EXPECT_FALSE(tb::set_file_write_time(-1, 45000));
}

}  // namespace
