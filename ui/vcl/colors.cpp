#include "ui/vcl/colors.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>
#include <cctype>

namespace tb::vcl {

namespace {

struct system_role {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The system colours by index, as roles of the application palette.
system_role role_of(unsigned index) {
    using P = QPalette;
    switch (index) {
        case 0: return {P::Active, P::Mid};                 // scroll bar
        case 1: return {P::Active, P::Dark};                // desktop
        case 2: return {P::Active, P::Highlight};           // active caption
        case 3: return {P::Inactive, P::Mid};               // inactive caption
        case 4: return {P::Active, P::Window};              // menu
        case 5: return {P::Active, P::Base};                // window
        case 6: return {P::Active, P::Shadow};              // window frame
        case 7: return {P::Active, P::WindowText};          // menu text
        case 8: return {P::Active, P::Text};                // window text
        case 9: return {P::Active, P::HighlightedText};     // caption text
        case 10: return {P::Active, P::Button};             // active border
        case 11: return {P::Inactive, P::Button};           // inactive border
        case 12: return {P::Active, P::Mid};                // MDI workspace
        case 13: return {P::Active, P::Highlight};
        case 14: return {P::Active, P::HighlightedText};
        case 15: return {P::Active, P::Button};             // button face
        case 16: return {P::Active, P::Dark};               // button shadow
        case 17: return {P::Disabled, P::Text};             // grey text
        case 18: return {P::Active, P::ButtonText};
        case 19: return {P::Inactive, P::HighlightedText};  // inactive caption text
        case 20: return {P::Active, P::Light};              // button highlight
        case 21: return {P::Active, P::Shadow};             // 3-D dark shadow
        case 22: return {P::Active, P::Midlight};           // 3-D light
        case 23: return {P::Active, P::ToolTipText};        // info text
        case 24: return {P::Active, P::ToolTipBase};        // info background
        case 26: return {P::Active, P::Link};               // hot light
        case 27: return {P::Active, P::Highlight};          // gradient active caption
        case 28: return {P::Inactive, P::Mid};              // gradient inactive caption
        case 29: return {P::Active, P::Highlight};          // menu highlight
        case 30: return {P::Active, P::Window};             // menu bar
        default: return {P::Active, P::Window};
    }
}

struct named_color {
    const char* name;
    tcolor value;
};

constexpr std::array<named_color, 52> color_names{{
    {"clBlack", clBlack},
    {"clMaroon", clMaroon},
    {"clGreen", clGreen},
    {"clOlive", clOlive},
    {"clNavy", clNavy},
    {"clPurple", clPurple},
    {"clTeal", clTeal},
    {"clGray", clGray},
    {"clSilver", clSilver},
    {"clRed", clRed},
    {"clLime", clLime},
    {"clYellow", clYellow},
    {"clBlue", clBlue},
    {"clFuchsia", clFuchsia},
    {"clAqua", clAqua},
    {"clWhite", clWhite},
    {"clMoneyGreen", clMoneyGreen},
    {"clSkyBlue", clSkyBlue},
    {"clCream", clCream},
    {"clMedGray", clMedGray},
    {"clActiveBorder", clActiveBorder},
    {"clActiveCaption", clActiveCaption},
    {"clAppWorkSpace", clAppWorkSpace},
    {"clBackground", clBackground},
    {"clBtnFace", clBtnFace},
    {"clBtnHighlight", clBtnHighlight},
    {"clBtnShadow", clBtnShadow},
    {"clBtnText", clBtnText},
    {"clCaptionText", clCaptionText},
    {"clDefault", clDefault},
    {"clGradientActiveCaption", clGradientActiveCaption},
    {"clGradientInactiveCaption", clGradientInactiveCaption},
    {"clGrayText", clGrayText},
    {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText},
    {"clHotLight", clHotLight},
    {"clInactiveBorder", clInactiveBorder},
    {"clInactiveCaption", clInactiveCaption},
    {"clInactiveCaptionText", clInactiveCaptionText},
    {"clInfoBk", clInfoBk},
    {"clInfoText", clInfoText},
    {"clMenu", clMenu},
    {"clMenuBar", clMenuBar},
    {"clMenuHighlight", clMenuHighlight},
    {"clMenuText", clMenuText},
    {"clNone", clNone},
    {"clScrollBar", clScrollBar},
    {"cl3DDkShadow", cl3DDkShadow},
    {"cl3DLight", cl3DLight},
    {"clWindow", clWindow},
    {"clWindowFrame", clWindowFrame},
    {"clWindowText", clWindowText},
}};

bool ascii_iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

tcolor from_qcolor(const QColor& c) { return rgb(c.red(), c.green(), c.blue()); }

tcolor color_to_rgb(tcolor c) {
    if (is_system_color(c)) {
        const system_role r = role_of(c & 0xFFu);
        return from_qcolor(QGuiApplication::palette().color(r.group, r.role));
    }
    if (c == clNone || c == clDefault) return clBlack;
    return c & 0xFFFFFFu;
}

QColor to_qcolor(tcolor c) {
    if (c == clNone) return QColor(Qt::transparent);
    const tcolor v = color_to_rgb(c);
    return QColor(red_of(v), green_of(v), blue_of(v));
}

bool color_from_name(std::string_view name, tcolor& out) {
    for (const named_color& n : color_names) {
        if (ascii_iequals(name, n.name)) {
            out = n.value;
            return true;
        }
    }
    return false;
}

}  // namespace tb::vcl
