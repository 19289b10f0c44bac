// The balances with the account card, the expenses report and the
// purchases by goods and by classes over the whole history of the
// generated households of 10,000, 100,000 and 1,000,000 money documents
// (bench/household.h): each real window refreshed (its statements, the
// merges and the totals), against the bare engine fetch of the statements
// it ran and of the books its names come from, the two run alternately in
// one process; the peak memory of the purchases by goods; and the keyed
// merge of two sorted tables against a plain merge of two vectors of the
// same keys. Run in a Release build (tools/build bench).
#include <benchmark/benchmark.h>

#include <QPointer>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/alternating.h"
#include "bench/desk.h"
#include "core/db/memo_facade.h"
#include "core/tables/memo_record.h"
#include "reports/report_base.h"
#include "reports/report_frame.h"
#include "reports/totl_outs.h"
#include "reports/totl_rems.h"
#include "reports/totl_tovr.h"
#include "shell/child_forms.h"
#include "ui/grid/memo_grid.h"
#include "ui/vcl/application.h"
#include "ui/windows/memo_atom.h"

namespace {

using tbbench::open_desk;

std::string size_name(int documents) { return std::to_string(documents / 1000) + "k"; }

// A report window over the household's whole history.
template <class W>
QPointer<W> open_report(const tbbench::household& h) {
    QPointer<W> w;
    tb::ShowChildForm(w);
    if (tb::t_atom* a = w->ma_main->findatom("date_1")) a->setvalue(tbbench::add_days(h.first_day, -1));
    w->ma_main->findatom("date_2")->setvalue(h.last_day);
    w->Refresh(3);
    return w;
}

template <class W>
void close_report(QPointer<W>& w) {
    if (w) delete w.data();
    tb::vcl::process_messages();
}

// The account-and-currency frame the balances and the expenses reports
// start from, and the initial balances, as those reports build them.
std::string frame(const char* amounts, const char* tail) { return tb::frame_select(tbbench::kUser, amounts, tail); }
std::string initial_balances(const tbbench::household& h) {
    return std::string("select moving_date,sklad_in,moving_sopl,curr_id from moving where moving_type=20 and "
                       "moving_fix='Y'   and (cont_writer=") +
           tbbench::kUser + " or moving_flag<>'P')  and moving_date<='" + h.last_day + "'";
}

// One report: its window refreshed against the statements fetched bare.
// The statements are read from the window after a first refresh.
template <class W>
void compare(benchmark::State& state, const char* what, double goal,
             const std::function<std::vector<std::string>(W&, const tbbench::household&)>& statements,
             bool goods_book, const std::function<void(W&)>& after = {}) {
    const int documents = static_cast<int>(state.range(0));
    const tbbench::household& h = open_desk(documents);
    QPointer<W> w = open_report<W>(h);
    const std::vector<std::string> sql = statements(*w, h);
    const std::vector<double> s = tbbench::alternate(
        state, {{"window", {}, [&] {
                     w->Refresh(3);
                     if (after) after(*w);
                 }},
                {"engine", {}, [&] {
                     for (const std::string& q : sql) tbbench::bare_fetch(q);
                     tbbench::fetch_books(goods_book);
                 }}});
    state.counters["rows"] = w->table->count();
    close_report(w);
    tbbench::info_line(std::string(what) + ", s, " + size_name(documents), s[0]);
    tbbench::info_line("engine fetch of its statements, s, " + size_name(documents), s[1]);
    tbbench::goal_line(std::string(what) + " / engine fetch, " + size_name(documents), s[0] / s[1], goal, false);
}

// The card of the admin's wallet in the base currency, one of the accounts
// that carry the most movements.
void build_wallet_card(tb::TV_TotlRemsN& w) {
    auto card = tb::memo_create(0);
    for (int i = 0; i < w.table->count(); ++i) {
        const tb::TMemoRecdX* r = w.table->get_item(i);
        if (r && r->getintbyname("v_curr_id") == 1 && r->getintbyname("v_sklad_id") == 10) {
            static_cast<tb::t_totlrems&>(*w.data).buildcard(*card, *r);
            benchmark::DoNotOptimize(card->count());
        }
    }
}

// The frame, the initial balances and the movements the balances read.
std::vector<std::string> balances_statements(tb::TV_TotlRemsN& w, const tbbench::household& h) {
    return {frame(",0.00           as v_remain       ,0.00           as v_total_in     "
                  ",0.00           as v_total_out    ,0.00           as v_total_remain ",
                  " ,cast(null as date) as v_remain_date"),
            initial_balances(h), w.table->sqltext().text()};
}

void BM_Balances(benchmark::State& state) {
    compare<tb::TV_TotlRemsN>(state, "balances", 1.5, balances_statements, false);
}

void BM_BalancesWithTheAccountCard(benchmark::State& state) {
    compare<tb::TV_TotlRemsN>(state, "balances and the account card", 1.5, balances_statements, false,
                              build_wallet_card);
}

void BM_Expenses(benchmark::State& state) {
    compare<tb::TV_TotlOutsN>(
        state, "expenses report", 1.5,
        [](tb::TV_TotlOutsN& w, const tbbench::household&) {
            return std::vector<std::string>{frame(",0.00           as v_total_out    ", ""),
                                            w.table->sqltext().text()};
        },
        false);
}

void BM_PurchasesByGoods(benchmark::State& state) {
    compare<tb::TV_TotlTovrN>(
        state, "purchases by goods", 1.5,
        [](tb::TV_TotlTovrN& w, const tbbench::household&) {
            return std::vector<std::string>{w.table->sqltext().text()};
        },
        true);
}

void BM_PurchasesByClasses(benchmark::State& state) {
    compare<tb::TV_TotlKlasN>(
        state, "purchases by classes", 1.5,
        [](tb::TV_TotlKlasN& w, const tbbench::household&) {
            auto& data = static_cast<tb::t_reptcust&>(*w.data);
            return std::vector<std::string>{data.worktable()->sqltext().text(), w.table->sqltext().text()};
        },
        false);
}

// The peak resident set while the purchases by goods are open over the
// whole history; run alone (its own process) for a figure of its own.
void BM_PurchasesByGoodsPeakMemory(benchmark::State& state) {
    const int documents = static_cast<int>(state.range(0));
    const tbbench::household& h = open_desk(documents);
    double peak = 0;
    int rows = 0;
    for (auto _ : state) {
        tbbench::reset_peak_resident();
        QPointer<tb::TV_TotlTovrN> w = open_report<tb::TV_TotlTovrN>(h);
        w->mg_main->grab();
        rows = w->table->count();
        peak = tbbench::peak_resident_bytes();
        close_report(w);
    }
    state.counters["lines"] = rows;
    tbbench::info_line("goods lines, " + size_name(documents), rows);
    tbbench::goal_line("purchases by goods peak resident MB, " + size_name(documents), peak / 1e6, 600, false);
}

// ---- keyed merge ----

// Two tables of n sorted integer keys (every key of the first once, the
// second's keys spread over the same range).
struct merge_tables {
    std::unique_ptr<tb::TMemoTableX> report, other;
    std::vector<int> report_keys, other_keys;
    explicit merge_tables(int n) : report(tb::memo_create(0)), other(tb::memo_create(0)) {
        report->addfield("id", tb::ftIntg, 0);
        report->addfield("sum", tb::ftPres, 0);
        other->addfield("key", tb::ftIntg, 0);
        other->addfield("amount", tb::ftPres, 0);
        for (int i = 0; i < n; ++i) {
            report->append()->setint(0, i * 2);
            tb::TMemoRecdX* o = other->append();
            o->setint(0, (i * 7919) % (2 * n));
            o->setfloat(1, 1.0);
        }
        report->sortby("id");
        other->sortby("key");
        for (int i = 0; i < n; ++i) {
            report_keys.push_back(report->get_item(i)->getint(0));
            other_keys.push_back(other->get_item(i)->getint(0));
        }
    }
};

// The keyed merge against the plain merge a program would write over the
// same tables (the keys read into two vectors, walked, the matches summed
// into the report's records), and against a merge of vectors read
// beforehand, the lower bound without any reading of records.
void BM_KeyedMerge(benchmark::State& state) {
    merge_tables t(static_cast<int>(state.range(0)));
    const int n = t.report->count(), m = t.other->count();
    std::vector<int> a(static_cast<std::size_t>(n)), b(static_cast<std::size_t>(m));
    std::vector<double> sums(t.report_keys.size());
    const std::vector<double> amounts(t.other_keys.size(), 1.0);
    const std::vector<double> s = tbbench::alternate(
        state,
        {{"keyed_merge", {}, [&] {
              tb::keyed_merge(*t.report, *t.other, [](tb::TMemoRecdX& r, tb::TMemoRecdX& o) {
                  r.addfloat(1, o.getfloat(1));
                  return tb::merge_step::other;
              });
          }},
         {"vector_merge_of_tables", {}, [&] {
              for (int i = 0; i < n; ++i) a[static_cast<std::size_t>(i)] = t.report->get_item(i)->getint(0);
              for (int j = 0; j < m; ++j) b[static_cast<std::size_t>(j)] = t.other->get_item(j)->getint(0);
              std::size_t i = 0, j = 0;
              while (i < a.size() && j < b.size()) {
                  if (a[i] < b[j]) ++i;
                  else if (a[i] > b[j]) ++j;
                  else {
                      t.report->get_item(static_cast<int>(i))
                          ->addfloat(1, t.other->get_item(static_cast<int>(j))->getfloat(1));
                      ++j;
                  }
              }
          }},
         {"vector_merge", {}, [&] {
              std::size_t i = 0, j = 0;
              while (i < t.report_keys.size() && j < t.other_keys.size()) {
                  if (t.report_keys[i] < t.other_keys[j]) ++i;
                  else if (t.report_keys[i] > t.other_keys[j]) ++j;
                  else sums[i] += amounts[j++];
              }
              benchmark::DoNotOptimize(sums.data());
          }}});
    tbbench::info_line("plain vector merge, ms", s[2] * 1e3);
    tbbench::goal_line("keyed merge / plain merge of the tables", s[0] / s[1], 1.5, false);
}

}  // namespace

BENCHMARK(BM_Balances)->Apply(tbbench::household_sizes);
BENCHMARK(BM_BalancesWithTheAccountCard)->Apply(tbbench::household_sizes);
BENCHMARK(BM_Expenses)->Apply(tbbench::household_sizes);
BENCHMARK(BM_PurchasesByGoods)->Apply(tbbench::household_sizes);
BENCHMARK(BM_PurchasesByClasses)->Apply(tbbench::household_sizes);
BENCHMARK(BM_PurchasesByGoodsPeakMemory)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_KeyedMerge)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();

int main(int argc, char** argv) { return tbbench::run_window_benchmarks(argc, argv); }
