// Ratios of the program's time to a baseline's, measured as adjacent pairs in one process
// and alternating which of the two runs first, so that a machine whose load changes during
// the run shifts both sides of a pair alike. min, median and max over the pairs are printed.
#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

struct PairedRatio {
    double min = 0, median = 0, max = 0;
    double programMs = 0, baselineMs = 0;   // medians of the two sides
    int pairs = 0;
};

// CI starts every benchmark with a short --benchmark_min_time: the fewest pairs then.
inline int PairCount(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const char* flag = "--benchmark_min_time=";
        if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0 && std::atof(argv[i] + std::strlen(flag)) < 0.5) return 7;
    }
    return 15;
}

template <class Before, class Program, class Baseline>
PairedRatio MeasurePairs(int pairs, Before&& before, Program&& program, Baseline&& baseline) {
    std::vector<double> ratios, a, b;
    auto timed = [&](auto&& work) {
        before();
        QElapsedTimer t;
        t.start();
        work();
        return double(t.nsecsElapsed()) / 1.0e6;
    };
    for (int i = 0; i < pairs; ++i) {
        double p = 0, q = 0;
        if (i % 2 == 0) {
            p = timed(program);
            q = timed(baseline);
        } else {
            q = timed(baseline);
            p = timed(program);
        }
        a.push_back(p);
        b.push_back(q);
        ratios.push_back(q > 0 ? p / q : 0);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    PairedRatio r;
    r.pairs = pairs;
    r.min = *std::min_element(ratios.begin(), ratios.end());
    r.max = *std::max_element(ratios.begin(), ratios.end());
    r.median = median(ratios);
    r.programMs = median(a);
    r.baselineMs = median(b);
    return r;
}

inline void PrintRatio(const char* label, const PairedRatio& r, double aim) {
    std::printf("%-44s %6.2fx min %6.2fx median %6.2fx max  (%d pairs; %.1f ms vs %.1f ms)%s\n", label, r.min,
                r.median, r.max, r.pairs, r.programMs, r.baselineMs,
                aim <= 0 ? "" : r.median <= aim ? "  aim met" : "  over aim");
    std::fflush(stdout);
}
