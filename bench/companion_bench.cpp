// The material viewer's take-off of a drawing of 5,000 template heads across 20 pages (read,
// take-off, CLMX insert, library joins, CLHZ summary), next to inserting the same number of
// rows into a bare SQLite table in one transaction. The ratio between the two is the figure
// that matters; the aim is under two seconds and within three times the bare inserts.
#include "bench_support.h"
#include "common/prompts.h"
#include "companions/companion_base.h"
#include "companions/drawing_reader.h"
#include "companions/viewer/material_build.h"

#include "common/element_record_text.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

constexpr int kPages = 20;
constexpr int kHeadsPerPage = 250;

ElementRecord record(int group, int kind, int role, const QString& text) {
    ElementRecord r;
    r.GroupNo = group;
    r.Kind = std::int16_t(kind);
    r.Role = std::int16_t(role);
    r.ObjectCode = kind == ElementKind::TemplateHead ? 12 : 0;
    r.FillStyle = 1;
    r.Text = text;
    r.setPointCount(1);
    return r;
}

// Every page alternates pole templates (with a pole number) and line templates (with a span).
QByteArray drawingBytes() {
    GbkCodec codec;
    RecordFileState state;
    std::vector<ElementList> pages(kPages);
    for (ElementList& page : pages) {
        for (int h = 1; h <= kHeadsPerPage; ++h) {
            if (h % 2) {
                page.append(record(h, ElementKind::TemplateHead, 0,
                                   QStringLiteral("10kV直线杆Z-12,普通土,,GT007,1G,0,TJ001[1G,JY001[3G,DP01[1G")));
                page.append(record(h, ElementKind::Text, ElementRole::Number, QStringLiteral("%1#").arg(h)));
            } else {
                page.append(record(h, ElementKind::TemplateHead, 0, QStringLiteral("导线,,,DX010,3*L,0,JJ021[6G,DX004[3*L")));
                page.append(record(h, ElementKind::Text, ElementRole::Span, QStringLiteral("%1m").arg(40 + h % 30)));
            }
        }
    }
    QByteArray out = QByteArray::number(kPages - 1) + ",1,0,3,,10,\"3000\"\r\n";
    for (const ElementList& p : pages) out += "\"Zarn\"," + QByteArray::number(p.Count) + ",0,0,1000,1000\r\n";
    for (int i = 0; i < kPages; ++i) {
        out += QByteArray::number(i) + "," + QByteArray::number(pages[std::size_t(i)].Count) + ",\r\n";
        WriteElementRecords(out, pages[std::size_t(i)], pages[std::size_t(i)].Count, state, codec);
    }
    return out;
}

struct BenchWorld {
    QTemporaryDir dir;
    QString appDir;
    QString drawing;

    BenchWorld() {
        const QString data = QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../data");
        appDir = dir.path() + QStringLiteral("/app");
        QDir().mkpath(appDir + QStringLiteral("/常用材料库"));
        QFile::copy(data + QStringLiteral("/Tolm.mdb.sql"), appDir + QStringLiteral("/Tolm.mdb.sql"));
        QFile::copy(data + QStringLiteral("/常用材料库/通用.pck.sql"), appDir + QStringLiteral("/常用材料库/通用.pck.sql"));
        ensureDatabases(appDir);
        drawing = dir.path() + QStringLiteral("/工程 图.tz");
        QFile f(drawing);
        if (f.open(QIODevice::WriteOnly)) f.write(drawingBytes());
    }
};

void BM_TakeOffDrawing(benchmark::State& state) {
    BenchWorld w;
    SilentPrompts ui;
    CompanionContext ctx{w.appDir, w.drawing, w.appDir, &ui};
    DatabaseConnection db(w.appDir + QStringLiteral("/Tolm.mdb"), OpenMode::ReadWrite);
    for (auto _ : state)
        if (!BuildMaterials(ctx, db)) state.SkipWithError("build failed");
    const QueryResult n = runQuery(db, QStringLiteral("SELECT count(*) FROM CLMX"));
    state.counters["rows"] = n.rows.empty() ? 0 : n.rows[0][0].toDouble();
    state.counters["messages"] = ui.shown;
}
BENCHMARK(BM_TakeOffDrawing)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reading and the in-memory take-off alone, without the database.
void BM_ReadAndTakeOffInMemory(benchmark::State& state) {
    BenchWorld w;
    LengthLookup lengths;
    lengths.add(QStringLiteral("DX010"), QStringLiteral("JKLYJ-10/70"), QStringLiteral("千米"));
    for (auto _ : state) {
        PlotData plot;
        ReadPlotFile(w.drawing, plot);
        MaterialTakeOff t;
        for (std::size_t p = 0; p < plot.Pages.size(); ++p) {
            takeOffPage(t, plot.Pages[p], int(p) * kPageGroupStride, lengths);
            flushPending(t);
        }
        benchmark::DoNotOptimize(t.Rows.size());
    }
}
BENCHMARK(BM_ReadAndTakeOffInMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same number of rows as the take-off stores (a pole head gives 4 rows, a line head 3),
// inserted bare: one prepared statement, one transaction.
void BM_BareInserts(benchmark::State& state) {
    QTemporaryDir dir;
    const int rows = kPages * kHeadsPerPage / 2 * 7;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(dir.path() + QStringLiteral("/bare.db"));
        DatabaseConnection db(dir.path() + QStringLiteral("/bare.db"), OpenMode::Create);
        execStatement(db, QStringLiteral("CREATE TABLE T(ID INTEGER PRIMARY KEY AUTOINCREMENT, ZLID TEXT, FLID TEXT, "
                                         "GTXH TEXT, ZT TEXT, DH TEXT, SL REAL, ZH INTEGER, GCLX INTEGER, CLLX INTEGER, GH TEXT)"));
        state.ResumeTiming();
        db.database().transaction();
        QSqlQuery q(db.database());
        q.prepare(QStringLiteral("INSERT INTO T(ZLID,FLID,GTXH,ZT,DH,SL,ZH,GCLX,CLLX,GH) VALUES(?,?,?,?,?,?,?,?,?,?)"));
        for (int i = 0; i < rows; ++i) {
            const QVariantList values{QStringLiteral("ZL%1").arg(i % 4, 5, 10, QLatin1Char('0')),
                                      QStringLiteral("FL%1").arg(i / 4, 5, 10, QLatin1Char('0')),
                                      QStringLiteral("10kV直线杆Z-12"), QStringLiteral("新建"), QStringLiteral("TJ001"),
                                      1.0, i / 4, 1, 2, QStringLiteral("1#")};
            for (int k = 0; k < values.size(); ++k) q.bindValue(k, values[k]);
            q.exec();
        }
        db.database().commit();
    }
}
BENCHMARK(BM_BareInserts)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
