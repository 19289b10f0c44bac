// The main window's menu items that open the reports and the journal.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <functional>

#include "app/main/main_window.h"
#include "core/params/app_params.h"
#include "reports/reports.h"
#include "tests/reports/report_fixture.h"
#include "ui/vcl/application.h"
#include "ui/vcl/screen.h"
#include "ui/windows/form_manager.h"

namespace {

using namespace tb;

std::vector<std::string> menu_texts(QMenuBar* bar, const QString& title) {
    std::vector<std::string> out;
    for (QAction* a : bar->actions())
        if (a->text() == title && a->menu())
            for (QAction* item : a->menu()->actions())
                out.push_back(item->isSeparator() ? "-" : item->text().toStdString());
    return out;
}

class ReportMenu : public reptest::report_test {
protected:
    void TearDown() override {
        delete main;
        vcl::Screen::set_mdi_area(mdi);
        report_test::TearDown();
    }
    TV_FormMainN* main = nullptr;
};

TEST_F(ReportMenu, EveryItemOpensItsWindowOnce) {
    set_param("server place title", "");
    main = create_form<TV_FormMainN>();
    main->show_form();
    EXPECT_EQ(menu_texts(main->MM_MainN, QStringLiteral("Отчеты")),
              (std::vector<std::string>{"Остатки на дату", "Расход за период", "Покупки за период по товарам",
                                        "Покупки за период по классам", "Приход и расход по месяцам", "-",
                                        "Долги по кредитам", "Динамика курса валюты"}));
    struct item_case {
        const char* item;
        std::function<vcl::Form*()> find;
    } cases[] = {
        {"MM_ReptRemsN", [] { return find_form<TV_TotlRemsN>(); }},
        {"MM_ReptOutsN", [] { return find_form<TV_TotlOutsN>(); }},
        {"MM_ReptTovrN", [] { return find_form<TV_TotlTovrN>(); }},
        {"MM_ReptKlasN", [] { return find_form<TV_TotlKlasN>(); }},
        {"MM_ReptItogN", [] { return find_form<TV_TotlItogN>(); }},
        {"MM_ReptCredN", [] { return find_form<TV_TotlCredN>(); }},
        {"MM_ReptCurrN", [] { return find_form<TV_TotlCurrN>(); }},
        {"MM_ServHistN", [] { return find_form<TV_ServHistN>(); }},
    };
    for (const item_case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(c.find(), nullptr);
        main->ClickItem(c.item);
        vcl::Form* opened = c.find();
        ASSERT_NE(opened, nullptr);
        // A second click brings the same window forward.
        main->ClickItem(c.item);
        EXPECT_EQ(c.find(), opened);
    }
}

}  // namespace
