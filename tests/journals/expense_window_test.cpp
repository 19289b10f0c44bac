// The expense journal over a fresh database, opened through the program's
// child-window command: its grid and status, rights, the defaults of a new
// expense, the preview, the goods list with the recalculation that follows,
// the popup, the delete question, the lock and the printed listing.
#include <gtest/gtest.h>

#include <functional>

#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QProgressBar>
#include <algorithm>
#include <QTimer>

#include "core/base/formats.h"
#include "core/base/progress.h"
#include "core/base/text_utils.h"
#include "core/db/isc_error.h"
#include "core/db/memo_facade.h"
#include "core/params/app_params.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "core/tables/tparam.h"
#include "journals/goods_list.h"
#include "pages/form_updt.h"
#include "platform/report/prepared_page.h"
#include "shell/app_settings.h"
#include "tests/journals/money_fixture.h"
#include "tests/support/engine_root.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/memo_grid.h"
#include "ui/markup/tag_text.h"
#include "ui/markup/text_blocks.h"
#include "ui/markup/text_view.h"
#include "ui/report/platform_printer.h"
#include "ui/report/reports_x.h"
#include "ui/vcl/application.h"
#include "ui/vcl/progress_window.h"
#include "ui/vcl/qt_display.h"

namespace {

using namespace tb;
using journaltest::money_row;

const char* const kLockText =
    "Дата документа меньше даты последнего баланса.\r\r"
    "Вы не можете добавить, изменить или удалить документ, дата которого меньше даты последнего баланса.  \r"
    "Измените дату последнего баланса и повторите операцию.";

class Expenses : public journaltest::money_test {
protected:
    void SetUp() override {
        money_test::SetUp();
        set_param("event_dateformat", "dd.mm.yyyy hh:nn");
    }
    // Runs the goods list that the command opens: the action on it, then
    // it closes.
    void in_goods_list(std::function<void(TV_NacdTovrN&)> action) {
        on_modal([action](QWidget* window) {
            auto* list = dynamic_cast<TV_NacdTovrN*>(window);
            ASSERT_NE(list, nullptr);
            action(*list);
            list->setModalResult(vcl::mrOk);
        });
    }
    // Types the amount of the goods item in the open list and posts the row.
    static void buy(TV_NacdTovrN& list, const std::string& name, const std::string& sum) {
        list.mg_main->locate({"tovar_name"}, {name});
        TMemoRecdX* r = list.mg_main->currecord();
        list.mg_main->savecurrent();
        r->settextbyname("detail_total", "1");
        r->settextbyname("detail_sum", sum);
        r->modified = true;
        vcl::guarded([&] { list.mg_main->postcurrent(); });
    }
    std::string stored_sum(int id) {
        return value("select cast(moving_sum * 100 as integer) from moving where moving_id=" + std::to_string(id));
    }
};

TEST_F(Expenses, OpensWithItsGridPeriodAndStatus) {
    add({1, 2, "01.06.2026 10:00"});
    add({2, 1, "01.06.2026 10:00"});   // an income is not listed
    QPointer<TV_NacdOutsN> w = open_journal<TV_NacdOutsN>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Caption().toStdString(), "Расход");
    EXPECT_EQ(journaltest::captions(*w->mg_main),
              (std::vector<std::string>{"Номер", "Дата", "Вл.", "Источник", "Счет-источник", "Получатель", "Сумма",
                                        "Валюта", "Примечание", "Активно"}));
    EXPECT_EQ(w->mg_main->GUID().toStdString(), "outs");
    EXPECT_EQ(w->table->count(), 1);
    EXPECT_EQ(w->SB_Main->text(3).toStdString(), " Расход с 01.01.2005 по " + date_year_last());
    EXPECT_FALSE(w->BT_Detl->isHidden());
    std::string help;
    w->GetHelpPage(help);
    EXPECT_NE(help.find("nacdouts.html"), std::string::npos);

    // The start date is remembered when the window closes.
    w->ma_main->findatom("date_1")->setvalue("01.03.2026");
    w->close();
    vcl::process_messages();
    w = open_journal<TV_NacdOutsN>();
    EXPECT_EQ(w->GetParams()->getvalue("date_1"), "01.03.2026");
}

TEST_F(Expenses, RightsRefuseWithTheirTexts) {
    add({1, 2, "01.06.2026 10:00"});
    add({2, 2, "02.06.2026 10:00", "50", 40, 11, 2, 1, 40});
    const struct {
        std::vector<int> rights;
        const char* command;
        const char* text;
    } cases[] = {
        {{}, "open", "Вы не можете просматривать расход.  "},
        {{1008}, "append", "Вы не можете редактировать расход.  "},
        {{1008}, "edit", "Вы не можете редактировать расход.  "},
        {{1008, 1009, 1011}, "edit other", "Вы не можете редактировать расход других пользователей.  "},
        {{1008, 1009, 1011}, "delete other", "Вы не можете редактировать расход других пользователей.  "},
        {{1008, 1009, 1011}, "recalc other", "Вы не можете редактировать расход других пользователей.  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        grant(c.rights);
        const std::size_t boxes = screen->boxes.size();
        QPointer<TV_NacdOutsN> w;
        vcl::guarded([&] { ShowChildForm(w); });
        vcl::process_messages();
        const std::string command = c.command;
        if (command == "open") {
            EXPECT_FALSE(w);
        } else {
            ASSERT_TRUE(w);
            if (command.find("other") != std::string::npos) {
                ASSERT_EQ(w->table->count(), 2);
                w->mg_main->locate({"v_moving_id"}, {"2"});
            }
            if (command == "append") vcl::guarded([&] { w->DoAppend(); });
            if (command.rfind("edit", 0) == 0) vcl::guarded([&] { w->DoEdit(); });
            if (command == "delete other") vcl::guarded([&] { w->DoDelete(); });
            if (command == "recalc other") vcl::guarded([&] { w->RecalcDocumentSum(); });
        }
        ASSERT_EQ(screen->boxes.size(), boxes + 1);
        EXPECT_EQ(screen->boxes.back().text, c.text);
        if (w) w->close();
        vcl::process_messages();
    }
    EXPECT_EQ(value("select count(*) from moving"), "2");
}

TEST_F(Expenses, ANewExpenseTakesItsDefaultsFromTheCurrentRow) {
    app_settings().OpenTovarOnAppend = "0";
    const struct {
        const char* title;
        std::vector<money_row> rows;
        std::map<std::string, std::string> expected;
    } cases[] = {
        {"no expense yet",
         {},
         {{"det_v_moving_num", "null"}, {"det_v_cont_out", "1"}, {"det_v_sklad_out", "null"},
          {"det_v_cont_in", "null"}, {"det_v_sklad_in", "null"}, {"det_v_curr_id", "null"}}},
        {"own row",
         {{5, 2, "01.06.2026 10:00", "10", 1, 10, 2, 2}},
         {{"det_v_moving_num", "6"}, {"det_v_cont_out", "1"}, {"det_v_sklad_out", "10"},
          {"det_v_cont_in", "2"}, {"det_v_sklad_in", "2"}, {"det_v_curr_id", "1"}}},
        {"another's source",
         {{7, 2, "01.06.2026 10:00", "10", 40, 11, 2, 1}},
         {{"det_v_moving_num", "8"}, {"det_v_cont_out", "1"}, {"det_v_sklad_out", "null"},
          {"det_v_cont_in", "2"}, {"det_v_sklad_in", "1"}, {"det_v_curr_id", "1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        db->execute("delete from moving");
        for (const money_row& r : c.rows) add(r);
        QPointer<TV_NacdOutsN> w = open_journal<TV_NacdOutsN>();
        ASSERT_TRUE(w);
        page_seen seen;
        answer_page(seen, false);
        vcl::guarded([&] { w->DoAppend(); });
        EXPECT_EQ(seen.page, "param outs");
        for (const auto& [key, v] : c.expected) EXPECT_EQ(seen.values[key], v) << key;
        for (const auto& [key, v] : std::map<std::string, std::string>{
                 {"det_v_moving_id", "null"}, {"det_v_moving_type", "2"}, {"det_v_moving_dopl", "0"},
                 {"det_v_moving_odate", "null"}, {"det_v_moving_sum", "0.00"}, {"det_v_moving_fix", "Y"},
                 {"det_v_moving_flag", "N"}, {"det_v_moving_state", "Y"}, {"det_v_cont_writer", "1"},
                 {"det_v_moving_iw", "0"}, {"mode", "append"}})
            EXPECT_EQ(seen.values[key], v) << key;
        EXPECT_FALSE(seen.values["det_v_moving_date"].empty());
        // Cancelled: nothing written.
        EXPECT_EQ(value("select count(*) from moving"), std::to_string(c.rows.size()));
        w->close();
        vcl::process_messages();
    }
}

TEST_F(Expenses, ThePreviewShowsTheCommentTheGoodsAndTheTotal) {
    app_settings().FontCaptionSize = 10;
    app_settings().FontCaptionName = "Arial";
    add({1, 2, "01.06.2026 10:00", "27.5", 1, 10, 2, 1, 1, "N", "Ужин <дома>"});
    add_line(1, 30, "1", "5", "5");
    add_line(1, 31, "2.5", "9", "22.5");
    add({2, 2, "02.06.2026 10:00", "3"});
    QPointer<TV_NacdOutsN> w = open_journal<TV_NacdOutsN>();
    ASSERT_TRUE(w);
    const std::string total2 = "<b><c=#>Итого: 3 руб.</c></b>";
    const struct {
        const char* id;
        const char* writer;
        std::string text;
    } cases[] = {
        {"1", "0",
         "<c=#4><s=10><n=Arial>Ужин " + tag_escape(std::string("<дома>")) +
             "</n></s></c>\r\r<id=1><img=bullet_01><x=20>Хлеб  -  <c=#1>5</c>\r<img=bullet_01><x=20>Сыр (2.5)  -  "
             "<c=#1>22.5</c>\r<id=0>\r<b><c=#>Итого: 27.5 руб.</c></b>"},
        {"2", "0", "<id=1><id=0>" + total2},
        {"2", "1", "<id=1><id=0>" + total2 + "\r\r\r\r<s=6>Создано: Администратор"},
    };
    for (const auto& c : cases) {
        app_settings().ShowWriter = c.writer;
        w->mg_main->locate({"v_moving_id"}, {c.id});
        w->RowChanged();
        EXPECT_EQ(w->PreviewText(), c.text) << c.id;
    }
    EXPECT_EQ(w->Goods()->count(), 0);
}

TEST_F(Expenses, TheGoodsListLeadsToTheRecalculationTheSettingAsks) {
    add({1, 2, "01.06.2026 10:00", "7"});
    const struct {
        const char* calc;
        std::vector<box_answer> answers;
        const char* sum;   // cents afterwards
    } cases[] = {{"always", {}, "1500"},
                 {"ask", {box_answer::yes}, "1500"},
                 {"ask", {box_answer::no}, "700"},
                 {"never", {}, "700"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.calc) + (c.answers.empty() ? "" : " answered"));
        db->execute("update moving set moving_sum=7 where moving_id=1");
        db->execute("delete from detailmoving");
        app_settings().CalcOuts = c.calc;
        QPointer<TV_NacdOutsN> w = open_journal<TV_NacdOutsN>();
        ASSERT_TRUE(w);
        for (box_answer a : c.answers) screen->answers.push_back(a);
        const std::size_t boxes = screen->boxes.size();
        in_goods_list([](TV_NacdTovrN& list) {
            EXPECT_EQ(list.Caption().toStdString(), "Список товара для расхода №1");
            buy(list, "Хлеб", "5");
            buy(list, "Сыр", "10");
        });
        vcl::guarded([&] { w->BT_DetlClick(); });
        EXPECT_EQ(stored_sum(1), c.sum);
        EXPECT_EQ(w->Current()->gettextbyname("v_moving_sum"), std::string(c.sum) == "1500" ? "15" : "7");
        EXPECT_EQ(screen->boxes.size(), boxes + (std::string(c.calc) == "ask" ? 1 : 0));
        if (std::string(c.calc) == "ask") {
            EXPECT_EQ(screen->boxes.back().text, "Список товара изменился. Пересчитать общую сумму расхода?  ");
        }
        // The preview was rebuilt with the lines.
        EXPECT_NE(w->PreviewText().find("Сыр"), std::string::npos);
        w->close();
        vcl::process_messages();
    }
    // A list closed without a change asks nothing.
    app_settings().CalcOuts = "ask";
    QPointer<TV_NacdOutsN> w = open_journal<TV_NacdOutsN>();
    const std::size_t boxes = screen->boxes.size();
    in_goods_list([](TV_NacdTovrN&) {});
    vcl::guarded([&] { w->BT_DetlClick(); });
    EXPECT_EQ(screen->boxes.size(), boxes);
}

TEST_F(Expenses, ThePopupRecalculatesAndTheLockRefusesEveryChange) {
    add({1, 2, "01.06.2026 10:00", "7"});
    add_line(1, 30, "1", "5", "5");
    add({2, 2, "03.06.2026 10:00", "9"});
    QPointer<TV_NacdOutsN> w = open_journal<TV_NacdOutsN>();
    ASSERT_TRUE(w);
    QMenu menu;
    menu.addAction(QStringLiteral("Свое"));
    w->mg_mainPopupMenu(*w->mg_main, &menu);
    w->mg_mainPopupMenu(*w->mg_main, &menu);   // a second popup does not add twice
    std::vector<std::string> items;
    for (QAction* a : menu.actions()) items.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    EXPECT_EQ(items, (std::vector<std::string>{"Список товара\tF6", "Пересчитать сумму", "-", "Редактировать\tEnter",
                                               "Новый расход\tIns", "Удалить\tDel", "-", "Свое"}));

    // Without goods lines the command only informs.
    w->mg_main->locate({"v_moving_id"}, {"2"});
    vcl::guarded([&] { w->RecalcDocumentSum(); });
    EXPECT_EQ(screen->boxes.back().text, "По выбранному расходу нет информации о товарах.  \r");
    // No to the confirmation changes nothing; Yes recalculates.
    w->mg_main->locate({"v_moving_id"}, {"1"});
    screen->answers.push_back(box_answer::no);
    vcl::guarded([&] { w->RecalcDocumentSum(); });
    EXPECT_EQ(stored_sum(1), "700");
    screen->answers.push_back(box_answer::yes);
    vcl::guarded([&] { w->RecalcDocumentSum(); });
    EXPECT_EQ(stored_sum(1), "500");
    EXPECT_EQ(w->Current()->gettextbyname("v_moving_sum"), "5");

    // The delete question names the sum.
    screen->answers.push_back(box_answer::no);
    vcl::guarded([&] { w->DoDelete(); });
    EXPECT_EQ(screen->boxes.back().text, "Удалить запись?\r\r5  \r");

    // Locked: recalculation, edit, delete and the goods lines are refused.
    db->execute("update moving set moving_sum=7 where moving_id=1");
    app_settings().LastBalance = str_to_datetime("01.06.2026");
    w->Refresh(3);
    w->mg_main->locate({"v_moving_id"}, {"1"});
    const std::size_t boxes = screen->boxes.size();
    screen->answers.push_back(box_answer::yes);
    vcl::guarded([&] { w->RecalcDocumentSum(); });
    vcl::guarded([&] { w->DoDelete(); });
    on_modal([](QWidget* window) {
        auto* d = dynamic_cast<TV_FormUpdtN*>(window);
        ASSERT_NE(d, nullptr);
        click_control(d->Button1);   // refused, the page stays
        click_control(d->Button2);
    });
    vcl::guarded([&] { w->DoEdit(); });
    in_goods_list([](TV_NacdTovrN& list) { buy(list, "Сыр", "10"); });
    vcl::guarded([&] { w->BT_DetlClick(); });
    std::vector<std::string> texts;
    for (std::size_t i = boxes; i < screen->boxes.size(); ++i) texts.push_back(screen->boxes[i].text);
    EXPECT_GE(texts.size(), 4u);
    for (const std::string& t : texts) EXPECT_EQ(t.substr(0, 40), std::string(kLockText).substr(0, 40));
    EXPECT_EQ(stored_sum(1), "700");
    EXPECT_EQ(value("select count(*) from detailmoving where moving_id=1"), "1");
    EXPECT_EQ(value("select count(*) from moving"), "2");
}

// The number of pages of a PDF file.
int pdf_pages(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QString text = QString::fromLatin1(f.readAll());
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    int n = 0;
    for (auto it = page.globalMatch(text); it.hasNext(); it.next()) ++n;
    return n;
}

TEST_F(Expenses, TheListingAndTheGoodsListPrint) {
    set_param("program_dir", tbtest::engine_root::binary_dir());
    auto runner = std::make_unique<TV_ReportsX>();
    add({1, 2, "01.06.2026 10:00", "27.5", 1, 10, 2, 1, 1, "N", "Ужин"});
    add_line(1, 30, "1", "5", "5");
    add_line(1, 31, "2.5", "9", "22.5");
    for (int i = 2; i <= 60; ++i) add({i, 2, "02.06.2026 10:00", "1"});
    QPointer<TV_NacdOutsN> w = open_journal<TV_NacdOutsN>();
    ASSERT_TRUE(w);
    // The texts of the pages the preview shows.
    std::string texts;
    int pages = 0;
    auto capture = [&] {
        on_modal([&](QWidget* preview) {
            texts.clear();
            pages = static_cast<int>(runner->rp_main.pages().size());
            for (const report::PreparedPage& p : runner->rp_main.pages())
                for (const report::DisplayItem& i : p.items)
                    if (i.kind == report::ObjectKind::Text) texts += i.text.toStdString() + "\n";
            preview->close();
        });
    };
    capture();
    vcl::guarded([&] { w->BT_PrevClick(w->BT_Prev); });
    EXPECT_EQ(pages, 2);
    EXPECT_NE(texts.find("Расход"), std::string::npos);
    EXPECT_NE(texts.find("Ужин"), std::string::npos);
    EXPECT_NE(texts.find("86.50"), std::string::npos);   // 27.5 + 59
    EXPECT_NE(texts.find("стр. 2 из 2"), std::string::npos);
    const std::string pdf = files.path() + "outs.pdf";
    platform_printer().setOutputFileName(QString::fromStdString(pdf));
    vcl::guarded([&] { w->BT_PrevClick(w->BT_Prnt); });
    EXPECT_EQ(pdf_pages(pdf), 2);

    // The goods list prints its shown lines with the total in words.
    w->mg_main->locate({"v_moving_id"}, {"1"});
    const std::string goods_pdf = files.path() + "goods.pdf";
    in_goods_list([&](TV_NacdTovrN& list) {
        list.ma_main->findatom("show_mode")->setvalue("1");
        list.Refresh(1);
        capture();
        vcl::guarded([&] { list.BT_PrevClick(list.BT_Prev); });
        platform_printer().setOutputFileName(QString::fromStdString(goods_pdf));
        vcl::guarded([&] { list.BT_PrevClick(list.BT_Prnt); });
    });
    vcl::guarded([&] { w->BT_DetlClick(); });
    EXPECT_EQ(pdf_pages(goods_pdf), 1);
    EXPECT_NE(texts.find("Список товара для расхода №1"), std::string::npos);
    EXPECT_NE(texts.find("Сыр"), std::string::npos);
    EXPECT_NE(texts.find("27.50"), std::string::npos);
    EXPECT_NE(texts.find("Двадцать семь"), std::string::npos);
    EXPECT_TRUE(box_texts().empty());
}

// Roubles and dollars are never added together: the listing prints one
// total per currency.
TEST_F(Expenses, TheListingTotalsEachCurrencyApart) {
    set_param("program_dir", tbtest::engine_root::binary_dir());
    auto runner = std::make_unique<TV_ReportsX>();
    add({1, 2, "01.06.2026 10:00", "5000"});
    add({2, 2, "02.06.2026 10:00", "3"});
    add({3, 2, "03.06.2026 10:00", "338.2"});
    db->execute("update moving set curr_id=2 where moving_id=2");
    QPointer<TV_NacdOutsN> w = open_journal<TV_NacdOutsN>();
    ASSERT_TRUE(w);
    std::string totals;
    on_modal([&](QWidget* preview) {
        for (const report::PreparedPage& p : runner->rp_main.pages())
            for (const report::DisplayItem& i : p.items)
                if (i.kind == report::ObjectKind::Text && i.object == QStringLiteral("Total0"))
                    totals += i.text.toStdString();
        preview->close();
    });
    vcl::guarded([&] { w->BT_PrevClick(w->BT_Prev); });
    EXPECT_EQ(totals, "5 338.20 руб.     3.00 $");
    EXPECT_TRUE(box_texts().empty());
}

}  // namespace

namespace {

using namespace tb;

TEST_F(Expenses, ADoubleClickOnTheGoodsOpensTheListElsewhereTheRecord) {
    app_settings().CalcOuts = "never";
    add({1, 2, "01.06.2026 10:00", "5", 1, 10, 2, 1, 1, "N", "Обед"});
    add_line(1, 30, "1", "5", "5");
    QPointer<TV_NacdOutsN> w = open_journal<TV_NacdOutsN>();
    ASSERT_TRUE(w);
    w->RowChanged();
    vcl::process_messages();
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
        int area;
        const char* opened;
    } cases[] = {{1, "goods"}, {0, "page"}};
    for (const auto& c : cases) {
        std::string opened;
        on_modal([&opened](QWidget* window) {
            opened = dynamic_cast<TV_NacdTovrN*>(window) ? "goods" : dynamic_cast<TV_FormUpdtN*>(window) ? "page" : "?";
            if (auto* f = dynamic_cast<vcl::Form*>(window)) f->setModalResult(vcl::mrCancel);
        });
        const QPoint at = centre_of(c.area);
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        vcl::process_messages();
        EXPECT_EQ(opened, c.opened) << c.area;
    }
}

}  // namespace

namespace {

// A new expense whose save fails twice: first on a character the database
// cannot hold (found before anything is written), then by the engine
// refusing the row. Each time the page stays open with what was typed; the
// third "Да" stores the expense once.
TEST_F(Expenses, AFailedSaveKeepsThePageOpenWithWhatWasTyped) {
    app_settings().OpenTovarOnAppend = "0";
    add({5, 2, "01.06.2026 10:00", "10", 1, 10, 2, 2});
    db->execute("create exception e_test_refused 'refused by the test'");
    db->execute("create trigger t_test_refused for moving before insert as begin "
                "if (new.moving_comment = 'Кофе') then exception e_test_refused; end");
    const std::string generator = value("select gen_id(gen_mo, 0) from rdb$database");
    QPointer<TV_NacdOutsN> w = open_journal<TV_NacdOutsN>();
    ASSERT_TRUE(w);
    struct seen_t {
        bool open_after_char = false, open_after_engine = false;
        std::string note, error, comment_kept, sum_kept, selected;
        std::string rows_between, generator_between;
    } seen;
    on_modal([&](QWidget* window) {
        auto* d = dynamic_cast<TV_FormUpdtN*>(window);
        ASSERT_NE(d, nullptr);
        auto* comment = d->findChild<QLineEdit*>("ED_MovingComment");
        auto* sum = d->findChild<QLineEdit*>("ED_MovingSum");
        comment->setText(QString::fromUtf8("Кофе ☕"));
        sum->setText("150.50");
        std::size_t boxes = screen->boxes.size();
        d->Button1->click();
        seen.open_after_char = d->ModalResult() == vcl::mrNone;
        if (screen->boxes.size() > boxes) seen.note = screen->boxes.back().text;
        seen.selected = comment->selectedText().toStdString();
        seen.rows_between = value("select count(*) from moving");
        seen.generator_between = value("select gen_id(gen_mo, 0) from rdb$database");
        comment->setText(QString::fromUtf8("Кофе"));
        boxes = screen->boxes.size();
        d->Button1->click();
        seen.open_after_engine = d->ModalResult() == vcl::mrNone;
        if (screen->boxes.size() > boxes) seen.error = screen->boxes.back().text;
        seen.comment_kept = comment->text().toStdString();
        seen.sum_kept = sum->text().toStdString();
        comment->setText(QString::fromUtf8("Кофе с молоком"));
        d->Button1->click();
    });
    vcl::guarded([&] { w->DoAppend(); });
    EXPECT_TRUE(seen.open_after_char);
    EXPECT_EQ(seen.note, "Символ «☕» (U+2615) нельзя сохранить в базе данных.\rУдалите его или замените другим.");
    EXPECT_EQ(seen.selected, "☕");
    EXPECT_EQ(seen.rows_between, "1");
    EXPECT_EQ(seen.generator_between, generator);   // no number was drawn
    EXPECT_TRUE(seen.open_after_engine);
    EXPECT_NE(seen.error.find("refused by the test"), std::string::npos) << seen.error;
    EXPECT_EQ(seen.comment_kept, "Кофе");
    EXPECT_EQ(seen.sum_kept, "150.50");
    EXPECT_EQ(rows("select moving_comment, cast(moving_sum * 100 as integer) from moving where moving_id<>5"),
              (std::vector<std::vector<std::string>>{{"Кофе с молоком", "15050"}}));
    // The grid shows the stored row.
    ASSERT_TRUE(w);
    EXPECT_EQ(w->mg_main->currecord()->gettextbyname("v_moving_comment"), "Кофе с молоком");
    w->close();
    vcl::process_messages();
}

// Another user's change between the read and the save: the save is refused
// with the plain sentence, the page keeps what was typed, and a second "Да"
// writes it over the change the user has now been told of. A row another
// user deleted is refused the same way and nothing comes back.
TEST_F(Expenses, AnotherUsersChangeIsToldAndThePageKeepsWhatWasTyped) {
    add({5, 2, "01.06.2026 10:00", "10", 1, 10, 2, 2});
    add({6, 2, "02.06.2026 10:00", "20", 1, 10, 2, 2});
    QPointer<TV_NacdOutsN> w = open_journal<TV_NacdOutsN>();
    ASSERT_TRUE(w);
    struct seen_t {
        bool open_after_conflict = false;
        std::string error, comment_kept, sum_kept, stored_between;
    } seen;
    auto edit = [&](const char* id, const std::function<void()>& other_user, bool save_again) {
        seen = {};
        w->mg_main->locate({"v_moving_id"}, {id});
        on_modal([&, save_again](QWidget* window) {
            auto* d = dynamic_cast<TV_FormUpdtN*>(window);
            ASSERT_NE(d, nullptr);
            auto* comment = d->findChild<QLineEdit*>("ED_MovingComment");
            auto* sum = d->findChild<QLineEdit*>("ED_MovingSum");
            comment->setText(QString::fromUtf8("Кофе"));
            sum->setText("150.50");
            other_user();
            const std::size_t boxes = screen->boxes.size();
            d->Button1->click();
            seen.open_after_conflict = d->ModalResult() == vcl::mrNone;
            if (screen->boxes.size() > boxes) seen.error = screen->boxes.back().text;
            seen.comment_kept = comment->text().toStdString();
            seen.sum_kept = sum->text().toStdString();
            seen.stored_between = value(std::string("select moving_comment from moving where moving_id=") + id);
            if (!seen.open_after_conflict) return;
            (save_again ? d->Button1 : d->Button2)->click();
        });
        vcl::guarded([&] { w->DoEdit(); });
    };

    edit("5", [&] { db->execute("update moving set moving_comment='Чай' where moving_id=5"); }, true);
    EXPECT_TRUE(seen.open_after_conflict);
    EXPECT_EQ(seen.error, row_changed_text);
    EXPECT_EQ(seen.comment_kept, "Кофе");
    EXPECT_EQ(seen.sum_kept, "150.50");
    EXPECT_EQ(seen.stored_between, "Чай");   // nothing of the stale copy was written
    EXPECT_EQ(rows("select moving_comment, cast(moving_sum * 100 as integer) from moving where moving_id=5"),
              (std::vector<std::vector<std::string>>{{"Кофе", "15050"}}));

    edit("6", [&] { db->execute("delete from moving where moving_id=6"); }, false);
    EXPECT_TRUE(seen.open_after_conflict);
    EXPECT_EQ(seen.error, row_deleted_text);
    EXPECT_EQ(seen.comment_kept, "Кофе");
    EXPECT_EQ(value("select count(*) from moving where moving_id=6"), "0");

    // Another user's change after the list was read and before the page
    // opens: the page shows the list's copy, so its save is refused too.
    db->execute("update moving set moving_comment='Чай с лимоном' where moving_id=5");
    edit("5", [] {}, false);
    EXPECT_TRUE(seen.open_after_conflict);
    EXPECT_EQ(seen.error, row_changed_text);
    EXPECT_EQ(seen.stored_between, "Чай с лимоном");
    w->close();
    vcl::process_messages();
}

// The list holds what its columns and the record page's defaults need; an
// edit still hands the page, and writes back, the columns it leaves out, and
// the names come back with the row.
TEST_F(Expenses, AnEditKeepsWhatTheListDoesNotHold) {
    add({5, 2, "01.06.2026 10:00", "10", 1, 10, 2, 1});
    db->execute("update moving set moving_docum='Чек № 7', moving_odate='20.06.2026', moving_dopl=3, "
                "moving_state='N' where moving_id=5");
    QPointer<TV_NacdOutsN> w = open_journal<TV_NacdOutsN>();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->table->count(), 1);
    EXPECT_LT(w->table->fieldindex("v_moving_docum"), 0);
    EXPECT_EQ(w->table->get_item(0)->gettextbyname("v_cont_outname"), "Администратор");
    EXPECT_EQ(w->table->get_item(0)->gettextbyname("v_sklad_outname"),
              value("select sklad_name from sklads where sklad_id=10"));
    page_seen seen;
    answer_page(seen, true);
    vcl::guarded([&] { w->DoEdit(); });
    EXPECT_EQ(seen.values["det_v_moving_odate"], "20.06.2026");
    EXPECT_EQ(seen.values["det_v_moving_docum"], "Чек № 7");
    EXPECT_EQ(seen.values["det_v_moving_state"], "N");
    EXPECT_EQ(seen.values["det_v_moving_type"], "2");
    EXPECT_EQ(value("select moving_docum || '/' || moving_state || '/' || cast(moving_dopl as integer) from moving "
                    "where moving_id=5"),
              "Чек № 7/N/3");
    EXPECT_EQ(w->table->get_item(0)->gettextbyname("v_cont_outname"), "Администратор");
    EXPECT_EQ(w->table->get_item(0)->gettextbyname("v_curr_display"), "руб.");

    // A document deleted meanwhile is not edited.
    db->execute("delete from moving where moving_id=5");
    page_seen none;
    answer_page(none, true);
    vcl::guarded([&] { w->DoEdit(); });
    EXPECT_TRUE(none.page.empty());
}

// Over a long list the real progress window shows the share read, the
// windows keep repainting, and Esc ends the reading with the rows read so
// far; the next load sizes the bar by the last full count.
TEST_F(Expenses, ALongLoadShowsItsShareRepaintsAndStopsAtEsc) {
    constexpr int kRows = 3000;
    db->execute("execute block as declare variable i integer = 0; begin while (i < " + std::to_string(kRows) +
                ") do begin insert into moving (moving_id, moving_type, moving_num, moving_date, cont_out, "
                "sklad_out, cont_in, sklad_in, curr_id, moving_sum, cont_writer, moving_flag) values (1000 + :i, 2, "
                ":i, cast('01.06.2026' as timestamp) + :i / 1000.0, 1, 10, 2, 1, 1, 10, 1, 'N'); i = i + 1; end end");
    qt_display real;
    set_progress_delay(0);
    struct seen_during_load {
        int ticks = 0;
        bool bar_shown = false;
        int maximum = 0;
    } seen;
    QTimer ticker;
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (!progress_active()) return;
        ++seen.ticks;
        seen.bar_shown = seen.bar_shown || real.progress().isVisible();
        seen.maximum = std::max(seen.maximum, real.progress().bar()->maximum());
    });
    ticker.start();

    QPointer<TV_NacdOutsN> w = open_journal<TV_NacdOutsN>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->table->count(), kRows);
    EXPECT_GT(seen.ticks, 0);
    EXPECT_TRUE(seen.bar_shown);
    EXPECT_FALSE(real.progress().isVisible());

    // Esc pressed while the rows load: it is waiting when the window first
    // repaints during the reading.
    seen = {};
    QCoreApplication::postEvent(w.data(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    vcl::guarded([&] { w->Refresh(3); });
    ASSERT_TRUE(w);
    EXPECT_GT(w->table->count(), 0);
    EXPECT_LT(w->table->count(), kRows);
    EXPECT_EQ(seen.maximum, kRows);
    EXPECT_TRUE(w->isVisible());   // Esc went to the load, not to the window
    EXPECT_FALSE(real.progress().isVisible());

    vcl::guarded([&] { w->Refresh(3); });
    EXPECT_EQ(w->table->count(), kRows);
    ticker.stop();
    set_progress_delay(500);
    w->close();
    vcl::process_messages();
}

}  // namespace
