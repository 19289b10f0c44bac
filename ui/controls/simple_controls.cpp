#include "ui/controls/simple_controls.h"

#include <QPainter>
#include <QStyle>

#include "ui/vcl/fonts.h"

namespace tb {

TInfoX::TInfoX(QWidget* parent) : vcl::StatusBar(parent) { setFont(vcl::default_control_font()); }

TLablX::TLablX(QWidget* parent) : QLabel(parent) {
    setFont(vcl::default_control_font());
    setTextFormat(Qt::PlainText);
}

void TLablX::paintEvent(QPaintEvent* e) {
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QString caption = text();
    if (textFormat() != Qt::PlainText || wordWrap() || caption.contains(QLatin1Char('\n')) ||
        fontMetrics().horizontalAdvance(caption) <= room.width()) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    const QString shown = fontMetrics().elidedText(caption, Qt::ElideRight, room.width());
    // The cut text starts at the left edge whatever the alignment says.
    const Qt::Alignment a = (alignment() & Qt::AlignVertical_Mask) | Qt::AlignLeft;
    style()->drawItemText(&p, room, static_cast<int>(a), palette(), isEnabled(), shown, foregroundRole());
}

TButnX::TButnX(QWidget* parent) : TVirtualSpeedButton(parent) { setFont(vcl::default_control_font()); }

}  // namespace tb
