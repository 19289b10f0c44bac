#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>
#include <memory>
#include <vector>

#include "core/base/errors.h"
#include "core/base/formats.h"
#include "platform/report/object_painter.h"
#include "platform/report/object_view.h"
#include "tests/ui/chart/chart_test_util.h"
#include "ui/chart/chart_geometry.h"
#include "ui/chart/report_charts.h"
#include "ui/chart/simple_chart.h"

using namespace tb;
using namespace tb::chart;
using tb::vcl::rgb;
using tb::vcl::tcolor;

namespace {

struct rate {
    int day, month;
    double price;
    bool visible = true;
};

std::unique_ptr<TMemoTableX> rates_table(const std::vector<rate>& rates) {
    auto t = std::make_unique<TMemoTableX>();
    t->addfield("course_date", ftDttm, 0);
    t->addfield("course_price", ftPres, 0);
    for (const rate& r : rates) {
        TMemoRecdX* rec = t->append();
        rec->setdttmbyname("course_date", encode_date(2024, r.month, r.day));
        rec->setfloatbyname("course_price", r.price);
        rec->visible = r.visible;
    }
    return t;
}

struct klass {
    const char* name;
    double sum;
    tcolor color;
    bool visible = true;
};

// The class rows as the report's data class leaves them: the share of each
// visible row in the total of the visible rows.
std::unique_ptr<TMemoTableX> klass_table(const std::vector<klass>& rows) {
    auto t = std::make_unique<TMemoTableX>();
    t->addfield("v_klass_name", ftChar, 40);
    t->addfield("v_klass_sum", ftPres, 0);
    t->addfield("v_klass_percent", ftPres, 0);
    t->addfield("v_klass_color", ftIntg, 0);
    double total = 0;
    for (const klass& k : rows)
        if (k.visible) total += k.sum;
    for (const klass& k : rows) {
        TMemoRecdX* rec = t->append();
        rec->settextbyname("v_klass_name", k.name);
        rec->setfloatbyname("v_klass_sum", k.sum);
        rec->setfloatbyname("v_klass_percent", total != 0 ? k.sum * 100 / total : 0);
        rec->setintbyname("v_klass_color", static_cast<std::int32_t>(k.color));
        rec->visible = k.visible;
    }
    return t;
}

// A picture object of a page and the page it is drawn on.
struct page_object {
    report::ReportObject object;
    QImage page = charttest::blank_image(300, 250);
    QRectF rect;

    page_object(double x, double y, double w, double h) : rect(x, y, w, h) {
        object.kind = report::ObjectKind::Picture;
        object.name = QStringLiteral("Picture1");
    }
    // Runs the chart in the object event and draws the object as the engine
    // does, with what the event left in it.
    template <typename F>
    void run(F&& event) {
        QPainter painter(&page);
        report::ObjectView view(object, rect, painter);
        event(view);
        picture = view.picture();
        report::drawPictureObject(painter, object, rect, view.picture(), view.pictureFlags());
    }
    report::Graphic picture;
};

constexpr tcolor kFood = rgb(200, 60, 40);
constexpr tcolor kHouse = rgb(40, 90, 200);

}  // namespace

TEST(ReportCharts, RatesBecomeALineModel) {
    const auto table = rates_table({{1, 3, 10}, {2, 3, 12}, {5, 3, 11}, {6, 3, 50, false}});
    chart_source_scope scope(table.get());
    EXPECT_DOUBLE_EQ(ChartMinValue("course_price"), 10);
    EXPECT_DOUBLE_EQ(ChartMaxValue("course_price"), 12);

    TSimpleChart model;
    build_currency_chart(model);
    EXPECT_TRUE(model.DisableDrawing());
    EXPECT_EQ(model.BeginGrad(), 40);
    EXPECT_FALSE(model.Gray());
    EXPECT_EQ(model.Solid(), 100);
    EXPECT_EQ(model.BorderWidth(), 100);
    EXPECT_TRUE(model.PaintGrid());
    EXPECT_FALSE(model.GridNumeric());

    ASSERT_EQ(model.Columns().Count(), 3);
    const double values[] = {100, 300, 200};
    const char* titles[] = {"01.03", "02.03", "05.03"};
    for (int i = 0; i < 3; ++i) {
        const TCColumn& col = *model.Columns()[i];
        EXPECT_NEAR(col.Value(), values[i], 1e-9);
        EXPECT_EQ(col.Title(), QString::fromLatin1(titles[i]));
        EXPECT_EQ(col.Hint(), QString::fromStdString(table->get_item(i)->gettextbyname("course_price")));
        EXPECT_TRUE(col.HintShow());
        EXPECT_EQ(col.HintColor(), tb::vcl::clInfoBk);
        EXPECT_EQ(col.HintFont().size, 30);
        EXPECT_EQ(col.Margins(), 50);
        EXPECT_EQ(col.Width(), 50);
        EXPECT_EQ(col.TitlePlace(), tpCenter);
        EXPECT_EQ(col.TitleAlign(), taRight);
        EXPECT_EQ(col.TitleOrient(), toHor);
        EXPECT_TRUE(col.TitleMargins());
        EXPECT_EQ(col.Brush().color, rgb(143, 193, 136));
    }
}

TEST(ReportCharts, EqualRatesGiveAFlatLineOfZeros) {
    const auto table = rates_table({{1, 3, 90.5}, {2, 3, 90.5}});
    chart_source_scope scope(table.get());
    TSimpleChart model;
    build_currency_chart(model);
    ASSERT_EQ(model.Columns().Count(), 2);
    EXPECT_DOUBLE_EQ(model.MaxValue(), 0);
}

TEST(ReportCharts, SourceLimits) {
    const auto empty = rates_table({});
    {
        chart_source_scope scope(empty.get());
        EXPECT_DOUBLE_EQ(ChartMinValue("course_price"), 0);
        EXPECT_DOUBLE_EQ(ChartMaxValue("course_price"), 0);
    }
    const auto hidden = rates_table({{1, 3, 5, false}});
    {
        chart_source_scope scope(hidden.get());
        EXPECT_DOUBLE_EQ(ChartMinValue("course_price"), 2147483647.0);
        EXPECT_DOUBLE_EQ(ChartMaxValue("course_price"), 0);
    }
    const auto negative = rates_table({{1, 3, -5}, {2, 3, -2}});
    {
        chart_source_scope scope(negative.get());
        EXPECT_DOUBLE_EQ(ChartMinValue("course_price"), -5);
        EXPECT_DOUBLE_EQ(ChartMaxValue("course_price"), 0);   // never below 0
    }
    EXPECT_EQ(chart_source(), nullptr);
    EXPECT_DOUBLE_EQ(ChartMaxValue("course_price"), 0);
}

TEST(ReportCharts, SmallClassesGatherIntoOneGraySlice) {
    // Total 1000, threshold 5: the two classes of 5 are not above it.
    const auto table = klass_table({{"Еда", 990, kFood}, {"Дом", 5, kHouse}, {"Сад", 5, kHouse}});
    chart_source_scope scope(table.get());
    TSimpleChart model;
    ASSERT_TRUE(build_klass_chart(model));
    EXPECT_EQ(model.ChartType(), ctPie);
    EXPECT_TRUE(model.DisableDrawing());
    EXPECT_EQ(model.BeginGrad(), 40);
    EXPECT_FALSE(model.Gray());
    EXPECT_EQ(model.Solid(), 150);
    EXPECT_EQ(model.BorderWidth(), 200);

    ASSERT_EQ(model.Columns().Count(), 2);
    const TCColumn& food = *model.Columns()[0];
    EXPECT_DOUBLE_EQ(food.Value(), 990);
    EXPECT_EQ(food.Hint(), QStringLiteral(" Еда -99.0%"));
    EXPECT_EQ(food.Brush().color, kFood);
    EXPECT_EQ(food.HintFont().size, 40);
    EXPECT_EQ(food.HintColor(), tb::vcl::clInfoBk);
    EXPECT_TRUE(food.HintShow());
    EXPECT_FALSE(food.TitleMargins());
    const TCColumn& other = *model.Columns()[1];
    EXPECT_DOUBLE_EQ(other.Value(), 10);
    EXPECT_EQ(other.Hint(), QStringLiteral(" Другое -1.0%"));
    EXPECT_EQ(other.Brush().color, rgb(128, 128, 128));
    EXPECT_EQ(other.HintFont().size, 40);
}

TEST(ReportCharts, TinyRestIsLeftOutAndZeroSumsGiveNoPicture) {
    {
        const auto table = klass_table({{"Еда", 997, kFood}, {"Дом", 3, kHouse}});
        chart_source_scope scope(table.get());
        TSimpleChart model;
        ASSERT_TRUE(build_klass_chart(model));
        ASSERT_EQ(model.Columns().Count(), 1);   // rest share 0.3: no gray slice
        EXPECT_DOUBLE_EQ(model.Columns()[0]->Value(), 997);
    }
    {
        const auto table = klass_table({{"Еда", 0, kFood}, {"Дом", -4, kHouse}});
        chart_source_scope scope(table.get());
        TSimpleChart model;
        EXPECT_FALSE(build_klass_chart(model));
        EXPECT_EQ(model.Columns().Count(), 0);
    }
    {
        // Only visible rows count: the hidden large class neither makes the
        // total nor a slice.
        const auto table = klass_table({{"Еда", 5000, kFood, false}, {"Дом", 50, kHouse}, {"Сад", 50, kFood}});
        chart_source_scope scope(table.get());
        TSimpleChart model;
        ASSERT_TRUE(build_klass_chart(model));
        ASSERT_EQ(model.Columns().Count(), 2);
        EXPECT_EQ(model.Columns()[0]->Hint(), QStringLiteral(" Дом -50.0%"));
    }
}

TEST(ReportCharts, KlassPieReplacesThePictureOfItsObject) {
    const auto table = klass_table({{"Еда", 600, kFood}, {"Дом", 400, kHouse}});
    page_object page(20, 30, 200, 150);
    // The runner has put the logo into the empty picture object.
    QImage logo(40, 40, QImage::Format_RGB32);
    logo.fill(Qt::magenta);
    page.object.picture = report::Graphic(logo);
    page.object.pictureFlags = report::PictureCentre;
    QStringList lines{QStringLiteral("DIAGRAMM_KLASS"), QStringLiteral("second")};

    page.run([&](report::ObjectView& view) { ReportKlassChart(lines, view, table.get()); });

    EXPECT_EQ(lines, (QStringList{QString(), QStringLiteral("second")}));
    EXPECT_EQ(chart_source(), nullptr);
    ASSERT_TRUE(page.picture.isMetafile());
    EXPECT_EQ(page.picture.size(), QSize(1000, 750));   // five times the object

    // At five times the plot area is (200, 200) to (800, 550) and the top
    // face lies around (500, 344): Еда runs from bearing 40 to 256, Дом on
    // to 40 again. Probes at half the radius, shrunk into the object.
    const auto at = [&](int bearing) {
        const double t = bearing * 3.14159265358979 / 180;
        return QPoint(20 + static_cast<int>((500 + 150 * std::sin(t)) / 5), 30 + static_cast<int>((344 - 72 * std::cos(t)) / 5));
    };
    EXPECT_PIXEL(page.page, at(150).x(), at(150).y(), kFood);
    EXPECT_PIXEL(page.page, at(330).x(), at(330).y(), kHouse);
    EXPECT_FALSE(charttest::has_color(page.page, tb::vcl::clFuchsia));   // no logo
    // Nothing outside the object's place.
    const QRect ink = charttest::ink_box(page.page);
    EXPECT_TRUE(QRect(20, 30, 200, 150).contains(ink)) << ink.x() << "," << ink.y() << " " << ink.width() << "x"
                                                        << ink.height();
}

TEST(ReportCharts, KlassWithoutPositiveSumsLeavesTheObjectEmpty) {
    const auto table = klass_table({{"Еда", 0, kFood}});
    page_object page(20, 30, 200, 150);
    QImage logo(40, 40, QImage::Format_RGB32);
    logo.fill(Qt::magenta);
    page.object.picture = report::Graphic(logo);
    QStringList lines{QStringLiteral("DIAGRAMM_KLASS")};

    page.run([&](report::ObjectView& view) { ReportKlassChart(lines, view, table.get()); });

    EXPECT_EQ(lines, QStringList{QString()});
    EXPECT_TRUE(page.picture.isEmpty());
    EXPECT_TRUE(charttest::ink_box(page.page).isNull());
    EXPECT_EQ(chart_source(), nullptr);
}

TEST(ReportCharts, RateLineIsDrawnShrunkIntoItsObject) {
    const auto table = rates_table({{1, 3, 10}, {2, 3, 12}, {5, 3, 11}});
    page_object page(30, 40, 100, 60);
    QStringList lines{QStringLiteral("DIAGRAMM_CURR")};

    page.run([&](report::ObjectView& view) { ReportCurrencyChart(lines, view, table.get()); });

    EXPECT_EQ(lines, QStringList{QString()});
    EXPECT_EQ(chart_source(), nullptr);
    ASSERT_TRUE(page.picture.isMetafile());
    EXPECT_EQ(page.picture.size(), QSize(500, 300));
    const QRect place(30, 40, 100, 60);
    // The rising segment in 0.75 of the line colour, the falling one in it.
    EXPECT_TRUE(charttest::has_color(page.page, rgb(143, 193, 136), place));
    EXPECT_TRUE(charttest::has_color(page.page, ScaleColor(rgb(143, 193, 136), 0.75), place));
    EXPECT_TRUE(place.contains(charttest::ink_box(page.page)));
}

TEST(ReportCharts, FlatRatesDrawNothingButBlankTheMarker) {
    const auto table = rates_table({{1, 3, 7}, {2, 3, 7}});
    page_object page(30, 40, 100, 60);
    QStringList lines{QStringLiteral("DIAGRAMM_CURR")};
    page.run([&](report::ObjectView& view) { ReportCurrencyChart(lines, view, table.get()); });
    EXPECT_EQ(lines, QStringList{QString()});
    EXPECT_TRUE(charttest::ink_box(page.page).isNull());
}

TEST(ReportCharts, ErrorsStillBlankTheMarkerAndReleaseTheSource) {
    TMemoTableX table;   // no "course_price"
    table.addfield("course_date", ftDttm, 0);
    table.append()->setdttmbyname("course_date", encode_date(2024, 3, 1));
    page_object page(30, 40, 100, 60);
    QStringList lines{QStringLiteral("DIAGRAMM_CURR")};
    EXPECT_THROW(page.run([&](report::ObjectView& view) { ReportCurrencyChart(lines, view, &table); }), e_error);
    EXPECT_EQ(lines, QStringList{QString()});
    EXPECT_EQ(chart_source(), nullptr);

    // Without a table nothing is drawn.
    QStringList again{QStringLiteral("DIAGRAMM_KLASS")};
    page_object empty(30, 40, 100, 60);
    empty.run([&](report::ObjectView& view) { ReportKlassChart(again, view, nullptr); });
    EXPECT_EQ(again, QStringList{QString()});
    EXPECT_TRUE(charttest::ink_box(empty.page).isNull());
}
