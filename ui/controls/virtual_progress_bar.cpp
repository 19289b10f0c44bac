#include "ui/controls/virtual_progress_bar.h"

#include <QPainter>

#include "ui/vcl/colors.h"
#include "ui/vcl/fonts.h"

namespace tb {

TVirtualProgressBar::TVirtualProgressBar(QWidget* parent) : QProgressBar(parent) {
    setFont(vcl::default_control_font());
    setTextVisible(false);
    setRange(0, 100);
    setValue(0);
    resize(150, 16);
}

void TVirtualProgressBar::setSmooth(bool on) {
    smooth_ = on;
    update();
}

void TVirtualProgressBar::paintEvent(QPaintEvent* e) {
    QProgressBar::paintEvent(e);
    if (smooth_ || maximum() <= minimum()) return;
    // Block gaps across the filled part.
    QPainter p(this);
    const int filled = static_cast<int>(double(value() - minimum()) / (maximum() - minimum()) * (width() - 4));
    const QColor gap = vcl::to_qcolor(vcl::clBtnFace);
    for (int x = 2 + 9; x < 2 + filled; x += 10) p.fillRect(QRect(x, 2, 2, height() - 4), gap);
}

}  // namespace tb
