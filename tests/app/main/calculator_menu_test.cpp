// The currency calculator from the main window's "Сервис" menu: the stored
// rate preset, the rate fetched from a feed served on 127.0.0.1 and the
// calculator menu.
#include <gtest/gtest.h>

#include <QLineEdit>

#include <filesystem>

#include "app/main/main_window.h"
#include "core/params/app_params.h"
#include "pages/calc_menu.h"
#include "pages/form_updt.h"
#include "shell/app_settings.h"
#include "shell/course_service.h"
#include "tests/app/main/main_fixture.h"
#include "tests/net/rate_feed.h"
#include "tests/net/scripted_server.h"
#include "ui/controls/comb_m.h"
#include "ui/controls/dtpk_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/windows/cust_form.h"

namespace {

class Calculator : public maintest::start_test {};

std::string text_of(tb::TV_FormUpdtN& d, const char* name) {
    return d.findChild<QLineEdit*>(QString::fromLatin1(name))->text().toStdString();
}

TEST_F(Calculator, OpensFromTheMenuWithTheStoredRateFetchesAndCalculates) {
    connect_and_login();
    std::filesystem::create_directories(tb::get_param("temp dir"));   // made at start-up
    db->execute("insert into course (curr_in, curr_out, course_date, course_numb, course_price) values "
                "(2, 1, '01.01.2020', 1, 80)");
    nettest::resource_server origin(
        nettest::rate_feed({{"USD", "1", "Доллар США", "75,0"}, {"EUR", "1", "Евро", "90,0"}}),
        nettest::feed_modified);
    const std::string old_site = tb::course_site();
    tb::set_course_site(origin.origin());
    tb::app_settings().CourseServer = "cbr";
    tb::app_settings().ProxyServer.clear();

    std::vector<std::string> seen;
    maintest::modal_driver driver({[&seen](QWidget* w) {
        auto* d = dynamic_cast<tb::TV_FormUpdtN*>(w);
        if (!d) return false;
        seen.push_back(d->windowTitle().toStdString());
        try {
        seen.push_back(text_of(*d, "CB_Rate"));   // RUB to RUB
        d->findChild<tb::TCombM*>(QStringLiteral("CB_ReceivedCurr"))->locate("curr_id", "2");
        seen.push_back(text_of(*d, "CB_Rate"));   // the stored 80 roubles a dollar
        d->findChild<tb::TCombM*>(QStringLiteral("CB_AmountCurr"))->locate("curr_id", "3");
        d->findChild<tb::TDtpkX*>(QStringLiteral("DT_Date"))->setvalue("02.03.2024");
        auto* rate = d->findChild<tb::TCombM*>(QStringLiteral("CB_Rate"));
        rate->OnEllipsisClick(rate);
        seen.push_back(text_of(*d, "CB_Rate"));   // fetched: euro in dollars
        d->findChild<QLineEdit*>(QStringLiteral("ED_Amount"))->setText(QStringLiteral("50"));
        tb::apply_calc_item(*d, "Сумма * Курс");
        seen.push_back(text_of(*d, "ED_Received"));
        } catch (const std::exception& e) {
            seen.push_back(std::string("error: ") + e.what());
        }
        d->Button1->click();
        return true;
    }});
    auto* main = tb::create_form<tb::TV_FormMainN>();
    main->ClickItem("MM_ServCourN");
    delete main;
    tb::set_course_site(old_site);
    EXPECT_EQ(seen, (std::vector<std::string>{" Калькулятор валют", "1.00", "80.00", "1.20", "60.00"}));
}

}  // namespace
