// The expense journal over the generated households of 10,000, 100,000 and
// 1,000,000 money documents (bench/household.h): the real window opened
// until its grid's first paint with the whole default period loaded,
// against the bare engine fetch of what the rows need (the list statement
// the window ran and the books its names come from), the two run
// alternately in one process; and what a loaded row costs in memory. Run in
// a Release build (tools/build bench).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>
#include <QPointer>
#include <QStyleFactory>

#include <cstdlib>
#include <memory>

#include "app/shell/rights.h"
#include "bench/alternating.h"
#include "bench/household.h"
#include "core/db/memo_facade.h"
#include "core/params/app_params.h"
#include "core/params/user_profile.h"
#include "core/tables/memo_table.h"
#include "journals/expense_window.h"
#include "journals/money_docs.h"
#include "tests/support/recording_display.h"
#include "tests/support/temp_dir.h"
#include "ui/grid/memo_grid.h"
#include "ui/vcl/application.h"
#include "ui/vcl/fonts.h"
#include "ui/vcl/screen.h"

namespace {

// The program's state the windows need, once per process.
struct desk {
    tbtest::temp_dir folder{"tbbenchj"};
    tbtest::recording_display screen;
    std::unique_ptr<QMdiArea> mdi;
};

std::unique_ptr<desk>& held() {
    static std::unique_ptr<desk> d;
    return d;
}

// The household of that size with its user's rights loaded.
const tbbench::household& open_household(int documents) {
    std::unique_ptr<desk>& d = held();
    if (!d) {
        d = std::make_unique<desk>();
        tb::set_param("temp dir", d->folder.path());
        tb::set_param("error dir", d->folder.path());
        tb::set_param("profile user", d->folder.file("bench.ini"));
        tb::set_param("event_dateformat", "dd.mm.yyyy hh:nn");
        tb::profile_open();
        tb::memo_setdir(d->folder.path());
        d->mdi = std::make_unique<QMdiArea>();
        d->mdi->resize(1200, 800);
        d->mdi->show();
        tb::vcl::Screen::set_mdi_area(d->mdi.get());
    }
    const tbbench::household& h = tbbench::use_household(documents);
    tb::set_param("people id", tbbench::kUser);
    tb::set_param("people_name", "admin");
    tb::LoadRights();
    return h;
}

// Everything goes before the application does.
void release() {
    if (!held()) return;
    tb::vcl::Screen::set_mdi_area(nullptr);
    held()->mdi.reset();
    tb::FreeRights();
    tb::memo_disconnect();
    tb::profile_close();
    held().reset();
}

const char* const kBooks[] = {"select cont_id,cont_name from contacts", "select sklad_id,sklad_name from sklads",
                              "select curr_id,curr_display from currency"};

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
    for (const char* book : kBooks) tbbench::bare_fetch(book);
    return rows;
}

// Opening the expense journal against the bare fetch of its rows and names.
void BM_ExpenseJournal(benchmark::State& state) {
    const int documents = static_cast<int>(state.range(0));
    open_household(documents);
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
    const tbbench::household& h = open_household(documents);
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

}  // namespace

BENCHMARK(BM_ExpenseJournalMemory)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExpenseJournal)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    tb::vcl::install_font_substitutions();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(tb::vcl::default_control_font());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    tbbench::goal_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    release();
    return 0;
}
