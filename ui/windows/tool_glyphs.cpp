#include "ui/windows/tool_glyphs.h"

#include <QPainter>
#include <QPainterPath>

#include <map>

#include "ui/vcl/drawing_kit.h"

namespace tb {

namespace {

const QColor ink(40, 60, 110);
const QColor paper(250, 250, 245);
const QColor accent(200, 60, 40);
const QColor green(40, 140, 60);

void funnel(QPainter& p) {
    p.setBrush(QColor(240, 200, 80));
    p.drawPath(vcl::polygon({{3, 4}, {21, 4}, {14, 12}, {14, 20}, {10, 18}, {10, 12}}));
}

void lens(QPainter& p, int x, int y) {
    p.setBrush(QColor(200, 225, 250));
    p.drawEllipse(x, y, 11, 11);
    p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(x + 10, y + 10, x + 15, y + 15);
    p.setPen(QPen(ink, 1.2));
}

// A thick arrow along a row or a column, its head `head` pixels long.
void arrow(QPainter& p, const QColor& color, qreal width, QPoint from, QPoint to, int head) {
    const QPoint dir((to.x() > from.x()) - (to.x() < from.x()), (to.y() > from.y()) - (to.y() < from.y()));
    const QPoint side(dir.y() != 0, dir.x() != 0);
    const QPoint back = to - dir * head;
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    p.drawLine(back - side * head, to);
    p.drawLine(back + side * head, to);
}

void page(QPainter& p, const QRect& r) {
    p.setBrush(paper);
    p.drawRect(r);
    for (int y = r.top() + 4; y < r.bottom() - 2; y += 3) p.drawLine(r.left() + 3, y, r.right() - 3, y);
}

void draw(QPainter& p, t_toolglyph which) {
    p.setPen(QPen(ink, 1.2));
    switch (which) {
        case tgExit:
            p.setBrush(QColor(180, 140, 90));
            p.drawRect(5, 3, 11, 18);
            arrow(p, accent, 2.5, {11, 12}, {21, 12}, 4);
            break;
        case tgSort:
            arrow(p, ink, 2, {7, 3}, {7, 20}, 4);
            arrow(p, accent, 2, {17, 20}, {17, 3}, 4);
            break;
        case tgFind: lens(p, 3, 3); break;
        case tgAgain:
            lens(p, 2, 2);
            p.setPen(QPen(green, 2));
            p.drawLine(16, 17, 22, 17);
            p.drawLine(19, 14, 19, 20);
            break;
        case tgFilter: funnel(p); break;
        case tgNoFilter:
            funnel(p);
            vcl::cross(p, QPen(accent, 2.5, Qt::SolidLine, Qt::RoundCap), 15, 14, 21, 20);
            break;
        case tgRefresh: {
            p.setPen(QPen(green, 3, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRect(4, 4, 16, 16), 30 * 16, 290 * 16);
            p.setPen(QPen(green, 2.5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(19, 4, 19, 9);
            p.drawLine(19, 9, 14, 9);
            break;
        }
        case tgPreview:
            page(p, QRect(3, 2, 13, 18));
            lens(p, 9, 8);
            break;
        case tgPrint:
            page(p, QRect(7, 2, 10, 8));
            p.setBrush(QColor(170, 170, 180));
            p.drawRoundedRect(QRect(2, 9, 20, 9), 2, 2);
            p.setBrush(paper);
            p.drawRect(6, 15, 12, 6);
            break;
        case tgDetail:
            p.setBrush(paper);
            p.drawRoundedRect(QRect(2, 4, 20, 16), 2, 2);
            p.setBrush(QColor(200, 225, 250));
            p.drawEllipse(5, 7, 6, 6);
            p.drawLine(13, 9, 19, 9);
            p.drawLine(13, 13, 19, 13);
            p.drawLine(5, 16, 19, 16);
            break;
        case tgXml: {
            page(p, QRect(3, 2, 18, 20));
            p.setFont(vcl::picture_font(8));
            p.setPen(accent);
            p.fillRect(QRect(4, 8, 16, 9), paper);
            p.drawText(QRect(3, 8, 18, 9), Qt::AlignCenter, QStringLiteral("XML"));
            break;
        }
        case tgAppend:
            page(p, QRect(3, 2, 14, 19));
            p.setPen(QPen(green, 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(18, 12, 18, 21);
            p.drawLine(14, 17, 22, 17);
            break;
        case tgEdit:
            page(p, QRect(3, 2, 14, 19));
            p.setBrush(QColor(240, 200, 80));
            p.drawPath(vcl::polygon({{20, 6}, {23, 9}, {12, 20}, {8, 21}, {9, 17}}));
            break;
        case tgDelete:
            page(p, QRect(3, 2, 14, 19));
            vcl::cross(p, QPen(accent, 3, Qt::SolidLine, Qt::RoundCap), 14, 13, 21, 20);
            break;
        case tgInternet:
            p.setBrush(QColor(200, 225, 250));
            p.drawEllipse(2, 2, 18, 18);
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(7, 2, 8, 18);
            p.drawLine(2, 11, 20, 11);
            p.drawLine(4, 6, 18, 6);
            p.drawLine(4, 16, 18, 16);
            arrow(p, green, 2.5, {19, 13}, {19, 22}, 3);
            break;
        case tgRights:
            page(p, QRect(4, 2, 16, 20));
            p.setPen(QPen(green, 2, Qt::SolidLine, Qt::RoundCap));
            for (int y : {7, 12, 17}) {
                p.drawLine(7, y, 9, y + 2);
                p.drawLine(9, y + 2, 12, y - 2);
            }
            break;
        case tgAttach: {
            p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            QPainterPath clip;
            clip.moveTo(15, 8);
            clip.lineTo(15, 17);
            clip.arcTo(QRectF(9, 14, 6, 6), 0, -180);
            clip.lineTo(9, 6);
            clip.arcTo(QRectF(9, 2, 9, 8), 180, -180);
            clip.lineTo(18, 18);
            clip.arcTo(QRectF(6, 12, 12, 10), 0, -180);
            clip.lineTo(6, 8);
            p.drawPath(clip);
            break;
        }
        case tgMembers:
            // Two people, one behind the other.
            p.setBrush(QColor(200, 225, 250));
            p.drawEllipse(12, 3, 7, 7);
            p.drawRoundedRect(QRect(9, 11, 13, 9), 4, 4);
            p.setBrush(QColor(240, 200, 80));
            p.drawEllipse(4, 6, 8, 8);
            p.drawRoundedRect(QRect(1, 14, 14, 8), 4, 4);
            break;
        case tgQuestions: {
            p.setBrush(paper);
            p.drawRoundedRect(QRect(2, 3, 20, 15), 3, 3);
            p.drawPath(vcl::polygon({{6, 17}, {5, 22}, {11, 17}}, false));
            p.setFont(vcl::picture_font(12));
            p.setPen(accent);
            p.drawText(QRect(2, 3, 20, 15), Qt::AlignCenter, QStringLiteral("?"));
            break;
        }
        case tgPictures: {
            p.setBrush(QColor(200, 225, 250));
            p.drawRect(2, 4, 20, 16);
            p.setBrush(QColor(240, 200, 80));
            p.drawEllipse(15, 6, 5, 5);
            p.setBrush(green);
            p.drawPath(vcl::polygon({{3, 19}, {9, 10}, {13, 15}, {16, 12}, {21, 19}}));
            break;
        }
        case tgPassword: {
            // A key: the bow and the bit.
            p.setBrush(QColor(240, 200, 80));
            p.drawEllipse(2, 7, 10, 10);
            p.setBrush(paper);
            p.drawEllipse(5, 10, 4, 4);
            p.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(12, 12, 22, 12);
            p.drawLine(18, 12, 18, 16);
            p.drawLine(21, 12, 21, 15);
            break;
        }
        case tgImport: {
            // A card of the address book and an arrow into the list.
            p.setBrush(QColor(200, 225, 250));
            p.drawRoundedRect(QRectF(2, 3, 12, 16), 2, 2);
            p.setBrush(ink);
            p.drawEllipse(6, 6, 4, 4);
            p.drawLine(5, 13, 11, 13);
            p.drawLine(5, 16, 11, 16);
            arrow(p, green, 2.5, {14, 14}, {22, 14}, 3);
            break;
        }
    }
}

}  // namespace

QImage tool_glyph(t_toolglyph which) {
    static std::map<t_toolglyph, QImage> made;
    auto it = made.find(which);
    if (it == made.end())
        it = made.emplace(which, vcl::draw_clear_picture(QSize(24, 24), [which](QPainter& p) { draw(p, which); },
                                                          QImage::Format_ARGB32_Premultiplied))
                 .first;
    return it->second;
}

}  // namespace tb
