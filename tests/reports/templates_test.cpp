// The printed forms: every report's template prepared by the report runner
// over the seeded household, previewed and printed to a PDF file.
#include <gtest/gtest.h>

#include <QPointer>

#include <functional>

#include "platform/report/prepared_page.h"
#include "reports/totl_cred.h"
#include "reports/totl_curr.h"
#include "reports/totl_itog.h"
#include "reports/totl_outs.h"
#include "reports/totl_rems.h"
#include "reports/totl_tovr.h"
#include "shell/child_forms.h"
#include "tests/reports/report_fixture.h"
#include "ui/controls/simple_controls.h"
#include "ui/report/reports_x.h"

namespace {

using namespace tb;
using report::PreparedPage;

class Templates : public reptest::report_test {
protected:
    // The pages the preview button prepares for the window.
    std::vector<PreparedPage> preview(TV_CustDataM& window) {
        std::vector<PreparedPage> pages;
        on_modal([&](QWidget* w) {
            pages = runner->rp_main.pages();
            w->close();
        });
        window.BT_PrevClick(window.BT_Prev);
        return pages;
    }
    // Prints through the print button into a PDF file; its page count.
    int print(TV_CustDataM& window, const std::string& file) {
        const QString pdf = print_to(file);
        window.BT_PrevClick(window.BT_Prnt);
        return reptest::pdf_page_count(pdf);
    }
    static bool holds(const std::vector<PreparedPage>& pages, const QString& text) {
        for (const PreparedPage& p : pages)
            for (const QString& t : reptest::page_texts(p))
                if (t.contains(text)) return true;
        return false;
    }
    void SetUp() override {
        report_test::SetUp();
        runner = std::make_unique<TV_ReportsX>();
    }
    void TearDown() override {
        runner.reset();
        report_test::TearDown();
    }
    // The picture object of the name drew a picture, and no page prints
    // the marker.
    static bool chart_drawn(const std::vector<PreparedPage>& pages, const QString& marker) {
        bool drawn = false;
        for (const PreparedPage& p : pages)
            for (const report::DisplayItem& i : p.items) {
                if (i.kind == report::ObjectKind::Picture && i.object == QStringLiteral("Chart")) drawn = i.pictureDrawn;
                if (i.text.contains(marker)) return false;
            }
        return drawn;
    }
    // Opens the window over the period from 01.03.2024, previews it and
    // prints it: every text is on the pages, the PDF has the page count.
    template <class W>
    std::vector<PreparedPage> check(const std::string& file, std::vector<const char*> texts, int page_count = 1,
                                    const char* d1 = "01.03.2024") {
        QPointer<W> w;
        EXPECT_TRUE(ShowChildForm(w));
        if (!w) return {};
        if (t_atom* a = w->ma_main->findatom("date_1")) a->setvalue(d1);
        w->Refresh(3);
        const std::vector<PreparedPage> pages = preview(*w);
        EXPECT_EQ(static_cast<int>(pages.size()), page_count) << file;
        texts.push_back("стр. 1 из ");
        texts.push_back("Напечатано: ");
        for (const char* text : texts) EXPECT_TRUE(holds(pages, QString::fromUtf8(text))) << file << ": " << text;
        EXPECT_EQ(print(*w, file + ".pdf"), page_count) << file;
        return pages;
    }
    std::unique_ptr<TV_ReportsX> runner;
};

TEST_F(Templates, BalancesAndTheAccountCard) {
    QPointer<TV_TotlRemsN> w;
    ASSERT_TRUE(ShowChildForm(w));
    const std::vector<PreparedPage> pages = preview(*w);
    ASSERT_EQ(pages.size(), 1u);
    for (const char* text : {"Остатки на 14.03.2024", "на 14.03.2024", " 2 920.00 ", "Кошелек", "стр. 1 из 1"})
        EXPECT_TRUE(holds(pages, QString::fromUtf8(text))) << text;
    EXPECT_EQ(print(*w, "totlrems.pdf"), 1);

    w->mg_main->setrow(w->mg_main->recordrow(2));
    std::vector<PreparedPage> card;
    int printed = 0;
    on_modal([&](QWidget* window) {
        auto* d = dynamic_cast<TV_RemsDetlN*>(window);
        card = preview(*d);
        printed = print(*d, "remsdetl.pdf");
        window->close();
    });
    w->BT_DetlClick();
    EXPECT_EQ(printed, 1);
    for (const char* text : {"Карточка счета Администратор", " 1 500.00 ", "2 500.00", "580.00", "стр. 1 из 1"})
        EXPECT_TRUE(holds(card, QString::fromUtf8(text))) << text;
}

TEST_F(Templates, PurchasesByGoodsAndByClassesWithThePie) {
    check<TV_TotlTovrN>("totltovr", {"Покупки с 01.03.2024 по 14.03.2024", "Лампа", " 50.00 ",
                                     "80.00 руб.     20.00 $"});
    const std::vector<PreparedPage> pages =
        check<TV_TotlKlasN>("totlklas", {"Покупки с 01.03.2024 по 14.03.2024", " 1 920.00 ", "1 950.00", "Все"});
    EXPECT_TRUE(chart_drawn(pages, QStringLiteral("DIAGRAMM_KLASS")));
}

TEST_F(Templates, CreditDebts) {
    check<TV_TotlCredN>("totlcred", {"Долги по кредитам с 01.01.2024 по 14.03.2024", "Банк", "16.03.2024",
                                     " 1 000.00 ", " 300.00 "},
                        1, "01.01.2024");
}

TEST_F(Templates, ExchangeRatesWithTheirChart) {
    const std::vector<PreparedPage> pages =
        check<TV_TotlCurrN>("totlcurr", {"Динамика курса валюты с 01.03.2024 по 14.03.2024", "Доллар США", "93.8",
                                         "14.03.2024"});
    EXPECT_TRUE(chart_drawn(pages, QStringLiteral("DIAGRAMM_CURR")));
}

TEST_F(Templates, AListLongerThanAPageRepeatsItsColumnHeader) {
    sql("execute block as declare variable i integer = 1; begin while (i <= 60) do begin "
        "insert into course (curr_in, curr_out, course_date, course_numb, course_price) values "
        "(2, 1, cast('05.02.2024' as timestamp) - :i, 1, 80 + :i * 0.1); i = i + 1; end end");
    const std::vector<PreparedPage> pages =
        check<TV_TotlCurrN>("totlcurr-long", {"Динамика курса валюты с 01.12.2023 по 14.03.2024", "стр. 3 из 3"}, 3,
                            "01.12.2023");
    ASSERT_EQ(pages.size(), 3u);
    for (int page : {0, 1}) {
        bool header = false;
        for (const report::DisplayItem& i : pages[page].items)
            if (i.band == report::BandKind::ColumnHeader && i.text == QStringLiteral("Курс")) header = true;
        EXPECT_TRUE(header) << page;
    }
}

TEST_F(Templates, MonthlyIncomeAndExpense) {
    check<TV_TotlItogN>("totlitog", {"Приход и расход по месяцам с 01.03.2024 по 14.03.2024", "2024 г. март",
                                     " 1 950.00 ", "-450.00"});
}

TEST_F(Templates, ExpensesAndTheirDetails) {
    check<TV_TotlOutsN>("totlouts", {"Расход с 01.03.2024 по 14.03.2024", "Кошелек", " 580.00 ", " 30.00 "});
    QPointer<TV_TotlOutsN> w = find_form<TV_TotlOutsN>();
    ASSERT_TRUE(w);
    w->mg_main->setrow(w->mg_main->recordrow(1));
    std::vector<PreparedPage> details;
    int printed = 0;
    on_modal([&](QWidget* window) {
        auto* d = dynamic_cast<TV_OutsDetlN*>(window);
        details = preview(*d);
        printed = print(*d, "outsdetl.pdf");
        window->close();
    });
    w->BT_DetlClick();
    EXPECT_EQ(printed, 1);
    for (const char* text : {"Расход со счета Администратор\\Кошелек\\RUB с 01.03.2024 по 14.03.2024",
                             "Выплата по кредиту", " 200.00 ", "580.00", "стр. 1 из 1"})
        EXPECT_TRUE(holds(details, QString::fromUtf8(text))) << text;
}

}  // namespace
