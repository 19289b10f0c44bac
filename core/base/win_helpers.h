#pragma once
#include <cstdint>
#include <string>

#include "core/base/display.h"

// Process-wide facts about the desktop and small desktop helpers: which
// optional drawing and dialog services exist, the version class callers
// decide by, the four system fonts, the keyboard layout switch and the
// minimise animation. The shift-key state and the system-menu helper work on
// widgets and live with the Qt layer (ui/vcl/window_helpers.h).
namespace tb {

// Optional services that not every screen layer offers. All absent until the
// screen layer says otherwise at start-up (the data core alone draws nothing).
struct optional_entry_points {
    bool AnimateWindow = false;   // blended / sliding show of a window
    bool GradientFill = false;    // gradient backgrounds
    bool PrintDlgExA = false;     // the extended print dialog
};

const optional_entry_points& entry_points();
// Set once by the screen layer when it starts.
void set_entry_points(const optional_entry_points& points);

// The version class callers decide by (0..8; 1..3 the old 95 family). The
// program runs on a current desktop: always the newest class.
inline constexpr std::uint8_t win_version = 8;

// The four system fonts, read from the installed display by
// load_system_fonts(); until then, and for any font the display cannot tell,
// the fallbacks apply: the status font is the default face at 9 points, the
// others the stock system font. Colours are system colour references
// (0x80000000 + index): info text, menu text, window text, caption text.
const font_desc& sys_statusfont();
const font_desc& sys_menufont();
const font_desc& sys_messagefont();
const font_desc& sys_captionfont();
// (Re)reads the four fonts from current_display().
void load_system_fonts();

// The desktop's default font face and the stock system font, the fallbacks.
inline constexpr const char* default_font_face = "Sans";
font_desc stock_system_font();

// System colour indexes of the fonts' colours.
inline constexpr std::uint32_t sys_color_base = 0x80000000u;
inline constexpr std::uint32_t color_menutext = sys_color_base + 7;
inline constexpr std::uint32_t color_windowtext = sys_color_base + 8;
inline constexpr std::uint32_t color_captiontext = sys_color_base + 9;
inline constexpr std::uint32_t color_infotext = sys_color_base + 23;

// Keyboard layout. A program cannot switch the desktop's layout here, so
// these keep only the bookkeeping that callers rely on: save, switch to
// Russian, restore; restore without an earlier save does nothing.
void set_russian_layout();
void save_keyboard_layout();
void restore_keyboard_layout();
// The layout last asked for: "" for the desktop's own, "00000419" for Russian.
std::string keyboard_layout();

// The minimise and restore animation of windows. The desktop has no such
// switch for programs: a process-wide flag, on at start; set_minanimate is
// remembered for the run only.
bool get_minanimate();
void set_minanimate(bool on);

}  // namespace tb
