#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/chart/chart_test_util.h"
#include "ui/chart/canvas_store.h"
#include "ui/chart/chart_log.h"

using namespace tb::chart;

namespace {

// Collects the chart warnings for one test.
class log_capture {
public:
    log_capture() {
        previous_ = set_log_sink([this](const std::string& text) { lines.push_back(text); });
    }
    ~log_capture() { set_log_sink(previous_); }
    std::vector<std::string> lines;

private:
    log_sink previous_;
};

}  // namespace

TEST(CanvasStore, BalancedStoresRestoreTheStateWithoutWarnings) {
    log_capture log;
    QImage image = charttest::blank_image(10, 10);
    tb::vcl::Canvas canvas(&image);
    canvas.brush.color = tb::vcl::clRed;
    canvas.pen.color = tb::vcl::clBlue;
    canvas.font.size = 11;

    StoreCanvas(canvas);
    EXPECT_EQ(canvas_store_count(), 1);
    canvas.brush.color = tb::vcl::clGreen;
    canvas.brush.style = tb::vcl::bsClear;
    canvas.pen.color = tb::vcl::clYellow;
    canvas.font.size = 30;
    RestoreCanvas(canvas);

    EXPECT_EQ(canvas_store_count(), 0);
    EXPECT_EQ(canvas.brush.color, tb::vcl::clRed);
    EXPECT_EQ(canvas.brush.style, tb::vcl::bsSolid);
    EXPECT_EQ(canvas.pen.color, tb::vcl::clBlue);
    EXPECT_EQ(canvas.font.size, 11);
    EXPECT_TRUE(log.lines.empty());
}

TEST(CanvasStore, NestedStoresWarnAndUnwindInOrder) {
    log_capture log;
    QImage image = charttest::blank_image(10, 10);
    tb::vcl::Canvas canvas(&image);
    canvas.brush.color = tb::vcl::clRed;

    StoreCanvas(canvas);
    canvas.brush.color = tb::vcl::clGreen;
    StoreCanvas(canvas);   // a store while one is open
    canvas.brush.color = tb::vcl::clBlue;

    RestoreCanvas(canvas);   // not the last open one
    EXPECT_EQ(canvas.brush.color, tb::vcl::clGreen);
    RestoreCanvas(canvas);
    EXPECT_EQ(canvas.brush.color, tb::vcl::clRed);

    EXPECT_EQ(log.lines, (std::vector<std::string>{"warning: store canvas is 1", "warning: restore canvas is 2"}));
    EXPECT_EQ(canvas_store_count(), 0);
}

TEST(CanvasStore, RestoreWithoutStoreWarnsAndKeepsTheCanvas) {
    log_capture log;
    QImage image = charttest::blank_image(10, 10);
    tb::vcl::Canvas canvas(&image);
    canvas.pen.color = tb::vcl::clFuchsia;

    RestoreCanvas(canvas);
    EXPECT_EQ(canvas.pen.color, tb::vcl::clFuchsia);
    EXPECT_EQ(canvas_store_count(), -1);
    StoreCanvas(canvas);   // back to balance: the counter was not above 0
    EXPECT_EQ(canvas_store_count(), 0);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "warning: restore canvas is 0");
}
