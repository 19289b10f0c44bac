#include "platform/report/prepared_page.h"

namespace tb::report {

std::vector<const DisplayItem*> PreparedPage::findText(const QString& text) const {
    std::vector<const DisplayItem*> out;
    for (const DisplayItem& i : items)
        if (i.kind == ObjectKind::Text && i.text.contains(text)) out.push_back(&i);
    return out;
}

bool PreparedPage::holds(const QString& text, BandKind band) const {
    for (const DisplayItem* i : findText(text))
        if (i->band == band) return true;
    return false;
}

std::vector<const DisplayItem*> PreparedPage::itemsOf(BandKind band) const {
    std::vector<const DisplayItem*> out;
    for (const DisplayItem& i : items)
        if (i.band == band) out.push_back(&i);
    return out;
}

}  // namespace tb::report
