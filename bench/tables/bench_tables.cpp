// In-memory tables on 1,000,000 records of 6 fields (integer, float, date,
// two Cyrillic texts, a long text): filling, sorting by two keys against
// std::sort of the same keys in a plain vector, searching, filtering against
// a plain loop, and the "MT1.1" stream against fwrite/fread of as many
// bytes. Each comparison runs both sides alternately in one process and
// prints its ratio, with its goal, as its last line. Build in Release
// (tools/build bench).
#include <benchmark/benchmark.h>

#include <unicode/ucol.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/alternating.h"
#include "core/base/formats.h"
#include "core/tables/field_filter.h"
#include "core/tables/memo_index.h"
#include "core/tables/memo_stream.h"
#include "core/tables/memo_table.h"

namespace {

using namespace tb;

constexpr int kRecords = 1000000;

struct row {
    int id;
    double sum;
    double date;
    std::string name;
    std::string city;
    std::string note;
};

const std::vector<row>& rows() {
    static const std::vector<row> data = [] {
        const char* surnames[] = {"Иванов", "Петров", "Сидоров", "Смирнов", "Кузнецов", "Попов", "Васильев",
                                  "Соколов", "Михайлов", "Новиков", "Фёдоров", "Морозов", "Волков", "Алексеев",
                                  "Лебедев", "Семёнов", "Егоров", "Павлов", "Козлов", "Степанов"};
        const char* first[] = {"Александр", "Мария", "Дмитрий", "Анна", "Сергей", "Елена", "Андрей", "Ольга"};
        const char* cities[] = {"Москва", "Санкт-Петербург", "Новосибирск", "Екатеринбург", "Казань",
                                "Нижний Новгород", "Челябинск", "Самара", "Омск", "Ростов-на-Дону"};
        std::mt19937 rng(12345);
        std::vector<row> v(kRecords);
        for (int i = 0; i < kRecords; ++i) {
            row& r = v[static_cast<std::size_t>(i)];
            r.id = i + 1;
            r.sum = static_cast<double>(rng() % 10000000) / 100;
            r.date = encode_date(2000, 1, 1) + rng() % 9000 + (rng() % 4 == 0 ? (rng() % 86400) / 86400.0 : 0);
            r.name = std::string(surnames[rng() % 20]) + " " + first[rng() % 8] + " " + std::to_string(rng() % 1000);
            r.city = cities[rng() % 10];
            r.note = "Покупка №" + std::to_string(i) + " в магазине";
        }
        // A name that occurs once, in the last record.
        v.back().name = "Яковлев Эдуард 1000";
        return v;
    }();
    return data;
}

void make_fields(TMemoTableX& t) {
    t.addfield("id", ftIntg, 16);
    t.addfield("sum", ftPres, 16);
    t.addfield("date", ftDttm, 16);
    t.addfield("name", ftChar, 60);
    t.addfield("city", ftChar, 40);
    t.addfield("note", ftMemo, 8);
}

void fill(TMemoTableX& t, int n = kRecords) {
    const auto& v = rows();
    t.setcapacity(n);
    for (int i = 0; i < n; ++i) {
        const row& r = v[static_cast<std::size_t>(i)];
        TMemoRecdX* rec = t.append();
        rec->setint(0, r.id);
        rec->setfloat(1, r.sum);
        rec->setdttm(2, r.date);
        rec->settext(3, r.name);
        rec->settext(4, r.city);
        rec->setblock(5, t_block(r.note));
    }
    t.acceptchanges();
}

TMemoTableX& shared_table() {
    static TMemoTableX* t = [] {
        auto* p = new TMemoTableX;
        make_fields(*p);
        fill(*p);
        return p;
    }();
    return *t;
}

void BM_fill(benchmark::State& state) {
    rows();
    for (auto _ : state) {
        TMemoTableX t;
        make_fields(t);
        fill(t);
        benchmark::DoNotOptimize(t.count());
        state.PauseTiming();
        t.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

// A table of the first n rows, made once.
TMemoTableX& table_of(int n) {
    if (n == kRecords) return shared_table();
    static std::map<int, std::unique_ptr<TMemoTableX>> tables;
    auto& t = tables[n];
    if (!t) {
        t = std::make_unique<TMemoTableX>();
        make_fields(*t);
        fill(*t, n);
    }
    return *t;
}

struct plain_key {
    std::string key;
    double date;
    int pos;
};

double n_log_n(int n) { return static_cast<double>(n) * std::log2(static_cast<double>(n)); }

// sortby on two keys (a Cyrillic text ascending, then a date descending)
// against the same collation keys made and sorted by std::sort in a plain
// vector, both from the records in load order.
void BM_sort_text(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TMemoTableX& t = table_of(n);
    const auto& v = rows();
    std::vector<plain_key> keys(static_cast<std::size_t>(n));
    const std::vector<double> s = tbbench::alternate(
        state, {{"table", [&] { t.sortby("id"); }, [&] { t.sortby("name,date-"); }},
                {"keys", {}, [&] {
                     for (std::size_t i = 0; i < keys.size(); ++i) {
                         keys[i].key.clear();
                         append_sortkey(v[i].name, keys[i].key);
                         keys[i].date = v[i].date;
                         keys[i].pos = static_cast<int>(i);
                     }
                     std::sort(keys.begin(), keys.end(), [](const plain_key& a, const plain_key& b) {
                         int c = a.key.compare(b.key);
                         if (c) return c < 0;
                         return a.date > b.date;
                     });
                     benchmark::DoNotOptimize(keys.data());
                 }}});
    state.SetItemsProcessed(state.iterations() * n);
    // The cost per n·log2(n) of each size run so far, for the growth.
    static std::map<int, double> per;
    per[n] = s[0] / n_log_n(n) * 1e9;
    tbbench::info_line("sortby ns per n*log2(n), n = " + std::to_string(n), per[n]);
    if (n == kRecords && per.size() > 1) {
        const auto& [n0, c0] = *per.begin();
        tbbench::goal_line("sortby cost per n*log2(n): " + std::to_string(n) + " / " + std::to_string(n0), per[n] / c0,
                           1.15, false);
    }
    if (n == kRecords) tbbench::goal_line("sortby(name,date-) / std::sort of the keys", s[0] / s[1], 1.3, false);
    else tbbench::info_line("sortby(name,date-) / std::sort of the keys", s[0] / s[1]);
}

// Numbers: a float ascending, then the id descending, against std::sort of
// the same two keys in a plain vector.
void BM_sort_numbers(benchmark::State& state) {
    TMemoTableX& t = shared_table();
    const auto& v = rows();
    struct k2 {
        double sum;
        int id;
    };
    std::vector<k2> keys(v.size());
    const std::vector<double> s = tbbench::alternate(
        state, {{"table", [&] { t.sortby("id"); }, [&] { t.sortby("sum,id-"); }},
                {"keys",
                 [&] {
                     for (std::size_t i = 0; i < v.size(); ++i) keys[i] = {v[i].sum, v[i].id};
                 },
                 [&] {
                     std::sort(keys.begin(), keys.end(), [](const k2& a, const k2& b) {
                         int c = compare_float(a.sum, b.sum);
                         if (c) return c < 0;
                         return a.id > b.id;
                     });
                     benchmark::DoNotOptimize(keys.data());
                 }}});
    state.SetItemsProcessed(state.iterations() * kRecords);
    tbbench::goal_line("sortby(sum,id-) / std::sort of the keys", s[0] / s[1], 1.3, false);
}

// A name that occurs once, in the last record: find reads the whole table.
void BM_find_linear(benchmark::State& state) {
    TMemoTableX& t = shared_table();
    t.sortby("id");
    const std::string wanted = rows().back().name;
    int found = -1;
    for (auto _ : state) {
        found = t.find({"name"}, {wanted});
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = found;
    tbbench::info_line("records read per find", found + 1);
}

void BM_findorder(benchmark::State& state) {
    TMemoTableX& t = shared_table();
    t.sortby("name,date-");
    std::vector<std::vector<std::string>> probes;
    std::mt19937 rng(5);
    for (int i = 0; i < 1000; ++i) {
        const TMemoRecdX* r = t.get_item(static_cast<int>(rng() % kRecords));
        probes.push_back({r->gettext(3), r->gettext(2)});
    }
    std::size_t k = 0, hits = 0;
    for (auto _ : state) {
        int index = -1;
        hits += t.findorder(probes[k++ % probes.size()], index);
        benchmark::DoNotOptimize(index);
    }
    const double ratio = static_cast<double>(hits) / static_cast<double>(state.iterations());
    state.counters["hit_ratio"] = ratio;
    tbbench::info_line("share of probes found", ratio);
}

// The list window's filter (a Cyrillic text inside the city, a sum at
// least 50000) against a plain loop over the same records in the same load
// order that reads the two values in place, folds into one buffer and
// allocates nothing: what is left between them is the filter's own cost.
void BM_filter(benchmark::State& state) {
    TMemoTableX& t = shared_table();
    t.sortby("id");
    std::vector<char> shown_plain(static_cast<std::size_t>(t.count()));
    long shown = 0, plain = 0;
    std::string folded;
    const std::string needle = fold_text("НОВ");
    const std::vector<double> s = tbbench::alternate(
        state, {{"table", {}, [&] {
                     t_fieldfilter city(t, *t.fields(4), "НОВ", foEqual, false, false);
                     t_fieldfilter sum(t, *t.fields(1), "50000", foGreaterEq, false, true);
                     shown = 0;
                     for (int i = 0; i < t.count(); ++i) {
                         TMemoRecdX* r = t.get_item(i);
                         r->visible = city.pass(*r) && sum.pass(*r);
                         shown += r->visible;
                     }
                 }},
                {"plain", {}, [&] {
                     plain = 0;
                     for (int i = 0; i < t.count(); ++i) {
                         const TMemoRecdX* r = t.get_item(i);
                         fold_text_into(r->textview(4), folded);
                         const bool in = ::memmem(folded.data(), folded.size(), needle.data(), needle.size()) &&
                                         compare_float(r->getfloat(1), 50000) >= 0;
                         shown_plain[static_cast<std::size_t>(i)] = in;
                         plain += in;
                     }
                 }}});
    state.counters["shown"] = static_cast<double>(shown);
    if (shown != plain) state.SkipWithError("the two sides disagree");
    state.SetItemsProcessed(state.iterations() * kRecords);
    tbbench::goal_line("filter / plain loop", s[0] / s[1], 1.2, false);
}

std::string temp_file(const char* name) {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/bench_tables_" + std::to_string(getpid()) + "_" + name;
}

// savetofile and loadfromfile (into the table of the last load, and into a
// new table) against fwrite and fread of as many bytes; the table in its
// loaded order.
void BM_stream(benchmark::State& state) {
    TMemoTableX& t = shared_table();
    t.sortby("id");
    const std::string saved = temp_file("save.mt"), loaded = temp_file("load.mt"), raw = temp_file("raw.bin");
    t.savetofile(loaded);
    t_memstream probe;
    t.savetostream(probe);
    const std::size_t bytes = probe.size();
    probe.clear();
    std::string out(bytes, 'x'), in(bytes, '\0');
    TMemoTableX again;
    again.loadfromfile(loaded);
    std::unique_ptr<TMemoTableX> fresh;
    const std::vector<double> s = tbbench::alternate(
        state, {{"save", {}, [&] { t.savetofile(saved); }},
                {"fwrite", {}, [&] {
                     std::FILE* f = std::fopen(raw.c_str(), "wb");
                     std::fwrite(out.data(), 1, out.size(), f);
                     std::fclose(f);
                 }},
                {"load", {}, [&] {
                     again.loadfromfile(loaded);
                     benchmark::DoNotOptimize(again.count());
                 }},
                {"load_new", [&] { fresh = std::make_unique<TMemoTableX>(); },
                 [&] {
                     fresh->loadfromfile(loaded);
                     benchmark::DoNotOptimize(fresh->count());
                 }},
                {"fread", {}, [&] {
                     std::FILE* f = std::fopen(raw.c_str(), "rb");
                     std::size_t got = std::fread(in.data(), 1, in.size(), f);
                     std::fclose(f);
                     benchmark::DoNotOptimize(got);
                 }}});
    fresh.reset();
    std::remove(saved.c_str());
    std::remove(loaded.c_str());
    std::remove(raw.c_str());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
    const double save = s[0], fwrite = s[1], load = s[2], load_new = s[3], fread = s[4];
    tbbench::info_line("stream size, MB", static_cast<double>(bytes) / 1e6);
    tbbench::goal_line("savetofile speed / fwrite speed", fwrite / save, 0.6, true);
    tbbench::goal_line("loadfromfile speed / fread speed", fread / load, 0.6, true);
    tbbench::goal_line("loadfromfile into a new table / fread speed", fread / load_new, 0.6, true);
    tbbench::goal_line("save + load into a new table / fwrite + fread", (fwrite + fread) / (save + load_new), 0.6,
                       true);
    tbbench::goal_line("save + load / fwrite + fread", (fwrite + fread) / (save + load), 0.6, true);
}

BENCHMARK(BM_fill)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_sort_text)->Arg(100000)->Arg(kRecords)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_sort_numbers)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_find_linear)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_findorder)->Unit(benchmark::kMicrosecond)->Iterations(100000);
BENCHMARK(BM_filter)->Unit(benchmark::kMillisecond)->Iterations(7)->UseManualTime();
BENCHMARK(BM_stream)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    tbbench::goal_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
