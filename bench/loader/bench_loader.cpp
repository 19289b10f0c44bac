// Loading a million rows of six columns into an in-memory table through
// memo_open, against a bare isc_dsql_fetch loop over the same select in the
// same process and attachment. Run in a Release build.
#include <benchmark/benchmark.h>
#include <ibase.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "core/db/memo_facade.h"
#include "tests/support/test_database.h"

namespace {

constexpr int kRows = 1000000;
const char* const kSelect = "select id, name, amount, dt, qty, note from bench_rows";

// The database, filled once, attached through the program's connection.
tbtest::test_database& database() {
    static std::unique_ptr<tbtest::test_database> db = [] {
        auto d = std::make_unique<tbtest::test_database>("bench_loader");
        d->execute(
            "create table bench_rows (id integer not null, name varchar(40), amount double precision, "
            "dt date, qty integer, note varchar(60))");
        d->execute(
            "execute block as declare variable i integer = 0; begin "
            "while (i < " + std::to_string(kRows) + ") do begin "
            "insert into bench_rows values (:i, 'Строка номер ' || :i, :i * 1.25, "
            "cast('01.01.2020' as date) + mod(:i, 1000), mod(:i, 97), 'примечание ' || mod(:i, 13)); "
            "i = i + 1; end end");
        d->detach();
        tb::memo_connect(d->path(), "");
        return d;
    }();
    return *db;
}

void BM_MemoOpen(benchmark::State& state) {
    database();
    auto table = tb::memo_create(0);
    for (auto _ : state) {
        tb::memo_open(table.get(), kSelect, false);
        if (table->count() != kRows) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void check(const ISC_STATUS* st, benchmark::State& state) {
    if (st[0] == 1 && st[1]) state.SkipWithError("client call failed");
}

// The same select fetched into the client's buffers and nothing more.
void BM_BareFetch(benchmark::State& state) {
    database();
    for (auto _ : state) {
        ISC_STATUS_ARRAY st{};
        isc_tr_handle tr = 0;
        isc_start_transaction(st, &tr, 1, tb::ib_database(), 0, nullptr);
        check(st, state);
        isc_stmt_handle stmt = 0;
        isc_dsql_allocate_statement(st, tb::ib_database(), &stmt);
        XSQLDA* out = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(6)));
        out->version = SQLDA_VERSION1;
        out->sqln = 6;
        isc_dsql_prepare(st, &tr, &stmt, 0, kSelect, 1, out);
        check(st, state);
        std::vector<std::vector<char>> bufs(6);
        std::vector<short> nulls(6);
        for (int i = 0; i < out->sqld; ++i) {
            bufs[i].resize(static_cast<std::size_t>(out->sqlvar[i].sqllen) + 3);
            out->sqlvar[i].sqldata = bufs[i].data();
            out->sqlvar[i].sqlind = &nulls[i];
        }
        isc_dsql_execute(st, &tr, &stmt, 1, nullptr);
        check(st, state);
        long rows = 0;
        while (isc_dsql_fetch(st, &stmt, 1, out) == 0) ++rows;
        benchmark::DoNotOptimize(rows);
        if (rows != kRows) state.SkipWithError("wrong row count");
        isc_dsql_free_statement(st, &stmt, DSQL_drop);
        isc_commit_transaction(st, &tr);
        std::free(out);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

}  // namespace

BENCHMARK(BM_BareFetch)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_MemoOpen)->Unit(benchmark::kMillisecond)->MinTime(3.0);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    tb::memo_disconnect();
    benchmark::Shutdown();
    return 0;
}
