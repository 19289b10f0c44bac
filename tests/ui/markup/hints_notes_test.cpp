// The application's tool-tip window and the warning note at a refused
// input: its text, its place and arrow, the beep, and what closes it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>

#include <memory>

#include "core/base/errors.h"
#include "tests/support/recording_display.h"
#include "ui/markup/balloon_hint.h"
#include "ui/markup/note.h"
#include "ui/vcl/application.h"

using namespace tb;

namespace {

// An edit that refuses the letter "x" with a note, as a dialog page does.
class checked_edit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->text() == QLatin1String("x")) {
            vcl::guarded([this] { note_error(this, "Неверное значение", "Буква x недопустима."); });
            return;
        }
        QLineEdit::keyPressEvent(e);
    }
};

struct note_fixture : ::testing::Test {
    void SetUp() override {
        window = std::make_unique<QWidget>();
        window->resize(300, 200);
        window->move(200, 300);
        edit = new checked_edit(window.get());
        edit->setGeometry(50, 60, 150, 24);
        other = new QLineEdit(window.get());
        other->setGeometry(50, 100, 150, 24);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        other->setFocus();
    }
    void TearDown() override {
        close_note();
        window.reset();
        QApplication::processEvents();
    }

    // Lets the note's timer run.
    static void settle() {
        QTest::qWait(40);
        QApplication::processEvents();
    }
    static bool shown() { return current_note() && current_note()->isVisible(); }

    tbtest::recording_display screen;
    std::unique_ptr<QWidget> window;
    checked_edit* edit = nullptr;
    QLineEdit* other = nullptr;
};

}  // namespace

TEST(BalloonHints, ToolTipsShowInTheMarkupHintWindow) {
    install_hint_window();
    QWidget w;
    w.resize(200, 100);
    auto* button = new QPushButton(QStringLiteral("Sort"), &w);
    button->setGeometry(10, 10, 80, 30);
    button->setToolTip(QStringLiteral("Сортировка  <b>Ctrl+S"));
    w.show();
    QApplication::processEvents();
    std::string prepared;
    auto previous = set_hint_prepare([&](QWidget* control, std::string& text) {
        prepared = text;
        if (control == button) text += " (готово)";
    });
    const QPoint p(20, 20);
    QHelpEvent e(QEvent::ToolTip, p, button->mapToGlobal(p));
    QApplication::sendEvent(button, &e);
    t_hint2& hint = application_hint();
    ASSERT_TRUE(hint.isVisible());
    EXPECT_EQ(prepared, "Сортировка  <b>Ctrl+S");
    EXPECT_EQ(hint.hint(), "Сортировка  <b>Ctrl+S (готово)");
    EXPECT_EQ(hint.size(), hint.CalcHintRect(1000, hint.hint()).size());
    EXPECT_EQ(hint.geometry().topLeft(), button->mapToGlobal(p) + QPoint(0, 20));
    // Its text is the mark-up measured with the hint style: bold is wider.
    EXPECT_GT(hint.CalcHintRect(1000, QStringLiteral("<b>Ctrl+S")).width(),
              hint.CalcHintRect(1000, QStringLiteral("Ctrl+S")).width());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(hint.isVisible());
    set_hint_prepare(previous);
}

TEST(BalloonHints, NoteErrorTextWithAndWithoutDetails) {
    EXPECT_EQ(note_error_text("Ошибка", ""), "<img=res_warn><x=25><b>Ошибка</b>");
    EXPECT_EQ(note_error_text("Ошибка", "подробно"), "<img=res_warn><x=25><b>Ошибка</b><m=4>\r</m>\rподробно");
}

TEST_F(note_fixture, ARefusedKeyShowsTheNoteAtTheControlUntilTheNextKeyPress) {
    QTest::keyPress(edit, Qt::Key_X, Qt::NoModifier);
    // The control got the focus; the note comes 10 ms later.
    EXPECT_TRUE(edit->hasFocus());
    ASSERT_NE(current_note(), nullptr);
    EXPECT_FALSE(current_note()->isVisible());
    settle();
    ASSERT_TRUE(shown());
    EXPECT_EQ(screen.beeps, 1);
    EXPECT_EQ(current_note()->text().toStdString(),
              "<img=res_warn><x=25><b>Неверное значение</b><m=4>\r</m>\rБуква x недопустима.");
    EXPECT_EQ(edit->text(), "");   // the operation was abandoned silently
    EXPECT_TRUE(screen.boxes.empty());
    // The arrow's tip points at a fifth of the control's width, on its top.
    const QPoint top_left = edit->mapToGlobal(QPoint(0, 0));
    const int x = (4 * top_left.x() + top_left.x() + edit->width()) / 5;
    const QPoint tip = current_note()->mapToGlobal(current_note()->tip());
    EXPECT_EQ(tip.x(), x - 2);
    EXPECT_EQ(tip.y(), top_left.y() + 3 - 1);
    // The key's release leaves it; the next key closes it.
    QTest::keyRelease(edit, Qt::Key_X, Qt::NoModifier);
    QApplication::processEvents();
    EXPECT_TRUE(shown());
    QTest::keyClick(edit, Qt::Key_A);
    EXPECT_FALSE(shown());
    EXPECT_EQ(edit->text(), "a");   // the key went on to the control
}

TEST_F(note_fixture, ClicksAndTheWheelCloseButMovesAndTheLeftReleaseDoNot) {
    struct row {
        const char* what;
        std::function<void(QWidget*)> act;
        bool closes;
    };
    const std::vector<row> rows = {
        {"move", [](QWidget* w) { QTest::mouseMove(w, QPoint(5, 5)); }, false},
        {"left release", [](QWidget* w) { QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(5, 5)); }, false},
        {"key release", [](QWidget* w) { QTest::keyRelease(w, Qt::Key_B); }, false},
        {"right release", [](QWidget* w) { QTest::mouseRelease(w, Qt::RightButton, {}, QPoint(5, 5)); }, true},
        {"click", [](QWidget* w) { QTest::mousePress(w, Qt::LeftButton, {}, QPoint(5, 5)); }, true},
        {"wheel",
         [](QWidget* w) {
             QWheelEvent e(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                           Qt::NoModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(w, &e);
         },
         true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        show_note(edit, "<b>note</b>");
        settle();
        ASSERT_TRUE(shown());
        r.act(other);
        QApplication::processEvents();
        EXPECT_EQ(shown(), !r.closes);
        close_note();
    }
}

TEST_F(note_fixture, ASecondNoteReplacesTheFirstAtOnce) {
    show_note(edit, "first");
    settle();
    t_note* first = current_note();
    ASSERT_TRUE(shown());
    EXPECT_THROW(show_note_abort(other, "second"), e_abort);
    EXPECT_NE(current_note(), first);
    EXPECT_TRUE(other->hasFocus());
    settle();
    ASSERT_TRUE(shown());
    EXPECT_EQ(current_note()->text(), "second");
    EXPECT_EQ(screen.beeps, 2);
}

TEST_F(note_fixture, NotesStayOnTheScreenAndKeepPointingAtTheControl) {
    const QRect screen_rect = QGuiApplication::primaryScreen()->geometry();
    // Near the left edge the balloon moves right; the tip stays.
    show_note_at(screen_rect.left() + 5, 300, "near the left edge");
    settle();
    ASSERT_TRUE(shown());
    t_note* n = current_note();
    EXPECT_GT(n->shift, 0);
    EXPECT_EQ(n->geometry().left(), screen_rect.left());
    EXPECT_EQ(n->mapToGlobal(n->tip()).x(), screen_rect.left() + 5 - 2);
    // Near the right edge it moves left; far enough, the arrow's base lies
    // left of its tip.
    show_note_at(screen_rect.right() - 2, 300, "near the right edge, with a longer text");
    settle();
    n = current_note();
    ASSERT_TRUE(shown());
    EXPECT_LT(n->shift, 0);
    EXPECT_EQ(n->geometry().right(), screen_rect.right());
    EXPECT_TRUE(n->baseleft());
    EXPECT_EQ(n->mapToGlobal(n->tip()).x(), screen_rect.right() - 4);
    // A rectangle near the top never goes above the screen.
    show_note_at(100, 0, "top");
    settle();
    EXPECT_EQ(current_note()->geometry().top(), screen_rect.top());
}
