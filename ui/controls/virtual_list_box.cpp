#include "ui/controls/virtual_list_box.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

#include "core/base/data_list.h"
#include "core/base/display.h"
#include "ui/markup/draw_helpers.h"
#include "ui/vcl/themes.h"

namespace tb {

using vcl::Rect;

namespace {

constexpr std::int64_t search_pause_ms = 2000;
constexpr int edge_zone = 5;

std::int64_t tick_count() {
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

bool is_mouse_event(const QEvent* e) {
    switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: return true;
        default: return false;
    }
}

bool prefix_equal(const QString& item, const QString& text, qsizetype n) {
    if (item.size() < n) return false;
    return QStringView(item).left(n).compare(QStringView(text).left(n), Qt::CaseInsensitive) == 0;
}

}  // namespace

TVirtualListBox::TVirtualListBox(QWidget* parent) : QAbstractScrollArea(parent), clock_(tick_count) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->installEventFilter(this);
    horizontalScrollBar()->installEventFilter(this);
    if (const QScreen* s = QGuiApplication::primaryScreen()) max_track_height_ = s->geometry().height();
    apply_frame();
    resize(121, 97);
    update_scrollbars();
}

TVirtualListBox::~TVirtualListBox() = default;

// ---- items ----

void TVirtualListBox::setCount(int n) {
    n = std::max(0, n);
    count_ = n;
    selected_.assign(static_cast<std::size_t>(n), 0);
    data_.resize(static_cast<std::size_t>(n));
    if (item_index_ >= n) item_index_ = -1;
    if (anchor_ >= n) anchor_ = -1;
    top_ = std::clamp(top_, 0, max_top());
    update_scrollbars();
    viewport()->update();
    if (OnChange) OnChange(this);
}

void TVirtualListBox::setItemIndex(int index) {
    if (index < -1 || index >= count_) index = -1;
    // A multi-selection list moves only its caret item.
    item_index_ = index;
    if (multi_select_ && index >= 0) anchor_ = index;
    if (index >= 0) ensure_visible(index);
    viewport()->update();
}

void TVirtualListBox::setTopIndex(int index) {
    index = std::clamp(index, 0, max_top());
    if (columns_ > 0) index -= index % rows_per_column();
    if (index == top_) return;
    top_ = index;
    update_scrollbars();
    viewport()->update();
}

bool TVirtualListBox::Selected(int index) const {
    if (index < 0 || index >= count_) list_index_error(index);
    if (!multi_select_) return index == item_index_;
    return selected_[static_cast<std::size_t>(index)] != 0;
}

void TVirtualListBox::setSelected(int index, bool on) {
    if (index < 0 || index >= count_) list_index_error(index);
    if (!multi_select_) {
        if (on)
            item_index_ = index;
        else if (item_index_ == index)
            item_index_ = -1;
    } else {
        selected_[static_cast<std::size_t>(index)] = on ? 1 : 0;
    }
    viewport()->update();
}

int TVirtualListBox::SelCount() const {
    if (!multi_select_) return item_index_ >= 0 ? 1 : 0;
    return static_cast<int>(std::count(selected_.begin(), selected_.end(), 1));
}

int TVirtualListBox::rows_per_column() const { return std::max(1, viewport()->height() / item_height_); }

int TVirtualListBox::ColumnWidth() const {
    if (columns_ > 0 && width() > 0) return std::max(1, (width() + columns_ - 3) / columns_);
    return viewport()->width();
}

int TVirtualListBox::max_top() const {
    const int rows = rows_per_column();
    if (columns_ <= 0) return std::max(0, count_ - rows);
    const int total = (count_ + rows - 1) / rows;
    const int shown = std::max(1, viewport()->width() / ColumnWidth());
    return std::max(0, total - shown) * rows;
}

int TVirtualListBox::ItemAtPos(QPoint point, bool existing) const {
    if (!viewport()->rect().contains(point)) return -1;
    int index;
    if (columns_ <= 0) {
        index = top_ + point.y() / item_height_;
    } else {
        const int rows = rows_per_column();
        const int row = point.y() / item_height_;
        if (row >= rows) return existing ? -1 : count_;
        index = top_ + (point.x() / ColumnWidth()) * rows + row;
    }
    if (index < count_) return index;
    return existing ? -1 : count_;
}

QRect TVirtualListBox::ItemRect(int index) const {
    if (index < 0 || index > count_) return QRect();
    if (columns_ <= 0) return QRect(0, (index - top_) * item_height_, viewport()->width(), item_height_);
    const int rows = rows_per_column();
    const int rel = index - top_;
    const int col = rel >= 0 ? rel / rows : -((-rel + rows - 1) / rows);
    const int row = rel - col * rows;
    const int cw = ColumnWidth();
    return QRect(col * cw, row * item_height_, cw, item_height_);
}

QRect TVirtualListBox::CheckRect(int index) const {
    if (!show_checkbox_ || index < 0 || index >= count_) return QRect();
    const QRect r = ItemRect(index);
    return QRect(r.left(), r.top(), item_height_, item_height_);
}

QString TVirtualListBox::ItemText(int index) {
    QString text;
    GetItemText(index, text);
    return text;
}

int TVirtualListBox::FindText(const QString& text) const {
    auto* self = const_cast<TVirtualListBox*>(this);
    for (int i = 0; i < count_; ++i)
        if (self->ItemText(i).compare(text, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int TVirtualListBox::FindPrefix(const QString& text, bool shrink) const {
    if (count_ <= 0) return -1;
    auto* self = const_cast<TVirtualListBox*>(this);
    const int start = item_index_ >= 0 && item_index_ < count_ ? item_index_ : 0;
    std::vector<QString> texts(static_cast<std::size_t>(count_));
    for (int i = 0; i < count_; ++i) texts[static_cast<std::size_t>(i)] = self->ItemText(i);
    qsizetype n = text.size();
    do {
        for (int k = 0; k < count_; ++k) {
            const int i = (start + k) % count_;
            if (prefix_equal(texts[static_cast<std::size_t>(i)], text, n)) return i;
        }
        if (!shrink) break;
        --n;
    } while (n > 0);
    return -1;
}

bool TVirtualListBox::SelectPrefix(const QString& text) {
    const int i = FindPrefix(text, false);
    if (i < 0) return false;
    if (multi_select_) {
        clear_selection();
        selected_[static_cast<std::size_t>(i)] = 1;
        anchor_ = i;
    }
    item_index_ = i;
    setTopIndex(i);
    ensure_visible(i);
    viewport()->update();
    return true;
}

t_objref TVirtualListBox::ItemData(int index) const {
    if (index < 0 || index >= count_) list_index_error(index);
    return data_[static_cast<std::size_t>(index)];
}

void TVirtualListBox::setItemData(int index, t_objref data) {
    if (index < 0 || index >= count_) list_index_error(index);
    data_[static_cast<std::size_t>(index)] = data;
}

void TVirtualListBox::DeleteItem(int index) {
    if (index < 0 || index >= count_) return;
    --count_;
    selected_.erase(selected_.begin() + index);
    data_.erase(data_.begin() + index);
    if (item_index_ == index)
        item_index_ = -1;
    else if (item_index_ > index)
        --item_index_;
    if (anchor_ >= count_) anchor_ = -1;
    top_ = std::clamp(top_, 0, max_top());
    update_scrollbars();
    viewport()->update();
}

void TVirtualListBox::Clear() {
    count_ = 0;
    item_index_ = -1;
    anchor_ = -1;
    top_ = 0;
    selected_.clear();
    data_.clear();
    update_scrollbars();
    viewport()->update();
}

void TVirtualListBox::clear_selection() { std::fill(selected_.begin(), selected_.end(), 0); }

// ---- properties ----

int TVirtualListBox::BorderSize() const {
    if (border_ == bsNone) return 0;
    return ctl3d_ ? 2 : 1;
}

void TVirtualListBox::apply_frame() {
    if (border_ == bsNone) {
        setFrameStyle(QFrame::NoFrame);
    } else if (ctl3d_) {
        setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    } else {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
    }
    update_scrollbars();
}

void TVirtualListBox::setBorderStyle(border_style b) {
    if (b == border_) return;
    border_ = b;
    apply_frame();
}

void TVirtualListBox::setCtl3D(bool on) {
    if (on == ctl3d_) return;
    ctl3d_ = on;
    apply_frame();
}

void TVirtualListBox::setShowCheckbox(bool on) {
    show_checkbox_ = on;
    viewport()->update();
}

void TVirtualListBox::setColumns(int n) {
    n = std::max(0, n);
    if (n == columns_) return;
    // Switching between one scrolled column and columns starts anew; other
    // changes only set the column width.
    if ((n == 0) != (columns_ == 0)) top_ = 0;
    columns_ = n;
    update_scrollbars();
    viewport()->update();
}

void TVirtualListBox::setItemHeight(int h) {
    if (h < 1) return;
    item_height_ = h;
    min_track_height_ = h + 2 * BorderSize();
    top_ = std::clamp(top_, 0, max_top());
    update_scrollbars();
    viewport()->update();
}

void TVirtualListBox::setIntegralHeight(bool on) {
    integral_height_ = on;
    if (on) resize(size());
}

void TVirtualListBox::setResizing(bool on) {
    resizing_ = on;
    viewport()->setMouseTracking(on || viewport()->hasMouseTracking());
    verticalScrollBar()->setMouseTracking(on);
    horizontalScrollBar()->setMouseTracking(on);
    setMouseTracking(on);
}

void TVirtualListBox::setMultiSelect(bool on) {
    if (on == multi_select_) return;
    multi_select_ = on;
    clear_selection();
    viewport()->update();
}

void TVirtualListBox::setExtendedSelect(bool on) {
    if (on == extended_select_) return;
    extended_select_ = on;
    clear_selection();
    viewport()->update();
}

void TVirtualListBox::setColor(vcl::tcolor c) {
    color_ = c;
    viewport()->update();
}

void TVirtualListBox::setFocusFrame(bool on) {
    focus_frame_ = on;
    viewport()->update();
}

TVirtualListBox::hit_edge TVirtualListBox::HitTest(QPoint p) const {
    if (!resizing_ || !rect().contains(p)) return heNone;
    const int w = width(), h = height();
    if (p.x() >= w - edge_zone && p.y() >= h - 2 * edge_zone) return heBottomRight;
    if (p.y() >= h - edge_zone) return heBottom;
    if (p.x() >= w - edge_zone) return heRight;
    return heNone;
}

void TVirtualListBox::setClock(std::function<std::int64_t()> clock) { clock_ = clock ? std::move(clock) : tick_count; }

QRegion TVirtualListBox::EraseRegion() const {
    const QRect client = viewport()->rect();
    if (count_ <= 0) return QRegion(client);
    if (columns_ <= 0) {
        const int y = std::max(0, (count_ - top_) * item_height_);
        if (y >= client.height()) return QRegion();
        return QRegion(QRect(0, y, client.width(), client.height() - y));
    }
    QRegion r(client);
    const int rows = rows_per_column();
    const int shown = (client.width() / ColumnWidth() + 1) * rows;
    for (int i = top_; i < count_ && i < top_ + shown; ++i) r -= ItemRect(i);
    return r;
}

// ---- scrolling ----

void TVirtualListBox::update_scrollbars() {
    setting_scroll_ = true;
    const int rows = rows_per_column();
    if (columns_ <= 0) {
        verticalScrollBar()->setRange(0, max_top());
        verticalScrollBar()->setPageStep(rows);
        verticalScrollBar()->setSingleStep(1);
        verticalScrollBar()->setValue(top_);
        horizontalScrollBar()->setRange(0, 0);
    } else {
        verticalScrollBar()->setRange(0, 0);
        horizontalScrollBar()->setRange(0, max_top() / rows);
        horizontalScrollBar()->setPageStep(1);
        horizontalScrollBar()->setValue(top_ / rows);
    }
    setting_scroll_ = false;
}

void TVirtualListBox::scrollContentsBy(int, int) {
    if (setting_scroll_) return;
    if (columns_ <= 0)
        top_ = verticalScrollBar()->value();
    else
        top_ = horizontalScrollBar()->value() * rows_per_column();
    viewport()->update();
}

void TVirtualListBox::ensure_visible(int index) {
    if (index < 0 || index >= count_) return;
    const int rows = rows_per_column();
    int top = top_;
    if (columns_ <= 0) {
        if (index < top)
            top = index;
        else if (index >= top + rows)
            top = index - rows + 1;
    } else {
        const int shown = std::max(1, viewport()->width() / ColumnWidth());
        const int col = index / rows, first = top / rows;
        if (col < first)
            top = col * rows;
        else if (col >= first + shown)
            top = (col - shown + 1) * rows;
    }
    setTopIndex(top);
}

void TVirtualListBox::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    if (integral_height_ && !snapping_) {
        const int extra = height() - viewport()->height();
        const int client = viewport()->height();
        if (client > item_height_ && client % item_height_) {
            snapping_ = true;
            resize(width(), extra + client - client % item_height_);
            snapping_ = false;
        }
    }
    top_ = std::clamp(top_, 0, max_top());
    update_scrollbars();
}

// ---- drawing ----

void TVirtualListBox::paintEvent(QPaintEvent*) {
    vcl::Canvas c(viewport());
    canvas_ = &c;
    const QRect client = viewport()->rect();
    int last;
    if (columns_ <= 0) {
        last = top_ + (client.height() + item_height_ - 1) / item_height_;
    } else {
        last = top_ + (client.width() / ColumnWidth() + 1) * rows_per_column();
    }
    last = std::min(last, count_);
    for (int i = top_; i < last; ++i) {
        const QRect r = ItemRect(i);
        unsigned state = 0;
        const bool selected = multi_select_ ? selected_[static_cast<std::size_t>(i)] != 0 : i == item_index_;
        if (selected) state |= odsSelected;
        if (!isEnabled()) state |= odsDisabled | odsGrayed;
        if (i == item_index_ && hasFocus()) state |= odsFocus;
        c.font = vcl::Font::from_qfont(font(), vcl::clWindowText);
        c.brush = vcl::Brush{color_, vcl::bsSolid};
        if (selected) {
            c.brush.color = vcl::clHighlight;
            c.font.color = vcl::clHighlightText;
        }
        c.painter().save();
        c.painter().setClipRect(r);
        // A paint request has no caller to report to: an item whose text
        // cannot be had stays blank.
        try {
            if (OnDrawItem)
                OnDrawItem(this, i, r, state);
            else
                DrawItem(i, r, state);
        } catch (const std::exception&) {
            c.FillRect(Rect::from(r));
        }
        c.painter().restore();
        if (focus_frame_ && (state & odsFocus)) c.DrawFocusRect(Rect::from(r));
    }
    c.brush = vcl::Brush{color_, vcl::bsSolid};
    for (const QRect& r : EraseRegion()) c.FillRect(Rect::from(r));
    canvas_ = nullptr;
}

void TVirtualListBox::DrawItem(int index, const QRect& rect, unsigned state) {
    vcl::Canvas& c = *canvas_;
    const QString text = ItemText(index);
    const int x = rect.left() + (show_checkbox_ ? item_height_ : 0) + 2;
    const int y = rect.top() + (rect.height() - c.TextExtent(QStringLiteral("H")).height()) / 2;
    c.TextRect(Rect::from(rect), x, y, text);
    if (!show_checkbox_) return;
    const QRect cr = CheckRect(index);
    const bool checked = GetChecked(index);
    const bool greyed = state & (odsGrayed | odsDisabled);
    if (vcl::themes_active()) {
        const int side = std::min(cr.height(), style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this));
        const QRect box(cr.left() + (cr.width() - side) / 2, cr.top() + (cr.height() - side) / 2, side, side);
        vcl::theme_draw_checkbox(c.painter(), box, checked, !greyed, false, this);
    } else {
        draw_check_box(c, Rect::from(cr), -2, (checked ? cb_checked : 0u) | (greyed ? cb_grey : 0u));
    }
}

void TVirtualListBox::MeasureItem(int index, int& height) {
    height = item_height_;
    if (OnMeasureItem) OnMeasureItem(this, index, height);
}

bool TVirtualListBox::GetChecked(int) { return false; }

void TVirtualListBox::SetChecked(int index, bool) {
    viewport()->update(CheckRect(index).adjusted(1, 1, -1, -1));
    if (OnChange) OnChange(this);
}

// ---- keys ----

void TVirtualListBox::move_to(int index, Qt::KeyboardModifiers mods) {
    if (count_ <= 0) return;
    index = std::clamp(index, 0, count_ - 1);
    if (!multi_select_) {
        const bool changed = index != item_index_;
        item_index_ = index;
        ensure_visible(index);
        viewport()->update();
        if (changed) user_selected();
        return;
    }
    if (!extended_select_) {
        item_index_ = index;
    } else if (mods & Qt::ShiftModifier) {
        if (anchor_ < 0) anchor_ = item_index_ >= 0 ? item_index_ : index;
        if (!(mods & Qt::ControlModifier)) clear_selection();
        for (int i = std::min(anchor_, index); i <= std::max(anchor_, index); ++i)
            selected_[static_cast<std::size_t>(i)] = 1;
        item_index_ = index;
    } else if (mods & Qt::ControlModifier) {
        item_index_ = index;
    } else {
        clear_selection();
        selected_[static_cast<std::size_t>(index)] = 1;
        item_index_ = anchor_ = index;
    }
    ensure_visible(index);
    viewport()->update();
    user_selected();
}

void TVirtualListBox::keyPressEvent(QKeyEvent* e) {
    const Qt::KeyboardModifiers mods =
        e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (!(mods & Qt::AltModifier)) {
        const int cur = item_index_;
        const int rows = rows_per_column();
        const int page = std::max(1, rows - 1);
        int to = -2;
        switch (e->key()) {
            case Qt::Key_Up: to = cur < 0 ? 0 : cur - 1; break;
            case Qt::Key_Down: to = cur < 0 ? 0 : cur + 1; break;
            case Qt::Key_Left: to = cur < 0 ? 0 : cur - (columns_ > 0 ? rows : 1); break;
            case Qt::Key_Right: to = cur < 0 ? 0 : cur + (columns_ > 0 ? rows : 1); break;
            case Qt::Key_PageUp: to = cur < 0 ? 0 : cur - page; break;
            case Qt::Key_PageDown: to = cur < 0 ? 0 : cur + page; break;
            case Qt::Key_Home: to = 0; break;
            case Qt::Key_End: to = count_ - 1; break;
            default: break;
        }
        if (to != -2) {
            move_to(to, mods);
            e->accept();
            return;
        }
    }
    if (e->key() == Qt::Key_Backspace) {
        search_.clear();
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        search_.clear();
        e->ignore();
        return;
    }
    const QString t = e->text();
    if (!t.isEmpty() && !(mods & (Qt::ControlModifier | Qt::AltModifier)) && t[0].unicode() >= 32) {
        const QChar ch = t[0];
        if (ch == QLatin1Char(' ') && search_.isEmpty()) {
            if (show_checkbox_) {
                if (item_index_ >= 0 && item_index_ < count_) SetChecked(item_index_, !GetChecked(item_index_));
                e->accept();
                return;
            }
            if (multi_select_ && !extended_select_ && item_index_ >= 0) {
                auto& s = selected_[static_cast<std::size_t>(item_index_)];
                s = s ? 0 : 1;
                viewport()->update();
                user_selected();
                e->accept();
                return;
            }
        }
        const std::int64_t now = clock_();
        if (now - last_key_ > search_pause_ms) search_.clear();
        last_key_ = now;
        if (SelectPrefix(search_ + ch))
            search_ += ch;
        else
            current_display().beep();
        e->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(e);
}

// ---- mouse ----

void TVirtualListBox::user_selected() {
    if (OnClick) OnClick(this);
}

bool TVirtualListBox::in_check_zone(QPoint p, int& index) const {
    if (!show_checkbox_ || p.x() < 0 || p.x() >= item_height_) return false;
    index = ItemAtPos(p, true);
    return index >= 0;
}

void TVirtualListBox::click_select(int index, Qt::KeyboardModifiers mods) {
    if (!multi_select_) {
        item_index_ = index;
    } else if (!extended_select_) {
        auto& s = selected_[static_cast<std::size_t>(index)];
        s = s ? 0 : 1;
        item_index_ = index;
    } else if (mods & Qt::ShiftModifier) {
        if (anchor_ < 0) anchor_ = index;
        if (!(mods & Qt::ControlModifier)) clear_selection();
        for (int i = std::min(anchor_, index); i <= std::max(anchor_, index); ++i)
            selected_[static_cast<std::size_t>(i)] = 1;
        item_index_ = index;
    } else if (mods & Qt::ControlModifier) {
        auto& s = selected_[static_cast<std::size_t>(index)];
        s = s ? 0 : 1;
        item_index_ = anchor_ = index;
    } else {
        clear_selection();
        selected_[static_cast<std::size_t>(index)] = 1;
        item_index_ = anchor_ = index;
    }
    ensure_visible(index);
    viewport()->update();
    user_selected();
}

void TVirtualListBox::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(e);
        return;
    }
    const QPoint p = e->position().toPoint();
    int index = -1;
    if (focusPolicy() & Qt::ClickFocus) setFocus(Qt::MouseFocusReason);
    if (in_check_zone(p, index)) {
        SetChecked(index, !GetChecked(index));
        e->accept();
        return;
    }
    index = ItemAtPos(p, true);
    if (index >= 0) {
        click_select(index, e->modifiers());
        mouse_selecting_ = !multi_select_ || extended_select_;
    }
    e->accept();
}

void TVirtualListBox::mouseMoveEvent(QMouseEvent* e) {
    if (mouse_selecting_ && (e->buttons() & Qt::LeftButton)) {
        const int index = ItemAtPos(e->position().toPoint(), true);
        if (index >= 0 && index != item_index_) {
            if (!multi_select_) {
                item_index_ = index;
                viewport()->update();
                user_selected();
            } else {
                move_to(index, Qt::ShiftModifier);
            }
        }
        e->accept();
        return;
    }
    QAbstractScrollArea::mouseMoveEvent(e);
}

void TVirtualListBox::mouseReleaseEvent(QMouseEvent* e) {
    mouse_selecting_ = false;
    if (OnMouseUp) OnMouseUp(this, e->button(), e->position().toPoint());
    e->accept();
}

void TVirtualListBox::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(e);
        return;
    }
    const QPoint p = e->position().toPoint();
    int index = -1;
    if (in_check_zone(p, index)) {
        SetChecked(index, !GetChecked(index));
        e->accept();
        return;
    }
    index = ItemAtPos(p, true);
    if (index >= 0) click_select(index, e->modifiers());
    if (OnDblClick) OnDblClick(this);
    e->accept();
}

void TVirtualListBox::focusInEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusInEvent(e);
    viewport()->update();
}

void TVirtualListBox::focusOutEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusOutEvent(e);
    viewport()->update();
}

// ---- resizing by the edges ----

bool TVirtualListBox::edge_mouse(QWidget* source, QEvent* e) {
    if (!resizing_ || !is_mouse_event(e)) return false;
    auto* me = static_cast<QMouseEvent*>(e);
    const QPoint at = me->position().toPoint();
    const QPoint p = source == this ? at : source->mapTo(this, at);
    switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            if (me->button() != Qt::LeftButton) return false;
            const hit_edge edge = HitTest(p);
            if (edge == heNone) return false;
            sizing_ = edge;
            sizing_start_ = me->globalPosition().toPoint();
            sizing_size_ = size();
            return true;
        }
        case QEvent::MouseMove: {
            if (sizing_ == heNone) {
                if (me->buttons() == Qt::NoButton) {
                    switch (HitTest(p)) {
                        case heBottomRight: source->setCursor(Qt::SizeFDiagCursor); break;
                        case heBottom: source->setCursor(Qt::SizeVerCursor); break;
                        case heRight: source->setCursor(Qt::SizeHorCursor); break;
                        case heNone: source->unsetCursor(); break;
                    }
                }
                return false;
            }
            const QPoint d = me->globalPosition().toPoint() - sizing_start_;
            int w = sizing_size_.width(), h = sizing_size_.height();
            if (sizing_ != heBottom) w += d.x();
            if (sizing_ != heRight) h += d.y();
            w = std::max(w, min_track_width_);
            h = std::clamp(h, min_track_height_, std::max(min_track_height_, max_track_height_));
            resize(w, h);
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (sizing_ == heNone) return false;
            sizing_ = heNone;
            return true;
        default: return false;
    }
}

bool TVirtualListBox::event(QEvent* e) {
    if (is_mouse_event(e) && edge_mouse(this, e)) return true;
    return QAbstractScrollArea::event(e);
}

bool TVirtualListBox::viewportEvent(QEvent* e) {
    if (is_mouse_event(e) && edge_mouse(viewport(), e)) return true;
    return QAbstractScrollArea::viewportEvent(e);
}

bool TVirtualListBox::eventFilter(QObject* watched, QEvent* e) {
    if ((watched == verticalScrollBar() || watched == horizontalScrollBar()) && is_mouse_event(e) &&
        edge_mouse(static_cast<QWidget*>(watched), e))
        return true;
    return QAbstractScrollArea::eventFilter(watched, e);
}

}  // namespace tb
