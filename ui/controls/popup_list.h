#pragma once
#include <QImage>

#include <vector>

class QAction;
class QMenu;
class QStyle;

// The popup list: the live popup menus of the process and the style that
// routes the drawing and measuring of their items (sub-menus included) to
// the menu that holds them. The style exists while a menu lives. The unit's
// shared pictures load here too.
namespace tb {

class TPMenuM;

class t_popuplist {
public:
    static void add(TPMenuM* menu);
    static void remove(TPMenuM* menu);
    static const std::vector<TPMenuM*>& menus();
    // The routing style; null while no menu lives.
    static QStyle* style();
    // The menu that holds the sub-menu (or is it); null when none does.
    static TPMenuM* owner_of(const QMenu* menu);
};

// The magnifier glyph of the combo edit's open button ("btn_mglass").
const QImage& mglass_glyph();

}  // namespace tb
