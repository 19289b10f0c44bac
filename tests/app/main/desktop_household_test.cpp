// A household's round on the real program under a real window manager: two
// months of its documents (an expense with goods, an expense in dollars, an
// income, a transfer, a credit) in the database, and the user going through
// the menus: each journal, each document's record page, the goods list, the
// journals' and a report's printed preview (left with Esc), every step
// pictured in the build folder (desktop_household_*.png) to be looked at: no
// number or label may show cut.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/app/main/desktop_program.h"
#include "tests/support/desktop_driver.h"
#include "tests/support/engine_root.h"
#include "tests/support/temp_dir.h"

namespace {

using tbtest::desktop_driver;
using tbtest::desktop_session;
using tbtest::wait_until;

void pause_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The household's accounts and goods, as the books would hold them.
constexpr const char* kHousehold = R"(
insert into contacts (cont_id, cont_name, cont_nick, cont_org, cont_job, cont_assistant, cont_comment, cont_bday,
    cont_flag, cont_active, cont_writer, blob_link)
  values (3, 'Магазин у дома', 'Магазин у дома', '', '', '', '', '01.01.1900', 'N', 'Y', 1, null);
insert into contacts (cont_id, cont_name, cont_nick, cont_org, cont_job, cont_assistant, cont_comment, cont_bday,
    cont_flag, cont_active, cont_writer, blob_link)
  values (4, 'Сберегательный банк', 'Банк', '', '', '', '', '01.01.1900', 'N', 'Y', 1, null);
set generator gen_cont to 4;
insert into sklads (sklad_id, sklad_name, sklad_comment, sklad_addr, cont_id, sklad_flag, sklad_active, blob_link)
  values (10, 'Кошелек', '', '', 1, 'N', 'Y', null);
insert into sklads (sklad_id, sklad_name, sklad_comment, sklad_addr, cont_id, sklad_flag, sklad_active, blob_link)
  values (11, 'Банковская карта', '', '', 1, 'N', 'Y', null);
insert into sklads (sklad_id, sklad_name, sklad_comment, sklad_addr, cont_id, sklad_flag, sklad_active, blob_link)
  values (12, 'Касса магазина', '', '', 3, 'N', 'Y', null);
insert into sklads (sklad_id, sklad_name, sklad_comment, sklad_addr, cont_id, sklad_flag, sklad_active, blob_link)
  values (13, 'Кредитный счет', '', '', 4, 'N', 'Y', null);
set generator gen_sk to 13;
insert into klasses (klass_id, klass_type, klass_name, klass_parent, klass_flag, klass_color)
  values (20, 2, 'Продукты', 0, 'N', 16777215);
set generator gen_kl to 20;
insert into tovars (tovar_id, klass_id, tovar_name, tovar_price, price_curr, tovar_group, tovar_active, tovar_flag)
  values (30, 20, 'Хлеб', 0, 1, '', 'Y', 'N');
insert into tovars (tovar_id, klass_id, tovar_name, tovar_price, price_curr, tovar_group, tovar_active, tovar_flag)
  values (31, 20, 'Сыр', 0, 1, '', 'Y', 'N');
set generator gen_tv to 31;
insert into moving (moving_id, moving_type, moving_num, moving_date, cont_out, sklad_out, cont_in, sklad_in, curr_id,
    moving_sum, cont_writer, moving_flag, moving_comment)
  values (1, 1, 1, '01.11.2026 10:00', 2, 1, 1, 10, 1, 100000000000, 1, 'N', 'Наследство');
insert into moving (moving_id, moving_type, moving_num, moving_date, cont_out, sklad_out, cont_in, sklad_in, curr_id,
    moving_sum, cont_writer, moving_flag, moving_comment)
  values (2, 2, 2, '02.11.2026 18:30', 1, 11, 3, 12, 1, 50000, 1, 'N', 'Продукты на месяц');
insert into moving (moving_id, moving_type, moving_num, moving_date, cont_out, sklad_out, cont_in, sklad_in, curr_id,
    moving_sum, cont_writer, moving_flag, moving_comment)
  values (3, 2, 3, '03.12.2026 12:00', 1, 10, 3, 12, 2, 3, 1, 'N', 'Кофе');
insert into detailmoving (moving_id, tovar_id, detail_total, detail_price, detail_sum) values (2, 30, 2, 5000, 10000);
insert into detailmoving (moving_id, tovar_id, detail_total, detail_price, detail_sum) values (2, 31, 4, 10000, 40000);
insert into moving (moving_id, moving_type, moving_num, moving_date, cont_out, sklad_out, cont_in, sklad_in, curr_id,
    moving_sum, cont_writer, moving_flag, moving_comment)
  values (4, 3, 4, '05.12.2026 09:15', 1, 10, 1, 11, 1, 10806.5, 1, 'N', 'На карту');
insert into moving (moving_id, moving_type, moving_num, moving_date, moving_odate, cont_out, sklad_out, cont_in,
    sklad_in, curr_id, moving_sum, cont_writer, moving_flag, moving_comment)
  values (5, 5, 5, '10.12.2026 11:00', '10.12.2027 11:00', 4, 13, 1, 11, 1, 250000, 1, 'N', 'Ремонт');
set generator gen_mo to 5;
commit;
)";

// Runs statements on the database file with the engine's own tool; its
// output.
std::string isql(const std::string& db, const std::string& sql, const tbtest::temp_dir& dir) {
    const std::string script = dir.path() + "script.sql";
    std::ofstream(script) << "connect '" << db << "' user 'SYSDBA';\n" << sql << "\n";
    const std::string out = dir.path() + "isql.out";
    std::string command = "isql-fb -q -ch UTF8 -i '" + script + "' > '" + out + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(out);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The profile beside the program keeps the layouts of earlier runs; the
// round starts from none and the old one is put back afterwards.
class profile_aside {
public:
    profile_aside() : file_(tbtest::engine_root::binary_dir() + "tbapp.ini"), kept_(file_ + ".household") {
        std::error_code ec;
        if (std::filesystem::exists(file_)) std::filesystem::rename(file_, kept_, ec);
    }
    ~profile_aside() {
        std::error_code ec;
        std::filesystem::remove(file_, ec);
        if (std::filesystem::exists(kept_)) std::filesystem::rename(kept_, file_, ec);
    }

private:
    std::string file_, kept_;
};

class DesktopHousehold : public ::testing::Test {
protected:
    // Opens a menu of the main window by its title's place on the menu bar
    // and chooses its n-th command with the keyboard.
    void menu(int title_x, int n) {
        desk->run("xdotool", {"mousemove", "--window", main, std::to_string(title_x), "10", "click", "1"});
        pause_ms(500);
        for (int i = 0; i < n; ++i) d->key("Down");
        d->key("Return");
        pause_ms(1500);
    }
    void shot(const std::string& name) {
        pause_ms(500);
        d->screenshot("desktop_household_" + name + ".png");
    }
    // The active window's title holds the text (waits for it).
    bool active(const std::string& text) { return !d->wait_active(text).empty(); }
    // The record page of the journal's current document, pictured and left
    // with Esc.
    void record_page(const std::string& name, const std::string& caption) {
        d->key("Return");
        EXPECT_TRUE(active(caption)) << name << ": " << d->title_of(d->active_window());
        shot(name + "_page");
        d->key("Escape");
        EXPECT_TRUE(active("Tallybrook")) << name << ": " << d->title_of(d->active_window());
    }
    // The journal's printed preview, pictured and left with Esc.
    void preview(const std::string& name) {
        d->key("ctrl+r");
        ASSERT_TRUE(active("(просмотр)")) << name << ": " << d->title_of(d->active_window());
        pause_ms(1000);
        shot(name + "_preview");
        d->key("Escape");
        EXPECT_TRUE(active("Tallybrook")) << "Esc leaves the preview of " << name;
    }

    std::unique_ptr<desktop_session> desk;
    std::unique_ptr<desktop_driver> d;
    std::string main;
};

TEST_F(DesktopHousehold, TheJournalsPagesAndPrintsOfAHouseholdShowNothingCut) {
    desk = std::make_unique<desktop_session>();
    if (!desk->ready()) GTEST_SKIP() << "no desktop for this test: " << desk->reason();
    const std::string tbapp = tbtest::engine_root::binary_dir() + "tbapp";
    if (!tbtest::on_path("import") || !tbtest::on_path("isql-fb") || access(tbapp.c_str(), X_OK) != 0)
        GTEST_SKIP() << "no " << tbapp << ", import or isql-fb";
    tbtest::engine_root& root = tbtest::engine_root::get();
    tbtest::temp_dir home("tbhouse");
    const std::string db = root.data_dir() + "household_" + std::to_string(getpid()) + ".fdb";
    std::filesystem::remove(db);
    ASSERT_EQ(tbtest::run_program(tbtest::engine_root::source_dir() + "tools/mkdb", {db}), 0);
    isql(db, kHousehold, home);
    profile_aside fresh_profile;
    const auto program = maintest::start_on_desktop(*desk, db, home);
    d = std::make_unique<desktop_driver>(*desk);

    ASSERT_TRUE(active("Вход в программу"));
    d->type("admin");
    d->key("Return");
    ASSERT_TRUE(active("Информация"));
    d->key("Return");
    ASSERT_TRUE(active("Смена пароля"));
    d->type("Secret12");
    d->key("Tab");
    d->type("Secret12");
    d->key("Return");
    main = d->wait_active("Tallybrook");
    ASSERT_FALSE(main.empty());
    pause_ms(1000);

    // "Просмотр" (its separator is skipped by the keys): the expenses, the
    // last one current.
    constexpr int kView = 92;
    menu(kView, 2);
    shot("expenses");
    record_page("expense", "Расход");
    d->key("Up");   // the expense with goods
    d->key("F6");
    EXPECT_TRUE(active("Список товара")) << d->title_of(d->active_window());
    shot("goods_list");
    d->key("Escape");
    EXPECT_TRUE(active("Tallybrook")) << d->title_of(d->active_window());
    preview("expenses");

    menu(kView, 1);
    shot("incomes");
    record_page("income", "Приход");

    menu(kView, 3);
    shot("transfers");
    record_page("transfer", "Перемещение");

    menu(kView, 4);
    shot("credits");
    record_page("credit", "Кредит");

    // "Отчеты": the balances on a date, printed; the expenses of a period.
    constexpr int kReports = 271;
    menu(kReports, 1);
    pause_ms(1500);
    shot("balances");
    preview("balances");
    menu(kReports, 2);
    pause_ms(1500);
    shot("expense_report");

    d->key("alt+F4");
    wait_until(
        [&] {
            if (!program->running()) return true;
            const std::string window = d->active_window();
            if (!window.empty() && window != main) d->key("Escape");
            return false;
        },
        20000);
    EXPECT_FALSE(program->running());
}

}  // namespace
