#include "ui/vcl/fonts.h"

#include <QApplication>
#include <QFontDatabase>

#include "core/base/win_helpers.h"

namespace tb::vcl {

QFont Font::qfont() const {
    QFont f(name);
    f.setPointSize(size > 0 ? size : 8);
    f.setBold(style & fsBold);
    f.setItalic(style & fsItalic);
    f.setUnderline(style & fsUnderline);
    f.setStrikeOut(style & fsStrikeOut);
    return f;
}

Font Font::from_qfont(const QFont& f, tcolor color) {
    Font r;
    r.name = f.family();
    r.size = f.pointSize() > 0 ? f.pointSize() : 8;
    r.color = color;
    r.style = (f.bold() ? fsBold : 0u) | (f.italic() ? fsItalic : 0u) | (f.underline() ? fsUnderline : 0u) |
              (f.strikeOut() ? fsStrikeOut : 0u);
    return r;
}

Font Font::from_desc(const font_desc& d) {
    Font r;
    r.name = QString::fromStdString(d.face);
    r.size = d.points;
    r.color = d.color;
    r.style = (d.bold ? fsBold : 0u) | (d.italic ? fsItalic : 0u);
    return r;
}

QFont default_control_font() {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(8);
    return f;
}

void install_font_substitutions() {
    const QString target = QFontDatabase::families().contains(QStringLiteral("DejaVu Sans"))
                               ? QStringLiteral("DejaVu Sans")
                               : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    for (const char* face : {"MS Sans Serif", "Verdana", "Tahoma", "Arial"}) {
        const QString name = QString::fromLatin1(face);
        if (!QFont::substitutes(name).contains(target)) QFont::insertSubstitution(name, target);
    }
}

QFont message_font() {
    const font_desc& d = sys_messagefont();
    if (d.face.empty()) return QApplication::font();
    QFont f(QString::fromStdString(d.face));
    f.setPointSize(d.points > 0 ? d.points : 8);
    f.setBold(d.bold);
    f.setItalic(d.italic);
    return f;
}

}  // namespace tb::vcl
