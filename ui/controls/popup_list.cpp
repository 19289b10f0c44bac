#include "ui/controls/popup_list.h"

#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include <algorithm>
#include <memory>

#include "ui/controls/pmenu_m.h"
#include "ui/vcl/canvas.h"
#include "ui/vcl/fonts.h"
#include "ui/vcl/pictures.h"

namespace tb {

namespace {

// Routes the items of our menus to the menu that holds them; everything
// else (separators, frames, scrollers) is the application style's.
class menu_router : public QProxyStyle {
public:
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        if (type == CT_MenuItem) {
            TPMenuM* owner = nullptr;
            QAction* item = item_of(option, widget, false, owner);
            if (item) {
                QImage surface(1, 1, QImage::Format_RGB32);
                vcl::Canvas canvas(&surface);
                canvas.font = vcl::Font::from_qfont(widget->font(), vcl::clMenuText);
                int height = 0, width = 0;
                owner->MeasureItem(item, canvas, height, width);
                // Qt drops an item of no width; a separator measures only its height.
                return QSize(std::max(width, 1), height);
            }
        }
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_MenuItem) {
            TPMenuM* owner = nullptr;
            QAction* item = item_of(option, widget, true, owner);
            if (item && !item->isSeparator()) {
                const auto* menu = static_cast<const QMenu*>(widget);
                unsigned state = 0;
                if (option->state & State_Selected) state |= odsSelected;
                if (!item->isEnabled()) state |= odsGrayed | odsDisabled;
                if (item->isCheckable() && item->isChecked()) state |= odsChecked;
                if (menu->defaultAction() == item) state |= odsDefault;
                vcl::Canvas canvas(*painter);
                canvas.font = vcl::Font::from_qfont(widget->font(), vcl::clMenuText);
                owner->DrawItem(item, canvas, state, vcl::Rect::from(option->rect));
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

private:
    // The item an option stands for, when one of our menus draws it itself.
    static QAction* item_of(const QStyleOption* option, const QWidget* widget, bool drawing, TPMenuM*& owner) {
        const auto* menu = qobject_cast<const QMenu*>(widget);
        const auto* mi = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (!menu || !mi) return nullptr;
        owner = t_popuplist::owner_of(menu);
        if (!owner || !owner->items_owner_drawn()) return nullptr;
        const QList<QAction*> actions = menu->actions();
        if (menu == owner && owner->styled_item()) {
            for (QAction* a : actions)
                if (a == owner->styled_item()) return a;
        }
        if (drawing) {
            if (QAction* a = menu->actionAt(option->rect.center())) return a;
        }
        // A plain sub-menu: the item with that caption and kind.
        const bool separator = mi->menuItemType == QStyleOptionMenuItem::Separator;
        for (QAction* a : actions)
            if (a->isVisible() && a->isSeparator() == separator && TPMenuM::item_caption(a) == mi->text) return a;
        return nullptr;
    }
};

struct popup_state {
    std::vector<TPMenuM*> menus;
    std::unique_ptr<menu_router> router;
};

popup_state& state() {
    static popup_state s;
    return s;
}

}  // namespace

void t_popuplist::add(TPMenuM* menu) {
    popup_state& s = state();
    if (s.menus.empty()) s.router = std::make_unique<menu_router>();
    s.menus.push_back(menu);
}

void t_popuplist::remove(TPMenuM* menu) {
    popup_state& s = state();
    s.menus.erase(std::remove(s.menus.begin(), s.menus.end(), menu), s.menus.end());
    if (s.menus.empty()) s.router.reset();
}

const std::vector<TPMenuM*>& t_popuplist::menus() { return state().menus; }

QStyle* t_popuplist::style() { return state().router.get(); }

TPMenuM* t_popuplist::owner_of(const QMenu* menu) {
    if (!menu) return nullptr;
    for (TPMenuM* m : state().menus)
        if (m->holds_menu(menu)) return m;
    return nullptr;
}

const QImage& mglass_glyph() {
    static const QImage glyph = vcl::load_picture(QStringLiteral("btn_mglass"));
    return glyph;
}

}  // namespace tb
