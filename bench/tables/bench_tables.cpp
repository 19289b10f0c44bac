// In-memory tables on 1,000,000 records of 6 fields (integer, float, date,
// two Cyrillic texts, a long text): filling, sorting by two keys against
// std::sort of the same keys in a plain vector, searching, filtering, and the
// "MT1.1" stream against fwrite/fread of as many bytes. Run in Release; the
// ratios are printed after the table of results.
#include <benchmark/benchmark.h>

#include <unicode/ucol.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/base/formats.h"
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

void fill(TMemoTableX& t) {
    const auto& v = rows();
    t.setcapacity(kRecords);
    for (const row& r : v) {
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

// sortby on two keys: a Cyrillic text ascending, then a date descending.
void BM_sort_table_text_date(benchmark::State& state) {
    TMemoTableX& t = shared_table();
    for (auto _ : state) {
        state.PauseTiming();
        t.sortby("id");
        state.ResumeTiming();
        t.sortby("name,date-");
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

struct plain_key {
    std::string key;
    double date;
    int pos;
};

// The same keys in a plain vector: collation keys made, then std::sort.
void BM_sort_vector_text_date(benchmark::State& state) {
    const auto& v = rows();
    std::vector<plain_key> keys(v.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < v.size(); ++i) {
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
        state.PauseTiming();
        std::shuffle(keys.begin(), keys.end(), std::mt19937(1));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

// The same keys in a plain vector compared by the collator itself.
void BM_sort_vector_text_date_collator(benchmark::State& state) {
    const auto& v = rows();
    std::vector<const row*> p;
    for (const row& r : v) p.push_back(&r);
    for (auto _ : state) {
        state.PauseTiming();
        std::sort(p.begin(), p.end(), [](const row* a, const row* b) { return a->id < b->id; });
        state.ResumeTiming();
        std::sort(p.begin(), p.end(), [](const row* a, const row* b) {
            int c = compare_text(a->name, b->name);
            if (c) return c < 0;
            return a->date > b->date;
        });
        benchmark::DoNotOptimize(p.data());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

// Numbers: a float ascending, then the id descending.
void BM_sort_table_numbers(benchmark::State& state) {
    TMemoTableX& t = shared_table();
    for (auto _ : state) {
        state.PauseTiming();
        t.sortby("id");
        state.ResumeTiming();
        t.sortby("sum,id-");
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_sort_vector_numbers(benchmark::State& state) {
    const auto& v = rows();
    struct k2 {
        double sum;
        int id;
    };
    std::vector<k2> keys(v.size());
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t i = 0; i < v.size(); ++i) keys[i] = {v[i].sum, v[i].id};
        state.ResumeTiming();
        std::sort(keys.begin(), keys.end(), [](const k2& a, const k2& b) {
            int c = compare_float(a.sum, b.sum);
            if (c) return c < 0;
            return a.id > b.id;
        });
        benchmark::DoNotOptimize(keys.data());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_find_linear(benchmark::State& state) {
    TMemoTableX& t = shared_table();
    t.sortby("id");
    const std::string wanted = rows()[kRecords - 10].name;
    int found = -1;
    for (auto _ : state) {
        found = t.find({"name"}, {wanted});
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = found;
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
    state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_filter(benchmark::State& state) {
    TMemoTableX& t = shared_table();
    const TMemoFieldX& city = *t.fields(4);
    const TMemoFieldX& sum = *t.fields(1);
    long shown = 0;
    for (auto _ : state) {
        shown = 0;
        for (int i = 0; i < t.count(); ++i) {
            TMemoRecdX* r = t.get_item(i);
            r->visible = filter_field(*r, city, "НОВ", foEqual, false, false) &&
                         filter_field(*r, sum, "50000", foGreaterEq, false, true);
            shown += r->visible;
        }
    }
    state.counters["shown"] = static_cast<double>(shown);
    state.SetItemsProcessed(state.iterations() * kRecords);
}

std::string temp_file(const char* name) {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/bench_tables_" + std::to_string(getpid()) + "_" + name;
}

std::size_t stream_bytes() {
    static std::size_t n = [] {
        t_memstream s;
        shared_table().savetostream(s);
        return s.size();
    }();
    return n;
}

// The stream benchmarks take the table in its loaded order (records in
// memory order); a table sorted in another order is slower to walk.
void BM_stream_savetofile(benchmark::State& state) {
    TMemoTableX& t = shared_table();
    t.sortby("id");
    const std::string file = temp_file("save.mt");
    for (auto _ : state) t.savetofile(file);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(stream_bytes()));
    std::remove(file.c_str());
}

void BM_stream_fwrite(benchmark::State& state) {
    const std::string file = temp_file("raw.bin");
    std::string bytes(stream_bytes(), 'x');
    for (auto _ : state) {
        std::FILE* f = std::fopen(file.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
    std::remove(file.c_str());
}

// Loads into a table that has held the data before, as fread below reads
// into a buffer that was allocated and touched before its loop: the table
// keeps its memory for the records of the next load.
void BM_stream_loadfromfile(benchmark::State& state) {
    const std::string file = temp_file("load.mt");
    shared_table().sortby("id");
    shared_table().savetofile(file);
    TMemoTableX t;
    t.loadfromfile(file);
    for (auto _ : state) {
        t.loadfromfile(file);
        benchmark::DoNotOptimize(t.count());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(stream_bytes()));
    std::remove(file.c_str());
}

// The first load into a new table: its memory comes fresh from the system.
void BM_stream_loadfromfile_new_table(benchmark::State& state) {
    const std::string file = temp_file("loadnew.mt");
    shared_table().sortby("id");
    shared_table().savetofile(file);
    for (auto _ : state) {
        state.PauseTiming();
        auto t = std::make_unique<TMemoTableX>();
        state.ResumeTiming();
        t->loadfromfile(file);
        benchmark::DoNotOptimize(t->count());
        state.PauseTiming();
        t.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(stream_bytes()));
    std::remove(file.c_str());
}

void BM_stream_fread(benchmark::State& state) {
    const std::string file = temp_file("rawread.bin");
    {
        std::string bytes(stream_bytes(), 'x');
        std::FILE* f = std::fopen(file.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    std::string buf(stream_bytes(), '\0');
    for (auto _ : state) {
        std::FILE* f = std::fopen(file.c_str(), "rb");
        std::size_t got = std::fread(buf.data(), 1, buf.size(), f);
        std::fclose(f);
        benchmark::DoNotOptimize(got);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(buf.size()));
    std::remove(file.c_str());
}

BENCHMARK(BM_fill)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_sort_table_text_date)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_sort_vector_text_date)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_sort_vector_text_date_collator)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_sort_table_numbers)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_sort_vector_numbers)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_find_linear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_findorder)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_filter)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_stream_savetofile)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_stream_fwrite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_stream_loadfromfile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_stream_loadfromfile_new_table)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_stream_fread)->Unit(benchmark::kMillisecond)->Iterations(5);

// Keeps each benchmark's time per iteration for the summary of ratios.
class ratio_reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    void summary() const {
        auto t = [&](const char* prefix) {
            for (const auto& [name, v] : times_)
                if (name.rfind(prefix, 0) == 0) return v;
            return 0.0;
        };
        auto ratio = [&](const char* what, const char* a, const char* b) {
            double x = t(a), y = t(b);
            if (x > 0 && y > 0) std::printf("%-58s %6.2f\n", what, x / y);
        };
        std::printf("\nSummary (ratios of times per iteration)\n");
        ratio("sortby(name,date-) / std::sort of collation keys", "BM_sort_table_text_date", "BM_sort_vector_text_date/");
        ratio("sortby(name,date-) / std::sort with the collator", "BM_sort_table_text_date",
              "BM_sort_vector_text_date_collator");
        ratio("sortby(sum,id-) / std::sort of the numbers", "BM_sort_table_numbers", "BM_sort_vector_numbers");
        double w = t("BM_stream_fwrite"), s = t("BM_stream_savetofile");
        double r = t("BM_stream_fread"), l = t("BM_stream_loadfromfile/"), n = t("BM_stream_loadfromfile_new_table");
        if (w > 0 && s > 0) std::printf("%-58s %6.2f\n", "savetofile speed / fwrite speed (same bytes)", w / s);
        if (r > 0 && l > 0) std::printf("%-58s %6.2f\n", "loadfromfile speed / fread speed (same bytes)", r / l);
        if (r > 0 && n > 0) std::printf("%-58s %6.2f\n", "loadfromfile into a new table / fread speed", r / n);
        std::printf("%-58s %6.1f MB\n", "stream size", static_cast<double>(stream_bytes()) / 1e6);
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    ratio_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.summary();
    benchmark::Shutdown();
    return 0;
}
