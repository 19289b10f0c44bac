// The rights-scheme book opened from the main window's menu: the actions of
// a scheme marked, unmarked and marked again through the page, written in
// one transaction with a history row and in force at once; no current
// scheme refused; a failure inside the loop leaves nothing written.
#include <gtest/gtest.h>

#include <memory>

#include "app/main/main_window.h"
#include "books/book_shem.h"
#include "core/base/errors.h"
#include "core/base/formats.h"
#include "core/params/app_params.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "pages/form_updt.h"
#include "shell/except_handler.h"
#include "shell/rights.h"
#include "tests/books/books_fixture.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/memo_grid.h"
#include "ui/vcl/application.h"
#include "ui/vcl/keys.h"
#include "ui/windows/form_manager.h"

namespace {

using namespace tb;

class SchemeBook : public bookstest::books_test {
protected:
    void SetUp() override {
        books_test::SetUp();
        set_param("server place title", "Tallybrook");
        set_param("event_dateformat", event_dateformat());
        // The user holds scheme 900 only: the book, the assignment and 1000.
        grant_only({103, 104, 1000});
        main = std::unique_ptr<TV_FormMainN>(create_form<TV_FormMainN>());
        main->ClickItem("N2");
        vcl::process_messages();
        w = find_form<TV_BookShemN>();
        ASSERT_NE(w, nullptr);
        go_to_scheme(900);
    }
    void TearDown() override {
        delete w.data();
        main.reset();
        // The main window installed the exception log into this test's folder.
        UninstallExceptLog();
        books_test::TearDown();
    }
    void go_to_scheme(int id) {
        w->mg_main->locate({"sch_id"}, {std::to_string(id)});
        vcl::process_messages();
    }
    // Runs the assignment; the page's table gets the marks of the changes.
    void assign(const std::vector<std::pair<int, bool>>& marks, bool ok = true) {
        on_modal([marks, ok](QWidget* window) {
            auto* d = dynamic_cast<TV_FormUpdtN*>(window);
            ASSERT_NE(d, nullptr);
            TMemoTableX* actions = d->findChild<TMemoGridX*>(QStringLiteral("mg_main"))->table();
            for (const auto& [ctrl, mark] : marks)
                actions->get_item(actions->find({"ctrl_id"}, {std::to_string(ctrl)}))->checked = mark;
            (ok ? d->Button1 : d->Button2)->click();
        });
        w->BT_SchmClick();
    }
    std::vector<std::vector<std::string>> flags() {
        return rows("select ctrl_id, dsh_flag from detailschema where sch_id=900 order by ctrl_id");
    }
    std::string history_count() {
        return value("select count(*) from history where history_comment='Назначение действий для схемы \"Тест\"'");
    }

    std::unique_ptr<TV_FormMainN> main;
    QPointer<TV_BookShemN> w;
};

TEST_F(SchemeBook, MarksAreWrittenRecordedAndInForceAtOnce) {
    EXPECT_EQ(w->windowTitle().toStdString(), "Схемы прав");
    ASSERT_EQ(w->Current()->gettextbyname("sch_name"), "Тест");
    EXPECT_EQ(GetRightFlag(1001), 0);

    // Unmark 1000, mark 1001 which the scheme never had.
    assign({{1000, false}, {1001, true}});
    EXPECT_EQ(flags(), (std::vector<std::vector<std::string>>{
                           {"103", "2"}, {"104", "2"}, {"1000", "0"}, {"1001", "2"}}));
    EXPECT_EQ(history_count(), "1");
    EXPECT_NE(GetRightFlag(1000), 2);
    EXPECT_EQ(GetRightFlag(1001), 2);

    // Marked again: the kept row says "2" again.
    assign({{1000, true}});
    EXPECT_EQ(flags()[2], (std::vector<std::string>{"1000", "2"}));
    EXPECT_EQ(GetRightFlag(1000), 2);

    // Cancel writes nothing.
    assign({{1000, false}}, false);
    EXPECT_EQ(flags()[2], (std::vector<std::string>{"1000", "2"}));
    EXPECT_EQ(history_count(), "2");
}

TEST_F(SchemeBook, NoCurrentSchemeIsRefused) {
    w->table->clear();
    w->mg_main->datachanged();
    try {
        w->BT_SchmClick();
        ADD_FAILURE() << "no error";
    } catch (const e_error& e) {
        EXPECT_STREQ(e.what(), "Запись не выбрана.  ");
    }
}

TEST_F(SchemeBook, AFailureInTheLoopLeavesNothingWritten) {
    db->execute(
        "create exception ex_test_dsh 'refused by the test'");
    db->execute(
        "create trigger tr_test_dsh for detailschema before insert as begin "
        "if (new.ctrl_id = 2000) then exception ex_test_dsh; end");
    const auto before = flags();
    // The refused write is shown and the page stays open with the marks as
    // they were made; cancelling it then leaves everything as it was.
    bool stayed = false;
    std::size_t marked = 0, kept = 0;
    on_modal([&](QWidget* window) {
        auto* d = dynamic_cast<TV_FormUpdtN*>(window);
        ASSERT_NE(d, nullptr);
        TMemoTableX* actions = d->findChild<TMemoGridX*>(QStringLiteral("mg_main"))->table();
        for (const auto& [ctrl, mark] : {std::pair{1000, false}, {1001, true}, {2000, true}})
            actions->get_item(actions->find({"ctrl_id"}, {std::to_string(ctrl)}))->checked = mark;
        for (int i = 0; i < actions->count(); ++i) marked += actions->get_item(i)->checked ? 1 : 0;
        d->Button1->click();
        stayed = d->ModalResult() == vcl::mrNone;
        for (int i = 0; i < actions->count(); ++i) kept += actions->get_item(i)->checked ? 1 : 0;
        d->Button2->click();
    });
    w->BT_SchmClick();
    EXPECT_TRUE(stayed);
    EXPECT_EQ(kept, marked);   // the marks as they were made before "Да"
    ASSERT_FALSE(screen->boxes.empty());
    EXPECT_NE(screen->boxes.back().text.find("refused by the test"), std::string::npos);
    EXPECT_EQ(flags(), before);
    EXPECT_EQ(history_count(), "0");
    EXPECT_EQ(GetRightFlag(1000), 2);
}

TEST_F(SchemeBook, NewSchemeIsOfferedWithItsName) {
    std::string name;
    on_modal([&name](QWidget* window) {
        auto* d = dynamic_cast<TV_FormUpdtN*>(window);
        ASSERT_NE(d, nullptr);
        name = d->GetParams()->getvalue("det_sch_name");
        d->Button2->click();
    });
    w->DoAppend();
    EXPECT_EQ(name, "Новая схема");
}

}  // namespace
