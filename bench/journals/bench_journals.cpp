// The expense journal over 100,000 expenses of two years (three writers,
// 2-6 goods lines each over 1,000 goods items, some attachments): opening
// the window until the grid's first paint with the whole period loaded, and
// a start date that halves the period, each against memo_open of the same
// statement into a table. Run in a Release build.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>
#include <QPointer>
#include <QStyleFactory>

#include <cstdlib>
#include <memory>

#include "app/shell/rights.h"
#include "core/db/memo_facade.h"
#include "core/params/app_params.h"
#include "core/params/user_profile.h"
#include "core/tables/memo_table.h"
#include "journals/expense_window.h"
#include "journals/money_docs.h"
#include "tests/support/recording_display.h"
#include "tests/support/schema_database.h"
#include "tests/support/temp_dir.h"
#include "ui/grid/memo_grid.h"
#include "ui/vcl/application.h"
#include "ui/vcl/fonts.h"
#include "ui/vcl/screen.h"
#include "ui/windows/memo_atom.h"

namespace {

constexpr int kExpenses = 100000;

struct household {
    tbtest::temp_dir folder{"tbbenchj"};
    tbtest::recording_display screen;
    std::unique_ptr<tbtest::schema_database> db;
    std::unique_ptr<QMdiArea> mdi;
};

std::unique_ptr<household>& held() {
    static std::unique_ptr<household> h;
    return h;
}

household& data() {
    std::unique_ptr<household>& h = held();
    if (!h) h = [] {
        auto d = std::make_unique<household>();
        d->db = std::make_unique<tbtest::schema_database>("bench_journals");
        auto& db = *d->db;
        db.execute("insert into contacts (cont_id, cont_name) values (40, 'Второй')");
        db.execute("insert into contacts (cont_id, cont_name) values (41, 'Третий')");
        db.execute("insert into sklads (sklad_id, sklad_name, cont_id) values (10, 'Кошелек', 1)");
        db.execute("insert into sklads (sklad_id, sklad_name, cont_id) values (11, 'Карта', 40)");
        db.execute("insert into sklads (sklad_id, sklad_name, cont_id) values (12, 'Счет', 41)");
        db.execute("insert into klasses (klass_id, klass_type, klass_name, klass_parent, klass_flag) values "
                   "(20, 2, 'Продукты', 0, 'N')");
        db.execute("execute block as declare variable i integer = 0; begin "
                   "while (i < 1000) do begin "
                   "insert into tovars (tovar_id, klass_id, tovar_name, price_curr) values "
                   "(100 + :i, 20, 'Товар ' || :i, 1); i = i + 1; end end");
        db.execute(
            "execute block as declare variable i integer = 0; declare variable k integer; "
            "declare variable w integer; begin "
            "while (i < " + std::to_string(kExpenses) + ") do begin "
            "w = case mod(:i, 3) when 0 then 1 when 1 then 40 else 41 end; "
            "insert into moving (moving_id, moving_type, moving_num, moving_date, cont_out, sklad_out, cont_in, "
            "sklad_in, curr_id, moving_sum, cont_writer, moving_flag, moving_comment, blob_link) values "
            "(1000 + :i, 2, :i + 1, cast('01.01.2025' as timestamp) + mod(:i, 730) + 0.5, :w, "
            "case :w when 1 then 10 when 40 then 11 else 12 end, 2, 1, 1, mod(:i, 500) + 0.5, :w, "
            "case when mod(:i, 10) = 0 then 'P' else 'N' end, 'Покупка ' || :i, "
            "case when mod(:i, 50) = 0 then 1000 + :i else null end); "
            "if (mod(:i, 50) = 0) then insert into blobs (blob_id, blob_link, blob_type, blob_file, blob_name) "
            "values (1000 + :i, 1000 + :i, 0, 'chek.txt', 'Чек'); "
            "k = 0; while (k < 2 + mod(:i, 5)) do begin "
            "insert into detailmoving (moving_id, tovar_id, detail_total, detail_price, detail_sum) values "
            "(1000 + :i, 100 + mod(:i * 7 + :k * 131, 1000), 1, 10, 10); k = k + 1; end "
            "i = i + 1; end end");
        tb::set_param("temp dir", d->folder.path());
        tb::set_param("error dir", d->folder.path());
        tb::set_param("profile user", d->folder.file("bench.ini"));
        tb::set_param("event_dateformat", "dd.mm.yyyy hh:nn");
        tb::profile_open();
        tb::memo_setdir(d->folder.path());
        tb::memo_connect(db.path(), "");
        tb::set_param("people id", "1");
        tb::set_param("people_name", "admin");
        tb::LoadRights();
        d->mdi = std::make_unique<QMdiArea>();
        d->mdi->resize(1200, 800);
        d->mdi->show();
        tb::vcl::Screen::set_mdi_area(d->mdi.get());
        return d;
    }();
    return *h;
}

// Everything goes before the application does.
void release_data() {
    if (!held()) return;
    tb::vcl::Screen::set_mdi_area(nullptr);
    held()->mdi.reset();
    tb::FreeRights();
    tb::memo_disconnect();
    tb::profile_close();
    held().reset();
}

// The statement the window runs for the period, as its data class builds it.
std::string statement(const std::string& date_1) {
    auto d = tb::t_custrept::create<tb::t_nacdouts>(nullptr);
    return d->selecttext() + " and v.v_moving_date>='" + date_1 + "' and v.v_moving_date<'31.12.2026'+1  and " +
           "(v.v_cont_writer=1 or v.v_moving_flag<>'P')";
}

void BM_OpenExpenses(benchmark::State& state) {
    data();
    for (auto _ : state) {
        QPointer<tb::TV_NacdOutsN> w = tb::create_form<tb::TV_NacdOutsN>();
        w->ShowForm(0);
        w->mg_main->grab();
        state.PauseTiming();
        if (w->table->count() < kExpenses / 2) state.SkipWithError("too few rows");
        delete w.data();
        tb::vcl::process_messages();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenExpenses)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenStatement(benchmark::State& state) {
    data();
    auto table = tb::memo_create(0);
    const std::string sql = statement("01.01.2005");
    for (auto _ : state) tb::memo_open(table.get(), sql, false);
}
BENCHMARK(BM_OpenStatement)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_HalveThePeriod(benchmark::State& state) {
    data();
    QPointer<tb::TV_NacdOutsN> w = tb::create_form<tb::TV_NacdOutsN>();
    w->ShowForm(0);
    for (auto _ : state) {
        w->ma_main->findatom("date_1")->setvalue("01.01.2026");
        w->Refresh(3);
        w->mg_main->grab();
        state.PauseTiming();
        if (w->table->count() >= kExpenses * 3 / 4) state.SkipWithError("the period was not halved");
        w->ma_main->findatom("date_1")->setvalue("01.01.2005");
        w->Refresh(3);
        state.ResumeTiming();
    }
    delete w.data();
}
BENCHMARK(BM_HalveThePeriod)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_HalfStatement(benchmark::State& state) {
    data();
    auto table = tb::memo_create(0);
    const std::string sql = statement("01.01.2026");
    for (auto _ : state) tb::memo_open(table.get(), sql, false);
}
BENCHMARK(BM_HalfStatement)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    tb::vcl::install_font_substitutions();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(tb::vcl::default_control_font());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    release_data();
    return 0;
}
