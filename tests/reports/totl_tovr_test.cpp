// Purchases by goods and by goods classes over the seeded household.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <iterator>
#include <vector>

#include "core/base/progress.h"
#include "core/tables/memo_record.h"
#include "reports/totl_outs.h"
#include "reports/totl_rems.h"
#include "reports/totl_tovr.h"
#include "shell/app_settings.h"
#include "shell/child_forms.h"
#include "tests/reports/report_fixture.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/grid_images.h"
#include "ui/vcl/application.h"
#include "ui/vcl/progress_window.h"
#include "ui/vcl/qt_display.h"

namespace {

using namespace tb;

class Purchases : public reptest::report_test {
protected:
    template <class W>
    void open(QPointer<W>& w) {
        ASSERT_TRUE(ShowChildForm(w));
        w->ma_main->findatom("date_1")->setvalue("01.03.2024");
        w->Refresh(3);
    }
    template <class W>
    static void choose(W& w, const char* atom, const char* value, int level) {
        w.ma_main->findatom(atom)->setvalue(value);
        w.Refresh(level);
    }
    // That many fixed expenses of 1 rub. from the wallet on 12.03.2024, one
    // line each.
    void add_expenses(int n) {
        sql("execute block as declare variable i integer = 0; begin while (i < " + std::to_string(n) +
            ") do begin insert into moving (moving_id, moving_type, moving_num, moving_date, cont_out, sklad_out, "
            "cont_in, sklad_in, curr_id, moving_sum, cont_writer) values (1000 + :i, 2, :i, '12.03.2024 08:00', 1, "
            "10, 4, 13, 1, 1, 1); insert into detailmoving (moving_id, tovar_id, detail_total, detail_price, "
            "detail_sum) values (1000 + :i, 101, 1, 1, 1); i = i + 1; end end");
    }
    static std::vector<std::string> lines(const t_grid& g) {
        std::vector<std::string> out;
        for (int i = 0; i < g.rowcount(); ++i)
            out.push_back(g.getrecord(i)->gettextbyname("v_tovar_name") + " " +
                          g.getrecord(i)->gettextbyname("v_detail_sum") + " " +
                          g.getrecord(i)->gettextbyname("v_curr_display"));
        return out;
    }
};

TEST_F(Purchases, GoodsLinesByClassAndGroupWithTotalsPerCurrency) {
    QPointer<TV_TotlTovrN> w;
    open(w);
    EXPECT_EQ(w->Caption().toStdString(), "Покупки с 01.03.2024 по 14.03.2024");
    struct filter_case {
        const char *klass, *group;
        std::vector<std::string> lines;
        const char* totals;
    } cases[] = {
        {"null", "null", {"Лампа 50 руб.", "Хлеб 30 руб.", "Лампа 20 $"}, "80.00 руб.     20.00 $"},
        {"null", "B", {"Лампа 50 руб.", "Лампа 20 $"}, "50.00 руб.     20.00 $"},
        {"null", "C", {"Лампа 50 руб.", "Лампа 20 $"}, "50.00 руб.     20.00 $"},   // the second group of a list
        {"20", "null", {"Хлеб 30 руб."}, "30.00 руб."},
        {"20", "B", {}, ""},
    };
    // Lines written after the load stay out: class and group only hide rows.
    sql("insert into detailmoving (moving_id, tovar_id, detail_total, detail_price, detail_sum) values (7, 101, 1, 5, "
        "5)");
    for (const filter_case& c : cases) {
        SCOPED_TRACE(std::string(c.klass) + "/" + c.group);
        w->ma_main->findatom("klass")->setvalue(c.klass);
        choose(*w, "group", c.group, 1);
        EXPECT_EQ(lines(*w->mg_main), c.lines);
        EXPECT_EQ(w->GetParams()->getvalue("sum_v_detail_sum"), c.totals);
        EXPECT_EQ(w->SB_Main->text(3).toStdString(), std::string(" ИТОГО: ") + c.totals);
    }
}

TEST_F(Purchases, ClassSumsInTheBaseCurrencyWithShares) {
    QPointer<TV_TotlKlasN> w;
    open(w);
    auto classes = [&] {
        std::vector<std::string> out;
        for (int i = 0; i < w->table->count(); ++i) {
            const TMemoRecdX* r = w->table->get_item(i);
            char percent[16];
            std::snprintf(percent, sizeof percent, "%.2f", r->getfloatbyname("v_klass_percent"));
            out.push_back(r->gettextbyname("v_klass_name") + " " + r->gettextbyname("v_klass_sum") + " " + percent);
        }
        return out;
    };
    // The dollar lamp at the rate of 11.03.2024 (93.50); no row for a class
    // without purchases.
    EXPECT_EQ(classes(), (std::vector<std::string>{"Еда 30 1.54", "Дом 1920 98.46"}));
    EXPECT_DOUBLE_EQ(w->GetParams()->getfloat("sum_v_klass_sum"), 1950);
    EXPECT_EQ(w->SB_Main->text(3).toStdString(), "  ИТОГО: 1 950.00   Покупатель: Все");
    // Another buyer: the kept lines give no class.
    choose(*w, "cont_id", "4", 2);
    EXPECT_TRUE(classes().empty());
    EXPECT_EQ(w->SB_Main->text(3).toStdString(), "  ИТОГО: 0.00   Покупатель: Магазин");
    choose(*w, "cont_id", "1", 2);
    EXPECT_EQ(classes(), (std::vector<std::string>{"Еда 30 1.54", "Дом 1920 98.46"}));
}

TEST_F(Purchases, APurchaseAtTheFirstMomentOfThePeriodIsLeftOut) {
    sql("update moving set moving_date='01.03.2024' where moving_id=7");
    QPointer<TV_TotlTovrN> goods;
    open(goods);
    EXPECT_EQ(lines(*goods->mg_main), (std::vector<std::string>{"Лампа 50 руб.", "Хлеб 30 руб."}));
    QPointer<TV_TotlKlasN> classes;
    open(classes);
    EXPECT_EQ(reptest::column_texts(*classes->table, "v_klass_sum"), (std::vector<std::string>{"30", "50"}));
}

// The paying account of a line is green when the user paid it, and only
// while the user's own accounts are to be marked.
TEST_F(Purchases, TheUsersOwnPayingAccountsAreGreen) {
    sql("insert into moving (moving_id, moving_type, moving_num, moving_date, cont_out, sklad_out, cont_in, "
        "sklad_in, curr_id, moving_sum, cont_writer) values (53, 2, 9, '13.03.2024', 4, 13, 1, 10, 1, 15, 1)");
    sql("insert into detailmoving (moving_id, tovar_id, detail_total, detail_price, detail_sum) values (53, 101, 1, "
        "15, 15)");
    app_settings().SelectSelfSklads = "1";
    QPointer<TV_TotlTovrN> w;
    open(w);
    t_grid& g = *w->mg_main;
    int col = -1;
    for (int i = 0; i < g.Columns().count(); ++i)
        if (g.Columns().getitem(i)->FieldName() == "v_sklad_outname") col = g.itemcol(i);
    ASSERT_GE(col, 0);
    const auto colour = [&](int row) {
        g.preparecell(col, g.recordrow(row), pm_nocurrent, vcl::Rect());
        return g.cellinfo.color;
    };
    int shop = 0;
    for (int row = 0; row < g.rowcount(); ++row) {
        const bool shops = g.getrecord(row)->gettextbyname("v_sklad_outname") == "Касса магазина";
        shop += shops;
        EXPECT_EQ(colour(row), shops ? vcl::clWindow : mark_green) << row;
    }
    EXPECT_EQ(shop, 1);
    app_settings().SelectSelfSklads = "0";
    for (int row = 0; row < g.rowcount(); ++row) EXPECT_EQ(colour(row), vcl::clWindow) << row;
    app_settings().SelectSelfSklads = "1";
}

}  // namespace

namespace {

// Long loads under the real progress window: the windows repaint while the
// rows come; Esc ends the list of goods lines with the lines read so far.
TEST_F(Purchases, ALongListOfLinesRepaintsAndEscKeepsTheLinesRead) {
    constexpr int kLines = 3000;
    add_expenses(kLines);
    qt_display real;
    set_progress_delay(0);
    int ticks = 0;
    QTimer ticker;
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (progress_active()) ++ticks;
    });
    ticker.start();

    QPointer<TV_TotlTovrN> goods;
    open(goods);
    EXPECT_EQ(goods->table->count(), kLines + 3);
    EXPECT_GT(ticks, 0);
    QCoreApplication::postEvent(goods.data(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    goods->Refresh(3);
    ASSERT_TRUE(goods);
    EXPECT_GT(goods->table->count(), 0);
    EXPECT_LT(goods->table->count(), kLines);
    EXPECT_NE(goods->GetParams()->getvalue("sum_v_detail_sum").find(" руб."), std::string::npos);
    ticker.stop();
    set_progress_delay(500);
}

// The totals reports under the real progress window: over a long reading
// the bar shows and the windows repaint; Esc ends the reading and the
// report keeps the totals and the period it showed (a total over part of
// the documents would mislead); the next refresh reads them all.
TEST_F(Purchases, ALongReadingOfATotalsReportShowsTheBarAndEscKeepsWhatItShowed) {
    constexpr int kDocuments = 3000;
    QPointer<TV_TotlRemsN> balances;
    QPointer<TV_TotlOutsN> expenses;
    QPointer<TV_TotlKlasN> classes;
    ASSERT_TRUE(ShowChildForm(balances));
    open(expenses);
    open(classes);
    auto wallet = [](const TMemoTableX& t, const char* field) {
        for (int i = 0; i < t.count(); ++i)
            if (const TMemoRecdX* r = t.get_item(i);
                r->visible && r->getintbyname("v_sklad_id") == 10 && r->getintbyname("v_curr_id") == 1)
                return r->getfloatbyname(field);
        return -1.0;
    };
    struct report_case {
        TV_ReptCustN* window;
        // A period atom typed anew before the refresh Esc ends, and its
        // value before.
        const char *changed_atom, *typed, *shown;
        std::function<double()> total;   // each new document adds 1 to it
    } cases[] = {
        {balances.data(), "date_2", "13.03.2024", "14.03.2024", [&] { return wallet(*balances->table, "v_total_out"); }},
        {expenses.data(), "date_1", "02.03.2024", "01.03.2024", [&] { return wallet(*expenses->table, "v_total_out"); }},
        {classes.data(), "date_1", "02.03.2024", "01.03.2024",
         [&] { return classes->GetParams()->getfloat("sum_v_klass_sum"); }},
    };
    std::vector<double> before;
    std::vector<QString> captions;
    for (const report_case& c : cases) {
        before.push_back(c.total());
        captions.push_back(c.window->Caption());
    }
    add_expenses(kDocuments);

    qt_display real;
    set_progress_delay(0);
    struct seen_during_load {
        int ticks = 0;
        bool bar_shown = false;
    } seen;
    QTimer ticker;
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (!progress_active()) return;
        ++seen.ticks;
        seen.bar_shown = seen.bar_shown || real.progress().isVisible();
    });
    ticker.start();
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const report_case& c = cases[k];
        SCOPED_TRACE(c.window->metaObject()->className());
        c.window->ma_main->findatom(c.changed_atom)->setvalue(c.typed);
        seen = {};
        QCoreApplication::postEvent(c.window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        vcl::guarded([&] { c.window->Refresh(3); });
        EXPECT_TRUE(seen.bar_shown);
        EXPECT_GT(seen.ticks, 0);
        EXPECT_TRUE(c.window->isVisible());   // Esc went to the reading, not to the window
        EXPECT_FALSE(real.progress().isVisible());
        EXPECT_EQ(c.total(), before[k]);
        EXPECT_EQ(c.window->Caption(), captions[k]);
        // Typed anew, the period is read in full.
        c.window->ma_main->findatom(c.changed_atom)->setvalue(c.shown);
        seen = {};
        vcl::guarded([&] { c.window->Refresh(3); });
        EXPECT_TRUE(seen.bar_shown);
        EXPECT_EQ(c.total(), before[k] + kDocuments);
        EXPECT_EQ(c.window->Caption(), captions[k]);
    }
    ticker.stop();
    set_progress_delay(500);
}

}  // namespace
