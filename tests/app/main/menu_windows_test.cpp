// Every window command of the main menu opens its window once: a second
// click brings the same window forward; the start-up list opens by its code.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main/main_window.h"
#include "shell/app_settings.h"
#include "tests/app/main/main_fixture.h"
#include "tests/support/engine_root.h"
#include "ui/vcl/application.h"
#include "ui/vcl/screen.h"

namespace {

using maintest::start_test;

struct menu_window {
    const char* item;
    const char* caption;
};

bool shows(QMdiSubWindow* window, const std::string& caption) {
    const std::string title = window ? window->widget()->windowTitle().toStdString() : std::string();
    return caption.back() == ' ' ? title.rfind(caption, 0) == 0 : title == caption;
}

// The items that open an MDI child window, with the window's caption (the
// reports' captions go on with their period, which their own tests check).
const menu_window kWindows[] = {
    {"MM_NacdIntoN", "Приход"},
    {"MM_NacdOutsN", "Расход"},
    {"MM_NacdMoveN", "Перемещение"},
    {"MM_NacdCredN", "Кредиты"},
    {"MM_NacdExchN", "Обмен валюты"},
    {"MM_NacdRemsN", "Начальные остатки"},
    {"MM_NacdEvenN", "События"},
    {"MM_NacdNoteN", "Заметки"},
    {"MM_NacdFileN", "Коллекции"},
    {"MM_BookContN", "Контакты"},
    {"MM_BookSkldN", "Счета"},
    {"MM_BookCntrN", "Страны"},
    {"MM_BookCurrN", "Валюта"},
    {"MM_BookCourN", "Курсы валют"},
    {"MM_BookAdtpN", "Типы адресов"},
    {"MM_BookEvtpN", "Типы событий"},
    {"MM_BookTovrN", "Товары"},
    {"MM_BookKlasN", "Классы товаров"},
    {"MM_BookGropN", "Группы товаров"},
    {"MM_BookIntoN", "Виды прихода"},
    {"MM_BookCredN", "Цели кредитов"},
    {"N2", "Схемы прав"},
    {"MM_ReptRemsN", "Остатки на "},
    {"MM_ReptOutsN", "Расход с "},
    {"MM_ReptTovrN", "Покупки с "},
    {"MM_ReptKlasN", "Покупки с "},
    {"MM_ReptItogN", "Приход и расход по месяцам с "},
    {"MM_ReptCredN", "Долги по кредитам с "},
    {"MM_ReptCurrN", "Динамика курса валюты с "},
    {"MM_ServHistN", "Журнал с "},
};

class MenuWindows : public start_test {};

TEST_F(MenuWindows, EachCommandOpensItsWindowOnce) {
    connect_and_login();
    tb::app_settings().OpenListOnStart = "";
    auto* main = tb::create_form<tb::TV_FormMainN>();
    main->show();
    for (const menu_window& w : kWindows) {
        SCOPED_TRACE(w.item);
        ASSERT_TRUE(main->MenuItem(w.item)->isEnabled());
        const auto before = main->MdiArea->subWindowList().size();
        main->ClickItem(w.item);
        tb::vcl::process_messages();
        ASSERT_EQ(main->MdiArea->subWindowList().size(), before + 1);
        EXPECT_TRUE(shows(main->MdiArea->activeSubWindow(), w.caption));
    }
    // A second click on each brings its window forward, no second one is made.
    const auto open = main->MdiArea->subWindowList().size();
    for (const menu_window& w : kWindows) {
        SCOPED_TRACE(w.item);
        main->ClickItem(w.item);
        tb::vcl::process_messages();
        EXPECT_EQ(main->MdiArea->subWindowList().size(), open);
        EXPECT_TRUE(shows(main->MdiArea->activeSubWindow(), w.caption));
    }
    EXPECT_TRUE(screen->boxes.empty()) << screen->boxes.front().text;
    delete main;
}

TEST_F(MenuWindows, TheStartListOpensByItsCode) {
    connect_and_login();
    const std::pair<const char*, const char*> codes[] = {
        {"into", "Приход"}, {"outs", "Расход"}, {"cred", "Кредиты"}, {"exch", "Обмен валюты"},
        {"cont", "Контакты"}, {"even", "События"}, {"note", "Заметки"}, {"file", "Коллекции"},
    };
    for (const auto& [code, caption] : codes) {
        SCOPED_TRACE(code);
        tb::app_settings().OpenListOnStart = code;
        auto* main = tb::create_form<tb::TV_FormMainN>();
        main->show();
        tb::vcl::process_messages();
        ASSERT_EQ(main->MdiArea->subWindowList().size(), 1);
        EXPECT_EQ(main->MdiArea->subWindowList().front()->widget()->windowTitle().toStdString(), caption);
        if (std::string(code) == "outs") {
            // What the user sees: the main window with the expense journal.
            main->resize(1024, 700);
            tb::vcl::process_messages();
            main->grab().save(QString::fromStdString(tbtest::engine_root::binary_dir() + "main_window_journal.png"));
        }
        delete main;
        tb::vcl::process_messages();
    }
}

}  // namespace
