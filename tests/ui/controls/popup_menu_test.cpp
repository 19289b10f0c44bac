#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QScreen>

#include <memory>

#include "tests/ui/controls/mouse_util.h"
#include "ui/controls/pmenu_m.h"
#include "ui/controls/popup_list.h"
#include "ui/vcl/colors.h"
#include "ui/vcl/image_list.h"
#include "ui/vcl/themes.h"

namespace {

using namespace tb;
using mouse::pixels_like;
using mouse::pixels_not;

// Menus draw their own items only where the desktop draws no themed menus.
class MenuTest : public ::testing::Test {
protected:
    bool was = vcl::themes_active();
    void SetUp() override { vcl::set_themes_active(false); }
    void TearDown() override { vcl::set_themes_active(was); }

    QImage draw(TPMenuM& menu, QAction* item, unsigned state, int width = 240, int height = 24) {
        QImage img(width, height, QImage::Format_RGB32);
        img.fill(Qt::black);
        {
            vcl::Canvas c(&img);
            c.font = vcl::Font::from_qfont(menu.font(), vcl::clMenuText);
            menu.DrawItem(item, c, state, vcl::Rect{0, 0, width, height});
        }
        return img;
    }
    QColor menu_colour() const { return vcl::to_qcolor(vcl::clMenu); }
};

TEST_F(MenuTest, OpensAtTheChosenCornerOfThePoint) {
    TPMenuM menu;
    const QSize size(120, 80);
    const QPoint at(400, 300);
    const struct {
        t_trackposition pos;
        QPoint origin;
    } rows[] = {{mpRightBottom, {400, 300}}, {mpLeftBottom, {280, 300}}, {mpLeftTop, {280, 220}}, {mpRightTop, {400, 220}}};
    for (const auto& r : rows) {
        menu.TrackPosition = r.pos;
        EXPECT_EQ(menu.popup_origin(at, size), r.origin) << r.pos;
    }

    // Really opened: the menu lies above and to the left of the click point.
    menu.addAction(QStringLiteral("Копировать"));
    menu.addAction(QStringLiteral("Вставить"));
    int popups = 0;
    menu.OnPopup = [&](QObject* sender) {
        EXPECT_EQ(sender, &menu);
        ++popups;
    };
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint centre = screen.center();
    menu.TrackPosition = mpLeftTop;
    menu.Popup(centre.x(), centre.y());
    ASSERT_TRUE(menu.isVisible());
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(menu.geometry().bottomRight() + QPoint(1, 1), centre);
    menu.close();
}

TEST_F(MenuTest, ItemTypesSeparatorsAndTheRoutingStyle) {
    auto menu = std::make_unique<TPMenuM>();
    EXPECT_TRUE(menu->ownerdraw());
    EXPECT_TRUE(menu->items_owner_drawn());
    ASSERT_NE(t_popuplist::style(), nullptr);
    EXPECT_NE(std::find(t_popuplist::menus().begin(), t_popuplist::menus().end(), menu.get()),
              t_popuplist::menus().end());

    QAction* copy = menu->addAction(QStringLiteral("Копировать"));
    QAction* dash = menu->addAction(QStringLiteral("-"));
    QMenu* sub = menu->addMenu(QStringLiteral("Экспорт"));
    QAction* file = sub->addAction(QStringLiteral("В файл"));
    menu->Popup(100, 100);
    EXPECT_TRUE(dash->isSeparator());
    EXPECT_TRUE(dash->text().isEmpty());   // the style would write it on the line
    EXPECT_EQ(menu->style(), t_popuplist::style());
    EXPECT_EQ(sub->style(), t_popuplist::style());
    EXPECT_EQ(t_popuplist::owner_of(sub), menu.get());
    EXPECT_TRUE(menu->holds(file));

    // Heights come from the menu's own measuring, sub-menus included.
    EXPECT_EQ(menu->actionGeometry(dash).height(), 7);
    EXPECT_EQ(menu->actionGeometry(copy).height(), TPMenuM::menu_bar_height());
    EXPECT_EQ(sub->actionGeometry(file).height(), TPMenuM::menu_bar_height());
    menu->close();

    // Switched off, the style draws the items again.
    menu->setownerdraw(false);
    EXPECT_FALSE(menu->items_owner_drawn());
    EXPECT_NE(menu->style(), t_popuplist::style());
    EXPECT_NE(sub->style(), t_popuplist::style());
    menu->setownerdraw(true);
    EXPECT_EQ(sub->style(), t_popuplist::style());

    // Under the desktop's themes the menu leaves its items to the style.
    vcl::set_themes_active(true);
    EXPECT_FALSE(menu->items_owner_drawn());
    menu->apply_item_types();
    EXPECT_NE(menu->style(), t_popuplist::style());

    // The style goes with the last menu (none may keep it).
    const bool others = t_popuplist::menus().size() > 1;
    menu.reset();
    if (!others) {
        EXPECT_EQ(t_popuplist::style(), nullptr);
    }
}

TEST_F(MenuTest, ShortcutColumnIsMeasuredAndDrawnAtTheRight) {
    TPMenuM menu;
    QAction* plain = menu.addAction(QStringLiteral("Копировать"));
    QAction* with_tab = menu.addAction(QStringLiteral("Копировать\tCtrl+C"));
    QAction* with_key = menu.addAction(QStringLiteral("Копировать"));
    with_key->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    EXPECT_EQ(TPMenuM::item_caption(with_key), TPMenuM::item_caption(with_tab));

    QImage surface(1, 1, QImage::Format_RGB32);
    vcl::Canvas c(&surface);
    c.font = vcl::Font::from_qfont(menu.font());
    int h1 = 0, w1 = 0, h2 = 0, w2 = 0, h3 = 0, w3 = 0;
    menu.MeasureItem(plain, c, h1, w1);
    menu.MeasureItem(with_tab, c, h2, w2);
    menu.MeasureItem(with_key, c, h3, w3);
    EXPECT_EQ(w2 - w1, 60);
    EXPECT_EQ(w3, w2);
    EXPECT_EQ(h1, TPMenuM::menu_bar_height());

    const QRect shortcut_column(240 - 80, 0, 80, 24);
    EXPECT_EQ(pixels_not(draw(menu, plain, 0), shortcut_column, menu_colour()), 0);
    EXPECT_GT(pixels_not(draw(menu, with_tab, 0), shortcut_column, menu_colour()), 0);
    // The text starts 30 pixels in.
    EXPECT_EQ(pixels_not(draw(menu, plain, 0), QRect(0, 0, 30, 24), menu_colour()), 0);
}

TEST_F(MenuTest, CheckedItemIsBoldWithoutCheckMarkAndSelectedIsHighlighted) {
    TPMenuM menu;
    QAction* item = menu.addAction(QStringLiteral("Показать итоги"));
    const QImage plain = draw(menu, item, 0);
    item->setCheckable(true);
    item->setChecked(true);
    const QImage checked = draw(menu, item, odsChecked);
    const QRect text_area(30, 0, 210, 24);
    EXPECT_GT(pixels_not(checked, text_area, menu_colour()), pixels_not(plain, text_area, menu_colour()));
    EXPECT_EQ(pixels_not(checked, QRect(0, 0, 30, 24), menu_colour()), 0);

    const QImage selected = draw(menu, item, odsSelected);
    EXPECT_EQ(selected.pixelColor(2, 2).rgb(), vcl::to_qcolor(vcl::clHighlight).rgb());

    // A greyed item is written in the grey-text colour with its emboss.
    const QImage greyed = draw(menu, item, odsGrayed);
    EXPECT_GT(pixels_like(greyed, text_area, vcl::to_qcolor(vcl::clGrayText), 0), 0);
    EXPECT_GT(pixels_like(greyed, text_area, vcl::to_qcolor(vcl::clBtnHighlight), 0), 0);
}

TEST_F(MenuTest, PicturesFromTheImageListOrAsIcons) {
    TPMenuM menu;
    vcl::ImageList images(16, 16);
    QImage red(16, 16, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 255));
    {
        QPainter p(&red);
        p.fillRect(4, 4, 8, 8, QColor(255, 0, 0));
    }
    images.add(red);
    menu.setImages(&images);
    QPixmap blue(16, 16);
    blue.fill(QColor(0, 0, 255));
    int wanted = 0;
    menu.OnGetImageIndex = [&](TPMenuM*, QAction*, t_menuimage& img) {
        img.index = wanted;
        img.icon = QIcon(blue);
    };
    QAction* item = menu.addAction(QStringLiteral("Сохранить"));
    const QRect column(0, 0, 30, 24);

    wanted = 0;
    const QImage listed = draw(menu, item, 0);
    EXPECT_GT(pixels_like(listed, column, QColor(255, 0, 0), 0), 0);
    EXPECT_EQ(pixels_like(listed, column, QColor(255, 0, 255), 0), 0);   // the magenta ground is transparent
    EXPECT_EQ(pixels_like(listed, column, QColor(0, 0, 255), 0), 0);

    // Greyed: tinted toward silver, keeping a fifth of the picture.
    const QImage greyed = draw(menu, item, odsGrayed);
    EXPECT_EQ(pixels_like(greyed, column, QColor(255, 0, 0), 0), 0);
    EXPECT_GT(pixels_like(greyed, column, QColor(204, 153, 153), 3), 0);

    // An index beyond the list's count draws the icon.
    wanted = 5;
    const QImage icon = draw(menu, item, 0);
    EXPECT_GT(pixels_like(icon, column, QColor(0, 0, 255), 0), 0);
    EXPECT_EQ(pixels_like(icon, column, QColor(255, 0, 0), 0), 0);

    // Drawn by the style, the item's icon is clear where the magenta was.
    vcl::set_themes_active(true);
    wanted = 0;
    menu.Popup(100, 100);
    const QImage styled = item->icon().pixmap(QSize(16, 16), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    menu.close();
    vcl::set_themes_active(false);
    ASSERT_EQ(styled.size(), QSize(16, 16));
    EXPECT_EQ(qAlpha(styled.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(styled.pixel(15, 15)), 0);
    EXPECT_EQ(styled.pixel(8, 8), qRgb(255, 0, 0));

    // With an image list the items are at least the picture's height + 4.
    vcl::ImageList tall(16, 30);
    menu.setImages(&tall);
    QImage surface(1, 1, QImage::Format_RGB32);
    vcl::Canvas c(&surface);
    int h = 0, w = 0;
    menu.MeasureItem(item, c, h, w);
    EXPECT_EQ(h, std::max(TPMenuM::menu_bar_height(), 34));
}

TEST(MglassGlyph, IsBundled) { EXPECT_FALSE(mglass_glyph().isNull()); }

}  // namespace
