#include "support/Goals.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "support/AllocCount.h"

namespace bench {

namespace {

struct Goal {
    std::string label, first, second;  // two benchmarks, or a benchmark and a counter
    double limit = 0, doublings = 0;
    bool isCounter = false;
    double budget = 0;     // nanoseconds; a budget goal when set
    bool atLeast = false;  // the figure must reach the limit rather than stay under it
};

std::vector<Goal>& goals() {
    static std::vector<Goal> list;
    return list;
}

struct Figure {
    double nanoseconds = 0;
    std::map<std::string, double> counters;
    bool median = false;
};

// The factor from a unit to nanoseconds: 2.5 in microseconds becomes 2500.
double toNanoseconds(benchmark::TimeUnit unit) {
    switch (unit) {
        case benchmark::kNanosecond: return 1;
        case benchmark::kMicrosecond: return 1e3;
        case benchmark::kMillisecond: return 1e6;
        case benchmark::kSecond: return 1e9;
    }
    return 1;
}

// The console table as usual, and a copy of each result (the median when repeated).
class Recorder : public benchmark::ConsoleReporter {
public:
    // Keyed by function name and arguments, such as "BM_LevelFrame/400", so goals must spell their
    // benchmarks this way.
    std::map<std::string, Figure> figures;

    Recorder() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            bool median = run.run_type == Run::RT_Aggregate;
            if (median && run.aggregate_name != "median") continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
            Figure& f = figures[name];
            if (f.median && !median) continue;
            f.median = median;
            // CPU time, unless the benchmark times itself (or asks for real time): the machine
            // may be shared, and waiting for a core is no cost of ours.
            bool real = !run.run_name.time_type.empty();
            f.nanoseconds =
                (real ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime()) * toNanoseconds(run.time_unit);
            f.counters.clear();
            for (const auto& [key, counter] : run.counters) f.counters[key] = counter.value;
        }
    }
};

std::string readable(double ns) {
    char text[64];
    if (ns >= 1e6)
        std::snprintf(text, sizeof text, "%.3f ms", ns / 1e6);
    else if (ns >= 1e3)
        std::snprintf(text, sizeof text, "%.2f us", ns / 1e3);
    else
        std::snprintf(text, sizeof text, "%.1f ns", ns);
    return text;
}

}  // namespace

void ratioGoal(std::string label, std::string numerator, std::string denominator, double limit, double doublings) {
    goals().push_back({std::move(label), std::move(numerator), std::move(denominator), limit, doublings, false});
}

void counterGoal(std::string label, std::string benchmark, std::string counter, double limit) {
    goals().push_back({std::move(label), std::move(benchmark), std::move(counter), limit, 0, true});
}

void counterFloor(std::string label, std::string benchmark, std::string counter, double floor) {
    Goal g{std::move(label), std::move(benchmark), std::move(counter), floor, 0, true};
    g.atLeast = true;
    goals().push_back(std::move(g));
}

void budgetGoal(std::string label, std::string benchmark, double budgetNanoseconds) {
    // The limit is 1 because the value judged is time divided by budget: 500,000 ns of a 1,000,000
    // ns budget gives 0.5.
    Goal g{std::move(label), std::move(benchmark), {}, 1.0, 0, false};
    g.budget = budgetNanoseconds;
    goals().push_back(std::move(g));
}

int runAndCheck(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    if (!countingWorks()) {
        std::fprintf(stderr, "heap allocations are not being counted: operator new is not replaced\n");
        return 2;
    }
    Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    benchmark::Shutdown();

    int missed = 0;
    std::printf("\ngoals:\n");
    for (const Goal& g : goals()) {
        auto a = recorder.figures.find(g.first);
        if (a == recorder.figures.end()) continue;
        double value;
        std::string detail;
        if (g.budget > 0) {
            value = a->second.nanoseconds / g.budget;
            detail = readable(a->second.nanoseconds) + " of a budget of " + readable(g.budget);
        } else if (g.isCounter) {
            auto c = a->second.counters.find(g.second);
            if (c == a->second.counters.end()) continue;
            value = c->second;
            detail = g.first + " " + g.second;
        } else {
            auto b = recorder.figures.find(g.second);
            if (b == recorder.figures.end()) continue;
            value = a->second.nanoseconds / b->second.nanoseconds;
            detail = readable(a->second.nanoseconds) + " / " + readable(b->second.nanoseconds);
            if (g.doublings > 0) {
                char spread[64];
                std::snprintf(spread, sizeof spread, " = %.2fx over %.2f doublings", value, g.doublings);
                detail += spread;
                value = std::pow(value, 1.0 / g.doublings);
            }
        }
        bool ok = g.atLeast ? value >= g.limit : value <= g.limit;
        missed += ok ? 0 : 1;
        std::printf("  %-58s %8.3f  (goal %s %.3f)  %s   [%s]\n", g.label.c_str(), value,
                    g.atLeast ? ">=" : "<=", g.limit, ok ? "ok" : "MISSED", detail.c_str());
    }
    std::fflush(stdout);
    return missed == 0 ? 0 : 1;
}

}  // namespace bench
