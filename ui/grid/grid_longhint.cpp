#include "ui/grid/grid_longhint.h"

#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QToolTip>

#include <algorithm>

#include "ui/grid/memo_grid.h"
#include "ui/vcl/canvas.h"

namespace tb {

namespace {

constexpr int hint_timeout_ms = 60000;

QRect screen_area() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

tgridhint::tgridhint() {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    set_hide_timeout(hint_timeout_ms);
}

t_grid* tgridhint::grid() const { return grid_; }

void tgridhint::setgrid(t_grid* grid) {
    if (grid_ && grid_ != grid) grid_->viewport()->removeEventFilter(this);
    grid_ = grid;
}

QRect tgridhint::CalcHintRect(int max_width, const QString& hint) {
    t_grid* g = grid_;
    if (!g) return vcl::HintWindow::CalcHintRect(max_width, hint);
    int w = g->hintrect.width() + 4;
    int h = g->hintrect.height();
    if (g->CustomGrid::Options() & goHorzLine) h -= 2 * g->GridLineWidth();
    w = std::min(w, max_width - 10);
    h = std::min(h, screen_area().height() - 40);
    // The frame lies around the cell.
    return QRect(0, 0, std::max(w, 1) + 2, std::max(h, 1) + 2);
}

void tgridhint::paintEvent(QPaintEvent* e) {
    t_grid* g = grid_;
    if (!g) {
        vcl::HintWindow::paintEvent(e);
        return;
    }
    QPainter p(this);
    {
        vcl::Canvas canvas(p);
        canvas.font = vcl::Font::from_qfont(g->font());
        const vcl::Rect client{1, 1, width() - 1, height() - 1};
        try {
            g->paintcell(canvas, g->hintcell.x(), g->hintcell.y(), client, pm_nofocusrect);
        } catch (...) {
            // What could not be drawn stays blank.
        }
    }
    p.setPen(vcl::to_qcolor(vcl::clRed));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

bool tgridhint::eventFilter(QObject* watched, QEvent* e) {
    switch (e->type()) {
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::Hide: ReleaseHint(); break;
        default: break;
    }
    return vcl::HintWindow::eventFilter(watched, e);
}

void tgridhint::showEvent(QShowEvent* e) {
    vcl::HintWindow::showEvent(e);
    if (grid_) grid_->viewport()->installEventFilter(this);
}

void tgridhint::hideEvent(QHideEvent* e) {
    if (grid_) grid_->viewport()->removeEventFilter(this);
    vcl::HintWindow::hideEvent(e);
}

tgridhint& grid_longhint() {
    static tgridhint* hint = new tgridhint();
    return *hint;
}

void longhint_cancel() {
    QToolTip::hideText();
    tgridhint& h = grid_longhint();
    if (h.isVisible()) h.ReleaseHint();
}

QPoint longhint_position(QPoint screen_top_left, int overflow, int alignment) {
    QPoint p = screen_top_left - QPoint(1, 1);
    if (alignment == caRight) p.rx() -= overflow + 2;
    if (alignment == caCenter) p.rx() -= overflow / 2 + 1;
    return p;
}

bool t_grid::HintShow(QHelpEvent* e) {
    tgridhint& hint = grid_longhint();
    if (!ShowHint) {
        longhint_cancel();
        return true;
    }
    int c = -1, r = -1;
    MouseToCell(e->pos().x(), e->pos().y(), c, r);
    hintcell = QPoint(c, r);
    if (c < 0 || editorvisible()) {
        longhint_cancel();
        return true;
    }
    const vcl::Rect cell = CellRect(c, r);
    // The cell measured with its whole text.
    QImage surface(1, 1, QImage::Format_ARGB32_Premultiplied);
    surface.setDotsPerMeterX(viewport()->logicalDpiX() * 10000 / 254);
    surface.setDotsPerMeterY(viewport()->logicalDpiY() * 10000 / 254);
    {
        vcl::Canvas canvas(&surface);
        paintcell(canvas, c, r, cell, pm_measure);
    }
    hintrect = cellinfo.rect.qrect();
    const int overflow = hintrect.width() - cell.width();
    if (overflow <= 0) {
        longhint_cancel();
        return true;
    }
    const QString shown = QString::fromStdString(displaytext(c, r));
    const QString text = shown.isEmpty() ? QStringLiteral(" ") : shown;
    hint.setgrid(this);
    const QRect size = hint.CalcHintRect(screen_area().width(), text);
    const QPoint at = longhint_position(viewport()->mapToGlobal(hintrect.topLeft()), overflow, cellalign(c, r));
    hint.ActivateHint(QRect(at, size.size()), text);
    return true;
}

}  // namespace tb
