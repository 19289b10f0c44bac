#include "ui/controls/virtual_panel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

#include "ui/markup/draw_helpers.h"
#include "ui/vcl/canvas.h"
#include "ui/vcl/fonts.h"
#include "ui/vcl/themes.h"

namespace tb {

using vcl::Rect;

TVirtualPanel::TVirtualPanel(QWidget* parent) : QWidget(parent) {
    setFont(vcl::default_control_font());
    resize(185, 41);
    new vcl::AlignLayout(this);
    update_client();
}

void TVirtualPanel::setCaption(const QString& text) {
    caption_ = text;
    update();
}

void TVirtualPanel::setColor(vcl::tcolor c) {
    color_ = c;
    update();
}

void TVirtualPanel::setResized(bool on) {
    resized_ = on;
    update_client();
    update();
}

void TVirtualPanel::setShowCaption(t_showcaption v) {
    show_caption_ = v;
    update_client();
    update();
}

void TVirtualPanel::setBevelBorder(t_bevel v) {
    bevel_border_ = v;
    update_client();
    update();
}

void TVirtualPanel::setBevelOuter(t_bevel v) {
    bevel_outer_ = v;
    update_client();
    update();
}

void TVirtualPanel::setBevelInner(t_bevel v) {
    bevel_inner_ = v;
    update_client();
    update();
}

void TVirtualPanel::setBevelWidth(int v) {
    bevel_width_ = std::max(v, 1);
    update_client();
    update();
}

void TVirtualPanel::setBorderWidth(int v) {
    border_width_ = std::max(v, 0);
    update_client();
    update();
}

void TVirtualPanel::setAreaStyle(t_areastyle v) {
    area_style_ = v;
    update();
}

void TVirtualPanel::setUseThemes(bool on) {
    use_themes_ = on;
    update();
}

int TVirtualPanel::frame_width() const { return bevel_border_ == bvNone ? 0 : 2; }

int TVirtualPanel::bevel_total() const {
    return (bevel_outer_ != bvNone ? bevel_width_ : 0) + border_width_ + (bevel_inner_ != bvNone ? bevel_width_ : 0);
}

int TVirtualPanel::caption_height() const {
    switch (show_caption_) {
        case scNone: return 0;
        case scText: return QFontMetrics(font()).boundingRect(QStringLiteral("Hg")).height() + 2;
        default: {
            const int small = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) * 3 / 4;
            return small + (bevel_border_ != bvNone ? 2 : 0);
        }
    }
}

QRect TVirtualPanel::strip_rect() const {
    if (!resized_) return QRect();
    const int s = resized_strip_;
    const int f = frame_width();
    const QRect inner = rect().adjusted(f, f, -f, -f);
    switch (Align()) {
        case vcl::alTop: return QRect(inner.left(), inner.bottom() + 1 - s, inner.width(), s);
        case vcl::alBottom: return QRect(inner.left(), inner.top(), inner.width(), s);
        case vcl::alLeft: return QRect(inner.right() + 1 - s, inner.top(), s, inner.height());
        case vcl::alRight: return QRect(inner.left(), inner.top(), s, inner.height());
        default: return QRect();
    }
}

QRect TVirtualPanel::client_rect() const {
    const int f = frame_width();
    QRect r = rect().adjusted(f, f, -f, -f);
    const QRect strip = strip_rect();
    if (!strip.isEmpty()) {
        switch (Align()) {
            case vcl::alTop: r.setBottom(r.bottom() - strip.height()); break;
            case vcl::alBottom: r.setTop(r.top() + strip.height()); break;
            case vcl::alLeft: r.setRight(r.right() - strip.width()); break;
            case vcl::alRight: r.setLeft(r.left() + strip.width()); break;
            default: break;
        }
    }
    r.setTop(r.top() + caption_height());
    const int b = bevel_total();
    return r.adjusted(b, b, -b, -b);
}

void TVirtualPanel::update_client() {
    auto* layout = vcl::align_layout(this);
    if (!layout) return;
    const QRect c = client_rect();
    layout->setContentsMargins(c.left(), c.top(), width() - c.right() - 1, height() - c.bottom() - 1);
    layout->realign();
}

void TVirtualPanel::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    update_client();
}

int TVirtualPanel::max_drag_size() const {
    QWidget* parent = parentWidget();
    if (!parent) return std::max(height(), width());
    const bool vertical = Align() == vcl::alTop || Align() == vcl::alBottom;
    const int own = vertical ? height() : width();
    for (QWidget* w : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w != this && !w->isHidden() && vcl::align_of(w) == vcl::alClient)
            return own + (vertical ? w->height() : w->width()) - min_size_;
    }
    return vertical ? parent->height() : parent->width();
}

bool TVirtualPanel::on_strip(QPoint p) const {
    const QRect s = strip_rect();
    return !s.isEmpty() && s.contains(p);
}

void TVirtualPanel::set_bounds_keeping(const QRect& r) {
    QWidget* parent = parentWidget();
    const vcl::Align a = Align();
    const bool side = a == vcl::alTop || a == vcl::alBottom || a == vcl::alLeft || a == vcl::alRight;
    if (!parent || isHidden() || !resized_ || !side) {
        setGeometry(r);
        return;
    }
    const QRect old = geometry();
    int dx = 0, dy = 0;
    switch (a) {
        case vcl::alTop: dy = r.top() - old.top(); break;
        case vcl::alBottom: dy = (r.top() + r.height()) - (old.top() + old.height()); break;
        case vcl::alLeft: dx = r.left() - old.left(); break;
        case vcl::alRight: dx = (r.left() + r.width()) - (old.left() + old.width()); break;
        default: break;
    }
    auto* layout = vcl::align_layout(parent);
    if (layout) layout->disable_align();
    for (QWidget* w : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != this && !w->isHidden() && vcl::align_of(w) == a) w->move(w->x() + dx, w->y() + dy);
    setGeometry(r);
    if (layout) layout->enable_align();
}

bool TVirtualPanel::event(QEvent* e) {
    if (OnMessage) {
        bool handled = false;
        OnMessage(e, handled);
        if (handled) return true;
    }
    if (e->type() == QEvent::FontChange) update_client();
    return QWidget::event(e);
}

void TVirtualPanel::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && on_strip(e->position().toPoint())) {
        dragging_ = true;
        const bool vertical = Align() == vcl::alTop || Align() == vcl::alBottom;
        const QPoint p = mapToParent(e->position().toPoint());
        drag_start_ = vertical ? p.y() : p.x();
        drag_size_ = vertical ? height() : width();
        drag_max_ = std::max(max_drag_size(), min_size_);
        e->accept();
        return;
    }
    QWidget::mousePressEvent(e);
}

void TVirtualPanel::mouseMoveEvent(QMouseEvent* e) {
    const vcl::Align a = Align();
    const bool vertical = a == vcl::alTop || a == vcl::alBottom;
    if (dragging_) {
        const QPoint p = mapToParent(e->position().toPoint());
        const int delta = (vertical ? p.y() : p.x()) - drag_start_;
        int size = drag_size_ + ((a == vcl::alTop || a == vcl::alLeft) ? delta : -delta);
        size = std::clamp(size, min_size_, drag_max_);
        QRect g = geometry();
        switch (a) {
            case vcl::alTop: g.setHeight(size); break;
            case vcl::alBottom: g.setTop(g.bottom() + 1 - size); break;
            case vcl::alLeft: g.setWidth(size); break;
            case vcl::alRight: g.setLeft(g.right() + 1 - size); break;
            default: break;
        }
        setGeometry(g);
        if (auto* layout = vcl::align_layout(parentWidget())) layout->realign();
        e->accept();
        return;
    }
    if (on_strip(e->position().toPoint()))
        setCursor(vertical ? Qt::SizeVerCursor : Qt::SizeHorCursor);
    else
        unsetCursor();
    QWidget::mouseMoveEvent(e);
}

void TVirtualPanel::mouseReleaseEvent(QMouseEvent* e) {
    if (dragging_ && e->button() == Qt::LeftButton) {
        dragging_ = false;
        e->accept();
        return;
    }
    QWidget::mouseReleaseEvent(e);
}

void TVirtualPanel::paint_grip(QPainter& p, const QRect& strip) {
    const bool horizontal = strip.width() > strip.height();
    const int length = grip_marks_ * 4;
    const QColor mark = vcl::color_to_rgb(color_) == vcl::clGray ? QColor(Qt::black) : QColor(128, 128, 128);
    p.setPen(mark);
    const int along = horizontal ? strip.left() + (strip.width() - length) / 2 : strip.top() + (strip.height() - length) / 2;
    for (int i = 0; i < grip_marks_; ++i) {
        const int at = along + i * 4 + 1;
        if (horizontal)
            p.drawLine(at, strip.bottom(), at + strip.height() - 1, strip.top());   // "/"
        else
            p.drawLine(strip.left(), at + strip.width() - 1, strip.right(), at);
    }
}

void TVirtualPanel::paintEvent(QPaintEvent*) {
    vcl::Canvas c(this);
    QPainter& p = c.painter();
    const int f = frame_width();
    // Window frame.
    if (bevel_border_ != bvNone) {
        const bool sunken = bevel_border_ == bvLowered;
        const QColor a = vcl::to_qcolor(sunken ? vcl::clBtnShadow : vcl::clBtnHighlight);
        const QColor b = vcl::to_qcolor(sunken ? vcl::clBtnHighlight : vcl::clBtnShadow);
        const QColor a2 = vcl::to_qcolor(sunken ? vcl::cl3DDkShadow : vcl::cl3DLight);
        const QColor b2 = vcl::to_qcolor(sunken ? vcl::cl3DLight : vcl::cl3DDkShadow);
        const QRect r = rect();
        p.fillRect(QRect(0, 0, r.width(), 1), a);
        p.fillRect(QRect(0, 0, 1, r.height()), a);
        p.fillRect(QRect(0, r.height() - 1, r.width(), 1), b);
        p.fillRect(QRect(r.width() - 1, 0, 1, r.height()), b);
        p.fillRect(QRect(1, 1, r.width() - 2, 1), a2);
        p.fillRect(QRect(1, 1, 1, r.height() - 2), a2);
        p.fillRect(QRect(1, r.height() - 2, r.width() - 2, 1), b2);
        p.fillRect(QRect(r.width() - 2, 1, 1, r.height() - 2), b2);
    }
    // Resize strip with its grip.
    const QRect strip = strip_rect();
    if (!strip.isEmpty()) {
        p.fillRect(strip, vcl::to_qcolor(color_));
        paint_grip(p, strip);
    }
    // The area inside frame and strip.
    QRect area = rect().adjusted(f, f, -f, -f);
    if (!strip.isEmpty()) {
        switch (Align()) {
            case vcl::alTop: area.setBottom(strip.top() - 1); break;
            case vcl::alBottom: area.setTop(strip.bottom() + 1); break;
            case vcl::alLeft: area.setRight(strip.left() - 1); break;
            case vcl::alRight: area.setLeft(strip.right() + 1); break;
            default: break;
        }
    }
    // Background.
    const Rect ar = Rect::from(area);
    if (use_themes_ && vcl::themes_active()) {
        vcl::theme_draw_header(p, area, vcl::theme_state::normal, this);
    } else if (area_style_ == asVGradient || area_style_ == asHGradient) {
        gradient_fill(c, ar, blend_colors(vcl::clWhite, color_, 88), color_, area_style_ == asVGradient);
    } else {
        p.fillRect(area, vcl::to_qcolor(color_));
    }
    // Bevels: outer, border in the panel colour, inner.
    Rect br = ar;
    auto bevel = [&](t_bevel kind) {
        if (kind == bvNone) return;
        const QColor tl = vcl::to_qcolor(kind == bvRaised ? vcl::clBtnHighlight : vcl::clBtnShadow);
        const QColor rb = vcl::to_qcolor(kind == bvRaised ? vcl::clBtnShadow : vcl::clBtnHighlight);
        for (int i = 0; i < bevel_width_; ++i) {
            p.fillRect(QRect(br.left, br.top, br.width(), 1), tl);
            p.fillRect(QRect(br.left, br.top, 1, br.height()), tl);
            p.fillRect(QRect(br.left, br.bottom - 1, br.width(), 1), rb);
            p.fillRect(QRect(br.right - 1, br.top, 1, br.height()), rb);
            br = br.inflated(-1, -1);
        }
    };
    bevel(bevel_outer_);
    br = br.inflated(-border_width_, -border_width_);
    bevel(bevel_inner_);
    // Caption band.
    const int band = caption_height();
    if (band > 0) {
        const QRect b(br.left, br.top, br.width(), band);
        if (show_caption_ == scText) {
            p.fillRect(b, vcl::to_qcolor(color_));
            p.setPen(vcl::to_qcolor(vcl::clBtnText));
            p.setFont(font());
            p.drawText(b.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption_);
        } else {
            const bool active = show_caption_ == scActiveWindow;
            gradient_fill(c, Rect::from(b), active ? vcl::clActiveCaption : vcl::clInactiveCaption,
                          active ? vcl::clGradientActiveCaption : vcl::clGradientInactiveCaption, false);
            int x = b.left() + 2;
            const QIcon icon = window()->windowIcon();
            if (!icon.isNull()) {
                const int s = b.height() - 2;
                icon.paint(&p, QRect(x, b.top() + 1, s, s));
                x += s + 2;
            }
            QFont bold = font();
            bold.setBold(true);
            p.setFont(bold);
            p.setPen(vcl::to_qcolor(active ? vcl::clCaptionText : vcl::clInactiveCaptionText));
            p.drawText(QRect(x, b.top(), b.right() - x, b.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                       caption_);
        }
    }
}

}  // namespace tb
