#pragma once
class QListWidgetItem;

// The attachments' list items point at their records of the attachment
// table: a typed pointer kept in the item's data, never a number.
namespace tb {

class TMemoRecdX;

void set_item_record(QListWidgetItem& item, TMemoRecdX* record);
// The item's record; null when it holds none.
TMemoRecdX* item_record(const QListWidgetItem& item);

}  // namespace tb
