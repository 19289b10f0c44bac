#include "ui/chart/report_charts.h"

#include <QPicture>

#include <algorithm>
#include <cmath>

#include "core/base/formats.h"
#include "platform/report/format_float.h"
#include "platform/report/report_graphic.h"
#include "ui/chart/chart_geometry.h"
#include "ui/chart/chart_painters.h"
#include "ui/chart/simple_chart.h"

namespace tb::chart {

namespace {

const TMemoTableX*& source() {
    static const TMemoTableX* table = nullptr;
    return table;
}

// Blanks the marker line when the drawing ends, also on an error.
class marker_blank {
public:
    explicit marker_blank(QStringList& lines) : lines_(lines) {}
    ~marker_blank() {
        if (!lines_.isEmpty()) lines_[0] = QString();
    }
    marker_blank(const marker_blank&) = delete;
    marker_blank& operator=(const marker_blank&) = delete;

private:
    QStringList& lines_;
};

using painter_fn = void (*)(const TSimpleChart&, vcl::Canvas&, const vcl::Rect&);

// The chart drawn at five times the object's size into a recorded picture
// that the object then shows shrunk into its place.
void make_picture(const TSimpleChart& model, painter_fn paint, report::ObjectView& object) {
    const int w = nearest(object.dx());
    const int h = nearest(object.dy());
    if (w <= 0 || h <= 0) {
        object.setPicture(report::Graphic::emptyMetafile());
        return;
    }
    QPicture picture;
    {
        vcl::Canvas canvas(&picture);
        paint(model, canvas, vcl::Rect{0, 0, 5 * w, 5 * h});
    }
    object.setPicture(report::Graphic(report::Metafile(std::move(picture), QSize(5 * w, 5 * h))));
    object.setPictureFlags(report::PictureStretch);
    object.setPictureUnclipped(true);
}

template <typename F>
void for_visible(const TMemoTableX& table, F&& f) {
    for (int i = 0; i < table.count(); ++i) {
        const TMemoRecdX* rec = table.get_item(i);
        if (rec && rec->visible) f(*rec);
    }
}

}  // namespace

const TMemoTableX* chart_source() { return source(); }

chart_source_scope::chart_source_scope(const TMemoTableX* table) { source() = table; }
chart_source_scope::~chart_source_scope() { source() = nullptr; }

double ChartMaxValue(std::string_view field) {
    double m = 0;
    if (const TMemoTableX* table = source())
        for_visible(*table, [&](const TMemoRecdX& rec) { m = std::max(m, rec.getfloatbyname(field)); });
    return m;
}

double ChartMinValue(std::string_view field) {
    const TMemoTableX* table = source();
    if (!table || table->count() == 0) return 0;
    double m = 2147483647.0;
    for_visible(*table, [&](const TMemoRecdX& rec) { m = std::min(m, rec.getfloatbyname(field)); });
    return m;
}

void ReportCurrencyChart(QStringList& lines, report::ObjectView& object, const TMemoTableX* table) {
    chart_source_scope scope(table);
    DrawCurrencyChart(lines, object);
}

void ReportKlassChart(QStringList& lines, report::ObjectView& object, const TMemoTableX* table) {
    chart_source_scope scope(table);
    DrawKlassChart(lines, object);
}

void build_currency_chart(TSimpleChart& model) {
    model.setDisableDrawing(true);
    model.setBeginGrad(40);
    model.setGray(false);
    model.setSolid(100);
    model.setBorderWidth(100);
    const TMemoTableX* table = source();
    if (!table) return;

    const double mn = ChartMinValue("course_price");
    const double mx = ChartMaxValue("course_price");
    TColumnsChart& columns = model.Columns();
    columns.BeginUpdate();
    for_visible(*table, [&](const TMemoRecdX& rec) {
        const double price = rec.getfloatbyname("course_price");
        TCColumn* col = columns.Add();
        // The lowest rate stands at half the rate range above the base line,
        // the highest at one and a half ranges: small movements fill the
        // picture.
        col->setValue(std::trunc((price - 1.5 * mn + 0.5 * mx) * 1000) * 0.1);
        col->setTitle(QString::fromStdString(format_datetime("dd.mm", rec.getdttmbyname("course_date"))));
        col->setHint(QString::fromStdString(rec.gettextbyname("course_price")));
        col->setHintShow(true);
        col->setHintColor(vcl::clInfoBk);
        col->setHintFontSize(30);
        col->setMargins(50);
        col->setWidth(50);
        col->setTitlePlace(tpCenter);
        col->setTitleAlign(taRight);
        col->setTitleOrient(toHor);
        col->setTitleMargins(true);
        col->setBrushColor(vcl::rgb(143, 193, 136));
    });
    columns.EndUpdate();
}

bool build_klass_chart(TSimpleChart& model) {
    model.setChartType(ctPie);
    model.setDisableDrawing(true);
    model.setBeginGrad(40);
    model.setGray(false);
    model.setSolid(150);
    model.setBorderWidth(200);
    const TMemoTableX* table = source();
    if (!table) return false;

    double total = 0;
    for_visible(*table, [&](const TMemoRecdX& rec) {
        const double v = rec.getfloatbyname("v_klass_sum");
        if (v > 0) total += v;
    });
    if (!(total > 0)) return false;

    // Classes of half a percent or less are gathered into one gray slice.
    const double threshold = total * 0.01 * 0.5;
    double rest_share = 100;
    double small_sum = 0;
    TColumnsChart& columns = model.Columns();
    columns.BeginUpdate();
    const auto add_slice = [&](double value, const QString& hint, vcl::tcolor color) {
        TCColumn* col = columns.Add();
        col->setValue(value);
        col->setHint(hint);
        col->setHintFontSize(40);
        col->setHintColor(vcl::clInfoBk);
        col->setBrushColor(color);
        col->setHintShow(true);
        col->setTitleMargins(false);
    };
    for_visible(*table, [&](const TMemoRecdX& rec) {
        const double v = rec.getfloatbyname("v_klass_sum");
        if (v > threshold) {
            const double percent = rec.getfloatbyname("v_klass_percent");
            add_slice(v,
                      QStringLiteral(" ") + QString::fromStdString(rec.gettextbyname("v_klass_name")) +
                          QStringLiteral(" -") + report::format_float(QStringLiteral("0.0"), percent) +
                          QStringLiteral("%"),
                      static_cast<vcl::tcolor>(rec.getintbyname("v_klass_color")));
            rest_share -= percent;
        } else if (v > 0) {
            small_sum += v;
        }
    });
    // A slice of value 0 would come out as the whole disc over the others.
    if (rest_share > 0.5 && small_sum > 0)
        add_slice(small_sum,
                  QStringLiteral(" Другое -") + report::format_float(QStringLiteral("0.0"), rest_share) +
                      QStringLiteral("%"),
                  vcl::rgb(128, 128, 128));
    columns.EndUpdate();
    return true;
}

void DrawCurrencyChart(QStringList& lines, report::ObjectView& object) {
    marker_blank blank(lines);
    // Until a picture is made the object shows nothing.
    object.setPicture(report::Graphic::emptyMetafile());
    TSimpleChart model;
    build_currency_chart(model);
    make_picture(model, PaintLine, object);
}

void DrawKlassChart(QStringList& lines, report::ObjectView& object) {
    marker_blank blank(lines);
    object.setPicture(report::Graphic::emptyMetafile());
    TSimpleChart model;
    if (build_klass_chart(model)) make_picture(model, PaintPie, object);
}

}  // namespace tb::chart
