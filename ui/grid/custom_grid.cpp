#include "ui/grid/custom_grid.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <exception>

#include "core/base/errors.h"
#include "ui/vcl/application.h"
#include "ui/vcl/keys.h"
#include "ui/vcl/window_helpers.h"

namespace tb {

namespace {

[[noreturn]] void index_error() { throw e_error("Grid index out of range"); }

// Pixels left and right of a column border where a press starts sizing.
constexpr int sizing_zone = 3;

}  // namespace

// ---------------------------------------------------------------- editor

InplaceEdit::InplaceEdit(CustomGrid* grid) : QLineEdit(grid->viewport()), grid_(grid) {
    setFrame(false);
    hide();
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) { grid_->editor_changed(text); });
}

void InplaceEdit::keyPressEvent(QKeyEvent* e) {
    const int key = vcl::vk_from_event(e);
    const unsigned shift = vcl::shift_of(e);
    switch (key) {
        case vcl::VK_UP:
        case vcl::VK_DOWN:
        case vcl::VK_PRIOR:
        case vcl::VK_NEXT:
        case vcl::VK_ESCAPE:
        case vcl::VK_RETURN:
            grid_->editor_key(e);
            return;
        case vcl::VK_HOME:
        case vcl::VK_END:
            if (shift == ss_ctrl) {
                grid_->editor_key(e);
                return;
            }
            break;
        default: break;
    }
    QLineEdit::keyPressEvent(e);
}

void InplaceEdit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    grid_->focus_moved(e);
}

void InplaceEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    grid_->focus_moved(e);
}

// ---------------------------------------------------------------- grid

CustomGrid::CustomGrid(QWidget* parent) : QAbstractScrollArea(parent), widths_(5, default_col_width_) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(true);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(1);
    sync_scrollbars();
}

CustomGrid::~CustomGrid() = default;

void CustomGrid::handle_error() { vcl::handle_exception(std::current_exception()); }

// ---- size ----

void CustomGrid::setColCount(int n) {
    if (n < 1) index_error();
    if (n <= fixed_cols_) throw e_error("Fixed column count must be less than column count");
    if (n == ColCount()) return;
    widths_.resize(static_cast<std::size_t>(n), default_col_width_);
    if (col_ >= n) col_ = n - 1;
    UpdateScrollRange();
    Invalidate();
    UpdateEditor();
}

void CustomGrid::setRowCount(int n) {
    if (n < 1) index_error();
    if (n <= fixed_rows_) throw e_error("Fixed row count must be less than row count");
    if (n == row_count_) return;
    row_count_ = n;
    if (row_ >= n) row_ = n - 1;
    UpdateScrollRange();
    Invalidate();
    UpdateEditor();
}

void CustomGrid::setFixedCols(int n) {
    if (n < 0) index_error();
    if (n >= ColCount()) throw e_error("Fixed column count must be less than column count");
    if (n == fixed_cols_) return;
    fixed_cols_ = n;
    left_col_ = col_ = n;
    UpdateScrollRange();
    Invalidate();
}

void CustomGrid::setFixedRows(int n) {
    if (n < 0) index_error();
    if (n >= row_count_) throw e_error("Fixed row count must be less than row count");
    if (n == fixed_rows_) return;
    fixed_rows_ = n;
    top_row_ = row_ = n;
    UpdateScrollRange();
    Invalidate();
}

int CustomGrid::ColWidth(int c) const {
    if (c < 0 || c >= ColCount()) index_error();
    return widths_[static_cast<std::size_t>(c)];
}

void CustomGrid::setColWidth(int c, int w) {
    if (c < 0 || c >= ColCount()) index_error();
    if (w < -1) w = -1;
    int& slot = widths_[static_cast<std::size_t>(c)];
    if (slot == w) return;
    slot = w;
    UpdateScrollRange();
    Invalidate();
    UpdateEditor();
    ColWidthsChanged();
}

void CustomGrid::setDefaultColWidth(int w) {
    default_col_width_ = w;
    std::fill(widths_.begin(), widths_.end(), w);
    UpdateScrollRange();
    Invalidate();
    UpdateEditor();
    ColWidthsChanged();
}

void CustomGrid::setDefaultRowHeight(int h) {
    h = std::max(h, 1);
    if (h == row_height_) return;
    row_height_ = h;
    UpdateScrollRange();
    Invalidate();
    UpdateEditor();
}

void CustomGrid::setGridLineWidth(int w) {
    w = std::max(w, 0);
    if (w == line_width_) return;
    line_width_ = w;
    UpdateScrollRange();
    Invalidate();
}

void CustomGrid::setFixedColor(vcl::tcolor c) {
    if (c == fixed_color_) return;
    fixed_color_ = c;
    Invalidate();
}

void CustomGrid::setColor(vcl::tcolor c) {
    if (c == color_) return;
    color_ = c;
    Invalidate();
}

void CustomGrid::setCtl3D(bool on) {
    if (on == ctl3d_) return;
    ctl3d_ = on;
    Invalidate();
}

void CustomGrid::setOptions(unsigned options) {
    if (options == options_) return;
    options_ = options;
    if (!(options_ & goEditing)) HideEditor();
    verticalScrollBar()->setTracking(options_ & goThumbTracking);
    horizontalScrollBar()->setTracking(options_ & goThumbTracking);
    UpdateScrollRange();
    Invalidate();
}

// ---- geometry ----

int CustomGrid::line_width_v() const { return options_ & (goFixedVertLine | goVertLine) ? line_width_ : 0; }
int CustomGrid::line_width_h() const { return options_ & (goFixedHorzLine | goHorzLine) ? line_width_ : 0; }

int CustomGrid::col_extent(int c) const {
    const int w = widths_[static_cast<std::size_t>(c)];
    return w < 0 ? 0 : w + line_width_v();
}

int CustomGrid::full_width() const {
    int x = 0;
    for (int c = 0; c < ColCount(); ++c) x += col_extent(c);
    return x + 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

int CustomGrid::fixed_width() const {
    int x = 0;
    for (int c = 0; c < fixed_cols_; ++c) x += col_extent(c);
    return x;
}

int CustomGrid::page_rows() const {
    const int avail = viewport()->height() - fixed_height();
    if (avail < row_height_) return 0;
    return (avail - row_height_) / row_extent() + 1;
}

int CustomGrid::max_top_row() const { return std::max(fixed_rows_, row_count_ - std::max(1, page_rows())); }

int CustomGrid::max_left_col() const {
    const int avail = viewport()->width() - fixed_width() + line_width_v();
    int used = 0;
    for (int c = ColCount() - 1; c >= fixed_cols_; --c) {
        used += col_extent(c);
        if (used > avail) return std::min(c + 1, ColCount() - 1);
    }
    return fixed_cols_;
}

int CustomGrid::VisibleRowCount() const { return std::max(0, std::min(page_rows(), row_count_ - top_row_)); }

int CustomGrid::VisibleColCount() const {
    const int vw = viewport()->width();
    int x = fixed_width(), n = 0;
    for (int c = left_col_; c < ColCount(); ++c) {
        const int w = std::max(0, widths_[static_cast<std::size_t>(c)]);
        if (x + w > vw) break;
        ++n;
        x += col_extent(c);
    }
    return n;
}

int CustomGrid::column_left(int c) const {
    if (c < 0 || c >= ColCount()) return -1;
    int x = 0;
    if (c < fixed_cols_) {
        for (int i = 0; i < c; ++i) x += col_extent(i);
        return x;
    }
    if (c < left_col_) return -1;
    x = fixed_width();
    for (int i = left_col_; i < c; ++i) x += col_extent(i);
    return x;
}

int CustomGrid::row_top(int r) const {
    if (r < 0 || r >= row_count_) return -1;
    if (r < fixed_rows_) return r * row_extent();
    if (r < top_row_) return -1;
    const long long y = fixed_height() + static_cast<long long>(r - top_row_) * row_extent();
    return y > (1 << 30) ? (1 << 30) : static_cast<int>(y);
}

vcl::Rect CustomGrid::CellRect(int c, int r) const {
    const int x = column_left(c), y = row_top(r);
    if (x < 0 || y < 0 || x >= viewport()->width() || y >= viewport()->height()) return {};
    const int w = std::max(0, widths_[static_cast<std::size_t>(c)]);
    return {x, y, x + w, y + row_height_};
}

void CustomGrid::MouseToCell(int x, int y, int& c, int& r) const {
    c = r = -1;
    if (x < 0 || y < 0) return;
    int left = 0;
    for (int i = 0; i < fixed_cols_; ++i) {
        left += col_extent(i);
        if (x < left) {
            c = i;
            break;
        }
    }
    if (c < 0)
        for (int i = left_col_; i < ColCount(); ++i) {
            left += col_extent(i);
            if (x < left) {
                c = i;
                break;
            }
        }
    const int ext = row_extent();
    if (y < fixed_height()) {
        r = y / ext;
    } else {
        const long long rr = top_row_ + static_cast<long long>(y - fixed_height()) / ext;
        r = rr < row_count_ ? static_cast<int>(rr) : -1;
    }
    if (c < 0 || r < 0) c = r = -1;
}

void CustomGrid::InvalidateCell(int c, int r) {
    const vcl::Rect rc = CellRect(c, r);
    if (rc.empty()) return;
    viewport()->update(rc.qrect().adjusted(0, 0, line_width_v(), line_width_h()));
}

void CustomGrid::InvalidateRow(int r) {
    const int y = row_top(r);
    if (y < 0 || y >= viewport()->height()) return;
    viewport()->update(QRect(0, y, viewport()->width(), row_extent()));
}

void CustomGrid::InvalidateCol(int c) {
    const int x = column_left(c);
    if (x < 0 || x >= viewport()->width()) return;
    viewport()->update(QRect(x, 0, col_extent(c), viewport()->height()));
}

void CustomGrid::Invalidate() { viewport()->update(); }

void CustomGrid::UpdateScrollRange() {
    const int top = std::clamp(top_row_, fixed_rows_, max_top_row());
    const int left = std::clamp(left_col_, fixed_cols_, max_left_col());
    const bool moved = top != top_row_ || left != left_col_;
    top_row_ = top;
    left_col_ = left;
    sync_scrollbars();
    if (moved) {
        Invalidate();
        UpdateEditor();
        TopLeftChanged();
    }
}

void CustomGrid::sync_scrollbars() {
    syncing_ = true;
    QScrollBar* v = verticalScrollBar();
    v->setRange(0, max_top_row() - fixed_rows_);
    v->setPageStep(std::max(1, page_rows()));
    v->setValue(top_row_ - fixed_rows_);
    QScrollBar* h = horizontalScrollBar();
    h->setRange(0, max_left_col() - fixed_cols_);
    h->setPageStep(std::max(1, VisibleColCount()));
    h->setValue(left_col_ - fixed_cols_);
    syncing_ = false;
}

void CustomGrid::scrollContentsBy(int, int) {
    if (syncing_) return;
    guard([&] {
        setTopRow(verticalScrollBar()->value() + fixed_rows_);
        setLeftCol(horizontalScrollBar()->value() + fixed_cols_);
    });
}

void CustomGrid::setTopRow(int r) {
    r = std::clamp(r, fixed_rows_, max_top_row());
    if (r == top_row_) return;
    top_row_ = r;
    sync_scrollbars();
    Invalidate();
    UpdateEditor();
    TopLeftChanged();
}

void CustomGrid::setLeftCol(int c) {
    c = std::clamp(c, fixed_cols_, max_left_col());
    if (c == left_col_) return;
    left_col_ = c;
    sync_scrollbars();
    Invalidate();
    UpdateEditor();
    TopLeftChanged();
}

// ---- current cell ----

void CustomGrid::check_cell(int c, int r) const {
    if (c < 0 || r < 0 || c >= ColCount() || r >= row_count_) index_error();
}

void CustomGrid::setCol(int c) {
    if (c != col_) FocusCell(c, row_);
}

void CustomGrid::setRow(int r) {
    if (r != row_) FocusCell(col_, r);
}

void CustomGrid::FocusCell(int c, int r) {
    move_current(c, r, true);
    if (options_ & goAlwaysShowEditor) ShowEditor();
    UpdateEditor();
}

void CustomGrid::move_current(int c, int r, bool show) {
    check_cell(c, r);
    if (!SelectCell(c, r)) return;
    InvalidateCell(col_, row_);
    col_ = c;
    row_ = r;
    if (!(options_ & goAlwaysShowEditor)) HideEditor();
    if (show) clamp_in_view(c, r);
    InvalidateCell(col_, row_);
}

void CustomGrid::clamp_in_view(int c, int r) {
    if (r >= fixed_rows_) {
        const int page = std::max(1, page_rows());
        if (r < top_row_)
            setTopRow(r);
        else if (r >= top_row_ + page)
            setTopRow(r - page + 1);
    }
    if (c >= fixed_cols_) {
        if (c < left_col_) {
            setLeftCol(c);
        } else {
            const int vw = viewport()->width();
            int left = left_col_;
            auto right_edge = [&](int from) {
                int x = fixed_width();
                for (int i = from; i < c; ++i) x += col_extent(i);
                return x + std::max(0, widths_[static_cast<std::size_t>(c)]);
            };
            while (left < c && right_edge(left) > vw) ++left;
            setLeftCol(left);
        }
    }
}

// ---- editor ----

void CustomGrid::setEditorMode(bool on) {
    if (on)
        ShowEditor();
    else
        HideEditor();
}

void CustomGrid::ShowEditor() {
    editor_mode_ = true;
    if (!CanEditShow()) {
        editor_mode_ = false;
        return;
    }
    const bool fresh = editor_ == nullptr || !editor_->isVisible();
    if (!editor_) editor_ = CreateEditor();
    if (!editor_) {
        editor_mode_ = false;
        return;
    }
    if (fresh) UpdateContents();
    UpdateEditor();
    if (editor_->isVisible()) editor_->setFocus(Qt::OtherFocusReason);
}

void CustomGrid::ShowEditorChar(char32_t key) {
    ShowEditor();
    if (!editor_ || !editor_->isVisible()) return;
    if (key == 8)
        editor_->backspace();
    else if (!editor_->isReadOnly() && CanEditAcceptKey(key))
        editor_->insert(QString::fromUcs4(&key, 1));
    editor_changed(editor_->text());
}

void CustomGrid::HideEditor() {
    editor_mode_ = false;
    if (!editor_ || !editor_->isVisible()) return;
    const bool had_focus = editor_->hasFocus();
    editor_->hide();
    if (had_focus) setFocus(Qt::OtherFocusReason);
}

void CustomGrid::UpdateContents() {
    if (!editor_) return;
    editor_->setText(GetEditText(col_, row_));
    editor_->setReadOnly(!CanEditModify());
    editor_->selectAll();
}

void CustomGrid::UpdateEditor() {
    if (!editor_ || !editor_mode_) return;
    const vcl::Rect r = CellRect(col_, row_);
    if (r.empty()) {
        editor_->hide();
        return;
    }
    editor_->setGeometry(r.qrect());
    editor_->show();
}

void CustomGrid::editor_changed(const QString& text) { guard([&] { SetEditText(col_, row_, text); }); }

void CustomGrid::editor_key(QKeyEvent* e) {
    guard([&] {
        int key = vcl::vk_from_event(e);
        KeyDown(key, vcl::shift_of(e));
        if (key == 0) return;
        if (key == vcl::VK_RETURN || key == vcl::VK_ESCAPE) {
            char32_t ch = key == vcl::VK_RETURN ? 13 : 27;
            KeyPress(ch);
        }
    });
}

void CustomGrid::focus_moved(QFocusEvent* e) {
    // The form's active control does not change when another window or a
    // pop-up menu takes the focus.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
    QWidget* now = QApplication::focusWidget();
    const bool inside = now && (now == this || isAncestorOf(now));
    if (inside == focus_inside_) return;
    focus_inside_ = inside;
    guard([&] {
        if (inside)
            DoEnter();
        else
            DoExit();
    });
}

// ---- default callbacks ----

void CustomGrid::DrawCell(int, int, const vcl::Rect& rect, unsigned state, vcl::Canvas& canvas) {
    canvas.brush.color = state & gdFixed ? fixed_color_ : color_;
    canvas.brush.style = vcl::bsSolid;
    canvas.FillRect(rect);
}

bool CustomGrid::SelectCell(int, int) { return true; }
bool CustomGrid::CanEditShow() { return (options_ & goEditing) && editor_mode_; }
QString CustomGrid::GetEditText(int, int) { return QString(); }
void CustomGrid::SetEditText(int, int, const QString&) {}
QString CustomGrid::GetEditMask(int, int) { return QString(); }
bool CustomGrid::CanEditAcceptKey(char32_t) { return true; }
bool CustomGrid::CanEditModify() { return true; }
InplaceEdit* CustomGrid::CreateEditor() { return new InplaceEdit(this); }
void CustomGrid::ColumnMoved(int, int) {}
void CustomGrid::ColWidthsChanged() {}
void CustomGrid::TopLeftChanged() {}
void CustomGrid::FontChanged() {}
void CustomGrid::CancelMode() {
    if (state_ != gsNormal) {
        state_ = gsNormal;
        viewport()->unsetCursor();
    }
}
bool CustomGrid::HintShow(QHelpEvent*) { return false; }
void CustomGrid::DoEnter() { InvalidateCell(col_, row_); }
void CustomGrid::DoExit() { InvalidateCell(col_, row_); }
void CustomGrid::MessageReceived(vcl::MessageEvent&) {}
void CustomGrid::ContextPopup(QPoint, bool& handled) { handled = false; }
void CustomGrid::SysColorChanged() { Invalidate(); }
void CustomGrid::DblClick() {}

// ---- keys ----

void CustomGrid::KeyDown(int& key, unsigned shift) {
    int c = col_, r = row_;
    const bool ctrl = shift & ss_ctrl;
    const int page = std::max(1, VisibleRowCount());
    switch (key) {
        case vcl::VK_UP: --r; break;
        case vcl::VK_DOWN: ++r; break;
        case vcl::VK_PRIOR:
            setTopRow(top_row_ - page);
            r -= page;
            break;
        case vcl::VK_NEXT:
            setTopRow(top_row_ + page);
            r += page;
            break;
        case vcl::VK_HOME:
            c = fixed_cols_;
            if (ctrl) r = fixed_rows_;
            break;
        case vcl::VK_END:
            c = ColCount() - 1;
            if (ctrl) r = row_count_ - 1;
            break;
        case vcl::VK_LEFT: --c; break;
        case vcl::VK_RIGHT: ++c; break;
        case vcl::VK_TAB:
            if (!(options_ & goTabs)) return;
            if (shift & ss_shift) {
                if (--c < fixed_cols_) {
                    c = ColCount() - 1;
                    --r;
                }
            } else if (++c >= ColCount()) {
                c = fixed_cols_;
                ++r;
            }
            break;
        case vcl::VK_F2:
            if (options_ & goEditing) ShowEditor();
            return;
        default: return;
    }
    c = std::clamp(c, fixed_cols_, ColCount() - 1);
    r = std::clamp(r, fixed_rows_, row_count_ - 1);
    if (c != col_ || r != row_) FocusCell(c, r);
}

void CustomGrid::CharMessage(char32_t key) {
    if ((options_ & goEditing) && (key == 8 || key >= 32)) {
        ShowEditorChar(key);
        return;
    }
    KeyPress(key);
}

void CustomGrid::KeyPress(char32_t& key) {
    if (key == 13 && !(options_ & goAlwaysShowEditor)) {
        if (editor_mode_)
            HideEditor();
        else
            ShowEditor();
        key = 0;
    }
}

void CustomGrid::keyPressEvent(QKeyEvent* e) {
    guard([&] {
        int key = vcl::vk_from_event(e);
        if (key != 0) {
            KeyDown(key, vcl::shift_of(e));
            if (key == 0) return;
        }
        const QString text = e->text();
        if (text.isEmpty()) return;
        for (char32_t ch : text.toUcs4()) {
            if (ch == 127) continue;
            CharMessage(ch);
        }
    });
    e->accept();
}

// ---- mouse ----

mouse_button CustomGrid::button_of(Qt::MouseButton b) {
    switch (b) {
        case Qt::RightButton: return mbRight;
        case Qt::MiddleButton: return mbMiddle;
        default: return mbLeft;
    }
}

unsigned CustomGrid::mouse_shift(const QMouseEvent* e) const {
    unsigned s = shiftstate_of(e->modifiers());
    if (e->buttons() & Qt::LeftButton) s |= ss_left;
    if (e->buttons() & Qt::RightButton) s |= ss_right;
    if (e->buttons() & Qt::MiddleButton) s |= ss_middle;
    return s;
}

int CustomGrid::sizing_column(int x, int y) const {
    if (!(options_ & goColSizing) || y < 0 || y >= fixed_height()) return -1;
    int edge = fixed_width();
    for (int c = left_col_; c < ColCount(); ++c) {
        if (widths_[static_cast<std::size_t>(c)] < 0) continue;
        edge += col_extent(c);
        const int border = edge - line_width_v();
        if (x >= border - sizing_zone && x <= border + sizing_zone - 1) return c;
        if (edge > x + sizing_zone) break;
    }
    return -1;
}

void CustomGrid::MouseDown(mouse_button button, unsigned shift, int x, int y) {
    if (button != mbLeft) return;
    const int sc = sizing_column(x, y);
    if (sc >= 0) {
        state_ = gsColSizing;
        sizing_col_ = sc;
        sizing_left_ = column_left(sc);
        return;
    }
    int c, r;
    MouseToCell(x, y, c, r);
    if (c < 0) return;
    if (r < fixed_rows_) {
        if (c >= fixed_cols_ && (options_ & goColMoving) && !(shift & ss_double)) {
            state_ = gsColMoving;
            move_from_ = move_to_ = c;
            press_pos_ = QPoint(x, y);
        }
        return;
    }
    if (c < fixed_cols_) return;
    if ((options_ & goEditing) && c == col_ && r == row_ && !(shift & ss_double))
        ShowEditor();
    else
        FocusCell(c, r);
}

void CustomGrid::MouseMove(unsigned, int x, int y) {
    if (state_ == gsColSizing) {
        setColWidth(sizing_col_, std::max(1, x - sizing_left_));
        return;
    }
    if (state_ == gsColMoving) {
        int c, r;
        MouseToCell(x, std::min(y, fixed_height() - 1), c, r);
        if (c >= fixed_cols_) move_to_ = c;
        return;
    }
    if (sizing_column(x, y) >= 0)
        viewport()->setCursor(Qt::SplitHCursor);
    else
        viewport()->unsetCursor();
}

void CustomGrid::MouseUp(mouse_button, unsigned, int, int) {
    const grid_state was = state_;
    state_ = gsNormal;
    viewport()->unsetCursor();
    if (was == gsColMoving && move_to_ >= fixed_cols_ && move_to_ != move_from_) move_column(move_from_, move_to_);
}

void CustomGrid::move_column(int from, int to) {
    const int w = widths_[static_cast<std::size_t>(from)];
    widths_.erase(widths_.begin() + from);
    widths_.insert(widths_.begin() + to, w);
    if (col_ == from)
        col_ = to;
    else if (from < col_ && col_ <= to)
        --col_;
    else if (to <= col_ && col_ < from)
        ++col_;
    ColumnMoved(from, to);
    UpdateScrollRange();
    Invalidate();
    UpdateEditor();
}

bool CustomGrid::MouseWheel(int delta, unsigned, QPoint) {
    wheel_rest_ += delta;
    const int steps = wheel_rest_ / 120;
    wheel_rest_ %= 120;
    if (steps == 0) return true;
    const int r = std::clamp(row_ - steps, fixed_rows_, row_count_ - 1);
    if (r != row_) FocusCell(col_, r);
    return true;
}

void CustomGrid::mousePressEvent(QMouseEvent* e) {
    guard([&] {
        if (e->button() == Qt::LeftButton && !hasFocus() && !(editor_ && editor_->hasFocus()))
            setFocus(Qt::MouseFocusReason);
        const QPoint p = e->position().toPoint();
        MouseDown(button_of(e->button()), mouse_shift(e), p.x(), p.y());
    });
}

void CustomGrid::mouseMoveEvent(QMouseEvent* e) {
    guard([&] {
        const QPoint p = e->position().toPoint();
        MouseMove(mouse_shift(e), p.x(), p.y());
    });
}

void CustomGrid::mouseReleaseEvent(QMouseEvent* e) {
    guard([&] {
        const QPoint p = e->position().toPoint();
        MouseUp(button_of(e->button()), mouse_shift(e), p.x(), p.y());
    });
}

void CustomGrid::mouseDoubleClickEvent(QMouseEvent* e) {
    guard([&] {
        const QPoint p = e->position().toPoint();
        MouseDown(button_of(e->button()), mouse_shift(e) | ss_double, p.x(), p.y());
        DblClick();
    });
}

void CustomGrid::wheelEvent(QWheelEvent* e) {
    bool handled = false;
    guard([&] { handled = MouseWheel(e->angleDelta().y(), shiftstate_of(e->modifiers()), e->position().toPoint()); });
    if (handled)
        e->accept();
    else
        QAbstractScrollArea::wheelEvent(e);
}

void CustomGrid::contextMenuEvent(QContextMenuEvent* e) {
    bool handled = false;
    guard([&] { ContextPopup(e->pos(), handled); });
    if (handled)
        e->accept();
    else
        e->ignore();
}

// ---- focus, events ----

void CustomGrid::focusInEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusInEvent(e);
    focus_moved(e);
    InvalidateCell(col_, row_);
}

void CustomGrid::focusOutEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusOutEvent(e);
    focus_moved(e);
    InvalidateCell(col_, row_);
}

void CustomGrid::changeEvent(QEvent* e) {
    QAbstractScrollArea::changeEvent(e);
    switch (e->type()) {
        case QEvent::FontChange: guard([&] { FontChanged(); }); break;
        case QEvent::PaletteChange:
        case QEvent::StyleChange: guard([&] { SysColorChanged(); }); break;
        default: break;
    }
}

bool CustomGrid::event(QEvent* e) {
    if (vcl::MessageEvent* m = vcl::as_message(e)) {
        guard([&] { MessageReceived(*m); });
        return true;
    }
    return QAbstractScrollArea::event(e);
}

bool CustomGrid::viewportEvent(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        bool handled = false;
        guard([&] { handled = HintShow(static_cast<QHelpEvent*>(e)); });
        if (handled) return true;
    }
    return QAbstractScrollArea::viewportEvent(e);
}

void CustomGrid::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    guard([&] {
        UpdateScrollRange();
        UpdateEditor();
    });
}

// ---- painting ----

void CustomGrid::paintEvent(QPaintEvent* e) {
    try {
        paint_cells(e);
    } catch (...) {
        // Painting never raises: what could not be drawn stays as it was.
    }
}

void CustomGrid::paint_cells(QPaintEvent* e) {
    QPainter p(viewport());
    const QRect clip = e->rect();
    const int vw = viewport()->width(), vh = viewport()->height();

    // The visible columns and rows with their positions.
    std::vector<std::pair<int, int>> cols;   // column, left
    int x = 0;
    for (int c = 0; c < fixed_cols_ && x < vw; ++c) {
        cols.emplace_back(c, x);
        x += col_extent(c);
    }
    for (int c = left_col_; c < ColCount() && x < vw; ++c) {
        cols.emplace_back(c, x);
        x += col_extent(c);
    }
    const int grid_right = std::min(x, vw);
    std::vector<std::pair<int, int>> rows;   // row, top
    int y = 0;
    const int ext = row_extent();
    for (int r = 0; r < fixed_rows_ && y < vh; ++r, y += ext) rows.emplace_back(r, y);
    for (int r = top_row_; r < row_count_ && y < vh; ++r, y += ext) rows.emplace_back(r, y);
    const int grid_bottom = std::min(y, vh);

    const bool focused = hasFocus();
    {
        vcl::Canvas canvas(p);
        for (const auto& [r, top] : rows) {
            if (top >= clip.bottom() + 1 || top + ext <= clip.top()) continue;
            for (const auto& [c, left] : cols) {
                const int w = widths_[static_cast<std::size_t>(c)];
                if (w < 0) continue;
                const vcl::Rect rect{left, top, left + w, top + row_height_};
                if (!rect.qrect().adjusted(0, 0, line_width_v(), line_width_h()).intersects(clip)) continue;
                unsigned state = 0;
                if (c < fixed_cols_ || r < fixed_rows_) state |= gdFixed;
                if (c == col_ && r == row_) state |= gdSelected | (focused ? gdFocused : 0u);
                try {
                    DrawCell(c, r, rect, state, canvas);
                } catch (...) {
                    // A cell that cannot be drawn stays as it is; the rest of
                    // the grid is still painted.
                }
            }
        }
    }
    {
        vcl::Canvas canvas(p);
        draw_lines(canvas, clip);
        canvas.brush.color = color_;
        canvas.brush.style = vcl::bsSolid;
        if (grid_right < vw) canvas.FillRect({grid_right, 0, vw, vh});
        if (grid_bottom < vh) canvas.FillRect({0, grid_bottom, grid_right, vh});
    }
}

void CustomGrid::draw_lines(vcl::Canvas& canvas, const QRect& clip) {
    const int lv = line_width_v(), lh = line_width_h();
    if (lv == 0 && lh == 0) return;
    const int vw = viewport()->width(), vh = viewport()->height();
    const int fw = fixed_width(), fh = fixed_height();
    const int ext = row_extent();
    int bottom = 0;
    {
        int y = 0;
        for (int r = 0; r < fixed_rows_ && y < vh; ++r) y += ext;
        for (int r = top_row_; r < row_count_ && y < vh; ++r) y += ext;
        bottom = std::min(y, vh);
    }
    auto fill = [&](const QRect& r, vcl::tcolor c) {
        if (r.isEmpty() || !r.intersects(clip)) return;
        canvas.brush.color = c;
        canvas.brush.style = vcl::bsSolid;
        canvas.FillRect(vcl::Rect::from(r));
    };
    // Vertical lines, right of each visible column.
    if (lv > 0) {
        int x = 0;
        auto vline = [&](int c, bool fixed_col) {
            const int w = widths_[static_cast<std::size_t>(c)];
            if (w < 0) return;
            const int lx = x + w;
            x += col_extent(c);
            // In the fixed rows the line is a fixed line; below them a fixed
            // column keeps fixed lines, a scrolling column normal ones.
            const vcl::tcolor top_color = options_ & goFixedVertLine ? vcl::clBlack : fixed_color_;
            const vcl::tcolor body_color = fixed_col ? top_color : options_ & goVertLine ? vcl::clSilver : color_;
            fill(QRect(lx, 0, lv, std::min(fh, bottom)), top_color);
            fill(QRect(lx, fh, lv, bottom - fh), body_color);
        };
        for (int c = 0; c < fixed_cols_ && x < vw; ++c) vline(c, true);
        for (int c = left_col_; c < ColCount() && x < vw; ++c) vline(c, false);
    }
    // Horizontal lines, below each visible row.
    if (lh > 0) {
        int right = 0;
        for (int c = 0; c < fixed_cols_; ++c) right += col_extent(c);
        int scroll_right = right;
        for (int c = left_col_; c < ColCount() && scroll_right < vw; ++c) scroll_right += col_extent(c);
        scroll_right = std::min(scroll_right, vw);
        const vcl::tcolor fixed_color = options_ & goFixedHorzLine ? vcl::clBlack : fixed_color_;
        const vcl::tcolor body_color = options_ & goHorzLine ? vcl::clSilver : color_;
        int y = 0;
        for (int r = 0; r < fixed_rows_ && y < vh; ++r, y += ext) fill(QRect(0, y + row_height_, scroll_right, lh), fixed_color);
        for (int r = top_row_; r < row_count_ && y < vh; ++r, y += ext) {
            fill(QRect(0, y + row_height_, fw, lh), fixed_color);
            fill(QRect(fw, y + row_height_, scroll_right - fw, lh), body_color);
        }
    }
}

}  // namespace tb
