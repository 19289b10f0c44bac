#pragma once
#include <QAbstractScrollArea>
#include <QCursor>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "platform/report/report_graphic.h"
#include "ui/vcl/colors.h"

class QMenu;

namespace tb::vcl {
class ImageList;
}

// The page viewer's building blocks: the page source, through which the
// viewer reads pages without knowing where they come from, and the page
// view, which lays a source's pages out in one column, draws them at any
// zoom, scrolls, pans and zooms with the mouse, offers a context menu,
// prints through the print dialog and saves a page as a picture file.
//
// Page geometry is held in 1/1440 inch; the zoom is a percentage; the scroll
// position is in device pixels of the current zoom.
namespace tb {

class t_objpreview {
public:
    virtual ~t_objpreview() = default;

    // The printer was changed in the print dialog: adapt the pages to it;
    // false cancels the printing.
    virtual bool changeprinter(int old_index, int new_index) = 0;
    // Whether the pages can and must be prepared again after a printer change.
    virtual bool canrebuild() = 0;
    virtual void prepare() = 0;
    // Prints pages first..last (1-based).
    virtual void print(int first, int last, int copies, bool collate) = 0;
    virtual int pagecount() = 0;
    // The page's picture (0-based); a graphic that is none when there is none.
    virtual report::Graphic pagegraphic(int page) = 0;
    // The page's size in screen pixels at 100 %.
    virtual int pagewidth(int page) = 0;
    virtual int pageheight(int page) = 0;
    virtual void title(QString& text) = 0;
    // The file name offered when the page is saved.
    virtual void pagefilename(int page, QString& text) = 0;
};

// Options of t_preview::go_to_page: where the page is brought.
enum : unsigned {
    gp_keep_vertical = 1,
    gp_top = 2,             // the page's top at the window's top
    gp_centre_vertical = 4,
    gp_keep_horizontal = 8,
    gp_left = 16,           // the page's left edge at the window's left
    gp_centre_horizontal = 32,
};

class t_preview : public QAbstractScrollArea {
public:
    explicit t_preview(QWidget* parent = nullptr);
    ~t_preview() override;

    static constexpr int units_per_inch = 1440;
    static const std::vector<int>& zoom_steps();   // 500 down to 10

    // ----- source and layout -----
    t_objpreview* source() const { return source_; }
    // Stores the source (not owned; null for none), lays its pages out and
    // updates the scroll bars.
    void set_source(t_objpreview* source);
    int page_count() const { return static_cast<int>(pages_.size()); }

    struct page_entry {
        double width = 0, height = 0, left = 0, top = 0;   // 1/1440 inch
    };
    const std::vector<page_entry>& pages() const { return pages_; }
    double document_width() const { return doc_w_; }
    double document_height() const { return doc_h_; }

    // 0 pages, 1 thumbnails (no horizontal bar, pages not centred
    // vertically, labels with the page numbers).
    int view_kind() const { return kind_; }
    void set_view_kind(int kind);
    // Gaps between pages in screen pixels at 100 % (20 and 15 by default).
    void set_gaps(int horizontal, int vertical);
    // 0 or 1 pan, 2 zoom: what the left button does without Shift.
    int tool_mode() const { return tool_mode_; }
    void set_tool_mode(int mode) { tool_mode_ = mode; }
    bool highlight = true;
    // The background colour (the application workspace by default).
    void set_color(vcl::tcolor color);
    vcl::tcolor color() const { return color_; }

    // ----- zoom -----
    int zoom() const { return zoom_; }
    // Kept within 10..1000 (5..1000 for thumbnails); the zoom notification
    // fires in any case.
    void set_zoom(int percent, bool repaint);
    // Zooms keeping the logical point (1/1440 inch in the document) under the
    // device point (the horizontal position only for pages).
    void zoom_at(int percent, QPointF logical, QPoint device);
    void zoom_centre(int percent);
    int zoom_up() const;     // the next step up, else the zoom
    int zoom_down() const;   // the next step down, else the zoom
    int fit_width_zoom() const;
    int fit_height_zoom() const;
    int whole_page_zoom() const;
    int thumbnail_zoom() const;

    // ----- pages and position -----
    int current_page() const { return current_; }
    int shown_page() const { return shown_; }
    void set_current_page(int page, bool select);
    void go_to_page(int page, unsigned options);
    QPoint scroll_pos() const;
    void set_scroll_pos(QPoint pos);
    // The page's rectangle in the view's client area (device pixels).
    QRect page_rect(int page) const;
    // The page that owns the client point's height (half a gap above to half
    // a gap below it); -1 when none.
    int page_at(QPoint device) const;
    QPointF device_to_logical(QPoint device) const;
    // Saved view of the double click (-1 when none is saved).
    int saved_page() const { return saved_page_; }

    // ----- actions -----
    // Runs the print dialog and prints the chosen pages through the source.
    void print();
    // Builds the context menu for the client point; with show it pops up
    // there. The menu stays the view's.
    QMenu* context_menu(int x, int y, bool show);
    void set_images(const vcl::ImageList* images) { images_ = images; }
    // The window that owns the print dialog.
    void set_dialog_owner(QWidget* owner) { dialog_owner_ = owner; }

    // Notifications.
    std::function<void()> OnPageChange;
    std::function<void()> OnZoomChange;
    std::function<void()> OnPagesRebuilt;

    // The cursors of panning and zooming.
    static QCursor pan_cursor();
    static QCursor zoom_cursor();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool viewportEvent(QEvent* e) override;

private:
    double dpi_x() const;
    double dpi_y() const;
    int to_px_x(double twips) const;
    int to_px_y(double twips) const;
    int offset_x() const;
    int offset_y() const;
    int clamp_zoom(int percent) const;
    void layout();
    void update_bars();
    void menu_action(int tag, QPoint at);
    void after_scroll();
    void end_drag();
    void paint_label(QPainter& p, const QRect& page, int number);
    QRect label_rect(const QRect& page, int number) const;

    t_objpreview* source_ = nullptr;
    std::vector<page_entry> pages_;
    double doc_w_ = 0, doc_h_ = 0;
    int zoom_ = 100;
    int kind_ = 0;
    int tool_mode_ = 1;
    int hgap_px_ = 20, vgap_px_ = 15;
    double hgap_ = 0, vgap_ = 0;   // 1/1440 inch
    int current_ = 0;
    int shown_ = 0;
    vcl::tcolor color_ = vcl::clAppWorkSpace;

    // The drag of the left button.
    int drag_ = 0;   // 0 none, 1 panning, 2 zooming
    QPoint drag_point_;
    QPointF drag_logical_;
    QPoint drag_scroll_;
    int drag_zoom_ = 100;
    Qt::KeyboardModifiers drag_mods_;

    // The view before the double click's whole-page zoom.
    int saved_zoom_ = 100;
    int saved_page_ = -1;
    QPoint saved_scroll_;

    QPointer<QMenu> menu_;
    const vcl::ImageList* images_ = nullptr;
    QPointer<QWidget> dialog_owner_;
    bool in_layout_ = false;
};

// Saves the picture under a name the user chooses in a save dialog with
// picture preview, by the name's extension: ".bmp", ".jpg"/".jpeg", ".gif"
// any picture; ".emf"/".wmf" metafiles only. Another extension shows the
// warning and writes nothing.
void save_page_as(const report::Graphic& picture, const QString& default_name);

}  // namespace tb
