#pragma once
#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>

#include "ui/vcl/align_layout.h"
#include "ui/vcl/colors.h"

// The own panel: flat, gradient or themed background, an optional caption
// band, a window frame, and an inner edge that the user can drag to resize
// the panel (a grip on a 4-pixel strip on the side that faces the rest of
// the parent). Children are placed by their alignment inside the client
// area, below the caption band and off the strip.
namespace tb {

enum t_areastyle { asSolid, asVGradient, asHGradient };
enum t_showcaption { scNone, scText, scInactiveWindow, scActiveWindow };
enum t_bevel { bvNone, bvLowered, bvRaised };

class TVirtualPanel : public QWidget {
public:
    explicit TVirtualPanel(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void setCaption(const QString& text);
    vcl::tcolor Color() const { return color_; }
    void setColor(vcl::tcolor c);

    bool Resized() const { return resized_; }
    void setResized(bool on);
    int MinSize() const { return min_size_; }
    void setMinSize(int v) { min_size_ = std::max(v, 1); }
    t_showcaption ShowCaption() const { return show_caption_; }
    void setShowCaption(t_showcaption v);
    t_bevel BevelBorder() const { return bevel_border_; }
    void setBevelBorder(t_bevel v);
    t_bevel BevelOuter() const { return bevel_outer_; }
    void setBevelOuter(t_bevel v);
    t_bevel BevelInner() const { return bevel_inner_; }
    void setBevelInner(t_bevel v);
    int BevelWidth() const { return bevel_width_; }
    void setBevelWidth(int v);
    int BorderWidth() const { return border_width_; }
    void setBorderWidth(int v);
    t_areastyle AreaStyle() const { return area_style_; }
    void setAreaStyle(t_areastyle v);
    bool UseThemes() const { return use_themes_; }
    void setUseThemes(bool on);

    // Sees every event first; setting handled skips the panel's own handling.
    std::function<void(QEvent* event, bool& handled)> OnMessage;

    // The alignment (the panel joins its parent's align layout).
    void setAlign(vcl::Align a) { vcl::set_align(this, a); update_client(); }
    vcl::Align Align() const { return vcl::align_of(this); }

    // Thickness of the resize strip.
    int strip_size() const { return resized_strip_; }
    // The caption band's height (0 without one).
    int caption_height() const;
    // The rectangle the children share.
    QRect client_rect() const;
    // The strip's rectangle (empty when the panel is not resizable or not
    // aligned to a side).
    QRect strip_rect() const;
    // Where the user may drag: the largest size, worked out as a drag
    // starts: the panel's size plus the parent's visible client control's,
    // less MinSize; without one the parent's size.
    int max_drag_size() const;

    // Sets the bounds; a visible, resizable panel aligned to a side moves
    // its siblings of the same alignment by the amount its outer edge moved,
    // so that their order stays.
    void set_bounds_keeping(const QRect& r);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

    // The band, frame and strip are left out of the children's area.
    void update_client();

private:
    int frame_width() const;
    int bevel_total() const;
    bool on_strip(QPoint p) const;
    void paint_grip(QPainter& p, const QRect& strip);

    QString caption_;
    vcl::tcolor color_ = vcl::clBtnFace;
    bool resized_ = false;
    int resized_strip_ = 4;
    int grip_marks_ = 4;
    int min_size_ = 30;
    t_showcaption show_caption_ = scNone;
    t_bevel bevel_border_ = bvNone;
    t_bevel bevel_outer_ = bvRaised;
    t_bevel bevel_inner_ = bvNone;
    int bevel_width_ = 1;
    int border_width_ = 0;
    t_areastyle area_style_ = asSolid;
    bool use_themes_ = false;

    // The drag of the inner edge.
    bool dragging_ = false;
    int drag_start_ = 0;       // pointer position along the drag axis, in the parent
    int drag_size_ = 0;        // the panel's size when the drag started
    int drag_max_ = 0;
};

}  // namespace tb
