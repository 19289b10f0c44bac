#pragma once
#include <Qt>

class QKeyEvent;

// Key codes independent of the keyboard layout, as the desktop's virtual
// keys are: Ctrl+W is 'W' whether the layout is Latin or Russian.
namespace tb::vcl {

enum vk : int {
    VK_BACK = 8,
    VK_TAB = 9,
    VK_RETURN = 13,
    VK_SHIFT = 16,
    VK_CONTROL = 17,
    VK_MENU = 18,
    VK_PAUSE = 19,
    VK_CAPITAL = 20,
    VK_ESCAPE = 27,
    VK_SPACE = 32,
    VK_PRIOR = 33,
    VK_NEXT = 34,
    VK_END = 35,
    VK_HOME = 36,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
    VK_INSERT = 45,
    VK_DELETE = 46,
    VK_APPS = 93,
    VK_NUMPAD0 = 96,
    VK_NUMPAD1 = 97,
    VK_NUMPAD2 = 98,
    VK_NUMPAD3 = 99,
    VK_NUMPAD4 = 100,
    VK_NUMPAD5 = 101,
    VK_NUMPAD6 = 102,
    VK_NUMPAD7 = 103,
    VK_NUMPAD8 = 104,
    VK_NUMPAD9 = 105,
    VK_MULTIPLY = 106,
    VK_ADD = 107,
    VK_SUBTRACT = 109,
    VK_DECIMAL = 110,
    VK_DIVIDE = 111,
    VK_F1 = 112,
    VK_F2 = 113,
    VK_F3 = 114,
    VK_F4 = 115,
    VK_F5 = 116,
    VK_F6 = 117,
    VK_F7 = 118,
    VK_F8 = 119,
    VK_F9 = 120,
    VK_F10 = 121,
    VK_F11 = 122,
    VK_F12 = 123,
    VK_F13 = 124,
    VK_F14 = 125,
    VK_F15 = 126,
    VK_F16 = 127,
    VK_F17 = 128,
    VK_F18 = 129,
    VK_F19 = 130,
    VK_F20 = 131,
    VK_F21 = 132,
    VK_F22 = 133,
    VK_F23 = 134,
    VK_F24 = 135,
    VK_OEM_1 = 186,       // ;:
    VK_OEM_PLUS = 187,    // =+
    VK_OEM_COMMA = 188,   // ,<
    VK_OEM_MINUS = 189,   // -_
    VK_OEM_PERIOD = 190,  // .>
    VK_OEM_2 = 191,       // /?
    VK_OEM_3 = 192,       // `~
    VK_OEM_4 = 219,       // [{
    VK_OEM_5 = 220,       // backslash |
    VK_OEM_6 = 221,       // ]}
    VK_OEM_7 = 222,       // '"
};

// The key code of a key event: letters and main-row digits by their place on
// the keyboard (the native scan code read through the fixed US layout), then
// by the key Qt reports, Cyrillic letters and "№" by their place on the
// Russian layout. 0 for keys without a code.
int vk_from_event(const QKeyEvent* e);
// The key code for a native scan code (X keycode: evdev code + 8) of a
// letter or main-row digit key; 0 for other keys.
int vk_from_scancode(unsigned scancode);
// The key code for a Qt key (and keypad flag); 0 when there is none.
int vk_from_qtkey(int key, bool keypad);

// The shift state of a key event (ss_shift, ss_alt, ss_ctrl of
// window_helpers.h); the keypad flag and the Meta key do not count.
unsigned shift_of(const QKeyEvent* e);

// The clipboard keys, read by the key's place (any keyboard layout):
// copy Ctrl+C or Ctrl+Insert, paste Ctrl+V or Shift+Insert, cut Ctrl+X or
// Shift+Delete.
enum class clipboard_key { none, copy, paste, cut };
clipboard_key clipboard_key_of(const QKeyEvent* e);

// Enter means either the main Return key or the keypad's Enter.
bool is_enter(int qt_key);

}  // namespace tb::vcl
