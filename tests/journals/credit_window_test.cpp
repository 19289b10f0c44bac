// The credits journal opened from the main window's menu and its payment
// schedule opened with F6: captions, columns and the status line, the
// state filter and colours, the previews, the proposals of a new credit and
// a new payment, the rights refused with their texts, a payment entered
// through the record page, and the schedule printed.
#include <gtest/gtest.h>

#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include "core/base/errors.h"
#include "core/base/text_utils.h"
#include "core/params/app_params.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "core/tables/tparam.h"
#include "journals/credit_window.h"
#include "pages/form_updt.h"
#include "platform/report/prepared_page.h"
#include "platform/report/report_printer.h"
#include "shell/app_settings.h"
#include "tests/journals/money_window_fixture.h"
#include "tests/support/engine_root.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/grid_images.h"
#include "ui/grid/memo_grid.h"
#include "ui/markup/text_blocks.h"
#include "ui/markup/text_view.h"
#include "ui/report/platform_printer.h"
#include "ui/report/reports_x.h"
#include "ui/vcl/application.h"
#include "ui/vcl/design_scale.h"
#include "ui/windows/memo_atom.h"

namespace {

using namespace tb;

class CreditWindow : public journaltest::money_window_test {
protected:
    void SetUp() override {
        money_window_test::SetUp();
        // 100: open, one payment past due and one paid; 110 settled; 120 due
        // tomorrow; 130 far away without payments.
        const char* statements[] = {
            "insert into moving (moving_id, moving_type, moving_num, moving_date, moving_odate, cont_out, sklad_out, "
            "cont_in, sklad_in, curr_id, moving_sum, moving_state, moving_fix, cont_writer) values (100, 5, 7, "
            "'01.03.2026 09:00', current_timestamp + 30, 1, 10, 40, 11, 2, 1000, 'N', 'Y', 1)",
            "insert into detailmoving (moving_id, tovar_id, detail_total, detail_price, detail_sum) values (100, 20, 0, 0, 0)",
            "insert into moving (moving_id, moving_type, moving_num, moving_date, moving_odate, cont_out, sklad_out, "
            "cont_in, sklad_in, curr_id, moving_sum, moving_state, moving_fix, moving_iw, cont_writer) values (101, 5, 7, "
            "'10.03.2026', '01.01.2026', 40, 11, 1, 10, 2, 400, 'N', 'N', 100, 1)",
            "insert into moving (moving_id, moving_type, moving_num, moving_date, moving_odate, cont_out, sklad_out, "
            "cont_in, sklad_in, curr_id, moving_sum, moving_state, moving_fix, moving_iw, cont_writer) values (102, 5, 7, "
            "'05.03.2026 10:00', '01.02.2026', 40, 11, 1, 10, 2, 600, 'Y', 'Y', 100, 1)",
            "insert into moving (moving_id, moving_type, moving_num, moving_date, moving_odate, cont_out, cont_in, "
            "curr_id, moving_sum, moving_state, moving_fix, cont_writer) values (110, 5, 8, '02.03.2026', "
            "current_timestamp - 5, 1, 40, 1, 50, 'Y', 'N', 1)",
            "insert into moving (moving_id, moving_type, moving_num, moving_date, moving_odate, cont_out, cont_in, "
            "curr_id, moving_sum, moving_state, moving_fix, cont_writer) values (120, 5, 9, '03.03.2026', "
            "current_timestamp + 1, 1, 40, 1, 60, 'N', 'Y', 1)",
            "insert into moving (moving_id, moving_type, moving_num, moving_date, moving_odate, cont_out, cont_in, "
            "curr_id, moving_sum, moving_state, moving_fix, cont_writer) values (130, 5, 10, '04.03.2026', "
            "current_timestamp + 40, 1, 40, 1, 70, 'N', 'Y', 1)",
            "set generator gen_mo to 500",
        };
        for (const char* s : statements) db->execute(s);
    }
    TV_NacdCredN* open() { return money_window_test::open<TV_NacdCredN>("MM_NacdCredN"); }
    // The row of the credit id, -1 when not shown.
    static int row_of(TV_NacdCredN& w, const std::string& id) {
        for (int i = 0; i < w.mg_main->rowcount(); ++i)
            if (const TMemoRecdX* r = w.mg_main->getrecord(i); r && r->gettextbyname("v_moving_id") == id) return i;
        return -1;
    }
    static void show(TV_NacdCredN& w, const char* mode) {
        w.ma_main->findatom("show_mode")->setvalue(mode);
        w.Refresh(1);
    }
};

TEST_F(CreditWindow, ColumnsStatusAndTheStateFilter) {
    TV_NacdCredN* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle().toStdString(), "Кредиты");
    EXPECT_EQ(w->mg_main->GUID().toStdString(), "cred");
    const std::vector<std::pair<std::string, int>> columns = {
        {"Номер", 47},  {"Дата выдачи", 113}, {"Дата погашения", 113}, {"Вл.", 20},    {"Кредитор", 144},
        {"Получатель", 128}, {"Цель", 172},   {"Сумма", 58},           {"Валюта", 45}, {"Примечание", 237},
        {"Активно", 18}};
    ASSERT_EQ(w->mg_main->Columns().count(), static_cast<int>(columns.size()));
    for (int i = 0; i < w->mg_main->Columns().count(); ++i) {
        EXPECT_EQ(w->mg_main->Columns().getitem(i)->Caption(), columns[i].first);
        // The scaled designed width, or more where the title needs it.
        EXPECT_GE(w->mg_main->Columns().getitem(i)->Width(),
                  vcl::design_scale_for(w->mg_main->font()).sx(columns[i].second));
    }
    EXPECT_EQ(w->SB_Main->text(3).toStdString(), " Кредиты с 01.01.2005 по " + date_year_last() + " [Все]");
    EXPECT_TRUE(w->BT_Detl->isVisibleTo(w));
    // The journal has no printed form of its own.
    screen->clear();
    w->BT_PrevClick(w->BT_Prnt);
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Данная печатная форма не разработана.  "});
    EXPECT_EQ(w->BT_Detl->toolTip().toStdString(), "График погашения  <b>F6");
    const struct {
        const char* mode;
        const char* name;
        std::vector<std::string> ids;
    } modes[] = {{"0", "Все", {"100", "110", "120", "130"}},
                 {"1", "Погашенные", {"110"}},
                 {"2", "Срок погашения", {"120"}},
                 {"3", "Просроченные", {"100"}},
                 {"4", "Непогашенные", {"100", "120", "130"}}};
    // The filter works on the loaded rows: a credit added meanwhile stays unseen.
    db->execute("insert into moving (moving_id, moving_type, moving_num, moving_date, cont_writer) values "
                "(140, 5, 11, '05.03.2026', 1)");
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        show(*w, m.mode);
        std::vector<std::string> ids;
        for (const char* id : {"100", "110", "120", "130", "140"})
            if (row_of(*w, id) >= 0) ids.push_back(id);
        EXPECT_EQ(ids, m.ids);
        EXPECT_EQ(w->SB_Main->text(3).toStdString(),
                  " Кредиты с 01.01.2005 по " + date_year_last() + " [" + m.name + "]");
    }
}

TEST_F(CreditWindow, StateColoursAndPreviews) {
    app_settings().ShowWriter = "0";
    TV_NacdCredN* w = open();
    ASSERT_NE(w, nullptr);
    const struct {
        const char* id;
        unsigned due;
        unsigned active;
    } colours[] = {{"100", unsigned(mark_red), unsigned(mark_green)},
                   {"110", unsigned(mark_green), unsigned(vcl::clWindow)},
                   {"120", unsigned(mark_orange), unsigned(mark_green)},
                   {"130", unsigned(vcl::clWindow), unsigned(mark_green)}};
    for (const auto& c : colours) {
        const int row = row_of(*w, c.id);
        ASSERT_GE(row, 0) << c.id;
        EXPECT_EQ(cell_color(*w, "v_moving_odate", row), c.due) << c.id;
        EXPECT_EQ(cell_color(*w, "v_moving_fix", row), c.active) << c.id;
    }
    go_row(*w, row_of(*w, "100"));
    ASSERT_NE(w->Schedule(), nullptr);
    EXPECT_EQ(w->PreviewText(),
              "Кредит выдан <c=#1>Другой</c> в размере <b>1000 $</b>\r<id=1>\r<u>График погашения кредита</u>\r\r"
              "<img=mgcheck><x=20>01.02.2026 00:00\t\t600 $\tОплачено 05.03.2026 10:00\r"
              "<img=mgnocheck><x=20>01.01.2026 00:00\t\t400 $\r<id=0>");
    EXPECT_EQ(w->Current()->gettextbyname("v_tovar_name"), "Дом");
    go_row(*w, row_of(*w, "110"));
    EXPECT_EQ(w->PreviewText(),
              "Кредит выдан <c=#1>Другой</c> в размере <b>50 руб.</b>\r\r<c=#4><b>Кредит погашен.</b></c>\r");
    EXPECT_EQ(w->Current()->gettextbyname("v_tovar_name"), "(Нет)");
    std::string name;
    w->GetRecordName(name);
    EXPECT_EQ(name, "50");
}

TEST_F(CreditWindow, NewCreditProposalsAndRights) {
    TV_NacdCredN* w = open();
    ASSERT_NE(w, nullptr);
    show(*w, "5");
    ASSERT_EQ(w->Current(), nullptr);
    EXPECT_EQ(w->PreviewText(), "нет содержания");
    answer_page(*w, {}, false);
    w->DoAppend();
    const std::pair<const char*, const char*> empty[] = {
        {"det_v_moving_type", "5"},  {"det_v_moving_num", "11"}, {"det_v_moving_sum", "0.00"},
        {"det_v_cont_out", "1"},     {"det_v_sklad_out", "null"}, {"det_v_cont_in", "null"},
        {"det_v_sklad_in", "null"},  {"det_v_curr_id", "null"},   {"det_v_tovar_id", "null"},
        {"det_v_moving_state", "N"}, {"det_v_moving_fix", "Y"},   {"det_v_moving_flag", "N"}};
    for (const auto& [key, v] : empty) EXPECT_EQ(given->getvalue(key), v) << key;
    EXPECT_EQ(given->getvalue("det_v_moving_odate"), given->getvalue("det_v_moving_date"));
    // The F6 command without a credit is refused.
    try {
        w->ShowDetail();
        ADD_FAILURE() << "a schedule without a credit";
    } catch (const e_error& e) {
        EXPECT_EQ(std::string(e.what()), "Нет выбранного кредита.  ");
    }
    show(*w, "0");
    go_row(*w, row_of(*w, "100"));
    answer_page(*w, {}, false);
    w->DoAppend();
    const std::pair<const char*, const char*> copied[] = {{"det_v_sklad_out", "10"}, {"det_v_cont_in", "40"},
                                                          {"det_v_sklad_in", "11"},  {"det_v_curr_id", "2"},
                                                          {"det_v_tovar_id", "20"}};
    for (const auto& [key, v] : copied) EXPECT_EQ(given->getvalue(key), v) << key;
    delete w;

    // Rights, each refused with its text.
    db->execute("update moving set cont_writer=40 where moving_id=100");
    const struct {
        std::vector<int> rights;
        const char* command;
        const char* text;
    } cases[] = {
        {{1030, 1031, 1032}, "open", "Вы не можете просматривать кредиты.  "},
        {{1029, 1032}, "append", "Вы не можете редактировать кредиты.  "},
        {{1029, 1030, 1032}, "edit", "Вы не можете редактировать кредиты других пользователей.  "},
        {{1029, 1030, 1032}, "delete", "Вы не можете редактировать кредиты других пользователей.  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        grant_only(c.rights);
        screen->clear();
        TV_NacdCredN* j = open();
        if (std::string(c.command) == "open") {
            EXPECT_EQ(j, nullptr);
        } else {
            ASSERT_NE(j, nullptr);
            go_row(*j, row_of(*j, "100"));
            try {
                if (std::string(c.command) == "append") j->DoAppend();
                if (std::string(c.command) == "edit") j->DoEdit();
                if (std::string(c.command) == "delete") j->DoDelete();
            } catch (const e_abort&) {
            }
            delete j;
        }
        EXPECT_EQ(box_texts(), std::vector<std::string>{c.text});
        db->execute("delete from detailschema");
        db->execute("delete from rights");
        db->execute("delete from schemes where sch_id=900");
    }
}

TEST_F(CreditWindow, TheScheduleOpensWithF6TakesAPaymentAndPrints) {
    set_param("program_dir", tbtest::engine_root::source_dir() + "resources/");
    auto runner = std::make_unique<TV_ReportsX>();
    report::ReportPrinter& printer = platform_printer();
    printer.select(-1);
    const QString pdf = QString::fromStdString(files.file("schedule.pdf"));
    printer.setOutputFileName(pdf);

    TV_NacdCredN* w = open();
    ASSERT_NE(w, nullptr);
    go_row(*w, row_of(*w, "100"));
    bool visited = false;
    std::vector<report::PreparedPage> pages;
    on_modal([&](QWidget* modal) {
        auto* s = dynamic_cast<TV_NacdCrdtN*>(modal);
        ASSERT_NE(s, nullptr);
        visited = true;
        EXPECT_EQ(s->windowTitle().toStdString(), "График погашения кредита");
        EXPECT_EQ(s->CreditId(), "100");
        EXPECT_EQ(s->mg_main->GUID().toStdString(), "crdt");
        EXPECT_EQ(s->mg_main->Columns().count(), 9);
        EXPECT_FALSE(s->BT_Detl->isVisibleTo(s));
        EXPECT_EQ(s->GetParams()->getvalue("owner_v_moving_num"), "7");
        EXPECT_EQ(s->GetParams()->getvalue("owner_v_cont_inname"), "Другой");
        ASSERT_EQ(s->mg_main->rowcount(), 2);
        // Payment states: the paid one green, the overdue one red.
        for (int i = 0; i < 2; ++i) {
            const bool paid = s->mg_main->getrecord(i)->gettextbyname("v_moving_state") == "Y";
            EXPECT_EQ(cell_color(*s, "v_moving_odate", i), unsigned(paid ? mark_green : mark_red));
        }
        for (int i = 0; i < 2; ++i) {
            go_row(*s, i);
            const bool paid = s->Current()->gettextbyname("v_moving_state") == "Y";
            EXPECT_EQ(s->PreviewText(),
                      paid ? "От <c=#1>Другой</c> на счет <c=#1>Кошелек</c> получено <b>600 $</b>"
                           : "Оплата по графику 01.01.2026 00:00 на сумму <b>400 $</b>");
        }
        // A new payment runs from the borrower back to the lender.
        answer_page(*s, {{"ED_MovingSum", "250"}});
        s->DoAppend();
        const std::pair<const char*, const char*> proposed[] = {
            {"det_v_moving_num", "7"}, {"det_v_cont_out", "40"}, {"det_v_sklad_out", "11"}, {"det_v_cont_in", "1"},
            {"det_v_sklad_in", "10"},  {"det_v_curr_id", "2"},   {"det_v_moving_iw", "100"}, {"det_v_moving_state", "N"}};
        for (const auto& [key, v] : proposed) EXPECT_EQ(given->getvalue(key), v) << key;
        EXPECT_EQ(given->getvalue("det_v_moving_odate"), given->getvalue("det_v_moving_date"));
        EXPECT_EQ(s->mg_main->rowcount(), 3);
        // Printed: to the PDF file, and previewed.
        s->BT_PrevClick(s->BT_Prnt);
        on_modal([&](QWidget* preview) {
            pages = runner->rp_main.pages();
            preview->close();
        });
        s->BT_PrevClick(s->BT_Prev);
        s->setModalResult(vcl::mrCancel);
    });
    w->BT_DetlClick();
    EXPECT_TRUE(visited);
    EXPECT_EQ(value("select count(*) from moving where moving_iw=100 and moving_sum=250 and cont_out=40 and "
                    "moving_state='N' and moving_fix='N'"),
              "1");
    // The credit is read again: its schedule has the new payment.
    ASSERT_NE(w->Schedule(), nullptr);
    EXPECT_EQ(w->Schedule()->count(), 3);
    ASSERT_EQ(pages.size(), 1u);
    QString all;
    for (const report::DisplayItem& i : pages[0].items) all += i.text + "\n";
    EXPECT_TRUE(all.contains(QStringLiteral("Кредит № 7"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("250.00"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("01.02.2026"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Итого оплачено:"))) << all.toStdString();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))), 1);
    printer.setOutputFileName(QString());
}

// A double click on the schedule area of the preview opens the schedule;
// elsewhere, and on a credit without payments, the record page.
TEST_F(CreditWindow, ADoubleClickOnTheScheduleOpensItElsewhereTheRecord) {
    TV_NacdCredN* w = open();
    ASSERT_NE(w, nullptr);
    TTextEdit* view = w->TextEdit1;
    auto centre_of = [&](int id) {
        for (int i = 0; i < view->blocks().count(); ++i) {
            const t_textblock* b = view->blocks().block(i);
            if (b->id == id && b->kind == t_textblock::text && !b->chars.trimmed().isEmpty())
                return QPoint(view->todevice((b->rect.left + b->rect.right) / 2, false) + view->scrolloffset().x(),
                              view->todevice((b->rect.top + b->rect.bottom) / 2, true) - view->scrolloffset().y());
        }
        ADD_FAILURE() << "no block of area " << id;
        return QPoint();
    };
    const struct {
        const char* credit;
        int area;
        const char* opened;
    } cases[] = {{"100", 1, "schedule"}, {"100", 0, "page"}, {"130", 0, "page"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.credit) + " " + c.opened);
        go_row(*w, row_of(*w, c.credit));
        w->RowChanged();
        vcl::process_messages();
        std::string opened;
        on_modal([&opened](QWidget* window) {
            opened = dynamic_cast<TV_NacdCrdtN*>(window) ? "schedule"
                     : dynamic_cast<TV_FormUpdtN*>(window) ? "page"
                                                           : "?";
            if (auto* f = dynamic_cast<vcl::Form*>(window)) f->setModalResult(vcl::mrCancel);
        });
        const QPoint at = centre_of(c.area);
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        vcl::process_messages();
        EXPECT_EQ(opened, c.opened);
    }
}

}  // namespace
