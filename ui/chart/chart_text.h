#pragma once
#include <QPoint>
#include <QString>

#include "ui/vcl/canvas.h"

// Text of the charts at any angle.
namespace tb::chart {

// Writes the text with the canvas font, its top left corner at (x, y),
// turned counter-clockwise by the angle in tenths of a degree. An opaque
// brush fills the text's (turned) cell first.
void TextOutAngle(vcl::Canvas& canvas, int x, int y, const QString& text, int angle);

// Flags of TextAlongLine.
enum text_line_flags : unsigned {
    tlAcross = 1,     // the text runs across the line, else along it
    tlLeft = 2,       // along: the text stands on the line (left-hand side); across: it ends at the line
    tlRight = 4,      // along: the text hangs under it (right-hand side); across: it starts at the line
    tlMargins = 8,    // a gap between the text and p0
};

// Writes the text in "Arial" of the font size along or across the line
// p0->p1, before its start p0; the canvas font's name and size are put back
// afterwards.
//  Along the line (no tlAcross): the text runs in the direction p0->p1 and
//  ends at p0; tlRight hangs it on the right-hand side of the direction,
//  tlLeft stands it on the left-hand side, neither centres it on the line.
//  tlMargins appends five blanks first.
//  Across the line (tlAcross): the text is turned to the right-hand side of
//  the direction and sits on the line's extension h div 2 before p0 (2h with
//  tlMargins), h the text height; tlRight starts it there, tlLeft ends it
//  there, neither centres it there.
void TextAlongLine(vcl::Canvas& canvas, QPoint p0, QPoint p1, unsigned flags, const QString& text, int font_size);

}  // namespace tb::chart
