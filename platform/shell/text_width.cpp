#include "platform/shell/text_width.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include <algorithm>

namespace tb {

int max_textwidth(const tslst& lines, const QFont& font, const QPaintDevice* device) {
    const QFontMetrics metrics(font, device);
    int widest = 0;
    for (const tslst::line& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(line.text)));
    return widest;
}

int max_textwidth(const tslst& lines, const font_desc& font, const QPaintDevice* device) {
    QFont qfont = QGuiApplication::font();
    if (!font.face.empty()) qfont.setFamily(QString::fromStdString(font.face));
    qfont.setPointSize(font.points > 0 ? font.points : 8);
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    return max_textwidth(lines, qfont, device);
}

}  // namespace tb
