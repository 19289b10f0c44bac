// The page view: layout in one column, zoom steps and limits, fit zooms,
// scrolling and the mouse, the context menu and printing through the dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QWheelEvent>
#include <QCheckBox>
#include <QComboBox>

#include "tests/ui/report/report_ui_fixture.h"
#include "ui/report/page_view.h"
#include "ui/report/platform_printer.h"
#include "ui/report/print_dialog_ex.h"
#include "ui/vcl/application.h"

namespace {

using rtest::test_source;
using tb::t_preview;

class PageViewTest : public rtest::ui_report_test {
protected:
    void SetUp() override {
        ui_report_test::SetUp();
        view = std::make_unique<t_preview>();
        view->resize(620, 420);
        view->show();
        tb::vcl::process_messages();
    }
    void TearDown() override {
        view.reset();
        ui_report_test::TearDown();
    }

    // The menu's items by tag.
    std::map<int, QAction*> menu_items(int x = 10, int y = 10) {
        std::map<int, QAction*> out;
        for (QAction* a : view->context_menu(x, y, false)->actions())
            if (!a->isSeparator()) out[a->data().toInt()] = a;
        return out;
    }

    std::unique_ptr<t_preview> view;
};

TEST_F(PageViewTest, ZoomStepsAndLimits) {
    struct case_ {
        int zoom, up, down;
    } steps[] = {{120, 150, 100}, {500, 500, 200}, {10, 25, 10}, {1000, 1000, 500}, {75, 100, 50}, {100, 150, 75}};
    for (const case_& c : steps) {
        view->set_zoom(c.zoom, true);
        EXPECT_EQ(view->zoom_up(), c.up) << c.zoom;
        EXPECT_EQ(view->zoom_down(), c.down) << c.zoom;
    }
    int notified = 0;
    view->OnZoomChange = [&] { ++notified; };
    struct limit {
        int kind, asked, got;
    } limits[] = {{0, 3, 10}, {0, 2000, 1000}, {1, 3, 5}, {1, 2000, 1000}, {0, 150, 150}};
    for (const limit& l : limits) {
        view->set_view_kind(l.kind);
        view->set_zoom(l.asked, true);
        EXPECT_EQ(view->zoom(), l.got) << l.kind << " " << l.asked;
    }
    EXPECT_EQ(notified, 5);
    view->set_zoom(150, true);   // unchanged: notified all the same
    EXPECT_EQ(notified, 6);
}

TEST_F(PageViewTest, PagesLieInOneCentredColumn) {
    test_source src({{200, 100}, {100, 50}});
    view->set_source(&src);
    ASSERT_EQ(view->page_count(), 2);
    const double dpi = view->viewport()->logicalDpiX();
    const double px = 1440.0 / dpi;
    const auto& p = view->pages();
    EXPECT_NEAR(p[0].top, 15 * px, 1e-6);
    EXPECT_NEAR(p[1].top, (15 + 100 + 15) * px, 1e-6);
    EXPECT_NEAR(view->document_width(), (200 + 20 + 20) * px, 1e-6);
    EXPECT_NEAR(view->document_height(), (15 + 100 + 15 + 50 + 15) * px, 1e-6);
    EXPECT_NEAR(p[1].left, (view->document_width() - 100 * px) / 2, 1e-6);

    // Smaller than the window: centred both ways (pages), only across (thumbnails).
    const QSize client = view->viewport()->size();
    const QRect r0 = view->page_rect(0);
    EXPECT_EQ(r0.size(), QSize(200, 100));
    EXPECT_NEAR(r0.center().x(), client.width() / 2.0, 2);
    const int doc_h = 15 + 100 + 15 + 50 + 15;
    EXPECT_NEAR(r0.top(), (client.height() - doc_h) / 2 + 15, 2);
    view->set_view_kind(1);
    EXPECT_EQ(view->page_rect(0).top(), 15);
}

TEST_F(PageViewTest, FitAndThumbnailZooms) {
    test_source a4({{794, 1123}, {794, 1123}});
    view->set_source(&a4);
    const QSize c = view->viewport()->size();
    EXPECT_EQ(view->fit_width_zoom(), static_cast<int>(c.width() / (794.0 + 40) * 100));
    EXPECT_EQ(view->fit_height_zoom(), static_cast<int>(c.height() / (1123.0 + 30) * 100));
    EXPECT_EQ(view->whole_page_zoom(), std::min(view->fit_width_zoom(), view->fit_height_zoom()));
    // The average side of 958.5 pixels shows as 120 pixels at 13 %.
    if (view->viewport()->logicalDpiX() == 96) {
        EXPECT_EQ(view->thumbnail_zoom(), 13);
    }
    test_source tiny({{20, 20}});
    view->set_source(&tiny);
    EXPECT_EQ(view->thumbnail_zoom(), 100);
}

TEST_F(PageViewTest, ContextMenuItemsFollowThePages) {
    view->set_source(nullptr);
    auto items = menu_items();
    for (int tag : {1, 2, 3, 8, 6, 7}) EXPECT_FALSE(items.at(tag)->isEnabled()) << tag;

    test_source one({{300, 200}});
    view->set_source(&one);
    items = menu_items();
    EXPECT_FALSE(items.at(1)->isEnabled());
    EXPECT_FALSE(items.at(2)->isEnabled());
    EXPECT_TRUE(items.at(3)->isEnabled());
    EXPECT_TRUE(items.at(8)->isEnabled());
    view->set_zoom(500, true);
    items = menu_items();
    EXPECT_FALSE(items.at(4)->isEnabled());
    EXPECT_TRUE(items.at(5)->isEnabled());

    test_source three({{300, 200}, {300, 200}, {300, 200}});
    view->set_source(&three);
    view->set_zoom(100, true);
    items = menu_items();
    EXPECT_TRUE(items.at(2)->isEnabled());
    items.at(2)->trigger();
    EXPECT_EQ(view->current_page(), 2);
    items = menu_items();
    items.at(3)->trigger();   // prints the current page without a dialog
    ASSERT_EQ(three.prints.size(), 1u);
    EXPECT_EQ(three.prints[0].first, 3);
    EXPECT_EQ(three.prints[0].last, 3);
    EXPECT_EQ(three.prints[0].copies, 1);
    EXPECT_TRUE(three.prints[0].collate);
    items.at(4)->trigger();
    EXPECT_EQ(view->zoom(), 150);

    // Thumbnails: three sizes about the thumbnail zoom, the one in force checked.
    view->set_view_kind(1);
    view->set_zoom(view->thumbnail_zoom(), true);
    items = menu_items();
    EXPECT_EQ(items.count(4), 0u);
    EXPECT_TRUE(items.at(11)->isChecked());
    EXPECT_FALSE(items.at(10)->isChecked());
    items.at(12)->trigger();
    EXPECT_EQ(view->zoom(), view->thumbnail_zoom() + 10);
}

TEST_F(PageViewTest, DoubleClickSwitchesToTheWholePageAndBack) {
    test_source src({{400, 600}, {400, 600}, {400, 600}});
    view->set_source(&src);
    view->set_zoom(200, true);
    view->go_to_page(1, tb::gp_top | tb::gp_left);
    const QPoint scroll = view->scroll_pos();
    const QPoint on_page = view->page_rect(1).center();
    rtest::click(view->viewport(), on_page, Qt::NoModifier, true);
    EXPECT_EQ(view->current_page(), 1);
    EXPECT_EQ(view->zoom(), view->whole_page_zoom());
    EXPECT_EQ(view->saved_page(), 1);
    rtest::click(view->viewport(), view->page_rect(1).center(), Qt::NoModifier, true);
    EXPECT_EQ(view->zoom(), 200);
    EXPECT_EQ(view->scroll_pos(), scroll);
    EXPECT_EQ(view->saved_page(), -1);

    // After choosing another page the double click saves anew for it.
    rtest::click(view->viewport(), on_page, Qt::NoModifier, true);
    view->set_current_page(2, true);
    rtest::click(view->viewport(), view->page_rect(2).center(), Qt::NoModifier, true);
    EXPECT_EQ(view->saved_page(), 2);
    EXPECT_EQ(view->zoom(), view->whole_page_zoom());
}

TEST_F(PageViewTest, PanningZoomingAndTheWheel) {
    test_source src({{800, 1000}, {800, 1000}, {800, 1000}});
    view->set_source(&src);
    view->set_scroll_pos({100, 100});
    const QPoint start(300, 200);
    {
        QMouseEvent down(QEvent::MouseButtonPress, start, view->viewport()->mapToGlobal(start), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &down);
        const QPoint to = start + QPoint(-30, -40);
        QMouseEvent move(QEvent::MouseMove, to, view->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        QMouseEvent up(QEvent::MouseButtonRelease, to, view->viewport()->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &up);
    }
    EXPECT_EQ(view->scroll_pos(), QPoint(130, 140));

    // Shift + drag zooms one percent per pixel upwards, about the point.
    const QPointF logical = view->device_to_logical(start);
    {
        QMouseEvent down(QEvent::MouseButtonPress, start, view->viewport()->mapToGlobal(start), Qt::LeftButton,
                         Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(view->viewport(), &down);
        const QPoint to = start + QPoint(0, -25);
        QMouseEvent move(QEvent::MouseMove, to, view->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::ShiftModifier);
        QApplication::sendEvent(view->viewport(), &move);
        QMouseEvent up(QEvent::MouseButtonRelease, to, view->viewport()->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                       Qt::ShiftModifier);
        QApplication::sendEvent(view->viewport(), &up);
    }
    EXPECT_EQ(view->zoom(), 125);
    const QPointF after = view->device_to_logical(start);
    EXPECT_NEAR(after.x(), logical.x(), 20);   // within a pixel (in 1/1440 inch)
    EXPECT_NEAR(after.y(), logical.y(), 20);

    // The wheel towards the user goes to the next page, its top at the top.
    view->set_zoom(100, true);
    view->set_current_page(0, true);
    QWheelEvent wheel(QPointF(50, 50), view->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    EXPECT_EQ(view->current_page(), 1);
    EXPECT_NEAR(view->page_rect(1).top(), 15 / 2, 2);
}

TEST_F(PageViewTest, PrintAsksThroughTheDialog) {
    test_source src({{300, 200}, {300, 200}, {300, 200}, {300, 200}});
    view->set_source(&src);
    view->set_current_page(2, true);

    // The current page as the range.
    rtest::on_modal([](QWidget* w) {
        auto* d = qobject_cast<QDialog*>(w);
        d->findChild<QRadioButton*>(QStringLiteral("rangeCurrent"))->setChecked(true);
        d->findChild<QSpinBox*>(QStringLiteral("copies"))->setValue(2);
        d->accept();
    });
    view->print();
    ASSERT_EQ(src.prints.size(), 1u);
    EXPECT_EQ(src.prints[0].first, 3);
    EXPECT_EQ(src.prints[0].last, 3);
    EXPECT_EQ(src.prints[0].copies, 2);
    EXPECT_TRUE(src.prints[0].collate);
    EXPECT_TRUE(src.printer_changes.empty());

    // Another printer: a source that can rebuild adapts and prepares again.
    const int other = tb::report::ReportPrinter::addPdfPrinter(QStringLiteral("Второй PDF"), QPageSize(QPageSize::A5));
    const int before = tb::platform_printer().index();
    src.rebuild = true;
    src.sizes_after_prepare = {{200, 300}, {200, 300}};
    int rebuilt = 0;
    view->OnPagesRebuilt = [&] { ++rebuilt; };
    rtest::on_modal([other](QWidget* w) {
        auto* d = qobject_cast<QDialog*>(w);
        d->findChild<QComboBox*>(QStringLiteral("printer"))->setCurrentIndex(other);
        d->findChild<QSpinBox*>(QStringLiteral("fromPage"))->setValue(1);
        d->findChild<QSpinBox*>(QStringLiteral("toPage"))->setValue(2);
        d->accept();
    });
    view->print();
    EXPECT_EQ(tb::platform_printer().index(), other);
    ASSERT_EQ(src.printer_changes.size(), 1u);
    EXPECT_EQ(src.printer_changes[0], std::make_pair(before, other));
    EXPECT_EQ(src.prepares, 1);
    EXPECT_EQ(rebuilt, 1);
    EXPECT_EQ(view->page_count(), 2);
    ASSERT_EQ(src.prints.size(), 2u);
    EXPECT_EQ(src.prints[1].first, 1);
    EXPECT_EQ(src.prints[1].last, 2);

    // A refused printer change ends the print silently.
    src.change_result = false;
    rtest::on_modal([before](QWidget* w) {
        auto* d = qobject_cast<QDialog*>(w);
        d->findChild<QComboBox*>(QStringLiteral("printer"))->setCurrentIndex(before);
        d->accept();
    });
    view->print();
    EXPECT_EQ(src.prints.size(), 2u);

    // Cancelled: nothing.
    rtest::on_modal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    view->print();
    EXPECT_EQ(src.prints.size(), 2u);
}

TEST_F(PageViewTest, ExtendedPrintDialogGivesTheCurrentPageAsRangeThree) {
    tb::TPrintExDialog d;
    d.MinPage = 1;
    d.MaxPage = 5;
    d.FromPage = 1;
    d.ToPage = 5;
    d.Options = tb::TPrintExDialog::poPageNums;
    rtest::on_modal([&](QWidget*) {
        // No selection and no print to file were offered.
        EXPECT_FALSE(d.range_button(tb::TPrintExDialog::prSelection)->isEnabled());
        EXPECT_FALSE(d.file_box()->isVisibleTo(d.dialog()));
        d.range_button(tb::TPrintExDialog::prCurrentPage)->setChecked(true);
        d.collate_box()->setChecked(true);
        d.dialog()->accept();
    });
    ASSERT_TRUE(d.Execute());
    EXPECT_EQ(d.PrintRange, 3);
    EXPECT_TRUE(d.Collate);
    EXPECT_EQ(d.dialog(), nullptr);
}

}  // namespace
