#pragma once
#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QPoint>
#include <QString>

#include <vector>

#include "ui/vcl/canvas.h"
#include "ui/vcl/colors.h"
#include "ui/vcl/message_event.h"

class QHelpEvent;

// The grid base of the program's data grid: a rectangle of cells with fixed
// rows and columns at the top and left that stay frozen, scrolling cell by
// cell (the vertical scroll bar counts rows, the horizontal one columns), a
// current cell, column sizing and moving with the mouse, the navigation
// keys, and a host for an in-place editor. It draws nothing itself: every
// cell goes through DrawCell. The geometry is uniform in rows (one default
// height), so painting and scrolling cost depends on the visible cells only,
// never on RowCount.
namespace tb {

// Options of the base grid.
enum grid_option : unsigned {
    goFixedVertLine = 0x1,
    goFixedHorzLine = 0x2,
    goVertLine = 0x4,
    goHorzLine = 0x8,
    goColSizing = 0x80,
    goColMoving = 0x200,
    goEditing = 0x400,
    goTabs = 0x800,
    goAlwaysShowEditor = 0x2000,
    goThumbTracking = 0x4000,
};

enum grid_state { gsNormal, gsColSizing, gsColMoving };

// The state passed to DrawCell.
enum : unsigned { gdSelected = 1, gdFocused = 2, gdFixed = 4 };

// Mouse buttons, and the shift-state bits beyond ss_shift, ss_alt, ss_ctrl
// (ui/vcl/window_helpers.h) that mouse handlers receive.
enum mouse_button { mbLeft, mbRight, mbMiddle };
enum : unsigned { ss_left = 8, ss_right = 16, ss_middle = 32, ss_double = 64 };

class CustomGrid;

// The in-place editor: a line edit over the current cell. Keys that move
// between cells go to the grid.
class InplaceEdit : public QLineEdit {
public:
    explicit InplaceEdit(CustomGrid* grid);
    CustomGrid* grid() const { return grid_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    CustomGrid* grid_;
};

class CustomGrid : public QAbstractScrollArea {
public:
    explicit CustomGrid(QWidget* parent = nullptr);
    ~CustomGrid() override;

    // ---- size ----
    int ColCount() const { return static_cast<int>(widths_.size()); }
    // More than FixedCols; new columns get DefaultColWidth.
    void setColCount(int n);
    int RowCount() const { return row_count_; }
    // More than FixedRows; the current row and the top row follow when the
    // grid shrinks below them.
    void setRowCount(int n);
    int FixedCols() const { return fixed_cols_; }
    void setFixedCols(int n);
    int FixedRows() const { return fixed_rows_; }
    void setFixedRows(int n);

    // Widths in pixels without the grid line; -1 hides the column (it takes
    // no room, its grid line neither).
    int ColWidth(int c) const;
    // The width that shows every column without a horizontal scroll bar:
    // the columns, their lines, the frame and a vertical scroll bar.
    int full_width() const;
    void setColWidth(int c, int w);
    int DefaultColWidth() const { return default_col_width_; }
    // Every column gets the width.
    void setDefaultColWidth(int w);
    int DefaultRowHeight() const { return row_height_; }
    void setDefaultRowHeight(int h);
    int GridLineWidth() const { return line_width_; }
    void setGridLineWidth(int w);

    // ---- current cell and scrolling ----
    int Col() const { return col_; }
    int Row() const { return row_; }
    // Move the current cell when SelectCell allows it (nothing when it is
    // already there); the cell is scrolled into view. An index outside the
    // grid raises "Grid index out of range".
    void setCol(int c);
    void setRow(int r);
    void FocusCell(int c, int r);
    int TopRow() const { return top_row_; }
    void setTopRow(int r);   // clamped to the scrolling range
    int LeftCol() const { return left_col_; }
    void setLeftCol(int c);  // clamped to the scrolling range
    // Fully visible scrolling rows from TopRow, and columns from LeftCol.
    int VisibleRowCount() const;
    int VisibleColCount() const;

    // ---- look ----
    vcl::tcolor FixedColor() const { return fixed_color_; }
    void setFixedColor(vcl::tcolor c);
    vcl::tcolor Color() const { return color_; }
    void setColor(vcl::tcolor c);
    bool Ctl3D() const { return ctl3d_; }
    void setCtl3D(bool on);
    bool DefaultDrawing = false;
    unsigned Options() const { return options_; }
    void setOptions(unsigned options);
    grid_state GridState() const { return state_; }

    // ---- geometry ----
    // The cell's rectangle in viewport pixels without its grid line; empty
    // when the cell is scrolled out of view or outside the grid.
    vcl::Rect CellRect(int c, int r) const;
    // The cell under a viewport point; -1, -1 outside the cells.
    void MouseToCell(int x, int y, int& c, int& r) const;
    // Left edge of a column and top edge of a row in viewport pixels; -1 when
    // scrolled out of view.
    int column_left(int c) const;
    int row_top(int r) const;

    void InvalidateCell(int c, int r);
    void InvalidateRow(int r);
    void InvalidateCol(int c);
    void Invalidate();
    // Recomputes the scroll bars and keeps TopRow and LeftCol in range.
    void UpdateScrollRange();

    // ---- in-place editor ----
    bool EditorMode() const { return editor_mode_; }
    void setEditorMode(bool on);
    InplaceEdit* InplaceEditor() const { return editor_; }
    void ShowEditor();
    // ShowEditor, then the character goes into the editor.
    void ShowEditorChar(char32_t key);
    void HideEditor();
    // The editor re-reads the current cell's text.
    void UpdateContents();
    // Moves the editor over the current cell.
    void UpdateEditor();

    // Text entered in the editor (the editor calls it on every change).
    void editor_changed(const QString& text);
    // A key that the editor hands to the grid.
    void editor_key(QKeyEvent* e);
    // The focus moved into, out of or within the grid and its editor.
    void focus_moved(QFocusEvent* e);

protected:
    // ---- callbacks of the derived grid ----
    // Draws one cell (with its rectangle, state gd*) on the canvas.
    virtual void DrawCell(int c, int r, const vcl::Rect& rect, unsigned state, vcl::Canvas& canvas);
    // May the cursor move to this cell? The base allows every cell.
    virtual bool SelectCell(int c, int r);
    virtual bool CanEditShow();
    virtual QString GetEditText(int c, int r);
    virtual void SetEditText(int c, int r, const QString& text);
    virtual QString GetEditMask(int c, int r);
    virtual bool CanEditAcceptKey(char32_t key);
    virtual bool CanEditModify();
    virtual InplaceEdit* CreateEditor();
    // Column `from` was moved to `to` (widths have moved with it).
    virtual void ColumnMoved(int from, int to);
    // A column width changed (by the user or by code).
    virtual void ColWidthsChanged();
    virtual void TopLeftChanged();

    // Keys: key codes of ui/vcl/keys.h, shift bits of window_helpers.h.
    // Setting key to 0 consumes it. The base does the navigation.
    virtual void KeyDown(int& key, unsigned shift);
    // A typed character before KeyPress: the base opens the editor with a
    // printable character or Backspace when goEditing is set, else passes
    // it to KeyPress.
    virtual void CharMessage(char32_t key);
    // A typed character; 0 consumes it. The base toggles the editor on Enter.
    virtual void KeyPress(char32_t& key);
    // Mouse, in viewport coordinates; a double click arrives as a press with
    // ss_double, then DblClick.
    virtual void MouseDown(mouse_button button, unsigned shift, int x, int y);
    virtual void MouseMove(unsigned shift, int x, int y);
    virtual void MouseUp(mouse_button button, unsigned shift, int x, int y);
    virtual void DblClick();
    // The wheel turned by delta (120 a notch); true when handled. The base
    // scrolls one row per notch.
    virtual bool MouseWheel(int delta, unsigned shift, QPoint pos);
    virtual void FontChanged();
    virtual void CancelMode();
    // A tool-tip request over the viewport; true when handled.
    virtual bool HintShow(QHelpEvent* e);
    virtual void DoEnter();
    virtual void DoExit();
    // A numbered message (0xB12C, 0xB12D, ...).
    virtual void MessageReceived(vcl::MessageEvent& m);
    // A context-menu request at a viewport point.
    virtual void ContextPopup(QPoint pos, bool& handled);
    // The palette or style changed.
    virtual void SysColorChanged();

    // Calls f; whatever it raises goes to the application's exception
    // handler instead of through Qt's event delivery.
    template <class F>
    void guard(F&& f) {
        try {
            f();
        } catch (...) {
            handle_error();
        }
    }
    void handle_error();

    // ---- Qt ----
    bool event(QEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

    // Width of column c including its grid line (0 for a hidden column).
    int col_extent(int c) const;
    int row_extent() const { return row_height_ + line_width_h(); }
    int line_width_v() const;   // vertical lines (between columns)
    int line_width_h() const;   // horizontal lines (between rows)
    int fixed_width() const;
    int fixed_height() const { return fixed_rows_ * row_extent(); }
    int max_top_row() const;
    int max_left_col() const;
    // Full rows that fit below the fixed rows.
    int page_rows() const;

private:
    void move_current(int c, int r, bool show);
    void clamp_in_view(int c, int r);
    void sync_scrollbars();
    void check_cell(int c, int r) const;
    void paint_cells(QPaintEvent* e);
    void draw_lines(vcl::Canvas& canvas, const QRect& clip);
    int sizing_column(int x, int y) const;
    void move_column(int from, int to);
    unsigned mouse_shift(const QMouseEvent* e) const;
    static mouse_button button_of(Qt::MouseButton b);

    std::vector<int> widths_;
    int row_count_ = 5;
    int fixed_cols_ = 1;
    int fixed_rows_ = 1;
    int default_col_width_ = 64;
    int row_height_ = 24;
    int line_width_ = 1;
    int col_ = 1, row_ = 1;
    int top_row_ = 1, left_col_ = 1;
    vcl::tcolor fixed_color_ = vcl::clBtnFace;
    vcl::tcolor color_ = vcl::clWindow;
    bool ctl3d_ = true;
    unsigned options_ = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine;
    grid_state state_ = gsNormal;

    // Column sizing and moving.
    int sizing_col_ = -1;
    int sizing_left_ = 0;
    int move_from_ = -1;
    int move_to_ = -1;
    QPoint press_pos_;

    bool editor_mode_ = false;
    InplaceEdit* editor_ = nullptr;
    bool focus_inside_ = false;
    bool syncing_ = false;
    int wheel_rest_ = 0;
};

}  // namespace tb
