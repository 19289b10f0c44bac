#include <gtest/gtest.h>

#include <QWidget>

#include "tests/ui/chart/chart_test_util.h"
#include "ui/chart/chart_geometry.h"
#include "ui/chart/simple_chart.h"

using namespace tb::chart;
using tb::vcl::rgb;
using tb::vcl::tcolor;

namespace {

constexpr tcolor kCrimson = rgb(204, 51, 78);
constexpr tcolor kLightBlue = rgb(108, 159, 221);
constexpr tcolor kGreen = rgb(125, 164, 115);
constexpr tcolor kPlum = rgb(174, 79, 141);

}  // namespace

TEST(ChartControl, DefaultsOfChartAndColumn) {
    TSimpleChart chart;
    EXPECT_EQ(chart.size(), QSize(105, 105));
    EXPECT_EQ(chart.BorderWidth(), 30);
    EXPECT_EQ(chart.Solid(), 30);
    EXPECT_TRUE(chart.Gray());
    EXPECT_TRUE(chart.PaintGrid());
    EXPECT_FALSE(chart.GridNumeric());
    EXPECT_EQ(chart.ChartType(), ctCol);
    EXPECT_EQ(chart.BeginGrad(), 0);
    EXPECT_EQ(chart.CreateColor(), dcTwo);
    EXPECT_FALSE(chart.DisableDrawing());
    EXPECT_EQ(chart.Columns().Count(), 0);

    const TCColumn& col = *chart.Columns().Add();
    EXPECT_FALSE(col.TitleMargins());
    EXPECT_EQ(col.TitleOrient(), toHor);
    EXPECT_EQ(col.TitleAlign(), taLeft);
    EXPECT_EQ(col.TitlePlace(), tpTop);
    EXPECT_TRUE(col.HintShow());
    EXPECT_TRUE(col.Hint().isEmpty());
    EXPECT_EQ(col.HintColor(), rgb(192, 220, 192));
    EXPECT_EQ(col.Margins(), 5);
    EXPECT_EQ(col.Width(), 30);
    EXPECT_EQ(col.Pen().color, tb::vcl::clBlack);
    EXPECT_EQ(col.HintPen().color, tb::vcl::clBlack);
    EXPECT_EQ(col.Brush().color, kCrimson);
    EXPECT_DOUBLE_EQ(col.Value(), 1.0);
    EXPECT_EQ(col.HintFont().name, QStringLiteral("Arial"));
    EXPECT_EQ(col.HintFont().size, 6);
    EXPECT_TRUE(col.Visible());
    EXPECT_EQ(col.hint_text(), QStringLiteral("1"));
}

TEST(ChartControl, ColourSchemesGiveNewColumnsTheirColours) {
    struct Case {
        TDefineColor scheme;
        std::vector<tcolor> colours;
    } cases[] = {
        {dcTone, {rgb(255, 255, 255), rgb(247, 247, 247), rgb(239, 239, 239), rgb(231, 231, 231), rgb(223, 223, 223)}},
        {dc16Color, {tb::vcl::clBlack, rgb(128, 0, 0), rgb(0, 128, 0), rgb(128, 128, 0), rgb(0, 0, 128)}},
        {dcTwo, {kCrimson, kLightBlue, kCrimson, kLightBlue, kCrimson}},
        {dcThree, {kCrimson, kLightBlue, kGreen, kCrimson, kLightBlue}},
        {dcFour, {kCrimson, kLightBlue, kGreen, kPlum, kCrimson}},
    };
    for (const Case& c : cases) {
        TSimpleChart chart;
        chart.setCreateColor(c.scheme);
        for (std::size_t i = 0; i < c.colours.size(); ++i)
            EXPECT_EQ(chart.Columns().Add()->Brush().color, c.colours[i]) << "scheme " << c.scheme << " column " << i;
    }
    EXPECT_EQ(scheme_color(dc16Color, 8), rgb(192, 192, 192));
    EXPECT_EQ(scheme_color(dc16Color, 15), rgb(255, 255, 255));
    EXPECT_EQ(scheme_color(dc16Color, 16), tb::vcl::clBlack);

    // A later scheme change leaves the existing columns as they are.
    TSimpleChart chart;
    TCColumn* first = chart.Columns().Add();
    chart.setCreateColor(dcTone);
    EXPECT_EQ(first->Brush().color, kCrimson);
    EXPECT_EQ(chart.Columns().Add()->Brush().color, rgb(247, 247, 247));
}

TEST(ChartControl, BeginGradOutsideItsRangeIsIgnored) {
    TSimpleChart chart;
    chart.setBeginGrad(120);
    chart.setBeginGrad(400);
    EXPECT_EQ(chart.BeginGrad(), 120);
    chart.setBeginGrad(-1);
    EXPECT_EQ(chart.BeginGrad(), 120);
    chart.setBeginGrad(360);
    EXPECT_EQ(chart.BeginGrad(), 360);
}

TEST(ChartControl, ComputedValues) {
    TSimpleChart chart;
    EXPECT_EQ(chart.TotalWidth(), 0);
    EXPECT_DOUBLE_EQ(chart.MaxValue(), 0);
    for (double v : {-2.0, -5.0, -1.5}) chart.Columns().Add()->setValue(v);
    // The largest starts from the first value, not from 0.
    EXPECT_DOUBLE_EQ(chart.MaxValue(), -1.5);
    EXPECT_DOUBLE_EQ(chart.SumValues(), -8.5);
    chart.Columns()[1]->setVisible(false);   // invisible columns count
    chart.Columns()[2]->setMargins(40);      // the last one's margins do not
    EXPECT_EQ(chart.TotalWidth(), 35 + 35 + 30);
}

TEST(ChartControl, AssignCopiesTheModelButNotTheSchemeOrNumbers) {
    TSimpleChart source;
    source.setCreateColor(dcFour);
    source.setGridNumeric(true);
    source.setPaintGrid(false);
    source.setChartType(ctLine);
    source.setBeginGrad(77);
    source.setGray(false);
    source.setSolid(12);
    source.setBorderWidth(7);
    source.setDisableDrawing(true);
    source.setTitle(QStringLiteral("Курсы"));
    source.setTitleAlign(taRight);
    source.setTitlePlace(tpBottom);
    for (int i = 0; i < 3; ++i) source.Columns().Add();
    TCColumn* col = source.Columns()[2];
    col->setValue(4.5);
    col->setTitle(QStringLiteral("05.03"));
    col->setHint(QStringLiteral("73,45"));
    col->setHintFontSize(30);
    col->setVisible(false);
    col->setTitleOrient(toVer);
    col->setPen(tb::vcl::Pen{tb::vcl::clRed, 2, tb::vcl::psSolid, tb::vcl::pmCopy});

    TSimpleChart copy;
    copy.Assign(source);
    EXPECT_EQ(copy.CreateColor(), dcTwo);
    EXPECT_FALSE(copy.GridNumeric());
    EXPECT_FALSE(copy.PaintGrid());
    EXPECT_EQ(copy.ChartType(), ctLine);
    EXPECT_EQ(copy.BeginGrad(), 77);
    EXPECT_FALSE(copy.Gray());
    EXPECT_EQ(copy.Solid(), 12);
    EXPECT_EQ(copy.BorderWidth(), 7);
    EXPECT_TRUE(copy.DisableDrawing());
    EXPECT_EQ(copy.Title(), QStringLiteral("Курсы"));
    EXPECT_EQ(copy.TitleAlign(), taRight);
    EXPECT_EQ(copy.TitlePlace(), tpBottom);
    ASSERT_EQ(copy.Columns().Count(), 3);
    const TCColumn& c = *copy.Columns()[2];
    EXPECT_DOUBLE_EQ(c.Value(), 4.5);
    EXPECT_EQ(c.Title(), QStringLiteral("05.03"));
    EXPECT_EQ(c.hint_text(), QStringLiteral("73,45"));
    EXPECT_EQ(c.HintFont().size, 30);
    EXPECT_FALSE(c.Visible());
    EXPECT_EQ(c.TitleOrient(), toVer);
    EXPECT_EQ(c.Pen().color, tb::vcl::clRed);
    EXPECT_EQ(c.Pen().width, 2);
    // The copy's brush is the source's (green of dcFour), not its own scheme's.
    EXPECT_EQ(c.Brush().color, kGreen);
    EXPECT_EQ(c.Collection(), &copy.Columns());
    EXPECT_EQ(c.Index(), 2);

    // Assigning a smaller collection empties the rest.
    TSimpleChart small;
    small.Columns().Add();
    copy.setColumns(small.Columns());
    EXPECT_EQ(copy.Columns().Count(), 1);
}

TEST(ChartControl, DrawChartLeavesUntouchedPixelsOfTheTarget) {
    TSimpleChart chart;
    chart.setGray(false);
    chart.setPaintGrid(false);
    TCColumn* col = chart.Columns().Add();
    col->setHintShow(false);

    QImage image = charttest::blank_image(120, 120);
    {
        tb::vcl::Canvas canvas(&image);
        chart.DrawChart(canvas, tb::vcl::Rect{10, 10, 115, 115});
        EXPECT_EQ(canvas.brush.style, tb::vcl::bsClear);
    }
    // One box fills the plot area (40, 40) to (85, 85) of the rectangle.
    EXPECT_PIXEL(image, 60, 70, kCrimson);
    EXPECT_PIXEL(image, 5, 5, charttest::kBackground);
    EXPECT_PIXEL(image, 30, 70, charttest::kBackground);
    EXPECT_PIXEL(image, 100, 100, charttest::kBackground);

    // Without columns nothing changes.
    TSimpleChart empty;
    QImage blank = charttest::blank_image(120, 120);
    {
        tb::vcl::Canvas canvas(&blank);
        empty.DrawChart(canvas, tb::vcl::Rect{0, 0, 120, 120});
    }
    EXPECT_TRUE(charttest::ink_box(blank).isNull());
}

TEST(ChartControl, PaintsItsOwnSurfaceUnlessDrawingIsDisabled) {
    QWidget form;
    form.resize(300, 300);
    auto* chart = new TSimpleChart(&form);
    chart->setGeometry(0, 0, 200, 200);
    chart->setGray(false);
    chart->setPaintGrid(false);
    chart->Columns().Add()->setHintShow(false);
    int paints = 0;
    chart->OnPaint = [&](TSimpleChart* c) {
        EXPECT_EQ(c, chart);
        ++paints;
    };

    QImage shown = chart->grab().toImage();
    EXPECT_EQ(charttest::pixel(shown, 100, 150), kCrimson);
    EXPECT_GE(paints, 1);

    chart->setDisableDrawing(true);
    paints = 0;
    shown = chart->grab().toImage();
    EXPECT_NE(charttest::pixel(shown, 100, 150), kCrimson);
    EXPECT_GE(paints, 1);   // OnPaint still follows every paint

    // The model still paints elsewhere.
    QImage elsewhere = charttest::blank_image(200, 200);
    {
        tb::vcl::Canvas canvas(&elsewhere);
        chart->DrawChart(canvas, tb::vcl::Rect{0, 0, 200, 200});
    }
    EXPECT_EQ(charttest::pixel(elsewhere, 100, 150), kCrimson);
}
