#include "ui/chart/chart_painters.h"

#include "ui/chart/chart_callouts.h"
#include "ui/chart/chart_figures.h"
#include "ui/chart/chart_geometry.h"
#include "ui/chart/chart_pie.h"
#include "ui/chart/chart_text.h"
#include "ui/chart/value_axis.h"

namespace tb::chart {

namespace {

constexpr int kDepthUp = 10;   // depth factor B of column and line charts

vcl::Rect plot_area(const TSimpleChart& chart, const vcl::Rect& rect) {
    const int b = chart.BorderWidth();
    return vcl::Rect{rect.left + b, rect.top + b, rect.right - b, rect.bottom - b};
}

// What every painter but the pie works out first.
struct layout {
    vcl::Rect r;
    int a = 0;
    int b = kDepthUp;
    double sx = 0;
    double sy = 0;
    int fs = 0;
    int za = 0;
    int zb = 0;
};

// False when there is nothing to draw: an empty plot area, a largest value
// of 0, no width.
bool make_layout(const TSimpleChart& chart, const vcl::Rect& rect, layout& l) {
    l.r = plot_area(chart, rect);
    if (l.r.left > l.r.right || l.r.bottom < l.r.top) return false;
    const double max_value = chart.MaxValue();
    const int total_width = chart.TotalWidth();
    if (max_value == 0 || total_width == 0) return false;
    l.a = depth_factor(chart.BeginGrad());
    l.sx = static_cast<double>(l.r.right - l.r.left) / total_width;
    l.sy = (l.r.bottom - l.r.top) / max_value;
    l.fs = (l.r.bottom - l.r.top) / 50;
    l.za = DepthRight(l.a, chart.Solid());
    l.zb = DepthUp(l.b, chart.Solid());
    return true;
}

QPoint origin(const layout& l) { return QPoint(l.r.left, l.r.bottom); }

// The canvas takes the element's brush and pen.
void element_colors(const TSimpleChart& chart, vcl::Canvas& canvas, const TCColumn& column) {
    canvas.brush = column.Brush();
    canvas.pen = column.Pen();
    if (chart.Gray()) {
        canvas.brush.color = GrayColor(canvas.brush.color);
        canvas.pen.color = GrayColor(canvas.pen.color);
    }
}

// The canvas takes the callout's colours; true when the column shows its
// callout (the canvas then also has its font and pen).
bool callout_colors(const TSimpleChart& chart, vcl::Canvas& canvas, const TCColumn& column) {
    canvas.brush.color = column.HintColor();
    canvas.brush.style = vcl::bsSolid;
    canvas.pen.color = vcl::clBlack;
    canvas.font.color = vcl::clBlack;
    if (chart.Gray()) {
        canvas.brush.color = GrayColor(canvas.brush.color);
        canvas.pen.color = GrayColor(canvas.pen.color);
    }
    if (!column.Visible() || !column.HintShow()) return false;
    canvas.font = column.HintFont();
    canvas.pen = column.HintPen();
    return true;
}

void draw_title(vcl::Canvas& canvas, const TCColumn& column, QPoint a, QPoint b, QPoint c, int fs) {
    const title_geometry g = TitleGeometry(column, a, b, c);
    canvas.brush.style = vcl::bsClear;
    TextAlongLine(canvas, g.p1, g.p2, g.flags, column.Title(), fs);
}

void draw_grid(const TSimpleChart& chart, vcl::Canvas& canvas, const layout& l, int end_x) {
    if (!chart.PaintGrid()) return;
    const double max_value = chart.MaxValue();
    ValueAxis(canvas, origin(l), QPoint(end_x, l.r.bottom), QPoint(l.r.left, l.r.bottom - nearest(l.sy * max_value)),
              max_value, chart.GridNumeric(), l.fs);
}

// The pie's slice of a column: bearings from BeginGrad, clockwise.
void slice_angles(const TSimpleChart& chart, double sum, double value, double total, int& a1, int& a2) {
    a1 = nearest(sum * 360 / total) + chart.BeginGrad();
    a2 = nearest((sum + value) * 360 / total) + chart.BeginGrad();
    if (a1 > 360) a1 -= 360;
    if (a2 > 360) a2 -= 360;
}

}  // namespace

int depth_factor(int begin_grad) {
    if (begin_grad <= 90) return begin_grad;
    if (begin_grad < 250) return 90;
    return 0;
}

title_geometry TitleGeometry(const TCColumn& column, QPoint a, QPoint b, QPoint c) {
    title_geometry g;
    const bool horizontal = column.TitleOrient() == toHor;
    g.flags = (horizontal ? tlAcross : 0u) | (column.TitlePlace() == tpTop ? tlLeft : 0u) |
              (column.TitlePlace() == tpCenter ? tlRight : 0u) | (column.TitleMargins() ? tlMargins : 0u);
    const QPoint side = c - b;
    switch (column.TitleAlign()) {
        case taLeft:
            g.p1 = a;
            g.p2 = horizontal ? PointAside(a, b, 20, -1) : a + side;
            break;
        case taCenter:
            g.p1 = MidPoint(a, b);
            g.p2 = horizontal ? PointAside(g.p1, b, 20, -1) : g.p1 + side;
            break;
        case taRight:
            g.p1 = b;
            g.p2 = horizontal ? PointAside(b, a, 20, +1) : c;
            break;
    }
    return g;
}

void PaintColumns(const TSimpleChart& chart, vcl::Canvas& canvas, const vcl::Rect& rect) {
    layout l;
    if (!make_layout(chart, rect, l)) return;
    const TColumnsChart& columns = chart.Columns();
    const int solid = chart.Solid();

    QPoint o = origin(l);
    for (int i = 0; i < columns.Count(); ++i) {
        const TCColumn& col = *columns[i];
        element_colors(chart, canvas, col);
        const int h = nearest(l.sy * col.Value());
        const int w = nearest(col.Width() * l.sx);
        if (col.Visible()) {
            Box3D(canvas, o, h, w, solid, l.a, l.b);
            draw_title(canvas, col, o, QPoint(o.x() + w, o.y()), QPoint(o.x() + w + l.za, o.y() - l.zb), l.fs);
        }
        o.rx() += nearest(col.Margins() * l.sx + w);
    }
    draw_grid(chart, canvas, l, o.x());

    o = origin(l);
    for (int i = 0; i < columns.Count(); ++i) {
        const TCColumn& col = *columns[i];
        const int h = nearest(l.sy * col.Value());
        const int w = nearest(col.Width() * l.sx);
        if (callout_colors(chart, canvas, col)) BoxCallout3D(canvas, o, h, w, solid, l.a, l.b, col.hint_text());
        o.rx() += nearest(col.Margins() * l.sx + w);
    }
}

void PaintCylinders(const TSimpleChart& chart, vcl::Canvas& canvas, const vcl::Rect& rect) {
    layout l;
    if (!make_layout(chart, rect, l)) return;
    const TColumnsChart& columns = chart.Columns();
    const int e = nearest(l.a * chart.Solid() / 90.0);

    QPoint o = origin(l);
    for (int i = 0; i < columns.Count(); ++i) {
        const TCColumn& col = *columns[i];
        element_colors(chart, canvas, col);
        const int h = nearest(l.sy * col.Value());
        const int w = nearest(col.Width() * l.sx);
        if (col.Visible()) {
            Cylinder(canvas, o, h, w, e);
            draw_title(canvas, col, o, QPoint(o.x() + w, o.y()), QPoint(o.x() + w, o.y() - 20), l.fs);
        }
        o.rx() += nearest(col.Margins() * l.sx + w);
    }
    draw_grid(chart, canvas, l, o.x());

    o = origin(l);
    for (int i = 0; i < columns.Count(); ++i) {
        const TCColumn& col = *columns[i];
        const int h = nearest(l.sy * col.Value());
        const int w = nearest(col.Width() * l.sx);
        if (callout_colors(chart, canvas, col)) ColumnCallout(canvas, o, h, col.hint_text(), ccFromCentre, e, w);
        o.rx() += nearest(col.Margins() * l.sx + w);
    }
}

void PaintStack(const TSimpleChart& chart, vcl::Canvas& canvas, const vcl::Rect& rect) {
    layout l;
    if (!make_layout(chart, rect, l)) return;
    const TColumnsChart& columns = chart.Columns();
    const int first_width = columns[0]->Width();
    const double sum = chart.SumValues();
    if (first_width == 0 || sum == 0) return;
    // The stack fills the plot area: the first column's width across, the
    // sum of the values up.
    const double sx = static_cast<double>(l.r.right - l.r.left) / first_width;
    const double sy = (l.r.bottom - l.r.top) / sum;
    const int e = nearest(l.a * chart.Solid() / 90.0);
    const int w = nearest(first_width * sx);

    QPoint o = origin(l);
    for (int i = 0; i < columns.Count(); ++i) {
        const TCColumn& col = *columns[i];
        element_colors(chart, canvas, col);
        const int h = nearest(sy * col.Value());
        if (col.Visible()) Cylinder(canvas, o, h, w, e);
        o.ry() -= h;
    }

    o = origin(l);
    for (int i = 0; i < columns.Count(); ++i) {
        const TCColumn& col = *columns[i];
        const int h = nearest(sy * col.Value());
        if (callout_colors(chart, canvas, col)) ColumnCallout(canvas, o, h, col.hint_text(), 0, e, w);
        o.ry() -= h;
    }
}

void PaintPie(const TSimpleChart& chart, vcl::Canvas& canvas, const vcl::Rect& rect) {
    const vcl::Rect r = plot_area(chart, rect);
    const TColumnsChart& columns = chart.Columns();
    double total = chart.SumValues();
    if (total == 0) total = 1;

    double sum = 0;
    for (int i = 0; i < columns.Count(); ++i) {
        const TCColumn& col = *columns[i];
        element_colors(chart, canvas, col);
        int a1, a2;
        slice_angles(chart, sum, col.Value(), total, a1, a2);
        if (col.Visible()) Pie3D(canvas, r, a1, a2, chart.Solid());
        sum += col.Value();
    }

    sum = 0;
    for (int i = 0; i < columns.Count(); ++i) {
        const TCColumn& col = *columns[i];
        int a1, a2;
        slice_angles(chart, sum, col.Value(), total, a1, a2);
        if (callout_colors(chart, canvas, col)) PieCallout(canvas, r, a1, a2, chart.Solid(), col.hint_text());
        sum += col.Value();
    }
}

void PaintLine(const TSimpleChart& chart, vcl::Canvas& canvas, const vcl::Rect& rect) {
    layout l;
    if (!make_layout(chart, rect, l)) return;
    const TColumnsChart& columns = chart.Columns();
    const int n = columns.Count();
    const int solid = chart.Solid();
    const auto height_of = [&](int i) { return nearest(l.sy * columns[i]->Value()); };
    const auto step_of = [&](int i) { return nearest((columns[i]->Width() + columns[i]->Margins()) * l.sx); };
    const auto title_at = [&](const TCColumn& col, QPoint o) {
        draw_title(canvas, col, o, QPoint(o.x() + 1, o.y()), QPoint(o.x() + 1 + l.za, o.y() - l.zb), l.fs);
    };

    QPoint o = origin(l);
    for (int i = 1; i < n; ++i) {
        const TCColumn& col = *columns[i - 1];
        element_colors(chart, canvas, col);
        const int dx = step_of(i - 1);
        if (col.Visible()) {
            Ribbon3D(canvas, o, height_of(i - 1), dx, solid, l.a, l.b, height_of(i));
            title_at(col, o);
        }
        o.rx() += dx;
    }
    const TCColumn& last = *columns[n - 1];
    title_at(last, o);
    draw_grid(chart, canvas, l, o.x() + nearest(last.Width() * l.sx));

    o = origin(l);
    for (int i = 1; i < n; ++i) {
        const TCColumn& col = *columns[i - 1];
        // The box goes up where the line falls or stays level towards the
        // next point, down where it rises.
        if (callout_colors(chart, canvas, col))
            LineCallout3D(canvas, o, height_of(i - 1), solid, l.a, l.b, col.hint_text(), height_of(i));
        o.rx() += step_of(i - 1);
    }
    if (callout_colors(chart, canvas, last))
        LineCallout3D(canvas, o, height_of(n - 1), solid, l.a, l.b, last.hint_text(), 0);
}

void PaintChart(const TSimpleChart& chart, vcl::Canvas& canvas, const vcl::Rect& rect) {
    switch (chart.ChartType()) {
        case ctCol: PaintColumns(chart, canvas, rect); break;
        case ctPie: PaintPie(chart, canvas, rect); break;
        case ctColPie: PaintCylinders(chart, canvas, rect); break;
        case ctPieCol: PaintStack(chart, canvas, rect); break;
        case ctLine: PaintLine(chart, canvas, rect); break;
    }
}

}  // namespace tb::chart
