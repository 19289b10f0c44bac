#pragma once
#include <QFont>
#include <QString>

#include "core/base/display.h"
#include "ui/vcl/colors.h"

// Fonts with the library's semantics: a face, a size in points, a colour and
// style bits. The program's forms name faces of the other desktop ("MS Sans
// Serif", "Verdana"); substitutions map them to installed fonts.
namespace tb::vcl {

enum font_style : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

struct Font {
    QString name = QStringLiteral("MS Sans Serif");
    int size = 8;                 // points; device pixels follow the paint device's resolution
    tcolor color = clWindowText;
    unsigned style = 0;           // font_style bits

    bool bold() const { return style & fsBold; }
    bool operator==(const Font&) const = default;

    // The Qt font (colour is not part of it).
    QFont qfont() const;
    // From a Qt font; the colour is set apart.
    static Font from_qfont(const QFont& f, tcolor color = clWindowText);
    // From a desktop font description of the data core.
    static Font from_desc(const font_desc& d);
};

// The look of the program's own controls: "MS Sans Serif", 8 points.
QFont default_control_font();

// Registers the face substitutions ("MS Sans Serif", "Verdana", "Tahoma",
// "Arial" -> DejaVu Sans when installed, else the desktop's sans face).
// Safe to call more than once.
void install_font_substitutions();

// The system message font as a Qt font (the application font when the
// desktop cannot tell).
QFont message_font();

}  // namespace tb::vcl
