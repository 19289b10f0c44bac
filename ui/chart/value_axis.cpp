#include "ui/chart/value_axis.h"

#include <QString>

#include <array>
#include <cmath>
#include <utility>

#include "core/base/formats.h"
#include "ui/chart/chart_geometry.h"

namespace tb::chart {

namespace {

// (limit, step): every limit is four steps.
constexpr std::array<std::pair<double, double>, 7> grid_steps{{
    {0.4, 0.1}, {0.6, 0.15}, {0.8, 0.2}, {1.0, 0.25}, {1.2, 0.3}, {1.6, 0.4}, {2.0, 0.5}}};

// Scaling by tens drifts in the last bits (8 * 0.1 is above 0.8); values
// that close to a limit count as the limit.
constexpr double kTolerance = 1e-9;

}  // namespace

double GridStep(double x) {
    if (!(x > 0) || !std::isfinite(x)) return 0;
    double v = x;
    int exponent = 0;
    while (v <= 0.1 * (1 + kTolerance)) {
        v *= 10;
        --exponent;
    }
    while (v > 2.0 * (1 + kTolerance)) {
        v /= 10;
        ++exponent;
    }
    double step = grid_steps.back().second;
    for (const auto& [limit, s] : grid_steps) {
        if (limit * (1 + kTolerance) >= v) {
            step = s;
            break;
        }
    }
    return step * std::pow(10.0, exponent);
}

void ValueAxis(vcl::Canvas& canvas, QPoint p0, QPoint p1, QPoint p2, double largest, bool labels, int font_size) {
    if (!(largest > 0)) return;
    const vcl::Brush saved_brush = canvas.brush;
    const vcl::Pen saved_pen = canvas.pen;
    canvas.brush.style = vcl::bsClear;
    canvas.pen = vcl::Pen{};
    canvas.pen.color = vcl::rgb(130, 130, 130);
    canvas.font.name = QStringLiteral("Arial");
    canvas.font.size = font_size;
    canvas.font.color = vcl::clBlack;

    const double step = GridStep(largest);
    const int u = canvas.TextWidth(QStringLiteral("u"));
    int y = p0.y();
    for (int k = 0;; ++k) {
        const double v = k * step;
        if (!(v < 1.2 * largest)) break;
        y = nearest(p0.y() - v / largest * (p0.y() - p2.y()));
        canvas.MoveTo(p0.x(), y);
        canvas.LineTo(p1.x(), p1.y() - p0.y() + y);
        if (labels) {
            // Cut to three decimals; the nudge keeps 3 * 0.015 from coming out 0.044.
            const double cut = std::trunc(v * 1000 * (1 + kTolerance)) * 0.001;
            const QString text = QString::fromStdString(float_to_str(cut));
            canvas.TextOut(p0.x() - (canvas.TextWidth(text) + u), y - canvas.TextHeight(text) / 2, text);
        }
        if (step <= 0) break;
    }
    canvas.MoveTo(p0.x(), y - 10);
    canvas.LineTo(p0.x(), p0.y());

    canvas.brush = saved_brush;
    canvas.pen = saved_pen;
}

}  // namespace tb::chart
