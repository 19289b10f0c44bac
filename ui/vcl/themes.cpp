#include "ui/vcl/themes.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

namespace tb::vcl {

namespace {

bool g_themes = true;

QStyle* style_of(const QWidget* w) { return w ? w->style() : QApplication::style(); }

void fill_state(QStyleOption& o, const QRect& r, theme_state state, const QWidget* w) {
    if (w) o.initFrom(w);
    o.rect = r;
    o.state = QStyle::State_None;
    if (state != theme_state::disabled) o.state |= QStyle::State_Enabled;
    if (state == theme_state::hot) o.state |= QStyle::State_MouseOver;
    if (state == theme_state::pressed) o.state |= QStyle::State_Sunken;
    if (state == theme_state::normal || state == theme_state::hot) o.state |= QStyle::State_Raised;
}

}  // namespace

bool themes_active() { return g_themes; }
void set_themes_active(bool on) { g_themes = on; }

void theme_draw_header(QPainter& p, const QRect& r, theme_state state, const QWidget* widget) {
    QStyleOptionHeader o;
    fill_state(o, r, state, widget);
    o.position = QStyleOptionHeader::Middle;
    o.orientation = Qt::Horizontal;
    style_of(widget)->drawControl(QStyle::CE_HeaderSection, &o, &p, widget);
}

void theme_draw_checkbox(QPainter& p, const QRect& r, bool checked, bool enabled, bool pressed,
                         const QWidget* widget) {
    QStyleOptionButton o;
    fill_state(o, r, enabled ? (pressed ? theme_state::pressed : theme_state::normal) : theme_state::disabled, widget);
    o.state |= checked ? QStyle::State_On : QStyle::State_Off;
    style_of(widget)->drawPrimitive(QStyle::PE_IndicatorCheckBox, &o, &p, widget);
}

void theme_draw_combo_arrow(QPainter& p, const QRect& r, theme_state state, const QWidget* widget) {
    QStyleOption o;
    fill_state(o, r, state, widget);
    style_of(widget)->drawPrimitive(QStyle::PE_IndicatorArrowDown, &o, &p, widget);
}

void theme_draw_button(QPainter& p, const QRect& r, theme_state state, const QWidget* widget) {
    QStyleOptionButton o;
    fill_state(o, r, state, widget);
    style_of(widget)->drawControl(QStyle::CE_PushButtonBevel, &o, &p, widget);
}

void theme_draw_toolbutton(QPainter& p, const QRect& r, theme_state state, const QWidget* widget) {
    QStyleOption o;
    fill_state(o, r, state, widget);
    if (state == theme_state::hot || state == theme_state::pressed)
        style_of(widget)->drawPrimitive(QStyle::PE_PanelButtonTool, &o, &p, widget);
}

void theme_draw_frame(QPainter& p, const QRect& r, const QWidget* widget) {
    QStyleOptionFrame o;
    fill_state(o, r, theme_state::normal, widget);
    o.lineWidth = 1;
    o.frameShape = QFrame::StyledPanel;
    style_of(widget)->drawPrimitive(QStyle::PE_Frame, &o, &p, widget);
}

void theme_draw_groupbox(QPainter& p, const QRect& r, bool enabled, const QWidget* widget) {
    QStyleOptionFrame o;
    fill_state(o, r, enabled ? theme_state::normal : theme_state::disabled, widget);
    o.lineWidth = 1;
    o.frameShape = QFrame::StyledPanel;
    // The styles' own group-box element places its frame below a caption
    // margin of their own; the plain styled frame goes where it is told.
    style_of(widget)->drawPrimitive(QStyle::PE_Frame, &o, &p, widget);
}

}  // namespace tb::vcl
