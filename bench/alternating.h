#pragma once
// Side-by-side timing for the benchmarks: every iteration runs each side of
// a comparison once, the order turned round from one iteration to the next,
// so that the machine's drift (other load, frequency, page cache) weighs on
// all sides alike. Each side is timed on its own; the benchmark's time is
// the sum of the timed parts, and each side's median, fastest and slowest
// run become counters.
//
// A benchmark states its goal with goal_line; the reporter prints those
// lines right under the benchmark's row, so the goal's ratio is the last
// line a benchmark prints.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace tbbench {

struct side {
    std::string name;
    // Untimed work before each run (restoring an order, a fresh table).
    std::function<void()> prepare;
    std::function<void()> work;
};

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Runs the sides alternately, one round per iteration (the benchmark must
// use manual time); returns each side's median seconds.
inline std::vector<double> alternate(benchmark::State& state, const std::vector<side>& sides) {
    std::vector<std::vector<double>> secs(sides.size());
    std::size_t round = 0;
    for (auto _ : state) {
        double total = 0;
        for (std::size_t j = 0; j < sides.size(); ++j) {
            const std::size_t k = round % 2 ? sides.size() - 1 - j : j;
            if (sides[k].prepare) sides[k].prepare();
            const auto t0 = std::chrono::steady_clock::now();
            sides[k].work();
            const std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
            secs[k].push_back(d.count());
            total += d.count();
        }
        state.SetIterationTime(total);
        ++round;
    }
    std::vector<double> out;
    for (std::size_t k = 0; k < sides.size(); ++k) {
        out.push_back(median(secs[k]));
        state.counters[sides[k].name + "_ms"] = out.back() * 1e3;
        if (secs[k].size() > 1) {
            const auto [fastest, slowest] = std::minmax_element(secs[k].begin(), secs[k].end());
            state.counters[sides[k].name + "_min_ms"] = *fastest * 1e3;
            state.counters[sides[k].name + "_max_ms"] = *slowest * 1e3;
        }
    }
    return out;
}

// Lines waiting for the reporter.
inline std::vector<std::string>& pending_lines() {
    static std::vector<std::string> lines;
    return lines;
}

// "what  ratio  (goal ≥ 0.9: met)"; higher says whether a larger ratio is
// the better one.
inline void goal_line(const std::string& what, double ratio, double goal, bool higher) {
    const bool met = higher ? ratio >= goal : ratio <= goal;
    char buf[256];
    std::snprintf(buf, sizeof buf, "  %-56s %7.3f  (goal %s %.2f: %s)", what.c_str(), ratio, higher ? ">=" : "<=",
                  goal, met ? "met" : "MISSED");
    pending_lines().push_back(buf);
}

// A figure without a goal.
inline void info_line(const std::string& what, double value) {
    char buf[256];
    std::snprintf(buf, sizeof buf, "  %-56s %7.3f", what.c_str(), value);
    pending_lines().push_back(buf);
}

class goal_reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const std::string& l : pending_lines()) std::printf("%s\n", l.c_str());
        std::fflush(stdout);
        pending_lines().clear();
    }
};

}  // namespace tbbench
