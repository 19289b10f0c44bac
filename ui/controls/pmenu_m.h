#pragma once
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QPoint>
#include <QSize>

#include <functional>

#include "ui/controls/owner_draw.h"
#include "ui/vcl/canvas.h"

namespace tb::vcl {
class ImageList;
}

// The program's popup menu: it draws its own items (checked and default
// items in bold instead of a check mark, a shortcut column, pictures from
// an image list or icons) and opens at a chosen corner of the click point.
// Drawing and measuring reach the menu through the popup list
// (popup_list.h), which every live menu joins.
namespace tb {

// The corner of the click point where the menu opens: its top-left corner
// (mpRightBottom), top-right (mpLeftBottom), bottom-right (mpLeftTop) or
// bottom-left corner (mpRightTop) goes to the point.
enum t_trackposition { mpRightBottom, mpLeftBottom, mpLeftTop, mpRightTop };

// The picture of an item: an index into the menu's image list; an index
// that the list does not hold (or any index when there is no list) draws
// the icon instead.
struct t_menuimage {
    int index = -1;
    QIcon icon;
};

class TPMenuM : public QMenu {
public:
    explicit TPMenuM(QWidget* parent = nullptr);
    ~TPMenuM() override;

    // The image list of the items (not owned).
    vcl::ImageList* Images() const { return images_; }
    void setImages(vcl::ImageList* images) { images_ = images; }

    t_trackposition TrackPosition = mpRightBottom;
    // Gives each item's picture (the index stays -1 for none).
    std::function<void(TPMenuM* sender, QAction* item, t_menuimage& image)> OnGetImageIndex;
    // Fired by Popup before the menu shows (windows fill or arrange items).
    std::function<void(QObject* sender)> OnPopup;

    bool ownerdraw() const { return owner_draw_; }
    // A change re-applies the item types.
    void setownerdraw(bool on);
    // True when the items are drawn by the menu: owner drawing is on and the
    // desktop does not draw themed menus itself.
    bool items_owner_drawn() const;

    // Fires OnPopup, re-applies the item types when owner drawing is on, and
    // opens the menu with the TrackPosition corner at the screen point.
    void Popup(int x, int y);
    // The top-left corner of a menu of that size opened at the point.
    QPoint popup_origin(QPoint point, QSize size) const;

    // Sets every item, through the sub-menus: a caption "-" makes a
    // separator; the menus draw their items themselves while
    // items_owner_drawn(), else the style draws them.
    void apply_item_types();
    // True when the item is one of this menu's, sub-menus included.
    bool holds(const QAction* item) const;
    bool holds_menu(const QMenu* menu) const;

    // The picture of an item by OnGetImageIndex.
    t_menuimage image_of(QAction* item);

    // Owner drawing: the size of an item, and the item drawn into the
    // canvas at the rectangle in the state (ods* bits).
    virtual void MeasureItem(QAction* item, vcl::Canvas& canvas, int& height, int& width);
    virtual void DrawItem(QAction* item, vcl::Canvas& canvas, unsigned state, const vcl::Rect& rect);

    // The caption of an item as the menu shows it: its text, with a tab and
    // its shortcut's text when it has one.
    static QString item_caption(const QAction* item);
    // The height of the desktop's menu bar (the smallest item height).
    static int menu_bar_height();
    // The item whose style option was made last: measuring and drawing it
    // follow at once.
    const QAction* styled_item() const { return styled_; }

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;

private:
    vcl::ImageList* images_ = nullptr;
    bool owner_draw_ = true;
    vcl::Bitmap drawing_;
    vcl::Bitmap glyph_;
    mutable const QAction* styled_ = nullptr;
};

}  // namespace tb
