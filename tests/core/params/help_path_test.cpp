#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/base/formats.h"
#include "core/params/app_params.h"
#include "core/params/date_formats.h"
#include "core/params/help_path.h"
#include "tests/core/params/params_test_util.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(HelpPath, LocalPageWhenTheHelpFolderHoldsItElseTheSite) {
    paramtest::params_guard guard({"help_dir"});
    tbtest::temp_dir dir("tbhelp");
    tbtest::write_file(dir.file("bookcont.html"), "<html></html>");
    std::filesystem::create_directory(dir.file("reports.html"));   // a folder is no page
    tb::set_param("help_dir", dir.path());

    EXPECT_EQ(tb::GetHelpPath("bookcont.html"), dir.file("bookcont.html"));
    EXPECT_EQ(tb::GetHelpPath("preview.html"), tb::help_site() + "/tb/help/preview.html");
    EXPECT_EQ(tb::GetHelpPath("reports.html"), tb::help_site() + "/tb/help/reports.html");

    tb::set_param("help_dir", dir.file("nowhere/"));
    EXPECT_EQ(tb::GetHelpPath("bookcont.html"), tb::help_site() + "/tb/help/bookcont.html");
}

TEST(HelpPath, SiteIsAnAbsoluteAddressWithoutTrailingSlash) {
    const std::string site = tb::help_site();
    EXPECT_TRUE(site.rfind("https://", 0) == 0 || site.rfind("http://", 0) == 0) << site;
    ASSERT_FALSE(site.empty());
    EXPECT_NE(site.back(), '/');
}

TEST(DateFormats, SetDateFormatsStoresTheEventFormats) {
    paramtest::params_guard guard({"event_timeformat", "event_dateformat"});
    tb::SetDateFormats();
    const std::string time = tb::get_param("event_timeformat");
    EXPECT_TRUE(time == "hh:nn" || time == "h:nn") << time;
    EXPECT_EQ(time, tb::event_timeformat());
    EXPECT_EQ(tb::get_param("event_dateformat"), "dd/mm/yyyy " + time);
    EXPECT_EQ(tb::formats().short_date_format, "dd/mm/yyyy");
    EXPECT_EQ(tb::format_datetime(tb::get_param("event_dateformat"),                                   tb::encode_date(2024, 3, 5) + tb::encode_time(9, 5, 0, 0)),
              time == "hh:nn" ? "05.03.2024 09:05" : "05.03.2024 9:05");
}

}  // namespace
