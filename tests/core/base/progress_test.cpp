#include <gtest/gtest.h>

#include <vector>

#include "core/base/progress.h"
#include "core/base/win_helpers.h"
#include "tests/support/recording_display.h"

namespace {

using rec = tbtest::recording_display;

class Progress : public ::testing::Test {
protected:
    void SetUp() override { close_all(); }
    void TearDown() override {
        close_all();
        tb::set_entry_points({});
    }
    static void close_all() {
        while (tb::progress_active()) tb::hide_progress();
    }
    // Steps through the whole range and returns where the bar moved.
    std::vector<int> moves_over_range(int maximum, int steps) {
        tb::show_progress("Обработка", maximum);
        screen.clear();
        for (int i = 0; i < steps; ++i) tb::step_progress();
        return screen.bar_moves();
    }
    rec screen;
};

std::vector<int> range(int from, int to, int step = 1) {
    std::vector<int> v;
    for (int i = from; i <= to; i += step) v.push_back(i);
    return v;
}

TEST_F(Progress, BarMovesAboutFiftyTimesPerRange) {
    struct row {
        int maximum;
        std::vector<int> moves;
    };
    const row rows[] = {
        {30, range(1, 30)},           // below 50: every step moves the bar
        {49, range(1, 49)},
        {50, range(1, 50)},           // step 1
        {1000, range(1, 981, 20)},    // 1, 21, 41, ...
        {100, range(1, 99, 2)},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.maximum);
        close_all();
        EXPECT_EQ(moves_over_range(r.maximum, r.maximum), r.moves);
    }
}

TEST_F(Progress, RangeResetsBarAndThreshold) {
    tb::show_progress("А", 1000);
    for (int i = 0; i < 300; ++i) tb::step_progress();
    screen.clear();
    tb::set_progress_range(1000);
    EXPECT_EQ(screen.bar_maximum, 1000);
    EXPECT_EQ(screen.count(rec::call::range), 1);
    EXPECT_EQ(screen.count(rec::call::redraw), 1);
    tb::step_progress();   // position restarted at 0: the next step is 1
    EXPECT_EQ(screen.bar_moves(), std::vector<int>{1});
}

TEST_F(Progress, AfterAJumpEveryStepMovesUntilTheThresholdCatchesUp) {
    tb::show_progress("А", 1000);
    screen.clear();
    tb::set_progress_pos(100);   // threshold 0 -> 20
    for (int i = 0; i < 5; ++i) tb::step_progress();   // 101..105, thresholds 40..120
    tb::step_progress();                             // 106 is not above 120
    EXPECT_EQ(screen.bar_moves(), (std::vector<int>{100, 101, 102, 103, 104, 105}));
}

TEST_F(Progress, FirstLevelShowsTheWindowAndTheLastHidesIt) {
    tb::show_progress_text("Загрузка");
    EXPECT_TRUE(tb::progress_active());
    EXPECT_TRUE(screen.progress_visible);
    EXPECT_EQ(screen.progress_title, "Загрузка");
    tb::show_progress_text("Ещё");
    EXPECT_EQ(screen.count(rec::call::show), 1);
    tb::hide_progress();
    EXPECT_TRUE(screen.progress_visible);
    tb::hide_progress();
    EXPECT_FALSE(tb::progress_active());
    EXPECT_FALSE(screen.progress_visible);
}

TEST_F(Progress, ShowIsBlendedOnlyWhenTheScreenOffersIt) {
    tb::show_progress_text("А");
    ASSERT_EQ(screen.progress.at(1).kind, rec::call::show);
    EXPECT_EQ(screen.progress.at(1).value, 0);
    tb::hide_progress();

    tb::set_entry_points({.AnimateWindow = true});
    screen.clear();
    tb::show_progress_text("А");
    ASSERT_EQ(screen.progress.at(1).kind, rec::call::show);
    EXPECT_EQ(screen.progress.at(1).value, 1);
}

TEST_F(Progress, NestedShowChangesOnlyTheCaption) {
    tb::show_progress("Внешний", 100);
    for (int i = 0; i < 10; ++i) tb::step_progress();
    screen.clear();

    tb::show_progress("Внутренний", 5);
    EXPECT_EQ(screen.progress_title, "Внутренний");
    for (int i = 0; i < 5; ++i) tb::step_progress();
    tb::set_progress_pos(90);
    tb::set_progress_text("Внутренний 2");
    EXPECT_EQ(screen.count(rec::call::range), 0);
    EXPECT_TRUE(screen.bar_moves().empty());

    tb::hide_progress();
    EXPECT_TRUE(screen.progress_visible);
    EXPECT_EQ(screen.progress_title, "Внутренний 2");   // the inner caption stays
    EXPECT_EQ(screen.count(rec::call::hide), 0);

    // The outer level goes on where it was (position 10).
    tb::step_progress();
    tb::step_progress();
    EXPECT_EQ(screen.bar_moves(), std::vector<int>{11});   // 12 is not above 12
    tb::hide_progress();
    EXPECT_FALSE(screen.progress_visible);
}

TEST_F(Progress, SetProgressTextOpensALevelWhenNoneIsOpen) {
    tb::set_progress_text("Чтение");
    EXPECT_TRUE(tb::progress_active());
    EXPECT_TRUE(screen.progress_visible);
    EXPECT_EQ(screen.progress_title, "Чтение");
    tb::set_progress_text("Запись");   // open: only the caption
    EXPECT_EQ(screen.count(rec::call::show), 1);
    EXPECT_EQ(screen.progress_title, "Запись");
    tb::hide_progress();
    EXPECT_FALSE(tb::progress_active());
    EXPECT_FALSE(screen.progress_visible);
}

TEST_F(Progress, ClosingSequenceFillsHidesAndResetsTheBar) {
    tb::show_progress("А", 10);
    for (int i = 0; i < 3; ++i) tb::step_progress();
    screen.clear();
    tb::hide_progress();
    using c = rec::call;
    std::vector<std::pair<c, int>> got;
    for (const auto& p : screen.progress) got.emplace_back(p.kind, p.value);
    const std::vector<std::pair<c, int>> want = {
        {c::position, 10}, {c::dispatch, 0}, {c::hide, 0}, {c::dispatch, 0},
        {c::position, 0},  {c::dispatch, 0}, {c::hide, 0}};
    EXPECT_EQ(got, want);
}

TEST_F(Progress, ExtraHideDoesNotStopTheNextShow) {
    tb::hide_progress();   // nothing open
    tb::hide_progress();
    EXPECT_TRUE(screen.progress.empty());
    EXPECT_FALSE(tb::progress_active());
    tb::show_progress("А", 10);
    EXPECT_TRUE(tb::progress_active());
    EXPECT_TRUE(screen.progress_visible);
    tb::hide_progress();
    EXPECT_FALSE(tb::progress_active());
}

TEST_F(Progress, RangeAndPositionWithoutAnOpenLevelStillReachTheBar) {
    tb::set_progress_range(40);
    tb::set_progress_pos(7);
    EXPECT_EQ(screen.bar_maximum, 40);
    EXPECT_EQ(screen.bar_moves(), std::vector<int>{7});
    EXPECT_FALSE(screen.progress_visible);
}

}  // namespace
