#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QScreen>
#include <QTest>

#include <exception>
#include <string>
#include <vector>

#include "core/base/errors.h"
#include "tests/ui/controls/mouse_util.h"
#include "ui/controls/combo_popups.h"
#include "ui/controls/virtual_edit.h"
#include "ui/vcl/application.h"

namespace {

using namespace tb;

// Counts what reaches a widget.
class Recorder : public QObject {
public:
    std::vector<int> keys;
    std::vector<QEvent::Type> mouse;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) keys.push_back(static_cast<QKeyEvent*>(e)->key());
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease)
            mouse.push_back(e->type());
        return false;
    }
};

// An edit whose first button drops a plain popup window.
class DropEdit : public TVirtualEdit {
public:
    explicit DropEdit(QWidget* parent) : TVirtualEdit(parent) {
        popup = new QWidget(this, popup_window_flags());
        popup->setAttribute(Qt::WA_ShowWithoutActivating);
        popup->resize(150, 80);
        popup->installEventFilter(&seen);
    }
    QWidget* GetDropDownControl() override { return PressedButton() == 0 ? popup : nullptr; }
    int DropButtonIndex() override { return ButtonCount() > 0 ? 0 : -1; }
    void ButtonDown() override {
        ++downs;
        TVirtualEdit::ButtonDown();
    }
    void ButtonClick() override { ++clicks; }
    void DoCloseUp(bool accept) override { closeups.push_back(accept); }
    bool KeyStep(bool down) override {
        steps.push_back(down);
        return true;
    }

    QWidget* popup;
    Recorder seen;
    int downs = 0, clicks = 0;
    std::vector<bool> closeups;
    std::vector<bool> steps;
};

class EditTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.resize(300, 100);
        host.move(20, 20);
        edit = new DropEdit(&host);
        edit->setGeometry(10, 10, 200, 25);
        host.show();
    }
    QPoint button_centre(int i) const { return edit->ButtonRect(i).center(); }

    QWidget host;
    DropEdit* edit = nullptr;
};

TEST_F(EditTest, AreasFromLeftToRight) {
    edit->setShowCheckbox(true);
    edit->setImageWidth(20);
    edit->setButtonCount(2);
    const QRect c = edit->ClientRect();
    EXPECT_EQ(edit->CheckboxRect(), QRect(c.left(), c.top(), 17, c.height()));
    EXPECT_EQ(edit->ImageRect(), QRect(c.left() + 17, c.top(), 20, c.height()));
    EXPECT_EQ(edit->ButtonsRect(), QRect(c.right() + 1 - 34, c.top(), 34, c.height()));
    EXPECT_EQ(edit->ButtonRect(1), QRect(c.right() + 1 - 17, c.top(), 17, c.height()));
    EXPECT_EQ(edit->TextRect().left(), c.left() + 37);
    EXPECT_EQ(edit->TextRect().right() + 1, c.right() + 1 - 34);
    EXPECT_EQ(edit->textMargins(), QMargins(38, 0, 35, 0));
    EXPECT_EQ(edit->ButtonAt(button_centre(0)), 0);
    EXPECT_EQ(edit->ButtonAt(edit->TextRect().center()), -1);

    edit->setImageWidth(60);
    EXPECT_EQ(edit->ImageWidth(), 50);
    edit->setImageWidth(-5);
    EXPECT_EQ(edit->ImageWidth(), 0);
    edit->setButtonWidth(5);
    EXPECT_EQ(edit->ButtonWidth(), 17);

    // A flat edit with a border moves the check box and buttons by the
    // thin border.
    edit->setCtl3D(false);
    EXPECT_EQ(edit->ButtonsRect(), QRect(c.right() + 2 - 34, c.top() + 1, 34, c.height() - 2));
}

TEST_F(EditTest, WithoutButtonsTheTextReachesTheEdgeAndAltDownDoesNothing) {
    edit->setButtonCount(0);
    const QRect c = edit->ClientRect();
    EXPECT_EQ(edit->TextRect().right(), c.right());
    EXPECT_EQ(edit->textMargins().right(), 1);
    QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(edit->downs, 0);
    EXPECT_EQ(edit->clicks, 0);
    EXPECT_FALSE(edit->Dropped());
}

TEST_F(EditTest, DropButtonOpensAndASecondPressClosesWithoutAccepting) {
    mouse::press(edit, button_centre(0));
    EXPECT_TRUE(edit->Dropped());
    EXPECT_TRUE(edit->popup->isVisible());
    EXPECT_TRUE(edit->Tracking());
    EXPECT_EQ(edit->downs, 1);
    // Below the edit, right edges lined up (the popup is narrower).
    const QPoint edit_origin = edit->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(edit->popup->pos(), QPoint(edit_origin.x() + 50, edit_origin.y() + edit->height()));
    EXPECT_FALSE(edit->DroppedUp());
    mouse::release(edit, button_centre(0));
    EXPECT_FALSE(edit->Tracking());
    EXPECT_EQ(edit->clicks, 1);

    mouse::press(edit, button_centre(0));
    EXPECT_FALSE(edit->Dropped());
    EXPECT_FALSE(edit->popup->isVisible());
    EXPECT_EQ(edit->closeups, std::vector<bool>{false});
    EXPECT_EQ(edit->downs, 1);
    mouse::release(edit, button_centre(0));

    // Keys: Alt+Down opens, Enter accepts; Escape cancels.
    QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(edit->Dropped());
    EXPECT_EQ(edit->downs, 2);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_FALSE(edit->Dropped());
    QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->closeups, (std::vector<bool>{false, true, false}));

    // Alt+Up closes, accepting; cancelling the mode closes without.
    QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(edit, Qt::Key_Up, Qt::AltModifier);
    QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    edit->cancelMode();
    EXPECT_EQ(edit->closeups, (std::vector<bool>{false, true, false, true, false}));
}

TEST_F(EditTest, KeysGoToThePopupWhileItShowsAndStepOtherwise) {
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(edit->steps, std::vector<bool>{true});
    QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(edit->Dropped());
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_A);
    EXPECT_EQ(edit->steps.size(), 1u);
    EXPECT_EQ(edit->seen.keys, (std::vector<int>{Qt::Key_Down, Qt::Key_A}));
    EXPECT_TRUE(edit->text().isEmpty());
}

TEST_F(EditTest, DraggingFromTheDropButtonIntoThePopupPressesThere) {
    mouse::press(edit, button_centre(0));
    ASSERT_TRUE(edit->Dropped());
    const QPoint inside = edit->mapFromGlobal(edit->popup->mapToGlobal(QPoint(20, 20)));
    mouse::drag(edit, inside);
    EXPECT_FALSE(edit->Tracking());
    EXPECT_EQ(edit->seen.mouse, std::vector<QEvent::Type>{QEvent::MouseButtonPress});
    mouse::release(edit, inside);
    EXPECT_EQ(edit->seen.mouse, (std::vector<QEvent::Type>{QEvent::MouseButtonPress, QEvent::MouseButtonRelease}));
    EXPECT_EQ(edit->clicks, 0);   // the press ended in the popup, not on the button
}

TEST_F(EditTest, APopupThatWouldLeaveTheScreenOpensAbove) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    host.move(20, screen.bottom() - 60);
    QApplication::processEvents();
    mouse::press(edit, button_centre(0));
    ASSERT_TRUE(edit->Dropped());
    EXPECT_TRUE(edit->DroppedUp());
    const QPoint edit_origin = edit->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(edit->popup->geometry().bottom() + 1, edit_origin.y());
    mouse::release(edit, button_centre(0));
    edit->CloseUp(false);

    // A flat edit overlaps its border by a pixel.
    edit->setCtl3D(false);
    mouse::press(edit, button_centre(0));
    EXPECT_EQ(edit->popup->geometry().bottom() + 1, edit_origin.y() + 1);
    mouse::release(edit, button_centre(0));
}

TEST_F(EditTest, CheckBoxPressToggles) {
    edit->setShowCheckbox(true);
    EXPECT_TRUE(edit->Checked());
    int changes = 0;
    edit->OnChange = [&](QObject*) { ++changes; };
    mouse::click(edit, edit->CheckboxRect().center());
    EXPECT_FALSE(edit->Checked());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(edit->downs, 0);
    edit->setChecked(true);
    EXPECT_EQ(changes, 2);
}

TEST_F(EditTest, ValueAndEmptyValue) {
    edit->setEmptyValue("0");
    EXPECT_EQ(edit->getvalue(), "0");
    edit->setvalue(" ");
    EXPECT_EQ(edit->getvalue(), " ");
    edit->setTyped(etdInteger);
    edit->setvalue("12.7р");
    EXPECT_EQ(edit->getvalue(), "12");
}

TEST_F(EditTest, PasteRefusesTextWithACharacterTheKindRefuses) {
    QClipboard* clip = QGuiApplication::clipboard();
    edit->setTyped(etdInteger);
    edit->setText(QStringLiteral("5"));
    clip->setText(QStringLiteral("12a"));
    try {
        edit->Paste();
        FAIL();
    } catch (const e_error& e) {
        EXPECT_EQ(std::string(e.what()), "Строка содержит недопустимый символ. \r\r'12a'");
    }
    EXPECT_EQ(edit->text(), QStringLiteral("5"));
    clip->setText(QStringLiteral("34"));
    edit->end(false);
    edit->Paste();
    EXPECT_EQ(edit->text(), QStringLiteral("534"));

    // A line break is refused for every kind; the keyboard's paste reports
    // through the application's error handler.
    edit->setTyped(etdText);
    edit->setText(QStringLiteral("Текст"));
    clip->setText(QStringLiteral("две\nстроки"));
    std::string reported;
    auto previous = vcl::set_exception_handler([&](std::exception_ptr p) {
        try {
            std::rethrow_exception(p);
        } catch (const std::exception& e) {
            reported = e.what();
        }
    });
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    vcl::set_exception_handler(previous);
    EXPECT_EQ(reported, "Строка содержит недопустимый символ. \r\r'две\nстроки'");
    EXPECT_EQ(edit->text(), QStringLiteral("Текст"));

    // Ctrl+V is read by the key's place: with the Russian layout it is
    // Ctrl+М.
    clip->setText(QStringLiteral(" и ещё"));
    edit->end(false);
    QKeyEvent ru(QEvent::KeyPress, 0x041C, Qt::ControlModifier, QString());
    QApplication::sendEvent(edit, &ru);
    EXPECT_EQ(edit->text(), QStringLiteral("Текст и ещё"));
}

}  // namespace
