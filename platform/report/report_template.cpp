#include "platform/report/report_template.h"

#include <cmath>

namespace tb::report {

QFont FontSpec::qfont() const {
    QFont f(face);
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(size * 96.0 / 72.0))));
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(strikeout);
    return f;
}

const Band* Template::band(BandKind kind) const {
    for (const Band& b : bands)
        if (b.kind == kind) return &b;
    return nullptr;
}

QString bandKindName(BandKind kind) {
    switch (kind) {
        case BandKind::ReportTitle: return QStringLiteral("report-title");
        case BandKind::PageHeader: return QStringLiteral("page-header");
        case BandKind::ColumnHeader: return QStringLiteral("column-header");
        case BandKind::MasterData: return QStringLiteral("master-data");
        case BandKind::DetailData: return QStringLiteral("detail-data");
        case BandKind::MasterFooter: return QStringLiteral("master-footer");
        case BandKind::PageFooter: return QStringLiteral("page-footer");
        case BandKind::ReportSummary: return QStringLiteral("report-summary");
    }
    return {};
}

}  // namespace tb::report
