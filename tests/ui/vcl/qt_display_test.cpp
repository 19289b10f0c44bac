#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "core/base/lang.h"
#include "core/base/messages.h"
#include "core/base/progress.h"
#include "core/base/win_helpers.h"
#include "ui/vcl/help_window.h"
#include "ui/vcl/progress_window.h"
#include "ui/vcl/qt_display.h"
#include "ui/vcl/qt_translations.h"
#include "ui/vcl/window_helpers.h"

namespace {

using tb::box_answer;
using tb::box_buttons;
using tb::box_icon;

// Acts on the next modal box as soon as it is up (the act must close it).
// A box that never shows is reported after five seconds.
void when_box_shows(std::function<void(QMessageBox*)> act) {
    auto* timer = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, clock, act] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box && clock->elapsed() < 5000) return;
        timer->stop();
        timer->deleteLater();
        delete clock;
        if (box)
            act(box);
        else
            ADD_FAILURE() << "no box was shown";
    });
    timer->start(10);
}

void press(QWidget* w, int key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &up);
}

void wait_ms(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

class QtDisplay : public ::testing::Test {
protected:
    void TearDown() override {
        while (tb::progress_active()) tb::hide_progress();
    }
    tb::qt_display screen;
};

TEST_F(QtDisplay, BoxesAreOwnerlessTopmostModalWithTheFirstButtonDefault) {
    struct row {
        box_icon icon;
        box_buttons buttons;
        QMessageBox::Icon qt_icon;
        QMessageBox::StandardButtons qt_buttons;
        QMessageBox::StandardButton first;
        box_answer on_enter;
        const char* resource = "XDBERROR";
    };
    const row rows[] = {
        {box_icon::exclamation, box_buttons::ok, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok,
         box_answer::ok},
        {box_icon::exclamation, box_buttons::yes_no, QMessageBox::Warning,
         QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, box_answer::yes},
        {box_icon::information, box_buttons::ok, QMessageBox::Information, QMessageBox::Ok,
         QMessageBox::Ok, box_answer::ok},
        {box_icon::stop, box_buttons::ok, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok,
         box_answer::ok},
        // The program's own icon (a picture of the bundle); without its
        // resource the standard stop icon.
        {box_icon::user, box_buttons::ok, QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok, box_answer::ok},
        {box_icon::user, box_buttons::ok, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok, box_answer::ok,
         "NO_SUCH_ICON"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.icon) * 10 + static_cast<int>(r.buttons));
        tb::box_request request;
        request.caption = " Ошибка";
        request.text = "Значение <b>не</b> найдено  ";
        request.icon = r.icon;
        request.buttons = r.buttons;
        request.icon_resource = r.resource;
        bool seen = false;
        when_box_shows([&](QMessageBox* box) {
            seen = true;
            EXPECT_EQ(box->parentWidget(), nullptr);
            EXPECT_TRUE(box->windowFlags() & Qt::WindowStaysOnTopHint);
            // A dialog's frame: the window manager offers no minimise or maximise.
            EXPECT_TRUE(box->windowFlags() & Qt::CustomizeWindowHint);
            EXPECT_FALSE(box->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
            EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
            EXPECT_EQ(box->windowTitle(), QString(" Ошибка"));
            EXPECT_EQ(box->text(), QString("Значение <b>не</b> найдено  "));
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            EXPECT_EQ(box->icon(), r.qt_icon);
            if (r.icon == box_icon::user && r.qt_icon == QMessageBox::NoIcon) {
                EXPECT_FALSE(box->iconPixmap().isNull());
                // The icon's white ground is clear, its drawing is not.
                const QImage icon = box->iconPixmap().toImage().convertToFormat(QImage::Format_ARGB32);
                EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
                EXPECT_EQ(qAlpha(icon.pixel(icon.width() / 2, icon.height() / 2)), 255);
            }
            EXPECT_EQ(box->standardButtons(), r.qt_buttons);
            EXPECT_EQ(box->defaultButton(), box->button(r.first));
            press(box, Qt::Key_Return);
        });
        EXPECT_EQ(screen.show_box(request), r.on_enter);
        EXPECT_TRUE(seen);
    }
}

TEST_F(QtDisplay, EveryKindOfLineBreakIsOneLineOfTheBox) {
    const auto laid_out_height = [&](const std::string& text) {
        int height = 0;
        when_box_shows([&](QMessageBox* box) {
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            EXPECT_NE(label, nullptr);
            if (label) {
                EXPECT_FALSE(label->text().contains(QLatin1Char('\r')));
                height = label->sizeHint().height();
            }
            press(box, Qt::Key_Return);
        });
        tb::show_error(text);
        return height;
    };
    const int three = laid_out_height("Ошибка\nсоединения\nс базой");
    const int two = laid_out_height("Ошибка\nсоединения");
    ASSERT_GT(three, two);
    for (const char* text : {"Ошибка\r\nсоединения\r\nс базой", "Ошибка\rсоединения\rс базой",
                             "Ошибка\r\nсоединения\rс базой"})
        EXPECT_EQ(laid_out_height(text), three) << text;
    EXPECT_EQ(tb::box_text("a\r\n\r\nb\rc\n").toStdString(), "a\n\nb\nc\n");
}

TEST_F(QtDisplay, QuestionButtonsSpeakTheProgramsLanguage) {
    struct language_case {
        bool russian;
        const char* yes;
        const char* no;
    };
    const bool was = tb::lang_russian();
    for (const language_case& c : {language_case{true, "Да", "Нет"}, language_case{false, "Yes", "No"}}) {
        SCOPED_TRACE(c.yes);
        tb::set_lang_russian(c.russian);
        EXPECT_TRUE(tb::vcl::install_qt_translations(c.russian));
        QString yes, no;
        when_box_shows([&](QMessageBox* box) {
            yes = box->button(QMessageBox::Yes)->text().remove(QLatin1Char('&'));
            no = box->button(QMessageBox::No)->text().remove(QLatin1Char('&'));
            box->button(QMessageBox::No)->click();
        });
        EXPECT_FALSE(tb::ask_question("Удалить запись?"));
        EXPECT_EQ(yes.toStdString(), c.yes);
        EXPECT_EQ(no.toStdString(), c.no);
    }
    tb::set_lang_russian(was);
    tb::vcl::install_qt_translations(was);
}

TEST_F(QtDisplay, QuestionAnsweredNo) {
    when_box_shows([](QMessageBox* box) { box->button(QMessageBox::No)->click(); });
    EXPECT_FALSE(tb::ask_question("Удалить?"));
    when_box_shows([](QMessageBox* box) { press(box, Qt::Key_Escape); });
    EXPECT_THROW(tb::confirm_question("Удалить?"), tb::e_abort);
}

TEST_F(QtDisplay, MakingItInstallsItAndMarksQtServicesPresent) {
    EXPECT_EQ(&tb::current_display(), &screen);
    EXPECT_TRUE(tb::entry_points().AnimateWindow);
    EXPECT_TRUE(tb::entry_points().GradientFill);
    EXPECT_TRUE(tb::entry_points().PrintDlgExA);
    {
        tb::qt_display inner;
        EXPECT_EQ(&tb::current_display(), &inner);
    }
    EXPECT_EQ(&tb::current_display(), &screen);
}

TEST(QtDisplayAlone, HaltErrorEndsAQtProgramWithFailure) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            tb::qt_display screen;
            tb::show_progress("Загрузка", 10);
            when_box_shows([](QMessageBox* box) {
                std::fprintf(stderr, "box shown: %s\n", box->text().toUtf8().constData());
                press(box, Qt::Key_Return);
            });
            tb::halt_error("Не удалось загрузить библиотеку клиента");
        },
        ::testing::ExitedWithCode(EXIT_FAILURE), "box shown: Не удалось загрузить библиотеку клиента");
}

TEST(QtDisplayAlone, DestroyingItPutsBackThePreviousDisplay) {
    tb::display* before = &tb::current_display();
    {
        tb::qt_display screen;
    }
    EXPECT_EQ(&tb::current_display(), before);
    EXPECT_FALSE(tb::entry_points().AnimateWindow);
}

TEST(ProgressWindowGeometry, SevenCentimetresWideCentredOnTheScreen) {
    struct row {
        double dpi;
        QRect screen;
        int caption, menu, edge;
        QRect want;
    };
    const row rows[] = {
        // 7 * 96 / 2.54 = 264.57
        {96, QRect(0, 0, 1920, 1080), 17, 19, 2, QRect(827, 521, 265, 38)},
        // 7 * 120 / 2.54 = 330.7; odd remainders truncate
        {120, QRect(0, 0, 1365, 767), 20, 24, 2, QRect(517, 360, 331, 46)},
        // a primary screen that does not start at the origin
        {96, QRect(1920, 100, 1280, 1024), 17, 19, 2, QRect(1920 + 507, 100 + 493, 265, 38)},
    };
    for (const row& r : rows)
        EXPECT_EQ(tb::progress_window::outer_rect(r.dpi, r.screen, r.caption, r.menu, r.edge), r.want);
}

TEST_F(QtDisplay, ProgressWindowIsAHiddenTopmostToolWindowUntilShown) {
    tb::progress_window& w = screen.progress();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.isWindow());
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(w.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(w.testAttribute(Qt::WA_ShowWithoutActivating));

    const QScreen* s = QGuiApplication::primaryScreen();
    const int width = static_cast<int>(std::lround(7 * s->logicalDotsPerInchX() / 2.54));
    EXPECT_EQ(w.width(), width);
    EXPECT_EQ(w.pos().x(), s->geometry().x() + (s->geometry().width() - width) / 2);
    EXPECT_GT(w.height(), 0);
    EXPECT_LT(w.pos().y(), s->geometry().center().y());
    EXPECT_GT(w.pos().y() + w.height() + 40, s->geometry().center().y());
}

TEST_F(QtDisplay, DataCoreDrivesTheProgressWindow) {
    tb::progress_window& w = screen.progress();
    tb::show_progress("Загрузка справочника", 1000);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), QString("Загрузка справочника"));
    EXPECT_EQ(w.bar()->maximum(), 1000);
    EXPECT_EQ(w.bar()->value(), 0);
    for (int i = 0; i < 30; ++i) tb::step_progress();
    EXPECT_EQ(w.bar()->value(), 21);   // moved at 1 and 21 only

    tb::show_progress("Внутри", 5);    // inner level: caption only
    tb::step_progress();
    EXPECT_EQ(w.windowTitle(), QString("Внутри"));
    EXPECT_EQ(w.bar()->maximum(), 1000);
    EXPECT_EQ(w.bar()->value(), 21);
    tb::hide_progress();
    EXPECT_TRUE(w.isVisible());

    tb::set_progress_pos(5000);         // past the end: the bar stays full
    EXPECT_EQ(w.bar()->value(), 1000);
    tb::hide_progress();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.bar()->value(), 0);
}

TEST_F(QtDisplay, AnEmptyRangeShowsAnEmptyBarNotABusyOne) {
    tb::progress_window& w = screen.progress();
    tb::show_progress("Ожидание", 0);
    EXPECT_GT(w.bar()->maximum(), w.bar()->minimum());   // Qt's busy bar has both 0
    tb::step_progress();
    EXPECT_EQ(w.bar()->value(), 0);
}

TEST_F(QtDisplay, BlendedShowEndsOpaque) {
    tb::progress_window& w = screen.progress();
    screen.progress_show(true);
    EXPECT_TRUE(w.isVisible());
    EXPECT_LT(w.windowOpacity(), 1.0);
    wait_ms(300);
    EXPECT_DOUBLE_EQ(w.windowOpacity(), 1.0);
    screen.progress_hide();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(QtDisplay, SystemFontsAreReadFromQt) {
    for (tb::system_font f : {tb::system_font::status, tb::system_font::menu, tb::system_font::message,
                              tb::system_font::caption}) {
        tb::font_desc d;
        ASSERT_TRUE(screen.get_system_font(f, d));
        EXPECT_FALSE(d.face.empty());
        EXPECT_GT(d.points, 0);
    }
    EXPECT_EQ(tb::sys_messagefont().face, QApplication::font("QMessageBox").family().toStdString());
    EXPECT_EQ(tb::sys_messagefont().color, tb::color_windowtext);
}

TEST_F(QtDisplay, ClipboardKeepsCyrillicText) {
    screen.set_clipboard_text("Сумма\t1 250.00\r\nИтого");
    EXPECT_EQ(screen.clipboard_text(), "Сумма\t1 250.00\r\nИтого");
}

// Without a program to open it, a local help page shows in the program's
// own window, its links lead to the other pages, and Esc closes it; an
// address or a missing file is not shown.
TEST_F(QtDisplay, HelpPagesShowInTheProgramsOwnWindow) {
    const QString dir = QDir::temp().filePath(QStringLiteral("tbhelp_%1").arg(QCoreApplication::applicationPid()));
    QDir().mkpath(dir);
    auto write = [&](const QString& name, const QString& html) {
        QFile f(dir + QStringLiteral("/") + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(html.toUtf8());
    };
    write(QStringLiteral("page.html"), QStringLiteral("<html><head><meta charset=\"utf-8\"><title>Журнал</title></head>"
                                                      "<body><p>Расход</p><a href=\"index.html\">Содержание</a></body></html>"));
    write(QStringLiteral("index.html"), QStringLiteral("<html><head><title>Содержание</title></head><body>Все</body></html>"));
    tb::qt_display& display = screen;
    EXPECT_FALSE(display.show_help_page("https://tallybrook.example/tb/help/page.html"));
    EXPECT_FALSE(display.show_help_page((dir + QStringLiteral("/none.html")).toStdString()));
    EXPECT_EQ(tb::vcl::help_window_view(), nullptr);

    ASSERT_TRUE(display.show_help_page((dir + QStringLiteral("/page.html")).toStdString()));
    QTextBrowser* view = tb::vcl::help_window_view();
    ASSERT_NE(view, nullptr);
    QWidget* window = view->window();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Справка: Журнал"));
    EXPECT_TRUE(view->toPlainText().contains(QStringLiteral("Расход")));
    view->setSource(QUrl(QStringLiteral("index.html")));
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Справка: Содержание"));
    QPointer<QWidget> alive(window);
    QTest::keyClick(window, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
    QDir(dir).removeRecursively();
}

TEST(DocumentUrl, AddressesStayFilesBecomeFileUrls) {
    EXPECT_EQ(tb::document_url("https://example.org/tb/help/bookcont.html"),
              QUrl("https://example.org/tb/help/bookcont.html"));
    EXPECT_EQ(tb::document_url("mailto:someone@example.org"), QUrl("mailto:someone@example.org"));
    EXPECT_EQ(tb::document_url("/home/user/Справка/bookcont.html"),
              QUrl::fromLocalFile("/home/user/Справка/bookcont.html"));
    // A file name that merely holds a colon is still a file.
    EXPECT_EQ(tb::document_url("/tmp/a:b.txt").scheme(), QString("file"));
    EXPECT_TRUE(tb::document_url("help/x.html").isLocalFile());
    EXPECT_TRUE(QDir::isAbsolutePath(tb::document_url("help/x.html").toLocalFile()));
    EXPECT_FALSE(tb::document_url("").isValid());
}

TEST(WindowHelpers, RemoveSysmenuCloseDropsOnlyTheCloseButton) {
    QDialog dialog;
    dialog.show();
    ASSERT_TRUE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    tb::remove_sysmenu_close(&dialog);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowTitleHint);
    EXPECT_EQ(dialog.windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(dialog.isVisible());
    tb::remove_sysmenu_close(nullptr);   // nothing
}

TEST(WindowHelpers, ShiftStateBits) {
    struct row {
        Qt::KeyboardModifiers modifiers;
        unsigned bits;
    };
    const row rows[] = {
        {Qt::NoModifier, 0},
        {Qt::ShiftModifier, 1},
        {Qt::AltModifier, 2},
        {Qt::ControlModifier, 4},
        {Qt::ShiftModifier | Qt::ControlModifier, 5},
        {Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier, 7},
        {Qt::KeypadModifier, 0},
    };
    for (const row& r : rows) EXPECT_EQ(tb::shiftstate_of(r.modifiers), r.bits);
    EXPECT_EQ(tb::get_shiftstate(), 0u);   // nothing held in the test
}

}  // namespace
