#pragma once
#include <cstdint>
#include <string_view>

#include <QColor>

// Colour values as the program stores and passes them: 32 bits, red in the
// low byte, green in the second, blue in the third ($00BBGGRR);
// 0x80000000 + index is a system colour (resolved through the application
// palette); 0x1FFFFFFF is "no colour".
namespace tb::vcl {

using tcolor = std::uint32_t;

inline constexpr tcolor clSystemColor = 0x80000000u;

// System colour indexes.
enum : tcolor {
    clScrollBar = clSystemColor + 0,
    clBackground = clSystemColor + 1,
    clActiveCaption = clSystemColor + 2,
    clInactiveCaption = clSystemColor + 3,
    clMenu = clSystemColor + 4,
    clWindow = clSystemColor + 5,
    clWindowFrame = clSystemColor + 6,
    clMenuText = clSystemColor + 7,
    clWindowText = clSystemColor + 8,
    clCaptionText = clSystemColor + 9,
    clActiveBorder = clSystemColor + 10,
    clInactiveBorder = clSystemColor + 11,
    clAppWorkSpace = clSystemColor + 12,
    clHighlight = clSystemColor + 13,
    clHighlightText = clSystemColor + 14,
    clBtnFace = clSystemColor + 15,
    clBtnShadow = clSystemColor + 16,
    clGrayText = clSystemColor + 17,
    clBtnText = clSystemColor + 18,
    clInactiveCaptionText = clSystemColor + 19,
    clBtnHighlight = clSystemColor + 20,
    cl3DDkShadow = clSystemColor + 21,
    cl3DLight = clSystemColor + 22,
    clInfoText = clSystemColor + 23,
    clInfoBk = clSystemColor + 24,
    clHotLight = clSystemColor + 26,
    clGradientActiveCaption = clSystemColor + 27,
    clGradientInactiveCaption = clSystemColor + 28,
    clMenuHighlight = clSystemColor + 29,
    clMenuBar = clSystemColor + 30,
};

// The basic colours.
enum : tcolor {
    clBlack = 0x000000,
    clMaroon = 0x000080,
    clGreen = 0x008000,
    clOlive = 0x008080,
    clNavy = 0x800000,
    clPurple = 0x800080,
    clTeal = 0x808000,
    clGray = 0x808080,
    clSilver = 0xC0C0C0,
    clRed = 0x0000FF,
    clLime = 0x00FF00,
    clYellow = 0x00FFFF,
    clBlue = 0xFF0000,
    clFuchsia = 0xFF00FF,
    clAqua = 0xFFFF00,
    clWhite = 0xFFFFFF,
    clMoneyGreen = 0xC0DCC0,
    clSkyBlue = 0xF0CAA6,
    clCream = 0xF0FBFF,
    clMedGray = 0xA4A0A0,
    clNone = 0x1FFFFFFF,
    clDefault = 0x20000000,
};

inline constexpr bool is_system_color(tcolor c) { return (c & 0xFF000000u) == clSystemColor; }

// A colour from red, green and blue.
inline constexpr tcolor rgb(int r, int g, int b) {
    return static_cast<tcolor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
inline constexpr int red_of(tcolor c) { return static_cast<int>(c & 0xFF); }
inline constexpr int green_of(tcolor c) { return static_cast<int>((c >> 8) & 0xFF); }
inline constexpr int blue_of(tcolor c) { return static_cast<int>((c >> 16) & 0xFF); }

// The plain RGB value of a colour: system colours resolved through the
// application palette; clNone and clDefault give black.
tcolor color_to_rgb(tcolor c);
// The Qt colour; clNone is transparent.
QColor to_qcolor(tcolor c);
tcolor from_qcolor(const QColor& c);

// A colour by its name ("clNavy", "clBtnFace", "clNone", ...), compared
// without regard to case; false when the name is not a colour name.
bool color_from_name(std::string_view name, tcolor& out);

}  // namespace tb::vcl
