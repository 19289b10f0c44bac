#include "ui/controls/pmenu_m.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMenuBar>
#include <QPainter>
#include <QStyleOptionMenuItem>

#include <algorithm>

#include "core/base/win_helpers.h"
#include "ui/controls/popup_list.h"
#include "ui/controls/std_helpers.h"
#include "ui/markup/draw_helpers.h"
#include "ui/vcl/image_list.h"
#include "ui/vcl/themes.h"

namespace tb {

using vcl::Rect;

namespace {

constexpr int text_left = 30;        // the text starts right of the picture column
constexpr int shortcut_width = 80;   // the shortcut column at the right edge
constexpr int separator_height = 7;
constexpr int small_icon = 16;

constexpr int text_flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextExpandTabs |
                           Qt::TextShowMnemonic;

// The caption cut at its first tab (a tab in front stays in the text).
void split_caption(const QString& caption, QString& text, QString& shortcut) {
    const qsizetype tab = caption.indexOf(QLatin1Char('\t'));
    if (tab > 0) {
        text = caption.left(tab);
        shortcut = caption.mid(tab + 1).trimmed();
    } else {
        text = caption;
        shortcut.clear();
    }
}

void set_menu_style(QMenu* menu, QStyle* style) {
    if (style) {
        if (menu->style() != style) menu->setStyle(style);
    } else if (menu->testAttribute(Qt::WA_SetStyle)) {
        menu->setStyle(nullptr);
    }
}

void apply_types(QMenu* menu, QStyle* style) {
    set_menu_style(menu, style);
    for (QAction* a : menu->actions()) {
        // A "-" caption is a separator; the style would write the caption on it.
        if (!a->isSeparator() && a->text() == QLatin1String("-")) {
            a->setSeparator(true);
            a->setText(QString());
        }
        if (QMenu* sub = a->menu()) apply_types(sub, style);
    }
}

void reset_styles(QMenu* menu) {
    for (QAction* a : menu->actions())
        if (QMenu* sub = a->menu()) reset_styles(sub);
    set_menu_style(menu, nullptr);
}

bool menu_holds(const QMenu* menu, const QAction* item) {
    for (QAction* a : menu->actions()) {
        if (a == item) return true;
        if (const QMenu* sub = a->menu())
            if (menu_holds(sub, item)) return true;
    }
    return false;
}

bool menu_holds_menu(const QMenu* menu, const QMenu* other) {
    if (menu == other) return true;
    for (QAction* a : menu->actions())
        if (const QMenu* sub = a->menu())
            if (menu_holds_menu(sub, other)) return true;
    return false;
}

}  // namespace

TPMenuM::TPMenuM(QWidget* parent) : QMenu(parent) {
    t_popuplist::add(this);
    setFont(vcl::Font::from_desc(sys_menufont()).qfont());
    apply_item_types();
}

TPMenuM::~TPMenuM() {
    // Our sub-menus outlive this destructor for a moment (they are child
    // objects): none may keep the routing style, which goes with the last
    // menu.
    reset_styles(this);
    t_popuplist::remove(this);
}

void TPMenuM::setownerdraw(bool on) {
    if (on == owner_draw_) return;
    owner_draw_ = on;
    apply_item_types();
}

bool TPMenuM::items_owner_drawn() const { return owner_draw_ && !(win_version >= 6 && vcl::themes_active()); }

void TPMenuM::apply_item_types() { apply_types(this, items_owner_drawn() ? t_popuplist::style() : nullptr); }

bool TPMenuM::holds(const QAction* item) const { return item && menu_holds(this, item); }

bool TPMenuM::holds_menu(const QMenu* menu) const { return menu && menu_holds_menu(this, menu); }

QPoint TPMenuM::popup_origin(QPoint point, QSize size) const {
    switch (TrackPosition) {
        case mpRightBottom: return point;
        case mpLeftBottom: return QPoint(point.x() - size.width(), point.y());
        case mpLeftTop: return QPoint(point.x() - size.width(), point.y() - size.height());
        case mpRightTop: return QPoint(point.x(), point.y() - size.height());
    }
    return point;
}

void TPMenuM::Popup(int x, int y) {
    if (OnPopup) OnPopup(this);
    if (owner_draw_) apply_item_types();
    // Pictures for the style's own drawing of the items.
    if (!items_owner_drawn() && (images_ || OnGetImageIndex)) {
        for (QAction* a : actions()) {
            if (a->isSeparator()) continue;
            const t_menuimage img = image_of(a);
            if (img.index >= 0 && images_ && img.index < images_->count())
                a->setIcon(QIcon(QPixmap::fromImage(images_->picture(img.index))));
            else if (img.index >= 0 && !img.icon.isNull())
                a->setIcon(img.icon);
        }
    }
    ensurePolished();
    const QSize size = sizeHint();
    popup(popup_origin(QPoint(x, y), size));
}

t_menuimage TPMenuM::image_of(QAction* item) {
    t_menuimage img;
    if (OnGetImageIndex) OnGetImageIndex(this, item, img);
    return img;
}

QString TPMenuM::item_caption(const QAction* item) {
    QString caption = item->text();
    if (caption.indexOf(QLatin1Char('\t')) < 0 && !item->shortcut().isEmpty())
        caption += QLatin1Char('\t') + item->shortcut().toString(QKeySequence::NativeText);
    return caption;
}

int TPMenuM::menu_bar_height() {
    static const int height = [] {
        QMenuBar probe;
        probe.addMenu(QStringLiteral("X"));
        return probe.sizeHint().height();
    }();
    return height;
}

void TPMenuM::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const {
    QMenu::initStyleOption(option, action);
    styled_ = action;
}

void TPMenuM::MeasureItem(QAction* item, vcl::Canvas& canvas, int& height, int& width) {
    if (item->isSeparator()) {
        height = separator_height;
        width = 0;
        return;
    }
    QString text, shortcut;
    split_caption(item_caption(item), text, shortcut);
    const QFontMetrics fm(canvas.font.qfont(), canvas.device());
    width = fm.size(text_flags, text).width() + 50;
    if (!shortcut.isEmpty()) width += 60;
    height = menu_bar_height();
    if (images_) height = std::max(height, images_->height() + 4);
}

void TPMenuM::DrawItem(QAction* item, vcl::Canvas& canvas, unsigned state, const Rect& rect) {
    if (rect.empty()) return;
    t_menuimage img = image_of(item);

    const int w = rect.width(), h = rect.height();
    drawing_.ensure_size(QSize(w, h));
    {
        QPainter p(&drawing_.image());
        p.setClipRect(0, 0, w, h);
        const bool selected = state & odsSelected;
        const bool greyed = state & (odsGrayed | odsDisabled);
        p.fillRect(0, 0, w, h, vcl::to_qcolor(selected ? vcl::clHighlight : vcl::clMenu));

        QFont f = canvas.font.qfont();
        if (state & (odsChecked | odsDefault)) f.setBold(true);
        p.setFont(f);
        QString text, shortcut;
        split_caption(item_caption(item), text, shortcut);
        const QRect text_rect(text_left, 0, std::max(0, w - text_left), h);
        const QRect short_rect(std::max(0, w - shortcut_width), 0, std::min(w, shortcut_width), h);
        auto write = [&](int dx, int dy, vcl::tcolor color) {
            p.setPen(vcl::to_qcolor(color));
            p.drawText(text_rect.translated(dx, dy), text_flags, text);
            if (!shortcut.isEmpty()) p.drawText(short_rect.translated(dx, dy), text_flags, shortcut);
        };
        if (greyed) {
            if (!selected) write(1, 1, vcl::clBtnHighlight);
            write(0, 0, vcl::clGrayText);
        } else {
            write(0, 0, selected ? vcl::clHighlightText : vcl::clMenuText);
        }

        if (img.index >= 0) {
            if (!images_ || img.index >= images_->count()) {
                if (!img.icon.isNull()) {
                    const QRect ir((text_left - small_icon) / 2, (h - small_icon) / 2, small_icon, small_icon);
                    img.icon.paint(&p, ir, Qt::AlignCenter, greyed ? QIcon::Disabled : QIcon::Normal);
                }
            } else {
                const int gw = images_->width(), gh = images_->height();
                QImage& glyph = glyph_.image();
                glyph = QImage(gw, gh, QImage::Format_RGB32);
                glyph.fill(QColor(255, 0, 255));
                {
                    vcl::Canvas gc(&glyph);
                    images_->draw(gc, 0, 0, img.index);
                }
                if (greyed) {
                    if (true_color())
                        tint_bitmap(glyph, vcl::clSilver, 20);
                    else
                        disabled_bitmap(glyph, vcl::clMenu);
                }
                const vcl::tcolor key = vcl::from_qcolor(glyph.pixelColor(0, gh - 1));
                vcl::Canvas dc(p);
                const int gx = (text_left - gw) / 2, gy = (h - gh) / 2;
                dc.DrawTransparent(Rect{gx, gy, gx + gw, gy + gh}, glyph, key);
            }
        }
    }
    canvas.CopyRect(rect, drawing_.image(), Rect{0, 0, w, h});
}

}  // namespace tb
