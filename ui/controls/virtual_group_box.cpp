#include "ui/controls/virtual_group_box.h"

#include <QFontMetrics>
#include <QPainter>

#include "ui/vcl/colors.h"
#include "ui/vcl/fonts.h"
#include "ui/vcl/themes.h"

namespace tb {

TVirtualGroupBox::TVirtualGroupBox(QWidget* parent) : QGroupBox(parent) {
    setFont(vcl::default_control_font());
    setFlat(false);
}

void TVirtualGroupBox::paintEvent(QPaintEvent* e) {
    if (!vcl::themes_active()) {
        QGroupBox::paintEvent(e);
        return;
    }
    QPainter p(this);
    const QFontMetrics fm(font());
    const int h = fm.height();
    const QRect frame(0, h / 2, width(), height() - h / 2);
    const QString caption = title();
    const QRect text_rect(8, 0, caption.isEmpty() ? 0 : fm.horizontalAdvance(caption) + 4, h);
    p.save();
    if (!caption.isEmpty()) p.setClipRegion(QRegion(rect()).subtracted(QRegion(text_rect)));
    // No widget for the style: it would move the frame by a caption margin of its own.
    vcl::theme_draw_groupbox(p, frame, isEnabled(), nullptr);
    p.restore();
    if (!caption.isEmpty()) {
        p.setFont(font());
        p.setPen(vcl::to_qcolor(isEnabled() ? vcl::clWindowText : vcl::clGrayText));
        p.drawText(text_rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);
    }
}

}  // namespace tb
