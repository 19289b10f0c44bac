#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

#include "ui/vcl/align_layout.h"
#include "ui/vcl/application.h"
#include "ui/vcl/cancel_mode.h"
#include "ui/vcl/design_scale.h"
#include "ui/vcl/form.h"
#include "ui/vcl/keys.h"
#include "ui/vcl/message_event.h"
#include "ui/vcl/screen.h"
#include "ui/vcl/status_bar.h"
#include "ui/vcl/window_helpers.h"
#include "core/base/errors.h"

namespace {

using namespace tb::vcl;

QWidget* child(QWidget* parent, int w, int h, Align a) {
    auto* c = new QWidget(parent);
    c->resize(w, h);
    set_align(c, a);
    return c;
}

TEST(AlignLayout, PlacesControlsByTheirAlignment) {
    QWidget parent;
    parent.resize(400, 300);
    QWidget* top = child(&parent, 10, 40, alTop);
    QWidget* bottom = child(&parent, 10, 20, alBottom);
    QWidget* client = child(&parent, 10, 10, alClient);
    QWidget* left = child(&parent, 50, 10, alLeft);
    QWidget* right = child(&parent, 30, 10, alRight);
    QWidget* loose = new QWidget(&parent);
    loose->setGeometry(7, 8, 9, 10);
    parent.show();
    EXPECT_EQ(top->geometry(), QRect(0, 0, 400, 40));
    EXPECT_EQ(bottom->geometry(), QRect(0, 280, 400, 20));
    EXPECT_EQ(left->geometry(), QRect(0, 40, 50, 240));
    EXPECT_EQ(right->geometry(), QRect(370, 40, 30, 240));
    EXPECT_EQ(client->geometry(), QRect(50, 40, 320, 240));
    EXPECT_EQ(loose->geometry(), QRect(7, 8, 9, 10));

    // A taller top control and a hidden bottom one move the rest at once.
    top->resize(400, 60);
    EXPECT_EQ(client->geometry(), QRect(50, 60, 320, 220));
    bottom->hide();
    EXPECT_EQ(client->geometry(), QRect(50, 60, 320, 240));
    parent.resize(500, 300);
    EXPECT_EQ(right->geometry(), QRect(470, 60, 30, 240));
}

TEST(AlignLayout, SameSideControlsStackInOrderAndAligningCanPause) {
    QWidget parent;
    parent.resize(200, 200);
    QWidget* a = child(&parent, 10, 30, alTop);
    QWidget* b = child(&parent, 10, 20, alTop);
    QWidget* c = child(&parent, 10, 10, alClient);
    parent.show();
    EXPECT_EQ(a->y(), 0);
    EXPECT_EQ(b->y(), 30);
    EXPECT_EQ(c->geometry(), QRect(0, 50, 200, 150));

    AlignLayout* layout = align_layout(&parent);
    ASSERT_NE(layout, nullptr);
    layout->disable_align();
    a->resize(200, 50);
    EXPECT_EQ(b->y(), 30);   // nothing moves while aligning is off
    layout->enable_align();
    EXPECT_EQ(b->y(), 50);
    EXPECT_EQ(c->geometry(), QRect(0, 70, 200, 130));
    // A control placed above another of its side goes before it.
    b->move(0, -5);
    layout->realign();
    EXPECT_EQ(b->y(), 0);
    EXPECT_EQ(a->y(), 20);
}

TEST(StatusBar, TheLastPanelReachesTheRightEdge) {
    StatusBar bar;
    bar.resize(500, 19);
    for (int w : {75, 150, 25, 50}) bar.add_panel(w);
    bar.set_text(3, " Время выполнения: 00:00:01.250");
    EXPECT_EQ(bar.panel_rect(0), QRect(0, 0, 75, 19));
    EXPECT_EQ(bar.panel_rect(2), QRect(225, 0, 25, 19));
    EXPECT_EQ(bar.panel_rect(3), QRect(250, 0, 250, 19));
    EXPECT_EQ(bar.text(3), QString(" Время выполнения: 00:00:01.250"));
    EXPECT_EQ(bar.text(9), QString());
    bar.show();
    EXPECT_FALSE(bar.grab().isNull());
}

class KeyForm : public Form {
public:
    std::vector<int> keys;
    std::vector<unsigned> shifts;
    int swallow = 0;
    void KeyDown(int& key, unsigned shift) override {
        Form::KeyDown(key, shift);
        if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU) return;   // QTest presses those too
        keys.push_back(key);
        shifts.push_back(shift);
        if (key == swallow) key = 0;
    }
};

TEST(Form, KeyPreviewSeesKeysBeforeTheFocusedControl) {
    KeyForm form;
    form.KeyPreview = true;
    form.resize(200, 100);
    auto* edit = new QLineEdit(&form);
    form.show();
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    int seen_first = 0;
    form.OnKeyDown = [&](int& key, unsigned) {
        if (!seen_first && key != VK_SHIFT && key != VK_CONTROL) seen_first = key;
    };
    QTest::keyClick(edit, Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(form.keys.size(), 1u);
    EXPECT_EQ(form.keys[0], 'W');
    EXPECT_EQ(seen_first, 'W');
    EXPECT_EQ(form.shifts[0], unsigned(tb::ss_ctrl | tb::ss_shift));

    // The key still reaches the control, unless the form set it to 0.
    QTest::keyClicks(edit, "ab");
    EXPECT_EQ(edit->text(), QString("ab"));
    form.swallow = 'C';
    QTest::keyClick(edit, Qt::Key_C);
    EXPECT_EQ(edit->text(), QString("ab"));
    EXPECT_EQ(form.keys.size(), 4u);   // each key previewed once

    form.KeyPreview = false;
    QTest::keyClick(edit, Qt::Key_D);
    EXPECT_EQ(form.keys.size(), 4u);
    EXPECT_EQ(edit->text(), QString("abd"));
}

class QueryForm : public Form {
public:
    bool allow = true;
    int asked = 0;
    bool CloseQuery() override {
        ++asked;
        return allow;
    }
};

TEST(Form, ShowModalEndsWithTheModalResult) {
    QueryForm form;
    form.resize(300, 200);
    form.set_border_style(bsDialog);
    form.set_border_icons(biSystemMenu);
    form.set_position(poScreenCenter);
    bool checked = false;
    tb::vcl::modal_hook previous = set_modal_hook([&](QWidget* w) {
        EXPECT_EQ(w, &form);
        EXPECT_TRUE(form.is_modal());
        EXPECT_EQ(form.windowModality(), Qt::ApplicationModal);
        // Centred with its designed size scaled by its font.
        const QSize designed = design_scale_for(form.font()).size({300, 200});
        EXPECT_EQ(form.size(), designed);
        const QRect wa = Screen::work_area();
        EXPECT_EQ(form.pos(), QPoint(wa.x() + (wa.width() - designed.width()) / 2,
                                     wa.y() + (wa.height() - designed.height()) / 2));
        EXPECT_EQ(form.minimumSize(), form.maximumSize());
        EXPECT_EQ(form.windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
        EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
        checked = true;
        QTimer::singleShot(0, &form, [&] {
            form.allow = false;
            form.setModalResult(mrOk);   // refused: stays open
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(form.ModalResult(), mrNone);
            form.allow = true;
            form.setModalResult(mrOk);
        });
    });
    EXPECT_EQ(form.show_modal(), mrOk);
    set_modal_hook(previous);
    EXPECT_TRUE(checked);
    EXPECT_EQ(form.asked, 2);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.is_modal());
}

// Enter and Esc on a modal form with "Да" (default) and "Отмена" (cancel):
// what the focused control leaves alone goes to the buttons.
TEST(Form, EnterPressesTheDefaultButtonAndEscTheCancelButton) {
    enum focus_on { line_edit, multi_line, cancel_button, none };
    struct key_case {
        const char* what;
        focus_on focus;
        int key;
        Qt::KeyboardModifiers mods;
        int result;          // mrNone: the form stays open
        bool typed_newline;  // the multi-line editor took the Enter
    };
    const key_case cases[] = {
        {"Enter in a line edit", line_edit, Qt::Key_Return, Qt::NoModifier, mrOk, false},
        {"keypad Enter", line_edit, Qt::Key_Enter, Qt::KeypadModifier, mrOk, false},
        {"Enter on a focused button presses that one", cancel_button, Qt::Key_Return, Qt::NoModifier, mrCancel, false},
        {"Enter with no control focused", none, Qt::Key_Return, Qt::NoModifier, mrOk, false},
        {"Enter stays in a multi-line editor", multi_line, Qt::Key_Return, Qt::NoModifier, mrNone, true},
        {"Esc presses the cancel button", line_edit, Qt::Key_Escape, Qt::NoModifier, mrCancel, false},
        {"Esc from a multi-line editor", multi_line, Qt::Key_Escape, Qt::NoModifier, mrCancel, false},
        {"Shift+Enter is no Enter", line_edit, Qt::Key_Return, Qt::ShiftModifier, mrNone, false},
    };
    for (const key_case& c : cases) {
        SCOPED_TRACE(c.what);
        Form form;
        form.resize(300, 200);
        auto* edit = new QLineEdit(&form);
        auto* memo = new QPlainTextEdit(&form);
        memo->setGeometry(10, 40, 200, 60);
        auto* ok = new QPushButton(QStringLiteral("Да"), &form);
        ok->setDefault(true);
        ok->setGeometry(10, 150, 80, 25);
        auto* cancel = new QPushButton(QStringLiteral("Отмена"), &form);
        cancel->setGeometry(100, 150, 80, 25);
        form.set_cancel_button(cancel);
        QObject::connect(ok, &QPushButton::clicked, &form, [&form] { form.setModalResult(mrOk); });
        QObject::connect(cancel, &QPushButton::clicked, &form, [&form] { form.setModalResult(mrCancel); });
        EXPECT_EQ(form.default_button(), ok);

        int after_key = -1;
        QString memo_text;
        const modal_hook previous = set_modal_hook([&](QWidget*) {
            QTimer::singleShot(0, &form, [&] {
                QWidget* target = &form;
                switch (c.focus) {
                    case line_edit: target = edit; break;
                    case multi_line: target = memo; break;
                    case cancel_button: target = cancel; break;
                    case none: break;
                }
                target->setFocus();
                QTest::keyClick(target, static_cast<Qt::Key>(c.key), c.mods);
                after_key = form.isVisible() ? mrNone : form.ModalResult();
                memo_text = memo->toPlainText();
                if (form.isVisible()) form.setModalResult(mrIgnore);
            });
        });
        form.show_modal();
        set_modal_hook(previous);
        EXPECT_EQ(after_key, c.result);
        EXPECT_EQ(memo_text == QLatin1String("\n"), c.typed_newline);
    }
}

TEST(Form, ClosingAModalFormOtherwiseGivesCancel) {
    Form form;
    form.resize(100, 100);
    QTimer::singleShot(0, &form, [&] { form.close(); });
    EXPECT_EQ(form.show_modal(), mrCancel);
}

TEST(Form, TheCloseActionDecidesWhatClosingDoes) {
    QPointer<Form> form = new Form;
    form->OnClose = [](CloseAction& a) { a = caNone; };
    form->show();
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    form->OnClose = [](CloseAction& a) { a = caFree; };
    EXPECT_TRUE(form->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

TEST(Form, MdiChildIsMaximisedAndARefusedCloseKeepsIt) {
    QMdiArea area;
    area.resize(600, 400);
    area.show();
    auto* form = new QueryForm;
    form->set_border_icons(biSystemMenu | biMaximize);
    form->OnClose = [](CloseAction& a) { a = caFree; };
    form->show_mdi(&area);
    ASSERT_NE(form->mdi_window(), nullptr);
    EXPECT_TRUE(form->mdi_window()->isMaximized());
    EXPECT_EQ(form->form_style(), fsMDIChild);
    QPointer<QMdiSubWindow> sub = form->mdi_window();
    form->allow = false;
    EXPECT_FALSE(sub->close());
    EXPECT_TRUE(sub->isVisible());
    form->allow = true;
    EXPECT_TRUE(sub->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sub.isNull());
}

TEST(Form, KeptMaximisedSnapsBackFromRestore) {
    Form form;
    form.resize(200, 150);
    form.set_keep_maximized(true);
    form.set_window_state(wsMaximized);
    form.show_form();
    EXPECT_TRUE(form.isMaximized());
    form.showNormal();
    QTest::qWait(20);
    EXPECT_TRUE(form.isMaximized());
    form.set_keep_maximized(false);
    form.showNormal();
    QTest::qWait(20);
    EXPECT_FALSE(form.isMaximized());
}

TEST(Form, ScreenListsFormsInCreationOrder) {
    const std::size_t before = Screen::forms().size();
    auto* a = new Form;
    auto* b = new Form;
    ASSERT_EQ(Screen::forms().size(), before + 2);
    EXPECT_EQ(Screen::forms()[before], a);
    EXPECT_EQ(Screen::forms()[before + 1], b);
    delete a;
    ASSERT_EQ(Screen::forms().size(), before + 1);
    EXPECT_EQ(Screen::forms()[before], b);
    delete b;
    EXPECT_EQ(Screen::forms().size(), before);
}

TEST(Form, ComponentsKeepCreationOrderAndLeaveWhenDestroyed) {
    Form form;
    auto* one = new QPushButton(&form);
    auto* two = new QLineEdit(&form);
    auto* three = new QObject(&form);
    form.add_component(two);
    form.add_component(one);
    form.add_component(three);
    form.add_component(one);
    EXPECT_EQ(form.components(), (std::vector<QObject*>{two, one, three}));
    delete one;
    EXPECT_EQ(form.components(), (std::vector<QObject*>{two, three}));
}

class MessageForm : public Form {
public:
    std::vector<int> got;
    void message(MessageEvent& m) override {
        got.push_back(m.msg);
        m.result = m.lparam + 1;
    }
};

TEST(Messages, NumberedMessagesAreDeliveredAtOnceWithAResult) {
    MessageForm form;
    EXPECT_EQ(send_message(&form, msg_grid_hint, 0, 1), 2);
    EXPECT_EQ(send_message(&form, msg_grid_link, 0, 41), 42);
    EXPECT_EQ(form.got, (std::vector<int>{0xB12C, 0xB12D}));
    QWidget plain;
    EXPECT_EQ(send_message(&plain, msg_grid_hint, 0, 1), 0);
    EXPECT_EQ(send_message(nullptr, msg_grid_hint), 0);
    EXPECT_THROW(MessageEvent(12, 0, 0), tb::e_error);
}

TEST(ScreenCursor, DefaultTakesBackEveryCursorSetBefore) {
    Screen::set_cursor(crHourGlass);
    Screen::set_cursor(crSQLWait);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_EQ(Screen::cursor(), crSQLWait);
    Screen::set_cursor(crDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Screen::cursor(), crDefault);
}

TEST(ScreenWorkArea, IsThePrimaryScreensAvailableArea) {
    EXPECT_EQ(Screen::work_area(), QGuiApplication::primaryScreen()->availableGeometry());
}

class Pending : public QWidget, public CancelModeTarget {
public:
    using QWidget::QWidget;
    int cancelled = 0;
    void cancelMode() override { ++cancelled; }
};

TEST(CancelMode, EndsTheCaptureAndCallsOurControls) {
    QWidget window;
    auto* outer = new Pending(&window);
    auto* edit = new QLineEdit(outer);
    window.show();
    edit->grabMouse();
    ASSERT_EQ(QWidget::mouseGrabber(), edit);
    cancel_mode(edit);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(outer->cancelled, 1);
}

TEST(ProcessMessages, RunsDeferredDeletions) {
    QPointer<QObject> o = new QObject;
    o->deleteLater();
    process_messages();
    EXPECT_TRUE(o.isNull());
}

TEST(ExceptionHandler, GuardedHandsErrorsToTheHandlerAndDropsAborts) {
    std::vector<std::string> seen;
    exception_handler previous = set_exception_handler([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            seen.push_back(x.what());
        }
    });
    guarded([] { throw tb::e_error("Сбой"); });
    guarded([] { throw tb::e_abort(); });
    guarded([] {});
    set_exception_handler(previous);
    EXPECT_EQ(seen, (std::vector<std::string>{"Сбой"}));
}

}  // namespace

namespace {

using namespace tb::vcl;

// A form scales its designed geometry once, by its own font, before it is
// first shown: placed controls by their edges (controls that touch still
// touch), aligned ones keep their alignment with the scaled height, those a
// Qt layout places are left to it, and a status bar's panels widen too.
TEST(Form, DesignedGeometryIsScaledOnceByTheFormsFont) {
    Form form;
    QFont big = form.font();
    big.setPointSize(12);
    form.setFont(big);
    form.resize(300, 200);
    auto* top = new QWidget(&form);
    top->resize(300, 41);
    set_align(top, alTop);
    auto* left = new QLineEdit(&form);
    left->setGeometry(10, 50, 100, 23);
    auto* right = new QLineEdit(&form);
    right->setGeometry(110, 50, 60, 23);
    auto* boxed = new QWidget(&form);
    boxed->setGeometry(10, 100, 200, 60);
    auto* layout = new QVBoxLayout(boxed);
    auto* in_layout = new QPushButton(QStringLiteral("Кнопка"), boxed);
    layout->addWidget(in_layout);
    auto* bar = new StatusBar(&form);
    bar->add_panel(75);
    bar->add_panel(150);
    bar->resize(300, 19);
    set_align(bar, alBottom);

    const design_scale s = design_scale_for(big);
    ASSERT_GT(s.x, 1.2);   // DejaVu Sans at 12 points is far wider than the design font
    ASSERT_GT(s.y, 1.2);
    form.scale_to_font();
    EXPECT_EQ(form.size(), QSize(s.sx(300), s.sy(200)));
    EXPECT_EQ(left->geometry(), QRect(s.sx(10), s.sy(50), s.sx(110) - s.sx(10), s.sy(73) - s.sy(50)));
    EXPECT_EQ(right->x(), left->x() + left->width());   // still side by side
    EXPECT_EQ(top->geometry(), QRect(0, 0, form.width(), s.sy(41)));
    EXPECT_EQ(bar->panel_width(0), s.sx(75));
    EXPECT_EQ(bar->panel_width(1), s.sx(150));
    EXPECT_EQ(bar->y() + bar->height(), form.height());

    // Once only: showing the form scales nothing again.
    form.scale_to_font();
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.size(), QSize(s.sx(300), s.sy(200)));
    EXPECT_EQ(left->width(), s.sx(110) - s.sx(10));
    EXPECT_EQ(bar->panel_width(0), s.sx(75));
    // The layout places its button within the scaled box.
    EXPECT_EQ(boxed->size(), QSize(s.sx(210) - s.sx(10), s.sy(160) - s.sy(100)));
    EXPECT_TRUE(boxed->rect().contains(in_layout->geometry()));
}

// The design font itself ("MS Sans Serif" 8 points on 96 dpi, 13 pixels
// high) would keep the designed geometry; the installed sans face is wider.
TEST(DesignScale, MeasuresByTheAverageLetterAndTheLineHeight) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(13);
    const design_scale s = design_scale_for(f);
    const QFontMetricsF fm(f);
    EXPECT_NEAR(s.x, fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52 / 5.5, 0.01);
    EXPECT_NEAR(s.y, std::ceil(fm.height()) / 13.0, 0.01);
    const design_scale none;
    EXPECT_TRUE(none.identity());
    EXPECT_EQ(none.rect(QRect(3, 4, 5, 6)), QRect(3, 4, 5, 6));
    const design_scale half{1.5, 2.0};
    EXPECT_EQ(half.rect(QRect(10, 10, 11, 5)), QRect(15, 20, 17, 10));   // edges 15..32, 20..30
}

}  // namespace
