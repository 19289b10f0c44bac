// What every report window does when it opens: the right it asks, the base
// currency it needs, its captions and its help page.
#include <gtest/gtest.h>

#include <QPointer>

#include <functional>

#include "core/base/errors.h"
#include "core/base/formats.h"
#include "core/params/help_path.h"
#include "reports/serv_hist.h"
#include "reports/totl_cred.h"
#include "reports/totl_curr.h"
#include "reports/totl_itog.h"
#include "reports/totl_outs.h"
#include "reports/totl_rems.h"
#include "reports/totl_tovr.h"
#include "shell/child_forms.h"
#include "tests/reports/report_fixture.h"
#include "ui/vcl/application.h"
#include "ui/vcl/screen.h"
#include <QApplication>

namespace {

using namespace tb;

// Opens a window of the class; the window (null when it refused) and the
// caption after the first refresh.
struct opener {
    const char* name;
    int right;
    bool needs_base;
    const char* caption;
    std::function<TV_ReptCustN*()> open;
};

template <class W>
std::function<TV_ReptCustN*()> open_as() {
    return [] {
        QPointer<W> w;
        ShowChildForm(w);
        return w.data();
    };
}

// The first day of the computer's month (months back) or year (years back).
std::string first_day(int months_back, bool year) {
    int y, m, d;
    decode_date(today(), y, m, d);
    if (year) return date_to_str(encode_date(y - months_back, 1, 1));
    m -= months_back;
    if (m < 1) m += 12, --y;
    return date_to_str(encode_date(y, m, 1));
}

const opener windows[] = {
    {"balances", 2000, true, "Остатки на 14.03.2024", open_as<TV_TotlRemsN>()},
    {"expenses", 2001, true, "Расход с {m0} по 14.03.2024", open_as<TV_TotlOutsN>()},
    {"goods", 2002, true, "Покупки с {m0} по 14.03.2024", open_as<TV_TotlTovrN>()},
    {"classes", 2003, true, "Покупки с {m0} по 14.03.2024", open_as<TV_TotlKlasN>()},
    {"credits", 2004, true, "Долги по кредитам с {y1} по 14.03.2024", open_as<TV_TotlCredN>()},
    {"rates", 2005, true, "Динамика курса валюты с 13.02.2024 по 14.03.2024", open_as<TV_TotlCurrN>()},
    {"monthly", 2006, true, "Приход и расход по месяцам с {y0} по 14.03.2024", open_as<TV_TotlItogN>()},
    {"journal", 96, false, "Журнал с {m1} по 14.03.2024", open_as<TV_ServHistN>()},
};

// The caption with the computer's first days put in.
std::string expected_caption(std::string caption) {
    const std::pair<const char*, std::string> days[] = {
        {"{m0}", first_day(0, false)}, {"{m1}", first_day(1, false)}, {"{y0}", first_day(0, true)},
        {"{y1}", first_day(1, true)}};
    for (const auto& [mark, day] : days)
        if (auto p = caption.find(mark); p != std::string::npos) caption.replace(p, 4, day);
    return caption;
}

class ReportWindows : public reptest::report_test {
protected:
    void close_all() {
        for (vcl::Form* f : std::vector<vcl::Form*>(vcl::Screen::forms()))
            if (dynamic_cast<TV_ReptCustN*>(f)) delete f;
        vcl::process_messages();
    }
};

TEST_F(ReportWindows, EachOpensWithItsCaptionAndHelpPage) {
    for (const opener& o : windows) {
        SCOPED_TRACE(o.name);
        TV_ReptCustN* w = o.open();
        ASSERT_NE(w, nullptr);
        // The computer's clock gives the first days, the server's today the
        // end of the period.
        EXPECT_EQ(w->Caption().toStdString(), expected_caption(o.caption));
        std::string page;
        w->GetHelpPage(page);
        EXPECT_EQ(page, o.right == 96 ? "" : GetHelpPath("reports.html"));
        close_all();
    }
}

TEST_F(ReportWindows, TwoBaseCurrenciesKeepEveryReportButTheJournalClosed) {
    sql("update currency set curr_flag='Y' where curr_id=2");
    for (const opener& o : windows) {
        SCOPED_TRACE(o.name);
        screen->boxes.clear();
        TV_ReptCustN* w = nullptr;
        try {
            w = o.open();
        } catch (const e_abort&) {
        }
        EXPECT_EQ(w != nullptr, !o.needs_base);
        EXPECT_EQ(screen->boxes.empty(), !o.needs_base);
        close_all();
    }
}

TEST_F(ReportWindows, WithoutItsRightNoWindowOpens) {
    sql("delete from detailschema where sch_id=2");
    login_as(3);
    for (const opener& o : windows) {
        SCOPED_TRACE(o.name);
        screen->boxes.clear();
        EXPECT_THROW(o.open(), e_abort);
        ASSERT_EQ(screen->boxes.size(), 1u);
        EXPECT_EQ(screen->boxes[0].text,
                  o.right == 96 ? "Вы не можете просматривать журнал.  " : "Вы не можете просматривать этот отчет.  ");
        EXPECT_TRUE(vcl::Screen::forms().empty() || !dynamic_cast<TV_ReptCustN*>(vcl::Screen::forms().back()));
    }
}

}  // namespace
