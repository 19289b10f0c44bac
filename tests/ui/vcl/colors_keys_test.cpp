#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPalette>

#include "ui/vcl/colors.h"
#include "ui/vcl/keys.h"
#include "ui/vcl/window_helpers.h"

namespace {

using namespace tb::vcl;

TEST(Colors, RedLivesInTheLowByte) {
    EXPECT_EQ(rgb(255, 0, 0), 0x0000FFu);
    EXPECT_EQ(to_qcolor(clRed), QColor(255, 0, 0));
    EXPECT_EQ(to_qcolor(clNavy), QColor(0, 0, 128));
    EXPECT_EQ(to_qcolor(0x0464FC), QColor(0xFC, 0x64, 0x04));
    EXPECT_EQ(from_qcolor(QColor(1, 2, 3)), rgb(1, 2, 3));
    EXPECT_EQ(to_qcolor(clNone).alpha(), 0);
}

TEST(Colors, SystemColoursFollowThePalette) {
    const QPalette pal = QGuiApplication::palette();
    struct row {
        tcolor color;
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
    };
    const row rows[] = {
        {clHighlight, QPalette::Active, QPalette::Highlight},
        {clHighlightText, QPalette::Active, QPalette::HighlightedText},
        {clWindow, QPalette::Active, QPalette::Base},
        {clBtnFace, QPalette::Active, QPalette::Button},
        {clGrayText, QPalette::Disabled, QPalette::Text},
        {clInfoBk, QPalette::Active, QPalette::ToolTipBase},
        {clWindowText, QPalette::Active, QPalette::Text},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.color);
        EXPECT_EQ(to_qcolor(r.color), pal.color(r.group, r.role));
        EXPECT_TRUE(is_system_color(r.color));
    }
}

TEST(Colors, NamesAreFoundWhateverTheCase) {
    tcolor c = 0;
    ASSERT_TRUE(color_from_name("clnavy", c));
    EXPECT_EQ(c, clNavy);
    ASSERT_TRUE(color_from_name("CLBTNFACE", c));
    EXPECT_EQ(c, clBtnFace);
    ASSERT_TRUE(color_from_name("clNone", c));
    EXPECT_EQ(c, clNone);
    EXPECT_FALSE(color_from_name("navy", c));
    EXPECT_FALSE(color_from_name("", c));
}

QKeyEvent key(int qt_key, Qt::KeyboardModifiers mods, const QString& text, quint32 scan) {
    return QKeyEvent(QEvent::KeyPress, qt_key, mods, scan, 0, 0, text);
}

TEST(KeyCodes, LettersAndDigitsDoNotDependOnTheLayout) {
    struct row {
        int qt_key;
        Qt::KeyboardModifiers mods;
        QString text;
        quint32 scan;
        int want;
    };
    const row rows[] = {
        // The native scan code decides: X keycode 25 is W, 12 is 3.
        {0x0426 /* Ц */, Qt::ControlModifier, QString::fromUtf8("\x17"), 25, 'W'},
        {Qt::Key_W, Qt::ControlModifier, QString(), 25, 'W'},
        {0x2116 /* № */, Qt::ControlModifier | Qt::ShiftModifier, QString::fromUtf8("№"), 12, '3'},
        {Qt::Key_NumberSign, Qt::ControlModifier | Qt::ShiftModifier, "#", 12, '3'},
        {Qt::Key_Q, Qt::NoModifier, "q", 24, 'Q'},
        {Qt::Key_0, Qt::NoModifier, "0", 19, '0'},
        {Qt::Key_M, Qt::NoModifier, "m", 58, 'M'},
        // Without a scan code (offscreen, tests): the key, then the Russian layout.
        {0x0426 /* Ц */, Qt::ControlModifier, QString(), 0, 'W'},
        {0x0444 /* ф */, Qt::NoModifier, QString::fromUtf8("ф"), 0, 'A'},
        {0x0424 /* Ф */, Qt::ShiftModifier, QString::fromUtf8("Ф"), 0, 'A'},
        {0x2116 /* № */, Qt::ShiftModifier, QString::fromUtf8("№"), 0, '3'},
        {Qt::Key_NumberSign, Qt::ShiftModifier, "#", 0, '3'},
        {Qt::Key_F, Qt::ControlModifier, QString(), 0, 'F'},
        {Qt::Key_5, Qt::KeypadModifier, "5", 0, VK_NUMPAD0 + 5},
        {Qt::Key_5, Qt::NoModifier, "5", 0, '5'},
        {Qt::Key_Return, Qt::NoModifier, "\r", 36, VK_RETURN},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", 0, VK_RETURN},
        {Qt::Key_Escape, Qt::NoModifier, QString(), 9, VK_ESCAPE},
        {Qt::Key_F1, Qt::NoModifier, QString(), 0, VK_F1},
        {Qt::Key_F6, Qt::NoModifier, QString(), 0, VK_F1 + 5},
        {Qt::Key_Down, Qt::NoModifier, QString(), 0, VK_DOWN},
        {Qt::Key_Delete, Qt::NoModifier, QString(), 0, VK_DELETE},
        {Qt::Key_Plus, Qt::KeypadModifier, "+", 0, VK_ADD},
        {Qt::Key_Shift, Qt::ShiftModifier, QString(), 0, VK_SHIFT},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.want);
        const QKeyEvent e = key(r.qt_key, r.mods, r.text, r.scan);
        EXPECT_EQ(vk_from_event(&e), r.want);
    }
}

TEST(KeyCodes, ShiftStateIgnoresKeypadAndMeta) {
    const QKeyEvent a = key(Qt::Key_Enter, Qt::KeypadModifier | Qt::ControlModifier, "\r", 0);
    EXPECT_EQ(shift_of(&a), unsigned(tb::ss_ctrl));
    const QKeyEvent b = key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier | Qt::MetaModifier, "", 0);
    EXPECT_EQ(shift_of(&b), unsigned(tb::ss_ctrl | tb::ss_shift));
    EXPECT_TRUE(is_enter(Qt::Key_Return));
    EXPECT_TRUE(is_enter(Qt::Key_Enter));
    EXPECT_FALSE(is_enter(Qt::Key_Space));
}

}  // namespace
