#include "ui/markup/balloon_hint.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScreen>

#include <algorithm>
#include <utility>

#include "core/base/win_helpers.h"
#include "ui/markup/draw_helpers.h"

namespace tb {

namespace {

// Milliseconds a tool tip stays.
constexpr int tip_timeout_ms = 2500;

QRect screen_area() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 1024, 768);
}

// Every hint window takes the status font and hands it to the hint style.
void take_status_font(QWidget* w) {
    const font_desc& f = sys_statusfont();
    QFont q = w->font();
    if (!f.face.empty()) q.setFamily(QString::fromStdString(f.face));
    if (f.points > 0) q.setPointSize(f.points);
    w->setFont(q);
    hint_style().fontname = q.family();
    hint_style().fontsize = q.pointSize() > 0 ? q.pointSize() : hint_style().fontsize;
}

// The text measured with the hint style from the point.
vcl::Rect measure(const QWidget* w, const QString& text, int x, int y) {
    QImage surface(1, 1, QImage::Format_ARGB32_Premultiplied);
    surface.setDotsPerMeterX(w->logicalDpiX() * 10000 / 254);
    surface.setDotsPerMeterY(w->logicalDpiY() * 10000 / 254);
    vcl::Canvas c(&surface);
    vcl::Rect r{x, y, x, y};
    draw_tagtext(c, r, text, true, &hint_style());
    return r;
}

}  // namespace

t_htmlstruct& hint_style() {
    static t_htmlstruct style = [] {
        t_htmlstruct h = default_htmlstruct();
        h.fontname = QStringLiteral("MS Sans Serif");
        h.fontsize = 8;
        h.fontcolor = 0;
        h.spacing = 2;
        h.indent = 0;
        return h;
    }();
    return style;
}

// ---------------------------------------------------------------- tool tip

t_hint2::t_hint2() {
    take_status_font(this);
    set_hide_timeout(tip_timeout_ms);
}

QRect t_hint2::CalcHintRect(int, const QString& hint) {
    const vcl::Rect r = measure(this, hint, 3, 0);
    return QRect(0, 0, std::max(0, r.right - 3) + 8, std::max(0, r.bottom) + 2);
}

void t_hint2::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), vcl::to_qcolor(vcl::clInfoBk));
    vcl::Canvas c(p);
    vcl::Rect r{3, 2, width(), height()};
    draw_tagtext(c, r, hint(), false, &hint_style());
}

// ---------------------------------------------------------------- balloon

t_hint::t_hint() : color(vcl::clInfoBk) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    take_status_font(this);
}

QRect t_hint::CalcHintRect(int, const QString& hint) {
    shift = 0;
    const vcl::Rect r = measure(this, hint, leftmargin, topmargin);
    return QRect(0, 0, r.right + leftmargin, r.bottom + bottommargin + arrowheight);
}

void t_hint::activate(const QRect& rect, const QString& text) {
    QRect r = rect.translated(-(arrowx + 2), -(rect.height() + 17));
    text_ = text;
    if (r.top() < 0) r.moveTop(0);
    const QRect screen = screen_area();
    shift = 0;
    if (r.left() < screen.left()) shift = screen.left() - r.left();
    const int screen_right = screen.left() + screen.width();
    if (r.left() + r.width() > screen_right) shift = screen_right - r.left() - r.width();
    r.translate(shift, 0);
    // The screen beneath, when the desktop gives it.
    background_ = QImage();
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QPixmap shot = s->grabWindow(0, r.left(), r.top(), r.width(), r.height());
        if (!shot.isNull() && shot.size() == r.size())
            background_ = shot.toImage().convertToFormat(QImage::Format_RGB32);
    }
    setGeometry(r);
    if (entry_points().AnimateWindow) {
        // Blended in over 300 ms where the desktop animates windows.
        setWindowOpacity(0.0);
        show();
        auto* blend = new QPropertyAnimation(this, "windowOpacity", this);
        blend->setDuration(300);
        blend->setStartValue(0.0);
        blend->setEndValue(1.0);
        blend->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        setWindowOpacity(1.0);
        show();
    }
    raise();
    update();
}

QPoint t_hint::tip() const { return QPoint(arrowx - shift, height() - 1); }

bool t_hint::baseleft() const { return -shift > width() / 2; }

void t_hint::paintEvent(QPaintEvent*) {
    QImage canvas_image(size(), QImage::Format_ARGB32_Premultiplied);
    if (background_.isNull())
        canvas_image.fill(Qt::transparent);
    else
        canvas_image = background_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        vcl::Canvas c(&canvas_image);
        const int L = 0, T = 0, R = width(), B = height();
        const int h = arrowheight;
        const int Bb = B - h;
        const int ax = arrowx - shift;
        const int f = baseleft() ? 16 : 0;
        // The shadow below the body, darkening the screen beneath.
        if (!background_.isNull()) {
            shadow_line(c, L + 4, Bb, R - 3, Bb, 65);
            shadow_line(c, L + 5, Bb + 1, R - 4, Bb + 1, 70);
            shadow_line(c, L + 6, Bb + 2, R - 5, Bb + 2, 80);
            shadow_line(c, L + 8, Bb + 3, R - 7, Bb + 3, 90);
        }
        QPainterPath path;
        path.moveTo(L + ax - f, Bb - 1);
        path.lineTo(L + ax, B - 1);
        path.lineTo(L + ax + 16 - f, Bb - 1);
        path.lineTo(R - 4, Bb - 1);
        path.arcTo(QRectF(R - 7, Bb - 7, 6, 6), 270, 90);
        path.lineTo(R - 1, T + 3);
        path.arcTo(QRectF(R - 7, T, 6, 6), 0, 90);
        path.lineTo(L + 3, T);
        path.arcTo(QRectF(L, T, 6, 6), 90, 90);
        path.lineTo(L, Bb - 4);
        path.arcTo(QRectF(L, Bb - 7, 6, 6), 180, 90);
        path.closeSubpath();
        QPainter& p = c.painter();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(QColor(100, 100, 100), 1));
        p.setBrush(vcl::to_qcolor(color));
        p.drawPath(path);
        p.setRenderHint(QPainter::Antialiasing, false);
        vcl::Rect r{leftmargin, topmargin, R, B};
        draw_tagtext(c, r, text_, false, &hint_style());
    }
    QPainter out(this);
    out.setCompositionMode(QPainter::CompositionMode_Source);
    out.drawImage(0, 0, canvas_image);
}

// ---------------------------------------------------------------- application tool tips

namespace {

t_hintprepare& prepare_slot() {
    static t_hintprepare hook;
    return hook;
}

class hint_filter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
            case QEvent::ToolTip: {
                auto* w = qobject_cast<QWidget*>(watched);
                if (!w || w->toolTip().isEmpty()) return false;
                std::string text = w->toolTip().toStdString();
                if (const t_hintprepare& prepare = prepare_slot()) prepare(w, text);
                t_hint2& hint = application_hint();
                if (text.empty()) {
                    hint.ReleaseHint();
                    return true;
                }
                const QString shown = QString::fromStdString(text);
                const QRect size = hint.CalcHintRect(screen_area().width(), shown);
                const QPoint at = static_cast<QHelpEvent*>(e)->globalPos() + QPoint(0, 20);
                hint.ActivateHint(QRect(at, size.size()), shown);
                owner_ = w;
                return true;
            }
            case QEvent::Leave:
                if (watched == owner_) application_hint().ReleaseHint();
                return false;
            case QEvent::MouseButtonPress:
            case QEvent::KeyPress:
            case QEvent::Wheel:
                if (application_hint().isVisible()) application_hint().ReleaseHint();
                return false;
            default: return false;
        }
    }

private:
    QPointer<QWidget> owner_;
};

}  // namespace

t_hint2& application_hint() {
    static t_hint2* hint = new t_hint2();
    return *hint;
}

void install_hint_window() {
    static hint_filter* filter = nullptr;
    if (filter || !qApp) return;
    filter = new hint_filter();
    qApp->installEventFilter(filter);
}

t_hintprepare set_hint_prepare(t_hintprepare hook) { return std::exchange(prepare_slot(), std::move(hook)); }

}  // namespace tb
