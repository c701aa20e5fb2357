// What the benchmarks share: boxes that answer nothing, and the regular records of the
// element-file benchmarks.
#pragma once

#include "common/element_record.h"
#include "common/prompts.h"

#include <QColor>

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

// The real time of each run that ended without an error, by its name as the console shows
// it (with its arguments and iterations), for the figures a benchmark prints after its runs.
using RunTimes = std::map<std::string, double>;

// A run's time, or 0 when it did not run (filtered out, or failed).
inline double RunTime(const RunTimes& times, const std::string& name) {
    const auto it = times.find(name);
    return it == times.end() ? 0.0 : it->second;
}

// The console's report, and then the figures `summary` makes of the run times.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    explicit SummaryReporter(std::function<void(const RunTimes&)> summary) : summary_(std::move(summary)) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (!r.error_occurred) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        summary_(times_);
    }

private:
    std::function<void(const RunTimes&)> summary_;
    RunTimes times_;
};

// The main of a benchmark program that prints figures of its own: its runs, then the figures.
inline int RunWithSummary(int argc, char** argv, std::function<void(const RunTimes&)> summary) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter(std::move(summary));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

// Counts the messages a run would have shown; every question gets No.
struct SilentPrompts final : Prompts {
    int shown = 0;
    void showMessage(const QString&, const QString&, Icon) override { ++shown; }
    Answer ask(const QString&, const QString&, AskButtons, Icon) override { return Answer::No; }
    std::optional<QString> inputText(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QColor> chooseColor(const QColor&, const QString&) override { return {}; }
};

// Record i of a large element file: a tenth are one-line Chinese texts, the rest polylines
// of 2 to 6 points.
inline ElementRecord benchRecord(int i) {
    ElementRecord r;
    r.GroupNo = i;
    r.Kind = i % 10 == 0 ? ElementKind::Text : ElementKind::Line;
    if (r.Kind == ElementKind::Text) {
        r.Text = QString::fromUtf8("10kV线路%1号杆").arg(i);
        r.AuxValue = QString::fromUtf8("宋体");
        r.setPointCount(9);
    } else {
        r.setPointCount(1 + i % 5);
    }
    for (int k = 0; k <= r.PointCount(); ++k) r.Points[size_t(k)] = {i * 7 + k * 300, 50000 - k * 170};
    r.Box = {i, i + 100, i + 200, i - 50};
    r.LineColor = 0xFF;
    return r;
}

// A record of the scattered pages before its kind is set: one of four line colours drawn
// from rng, width 1, not filled.
inline ElementRecord scatteredPen(std::mt19937& rng) {
    std::uniform_int_distribution<int> colour(0, 3);
    const std::uint32_t colours[4] = {0, 255, 0xFF0000, 0x008000};
    ElementRecord e;
    e.LineColor = colours[colour(rng)];
    e.LineWidth = 1;
    e.FillStyle = FillStyleCode::Transparent;
    return e;
}

// A one-line label "JKLYJ-10/70 新建…" at a, 3,000 units wide and 400 high, as the
// redraw and long-work pages scatter them.
inline void labelRecord(ElementRecord& e, WorldPoint a, int i) {
    e.Kind = ElementKind::Text;
    e.Text = QString::fromUtf8("JKLYJ-10/70 新建%1").arg(i % 97);
    e.AuxValue = QString::fromUtf8("宋体");
    e.Points.assign(10, a);
    e.Points[2] = {a.X + 3000, a.Y};
    e.Points[3] = {a.X + 3000, a.Y - 400};
    e.Points[4] = {a.X, a.Y - 400};
    e.Points[5] = {3000, -400};
    e.Points[6] = {0, 1};
    e.Points[8] = {300, 0};
    e.Points[9] = {0, 0};
}

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

// Processor time of this process, every thread counted.
inline double processorSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The processor seconds of the spans secondsOf timed since runPairs last cleared it, so that
// a pair's processor figure covers the same work as its wall figure and not its set-up.
inline double& timedProcessorSeconds() {
    static double spent = 0;
    return spent;
}

// Seconds taken by work (on the wall; its processor time is added to timedProcessorSeconds).
template <class Work>
double secondsOf(Work&& work) {
    const double processorStart = processorSeconds();
    const auto start = std::chrono::steady_clock::now();
    work();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    timedProcessorSeconds() += processorSeconds() - processorStart;
    return wall;
}

// The program against its baseline, run in turns in this process: pair k runs the program
// first when k is even and the baseline first when it is odd, so that neither always meets
// a warm or a cold cache. Each run returns the seconds it took (setting up a run, such as
// removing the last output, is left out of the figure).
struct PairedRatio {
    std::vector<double> ratios;   // program / baseline, sorted
    double programMedian = 0, baselineMedian = 0;
    // The same on the processor, every thread of the process counted; empty when a side's
    // time was not taken with secondsOf.
    std::vector<double> processorRatios;
    double processorProgramMedian = 0, processorBaselineMedian = 0;
    double min() const { return ratios.empty() ? 0 : ratios.front(); }
    double max() const { return ratios.empty() ? 0 : ratios.back(); }
    double median() const { return ratios.empty() ? 0 : ratios[ratios.size() / 2]; }
};

// At least `least` pairs (7 unless a benchmark asks for more); ZARN_BENCH_PAIRS asks for more.
inline int benchPairs(int least = 7) {
    const char* asked = std::getenv("ZARN_BENCH_PAIRS");
    return std::max(least, asked ? std::atoi(asked) : 0);
}

inline double medianOf(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

inline PairedRatio runPairs(int pairs, const std::function<double()>& program, const std::function<double()>& baseline) {
    PairedRatio r;
    std::vector<double> p, b, pp, pb;
    bool processorTimed = true;
    const auto run = [](const std::function<double()>& side, double& processor) {
        timedProcessorSeconds() = 0;
        const double wall = side();
        processor = timedProcessorSeconds();
        return wall;
    };
    for (int k = 0; k < pairs; ++k) {
        double tp = 0, tb = 0, cp = 0, cb = 0;
        if (k % 2 == 0) {
            tp = run(program, cp);
            tb = run(baseline, cb);
        } else {
            tb = run(baseline, cb);
            tp = run(program, cp);
        }
        p.push_back(tp);
        b.push_back(tb);
        r.ratios.push_back(tb > 0 ? tp / tb : 0);
        processorTimed = processorTimed && cp > 0 && cb > 0;
        if (processorTimed) {
            r.processorRatios.push_back(cp / cb);
            pp.push_back(cp);
            pb.push_back(cb);
        }
    }
    if (processorTimed) {
        r.processorProgramMedian = medianOf(pp);
        r.processorBaselineMedian = medianOf(pb);
    } else {
        r.processorRatios.clear();
    }
    std::sort(r.ratios.begin(), r.ratios.end());
    std::sort(r.processorRatios.begin(), r.processorRatios.end());
    r.programMedian = medianOf(p);
    r.baselineMedian = medianOf(b);
    return r;
}

// The processor figures of r as a ratio of their own, for a line of the table of their own.
inline PairedRatio processorRatio(const PairedRatio& r) {
    PairedRatio out;
    out.ratios = r.processorRatios;
    out.programMedian = r.processorProgramMedian;
    out.baselineMedian = r.processorBaselineMedian;
    return out;
}

// One line of the speed table: "<work>: 1.23x <baseline> (min … median … max over n pairs; …)";
// an aim of 0 is none.
inline void printRatio(const std::string& work, const std::string& baseline, const PairedRatio& r, double aim = 0) {
    std::printf("%s: %.2fx %s (min %.2f, median %.2f, max %.2f over %zu pairs; program %.1f ms, baseline %.1f ms",
                work.c_str(), r.median(), baseline.c_str(), r.min(), r.median(), r.max(), r.ratios.size(),
                r.programMedian * 1e3, r.baselineMedian * 1e3);
    if (!r.processorRatios.empty())
        std::printf("; processor %.2fx: min %.2f, median %.2f, max %.2f", r.processorRatios[r.processorRatios.size() / 2],
                    r.processorRatios.front(), r.processorRatios[r.processorRatios.size() / 2], r.processorRatios.back());
    if (aim > 0) std::printf("; aim at most %.2fx", aim);
    std::printf(")\n");
    std::fflush(stdout);
}

// The least reader of a record file that does the program's parsing work: every item of the
// file taken in turn (quoted or up to the next comma or line end), every number parsed with
// std::from_chars and every text decoded from GBK, into plain items kept in a vector that
// lives as long as the benchmark, so that it reads into warm memory as the program does.
#include "common/gbk.h"

#include <QByteArray>
#include <QString>

#include <charconv>

// The numbers and the texts of a file, in the order they come.
struct PlainItems {
    std::vector<double> numbers;
    std::vector<QString> texts;
    const void* data() const { return numbers.data(); }
};

inline void parsePlainItems(const QByteArray& bytes, GbkCodec& codec, PlainItems& out) {
    out.numbers.clear();
    out.texts.clear();
    const char* p = bytes.constData();
    const char* const end = p + bytes.size();
    while (p < end) {
        while (p < end && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')) ++p;
        if (p >= end) break;
        if (*p == '"') {
            const char* start = ++p;
            while (p < end && *p != '"') ++p;
            out.texts.push_back(codec.decode(std::string_view(start, size_t(p - start))));
            while (p < end && *p != ',' && *p != '\r' && *p != '\n') ++p;
        } else {
            const char* start = p;
            while (p < end && *p != ',' && *p != '\r' && *p != '\n') ++p;
            const char* last = p;
            while (last > start && (last[-1] == ' ' || last[-1] == '\t')) --last;
            double v = 0;
            std::from_chars(start, last, v);
            out.numbers.push_back(v);
        }
        if (p < end && *p == ',') ++p;
    }
}
