#include "platform/report/object_painter.h"

#include <QFontMetricsF>

namespace tb::report {

namespace {

// Inner margins of text objects, in pixels.
constexpr double pad_x = 2;
constexpr double pad_y = 1;

// Breaks one paragraph into lines no wider than the width.
void wrapParagraph(const QString& paragraph, const QFontMetricsF& fm, double width, QStringList& out) {
    if (paragraph.isEmpty()) {
        out << QString();
        return;
    }
    QString current;
    auto fits = [&](const QString& s) { return fm.horizontalAdvance(s) <= width + 0.01; };
    auto flushLongWord = [&](QString word) {
        // A word wider than the line: as many characters per line as fit (at least one).
        while (!word.isEmpty() && !fits(word)) {
            qsizetype n = 1;
            while (n < word.size() && fits(word.left(n + 1))) ++n;
            out << word.left(n);
            word = word.mid(n);
        }
        return word;
    };
    const QStringList words = paragraph.split(u' ');
    bool first = true;
    for (const QString& word : words) {
        QString candidate = first ? word : current + u' ' + word;
        first = false;
        if (fits(candidate)) {
            current = candidate;
            continue;
        }
        if (!current.isEmpty()) out << current;
        current = flushLongWord(word);
    }
    out << current;
}

void drawFrame(QPainter& painter, const ReportObject& o, const QRectF& r) {
    if (!o.frame || o.frameWidth <= 0) return;
    painter.save();
    QPen pen(o.frameColor, o.frameWidth);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    if (o.frame & FrameLeft) painter.drawLine(r.topLeft(), r.bottomLeft());
    if (o.frame & FrameTop) painter.drawLine(r.topLeft(), r.topRight());
    if (o.frame & FrameRight) painter.drawLine(r.topRight(), r.bottomRight());
    if (o.frame & FrameBottom) painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.restore();
}

void drawFill(QPainter& painter, const ReportObject& o, const QRectF& r) {
    if (o.fill.isValid()) painter.fillRect(r, o.fill);
}

}  // namespace

TextLayout layoutText(const ReportObject& object, const QString& text, double width) {
    TextLayout out;
    QFontMetricsF fm(object.font.qfont());
    out.lineHeight = fm.lineSpacing();
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    const QStringList paragraphs = t.split(u'\n');
    const double avail = std::max(1.0, width - 2 * pad_x);
    for (const QString& p : paragraphs) {
        if (object.wordWrap)
            wrapParagraph(p, fm, avail, out.lines);
        else
            out.lines << p;
    }
    // An empty text has no lines to lay out.
    if (out.lines.size() == 1 && out.lines.front().isEmpty()) out.lines.clear();
    out.height = out.lines.size() * out.lineHeight + 2 * pad_y;
    return out;
}

void drawTextObject(QPainter& painter, const ReportObject& o, const QRectF& r, const TextLayout& layout) {
    drawFill(painter, o, r);
    if (!layout.lines.isEmpty()) {
        painter.save();
        painter.setClipRect(r, Qt::IntersectClip);
        QFont font = o.font.qfont();
        painter.setFont(font);
        painter.setPen(o.font.color);
        QFontMetricsF fm(font);
        const double block = layout.lines.size() * layout.lineHeight;
        double top = r.top() + pad_y;
        if (o.valign == VAlign::Center)
            top = r.top() + (r.height() - block) / 2;
        else if (o.valign == VAlign::Bottom)
            top = r.bottom() - pad_y - block;
        for (qsizetype i = 0; i < layout.lines.size(); ++i) {
            QString line = layout.lines[i];
            double w = fm.horizontalAdvance(line);
            // A line wider than its object ends in an ellipsis: a number
            // never loses its leading digits to the object's edge.
            const double room = r.width() - 2 * pad_x;
            if (w > room && room > 0) {
                line = fm.elidedText(line.trimmed(), Qt::ElideRight, room);
                w = fm.horizontalAdvance(line);
            }
            double x = r.left() + pad_x;
            if (o.align == HAlign::Right)
                x = r.right() - pad_x - w;
            else if (o.align == HAlign::Center)
                x = r.left() + (r.width() - w) / 2;
            painter.drawText(QPointF(x, top + i * layout.lineHeight + fm.ascent()), line);
        }
        painter.restore();
    }
    drawFrame(painter, o, r);
}

QRectF pictureTarget(const QRectF& rect, QSize size, unsigned flags) {
    if (size.isEmpty()) return {};
    QSizeF s = size;
    if (flags & PictureStretch) {
        s = rect.size();
        if (flags & PictureKeepAspect) s = QSizeF(size).scaled(rect.size(), Qt::KeepAspectRatio);
    }
    QPointF at = rect.topLeft();
    if (flags & PictureCentre) at = QPointF(rect.center().x() - s.width() / 2, rect.center().y() - s.height() / 2);
    return QRectF(at, s);
}

void drawPictureObject(QPainter& painter, const ReportObject& o, const QRectF& r, const Graphic& picture,
                       unsigned flags, bool clip) {
    drawFill(painter, o, r);
    if (!picture.isEmpty()) {
        painter.save();
        if (clip) painter.setClipRect(r, Qt::IntersectClip);
        picture.draw(painter, pictureTarget(r, picture.size(), flags));
        painter.restore();
    }
    drawFrame(painter, o, r);
}

void drawShapeObject(QPainter& painter, const ReportObject& o, const QRectF& r) {
    painter.save();
    QPen pen(o.penColor, o.penWidth);
    if (o.penWidth <= 0) pen = Qt::NoPen;
    painter.setPen(pen);
    if (o.kind == ObjectKind::Line) {
        painter.drawLine(r.topLeft(), r.bottomRight());
    } else {
        painter.setBrush(o.fill.isValid() ? QBrush(o.fill) : QBrush(Qt::NoBrush));
        painter.drawRect(r);
    }
    painter.restore();
}

}  // namespace tb::report
