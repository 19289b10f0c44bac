#include "ui/vcl/design_scale.h"

#include <QFontMetricsF>
#include <QLayout>
#include <QPointer>
#include <QWidget>

#include <cmath>
#include <cstring>
#include <vector>

#include "ui/vcl/align_layout.h"
#include "ui/vcl/screen.h"

namespace tb::vcl {

namespace {

constexpr double kDesignHeight = 13.0;
constexpr double kDesignAverage = 5.5;

int scaled(int v, double f) { return static_cast<int>(std::lround(v * f)); }

// Widgets whose children are placed as designed; every other widget
// (edits, combos, buttons, scrolled views) places its own parts.
bool places_children_as_designed(const QWidget* w) {
    const char* name = w->metaObject()->className();
    for (const char* container : {"QWidget", "QFrame", "QGroupBox", "QStackedWidget", "QTabWidget", "QSplitter"})
        if (std::strcmp(name, container) == 0) return true;
    return false;
}

void scale_constraints(QWidget* w, const design_scale& s) {
    const QSize least = w->minimumSize();
    const QSize most = w->maximumSize();
    const int min_w = least.width() > 0 ? s.sx(least.width()) : 0;
    const int min_h = least.height() > 0 ? s.sy(least.height()) : 0;
    const int max_w = most.width() < QWIDGETSIZE_MAX ? s.sx(most.width()) : QWIDGETSIZE_MAX;
    const int max_h = most.height() < QWIDGETSIZE_MAX ? s.sy(most.height()) : QWIDGETSIZE_MAX;
    if (least != QSize(min_w, min_h)) w->setMinimumSize(min_w, min_h);
    if (most != QSize(max_w, max_h)) w->setMaximumSize(max_w, max_h);
}

void scale_children(QWidget* parent, const design_scale& s) {
    QLayout* layout = parent->layout();
    AlignLayout* aligned = dynamic_cast<AlignLayout*>(layout);
    if (aligned) aligned->disable_align();
    // A copy of the list, guarded: placing a control may make or drop
    // children of its parent.
    std::vector<QPointer<QWidget>> kids;
    for (QObject* child : parent->children())
        if (child->isWidgetType()) kids.emplace_back(static_cast<QWidget*>(child));
    for (const QPointer<QWidget>& kid : kids) {
        QWidget* w = kid.data();
        if (!w) continue;
        if (w->isWindow()) continue;
        scale_constraints(w, s);
        const bool by_layout = layout && !aligned && layout->indexOf(w) >= 0;
        if (!by_layout) w->setGeometry(s.rect(w->geometry()));
        if (auto* control = dynamic_cast<scalable_control*>(w)) control->scale_design();
        if (places_children_as_designed(w)) scale_children(w, s);
    }
    if (aligned) aligned->enable_align();
}

}  // namespace

int design_scale::sx(int v) const { return scaled(v, x); }
int design_scale::sy(int v) const { return scaled(v, y); }

QRect design_scale::rect(const QRect& r) const {
    const int left = sx(r.x()), top = sy(r.y());
    return QRect(left, top, sx(r.x() + r.width()) - left, sy(r.y() + r.height()) - top);
}

QSize design_scale::size(const QSize& s) const { return QSize(sx(s.width()), sy(s.height())); }

design_scale design_scale_for(const QFont& font) {
    const QFontMetricsF fm(font);
    const double average =
        fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52.0;
    design_scale s;
    // Rounded to hundredths, so that a window scaled twice by the same
    // measure cannot drift by a pixel.
    if (average > 0) s.x = std::round(average / kDesignAverage * 100.0) / 100.0;
    if (fm.height() > 0) s.y = std::round(std::ceil(fm.height()) / kDesignHeight * 100.0) / 100.0;
    return s;
}

void scale_window_to_font(QWidget* window) {
    if (!window) return;
    const design_scale s = design_scale_for(window->font());
    if (s.identity()) return;
    scale_constraints(window, s);
    QSize size = s.size(window->size());
    // A window scaled past the screen is kept within it.
    const QRect area = Screen::work_area();
    if (window->isWindow() && !area.isEmpty()) size = size.boundedTo(area.size());
    window->resize(size);
    if (auto* control = dynamic_cast<scalable_control*>(window)) control->scale_design();
    scale_children(window, s);
}

}  // namespace tb::vcl
