// The balances and the expenses reports over 100,000 documents (with their
// goods lines) against the bare loader of the same statements, and the
// keyed merge of two sorted tables of 100,000 rows against a plain merge of
// two vectors of the same keys (read from the same tables within the timing,
// and, as the lower bound, read beforehand). Run in a Release build.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/db/ib_base.h"
#include "core/db/memo_facade.h"
#include "core/params/app_params.h"
#include "core/tables/memo_record.h"
#include "reports/report_base.h"
#include "reports/report_frame.h"
#include "reports/totl_outs.h"
#include "reports/totl_rems.h"
#include "tests/support/recording_display.h"
#include "tests/support/schema_database.h"

namespace {

constexpr int kDocuments = 100000;
constexpr int kAccounts = 40;

// The database, filled once: 40 accounts of one owner, initial balances,
// then incomes, expenses with two goods lines each, transfers and exchanges
// spread over three years in two currencies.
tbtest::schema_database& database() {
    static std::unique_ptr<tbtest::schema_database> db = [] {
        auto d = std::make_unique<tbtest::schema_database>("bench_reports");
        d->execute(
            "execute block as declare variable i integer = 0; begin while (i < " + std::to_string(kAccounts) +
            ") do begin insert into sklads (sklad_id, sklad_name, cont_id, sklad_flag) values (100 + :i, "
            "'Счет ' || :i, 1, 'N'); i = i + 1; end end");
        d->execute("insert into klasses (klass_id, klass_type, klass_name) values (20, 2, 'Еда')");
        d->execute("insert into tovars (tovar_id, klass_id, tovar_name, tovar_group) values (101, 20, 'Хлеб', 'A')");
        d->execute("insert into tovars (tovar_id, klass_id, tovar_name, tovar_group) values (102, 20, 'Сыр', 'A')");
        d->execute(
            "execute block as declare variable i integer = 0; declare variable k integer; begin "
            "while (i < " + std::to_string(kDocuments) + ") do begin "
            "k = case when :i < 80 then 20 else mod(:i, 4) + 1 end; "
            "insert into moving (moving_id, moving_type, moving_num, moving_date, cont_out, sklad_out, cont_in, "
            "sklad_in, curr_id, moving_sum, cont_writer) values (:i + 1, :k, :i, "
            "cast('01.01.2021' as timestamp) + mod(:i, 1000) + 0.5, 1, 100 + mod(:i, " + std::to_string(kAccounts) +
            "), 1, 100 + mod(:i * 7, " + std::to_string(kAccounts) + "), mod(:i, 2) + 1, 10 + mod(:i, 50), 1); "
            "if (k = 2) then begin "
            "insert into detailmoving (moving_id, tovar_id, detail_total, detail_price, detail_sum) "
            "values (:i + 1, 101, 1, 5, 5); "
            "insert into detailmoving (moving_id, tovar_id, detail_total, detail_price, detail_sum) "
            "values (:i + 1, 102, 1, 5, 5); end "
            "i = i + 1; end end");
        d->detach();
        tb::memo_connect(d->path(), "");
        tb::set_param("people id", "1");
        return d;
    }();
    return *db;
}

tb::TParam& period() {
    static tb::TParam params;
    params.setvalue("date_1", "01.01.2021");
    params.setvalue("date_2", "31.12.2023");
    params.setvalue("outs_type", "0");
    return params;
}

template <class T>
void refresh(benchmark::State& state, int expected_statements_rows) {
    tbtest::recording_display screen;
    database();
    auto table = tb::memo_create(0);
    auto data = tb::t_custrept::create<T>(table.get());
    data->params = &period();
    for (auto _ : state) {
        data->load();
        data->afterload();
        data->filter();
        if (table->count() < expected_statements_rows) state.SkipWithError("too few rows");
    }
}

void BM_BalancesRefresh(benchmark::State& state) { refresh<tb::t_totlrems>(state, kAccounts); }
void BM_ExpensesRefresh(benchmark::State& state) { refresh<tb::t_totlouts>(state, kAccounts); }

// The same statements the reports run, loaded and nothing more.
void bare(benchmark::State& state, const std::vector<std::string>& statements) {
    tbtest::recording_display screen;
    database();
    auto a = tb::memo_create(0), b = tb::memo_create(0);
    for (auto _ : state) {
        tb::memo_open(a.get(), statements[0], false);
        for (std::size_t k = 1; k < statements.size(); ++k) tb::memo_open(b.get(), statements[k], true);
        benchmark::DoNotOptimize(b->count());
    }
}

void BM_BalancesBareLoad(benchmark::State& state) {
    bare(state, {tb::frame_select("1",
                                  ",0.00           as v_remain       ,0.00           as v_total_in     "
                                  ",0.00           as v_total_out    ,0.00           as v_total_remain ",
                                  " ,cast(null as date) as v_remain_date"),
                 "select moving_date,sklad_in,moving_sopl,curr_id from moving where moving_type=20 and "
                 "moving_fix='Y'   and (cont_writer=1)  and moving_date<='31.12.2023'",
                 tb::movements_select() + "  and v.v_moving_date-1<'31.12.2023'  and (v.v_cont_writer=1)"});
}

void BM_ExpensesBareLoad(benchmark::State& state) {
    bare(state, {tb::frame_select("1", ",0.00           as v_total_out    ", ""),
                 tb::movements_select() +
                     "  and v.v_moving_date  >'01.01.2021'  and v.v_moving_date-1<'31.12.2023'  and "
                     "(v.v_cont_writer=1)"});
}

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

void BM_KeyedMerge(benchmark::State& state) {
    merge_tables t(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        tb::keyed_merge(*t.report, *t.other, [](tb::TMemoRecdX& r, tb::TMemoRecdX& o) {
            r.addfloat(1, o.getfloat(1));
            return tb::merge_step::other;
        });
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}

// The same walk over two plain vectors of the keys, read from the tables
// beforehand: the lower bound, without any reading of records.
void BM_VectorMerge(benchmark::State& state) {
    merge_tables t(static_cast<int>(state.range(0)));
    std::vector<double> sums(t.report_keys.size());
    const std::vector<double> amounts(t.other_keys.size(), 1.0);
    for (auto _ : state) {
        std::size_t i = 0, j = 0;
        while (i < t.report_keys.size() && j < t.other_keys.size()) {
            if (t.report_keys[i] < t.other_keys[j]) ++i;
            else if (t.report_keys[i] > t.other_keys[j]) ++j;
            else sums[i] += amounts[j++];
        }
        benchmark::DoNotOptimize(sums.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}

// The plain merge a program would write over the same tables: the keys read
// into two vectors, walked, the matches summed into the report's records.
void BM_VectorMergeOfTheTables(benchmark::State& state) {
    merge_tables t(static_cast<int>(state.range(0)));
    const int n = t.report->count(), m = t.other->count();
    std::vector<int> a(static_cast<std::size_t>(n)), b(static_cast<std::size_t>(m));
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) a[static_cast<std::size_t>(i)] = t.report->get_item(i)->getint(0);
        for (int j = 0; j < m; ++j) b[static_cast<std::size_t>(j)] = t.other->get_item(j)->getint(0);
        std::size_t i = 0, j = 0;
        while (i < a.size() && j < b.size()) {
            if (a[i] < b[j]) ++i;
            else if (a[i] > b[j]) ++j;
            else {
                t.report->get_item(static_cast<int>(i))->addfloat(1, t.other->get_item(static_cast<int>(j))->getfloat(1));
                ++j;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}

}  // namespace

BENCHMARK(BM_BalancesRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BalancesBareLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpensesRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpensesBareLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyedMerge)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VectorMerge)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VectorMergeOfTheTables)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
