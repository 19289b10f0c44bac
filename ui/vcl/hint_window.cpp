#include "ui/vcl/hint_window.h"

#include <QFontMetrics>
#include <QPainter>

#include "ui/vcl/colors.h"

namespace tb::vcl {

HintWindow::HintWindow() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    hide_timer_.setSingleShot(true);
    connect(&hide_timer_, &QTimer::timeout, this, [this] { ReleaseHint(); });
}

QRect HintWindow::CalcHintRect(int max_width, const QString& hint) {
    const QFontMetrics fm(font());
    const QRect text = fm.boundingRect(QRect(0, 0, std::max(max_width - 6, 1), 1 << 16),
                                       Qt::TextWordWrap | Qt::AlignLeft, hint);
    return QRect(0, 0, text.width() + 6, text.height() + 4);
}

void HintWindow::ActivateHint(const QRect& screen_rect, const QString& hint) {
    hint_ = hint;
    setGeometry(screen_rect);
    show();
    raise();
    update();
    if (timeout_ > 0)
        hide_timer_.start(timeout_);
    else
        hide_timer_.stop();
}

void HintWindow::ReleaseHint() {
    hide_timer_.stop();
    hide();
}

void HintWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), to_qcolor(clInfoBk));
    p.setPen(to_qcolor(clWindowFrame));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(to_qcolor(clInfoText));
    p.drawText(rect().adjusted(3, 2, -3, -2), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, hint_);
}

}  // namespace tb::vcl
