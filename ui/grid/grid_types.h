#pragma once
#include <cstdint>
#include <set>

// The small types of the data grid: marker-column styles, grid options,
// column kinds, and the process-wide switches and texts.
namespace tb {

// The marker column (grid column 0): hidden, row status, check marks or
// radio marks.
enum t_viewstyle : std::uint8_t { vsNone, vsStandart, vsCheck, vsRadio };

// Grid options; the bit number is the enumerator's value.
enum t_xoption : unsigned {
    xoEdit = 0,
    xoAddFilter = 1,
    xoLinking = 2,
    xoAlwaysEditor = 3,
    xoFindOnChar = 4,
    xoNullShow = 5,
    xoHighlightRow = 6,
    xoShowNoFocus = 7,
    xoCanNote = 8,
    xoHideTitle = 9,
    xoShowRawData = 10,
    xoHideInternalMenu = 11,
    xoShowInvisibleRecords = 12,
    xoGradientCells = 13,
};
using t_xoptions = unsigned;

constexpr t_xoptions xo(t_xoption o) { return 1u << o; }
template <class... O>
constexpr t_xoptions xo(t_xoption o, O... more) {
    return xo(o) | xo(more...);
}

// [xoEdit, xoNullShow, xoCanNote].
inline constexpr t_xoptions default_xoptions = 289;
static_assert(default_xoptions == xo(xoEdit, xoNullShow, xoCanNote));

enum t_alignment : std::uint8_t { caLeft, caRight, caCenter };
enum t_edittype : std::uint8_t { etEdit, etButton, etEditButton };
enum t_btnstyle : std::uint8_t { bsEllipsis, bsPickList, bsPickDate };

// Characters an editor accepts (code points); empty means the field type
// decides.
using t_charset = std::set<char32_t>;

// Bits of t_cellinfo::state.
enum : unsigned { cs_selected = 1, cs_focused = 2, cs_fixed = 4, cs_marker = 8 };

// Mode bits of t_grid::paintcell and t_grid::preparecell.
enum : unsigned {
    pm_direct = 1,       // draw straight onto the target canvas
    pm_measure = 2,      // measure only
    pm_nofocusrect = 4,  // no focus rectangle
    pm_nocurrent = 8,    // ignore the current cell (no selection colours)
};

// The text of null values with xoNullShow.
inline constexpr const char* grid_nulltext = "<нет>";

// Enables the three font-size steps of grids (on by default); the
// application's start-up turns it off, which hides the font menu and skips
// the "fontsize" layout key.
extern bool grid_fontswitch;

}  // namespace tb
