// The ten bookmarks of a grid: Ctrl+Shift+digit sets, moves or clears one on
// the current record, Ctrl+digit goes to its record. Bookmarks hold records,
// so they survive a reload; one whose record is no longer shown does
// nothing.
#include "ui/grid/memo_grid.h"

namespace tb {

bool t_grid::togglebookmark(int k) {
    if (k < 0 || k > 9) return true;
    const auto slot = static_cast<std::size_t>(k);
    TMemoRecdX* r = currecord();
    const int j = bookmarkof(r);
    int noted = -1;
    auto note_slot = [&] {
        const int i = recordindex(bookmarks[slot]);
        if (i >= 0) noted = recordrow(i);
    };
    if (j == -1) {
        note_slot();
        bookmarks[slot] = nullptr;
        if (r) setbookmark(k, r);
    } else if (j != k) {
        note_slot();
        bookmarks[static_cast<std::size_t>(j)] = nullptr;
        setbookmark(k, r);
    } else {
        bookmarks[slot] = nullptr;
    }
    if (noted >= 0) InvalidateCell(0, noted);
    InvalidateCell(0, Row());
    return true;
}

bool t_grid::gotobookmark(int k) {
    if (k < 0 || k > 9) return false;
    const TMemoRecdX* r = bookmarks[static_cast<std::size_t>(k)];
    const int i = recordindex(r);
    if (i < 0 || !getrecord(i)->marked) return false;
    movecell(Col(), recordrow(i));
    return true;
}

}  // namespace tb
