#pragma once
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

#include "platform/report/report_graphic.h"
#include "platform/report/report_template.h"

// A prepared page: its picture (a metafile in page pixels at 96 dpi), its
// paper, and a display list of what was drawn where, so that callers and
// tests can read a page without looking at pixels.
namespace tb::report {

struct DisplayItem {
    ObjectKind kind = ObjectKind::Text;
    BandKind band = BandKind::MasterData;
    QString bandName;
    QString object;       // the object's name
    QRectF rect;          // in page pixels
    QString text;         // text objects: the printed text, lines joined by "\n"
    QStringList lines;    // text objects: the lines as laid out (after word wrap)
    bool pictureDrawn = false;   // picture objects: a picture that is not empty was drawn
};

class PreparedPage {
public:
    Metafile metafile;
    QPageSize paper;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    std::vector<DisplayItem> items;

    // The page's size in screen pixels at 100 % (96 dpi).
    QSize size() const { return metafile.size(); }
    int width() const { return size().width(); }
    int height() const { return size().height(); }

    // The text items whose text contains the text.
    std::vector<const DisplayItem*> findText(const QString& text) const;
    // True when a text item of a band of that kind contains the text.
    bool holds(const QString& text, BandKind band) const;
    // The items of the bands of that kind, in drawing order.
    std::vector<const DisplayItem*> itemsOf(BandKind band) const;
};

}  // namespace tb::report
