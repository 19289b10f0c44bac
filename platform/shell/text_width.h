#pragma once
#include <QFont>
#include <QPaintDevice>

#include "core/base/display.h"
#include "core/base/string_list.h"

// Measuring lines of text on the screen.
namespace tb {

// The largest width in pixels of the lines (UTF-8) drawn with the font on
// the device (none: the screen); 0 for no lines.
int max_textwidth(const tslst& lines, const QFont& font, const QPaintDevice* device = nullptr);
// The same with a font described by the data core (a size of 0 or less
// counts as 8 points, an empty face as the application's font).
int max_textwidth(const tslst& lines, const font_desc& font, const QPaintDevice* device = nullptr);

}  // namespace tb
