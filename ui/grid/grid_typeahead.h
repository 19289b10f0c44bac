#pragma once
#include <cstdint>
#include <functional>
#include <string>

// The type-ahead search of the data grids: characters typed on cells that
// cannot be edited search the current column for a record whose text starts
// with them. The text and the time of the last match belong to the process,
// so that typing on within two seconds continues the search, in whichever
// grid.
namespace tb {

// The text typed so far, lower-cased (UTF-8).
extern std::string grid_searchtext;
// Milliseconds of the tick clock at the last successful match; 0 at start.
extern std::int64_t grid_searchtick;
// Characters typed within this many milliseconds of a match continue it.
inline constexpr std::int64_t grid_searchwindow = 2000;

// The tick clock, milliseconds (a monotonic clock; tests replace it).
using t_tickclock = std::function<std::int64_t()>;
t_tickclock set_grid_tickclock(t_tickclock clock);
std::int64_t grid_tickcount();

}  // namespace tb
