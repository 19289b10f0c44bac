#include "core/base/win_helpers.h"

#include <optional>

namespace tb {

namespace {

optional_entry_points g_entry_points;

struct system_fonts {
    font_desc status, menu, message, caption;
};

font_desc fallback_font(system_font which) {
    if (which == system_font::status) {
        font_desc f;
        f.face = default_font_face;
        f.points = 9;   // 8 only on the old version classes
        return f;
    }
    return stock_system_font();
}

std::uint32_t font_color(system_font which) {
    switch (which) {
        case system_font::status: return color_infotext;
        case system_font::menu: return color_menutext;
        case system_font::message: return color_windowtext;
        case system_font::caption: return color_captiontext;
    }
    return color_windowtext;
}

font_desc read_font(system_font which) {
    font_desc f;
    if (!current_display().get_system_font(which, f) || f.face.empty() || f.points <= 0)
        f = fallback_font(which);
    f.color = font_color(which);
    return f;
}

system_fonts& fonts() {
    static system_fonts f = [] {
        system_fonts s;
        s.status = read_font(system_font::status);
        s.menu = read_font(system_font::menu);
        s.message = read_font(system_font::message);
        s.caption = read_font(system_font::caption);
        return s;
    }();
    return f;
}

const std::string kRussianLayout = "00000419";
std::string g_layout;                     // "" = the desktop's own
std::optional<std::string> g_saved_layout;

bool g_minanimate = true;

}  // namespace

const optional_entry_points& entry_points() { return g_entry_points; }
void set_entry_points(const optional_entry_points& points) { g_entry_points = points; }

font_desc stock_system_font() {
    font_desc f;
    f.face = default_font_face;
    f.points = 10;
    return f;
}

const font_desc& sys_statusfont() { return fonts().status; }
const font_desc& sys_menufont() { return fonts().menu; }
const font_desc& sys_messagefont() { return fonts().message; }
const font_desc& sys_captionfont() { return fonts().caption; }

void load_system_fonts() {
    system_fonts& f = fonts();
    f.status = read_font(system_font::status);
    f.menu = read_font(system_font::menu);
    f.message = read_font(system_font::message);
    f.caption = read_font(system_font::caption);
}

void set_russian_layout() { g_layout = kRussianLayout; }
void save_keyboard_layout() { g_saved_layout = g_layout; }
void restore_keyboard_layout() {
    if (g_saved_layout) g_layout = *g_saved_layout;
}
std::string keyboard_layout() { return g_layout; }

bool get_minanimate() { return g_minanimate; }
void set_minanimate(bool on) { g_minanimate = on; }

}  // namespace tb
