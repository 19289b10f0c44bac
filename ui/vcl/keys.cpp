#include "ui/vcl/keys.h"

#include <QKeyEvent>

#include "ui/vcl/window_helpers.h"

namespace tb::vcl {

namespace {

// X keycodes of the US layout: 10..19 the digits 1..9, 0; 24..33 QWERTYUIOP;
// 38..46 ASDFGHJKL; 52..58 ZXCVBNM.
int us_key(unsigned code) {
    if (code >= 10 && code <= 18) return '1' + static_cast<int>(code - 10);
    if (code == 19) return '0';
    static const char row1[] = "QWERTYUIOP";
    static const char row2[] = "ASDFGHJKL";
    static const char row3[] = "ZXCVBNM";
    if (code >= 24 && code <= 33) return row1[code - 24];
    if (code >= 38 && code <= 46) return row2[code - 38];
    if (code >= 52 && code <= 58) return row3[code - 52];
    return 0;
}

// Letters of the Russian layout by the Latin key at their place.
int russian_key(char16_t c) {
    switch (c) {
        case u'Й': return 'Q';
        case u'Ц': return 'W';
        case u'У': return 'E';
        case u'К': return 'R';
        case u'Е': return 'T';
        case u'Н': return 'Y';
        case u'Г': return 'U';
        case u'Ш': return 'I';
        case u'Щ': return 'O';
        case u'З': return 'P';
        case u'Х': return VK_OEM_4;
        case u'Ъ': return VK_OEM_6;
        case u'Ф': return 'A';
        case u'Ы': return 'S';
        case u'В': return 'D';
        case u'А': return 'F';
        case u'П': return 'G';
        case u'Р': return 'H';
        case u'О': return 'J';
        case u'Л': return 'K';
        case u'Д': return 'L';
        case u'Ж': return VK_OEM_1;
        case u'Э': return VK_OEM_7;
        case u'Я': return 'Z';
        case u'Ч': return 'X';
        case u'С': return 'C';
        case u'М': return 'V';
        case u'И': return 'B';
        case u'Т': return 'N';
        case u'Ь': return 'M';
        case u'Б': return VK_OEM_COMMA;
        case u'Ю': return VK_OEM_PERIOD;
        case u'Ё': return VK_OEM_3;
        case u'№': return '3';
        default: return 0;
    }
}

}  // namespace

int vk_from_scancode(unsigned scancode) { return us_key(scancode); }

int vk_from_qtkey(int key, bool keypad) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return keypad ? VK_NUMPAD0 + (key - Qt::Key_0) : '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + (key - Qt::Key_F1);
    switch (key) {
        case Qt::Key_Backspace: return VK_BACK;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return VK_TAB;
        case Qt::Key_Return:
        case Qt::Key_Enter: return VK_RETURN;
        case Qt::Key_Shift: return VK_SHIFT;
        case Qt::Key_Control: return VK_CONTROL;
        case Qt::Key_Alt: return VK_MENU;
        case Qt::Key_Pause: return VK_PAUSE;
        case Qt::Key_CapsLock: return VK_CAPITAL;
        case Qt::Key_Escape: return VK_ESCAPE;
        case Qt::Key_Space: return VK_SPACE;
        case Qt::Key_PageUp: return VK_PRIOR;
        case Qt::Key_PageDown: return VK_NEXT;
        case Qt::Key_End: return VK_END;
        case Qt::Key_Home: return VK_HOME;
        case Qt::Key_Left: return VK_LEFT;
        case Qt::Key_Up: return VK_UP;
        case Qt::Key_Right: return VK_RIGHT;
        case Qt::Key_Down: return VK_DOWN;
        case Qt::Key_Insert: return VK_INSERT;
        case Qt::Key_Delete: return VK_DELETE;
        case Qt::Key_Menu: return VK_APPS;
        case Qt::Key_Asterisk: return keypad ? int(VK_MULTIPLY) : int('8');
        case Qt::Key_Plus: return keypad ? int(VK_ADD) : int(VK_OEM_PLUS);
        case Qt::Key_Minus: return keypad ? int(VK_SUBTRACT) : int(VK_OEM_MINUS);
        case Qt::Key_Period: return keypad ? int(VK_DECIMAL) : int(VK_OEM_PERIOD);
        case Qt::Key_Slash: return keypad ? int(VK_DIVIDE) : int(VK_OEM_2);
        // Shifted digits of the US layout.
        case Qt::Key_Exclam: return '1';
        case Qt::Key_At: return '2';
        case Qt::Key_NumberSign: return '3';
        case Qt::Key_Dollar: return '4';
        case Qt::Key_Percent: return '5';
        case Qt::Key_AsciiCircum: return '6';
        case Qt::Key_Ampersand: return '7';
        case Qt::Key_ParenLeft: return '9';
        case Qt::Key_ParenRight: return '0';
        case Qt::Key_Semicolon:
        case Qt::Key_Colon: return VK_OEM_1;
        case Qt::Key_Equal: return VK_OEM_PLUS;
        case Qt::Key_Comma:
        case Qt::Key_Less: return VK_OEM_COMMA;
        case Qt::Key_Underscore: return VK_OEM_MINUS;
        case Qt::Key_Greater: return VK_OEM_PERIOD;
        case Qt::Key_Question: return VK_OEM_2;
        case Qt::Key_QuoteLeft:
        case Qt::Key_AsciiTilde: return VK_OEM_3;
        case Qt::Key_BracketLeft:
        case Qt::Key_BraceLeft: return VK_OEM_4;
        case Qt::Key_Backslash:
        case Qt::Key_Bar: return VK_OEM_5;
        case Qt::Key_BracketRight:
        case Qt::Key_BraceRight: return VK_OEM_6;
        case Qt::Key_Apostrophe:
        case Qt::Key_QuoteDbl: return VK_OEM_7;
        default: break;
    }
    if (key > 0x7F && key <= 0xFFFF) {
        const QChar c = QChar(static_cast<char16_t>(key)).toUpper();
        return russian_key(c.unicode());
    }
    return 0;
}

int vk_from_event(const QKeyEvent* e) {
    if (!e) return 0;
    if (const int code = vk_from_scancode(e->nativeScanCode())) return code;
    const int key = e->key();
    if (int code = vk_from_qtkey(key, e->modifiers() & Qt::KeypadModifier)) return code;
    // Some platforms give no key for a letter: the first character of the text.
    const QString text = e->text();
    if (!text.isEmpty() && text[0].unicode() >= 0x80) return russian_key(text[0].toUpper().unicode());
    if (!text.isEmpty() && text[0].isLetter()) return text[0].toUpper().toLatin1();
    return 0;
}

unsigned shift_of(const QKeyEvent* e) { return e ? shiftstate_of(e->modifiers()) : 0; }

bool is_enter(int qt_key) { return qt_key == Qt::Key_Return || qt_key == Qt::Key_Enter; }

clipboard_key clipboard_key_of(const QKeyEvent* e) {
    const int vk = vk_from_event(e);
    const unsigned shift = shift_of(e);
    if (shift == ss_ctrl) {
        if (vk == 'C' || vk == VK_INSERT) return clipboard_key::copy;
        if (vk == 'V') return clipboard_key::paste;
        if (vk == 'X') return clipboard_key::cut;
    } else if (shift == ss_shift) {
        if (vk == VK_INSERT) return clipboard_key::paste;
        if (vk == VK_DELETE) return clipboard_key::cut;
    }
    return clipboard_key::none;
}

}  // namespace tb::vcl
