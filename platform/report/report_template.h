#pragma once
#include <QColor>
#include <QFont>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>

#include <vector>

#include "platform/report/report_graphic.h"

// The model of a loaded report template: the page, the bands and their
// objects, and the template's own variables. Band and object geometry is in
// pixels at 96 dpi; page sizes and margins in millimetres.
namespace tb::report {

enum class BandKind {
    ReportTitle,     // once, at the top of the first page
    PageHeader,      // at the top of every page (of the first one by option)
    ColumnHeader,    // above the data, again on every page the data goes on to
    MasterData,      // once per record of its data set
    DetailData,      // once per record of its data set, under each master record
    MasterFooter,    // once after all records of the master data band above it
    PageFooter,      // at the bottom of every page
    ReportSummary,   // once, after everything else
};

enum class ObjectKind { Text, Picture, Line, Rectangle };

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// Frame sides of text and picture objects.
enum FrameSide : unsigned { FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8, FrameAll = 15 };

// Flags of picture objects.
enum PictureFlag : unsigned {
    PictureStretch = 1,      // stretched over the object's rectangle
    PictureCentre = 2,       // centred in the rectangle
    PictureKeepAspect = 4,   // when stretched, kept in its proportions
};

struct FontSpec {
    QString face = QStringLiteral("DejaVu Sans");
    double size = 10;   // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    QColor color = Qt::black;

    // The font for drawing at 96 dpi (sized in pixels so that the layout does
    // not depend on the screen).
    QFont qfont() const;
};

struct ReportObject {
    ObjectKind kind = ObjectKind::Text;
    QString name;
    double x = 0, y = 0, width = 0, height = 0;   // within the band
    // Every object has its lines: the text of a text object (literal text
    // with [expressions]), markers of pictures and shapes.
    QStringList lines;

    // Text objects.
    FontSpec font;
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    bool wordWrap = false;
    bool stretch = false;        // grows with its word-wrapped text in a stretching band
    QString numberFormat;        // FormatFloat pattern for numeric values
    QString dateFormat;          // FormatDateTime pattern for date-time values

    // Text and picture objects.
    unsigned frame = 0;          // FrameSide bits
    double frameWidth = 1;
    QColor frameColor = Qt::black;
    QColor fill;                 // invalid: no fill

    // Picture objects.
    Graphic picture;
    unsigned pictureFlags = 0;   // PictureFlag bits

    // Lines and rectangles: the pen (rectangles also use fill).
    double penWidth = 1;
    QColor penColor = Qt::black;
};

struct Band {
    BandKind kind = BandKind::MasterData;
    QString name;
    double height = 0;
    bool stretch = false;            // grows to fit its stretching objects
    bool printOnFirstPage = true;    // page and column headers only
    QString dataset;                 // data bands only
    std::vector<ReportObject> objects;
};

struct PageSetup {
    enum class Size { Named, Custom, Printer };
    Size sizeKind = Size::Named;
    QPageSize size{QPageSize::A4};   // Named and Custom
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10};   // millimetres
};

struct TemplateVariable {
    QString name;
    QString expression;
};

struct Template {
    PageSetup page;
    std::vector<Band> bands;   // in the file's order
    std::vector<TemplateVariable> variables;

    // The first band of the kind, or none.
    const Band* band(BandKind kind) const;
};

// The kind's name in templates ("report-title", "master-data", ...).
QString bandKindName(BandKind kind);

}  // namespace tb::report
