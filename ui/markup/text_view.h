#pragma once
#include <QAbstractScrollArea>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <string>

#include "ui/markup/text_blocks.h"
#include "ui/vcl/canvas.h"
#include "ui/vcl/fonts.h"

class QMenu;

// The read-only text view: laid-out runs of text and pictures from tag
// mark-up, from plain runs placed by the caller or from SQL text coloured by
// keyword; scrollable, zoomable from 25 % to 2000 %, with a mouse selection
// that copies as text, printing, and the block under the last click for
// windows whose previews act as links. Layout units are twips (1/1440
// inch); the margins and scroll offsets are device pixels.
namespace tb {

class t_textcontrol : public QAbstractScrollArea {
public:
    enum scroll_bars { ssNone, ssHorizontal, ssVertical, ssBoth };
    enum border_style { bsNone, bsSingle };

    static constexpr int twips_per_inch = 1440;
    static constexpr int zoom_min = 25;
    static constexpr int zoom_max = 2000;

    explicit t_textcontrol(QWidget* parent = nullptr);
    ~t_textcontrol() override;

    // ---- published ----
    scroll_bars ScrollBars() const { return scrollbars_; }
    void setScrollBars(scroll_bars s);
    border_style BorderStyle() const { return border_; }
    void setBorderStyle(border_style b);
    int TopMargin = 10;
    int LeftMargin = 20;
    int Zoom() const { return zoom_; }
    vcl::tcolor Color() const { return color_; }
    void setColor(vcl::tcolor c);
    // The view font: face, size, colour and style of plain runs and the
    // starting style of mark-up.
    vcl::Font ViewFont;
    // The menu to use instead of the view's own (not owned).
    QMenu* PopupMenu = nullptr;

    std::function<void(t_textcontrol& sender)> OnCreateHandle;
    std::function<void(t_textcontrol& sender)> OnDestroyHandle;
    std::function<void(t_textcontrol& sender)> OnClick;
    std::function<void(t_textcontrol& sender)> OnDblClick;
    std::function<void(t_textcontrol& sender, Qt::MouseButton button, QPoint point)> OnMouseDown;
    std::function<void(t_textcontrol& sender, Qt::MouseButton button, QPoint point)> OnMouseUp;
    std::function<void(t_textcontrol& sender, QPoint point)> OnMouseMove;

    // ---- content ----
    // Frees all blocks; selection (0, 0); sizes to the margins; scroll
    // offset (0, 0); zoom 100.
    void clear();
    // Lays the mark-up out below the existing blocks.
    void addtagtext(const QString& text);
    void addtagtext(const std::string& text) { addtagtext(QString::fromStdString(text)); }
    // A copy of the picture at the rectangle in device pixels.
    void addpicture(const QImage& graphic, const QRect& rect);
    // Plain runs: the view font's colour (unless none) and style for the
    // next runs; a run on a new line (x from LeftMargin, gap below the last
    // block); a run continuing the line (at LeftMargin + x, or after the
    // last block when x is 0).
    void settextstyle(vcl::tcolor color, unsigned style);
    void addline(int x, int gap, const QString& text);
    void addtext(int x, const QString& text);
    // A whole SQL statement over several lines, coloured by keyword.
    void addsql(int x, int first_gap, int gap, const QString& text);
    void addsql(int x, int first_gap, int gap, const std::string& text) {
        addsql(x, first_gap, gap, QString::fromStdString(text));
    }

    // ---- zoom, selection, clipboard, printing ----
    // Clamped to 25..2000; the content stays where it was on the screen as
    // far as it can.
    void setzoom(int percent);
    // The next zoom step above or below the current zoom.
    void zoomin();
    void zoomout();
    static int zoomstep(int percent, bool up);
    void selectall();
    QString selectedtext();
    // Puts the selected text on the clipboard (empty without a selection).
    void copytoclipboard();
    // Prints every block on the default printer (job "text").
    void print();

    // The block under the point of the last mouse press; null when none.
    t_textblock* clickedblock() const { return clicked_; }
    t_textblock* lastblock() const { return blocks_.last(); }
    t_blocks& blocks() { return blocks_; }
    const t_blocks& blocks() const { return blocks_; }
    // The scroll offset in device pixels: x 0 or negative, y 0 or positive.
    QPoint scrolloffset() const { return QPoint(xoff_, yoff_); }

    // ---- layout arithmetic at the current zoom ----
    int todevice(int layout, bool vertical) const;
    int tolayout(int device, bool vertical) const;
    // A client point as a layout point (scroll offset included).
    QPoint clienttolayout(QPoint client) const;
    // The mapping of layout units onto the device at the current zoom:
    // window and viewport extents reduced by their common divisors.
    void applymapping(vcl::Canvas& canvas) const;
    // Calls f with a measuring canvas that carries the mapping.
    void withcanvas(const std::function<void(vcl::Canvas&)>& f) const;
    // The view's own menu, built as it opens.
    QMenu* buildmenu();

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    friend struct text_hook;
    void tagrun(vcl::Canvas& canvas, const QChar* text, int length, const QImage* picture, const vcl::Rect& rect,
                int id);
    void plainrun(int left, int top, const QString& text);
    void updatebars();
    void setoffset(int x, int y);
    void drawblock(vcl::Canvas& canvas, const t_textblock& b);
    void sqltoken(const QString& token, bool in_comment, bool line_comment);

    t_blocks blocks_;
    scroll_bars scrollbars_ = ssBoth;
    border_style border_ = bsSingle;
    int zoom_ = 100;
    vcl::tcolor color_;
    int xoff_ = 0;
    int yoff_ = 0;
    t_textblock* clicked_ = nullptr;
    QPoint lastpos_;
    bool selecting_ = false;
    bool created_ = false;
    bool syncing_ = false;
    // The SQL layout: x of new lines, the gap before the next new line and
    // for the later ones, and what the previous token asked of the next.
    int sqlx_ = 0;
    int sqlnextgap_ = 0;
    int sqlgap_ = 0;
    bool sqlafterclause_ = false;
    bool sqlbreak_ = false;
    bool sqlcomment_ = false;
    QMenu* menu_ = nullptr;
};

// The name the forms use; it adds nothing.
class TTextEdit : public t_textcontrol {
public:
    using t_textcontrol::t_textcontrol;
};

}  // namespace tb
