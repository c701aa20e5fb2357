// The material viewer's take-off of a drawing of 5,000 and of 50,000 template heads across 20
// pages, four records to a head (read, take-off, CLMX insert, library joins, CLHZ summary),
// next to inserting the same number of rows into a bare SQLite table in one transaction.
// The figures that matter are printed at the end: how the time grows from 5,000 to 50,000
// heads (aim: at most 12 times, the take-off being linear) and the take-off against the bare
// inserts (aim: 50,000 heads under two seconds, within three times the bare inserts).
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
#include <cstdio>
#include <map>

namespace {

constexpr int kPages = 20;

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

// Every page alternates pole templates (with a pole number) and line templates (with a span),
// each head with three members: four records to a head.
QByteArray drawingBytes(int heads) {
    GbkCodec codec;
    RecordFileState state;
    const int perPage = heads / kPages;
    std::vector<ElementList> pages(kPages);
    for (ElementList& page : pages) {
        for (int h = 1; h <= perPage; ++h) {
            const int group = page.Count;
            if (h % 2) {
                page.append(record(group, ElementKind::TemplateHead, 0,
                                   QStringLiteral("10kV直线杆Z-12,普通土,,GT007,1G,0,TJ001[1G,JY001[3G,JC001[1G")));
                page.append(record(group, ElementKind::Circle, 0, {}));
                page.append(record(group, ElementKind::Text, ElementRole::MainModel, QStringLiteral("Z-12")));
                page.append(record(group, ElementKind::Text, ElementRole::Number, QStringLiteral("%1#").arg(h)));
            } else {
                page.append(record(group, ElementKind::TemplateHead, 0, QStringLiteral("导线,,,DX010,3*L,0,JJ021[6G,DX004[3*L")));
                page.append(record(group, ElementKind::Line, ElementRole::ConnectingLine, {}));
                page.append(record(group, ElementKind::Text, ElementRole::CentredMainModel, QStringLiteral("JKLYJ-10/70")));
                page.append(record(group, ElementKind::Text, ElementRole::Span, QStringLiteral("%1m").arg(40 + h % 30)));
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

    explicit BenchWorld(int heads) {
        const QString data = QString::fromUtf8(ZARN_SOURCE_DATA_DIR);
        appDir = dir.path() + QStringLiteral("/app");
        QDir().mkpath(appDir + QStringLiteral("/常用材料库"));
        QFile::copy(data + QStringLiteral("/Tolm.mdb.sql"), appDir + QStringLiteral("/Tolm.mdb.sql"));
        QFile::copy(data + QStringLiteral("/常用材料库/通用.pck.sql"), appDir + QStringLiteral("/常用材料库/通用.pck.sql"));
        ensureDatabases(appDir);
        drawing = dir.path() + QStringLiteral("/工程 图.tz");
        QFile f(drawing);
        if (f.open(QIODevice::WriteOnly)) f.write(drawingBytes(heads));
    }
};

void BM_TakeOffDrawing(benchmark::State& state) {
    BenchWorld w(int(state.range(0)));
    SilentPrompts ui;
    CompanionContext ctx{w.appDir, w.drawing, w.appDir, &ui};
    DatabaseConnection db(w.appDir + QStringLiteral("/Tolm.mdb"), OpenMode::ReadWrite);
    for (auto _ : state)
        if (!BuildMaterials(ctx, db)) state.SkipWithError("build failed");
    const QueryResult n = runQuery(db, QStringLiteral("SELECT count(*) FROM CLMX"));
    state.counters["rows"] = n.rows.empty() ? 0 : n.rows[0][0].toDouble();
    state.counters["messages"] = ui.shown;
}
BENCHMARK(BM_TakeOffDrawing)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reading and the in-memory take-off alone, without the database.
void BM_ReadAndTakeOffInMemory(benchmark::State& state) {
    BenchWorld w(int(state.range(0)));
    LengthLookup lengths;
    lengths.add(QStringLiteral("DX010"), QStringLiteral("JKLYJ-10/70"), QStringLiteral("千米"));
    for (auto _ : state) {
        PlotData plot;
        ReadPlotFile(w.drawing, plot);
        MaterialTakeOff t;
        for (std::size_t p = 0; p < plot.Pages.size(); ++p) {
            takeOffPage(t, plot.Pages[p], int(p) * kPageGroupStride, lengths);
            finishTakeOffPage(t, int(p));
        }
        benchmark::DoNotOptimize(t.Rows.size());
    }
}
BENCHMARK(BM_ReadAndTakeOffInMemory)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same number of rows as the take-off stores (a pole head gives 4 rows, a line head 3),
// inserted bare: one prepared statement, one transaction.
void BM_BareInserts(benchmark::State& state) {
    QTemporaryDir dir;
    const int rows = int(state.range(0)) / 2 * 7;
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
BENCHMARK(BM_BareInserts)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Keeps the mean real time of every run so that the figures can be compared at the end.
class FigureReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (!r.error_occurred) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto time = [this](const char* name, int heads) {
            const auto it = times_.find(std::string(name) + "/" + std::to_string(heads) + "/iterations:3");
            return it == times_.end() ? 0.0 : it->second;
        };
        const double small = time("BM_TakeOffDrawing", 5000), large = time("BM_TakeOffDrawing", 50000);
        const double bare = time("BM_BareInserts", 50000);
        if (small <= 0 || large <= 0 || bare <= 0) return;
        std::printf("\nTake-off of 5,000 heads: %.0f ms; of 50,000 heads: %.0f ms; ratio %.1f (aim at most 12)\n",
                    small, large, large / small);
        std::printf("50,000 heads against bare inserts of the same rows (%.0f ms): %.2f times (aim at most 3; "
                    "50,000 heads under 2000 ms)\n",
                    bare, large / bare);
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
