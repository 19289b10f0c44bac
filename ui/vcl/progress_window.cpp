#include "ui/vcl/progress_window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMenuBar>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tb {

progress_window::progress_window()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      bar_(new QProgressBar(this)),
      fade_(new QPropertyAnimation(this, "windowOpacity", this)) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar_);
    bar_->setTextVisible(true);
    bar_->setFormat(QStringLiteral("%p%"));
    bar_->setRange(0, maximum_);
    bar_->setValue(0);
    fade_->setDuration(100);
    fade_->setStartValue(0.0);
    fade_->setEndValue(1.0);
    place();
}

QRect progress_window::outer_rect(double dpi_x, const QRect& screen, int caption_height,
                                  int menu_height, int edge_height) {
    const int width = static_cast<int>(std::lround(7 * dpi_x * 0.3937007874015748));
    const int height = caption_height + menu_height + edge_height;
    return QRect(screen.x() + (screen.width() - width) / 2,
                 screen.y() + (screen.height() - height) / 2, width, height);
}

void progress_window::place() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    QStyle* st = style();
    const int caption = st->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    const int edge = st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    QMenuBar probe;
    probe.addMenu(QStringLiteral("X"));
    const int menu = probe.sizeHint().height();
    const QRect outer = outer_rect(screen->logicalDotsPerInchX(), screen->geometry(), caption, menu, edge);
    // The desktop draws the title bar above the body: the body is what is
    // left below the caption, and the position is that of the outer frame.
    setFixedSize(outer.width(), outer.height() - caption);
    move(outer.topLeft());
}

void progress_window::show_window(bool animate) {
    fade_->stop();
    if (animate) {
        setWindowOpacity(0.0);
        show();
        fade_->start();
    } else {
        setWindowOpacity(1.0);
        show();
    }
}

void progress_window::hide_window() {
    fade_->stop();
    hide();
    setWindowOpacity(1.0);
}

void progress_window::set_caption(const QString& text) { setWindowTitle(text); }

void progress_window::set_range(int maximum) {
    maximum_ = maximum;
    // An empty range would show Qt's busy indicator: keep a range of one and
    // the bar empty instead.
    bar_->setRange(0, std::max(maximum, 1));
    bar_->setValue(std::clamp(bar_->value(), 0, std::max(maximum_, 0)));
}

void progress_window::set_position(int position) {
    bar_->setValue(std::clamp(position, 0, std::max(maximum_, 0)));
}

void progress_window::redraw() {
    if (isVisible()) repaint();
}

void progress_window::dispatch_pending() { QCoreApplication::sendPostedEvents(this, 0); }

}  // namespace tb
