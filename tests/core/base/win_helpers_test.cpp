#include <gtest/gtest.h>

#include "core/base/win_helpers.h"
#include "tests/support/recording_display.h"

namespace {

using tb::system_font;

TEST(WinHelpers, NewestVersionClassAndNoOptionalServicesWithoutAScreen) {
    EXPECT_EQ(tb::win_version, 8);
    const tb::optional_entry_points& p = tb::entry_points();
    EXPECT_FALSE(p.AnimateWindow);
    EXPECT_FALSE(p.GradientFill);
    EXPECT_FALSE(p.PrintDlgExA);
    tb::set_entry_points({.AnimateWindow = true, .GradientFill = true, .PrintDlgExA = false});
    EXPECT_TRUE(tb::entry_points().GradientFill);
    EXPECT_FALSE(tb::entry_points().PrintDlgExA);
    tb::set_entry_points({});
}

TEST(WinHelpers, SystemFontsComeFromTheDisplayWithTheirColours) {
    tbtest::recording_display screen;
    screen.fonts[system_font::status] = {"DejaVu Sans", 8, false, false, 0x123456};
    screen.fonts[system_font::menu] = {"Menu Face", 10, false, true, 0};
    screen.fonts[system_font::message] = {"Message Face", 11, false, false, 0};
    screen.fonts[system_font::caption] = {"Caption Face", 12, true, false, 0};
    tb::load_system_fonts();

    EXPECT_EQ(tb::sys_statusfont().face, "DejaVu Sans");
    EXPECT_EQ(tb::sys_statusfont().points, 8);
    EXPECT_EQ(tb::sys_menufont().face, "Menu Face");
    EXPECT_TRUE(tb::sys_menufont().italic);
    EXPECT_EQ(tb::sys_messagefont().points, 11);
    EXPECT_TRUE(tb::sys_captionfont().bold);
    // The colour is the system colour of the font's role, whatever the display said.
    EXPECT_EQ(tb::sys_statusfont().color, tb::color_infotext);
    EXPECT_EQ(tb::sys_menufont().color, tb::color_menutext);
    EXPECT_EQ(tb::sys_messagefont().color, tb::color_windowtext);
    EXPECT_EQ(tb::sys_captionfont().color, tb::color_captiontext);
    EXPECT_EQ(tb::color_infotext, 0x80000017u);
}

TEST(WinHelpers, SystemFontsFallBackWhenTheDisplayCannotTell) {
    {
        tbtest::recording_display screen;
        screen.fonts[system_font::menu] = {"", 10, false, false, 0};       // no face
        screen.fonts[system_font::caption] = {"Caption", 0, false, false, 0};   // no size
        tb::load_system_fonts();
    }
    EXPECT_EQ(tb::sys_statusfont().face, tb::default_font_face);
    EXPECT_EQ(tb::sys_statusfont().points, 9);
    EXPECT_EQ(tb::sys_statusfont().color, tb::color_infotext);
    for (const tb::font_desc* f : {&tb::sys_menufont(), &tb::sys_messagefont(), &tb::sys_captionfont()}) {
        EXPECT_EQ(f->face, tb::stock_system_font().face);
        EXPECT_EQ(f->points, tb::stock_system_font().points);
    }
    EXPECT_EQ(tb::sys_menufont().color, tb::color_menutext);
}

TEST(WinHelpers, KeyboardLayoutRestoresOnlyWhatWasSaved) {
    const std::string desktop = tb::keyboard_layout();
    EXPECT_EQ(desktop, "");
    tb::set_russian_layout();
    tb::restore_keyboard_layout();   // nothing saved yet: nothing happens
    EXPECT_EQ(tb::keyboard_layout(), "00000419");

    // Typical clipboard use: save, switch, restore.
    tb::restore_keyboard_layout();
    tb::save_keyboard_layout();
    tb::set_russian_layout();
    tb::restore_keyboard_layout();
    EXPECT_EQ(tb::keyboard_layout(), "00000419");   // it was Russian when saved
}

TEST(WinHelpers, MinimiseAnimationIsOnUntilSwitchedOff) {
    EXPECT_TRUE(tb::get_minanimate());
    tb::set_minanimate(false);
    EXPECT_FALSE(tb::get_minanimate());
    tb::set_minanimate(true);
    EXPECT_TRUE(tb::get_minanimate());
}

}  // namespace
