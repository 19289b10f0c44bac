#pragma once
#include <QAbstractScrollArea>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

#include "core/tables/table_contracts.h"
#include "ui/controls/owner_draw.h"
#include "ui/vcl/canvas.h"
#include "ui/vcl/colors.h"

// A list box that stores no item texts: it keeps the number of items and
// asks GetItemText for an item's text when it draws it. It draws its items
// itself, optionally with a check box in front of each, searches as the user
// types, can be resized by its bottom and right edges (as a drop-down list),
// and otherwise behaves as the standard list box: single, multiple or
// extended selection, columns, the click and double-click events.
//
// Positions (ItemAtPos, ItemRect, CheckRect) are in client coordinates: the
// area inside the border and the scroll bars.
namespace tb {

class TVirtualListBox : public QAbstractScrollArea {
public:
    enum border_style { bsNone, bsSingle };
    // Where a point lies for resizing by the edges.
    enum hit_edge { heNone, heBottomRight, heBottom, heRight };

    explicit TVirtualListBox(QWidget* parent = nullptr);
    ~TVirtualListBox() override;

    // ---- items ----
    int Count() const { return count_; }
    // Sets the item count; the selected item stays when the count still
    // holds it. Fires OnChange.
    void setCount(int n);
    // The selected item (the caret item of a multi-selection list); -1 none.
    int ItemIndex() const { return item_index_; }
    void setItemIndex(int index);
    int TopIndex() const { return top_; }
    void setTopIndex(int index);
    // The selection state of an item; an index outside the items raises the
    // list index error.
    bool Selected(int index) const;
    void setSelected(int index, bool on);
    int SelCount() const;
    // The item under a client point: -1 outside the client area; below the
    // last item -1 when existing only is asked, else Count().
    int ItemAtPos(QPoint point, bool existing) const;
    // An item's rectangle; for Count() the one just below the last item;
    // empty beyond.
    QRect ItemRect(int index) const;
    // The check square at the left of an item (ShowCheckbox on); else empty.
    QRect CheckRect(int index) const;
    // The first item whose text equals the text without regard to case; -1.
    int FindText(const QString& text) const;
    // The first item, from the selected one on and round, whose text starts
    // with the text (case ignored); with shrink the text is shortened by one
    // character at a time while nothing matches. -1 when none.
    int FindPrefix(const QString& text, bool shrink) const;
    // FindPrefix without shrink; a found item is selected and scrolled to
    // the top.
    bool SelectPrefix(const QString& text);
    // Per-item data, deleting one item, clearing.
    t_objref ItemData(int index) const;
    void setItemData(int index, t_objref data);
    void DeleteItem(int index);
    void Clear();

    // ---- properties ----
    border_style BorderStyle() const { return border_; }
    void setBorderStyle(border_style b);
    bool Ctl3D() const { return ctl3d_; }
    void setCtl3D(bool on);
    // The border's width: 0 without one, 2 with a sunken border, 1 flat.
    int BorderSize() const;
    bool ShowCheckbox() const { return show_checkbox_; }
    void setShowCheckbox(bool on);
    int Columns() const { return columns_; }
    void setColumns(int n);
    // (width + Columns - 3) div Columns with columns; the client width else.
    int ColumnWidth() const;
    int ItemHeight() const { return item_height_; }
    void setItemHeight(int h);
    bool IntegralHeight() const { return integral_height_; }
    void setIntegralHeight(bool on);
    bool Resizing() const { return resizing_; }
    void setResizing(bool on);
    bool MultiSelect() const { return multi_select_; }
    void setMultiSelect(bool on);
    bool ExtendedSelect() const { return extended_select_; }
    void setExtendedSelect(bool on);
    int TabWidth() const { return tab_width_; }
    void setTabWidth(int w) { tab_width_ = w < 0 ? 0 : w; }
    vcl::tcolor Color() const { return color_; }
    void setColor(vcl::tcolor c);
    bool FocusFrame() const { return focus_frame_; }
    void setFocusFrame(bool on);

    // The sizes the user may resize the list to.
    int MinTrackWidth() const { return min_track_width_; }
    void setMinTrackWidth(int w) { min_track_width_ = w; }
    int MinTrackHeight() const { return min_track_height_; }
    void setMinTrackHeight(int h) { min_track_height_ = h; }
    int MaxTrackHeight() const { return max_track_height_; }
    void setMaxTrackHeight(int h) { max_track_height_ = h; }
    // The resizing zone of a point of the control (not only of the client).
    hit_edge HitTest(QPoint point) const;

    // The typed prefix of the search, and the millisecond clock it is timed
    // by (tests replace it).
    const QString& SearchText() const { return search_; }
    void setClock(std::function<std::int64_t()> clock);

    // The client area that erasing fills: below the last visible item, all
    // of it without items.
    QRegion EraseRegion() const;
    // The drawing surface while an item is drawn (null otherwise).
    vcl::Canvas* Canvas() const { return canvas_; }

    // ---- events ----
    std::function<void(QObject* sender, int index, const QRect& rect, unsigned state)> OnDrawItem;
    std::function<void(QObject* sender, int index, int& height)> OnMeasureItem;
    // The count was written or a check changed.
    std::function<void(QObject* sender)> OnChange;
    // The user changed the selection.
    std::function<void(QObject* sender)> OnClick;
    std::function<void(QObject* sender)> OnDblClick;
    std::function<void(QObject* sender, Qt::MouseButton button, QPoint point)> OnMouseUp;

    // ---- drawing and the item data ----
    virtual void DrawItem(int index, const QRect& rect, unsigned state);
    virtual void MeasureItem(int index, int& height);
    virtual void GetItemText(int index, QString& text) = 0;
    virtual bool GetChecked(int index);
    // Repaints the check and fires OnChange (descendants store the flag).
    virtual void SetChecked(int index, bool on);

    // The text of an item through GetItemText.
    QString ItemText(int index);

protected:
    bool event(QEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

    // A selection change made by the user: fires OnClick.
    void user_selected();
    // Scrolls so that the item is fully visible.
    void ensure_visible(int index);
    // Items in one column (Columns > 0), whole rows in the client (else).
    int rows_per_column() const;

private:
    void apply_frame();
    void update_scrollbars();
    int max_top() const;
    void click_select(int index, Qt::KeyboardModifiers mods);
    void move_to(int index, Qt::KeyboardModifiers mods);
    bool in_check_zone(QPoint client_point, int& index) const;
    bool edge_mouse(QWidget* source, QEvent* e);
    void clear_selection();

    int count_ = 0;
    int item_index_ = -1;
    int anchor_ = -1;
    int top_ = 0;
    std::vector<char> selected_;   // multi-selection states
    std::vector<t_objref> data_;
    border_style border_ = bsSingle;
    bool ctl3d_ = true;
    bool show_checkbox_ = false;
    int columns_ = 0;
    int item_height_ = 16;
    bool integral_height_ = false;
    bool resizing_ = false;
    bool multi_select_ = false;
    bool extended_select_ = true;
    int tab_width_ = 0;
    vcl::tcolor color_ = vcl::clWindow;
    bool focus_frame_ = true;
    int min_track_width_ = 100;
    int min_track_height_ = 0;
    int max_track_height_ = 0;

    QString search_;
    std::int64_t last_key_ = 0;
    std::function<std::int64_t()> clock_;

    vcl::Canvas* canvas_ = nullptr;
    bool setting_scroll_ = false;
    bool snapping_ = false;
    bool mouse_selecting_ = false;
    hit_edge sizing_ = heNone;
    QPoint sizing_start_;
    QSize sizing_size_;
};

}  // namespace tb
