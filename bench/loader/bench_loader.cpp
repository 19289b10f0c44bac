// Loading a million rows of six columns into an in-memory table through
// memo_open, against a bare isc_dsql_fetch loop over the same select in the
// same process and attachment, the two run alternately; and the memory a
// loaded table takes against the bytes of the values fetched. Build in
// Release (tools/build bench).
#include <benchmark/benchmark.h>
#include <ibase.h>

#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <vector>

#include "bench/alternating.h"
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

void check(const ISC_STATUS* st, benchmark::State& state) {
    if (st[0] == 1 && st[1]) state.SkipWithError("client call failed");
}

// The same select fetched into the client's buffers and nothing more; the
// bytes of the values fetched (a varying text: its length word and
// characters), when asked for.
long bare_fetch(benchmark::State& state, std::size_t* value_bytes = nullptr) {
    long rows = 0;
    {
        ISC_STATUS_ARRAY st{};
        isc_tr_handle tr = 0;
        // A read-only snapshot, the transaction memo_open reads in.
        static const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency, isc_tpb_nowait};
        isc_start_transaction(st, &tr, 1, tb::ib_database(), static_cast<short>(sizeof tpb), tpb);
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
        while (isc_dsql_fetch(st, &stmt, 1, out) == 0) {
            ++rows;
            if (!value_bytes) continue;
            for (int i = 0; i < out->sqld; ++i) {
                const XSQLVAR& v = out->sqlvar[i];
                if ((v.sqltype & 1) && *v.sqlind == -1) continue;
                if ((v.sqltype & ~1) == SQL_VARYING) {
                    unsigned short len;
                    std::memcpy(&len, v.sqldata, 2);
                    *value_bytes += 2u + len;
                } else {
                    *value_bytes += static_cast<std::size_t>(v.sqllen);
                }
            }
        }
        benchmark::DoNotOptimize(rows);
        if (rows != kRows) state.SkipWithError("wrong row count");
        isc_dsql_free_statement(st, &stmt, DSQL_drop);
        isc_commit_transaction(st, &tr);
        std::free(out);
    }
    return rows;
}

// memo_open into the same table each time against the bare fetch.
void BM_load(benchmark::State& state) {
    database();
    auto table = tb::memo_create(0);
    const std::vector<double> s = tbbench::alternate(
        state, {{"fetch", {}, [&] { bare_fetch(state); }},
                {"memo_open", {}, [&] {
                     tb::memo_open(table.get(), kSelect, false);
                     if (table->count() != kRows) state.SkipWithError("wrong row count");
                 }}});
    state.SetItemsProcessed(state.iterations() * kRows * 2);
    tbbench::goal_line("memo_open speed / bare fetch speed", s[0] / s[1], 0.9, true);
}

// Resident bytes of the process.
double resident_bytes() {
    std::ifstream statm("/proc/self/statm");
    double size = 0, resident = 0;
    statm >> size >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// One load into a new table, after a bare fetch has brought the engine's
// caches to their working size: what the process grows by is the table.
void BM_memory(benchmark::State& state) {
    database();
    std::size_t value_bytes = 0;
    bare_fetch(state, &value_bytes);
    double grown = 0, with = 0;
    for (auto _ : state) {
        const double before = resident_bytes();
        auto table = tb::memo_create(0);
        tb::memo_open(table.get(), kSelect, false);
        with = resident_bytes();
        grown = with - before;
        if (table->count() != kRows) state.SkipWithError("wrong row count");
    }
    const double per_record = grown / kRows, raw = static_cast<double>(value_bytes) / kRows;
    state.counters["table_bytes_per_record"] = per_record;
    state.counters["value_bytes_per_record"] = raw;
    tbbench::info_line("resident MB with the table", with / 1e6);
    tbbench::info_line("bytes per record: table", per_record);
    tbbench::info_line("bytes per record: values fetched", raw);
    tbbench::goal_line("table memory / values fetched", per_record / raw, 1.5, false);
}

// The same process without the table: run alone under /usr/bin/time -v,
// its peak resident set is BM_memory's less the table.
void BM_memory_without_table(benchmark::State& state) {
    database();
    bare_fetch(state);
    for (auto _ : state) benchmark::DoNotOptimize(bare_fetch(state));
    tbbench::info_line("resident MB without a table", resident_bytes() / 1e6);
}

}  // namespace

BENCHMARK(BM_load)->Unit(benchmark::kMillisecond)->Iterations(6)->UseManualTime();
BENCHMARK(BM_memory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_memory_without_table)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    tbbench::goal_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    tb::memo_disconnect();
    benchmark::Shutdown();
    return 0;
}
