// The printed forms: every report's template prepared by the report runner
// over the seeded household, previewed and printed to a PDF file.
#include <gtest/gtest.h>

#include <QPointer>

#include <functional>

#include "app/shell/child_forms.h"
#include "platform/report/prepared_page.h"
#include "reports/totl_rems.h"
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

}  // namespace
