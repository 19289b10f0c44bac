// The report runner: a template of the program's "reports/" folder run over a
// caller's table and parameter list, its values, functions, errors and modes.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "core/base/errors.h"
#include "core/base/formats.h"
#include "core/params/app_params.h"
#include "core/params/help_path.h"
#include "core/tables/memo_record.h"
#include "tests/ui/report/report_ui_fixture.h"
#include "ui/report/preview_window.h"
#include "ui/report/report_log.h"
#include "ui/report/reports_x.h"
#include "ui/vcl/application.h"

namespace {

using rtest::add_row;
using tb::report::BandKind;
using tb::report::PreparedPage;

class RunnerTest : public rtest::ui_report_test {
protected:
    // Runs in preview mode and gives the prepared pages as the preview
    // window had them; the window is closed at once.
    std::vector<PreparedPage> preview_pages(const std::string& file, tb::TParam* vars, tb::TMemoTableX* table) {
        std::vector<PreparedPage> pages;
        rtest::on_modal([&](QWidget* w) {
            pages = runner.rp_main.pages();
            shown = dynamic_cast<tb::TV_frPreview*>(w);
            if (shown) help = shown->HelpFile(), caption = shown->Caption();
            w->close();
        });
        tb::run_report(file, "Остатки", vars, table, 0);
        return pages;
    }

    // Runs expecting the silent abort after the preparing failed; gives the
    // logged text.
    std::string failing_run(const std::string& file, tb::TParam* vars, tb::TMemoTableX* table) {
        std::string logged;
        tb::set_report_error_log([&](const std::string& text) { logged += text; });
        EXPECT_THROW(tb::run_report(file, "Отчет", vars, table, 2), tb::e_abort);
        EXPECT_FALSE(screen->boxes.empty());
        if (!screen->boxes.empty()) {
            EXPECT_EQ(screen->boxes.back().caption, " Ошибка");
            EXPECT_EQ(screen->boxes.back().text, "Ошибка формирования отчета.");
        }
        return logged;
    }

    tb::TV_ReportsX runner;
    tb::TV_frPreview* shown = nullptr;
    QString help, caption;
};

const QString rows_body = QStringLiteral(R"(
  <band kind="report-title" name="Title" height="40">
    <text name="When" x="0" y="0" width="480" height="20"><line>[$print_time]</line></text>
  </band>
  <band kind="master-data" name="Rows" height="20" dataset="ds_main">
    <text name="Row" x="0" y="0" width="480" height="20"><line>[MN()]|[v_name]|[v_int]|[v_sum]|[fdt([v_date])]</line></text>
  </band>
  <band kind="report-summary" name="Summary" height="20">
    <text name="Last" x="0" y="0" width="480" height="20"><line>после: [v_name]</line></text>
  </band>)");

TEST_F(RunnerTest, RowsPrintWithNumbersDatesAndNullValues) {
    write_template("rows.frf", rows_body);
    auto t = rtest::sample_table();
    add_row(*t, "Первый", 1.5, 10, tb::encode_date(2024, 2, 1) + tb::encode_time(10, 30, 0, 0));
    add_row(*t, "Скрытый", 2, 20)->visible = false;
    add_row(*t, nullptr);   // null values
    add_row(*t, "Последний скрытый")->visible = false;
    tb::TParam vars;
    const std::vector<PreparedPage> pages = preview_pages("rows.frf", &vars, t.get());
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<QString> texts = rtest::page_texts(pages[0]);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[1], QStringLiteral("1|Первый|10|1.5|01.02.2024 10:30"));
    // A null date prints nothing through fdt instead of failing the report.
    EXPECT_EQ(texts[2], QStringLiteral("2|-|0|0|"));
    // The summary shows no row: the last one looked at was hidden.
    EXPECT_EQ(texts[3], QStringLiteral("после: "));

    // The preview: captioned by the title, with the help page of the preview.
    EXPECT_NE(shown, nullptr);
    EXPECT_EQ(caption, QStringLiteral("Остатки (просмотр)"));
    EXPECT_EQ(help, QString::fromStdString(tb::GetHelpPath("preview.html")));
    // The run cleared the engine's pages and its references to the caller.
    EXPECT_EQ(runner.rp_main.pageCount(), 0);
    EXPECT_FALSE(runner.rp_main.hasTemplate());
    EXPECT_EQ(runner.variables(), nullptr);
    EXPECT_EQ(runner.ds_main.table(), nullptr);
}

TEST_F(RunnerTest, PrintTimeIsTheTimeOfTheRunAndIsAddedToTheList) {
    write_template("rows.frf", rows_body);
    tb::TParam vars;
    EXPECT_FALSE(vars.exists("print_time"));
    const tb::tdatetime before = tb::now();
    const std::vector<PreparedPage> pages = preview_pages("rows.frf", &vars, nullptr);
    const tb::tdatetime after = tb::now();
    ASSERT_TRUE(vars.exists("print_time"));
    const std::string text = vars.getvalue("print_time");
    tb::tdatetime when = 0;
    ASSERT_TRUE(tb::try_str_to_datetime(text, when)) << text;
    const double second = 1.0 / 86400;
    EXPECT_GE(when, before - second);
    EXPECT_LE(when, after + second);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].holds(QString::fromStdString(text), BandKind::ReportTitle));
}

TEST_F(RunnerTest, PercentAndDollarValues) {
    write_template("values.frf", QStringLiteral(R"(
  <band kind="report-title" name="Title" height="40">
    <text name="Firm" x="0" y="0" width="480" height="20"><line>[%firm name]/[$date_1]/[%event_dateformat]</line></text>
  </band>)"));
    tb::set_param("firm name", "ООО «Ромашка»");
    tb::TParam vars;
    vars.setvalue("date_1", "01.01.2009");
    const std::vector<PreparedPage> pages = preview_pages("values.frf", &vars, nullptr);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].holds(QStringLiteral("ООО «Ромашка»/01.01.2009/dd/mm/yyyy hh:nn"), BandKind::ReportTitle));
}

TEST_F(RunnerTest, UnknownOrHiddenNamesFailThePreparing) {
    tb::set_hidden_param("report secret", "s3cr3t-value");
    tb::TParam vars;
    vars.setvalue("known", "1");
    struct case_ {
        const char* line;
        const char* logged;
    } cases[] = {
        {"[%report secret]", "Не найден параметр \"report secret\""},   // hidden: as if unknown
        {"[%no such parameter]", "Не найден параметр \"no such parameter\""},
        {"[$unknown]", "Не найден параметр \"unknown\""},
        {"[fdt('31.02.2024')]", "31.02.2024"},
        {"[nosuch(1)]", "nosuch"},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(c.line);
        write_template("bad.frf", QStringLiteral("<band kind=\"report-title\" name=\"T\" height=\"20\"><text name=\"X\" x=\"0\" "
                                                 "y=\"0\" width=\"100\" height=\"20\"><line>") +
                                      QString::fromUtf8(c.line) + QStringLiteral("</line></text></band>"));
        screen->clear();
        const std::string logged = failing_run("bad.frf", &vars, nullptr);
        EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
        EXPECT_EQ(logged.find("s3cr3t-value"), std::string::npos);
        EXPECT_EQ(runner.variables(), nullptr);
        EXPECT_FALSE(runner.running());
    }
}

TEST_F(RunnerTest, MissingTemplateAndMissingPrinter) {
    tb::TParam vars;
    auto t = rtest::sample_table();
    try {
        tb::run_report("nosuch.frf", "X", &vars, t.get(), 2);
        ADD_FAILURE() << "no error";
    } catch (const tb::e_error& e) {
        EXPECT_EQ(std::string(e.what()), "Не найден файл отчета \r" + dir.path() + "reports/nosuch.frf");
    }
    EXPECT_EQ(runner.variables(), nullptr);
    EXPECT_EQ(runner.ds_main.table(), nullptr);

    write_template("rows.frf", rows_body);
    tb::set_printer_check([] { return false; });
    try {
        tb::run_report("rows.frf", "X", &vars, t.get(), 2);
        ADD_FAILURE() << "no error";
    } catch (const tb::e_error& e) {
        EXPECT_EQ(std::string(e.what()), "В системе не установлен принтер по-умолчанию.  ");
    }
    EXPECT_EQ(runner.ds_main.table(), nullptr);
    tb::set_printer_check(nullptr);
    // Without a printer of the system the PDF printer is the default one.
    EXPECT_TRUE(tb::check_default_printer());
}

TEST_F(RunnerTest, ModeTwoShowsNothingAndModeOnePrintsEveryPageOnce) {
    write_template("rows.frf", rows_body);
    auto t = rtest::sample_table();
    for (int i = 0; i < 100; ++i) add_row(*t, "строка");
    tb::TParam vars;
    bool modal = false;
    tb::vcl::set_modal_hook([&](QWidget*) { modal = true; });
    tb::run_report("rows.frf", "X", &vars, t.get(), 2);
    EXPECT_FALSE(modal);
    EXPECT_TRUE(screen->boxes.empty());
    EXPECT_EQ(runner.rp_main.pageCount(), 0);

    const QString pdf = print_to("rows.pdf");
    tb::run_report("rows.frf", "X", &vars, t.get(), 1);
    EXPECT_FALSE(modal);
    EXPECT_EQ(rtest::pdf_page_count(pdf), 3);   // 40 + 100 x 20 + 20 pixels on pages of 960
}

TEST_F(RunnerTest, RunsOneAtATime) {
    write_template("rows.frf", rows_body);
    tb::TParam vars, other;
    auto t = rtest::sample_table();
    add_row(*t, "a");
    std::string refused;
    rtest::on_modal([&](QWidget* w) {
        try {
            tb::run_report("rows.frf", "Второй", &other, nullptr, 2);
        } catch (const tb::e_error& e) {
            refused = e.what();
        }
        // The first run still holds its own references.
        EXPECT_EQ(runner.variables(), &vars);
        EXPECT_EQ(runner.ds_main.table(), t.get());
        w->close();
    });
    tb::run_report("rows.frf", "Первый", &vars, t.get(), 0);
    EXPECT_EQ(refused, "Отчет уже формируется. Дождитесь окончания его работы.  ");
    EXPECT_FALSE(other.exists("print_time"));
    EXPECT_FALSE(runner.running());
}

TEST_F(RunnerTest, ChartMarkersAreExactAndPicturesGetTheLogo) {
    write_template("chart.frf", QStringLiteral(R"(
  <band kind="report-title" name="Title" height="300">
    <picture name="Chart" x="0" y="0" width="200" height="100"><line>DIAGRAMM_CURR</line></picture>
    <picture name="NoChart" x="0" y="100" width="200" height="100"><line>diagramm_curr</line></picture>
    <text name="Marker" x="0" y="200" width="200" height="20"><line>DIAGRAMM_CURR</line></text>
  </band>)"));
    auto t = std::make_unique<tb::TMemoTableX>();
    t->addfield("course_date", tb::ftDttm, 0);
    t->addfield("course_price", tb::ftPres, 0);
    for (int d = 1; d <= 5; ++d) {
        tb::TMemoRecdX* r = t->append();
        r->setdttmbyname("course_date", tb::encode_date(2024, 3, d));
        r->setfloatbyname("course_price", 90 + d);
    }
    tb::TParam vars;
    const std::vector<PreparedPage> pages = preview_pages("chart.frf", &vars, t.get());
    ASSERT_EQ(pages.size(), 1u);
    std::map<QString, const tb::report::DisplayItem*> by_name;
    for (const auto& i : pages[0].items) by_name[i.object] = &i;
    ASSERT_EQ(by_name.size(), 3u);
    EXPECT_TRUE(by_name["Chart"]->pictureDrawn);
    // Lower case is no marker: the object got the logo, here an empty one.
    EXPECT_FALSE(by_name["NoChart"]->pictureDrawn);
    // The marker line of a chart is blanked, also on a text object.
    EXPECT_EQ(by_name["Marker"]->text, QString());
}

}  // namespace
