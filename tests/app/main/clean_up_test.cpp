// The database clean-up from the main menu over a seeded database: the
// kinds and their dependent rows, the period with both ends (the last day
// to its end), the rule of the choices page and its keys, the failure that
// leaves every row as it was, the right and the local-database rule.
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>

#include "app/main/main_window.h"
#include "core/base/formats.h"
#include "core/base/progress.h"
#include "core/db/ib_base.h"
#include "core/tables/tparam.h"
#include "pages/form_updt.h"
#include "shell/app_settings.h"
#include "shell/clear_database.h"
#include "shell/rights.h"
#include "tests/app/main/main_fixture.h"
#include "ui/controls/chkb_x.h"
#include "ui/controls/dtpk_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/vcl/application.h"

namespace {

using maintest::modal_driver;

const char* const kFailure = "При очистке базы произошли ошибки.  \r\rВсе изменения отменены.";
const char* const kDone = "Операция завершена.  ";

class CleanUp : public maintest::start_test {
protected:
    void SetUp() override {
        start_test::SetUp();
        connect_and_login();
        seed();
        main = tb::create_form<tb::TV_FormMainN>();
    }
    void TearDown() override {
        delete main;
        start_test::TearDown();
    }

    void exec(const std::string& sql) { db->execute(sql); }
    void blob(int link, int type = 0) {
        exec("insert into blobs (blob_link, blob_type, blob_file, blob_name) values (" + std::to_string(link) + ", " +
             std::to_string(type) + ", 'f.txt', 'file')");
    }
    // A document with a goods line and a file (blob_link = id).
    void document(int id, int type, const char* date, int iw = 0) {
        // Goods lines of expenses name goods; the other documents' lines the system item.
        const int tovar = type == 2 ? 10 : 1;
        exec("insert into moving (moving_id, moving_type, moving_date, moving_iw, cont_out, sklad_out, curr_id, "
             "moving_sum, cont_writer, blob_link) values (" +
             std::to_string(id) + ", " + std::to_string(type) + ", '" + date + "', " + std::to_string(iw) +
             ", 1, 10, 1, 100, 1, " + std::to_string(id) + ")");
        exec("insert into detailmoving (moving_id, tovar_id, detail_total, detail_price, detail_sum) values (" +
             std::to_string(id) + ", " + std::to_string(tovar) + ", 1, 100, 100)");
        blob(id);
    }
    void seed() {
        // The second user with an address, rights and a file; the user's own
        // row names him as writer until the clean-up of contacts.
        exec("insert into contacts (cont_id, cont_name, cont_nick, cont_flag, cont_active, cont_writer, blob_link, "
             "cont_code) values (10, 'Петр', 'Петр', 'N', 'Y', 1, 900, 'petr')");
        exec("update contacts set cont_writer=10 where cont_id=1");
        exec("insert into addrbook (cont_id, adtp_id, addr_name) values (10, 1, '123')");
        exec("insert into rights (sch_id, cont_id, righ_until) values (1, 10, '01.01.3000')");
        blob(900);
        // Accounts: one of the user's with a file, a system one with its picture.
        exec("insert into sklads (sklad_id, sklad_name, cont_id, sklad_flag, blob_link) values (10, 'Кошелек', 1, "
             "'N', 910)");
        blob(910);
        exec("update sklads set blob_link=911 where sklad_id=1");
        blob(911, 1);
        exec("insert into klasses (klass_id, klass_type, klass_name) values (10, 2, 'Еда')");
        exec("insert into tovars (tovar_id, klass_id, tovar_name) values (10, 10, 'Хлеб')");
        // Documents: in the period (2024) and outside it.
        const std::pair<int, int> types[] = {{1, 100}, {2, 200}, {3, 300}, {20, 2000}};
        for (const auto& [type, id] : types) {
            document(id, type, "15.06.2024");
            document(id + 1, type, "15.06.2023");
        }
        document(400, 4, "15.06.2024");     // exchange, its second leg later
        document(401, 4, "15.01.2025", 400);
        document(500, 5, "15.06.2024");           // credit, its payments after the period
        document(501, 5, "15.01.2025", 500);
        document(502, 5, "15.02.2025", 500);
        document(510, 5, "15.06.2023");           // credit before, a payment inside
        document(511, 5, "15.06.2024", 510);
        // Notes and collections, one at 18:00 on the last day.
        const char* note_dates[] = {"15.06.2024", "31.12.2024 18:00", "15.06.2023"};
        int note_id = 600;
        for (int type : {1, 2})
            for (const char* date : note_dates) {
                exec("insert into notes (note_id, note_type, note_date, cont_writer, blob_link) values (" +
                     std::to_string(note_id) + ", " + std::to_string(type) + ", '" + date + "', 1, " +
                     std::to_string(note_id) + ")");
                blob(note_id++);
            }
        // Events with members and questions.
        const std::pair<int, const char*> events[] = {{700, "15.06.2024"}, {701, "15.06.2023"}};
        for (const auto& [id, date] : events) {
            const std::string i = std::to_string(id);
            exec("insert into events (event_id, event_date, cont_writer, blob_link) values (" + i + ", '" + date +
                 "', 10, " + i + ")");
            exec("insert into members (event_id, cont_id) values (" + i + ", 10)");
            exec("insert into questions (que_id, event_id, que_name) values (" + i + ", " + i + ", 'Вопрос')");
            blob(id);
        }
        // Rates and history.
        for (const char* date : {"15.06.2024", "15.06.2023"})
            exec(std::string("insert into course (curr_in, curr_out, course_date, course_price) values (2, 1, '") +
                 date + "', 90)");
        for (const char* date : {"15.06.2024", "31.12.2024 18:00", "15.06.2023"})
            exec(std::string("insert into history (history_date, cont_id, history_code, history_comment) values ('") +
                 date + "', 1, 0, 'старое')");
    }

    int count(const std::string& sql) { return std::stoi(value("select count(*) from " + sql)); }
    // Every row count the clean-up may change, by name.
    std::map<std::string, int> counts() {
        return {{"moving", count("moving")},      {"detailmoving", count("detailmoving")},
                {"blobs", count("blobs")},        {"notes", count("notes")},
                {"events", count("events")},      {"members", count("members")},
                {"questions", count("questions")}, {"tovars", count("tovars")},
                {"sklads", count("sklads")},      {"contacts", count("contacts")},
                {"addrbook", count("addrbook")},  {"rights", count("rights")},
                {"course", count("course")},      {"history", count("history")}};
    }
    std::string ids(const std::string& sql) {
        std::string out;
        for (const auto& row : db->query(sql)) out += (out.empty() ? "" : ",") + row[0];
        return out;
    }

    // The command as the user gives it: yes to both questions, the boxes of
    // the codes checked and the dates set ("null": switched off), OK.
    void clean(const std::vector<std::string>& codes, const std::string& from, const std::string& to) {
        screen->answers = {tb::box_answer::yes, tb::box_answer::yes};
        modal_driver driver({[&](QWidget* w) {
            auto* d = dynamic_cast<tb::TV_FormUpdtN*>(w);
            if (!d) return false;
            EXPECT_EQ(d->CurrentPage, "param clrs");
            EXPECT_EQ(d->windowTitle().toStdString(), " Очистка базы данных");
            for (tb::TChkbX* box : d->findChildren<tb::TChkbX*>())
                for (const std::string& c : codes)
                    if (box->ValueOk() == c && !box->isChecked()) box->click();
            const std::pair<const char*, const char*> dates[] = {{"CB_Date1", "DT_Date1"}, {"CB_Date2", "DT_Date2"}};
            const std::string* values[] = {&from, &to};
            for (int k = 0; k < 2; ++k) {
                auto* on = d->findChild<tb::TChkbX*>(dates[k].first);
                if (*values[k] == "null") {
                    if (on->isChecked()) on->click();
                } else {
                    if (!on->isChecked()) on->click();
                    d->findChild<tb::TDtpkX*>(dates[k].second)->setvalue(*values[k]);
                }
            }
            d->Button1->click();
            return true;
        }});
        main->ClickItem("MM_FileEmptN");
    }
    std::vector<std::string> box_texts() const {
        std::vector<std::string> t;
        for (const auto& b : screen->boxes) t.push_back(b.text);
        return t;
    }

    tb::TV_FormMainN* main = nullptr;
};

TEST_F(CleanUp, DatedKindsWithinThePeriod) {
    screen->clear();
    clean({"nacdinto", "nacdouts", "nacdmove", "nacdrems", "nacdnote", "nacdfile", "nacdeven", "bookcour", "history"},
          "01.01.2024", "31.12.2024");
    EXPECT_EQ(box_texts().back(), kDone);
    // What lies in the period is gone with its lines and files; the rest stays.
    EXPECT_EQ(ids("select moving_id from moving where moving_type in (1,2,3,20) order by moving_id"), "101,201,301,2001");
    EXPECT_EQ(count("detailmoving where moving_id in (100,200,300,2000)"), 0);
    EXPECT_EQ(count("blobs where blob_link in (100,200,300,2000,600,601,603,604,700)"), 0);
    EXPECT_EQ(count("blobs where blob_link in (101,201,301,2001,602,605,701)"), 7);
    EXPECT_EQ(ids("select note_id from notes order by note_id"), "602,605");   // 18:00 on the last day is inside
    EXPECT_EQ(ids("select event_id from events"), "701");
    EXPECT_EQ(ids("select event_id from members"), "701");
    EXPECT_EQ(ids("select event_id from questions"), "701");
    EXPECT_EQ(count("course"), 1);
    EXPECT_EQ(count("history where history_comment='старое'"), 1);
    EXPECT_EQ(count("history where history_code=2 and history_comment='Очистка базы данных'"), 1);
    // Kinds not chosen are untouched.
    EXPECT_EQ(count("moving where moving_type in (4,5)"), 7);
    EXPECT_EQ(count("contacts"), 3);
}

TEST_F(CleanUp, LinkedDocumentsGoWithTheirMainRow) {
    clean({"nacdexch", "nacdcred"}, "01.01.2024", "31.12.2024");
    // The exchange's later leg and the credit's later payments go; a payment
    // inside the period of a credit before it stays.
    EXPECT_EQ(ids("select moving_id from moving where moving_type in (4,5) order by moving_id"), "510,511");
    EXPECT_EQ(count("detailmoving where moving_id in (400,401,500,501,502)"), 0);
    EXPECT_EQ(count("blobs where blob_link in (400,401,500,501,502)"), 0);
    EXPECT_EQ(count("blobs where blob_link in (510,511)"), 2);
}

TEST_F(CleanUp, ContactsTakeEverythingThatHangsOnThem) {
    clean({"bookcont"}, "01.01.2024", "31.12.2024");   // the rule switches the period off
    EXPECT_EQ(ids("select cont_id from contacts order by cont_id"), "1,2");
    EXPECT_EQ(value("select cont_writer from contacts where cont_id=1"), "1");
    EXPECT_EQ(count("addrbook where cont_id=10") + count("rights where cont_id=10") + count("blobs where blob_link=900"), 0);
    EXPECT_EQ(count("rights where cont_id=1"), 1);
    EXPECT_EQ(ids("select sklad_id from sklads order by sklad_id"), "1,2");
    EXPECT_EQ(count("blobs where blob_link=911"), 1);   // the system account's picture stays
    EXPECT_EQ(count("blobs where blob_link=910"), 0);
    EXPECT_EQ(count("moving") + count("notes") + count("events"), 0);
    EXPECT_EQ(count("course"), 2);                      // rates and history were not chosen
}

TEST_F(CleanUp, GoodsTakeTheExpensesAndOpenBoundsTakeEveryDate) {
    clean({"booktovr", "bookcour", "history"}, "null", "null");
    EXPECT_EQ(ids("select tovar_id from tovars"), "1");
    EXPECT_EQ(count("moving where moving_type=2"), 0);
    EXPECT_EQ(count("moving where moving_type=1"), 2);
    EXPECT_EQ(count("course"), 0);
    // The entry of this clean-up is written afterwards and stays.
    EXPECT_EQ(ids("select history_comment from history"), "Очистка базы данных");
}

TEST_F(CleanUp, AFailureChangesNothing) {
    // A trigger on the last table of the run fails it.
    exec("create exception test_refused 'refused'");
    exec("create trigger history_bd_test for history active before delete position 0 as begin exception "
         "test_refused; end");
    const auto before = counts();
    screen->clear();
    clean({"nacdinto", "nacdouts", "bookcont", "bookcour", "history"}, "null", "null");
    EXPECT_EQ(counts(), before);
    ASSERT_GE(screen->boxes.size(), 3u);
    EXPECT_EQ(screen->boxes[2].text, kFailure);
    EXPECT_EQ(count("history where history_comment='Очистка базы данных'"), 0);
    EXPECT_EQ(tb::ib_counter(), 0);
    EXPECT_FALSE(tb::progress_active());
}

TEST_F(CleanUp, OnlyExactCodesCount) {
    const auto before = counts();
    tb::ClearDatabase("null", "null", "xyz,nacdinto ,NACDOUTS,history2");
    auto after = counts();
    EXPECT_EQ(after["history"], before.at("history") + 1);
    after["history"] = before.at("history");
    EXPECT_EQ(after, before);
}

TEST_F(CleanUp, RefusedWithoutRight99AndDisabledOnAServer) {
    db->execute("update detailschema set dsh_flag=0 where ctrl_id=99");
    tb::LoadRights();
    const auto before = counts();
    screen->clear();
    modal_driver none({});
    main->ClickItem("MM_FileEmptN");
    EXPECT_TRUE(none.seen.empty());
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Вы не можете выполнять очистку базы.  "});
    EXPECT_EQ(counts(), before);
    delete main;
    tb::app_settings().DBServer = "srv";
    main = tb::create_form<tb::TV_FormMainN>();
    EXPECT_FALSE(main->MenuItem("MM_FileEmptN")->isEnabled());
    tb::app_settings().DBServer.clear();
}

// The choices page on its own: its start, the rule and the keys it writes.
TEST_F(CleanUp, ChoicesPageRuleAndKeys) {
    struct step {
        const char* click;                // a box to click, null for none
        std::vector<const char*> checked;  // the boxes then checked
        std::vector<const char*> locked;   // and disabled
        bool dates;                       // the date switches enabled and on
    };
    const std::vector<const char*> money = {"CB_Into", "CB_Outs", "CB_Move", "CB_Exch", "CB_Cred", "CB_Rems"};
    std::vector<const char*> all_contact = money;
    for (const char* b : {"CB_Cont", "CB_Skld", "CB_Even", "CB_Note", "CB_File"}) all_contact.push_back(b);
    std::vector<const char*> contact_locked = money;
    for (const char* b : {"CB_Skld", "CB_Even", "CB_Note", "CB_File"}) contact_locked.push_back(b);
    const step steps[] = {
        {nullptr, {}, {}, true},
        {"CB_Cour", {"CB_Cour"}, {}, true},
        {"CB_Cour", {}, {}, true},
        {"CB_Tovr", {"CB_Tovr", "CB_Outs"}, {"CB_Outs"}, false},
        {"CB_Tovr", {"CB_Outs"}, {}, false},
        {"CB_Cont", all_contact, contact_locked, false},
        // Unchecked: everything enabled again, still checked.
        {"CB_Cont", {"CB_Skld", "CB_Into", "CB_Outs", "CB_Move", "CB_Exch", "CB_Cred", "CB_Rems", "CB_Even",
                     "CB_Note", "CB_File"},
         {"CB_Into", "CB_Outs", "CB_Move", "CB_Exch", "CB_Cred", "CB_Rems"}, false},
    };
    tb::TParam list;
    modal_driver driver({[&](QWidget* w) {
        auto* d = dynamic_cast<tb::TV_FormUpdtN*>(w);
        if (!d) return false;
        int year = 0, month = 0, day = 0;
        tb::decode_date(tb::today(), year, month, day);
        EXPECT_EQ(d->findChild<tb::TDtpkX*>("DT_Date1")->getvalue(), "01.01." + std::to_string(year - 1));
        EXPECT_EQ(d->findChild<tb::TDtpkX*>("DT_Date2")->getvalue(), "01.01." + std::to_string(year));
        for (const step& s : steps) {
            if (s.click) d->findChild<tb::TChkbX*>(s.click)->click();
            const std::string at = s.click ? s.click : "load";
            for (tb::TChkbX* box : d->findChildren<tb::TChkbX*>()) {
                const std::string name = box->objectName().toStdString();
                if (name.rfind("CB_Date", 0) == 0) {
                    EXPECT_EQ(box->isEnabled() && box->isChecked(), s.dates) << at << " " << name;
                    continue;
                }
                const auto has = [&](const std::vector<const char*>& v) {
                    return std::find(v.begin(), v.end(), name) != v.end();
                };
                EXPECT_EQ(box->isChecked(), has(s.checked)) << at << " " << name;
                EXPECT_EQ(!box->isEnabled(), has(s.locked)) << at << " " << name;
            }
        }
        d->findChild<tb::TChkbX*>("CB_Cour")->click();
        d->findChild<tb::TChkbX*>("CB_Skld")->click();
        d->findChild<tb::TChkbX*>("CB_Date1")->click();
        d->findChild<tb::TDtpkX*>("DT_Date1")->setvalue("05.02.2024");
        d->Button1->click();
        return true;
    }});
    ASSERT_TRUE(tb::ShowParamPage(&list, "param clrs"));
    // The dates stay off once the rule switched them off; the start was
    // switched on again.
    EXPECT_EQ(list.getvalue("data"), "bookcour,nacdinto,nacdouts,nacdmove,nacdexch,nacdcred,nacdrems,nacdeven,nacdnote,nacdfile");
    EXPECT_EQ(list.getvalue("date_1"), "05.02.2024");
    EXPECT_EQ(list.getvalue("date_2"), "null");
}

}  // namespace
