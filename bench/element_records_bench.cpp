// Reading and writing a 200,000-record element file, next to a plain read of the same
// bytes with a GBK decode: the ratio between them is the figure that matters.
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

void BM_PlainReadAndDecode(benchmark::State& state) {
    QTemporaryDir dir;
    const QByteArray bytes = makeFileBytes();
    const QString path = writeTempFile(dir, bytes);
    GbkCodec codec;
    for (auto _ : state) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        const QByteArray data = f.readAll();
        benchmark::DoNotOptimize(codec.decode(std::string_view(data.constData(), size_t(data.size()))));
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_ReadElementRecords(benchmark::State& state) {
    QTemporaryDir dir;
    const QByteArray bytes = makeFileBytes();
    const QString path = writeTempFile(dir, bytes);
    GbkCodec codec;
    for (auto _ : state) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        ItemReader in(f.readAll());
        ElementList list;
        RecordFileState st;
        if (ReadElementRecords(in, list, kRecords, st, codec) != 0) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(list.Items.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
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

BENCHMARK(BM_PlainReadAndDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadElementRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteElementRecords)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
