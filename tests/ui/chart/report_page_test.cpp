#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <memory>

#include "core/base/formats.h"
#include "platform/report/report_engine.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/chart/chart_test_util.h"
#include "ui/chart/chart_geometry.h"
#include "ui/chart/report_charts.h"

using namespace tb;
using tb::vcl::rgb;
using tb::vcl::tcolor;

namespace {

constexpr tcolor kFood = rgb(200, 60, 40);
constexpr tcolor kHouse = rgb(40, 90, 200);
constexpr tcolor kLine = rgb(143, 193, 136);

// A page of 480 x 960 pixels: the class pie at (20, 30), 400 x 250, and the
// rate line at (40, 400), 300 x 150.
const char* kTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<report format="tb-report" version="1">
  <page size="custom" width="127" height="254" left-margin="0" top-margin="0" right-margin="0" bottom-margin="0"/>
  <band kind="report-title" name="Title" height="600">
    <picture name="Klass" x="20" y="30" width="400" height="250"><line>DIAGRAMM_KLASS</line></picture>
    <picture name="Curr" x="40" y="400" width="300" height="150"><line>DIAGRAMM_CURR</line></picture>
  </band>
</report>
)";

std::unique_ptr<TMemoTableX> klass_rows() {
    auto t = std::make_unique<TMemoTableX>();
    t->addfield("v_klass_name", ftChar, 40);
    t->addfield("v_klass_sum", ftPres, 0);
    t->addfield("v_klass_percent", ftPres, 0);
    t->addfield("v_klass_color", ftIntg, 0);
    const struct {
        const char* name;
        double sum;
        tcolor color;
    } rows[] = {{"Еда", 700, kFood}, {"Дом", 300, kHouse}};
    for (const auto& r : rows) {
        TMemoRecdX* rec = t->append();
        rec->settextbyname("v_klass_name", r.name);
        rec->setfloatbyname("v_klass_sum", r.sum);
        rec->setfloatbyname("v_klass_percent", r.sum / 10);
        rec->setintbyname("v_klass_color", static_cast<std::int32_t>(r.color));
    }
    return t;
}

std::unique_ptr<TMemoTableX> rate_rows() {
    auto t = std::make_unique<TMemoTableX>();
    t->addfield("course_date", ftDttm, 0);
    t->addfield("course_price", ftPres, 0);
    const double prices[] = {90.1, 90.5, 91.2, 90.8};
    for (int i = 0; i < 4; ++i) {
        TMemoRecdX* rec = t->append();
        rec->setdttmbyname("course_date", encode_date(2024, 3, i + 1));
        rec->setfloatbyname("course_price", prices[i]);
    }
    return t;
}

}  // namespace

TEST(ReportChartPages, PreparedReportCarriesBothCharts) {
    set_date_formats();
    tbtest::temp_dir dir;
    tbtest::write_file(dir.file("totlklas.frf"), kTemplate);
    const auto klass = klass_rows();
    const auto rates = rate_rows();

    report::Report report;
    report.showProgress = false;
    report.loadFromFile(QString::fromStdString(dir.file("totlklas.frf")));
    // The logo that the runner puts into every empty picture object.
    QImage logo(20, 20, QImage::Format_RGB32);
    logo.fill(Qt::magenta);
    QStringList blanked;
    report.onEnterRect = [&](QStringList& lines, report::ObjectView& view) {
        if (view.isPicture() && view.pictureEmpty()) {
            view.setPicture(report::Graphic(logo));
            view.setPictureFlags(report::PictureCentre);
        }
        if (!lines.isEmpty() && lines[0] == QStringLiteral("DIAGRAMM_CURR")) {
            chart::ReportCurrencyChart(lines, view, rates.get());
            blanked << lines[0];
        }
        if (!lines.isEmpty() && lines[0] == QStringLiteral("DIAGRAMM_KLASS")) {
            chart::ReportKlassChart(lines, view, klass.get());
            blanked << lines[0];
        }
    };
    ASSERT_TRUE(report.prepare()) << report.lastError().toStdString();
    ASSERT_EQ(report.pageCount(), 1);
    EXPECT_EQ(blanked, (QStringList{QString(), QString()}));
    EXPECT_EQ(chart::chart_source(), nullptr);
    for (const report::DisplayItem& item : report.page(0).items) EXPECT_TRUE(item.pictureDrawn) << item.object.toStdString();

    const report::PreparedPage& page = report.page(0);
    QImage image(page.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.drawPicture(0, 0, page.metafile.picture());
    }

    // The pie: at five times the object the top face lies around (1000, 590)
    // with radii 800 and 390; Еда from bearing 40 to 292, Дом on to 40.
    const auto pie_at = [](int bearing) {
        const double t = chart::DegToRad(bearing);
        return QPoint(20 + chart::nearest((1000 + 400 * std::sin(t)) / 5), 30 + chart::nearest((590 - 195 * std::cos(t)) / 5));
    };
    EXPECT_PIXEL(image, pie_at(160).x(), pie_at(160).y(), kFood);
    EXPECT_PIXEL(image, pie_at(340).x(), pie_at(340).y(), kHouse);
    EXPECT_FALSE(charttest::has_color(image, tb::vcl::clFuchsia));   // the logo never shows

    // The rate line inside its object, nothing of it outside.
    const QRect curr(40, 400, 300, 150);
    EXPECT_TRUE(charttest::has_color(image, kLine, curr));
    EXPECT_TRUE(charttest::has_color(image, chart::ScaleColor(kLine, 0.75), curr));
    const QRect ink = charttest::ink_box(image, tb::vcl::clWhite, QRect(0, 300, 480, 660));
    EXPECT_TRUE(curr.contains(ink)) << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
}
