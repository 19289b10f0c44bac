#include "ui/grid/grid_typeahead.h"

#include <chrono>
#include <utility>

#include "core/base/utf8.h"
#include "core/tables/memo_record.h"
#include "ui/grid/memo_grid.h"

namespace tb {

std::string grid_searchtext;
std::int64_t grid_searchtick = 0;

namespace {

t_tickclock& clock_slot() {
    static t_tickclock clock;
    return clock;
}

}  // namespace

t_tickclock set_grid_tickclock(t_tickclock clock) { return std::exchange(clock_slot(), std::move(clock)); }

std::int64_t grid_tickcount() {
    if (const t_tickclock& c = clock_slot()) return c();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void t_grid::typeahead(char32_t& key) {
    if (key < 32) return;
    const std::int64_t now = grid_tickcount();
    const std::string typed = utf8::lower(utf8::encode(key));
    if (now - grid_searchtick <= grid_searchwindow)
        grid_searchtext += typed;
    else
        grid_searchtext = typed;
    if (!findprefix() && utf8::length(grid_searchtext) >= 2)
        grid_searchtext = utf8::cut(grid_searchtext, utf8::length(grid_searchtext) - 1);
    key = 0;
}

bool t_grid::findprefix() {
    const t_columnitem* item = curcolumn();
    const int fi = item ? item->fieldindex() : -1;
    if (fi < 0) return false;
    const std::size_t n = utf8::length(grid_searchtext);
    const int count = rowcount();
    const int start = std::max(0, currentindex());
    for (int k = 0; k < count; ++k) {
        const int i = (start + k) % count;
        const TMemoRecdX* r = getrecord(i);
        if (!r || r->isnull(fi)) continue;
        if (utf8::lower(utf8::cut(r->gettext(fi), n)) != grid_searchtext) continue;
        movecell(Col(), recordrow(i));
        grid_searchtick = grid_tickcount();
        return true;
    }
    return false;
}

}  // namespace tb
