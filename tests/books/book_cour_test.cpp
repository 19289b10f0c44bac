// The exchange-rate book opened from the main window's menu over a fresh
// database: the day's rates downloaded from a feed served on 127.0.0.1, the
// one-currency filter, the status text, the new-rate defaults, today's mark,
// the remembered start date and the refused right.
#include <gtest/gtest.h>

#include <QPushButton>

#include <cmath>
#include <filesystem>
#include <memory>

#include "app/main/main_window.h"
#include "books/book_cour.h"
#include "core/base/errors.h"
#include "core/base/formats.h"
#include "core/base/text_utils.h"
#include "core/params/app_params.h"
#include "core/params/user_profile.h"
#include "core/tables/memo_record.h"
#include "core/tables/tparam.h"
#include "pages/form_updt.h"
#include "shell/app_settings.h"
#include "shell/course_service.h"
#include "shell/except_handler.h"
#include "tests/books/books_fixture.h"
#include "tests/net/rate_feed.h"
#include "tests/net/scripted_server.h"
#include "ui/controls/dtpk_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/grid_images.h"
#include "ui/grid/memo_grid.h"
#include "ui/vcl/application.h"
#include "ui/windows/form_manager.h"
#include "ui/windows/memo_atom.h"

namespace {

using namespace tb;

class RateBook : public bookstest::books_test {
protected:
    void SetUp() override {
        books_test::SetUp();
        set_param("currency default", "1");
        // Only the dollar and the euro have signs; one more currency has none.
        db->execute("update currency set curr_sign='' where curr_id>3");
        old_server = app_settings().CourseServer;
        app_settings().CourseServer = "cbr";
        app_settings().ProxyServer.clear();
        old_site = course_site();
        origin = std::make_unique<nettest::resource_server>(
            nettest::rate_feed({{"USD", "1", "Доллар США", "75,5000"}, {"EUR", "1", "Евро", "90,2500"},
                                {"AUD", "1", "Австралийский доллар", "50,0000"}}),
            nettest::feed_modified);
        set_course_site(origin->origin());
        set_param("server place title", "Tallybrook");
        set_param("event_dateformat", event_dateformat());
        main = std::unique_ptr<TV_FormMainN>(create_form<TV_FormMainN>());
    }
    void TearDown() override {
        if (QPointer<TV_BookCourN> w = find_form<TV_BookCourN>()) delete w.data();
        main.reset();
        // The main window installed the exception log into this test's folder.
        UninstallExceptLog();
        app_settings().CourseServer = old_server;
        set_course_site(old_site);
        books_test::TearDown();
    }
    TV_BookCourN* open() {
        main->ClickItem("MM_BookCourN");
        vcl::process_messages();
        return find_form<TV_BookCourN>();
    }
    // Answers the date prompt with the day.
    void answer_date(const std::string& day) {
        on_modal([day](QWidget* w) {
            auto* d = dynamic_cast<TV_FormUpdtN*>(w);
            ASSERT_NE(d, nullptr);
            d->findChild<TDtpkX*>(QStringLiteral("DT_Date"))->setvalue(day);
            d->Button1->click();
        });
    }
    std::vector<std::vector<std::string>> rates() {
        return rows("select curr_in, curr_out, course_date, course_numb, course_price from course order by curr_in");
    }

    std::unique_ptr<TV_FormMainN> main;
    std::unique_ptr<nettest::resource_server> origin;
    std::string old_server, old_site;
};

TEST_F(RateBook, DownloadStoresTheFeedsRatesUnderTheChosenDay) {
    TV_BookCourN* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle().toStdString(), "Курсы валют");
    answer_date("05.03.2024 14:00");
    w->BT_InetClick();
    ASSERT_FALSE(origin->requests().empty());
    EXPECT_NE(origin->requests().back().find("date_req=05/03/2024"), std::string::npos);
    EXPECT_EQ(rates(), (std::vector<std::vector<std::string>>{{"2", "1", "05-MAR-2024", "1", "75.50000000000000"},
                                                              {"3", "1", "05-MAR-2024", "1", "90.25000000000000"}}));
    EXPECT_TRUE(box_texts().empty());
    EXPECT_FALSE(std::filesystem::exists(get_param("temp dir") + "courses.txt"));

    // The same day again: nothing new, one message per currency.
    answer_date("05.03.2024 18:00");
    w->BT_InetClick();
    EXPECT_EQ(rates().size(), 2u);
    const std::string dup = "Курс валюты на указанную дату уже существует в базе данных.  ";
    EXPECT_EQ(box_texts(), (std::vector<std::string>{dup + "\r\r" + dup}));
}

TEST_F(RateBook, TheFilterCurrencyAloneIsDownloaded) {
    TV_BookCourN* w = open();
    ASSERT_NE(w, nullptr);
    w->ma_main->findatom("curr_id")->setvalue("3");
    w->Refresh(3);
    answer_date("05.03.2024");
    w->BT_InetClick();
    EXPECT_EQ(rates(), (std::vector<std::vector<std::string>>{{"3", "1", "05-MAR-2024", "1", "90.25000000000000"}}));
}

TEST_F(RateBook, StatusNewRateDefaultsAndTodaysMark) {
    db->execute("insert into course (curr_in, curr_out, course_date, course_numb, course_price) values "
                "(2, 1, 'today', 1, 74)");
    db->execute("insert into course (curr_in, curr_out, course_date, course_numb, course_price) values "
                "(3, 1, '01.01.2024', 1, 88)");
    TV_BookCourN* w = open();
    ASSERT_NE(w, nullptr);
    w->ma_main->findatom("date_1")->setvalue("01.01.2020");
    w->ma_main->findatom("show_type")->setvalue("0");
    w->Refresh(3);
    EXPECT_EQ(w->SB_Main->text(3).toStdString(), " Курсы с 01.01.2020 по " + date_year_last() + " [Все]");
    ASSERT_EQ(w->mg_main->rowcount(), 2);

    // Today's rate is green in its date column; the older one is not.
    const int date_col = w->mg_main->itemcol(0);
    for (int i = 0; i < 2; ++i) {
        w->mg_main->preparecell(date_col, w->mg_main->recordrow(i), pm_nocurrent, vcl::Rect{0, 0, 145, 18});
        const bool today = std::floor(w->mg_main->getrecord(i)->getdttmbyname("course_date")) == std::floor(tb::today());
        EXPECT_EQ(w->mg_main->cellinfo.color == mark_green, today) << i;
        EXPECT_NE(w->mg_main->cellinfo.picture, nullptr);
    }

    // A new rate starts as a copy of the row under the cursor.
    std::string curr_in, price, out, numb;
    auto capture = [&](QWidget* d) {
        TParam* p = dynamic_cast<TV_FormUpdtN*>(d)->GetParams();
        curr_in = p->getvalue("det_curr_in");
        price = p->getvalue("det_course_price");
        out = p->getvalue("det_curr_out");
        numb = p->getvalue("det_course_numb");
        dynamic_cast<TV_FormUpdtN*>(d)->Button2->click();
    };
    const TMemoRecdX* current = w->Current();
    ASSERT_NE(current, nullptr);
    on_modal(capture);
    w->DoAppend();
    EXPECT_EQ(curr_in, current->gettextbyname("curr_in"));
    EXPECT_EQ(price, current->gettextbyname("course_price"));
    EXPECT_EQ(out, "1");
    EXPECT_EQ(numb, "null");
    EXPECT_EQ(rates().size(), 2u);   // cancelled

    // In an empty book: no currency and rate 1.
    w->ma_main->findatom("date_1")->setvalue("01.01.2030");
    w->Refresh(3);
    ASSERT_EQ(w->mg_main->rowcount(), 0);
    on_modal(capture);
    w->DoAppend();
    EXPECT_EQ(curr_in, "null");
    EXPECT_EQ(price, "1");
}

TEST_F(RateBook, StartDateIsRememberedAndRightSixIsAsked) {
    TV_BookCourN* w = open();
    ASSERT_NE(w, nullptr);
    w->ma_main->findatom("date_1")->setvalue("15.02.2023");
    w->close();
    vcl::process_messages();
    EXPECT_EQ(profile_read("V_BookCourN/date_1"), "15.02.2023");
    w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ma_main->findatom("date_1")->getvalue(), "15.02.2023");

    grant_only({});
    EXPECT_THROW(w->BT_InetClick(), e_abort);
    EXPECT_EQ(box_texts().back(), "Вы не можете редактировать справочник курсов валют.  ");
    EXPECT_TRUE(origin->requests().empty());
}

}  // namespace
