// Data entry in the real program, as a user types it: on the test's own
// Xvfb display with openbox, a new expense gets a date typed with its dots
// and an amount with a blank between the thousands, a goods line typed with
// Tab from cell to cell, and the list closed with Esc. The stored rows are
// read once the program has ended. Each step leaves a screenshot in the
// build folder (desktop_entry_*.png).
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/app/main/desktop_program.h"
#include "tests/support/desktop_driver.h"
#include "tests/support/engine_root.h"
#include "tests/support/schema_database.h"
#include "tests/support/temp_dir.h"

namespace {

using rows_t = std::vector<std::vector<std::string>>;

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

TEST(DesktopEntry, ADottedDateAnAmountWithBlanksAndAGoodsLineTypedWithTab) {
    tbtest::desktop_session desk;
    if (!desk.ready()) GTEST_SKIP() << "no desktop for this test: " << desk.reason();
    const std::string tbapp = tbtest::engine_root::binary_dir() + "tbapp";
    if (access(tbapp.c_str(), X_OK) != 0) GTEST_SKIP() << "no " << tbapp;

    // A household with a purse, one expense of today (the journal opens on
    // it, so a new one takes its purse) and one goods item.
    tbtest::temp_dir home("tbdeskentry");
    const std::string db = tbtest::engine_root::get().data_dir() + "deskentry_" + std::to_string(getpid()) + ".fdb";
    std::filesystem::remove(db);
    {
        tbtest::schema_database before("deskentry_before");
        before.execute("insert into sklads (sklad_id, sklad_name, cont_id, sklad_flag, sklad_active) values "
                       "(10, 'Кошелек', 1, 'N', 'Y')");
        before.execute("insert into moving (moving_id, moving_type, moving_num, moving_date, cont_out, sklad_out, "
                       "cont_in, sklad_in, curr_id, moving_sum, moving_fix, moving_flag, moving_state, moving_iw, "
                       "cont_writer) values (1000, 2, 1, 'now', 1, 10, 2, 1, 1, 10, 'Y', 'N', 'Y', 0, 1)");
        before.execute("insert into klasses (klass_id, klass_type, klass_name, klass_parent, klass_flag) values "
                       "(20, 2, 'Продукты', 0, 'N')");
        before.execute("insert into tovars (tovar_id, klass_id, tovar_name, tovar_group, tovar_active, tovar_flag) "
                       "values (30, 20, 'Хлеб', '', 'Y', 'N')");
        before.detach();
        std::filesystem::copy_file(before.path(), db);
    }
    const auto program = maintest::start_on_desktop(desk, db, home, {"/ns"});
    tbtest::desktop_driver d(desk);

    // The administrator logs in and sets the first password; the expense
    // journal opens with the main window.
    ASSERT_NO_FATAL_FAILURE(maintest::first_login(d));
    pause(1500);
    d.screenshot("desktop_entry_journal.png");

    // Insert: the new expense's page, the focus in its date.
    d.key("Insert");
    ASSERT_FALSE(d.wait_active("Расход (новая запись)").empty()) << "active: " << d.title_of(d.active_window());
    pause(300);
    // A day February lacks: the page stays open with a note at the date.
    d.type("31.02.2025 10:00");
    d.key("ctrl+Return");
    pause(400);
    d.screenshot("desktop_entry_bad_date.png");
    ASSERT_FALSE(d.wait_active("Расход (новая запись)").empty()) << "active: " << d.title_of(d.active_window());
    // Corrected, with its dots; Tab on to the number (left as it is), the
    // amount (a blank between the thousands) and the currency; then "Да".
    d.key("Home");
    d.type("01.11.2026 18:30");
    d.key("Tab");
    d.key("Tab");
    d.type("1 250.50");
    d.key("Tab");
    pause(300);
    d.screenshot("desktop_entry_page.png");
    d.key("ctrl+Return");

    // The goods list opens for the new expense: Enter opens the quantity,
    // Tab goes on to the price and the amount, Esc closes the list.
    const bool listed = !d.wait_active("Список товара для расхода").empty();
    if (!listed) d.screenshot("desktop_entry_failure.png");
    ASSERT_TRUE(listed) << "active: " << d.title_of(d.active_window());
    pause(500);
    d.key("Return");
    d.type("3");
    d.key("Tab");
    d.type("2");
    d.key("Tab");
    d.type("6");
    pause(300);
    d.screenshot("desktop_entry_goods.png");
    d.key("Escape");
    // The list changed: asked whether to recalculate; no keeps the amount typed.
    ASSERT_FALSE(d.wait_active("Вопрос").empty()) << "active: " << d.title_of(d.active_window());
    d.key("Escape");
    ASSERT_FALSE(d.wait_active("Tallybrook").empty()) << "active: " << d.title_of(d.active_window());
    pause(500);
    d.screenshot("desktop_entry_done.png");

    ASSERT_EQ(::kill(program->pid(), SIGTERM), 0);
    ASSERT_EQ(program->wait_exit(5000), 0);
    {
        tbtest::schema_database after("deskentry_after", db);
        EXPECT_EQ(after.query("select moving_num, extract(day from moving_date) || '.' || extract(month from "
                              "moving_date) || '.' || extract(year from moving_date) || ' ' || extract(hour from "
                              "moving_date) || ':' || extract(minute from moving_date), cast(moving_sum * 100 as "
                              "integer), sklad_out from moving where moving_id<>1000"),
                  (rows_t{{"2", "1.11.2026 18:30", "125050", "10"}}));
        EXPECT_EQ(after.query("select d.tovar_id, cast(d.detail_total as integer), cast(d.detail_price as integer), "
                              "cast(d.detail_sum as integer) from detailmoving d "
                              "join moving m on m.moving_id=d.moving_id where m.moving_id<>1000"),
                  (rows_t{{"30", "3", "2", "6"}}));
    }
    std::filesystem::remove(db);
}

}  // namespace
