// The service pages: the date prompt, the exchange-rate page with its
// nominal preset and its rate fetch (from a feed served on 127.0.0.1), the
// currency calculator, the choice of attachments to save, and the actions
// of a rights scheme with the group filter.
#include <QListWidget>

#include <filesystem>
#include <memory>

#include "core/base/formats.h"
#include "core/params/app_params.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "pages/attach_items.h"
#include "pages/calc_menu.h"
#include "shell/app_settings.h"
#include "shell/course_service.h"
#include "tests/net/rate_feed.h"
#include "tests/net/scripted_server.h"
#include "tests/pages/page_fixture.h"
#include "tests/support/layout_check.h"
#include "tests/support/temp_dir.h"
#include "ui/controls/comb_m.h"
#include "ui/controls/dtpk_x.h"
#include "ui/controls/edit_x.h"
#include "ui/controls/panl_x.h"
#include "ui/grid/memo_grid.h"
#include "ui/markup/tag_label.h"

namespace {

using pagetest::key_values;

template <class T>
T* control(tb::TV_FormUpdtN& d, const char* name) {
    T* c = d.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

std::string text_of(tb::TV_FormUpdtN& d, const char* name) {
    return control<QLineEdit>(d, name)->text().toStdString();
}

class ServicePages : public pagetest::PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        tb::set_param("currency default", "1");
        tb::set_param("temp dir", temp.path());
        old_server = tb::app_settings().CourseServer;
        old_proxy = tb::app_settings().ProxyServer;
        old_site = tb::course_site();
        tb::app_settings().CourseServer = "cbr";
        tb::app_settings().ProxyServer.clear();
    }
    void TearDown() override {
        tb::app_settings().CourseServer = old_server;
        tb::app_settings().ProxyServer = old_proxy;
        tb::set_course_site(old_site);
        PageTest::TearDown();
    }
    void serve(const std::vector<nettest::valute>& rows) {
        origin = std::make_unique<nettest::resource_server>(nettest::rate_feed(rows), nettest::feed_modified);
        tb::set_course_site(origin->origin());
    }
    void add_rate(int curr, const char* date, int numb, double price) {
        db->execute("insert into course (curr_in, curr_out, course_date, course_numb, course_price) values (" +
                    std::to_string(curr) + ", 1, '" + date + "', " + std::to_string(numb) + ", " +
                    tb::float_to_str(price) + ")");
    }

    tbtest::temp_dir temp{"tbpages"};
    std::unique_ptr<nettest::resource_server> origin;
    std::string old_server, old_proxy, old_site;
};

// Every label, box and button of the service pages shows its whole text
// (pictures: build/page_*.png); the clean-up page's headings are drawn as
// the bold mark-up they are, never as the raw tags.
TEST_F(ServicePages, PagesShowTheirTextsWholeAndTheCleanUpHeadingsInBold) {
    const struct {
        const char* page;
        key_values list;
    } pages[] = {
        {"param clrs", {}},
        {"param ccal", {}},
        {"param base", {}},
        {"param pasc", {}},
        {"param date", {{"date_title", "Укажите дату на которую необходимо\rполучить курсы валют"},
                        {"select_date", "05.03.2024 10:30:00"}}},
    };
    for (const auto& c : pages) {
        tb::TParam list;
        fill(list, c.list);
        bool shown = false;
        show(list, c.page, [&](tb::TV_FormUpdtN& d) {
            shown = true;
            tbtest::save_picture(&d, std::string("page_") + (c.page + 6));
            EXPECT_EQ(tbtest::cut_texts(&d), std::vector<std::string>{}) << c.page;
            if (std::string(c.page) == "param clrs") {
                for (const char* name : {"LB_Section0", "LB_Section1", "LB_Section2", "LB_Period"}) {
                    auto* heading = d.findChild<QLabel*>(name);
                    ASSERT_NE(heading, nullptr) << name;
                    QString plain = heading->text();
                    plain.remove(QStringLiteral("<b>")).remove(QStringLiteral("</b>"));
                    QFont bold = heading->font();
                    bold.setBold(true);
                    // Drawn as wide as the bold words, not as the text with its tags.
                    EXPECT_EQ(heading->sizeHint().width(), QFontMetrics(bold).horizontalAdvance(plain)) << name;
                }
            }
            d.Button2->isVisible() ? d.Button2->click() : d.Button1->click();
        });
        EXPECT_TRUE(shown) << c.page;
    }
}

TEST_F(ServicePages, DatePromptShowsTheQuestionAndReturnsTheDate) {
    tb::TParam list;
    fill(list, {{"date_title", "Укажите дату на которую необходимо\rполучить курсы валют"},
                {"select_date", "05.03.2024 10:30:00"}});
    auto d = open("param date", list);
    EXPECT_EQ(d->windowTitle().toStdString(), " Выбор даты");
    EXPECT_EQ(control<QLabel>(*d, "LB_Title")->text().toStdString(),
              "Укажите дату на которую необходимо\nполучить курсы валют");
    control<tb::TDtpkX>(*d, "DT_Date")->setvalue("07.03.2024 09:15");
    EXPECT_EQ(save(*d), "");
    EXPECT_EQ(list.getvalue("select_date"), "07.03.2024 09:15:00");
}

TEST_F(ServicePages, NewRatePresetsTheNominalOfTheNewestEarlierRate) {
    add_rate(2, "01.03.2024", 10, 750);
    add_rate(2, "10.03.2024", 100, 7500);   // after the date: not looked at
    add_rate(3, "01.03.2024", 1, 90);
    struct {
        const char* currency;
        const char* nominal;
    } cases[] = {{"2", "10"}, {"3", "1"}, {"4", "1"}};   // 4 has no rates: the first nominal
    for (const auto& c : cases) {
        tb::TParam list;
        fill(list, {{"mode", "append"}, {"det_curr_out", "1"}, {"det_curr_in", c.currency},
                    {"det_course_date", "05.03.2024 12:00"}, {"det_course_numb", "null"},
                    {"det_course_price", "1"}});
        auto d = open("param cour", list);
        EXPECT_EQ(d->windowTitle().toStdString(), " Курс валюты (новая запись)");
        EXPECT_EQ(text_of(*d, "CB_Numb"), c.nominal) << c.currency;
        EXPECT_TRUE(control<QWidget>(*d, "CB_Curr")->isEnabled());
    }
}

TEST_F(ServicePages, ChangedRateKeepsDateAndCurrencyAndChecksTheRate) {
    tb::TParam list;
    fill(list, {{"mode", "update"}, {"det_curr_out", "1"}, {"det_curr_in", "2"},
                {"det_course_date", "05.03.2024 12:00"}, {"det_course_numb", "100"},
                {"det_course_price", "7500"}});
    auto d = open("param cour", list);
    EXPECT_FALSE(control<QWidget>(*d, "CB_Curr")->isEnabled());
    EXPECT_FALSE(control<QWidget>(*d, "DT_Date")->isEnabled());
    EXPECT_EQ(text_of(*d, "CB_Numb"), "100");
    set_text(*d, "CB_Rate", "-1");
    EXPECT_EQ(save(*d), "CB_Rate|Недопустимое значение.|Значение должно быть неотрицательным числом.");
    set_text(*d, "CB_Rate", "7600.5");
    EXPECT_EQ(save(*d), "");
    EXPECT_EQ(list.getvalue("det_course_price"), "7600.5");
    EXPECT_EQ(list.getvalue("det_course_numb"), "100");
    EXPECT_EQ(list.getvalue("det_curr_in"), "2");
}

TEST_F(ServicePages, RateFetchSetsNominalAndRate) {
    serve({{"USD", "1", "Доллар США", "75,5000"}, {"JPY", "100", "Японских иен", "70,5"}});
    struct {
        const char* currency;
        const char* nominal;
        const char* rate;
    } cases[] = {{"2", "1", "75.5000"}};
    for (const auto& c : cases) {
        tb::TParam list;
        fill(list, {{"mode", "append"}, {"det_curr_out", "1"}, {"det_curr_in", c.currency},
                    {"det_course_date", "02.03.2024 12:00"}, {"det_course_numb", "null"},
                    {"det_course_price", "1"}});
        auto d = open("param cour", list);
        auto* rate = control<tb::TCombM>(*d, "CB_Rate");
        rate->OnEllipsisClick(rate);
        EXPECT_EQ(text_of(*d, "CB_Numb"), c.nominal);
        EXPECT_EQ(text_of(*d, "CB_Rate"), c.rate);
    }
    ASSERT_FALSE(origin->requests().empty());
    EXPECT_NE(origin->requests().back().find("date_req=02/03/2024"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(temp.file("courses.txt")));

    // A currency the feed lacks: the service's text, the rate kept.
    tb::TParam list;
    fill(list, {{"mode", "update"}, {"det_curr_out", "1"}, {"det_curr_in", "3"},
                {"det_course_date", "02.03.2024 12:00"}, {"det_course_numb", "1"}, {"det_course_price", "88"}});
    auto d = open("param cour", list);
    auto* rate = control<tb::TCombM>(*d, "CB_Rate");
    EXPECT_THROW(rate->OnEllipsisClick(rate), tb::e_error);
    EXPECT_EQ(text_of(*d, "CB_Rate"), "88");
}

TEST_F(ServicePages, CalculatorPresetsTheStoredRateFetchesAndCalculates) {
    add_rate(2, "01.01.2020", 1, 80);
    tb::TParam list;
    auto d = open("param ccal", list);
    EXPECT_EQ(d->windowTitle().toStdString(), " Калькулятор валют");
    EXPECT_EQ(d->Button1->text().toStdString(), "Закрыть");
    EXPECT_EQ(text_of(*d, "ED_Amount"), "0.00");
    // The first currency (RUB) against itself: 1.
    EXPECT_EQ(text_of(*d, "CB_Rate"), "1.00");
    control<tb::TCombM>(*d, "CB_ReceivedCurr")->locate("curr_id", "2");
    // RUB to USD is 1/80 a rouble: shown as its reciprocal.
    EXPECT_EQ(text_of(*d, "CB_Rate"), "80.00");

    serve({{"USD", "1", "Доллар США", "75,0"}, {"EUR", "1", "Евро", "90,0"}});
    control<tb::TCombM>(*d, "CB_AmountCurr")->locate("curr_id", "3");
    control<tb::TDtpkX>(*d, "DT_Date")->setvalue("02.03.2024");
    auto* rate = control<tb::TCombM>(*d, "CB_Rate");
    rate->OnEllipsisClick(rate);
    EXPECT_EQ(text_of(*d, "CB_Rate"), "1.20");   // EUR to USD, 0.8333 shown as 1.20

    set_text(*d, "ED_Amount", "100");
    tb::apply_calc_item(*d, "Сумма * Курс");
    EXPECT_EQ(text_of(*d, "ED_Received"), "120.00");
    set_text(*d, "ED_Amount", "");   // empty counts as 1
    tb::apply_calc_item(*d, "Сумма * Курс");
    EXPECT_EQ(text_of(*d, "ED_Received"), "1.20");
}

TEST_F(ServicePages, SaveAttachmentsMarksTheChosenFilesAndAsksForAMissingFolder) {
    tb::TMemoTableX files;
    files.addfield("blob_file", tb::ftChar, 40);
    QListWidget source;
    for (const char* name : {"a.txt", "b.png", "c.doc"}) {
        auto* item = new QListWidgetItem(QString::fromLatin1(name), &source);
        tb::set_item_record(*item, files.appendvalues({name}));
    }
    // A folder's name is never stored: any character it holds passes.
    const std::string missing = temp.path() + "new/文档 ☕/";
    struct {
        tb::box_answer answer;
        bool accepted;
    } cases[] = {{tb::box_answer::no, false}, {tb::box_answer::yes, true}};
    for (const auto& c : cases) {
        tb::TParam list;
        list.setvalue("folder", missing);
        list.setobject("listview", &source);
        auto d = open("param asel", list);
        EXPECT_TRUE(d->PN_Modl->isHidden());
        auto* copy = control<QListWidget>(*d, "LV_Files");
        ASSERT_EQ(copy->count(), 3);
        EXPECT_EQ(copy->selectedItems().size(), 3);
        copy->item(1)->setSelected(false);
        screen.answers.push_back(c.answer);
        EXPECT_EQ(save(*d), c.accepted ? "" : "<silent>");
        EXPECT_EQ(screen.boxes.back().text, "Папка для сохранения файлов не существует.  \r\rСоздать?\r");
        EXPECT_EQ(std::filesystem::is_directory(missing), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(list.getvalue("folder"), missing);
            EXPECT_TRUE(files.get_item(0)->checked);
            EXPECT_FALSE(files.get_item(1)->checked);
            EXPECT_TRUE(files.get_item(2)->checked);
        }
    }
}

TEST_F(ServicePages, SchemeActionsFollowTheFlagsAndTheFilterKeepsHiddenMarks) {
    db->execute("insert into schemes (sch_id, sch_name) values (7, 'Гость')");
    db->execute("insert into detailschema (sch_id, ctrl_id, dsh_flag) values (7, 2, '2')");
    db->execute("insert into detailschema (sch_id, ctrl_id, dsh_flag) values (7, 3, '0')");
    tb::TMemoTableX actions;
    tb::TParam list;
    fill(list, {{"det_sch_id", "7"}, {"det_sch_name", "Гость"}});
    list.setobject("table", &actions);
    auto d = open("param ctrl", list);
    EXPECT_EQ(d->windowTitle().toStdString(), " Действия (Гость)");
    auto* grid = control<tb::TMemoGridX>(*d, "mg_main");
    ASSERT_GT(actions.count(), 3);
    const int all = grid->rowcount();
    EXPECT_EQ(all, actions.count());
    grid->preparecell(grid->itemcol(0), grid->recordrow(0), tb::pm_nocurrent, tb::vcl::Rect{0, 0, 300, 18});
    EXPECT_NE(grid->cellinfo.picture, nullptr);   // the action's icon
    auto marked = [&](int ctrl_id) {
        const int i = actions.find({"ctrl_id"}, {std::to_string(ctrl_id)});
        return actions.get_item(i)->checked;
    };
    EXPECT_TRUE(marked(2));
    EXPECT_FALSE(marked(3));
    EXPECT_FALSE(marked(1));

    actions.get_item(actions.find({"ctrl_id"}, {"1"}))->checked = true;   // "A" group, hidden below
    auto* group = control<tb::TCombM>(*d, "CB_Group");
    group->locate("group_letter", "O");
    ASSERT_GT(grid->rowcount(), 0);
    EXPECT_LT(grid->rowcount(), all);
    for (int i = 0; i < grid->rowcount(); ++i)
        EXPECT_NE(grid->getrecord(i)->gettextbyname("ctrl_group").find('O'), std::string::npos);
    group->locate("group_letter", "");
    EXPECT_EQ(grid->rowcount(), all);
    EXPECT_TRUE(marked(1));
    EXPECT_TRUE(marked(2));
    EXPECT_EQ(save(*d), "");
}

}  // namespace
