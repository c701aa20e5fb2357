// Saving and opening a 20-page drawing of 200,000 records through the file commands, each
// next to the least a program doing the same work could do, in the same process and in turns:
// a save next to writing the same bytes to a new file and flushing it to disk, an open next
// to reading the file, decoding its texts and parsing every number. The ratios are the figures that matter.
#include "bench_support.h"
#include "model/file_commands.h"
#include "model/page_store.h"
#include "page_door.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kPages = 20;
constexpr int kRecords = 200000;

// One editor over a temporary program folder holding the drawing "大图.tz", page 1 shown.
struct Bench {
    QTemporaryDir dir;
    DocumentState doc;
    FileState files;
    SilentPrompts prompts;
    FileCommandView view;
    FileSession session{doc, files, prompts, view};
    PageFolderClaim claim;
    QString path;
    QByteArray saved;   // the drawing file as the first save wrote it

    Bench() {
        files.AppDir = dir.path();
        claim = ClaimPageFolder(dir.path());
        doc.PageFolder = claim.folder;
        path = claim.folder + QStringLiteral("/大图.tz");
        doc.LastPage = kPages - 1;
        for (int p = kPages - 1; p >= 0; --p) {
            TestPageRecords(doc).clear();
            for (int i = 1; i <= kRecords / kPages; ++i) TestPageRecords(doc).append(benchRecord(p * kRecords / kPages + i));
            doc.PageCounts[size_t(p)] = doc.PageElements.Count;
            doc.IoPage = p;
            SavePage(doc);
        }
        doc.CurrentPage = 0;
        files.FileToOpen = path;
        files.Recent.CurrentFile = path;
        int result = 0;
        SAVE_FILL(session, result);
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) saved = f.readAll();
    }

    double save() {
        return secondsOf([&] {
            int result = 0;
            SAVE_FILL(session, result);
            if (result == kSaveFailed) std::fprintf(stderr, "save failed\n");
        });
    }

    double open() {
        return secondsOf([&] {
            if (!openfile_A(session, path)) std::fprintf(stderr, "open failed\n");
        });
    }

    // The same bytes into a new file, flushed to disk.
    double writeAndSync() {
        const QByteArray target = QFile::encodeName(dir.filePath(QStringLiteral("plain.tz")));
        ::unlink(target.constData());
        return secondsOf([&] {
            const int fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            for (qsizetype at = 0; fd >= 0 && at < saved.size();) {
                const ssize_t n = ::write(fd, saved.constData() + at, size_t(saved.size() - at));
                if (n <= 0) break;
                at += n;
            }
            if (fd < 0 || ::fsync(fd) != 0) std::fprintf(stderr, "plain write failed\n");
            if (fd >= 0) ::close(fd);
        });
    }

    // The file read whole, every number parsed and every text decoded into plain items, into
    // a vector kept warm between runs as the program keeps its pages' storage.
    PlainItems plain;
    double readAndParse() {
        GbkCodec codec;
        return secondsOf([&] {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly)) std::fprintf(stderr, "plain read failed\n");
            parsePlainItems(f.readAll(), codec, plain);
            benchmark::DoNotOptimize(plain.data());
        });
    }
};

void BM_SaveAgainstWriteAndSync(benchmark::State& state) {
    Bench b;
    PairedRatio r;
    for (auto _ : state) r = runPairs(benchPairs(), [&] { return b.save(); }, [&] { return b.writeAndSync(); });
    state.counters["MB"] = double(b.saved.size()) / 1e6;
    state.counters["ratio_median"] = r.median();
    printRatio("save 20 pages, 200,000 records", "write + fsync", r, 2.0);
}

void BM_OpenAgainstReadAndDecode(benchmark::State& state) {
    Bench b;
    PairedRatio r;
    // Both sides warm: one run each before the pairs, so neither meets fresh memory.
    b.open();
    b.readAndParse();
    for (auto _ : state) r = runPairs(benchPairs(), [&] { return b.open(); }, [&] { return b.readAndParse(); });
    state.counters["ratio_median"] = r.median();
    printRatio("open 20 pages, 200,000 records", "read, GBK decode and from_chars of every item into warm plain vectors", r, 1.5);
}

}  // namespace

BENCHMARK(BM_SaveAgainstWriteAndSync)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OpenAgainstReadAndDecode)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
