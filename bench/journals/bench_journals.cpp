// The expense journal over the generated households of 10,000, 100,000 and
// 1,000,000 money documents (bench/household.h): the real window opened
// until its grid's first paint with the whole default period loaded,
// against the bare engine fetch of what the rows need (the list statement
// the window ran and the books its names come from), the two run
// alternately in one process; and what a loaded row costs in memory. Run in
// a Release build (tools/build bench).
#include <benchmark/benchmark.h>

#include <QPointer>

#include <memory>

#include "app/main/main_window.h"
#include "bench/alternating.h"
#include "bench/desk.h"
#include "core/db/memo_facade.h"
#include "core/params/app_params.h"
#include "core/tables/memo_table.h"
#include "journals/expense_window.h"
#include "journals/money_docs.h"
#include "shell/app_settings.h"
#include "ui/grid/memo_grid.h"
#include "ui/vcl/application.h"
#include "ui/windows/form_manager.h"

namespace {

using tbbench::open_desk;

// The window opened until its first paint; its statement and row count.
struct opened {
    std::string statement;
    int rows = 0;
};

opened open_journal() {
    QPointer<tb::TV_NacdOutsN> w = tb::create_form<tb::TV_NacdOutsN>();
    w->ShowForm(0);
    w->mg_main->grab();
    opened o{w->table->sqltext().text(), w->table->count()};
    delete w.data();
    tb::vcl::process_messages();
    return o;
}

long engine_side(const std::string& statement) {
    long rows = tbbench::bare_fetch(statement);
    tbbench::fetch_books(false);
    return rows;
}

// Opening the expense journal against the bare fetch of its rows and names.
void BM_ExpenseJournal(benchmark::State& state) {
    const int documents = static_cast<int>(state.range(0));
    open_desk(documents);
    const opened first = open_journal();   // warms the engine's caches; gives the statement
    long fetched = 0;
    const std::vector<double> s = tbbench::alternate(
        state, {{"window", {}, [&] {
                     if (open_journal().rows != first.rows) state.SkipWithError("the row count changed");
                 }},
                {"engine", {}, [&] { fetched = engine_side(first.statement); }}});
    if (fetched != first.rows) state.SkipWithError("the window and the engine disagree on the rows");
    state.counters["rows"] = first.rows;
    state.counters["us_per_document"] = s[0] * 1e6 / documents;
    const std::string size = std::to_string(documents / 1000) + "k";
    tbbench::info_line("rows in the default period, " + size, first.rows);
    tbbench::info_line("engine fetch of rows and names, s, " + size, s[1]);
    if (documents == 100000) tbbench::goal_line("expense journal open, s, " + size, s[0], 1.0, false);
    if (documents == 1000000) tbbench::goal_line("expense journal open, s, " + size, s[0], 5.0, false);
    tbbench::goal_line("expense journal / engine fetch, " + size, s[0] / s[1], 1.5, false);
}

// The window's list statement over its default period, built as its data
// class builds it.
std::string list_statement(const tbbench::household& h) {
    auto scratch = tb::memo_create(0);
    auto data = tb::t_custrept::create<tb::t_nacdouts>(scratch.get());
    return data->listtext(false) + " and m.moving_date>='01.01.2005' and m.moving_date<'31.12." +
           h.last_day.substr(6, 4) + "'+1  and (m.cont_writer=" + tbbench::kUser + " or m.moving_flag<>'P')";
}

// What the process grows by while the journal is open, per loaded row; run
// first, before any window of the size was open, after a bare fetch has
// brought the engine's caches to their working size.
void BM_ExpenseJournalMemory(benchmark::State& state) {
    const int documents = static_cast<int>(state.range(0));
    const tbbench::household& h = open_desk(documents);
    const long rows = engine_side(list_statement(h));
    double grown = 0;
    for (auto _ : state) {
        const double before = tbbench::resident_bytes();
        QPointer<tb::TV_NacdOutsN> w = tb::create_form<tb::TV_NacdOutsN>();
        w->ShowForm(0);
        w->mg_main->grab();
        grown = tbbench::resident_bytes() - before;
        if (w->table->count() != rows) state.SkipWithError("the window and the engine disagree on the rows");
        delete w.data();
        tb::vcl::process_messages();
    }
    const std::string size = std::to_string(documents / 1000) + "k";
    state.counters["bytes_per_row"] = grown / static_cast<double>(rows);
    tbbench::goal_line("bytes per loaded journal row, " + size, grown / static_cast<double>(rows), 250, false);
}

// Start-up after the login: the main window made and shown until it is idle
// with the expense journal open as its start list, against the engine's
// fetch of the journal's rows and names.
void BM_StartUpWithTheExpenseJournal(benchmark::State& state) {
    const int documents = static_cast<int>(state.range(0));
    open_desk(documents);
    tb::app_settings().OpenListOnStart = "outs";
    tb::set_param("server place title", "Tallybrook");
    const opened first = open_journal();
    int rows = 0;
    std::unique_ptr<tb::TV_FormMainN> main;
    auto close_main = [&] {
        main.reset();
        tb::vcl::process_messages();
    };
    const std::vector<double> s = tbbench::alternate(
        state, {{"start", close_main, [&] {
                     main.reset(tb::create_form<tb::TV_FormMainN>());
                     main->show_form();
                     tb::vcl::process_messages();
                     auto* w = static_cast<tb::TV_NacdOutsN*>(tb::find_form(typeid(tb::TV_NacdOutsN)));
                     rows = w ? w->table->count() : 0;
                 }},
                {"engine", {}, [&] { engine_side(first.statement); }}});
    close_main();
    if (rows != first.rows) state.SkipWithError("the start list did not open with every row");
    const std::string size = std::to_string(documents / 1000) + "k";
    tbbench::info_line("engine fetch of the start list, s, " + size, s[1]);
    tbbench::info_line("start-up / engine fetch of the start list, " + size, s[0] / s[1]);
    if (documents == 1000000) tbbench::goal_line("start-up with the expense journal, s, " + size, s[0], 6.0, false);
}

}  // namespace

BENCHMARK(BM_ExpenseJournalMemory)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExpenseJournal)->Apply(tbbench::household_sizes);
BENCHMARK(BM_StartUpWithTheExpenseJournal)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();

int main(int argc, char** argv) { return tbbench::run_window_benchmarks(argc, argv); }
