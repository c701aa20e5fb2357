// Taking back a delete of 32,000 records (texts of many heights among them): the backup the
// delete wrote is picked in the library panel's restore mode and put back on the page,
// which is then repainted, next to the least program that reads the same backup (reading
// the file and decoding its records). The ratio is printed as min, median and max over
// adjacent pairs run in alternating order.
#include "bench_editor.h"
#include "editing/delete_undo.h"
#include "headless_services.h"
#include "templates/library_panel.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr int kDeleted = 32000;

// Record i of the deleted group: every other one a text, in one of 2,000 heights.
ElementRecord groupRecord(int i) {
    ElementRecord r;
    const WorldPoint a{1000 + (i * 7919) % 118000, 1000 + (i * 6271) % 76000};
    r.GroupNo = 1;
    r.LineColor = i % 3 == 0 ? 255u : 0u;
    r.FillStyle = FillStyleCode::Transparent;
    r.LineWidth = 1;
    if (i % 2 == 0) {
        const int height = 100 + (i / 2) % 2000;
        r.Kind = ElementKind::Text;
        r.Text = QStringLiteral("10kV线路%1号杆").arg(i % 500);
        r.AuxValue = i % 4 ? QStringLiteral("宋体") : QStringLiteral("黑体");
        r.Points.assign(10, a);
        r.Points[2] = {a.X + 6 * height, a.Y};
        r.Points[3] = {a.X + 6 * height, a.Y - height - 100};
        r.Points[4] = {a.X, a.Y - height - 100};
        r.Points[5] = {6 * height, -(height + 100)};
        r.Points[6] = {0, 1};
        r.Points[8] = {height, 0};
        r.Points[9] = {0, 0};
    } else {
        r.Kind = ElementKind::Line;
        r.Points = {{}, a, {a.X + 1500, a.Y - 700}, {a.X + 2500, a.Y}};
    }
    return r;
}

struct UndoBench : BenchEditorParts {
    QTemporaryDir dir;
    QuickPlacing placing;
    TemplatesState ts{placing};
    NoTemplateServices services;
    QString copyOfBackup;   // what the baseline reads: the backup as the delete wrote it

    UndoBench() {
        showSheet();
        view.CanvasPixels = canvas.constImage().size();
        transforms.AppDir = ts.AppDir = dir.path();
        AppendedRecords appended(doc, MarkAppends(doc));
        for (int i = 1; i <= kDeleted; ++i) {
            doc.WorkElement = groupRecord(i);
            // One drawing command's records: a group the undo takes back whole.
            appended[AddElementToPage(doc)].GroupNo = 1;
        }
        deleteGroup();
        copyOfBackup = dir.filePath(QStringLiteral("backup-copy.del"));
        QFile::copy(DeleteBackupPath(dir.path(), doc.DeleteBackupNo), copyOfBackup);
    }

    // Ctrl+Z on the page: the trailing group goes, with its backup written.
    void deleteGroup() { UndoLastGroup(cx, transforms); }

    // The restore mode of the library panel, the backup picked, confirmed.
    void restore() {
        EnterRestoreMode(cx, ts);
        File2_Click(cx, ts, int(ts.library.File2.size()) - 1);
        Command2_1_Click(cx, ts, services);
    }

    // The records read, or -1 when the file cannot be read whole.
    int readBackup() const {
        QFile f(copyOfBackup);
        if (!f.open(QIODevice::ReadOnly)) return -1;
        ItemReader in(f.readAll());
        ElementList list;
        RecordFileState st;
        GbkCodec codec;
        if (ReadElementRecords(in, list, kDeleted + 1, st, codec) != 0) return -1;
        benchmark::DoNotOptimize(list.Items.data());
        return int(st.RecordsRead);
    }
};

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Both sides read megabytes. Left to itself, the allocator hands whichever side runs after
    // the other one's freed memory, or fresh pages it must fault in, depending on what the
    // other side kept: the baseline's time then moves with what the program holds on to.
    // Keeping freed memory in the heap gives both sides warm memory alike.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);   // the most glibc accepts
#endif
    QGuiApplication app(argc, argv);   // the page and the preview paint texts
    const int pairs = benchPairs();
    UndoBench b;
    b.restore();
    if (b.readBackup() != kDeleted + 1) {
        std::printf("the backup cannot be read: %d records\n", b.readBackup());
        return 1;
    }
    if (b.cx.pageCount() != kDeleted) {
        std::printf("the backup was not put back: %d records on the page\n", b.cx.pageCount());
        return 1;
    }
    // Each restore takes back a fresh delete; the delete itself is not timed.
    const PairedRatio r = runPairs(
        pairs,
        [&] {
            if (b.cx.pageCount() == kDeleted) b.deleteGroup();
            return secondsOf([&] { b.restore(); });
        },
        [&] { return secondsOf([&] { b.readBackup(); }); });
    printRatio("undo a delete of 32,000 records (2,000 text heights)", "reading its backup", r, 2.0);
    return b.cx.pageCount() == kDeleted ? 0 : 1;
}
