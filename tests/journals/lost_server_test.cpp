// The server goes away while a new expense is typed: the "Да" that finds it
// gone says so with the retry box, the page stays open with what was typed,
// and once the server answers again the same "Да" writes the document once.
// Against the private server on 127.0.0.1, which the test kills and starts
// again, through the real journal window and record page.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>

#include "core/db/ib_base.h"
#include "core/db/memo_facade.h"
#include "core/params/app_params.h"
#include "core/tables/memo_record.h"
#include "journals/expense_window.h"
#include "pages/form_updt.h"
#include "shell/app_settings.h"
#include "shell/child_forms.h"
#include "shell/except_handler.h"
#include "shell/rights.h"
#include "tests/journals/money_fixture.h"
#include "tests/support/engine_server.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/memo_grid.h"
#include "ui/vcl/application.h"

using namespace tb;

namespace {

class LostServer : public journaltest::money_test {
protected:
    void SetUp() override {
        money_test::SetUp();
        set_param("event_dateformat", "dd.mm.yyyy hh:nn");
        // The program works on a database of the server from here on.
        memo_disconnect();
        memo_connect(server.connection(server.copy_template("lost_server")), server.password());
        memo_exec("insert into contacts (cont_id, cont_name) values (40, 'Другой')");
        memo_exec("insert into sklads (sklad_id, sklad_name, cont_id) values (10, 'Кошелек', 1)");
        memo_exec("insert into sklads (sklad_id, sklad_name, cont_id) values (11, 'Карта другого', 40)");
        // An earlier expense, whose parties the new page proposes.
        memo_exec("insert into moving (moving_id, moving_type, moving_num, moving_date, cont_out, sklad_out, cont_in, "
                  "sklad_in, curr_id, moving_sum, cont_writer, moving_flag) values (5, 2, 5, '01.06.2026 10:00', 1, "
                  "10, 2, 2, 1, 10, 1, 'N')");
        LoadRights();
        InstallExceptLog(folder->path() + "errors/");
    }
    void TearDown() override {
        UninstallExceptLog();
        server.start_again();
        memo_disconnect();
        memo_connect(db->path(), "");
        money_test::TearDown();
    }

    tbtest::engine_server& server = tbtest::engine_server::get();
};

TEST_F(LostServer, ADocumentConfirmedWhileTheServerIsAwayStaysOnItsPageAndIsSavedOnce) {
    app_settings().OpenTovarOnAppend = "0";
    QPointer<TV_NacdOutsN> w;
    ShowChildForm(w);
    vcl::process_messages();
    ASSERT_TRUE(w);
    struct seen_t {
        bool open_while_away = false, asked_retry = false;
        std::string comment_kept, sum_kept;
    } seen;
    on_modal([&](QWidget* window) {
        auto* d = dynamic_cast<TV_FormUpdtN*>(window);
        ASSERT_NE(d, nullptr);
        auto* comment = d->findChild<QLineEdit*>("ED_MovingComment");
        auto* sum = d->findChild<QLineEdit*>("ED_MovingSum");
        comment->setText(QString::fromUtf8("Хлеб и молоко"));
        sum->setText("150.50");
        server.kill_now();
        // "Отмена" on the retry box: the server is still away.
        screen->answers.push_back(box_answer::cancel);
        const std::size_t boxes = screen->boxes.size();
        d->Button1->click();
        seen.open_while_away = d->ModalResult() == vcl::mrNone;
        seen.asked_retry = screen->boxes.size() > boxes &&
                           screen->boxes.back().text.find("Потеряна связь с сервером базы данных") != std::string::npos;
        seen.comment_kept = comment->text().toStdString();
        seen.sum_kept = sum->text().toStdString();
        server.start_again();
        d->Button1->click();
    });
    vcl::guarded([&] { w->DoAppend(); });
    EXPECT_TRUE(seen.open_while_away);
    EXPECT_TRUE(seen.asked_retry);
    EXPECT_EQ(seen.comment_kept, "Хлеб и молоко");
    EXPECT_EQ(seen.sum_kept, "150.50");
    EXPECT_FALSE(memo_is_lost());
    EXPECT_EQ(memo_value("select count(*) from moving where moving_comment='Хлеб и молоко' and moving_sum=150.50"),
              "1");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->mg_main->currecord()->gettextbyname("v_moving_comment"), "Хлеб и молоко");
    w->close();
    vcl::process_messages();
}

}  // namespace
