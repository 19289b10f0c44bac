#pragma once
#include <string>

// The pictures among a record's attached files in the page viewer, for the
// picture books and the journals. Callable without a window.
namespace tb {

class TMemoRecdX;

// Without a record raises "Запись не выбрана.  "; the link is the record's
// blob_link (v_blob_link in journal views). Files that do not load as
// pictures are skipped; with none the information box says so.
void ShowAttachedPictures(const TMemoRecdX* record, const std::string& title);

}  // namespace tb
