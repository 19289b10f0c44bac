#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "ui/vcl/edit_mask.h"
#include "ui/vcl/hint_window.h"

namespace {

using namespace tb::vcl;

TEST(EditMask, DateMaskOfTheGrid) {
    const EditMask m("!99/99/0000;1; ");
    EXPECT_EQ(m.blank(), QChar(' '));
    EXPECT_TRUE(m.save_literals());
    EXPECT_EQ(m.length(), 10);
    EXPECT_EQ(m.display(""), QString("  .  .    "));
    EXPECT_EQ(m.display("05.06.2008"), QString("05.06.2008"));
    EXPECT_TRUE(m.complete("05.06.2008"));
    EXPECT_FALSE(m.complete("05.06.20  "));   // "0" places are required
    EXPECT_TRUE(m.complete("  .  .2008"));    // "9" places are optional
    EXPECT_FALSE(m.complete("  .  .    "));
    EXPECT_EQ(m.value("05.06.2008"), QString("05.06.2008"));

    QString t = m.display("");
    int caret = 0;
    for (QChar c : QString("05062008")) ASSERT_TRUE(m.type_char(t, caret, c));
    EXPECT_EQ(t, QString("05.06.2008"));
    EXPECT_EQ(caret, 10);
    EXPECT_FALSE(m.type_char(t, caret, QChar('1')));   // no place left

    t = m.display("");
    caret = 0;
    m.type_char(t, caret, QChar('5'));
    ASSERT_TRUE(m.type_char(t, caret, QChar('.')));     // a separator typed early skips ahead
    EXPECT_EQ(caret, 3);
    EXPECT_FALSE(m.type_char(t, caret, QChar('x')));
    m.type_char(t, caret, QChar('6'));
    EXPECT_EQ(t, QString("5 .6 .    "));
    m.erase_back(t, caret);
    EXPECT_EQ(t, QString("5 .  .    "));
    EXPECT_EQ(caret, 3);
    m.erase_back(t, caret);   // over the literal to the place before it
    EXPECT_EQ(caret, 1);
}

TEST(EditMask, ClassesCaseLiteralsAndDroppedLiterals) {
    const EditMask m(">LL-\\9a;0;_");
    EXPECT_FALSE(m.save_literals());
    EXPECT_EQ(m.display(""), QString("__-9_"));
    QString t = m.display("");
    int caret = 0;
    EXPECT_FALSE(m.type_char(t, caret, QChar('1')));   // a letter place
    ASSERT_TRUE(m.type_char(t, caret, QChar(u'ж')));
    ASSERT_TRUE(m.type_char(t, caret, QChar('b')));
    EXPECT_EQ(t, QString::fromUtf8("ЖB-9_"));
    EXPECT_EQ(caret, 2);
    ASSERT_TRUE(m.type_char(t, caret, QChar('7')));   // past the literals to the "a" place
    EXPECT_EQ(t, QString::fromUtf8("ЖB-97"));
    EXPECT_TRUE(m.complete(t));
    EXPECT_EQ(m.value(t), QString::fromUtf8("ЖB7"));
    EXPECT_FALSE(m.complete("Ж_-9_"));
    EXPECT_TRUE(EditMask("").empty());
    EXPECT_EQ(EditMask("").display("abc"), QString("abc"));
    const EditMask sign("#99");
    EXPECT_TRUE(sign.accepts(0, QChar('-')));
    EXPECT_FALSE(sign.accepts(1, QChar('-')));
}

TEST(HintWindow, ShowsOverItsRectangleAndHidesAfterTheTimeOut) {
    HintWindow hint;
    const QRect need = hint.CalcHintRect(200, "Длинный текст ячейки");
    EXPECT_GT(need.width(), 10);
    hint.set_hide_timeout(30);
    hint.ActivateHint(QRect(QPoint(100, 100), need.size()), "Длинный текст ячейки");
    EXPECT_TRUE(hint.isVisible());
    EXPECT_EQ(hint.geometry(), QRect(QPoint(100, 100), need.size()));
    EXPECT_EQ(hint.hint(), QString("Длинный текст ячейки"));
    EXPECT_TRUE(hint.windowFlags() & Qt::ToolTip);
    QTest::qWait(100);
    EXPECT_FALSE(hint.isVisible());
}

}  // namespace
