#include "ui/markup/text_view.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <numeric>

#include "core/base/lang.h"
#include "core/base/messages.h"
#include "core/base/progress.h"
#include "core/base/win_helpers.h"
#include "ui/markup/tag_text.h"
#include "ui/vcl/application.h"
#include "ui/vcl/keys.h"
#include "ui/vcl/window_helpers.h"
#include "ui/vcl/printers.h"

namespace tb {

namespace {

constexpr std::array<int, 10> zoom_steps{25, 50, 75, 100, 150, 200, 500, 1000, 1500, 2000};

constexpr unsigned text_flags = vcl::dtSingleLine | vcl::dtVCenter | vcl::dtNoClip | vcl::dtNoPrefix;

// The two extents of a mapping reduced by their common divisor.
void reduce(int& window, int& viewport) {
    const int g = std::gcd(window, viewport);
    if (g > 1) {
        window /= g;
        viewport /= g;
    }
}

// A copy of a mark-up picture whose top-left colour is see-through.
QImage transparent_copy(const QImage& picture) {
    if (picture.isNull()) return picture;
    QImage copy = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = copy.pixel(0, 0);
    for (int y = 0; y < copy.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(copy.scanLine(y));
        for (int x = 0; x < copy.width(); ++x)
            if (line[x] == key) line[x] = qRgba(0, 0, 0, 0);
    }
    return copy;
}

}  // namespace

// The layout hook of the tag renderer while a view lays mark-up out.
struct text_hook {
    t_textcontrol* view;
    vcl::Canvas* canvas;
    static void run(t_tagrun r) {
        auto* self = static_cast<text_hook*>(r.data);
        self->view->tagrun(*self->canvas, r.text, r.length, r.picture, r.rect, r.id);
    }
};

t_textcontrol::t_textcontrol(QWidget* parent) : QAbstractScrollArea(parent), blocks_(this) {
    ViewFont = vcl::Font::from_qfont(vcl::default_control_font(), vcl::clWindowText);
    color_ = vcl::clWindow;
    resize(185, 41);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::StyledPanel);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    blocks_.clear(tolayout(LeftMargin, false), tolayout(TopMargin, true));
    updatebars();
}

t_textcontrol::~t_textcontrol() {
    if (created_ && OnDestroyHandle) OnDestroyHandle(*this);
}

void t_textcontrol::showEvent(QShowEvent* e) {
    QAbstractScrollArea::showEvent(e);
    if (!created_) {
        created_ = true;
        if (OnCreateHandle) OnCreateHandle(*this);
    }
}

void t_textcontrol::setScrollBars(scroll_bars s) {
    scrollbars_ = s;
    updatebars();
}

void t_textcontrol::setBorderStyle(border_style b) {
    border_ = b;
    setFrameShape(b == bsSingle ? QFrame::StyledPanel : QFrame::NoFrame);
}

void t_textcontrol::setColor(vcl::tcolor c) {
    color_ = c;
    viewport()->update();
}

// ---------------------------------------------------------------- mapping

void t_textcontrol::applymapping(vcl::Canvas& canvas) const {
    int wx = twips_per_inch * 100, wy = twips_per_inch * 100;
    int vx = viewport()->logicalDpiX() * zoom_, vy = viewport()->logicalDpiY() * zoom_;
    reduce(wx, vx);
    reduce(wy, vy);
    canvas.set_mapping(QSize(wx, wy), QSize(vx, vy));
}

int t_textcontrol::todevice(int layout, bool vertical) const {
    const long long dpi = vertical ? viewport()->logicalDpiY() : viewport()->logicalDpiX();
    return static_cast<int>(static_cast<long long>(layout) * dpi * zoom_ / (100LL * twips_per_inch));
}

int t_textcontrol::tolayout(int device, bool vertical) const {
    const long long dpi = vertical ? viewport()->logicalDpiY() : viewport()->logicalDpiX();
    return static_cast<int>(static_cast<long long>(device) * 100LL * twips_per_inch / (dpi * zoom_));
}

QPoint t_textcontrol::clienttolayout(QPoint client) const {
    return QPoint(tolayout(client.x() - xoff_, false), tolayout(client.y() + yoff_, true));
}

void t_textcontrol::withcanvas(const std::function<void(vcl::Canvas&)>& f) const {
    QImage surface(1, 1, QImage::Format_ARGB32_Premultiplied);
    surface.setDotsPerMeterX(viewport()->logicalDpiX() * 10000 / 254);
    surface.setDotsPerMeterY(viewport()->logicalDpiY() * 10000 / 254);
    vcl::Canvas canvas(&surface);
    applymapping(canvas);
    canvas.font = ViewFont;
    f(canvas);
}

// ---------------------------------------------------------------- content

void t_textcontrol::clear() {
    clicked_ = nullptr;
    zoom_ = 100;
    blocks_.clear(tolayout(LeftMargin, false), tolayout(TopMargin, true));
    updatebars();
    setoffset(0, 0);
    viewport()->update();
}

void t_textcontrol::tagrun(vcl::Canvas& canvas, const QChar* text, int length, const QImage* picture,
                           const vcl::Rect& rect, int id) {
    if (length < 0) {
        blocks_.addpicture(picture ? transparent_copy(*picture) : QImage(), rect, id);
    } else if (length > 0) {
        blocks_.addrun(canvas, QString(text, length), rect, id);
    }
}

void t_textcontrol::addtagtext(const QString& text) {
    withcanvas([&](vcl::Canvas& c) {
        const int x = LeftMargin;
        int y = TopMargin;
        if (const t_textblock* last = blocks_.last()) {
            // One empty line of the last block's height below it; the
            // renderer takes the start in device pixels.
            const int below = last->rect.bottom + (last->rect.bottom - last->rect.top);
            y = (below * c.viewport_ext().height() + c.window_ext().height() - 1) / c.window_ext().height();
        }
        vcl::Rect r{x, y, x, y};
        t_htmlstruct style = default_htmlstruct();
        style.fontname = ViewFont.name;
        style.fontsize = ViewFont.size;
        style.fontcolor = ViewFont.color;
        style.spacing = 1;
        style.indent = 0;
        text_hook hook{this, &c};
        const t_taghook previous = set_tag_hook(&text_hook::run, &hook);
        try {
            draw_tagtext(c, r, text, true, &style);
        } catch (...) {
            set_tag_hook(previous, nullptr);
            throw;
        }
        set_tag_hook(previous, nullptr);
    });
    updatebars();
    viewport()->update();
}

void t_textcontrol::addpicture(const QImage& graphic, const QRect& rect) {
    const vcl::Rect r{tolayout(rect.left(), false), tolayout(rect.top(), true),
                      tolayout(rect.left() + rect.width(), false), tolayout(rect.top() + rect.height(), true)};
    blocks_.addpicture(graphic, r, current_tag_id());
    updatebars();
    viewport()->update();
}

// ---------------------------------------------------------------- scrolling

void t_textcontrol::updatebars() {
    syncing_ = true;
    const int ch = todevice(blocks_.contentheight(), true);
    const int cw = todevice(blocks_.contentwidth(), false);
    const bool vertical = scrollbars_ == ssVertical || scrollbars_ == ssBoth;
    const bool horizontal = scrollbars_ == ssHorizontal || scrollbars_ == ssBoth;
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    QScrollBar* v = verticalScrollBar();
    const int vmax = std::max(0, ch + 1 - viewport()->height());
    v->setRange(0, vertical ? vmax : 0);
    v->setPageStep(std::max(1, viewport()->height() - 10));
    v->setSingleStep(std::max(1, todevice(blocks_.linestep(), true)));
    v->setEnabled(vmax > 0);
    QScrollBar* h = horizontalScrollBar();
    const int hmax = std::max(0, cw + 1 - viewport()->width());
    h->setRange(0, horizontal ? hmax : 0);
    h->setPageStep(std::max(1, viewport()->width() - 10));
    int w_width = 8;
    withcanvas([&](vcl::Canvas& c) { w_width = todevice(c.TextWidth(QStringLiteral("W")), false); });
    h->setSingleStep(std::max(1, w_width));
    h->setEnabled(hmax > 0);
    syncing_ = false;
    const int y = std::clamp(yoff_, 0, vmax);
    const int x = std::clamp(xoff_, -hmax, 0);
    if (y != yoff_ || x != xoff_) setoffset(x, y);
}

void t_textcontrol::setoffset(int x, int y) {
    horizontalScrollBar()->setValue(-x);
    verticalScrollBar()->setValue(y);
    xoff_ = -horizontalScrollBar()->value();
    yoff_ = verticalScrollBar()->value();
    viewport()->update();
}

void t_textcontrol::scrollContentsBy(int, int) {
    xoff_ = -horizontalScrollBar()->value();
    yoff_ = verticalScrollBar()->value();
    if (!syncing_) viewport()->update();
}

void t_textcontrol::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    updatebars();
}

// ---------------------------------------------------------------- zoom

int t_textcontrol::zoomstep(int percent, bool up) {
    if (up) {
        for (int s : zoom_steps)
            if (s > percent) return s;
        return zoom_max;
    }
    for (auto it = zoom_steps.rbegin(); it != zoom_steps.rend(); ++it)
        if (*it < percent) return *it;
    return zoom_min;
}

void t_textcontrol::setzoom(int percent) {
    percent = std::clamp(percent, zoom_min, zoom_max);
    if (percent == zoom_) return;
    const int lx = tolayout(-xoff_, false), ly = tolayout(yoff_, true);
    zoom_ = percent;
    withcanvas([&](vcl::Canvas& c) { blocks_.reflow(c); });
    updatebars();
    setoffset(-todevice(lx, false), todevice(ly, true));
    viewport()->update();
}

void t_textcontrol::zoomin() { setzoom(zoomstep(zoom_, true)); }
void t_textcontrol::zoomout() { setzoom(zoomstep(zoom_, false)); }

// ---------------------------------------------------------------- selection and clipboard

void t_textcontrol::selectall() {
    blocks_.anchor = QPoint(0, 0);
    blocks_.caret = QPoint(blocks_.contentwidth(), blocks_.contentheight());
    viewport()->update();
}

QString t_textcontrol::selectedtext() {
    QString text;
    withcanvas([&](vcl::Canvas& c) { text = blocks_.selectedtext(c); });
    return text;
}

void t_textcontrol::copytoclipboard() {
    const QString text = blocks_.hasselection() ? selectedtext() : QString();
    save_keyboard_layout();
    set_russian_layout();
    QGuiApplication::clipboard()->setText(text);
    restore_keyboard_layout();
}

// ---------------------------------------------------------------- painting

void t_textcontrol::drawblock(vcl::Canvas& c, const t_textblock& b) {
    if (b.kind == t_textblock::picture) {
        c.brush.color = color_;
        c.brush.style = vcl::bsSolid;
        c.FillRect(b.rect);
        if (b.graphic && !b.graphic->isNull()) c.StretchDraw(b.rect, *b.graphic);
        return;
    }
    if (!b.font) return;
    int from = 0, to = 0;
    const bool selected = blocks_.selectedpart(c, b, from, to);
    b.font->apply(c);
    c.brush.style = vcl::bsClear;
    vcl::Rect r = b.rect;
    c.DrawText(b.chars, r, text_flags);
    if (!selected) return;
    const int a = b.rect.left + c.TextWidth(b.chars.left(from));
    const int z = b.rect.left + c.TextWidth(b.chars.left(to));
    const vcl::Rect part{a, b.rect.top, z, b.rect.bottom};
    QPainter& p = c.painter();
    p.save();
    p.setClipRect(part.qrect(), Qt::IntersectClip);
    c.brush.color = vcl::clHighlight;
    c.brush.style = vcl::bsSolid;
    c.FillRect(part);
    c.brush.style = vcl::bsClear;
    c.font.color = vcl::clHighlightText;
    r = b.rect;
    c.DrawText(b.chars, r, text_flags);
    p.restore();
}

void t_textcontrol::paintEvent(QPaintEvent* e) {
    QPainter p(viewport());
    p.fillRect(e->rect(), vcl::to_qcolor(color_));
    try {
        p.translate(xoff_, -yoff_);
        vcl::Canvas c(p);
        applymapping(c);
        const QRect clip = e->rect();
        const QPoint lt = clienttolayout(clip.topLeft());
        const QPoint rb = clienttolayout(clip.bottomRight() + QPoint(1, 1));
        for (int i = 0; i < blocks_.count(); ++i) {
            const t_textblock& b = *blocks_.block(i);
            const bool outside =
                b.rect.right < lt.x() || b.rect.left > rb.x() || b.rect.bottom < lt.y() || b.rect.top > rb.y();
            if (outside) continue;
            drawblock(c, b);
        }
    } catch (...) {
        // What cannot be drawn stays blank.
    }
}

// ---------------------------------------------------------------- keys and mouse

bool t_textcontrol::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (vcl::clipboard_key_of(k) == vcl::clipboard_key::copy ||
            (vcl::vk_from_event(k) == 'A' && vcl::shift_of(k) == ss_ctrl)) {
            e->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(e);
}

void t_textcontrol::keyPressEvent(QKeyEvent* e) {
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    if (vcl::clipboard_key_of(e) == vcl::clipboard_key::copy) {
        copytoclipboard();
    } else if (vcl::vk_from_event(e) == 'A' && vcl::shift_of(e) == ss_ctrl) {
        selectall();
    } else {
        switch (e->key()) {
            case Qt::Key_Up: v->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
            case Qt::Key_Down: v->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
            case Qt::Key_Left: h->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
            case Qt::Key_Right: h->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
            case Qt::Key_PageUp: v->triggerAction(QAbstractSlider::SliderPageStepSub); break;
            case Qt::Key_PageDown: v->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
            case Qt::Key_Home: v->triggerAction(QAbstractSlider::SliderToMinimum); break;
            case Qt::Key_End: v->triggerAction(QAbstractSlider::SliderToMaximum); break;
            default: QAbstractScrollArea::keyPressEvent(e); return;
        }
    }
    e->accept();
}

void t_textcontrol::wheelEvent(QWheelEvent* e) {
    const int delta = e->angleDelta().y();
    if (delta > 0)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (delta < 0)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    e->accept();
}

void t_textcontrol::mousePressEvent(QMouseEvent* e) {
    lastpos_ = e->position().toPoint();
    const QPoint lp = clienttolayout(lastpos_);
    clicked_ = blocks_.blockat(lp);
    setFocus(Qt::MouseFocusReason);
    if (e->button() == Qt::LeftButton && e->buttons() == Qt::LeftButton && e->modifiers() == Qt::NoModifier) {
        blocks_.anchor = blocks_.caret = lp;
        selecting_ = true;
        viewport()->update();
    }
    if (OnMouseDown) vcl::guarded([&] { OnMouseDown(*this, e->button(), lastpos_); });
    e->accept();
}

void t_textcontrol::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    if (selecting_ && e->buttons() == Qt::LeftButton) {
        // Outside the client area the view scrolls one line toward the
        // pointer in each direction it is outside.
        QScrollBar* v = verticalScrollBar();
        QScrollBar* h = horizontalScrollBar();
        if (p.y() < 0) v->triggerAction(QAbstractSlider::SliderSingleStepSub);
        if (p.y() > viewport()->height()) v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        if (p.x() < 0) h->triggerAction(QAbstractSlider::SliderSingleStepSub);
        if (p.x() > viewport()->width()) h->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        blocks_.caret = clienttolayout(p);
        viewport()->update();
    }
    if (OnMouseMove) vcl::guarded([&] { OnMouseMove(*this, p); });
    e->accept();
}

void t_textcontrol::mouseReleaseEvent(QMouseEvent* e) {
    selecting_ = false;
    if (OnMouseUp) vcl::guarded([&] { OnMouseUp(*this, e->button(), e->position().toPoint()); });
    if (e->button() == Qt::LeftButton && OnClick) vcl::guarded([&] { OnClick(*this); });
    e->accept();
}

void t_textcontrol::mouseDoubleClickEvent(QMouseEvent* e) {
    lastpos_ = e->position().toPoint();
    clicked_ = blocks_.blockat(clienttolayout(lastpos_));
    if (OnDblClick) vcl::guarded([&] { OnDblClick(*this); });
    e->accept();
}

QMenu* t_textcontrol::buildmenu() {
    if (!menu_) menu_ = new QMenu(this);
    menu_->clear();
    const bool ru = lang_russian;
    QAction* a = menu_->addAction(ru ? QStringLiteral("Копировать") : QStringLiteral("Copy"));
    a->setEnabled(blocks_.hasselection());
    QObject::connect(a, &QAction::triggered, this, [this] { copytoclipboard(); });
    a = menu_->addAction(ru ? QStringLiteral("Увеличить") : QStringLiteral("Zoom in"));
    a->setEnabled(zoom_ < zoom_max);
    QObject::connect(a, &QAction::triggered, this, [this] { zoomin(); });
    a = menu_->addAction(ru ? QStringLiteral("Уменьшить") : QStringLiteral("Zoom out"));
    a->setEnabled(zoom_ > zoom_min);
    QObject::connect(a, &QAction::triggered, this, [this] { zoomout(); });
    a = menu_->addAction(ru ? QStringLiteral("Масштаб 100%") : QStringLiteral("Zoom 100%"));
    QObject::connect(a, &QAction::triggered, this, [this] { setzoom(100); });
    a = menu_->addAction(ru ? QStringLiteral("Печать") : QStringLiteral("Print"));
    QObject::connect(a, &QAction::triggered, this, [this] { vcl::guarded([this] { print(); }); });
    menu_->addSeparator();
    a = menu_->addAction(ru ? QStringLiteral("Выделить все") : QStringLiteral("Select all"));
    QObject::connect(a, &QAction::triggered, this, [this] { selectall(); });
    return menu_;
}

void t_textcontrol::contextMenuEvent(QContextMenuEvent* e) {
    QMenu* m = PopupMenu ? PopupMenu : buildmenu();
    m->popup(e->globalPos());
    e->accept();
}

// ---------------------------------------------------------------- printing

void t_textcontrol::print() {
    std::unique_ptr<QPrinter> printer = vcl::make_default_printer();
    if (!printer) raise_error(lang_russian ? "Не удалось начать печать на принтере." : "Cannot start printing.");
    printer->setDocName(QStringLiteral("text"));
    printer->setFullPage(true);
    QPainter p;
    if (!p.begin(printer.get()))
        raise_error(lang_russian ? "Не удалось начать печать на принтере." : "Cannot start printing.");
    const int dpix = printer->logicalDpiX(), dpiy = printer->logicalDpiY();
    int wx = twips_per_inch, wy = twips_per_inch, vx = dpix, vy = dpiy;
    reduce(wx, vx);
    reduce(wy, vy);
    const QRect paper = printer->paperRect(QPrinter::DevicePixel).toRect();
    const QRect page = printer->pageRect(QPrinter::DevicePixel).toRect();
    const int offx = page.left() - paper.left();
    const int offy = page.top() - paper.top();
    const int height = paper.height();
    auto dev = [&](int layout) { return static_cast<int>(static_cast<long long>(layout) * vy / wy); };
    const char* caption = lang_russian ? " Печать... Страница " : " Printing... Page ";
    int pageno = 1;
    int originy = offy;
    show_progress(caption + std::to_string(pageno), blocks_.count());
    try {
        for (int i = 0; i < blocks_.count(); ++i) {
            const t_textblock& b = *blocks_.block(i);
            if (dev(b.rect.bottom) + originy > height - 2 * offy && i > 0) {
                printer->newPage();
                ++pageno;
                set_progress_text(caption + std::to_string(pageno));
                originy = offy - dev(b.rect.top);
            }
            p.resetTransform();
            p.translate(offx, originy);
            vcl::Canvas c(p);
            c.set_mapping(QSize(wx, wy), QSize(vx, vy));
            if (b.kind == t_textblock::picture) {
                c.brush.color = vcl::clWhite;
                c.brush.style = vcl::bsSolid;
                c.FillRect(b.rect);
                if (b.graphic && !b.graphic->isNull()) c.StretchDraw(b.rect, *b.graphic);
            } else if (b.font) {
                b.font->apply(c);
                c.brush.style = vcl::bsClear;
                vcl::Rect r = b.rect;
                c.DrawText(b.chars, r, text_flags);
            }
            step_progress();
        }
    } catch (...) {
        p.end();
        hide_progress();
        throw;
    }
    p.end();
    hide_progress();
}

}  // namespace tb
