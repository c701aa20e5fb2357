// Reading a 200,000-record element file next to the least reader doing the same parsing (the
// ratio between them is the figure that matters), and writing it.
#include "bench_support.h"
#include "common/element_record_text.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int kRecords = 200000;

ElementList makeRecords() {
    ElementList list;
    for (int i = 1; i <= kRecords; ++i) list.append(benchRecord(i));
    return list;
}

QByteArray makeFileBytes() {
    ElementList list = makeRecords();
    QByteArray out;
    RecordFileState st;
    GbkCodec codec;
    WriteElementRecords(out, list, list.Count, st, codec);
    return out;
}

QString writeTempFile(const QTemporaryDir& dir, const QByteArray& bytes) {
    const QString path = dir.filePath(QStringLiteral("page.tmp"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// The records read from the file into a list kept between runs, next to the plain reader of
// the same bytes into warm plain vectors; one run of each before the pairs warms both.
void BM_ReadElementRecordsAgainstPlainParse(benchmark::State& state) {
    QTemporaryDir dir;
    const QByteArray bytes = makeFileBytes();
    const QString path = writeTempFile(dir, bytes);
    GbkCodec codec;
    ElementList list;
    PlainItems plain;
    const auto program = [&] {
        return secondsOf([&] {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            ItemReader in(f.readAll());
            list.clear();
            RecordFileState st;
            if (ReadElementRecords(in, list, kRecords, st, codec) != 0) std::fprintf(stderr, "read failed\n");
            benchmark::DoNotOptimize(list.Items.data());
        });
    };
    const auto baseline = [&] {
        return secondsOf([&] {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            parsePlainItems(f.readAll(), codec, plain);
            benchmark::DoNotOptimize(plain.data());
        });
    };
    program();
    baseline();
    PairedRatio r;
    for (auto _ : state) r = runPairs(benchPairs(), program, baseline);
    state.counters["ratio_median"] = r.median();
    state.SetBytesProcessed(state.iterations() * bytes.size());
    printRatio("read 200,000 records", "read, GBK decode and from_chars of every item into warm plain vectors", r, 1.5);
}

void BM_WriteElementRecords(benchmark::State& state) {
    QTemporaryDir dir;
    ElementList list = makeRecords();
    GbkCodec codec;
    qsizetype size = 0;
    for (auto _ : state) {
        QByteArray out;
        RecordFileState st;
        WriteElementRecords(out, list, list.Count, st, codec);
        size = out.size();
        writeTempFile(dir, out);
    }
    state.SetBytesProcessed(state.iterations() * size);
}

BENCHMARK(BM_ReadElementRecordsAgainstPlainParse)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WriteElementRecords)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
