#include "pages/attach_items.h"

#include <QListWidgetItem>
#include <QVariant>

#include "core/tables/memo_record.h"

Q_DECLARE_METATYPE(tb::TMemoRecdX*)

namespace tb {

void set_item_record(QListWidgetItem& item, TMemoRecdX* record) {
    item.setData(Qt::UserRole, QVariant::fromValue(record));
}

TMemoRecdX* item_record(const QListWidgetItem& item) {
    const QVariant v = item.data(Qt::UserRole);
    return v.canConvert<TMemoRecdX*>() ? v.value<TMemoRecdX*>() : nullptr;
}

}  // namespace tb
