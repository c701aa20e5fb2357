// The material viewer's take-off of a drawing of 5,000 and of 50,000 template heads across 20
// pages, four records to a head (read, take-off, CLMX insert, library joins, CLHZ summary),
// and the pole table's of the same drawings (read and take-off alone, and the whole build),
// next to the least program that stores the same rows: plain SQLite inserts through one
// prepared statement in one transaction. The figures that matter are printed: how the time
// grows from 5,000 to 50,000 heads (aim: at most 12 times, the take-off being linear) and the
// take-off against the plain inserts (aim: at most twice), and the pole table's whole build
// against those inserts and a plain workbook of the same rows, min, median and max over pairs
// run in turns.
#include "bench_support.h"
#include "common/prompts.h"
#include "companions/companion_base.h"
#include "common/drawing_reader.h"
#include "companions/poletable/pole_build.h"
#include "companions/viewer/material_build.h"

#include "common/element_record_text.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <sqlite3.h>
#include <xlsxwriter.h>
#include <variant>

#include <unistd.h>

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

    // mainMaterials: with the shipped main-material list, which names the drawing's poles.
    explicit BenchWorld(int heads, bool mainMaterials = false) {
        const QString data = QString::fromUtf8(ZARN_SOURCE_DATA_DIR);
        appDir = dir.path() + QStringLiteral("/app");
        QDir().mkpath(appDir + QStringLiteral("/常用材料库"));
        if (mainMaterials) {
            QDir().mkpath(appDir + QStringLiteral("/图标"));
            QFile::copy(data + QStringLiteral("/图标/主材.txt"), appDir + QStringLiteral("/图标/主材.txt"));
        }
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
BENCHMARK(BM_TakeOffDrawing)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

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
BENCHMARK(BM_ReadAndTakeOffInMemory)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The pole table's whole build as Tolm runs it: the take-off, the GXXX and KY rows stored, the
// library joined, the workbook written and the shared tables written with it.
void BM_PoleTableDrawing(benchmark::State& state) {
    BenchWorld w(int(state.range(0)), true);
    SilentPrompts ui;
    CompanionContext ctx{w.appDir, w.drawing, w.appDir, &ui};
    DatabaseConnection db(w.appDir + QStringLiteral("/Tolm.mdb"), OpenMode::ReadWrite);
    LoadMainMaterials(db, ui, w.appDir);
    QString error;
    const PoleReport report{w.appDir + QStringLiteral("/杆塔明细.xlsx"), IfPresent::Replace, QStringLiteral("杆塔明细"),
                            QDate(2026, 1, 2)};
    for (auto _ : state) {
        QString writtenTo;
        bool stopped = false;
        if (!BuildPoleReport(ctx, db, report, &writtenTo, &error, &stopped)) state.SkipWithError("build failed");
    }
    const QueryResult n = runQuery(db, QStringLiteral("SELECT count(*) FROM GXXX"));
    state.counters["rows"] = n.rows.empty() ? 0 : n.rows[0][0].toDouble();
}
BENCHMARK(BM_PoleTableDrawing)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The pole table's reading of the drawing and its take-off in memory, without the database.
void BM_PoleReadAndTakeOffInMemory(benchmark::State& state) {
    BenchWorld w(int(state.range(0)), true);
    SilentPrompts ui;
    std::size_t rows = 0;
    for (auto _ : state) {
        PoleTakeOff t;
        t.PoleModels = {QStringLiteral("10kV直线杆Z-12")};
        ProgressScope progress(ui, QStringLiteral("杆塔"), 0);
        QString error;
        bool stopped = false;
        if (!takeOffPoleDrawing(w.drawing, t, progress, &error, &stopped)) state.SkipWithError("take-off failed");
        rows = t.Rows.size();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_PoleReadAndTakeOffInMemory)->Arg(5000)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(1);

// A stored value of one row, as the take-off left it in the database.
using Cell = std::variant<std::monostate, qint64, double, QString>;

struct StoredTable {
    QString name;
    QString create;                 // the shipped definition
    QStringList columns;            // without the numbering ID
    std::vector<std::vector<Cell>> rows;
};

// The rows a take-off stored in a table of the shared database, in their order.
StoredTable storedRows(DatabaseConnection& db, const QString& table) {
    StoredTable t;
    t.name = table;
    const QueryResult def = runQuery(db, QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type='table' AND name=?"), {table});
    if (!def.rows.empty()) t.create = def.rows[0][0].toString();
    const QueryResult q = runQuery(db, QStringLiteral("SELECT * FROM main.%1 ORDER BY ID").arg(table));
    t.columns = q.columns.mid(1);
    for (const QVariantList& v : q.rows) {
        std::vector<Cell> row;
        for (qsizetype c = 1; c < v.size(); ++c) {
            const QVariant& x = v[c];
            if (x.isNull()) row.emplace_back();
            else if (x.typeId() == QMetaType::LongLong || x.typeId() == QMetaType::Int) row.emplace_back(x.toLongLong());
            else if (x.typeId() == QMetaType::Double) row.emplace_back(x.toDouble());
            else row.emplace_back(x.toString());
        }
        t.rows.push_back(std::move(row));
    }
    return t;
}

// The least program that stores the same rows: a new database file with the same tables, one
// prepared statement per table, every row bound and stepped, one transaction, one commit.
double plainInserts(const QString& path, const std::vector<StoredTable>& tables) {
    QFile::remove(path);
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK) return 0;
    for (const StoredTable& t : tables) sqlite3_exec(db, t.create.toUtf8().constData(), nullptr, nullptr, nullptr);
    const double seconds = secondsOf([&] {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (const StoredTable& t : tables) {
            const QString sql = QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                                    .arg(t.name, t.columns.join(u','), QStringList(t.columns.size(), QStringLiteral("?")).join(u','));
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr);
            for (const std::vector<Cell>& row : t.rows) {
                for (std::size_t c = 0; c < row.size(); ++c) {
                    const int i = int(c) + 1;
                    if (const auto* n = std::get_if<qint64>(&row[c])) sqlite3_bind_int64(stmt, i, *n);
                    else if (const auto* d = std::get_if<double>(&row[c])) sqlite3_bind_double(stmt, i, *d);
                    else if (const auto* s = std::get_if<QString>(&row[c]))
                        sqlite3_bind_text16(stmt, i, s->utf16(), int(s->size() * 2), SQLITE_STATIC);
                    else sqlite3_bind_null(stmt, i);
                }
                if (sqlite3_step(stmt) != SQLITE_DONE) std::fprintf(stderr, "plain insert failed\n");
                sqlite3_reset(stmt);
            }
            sqlite3_finalize(stmt);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    });
    sqlite3_close(db);
    return seconds;
}

// The take-off of 50,000 heads against plain inserts of the rows it stores, in turns.
void BM_TakeOffAgainstPlainInserts(benchmark::State& state) {
    BenchWorld w(50000);
    SilentPrompts ui;
    CompanionContext ctx{w.appDir, w.drawing, w.appDir, &ui};
    DatabaseConnection db(w.appDir + QStringLiteral("/Tolm.mdb"), OpenMode::ReadWrite);
    if (!BuildMaterials(ctx, db)) state.SkipWithError("build failed");
    const std::vector<StoredTable> tables{storedRows(db, QStringLiteral("CLMX")), storedRows(db, QStringLiteral("CLHZ"))};
    const QString plain = w.dir.filePath(QStringLiteral("plain.db"));
    PairedRatio r;
    for (auto _ : state)
        r = runPairs(benchPairs(), [&] { return secondsOf([&] { BuildMaterials(ctx, db); }); },
                     [&] { return plainInserts(plain, tables); });
    state.counters["rows"] = double(tables[0].rows.size() + tables[1].rows.size());
    state.counters["ratio_median"] = r.median();
    printRatio("take-off, 50,000 heads", "plain SQLite inserts of its rows", r, 2.0);
}
BENCHMARK(BM_TakeOffAgainstPlainInserts)->Unit(benchmark::kMillisecond)->Iterations(1);

// What a plain program does with the rows the pole table's build stores: plain inserts, as
// above, then libxlsxwriter writing every stored value as a bordered cell of one sheet in the
// same font, put on the disk. Not the report's sheet (a double row per pole, merged cells, the
// spans between poles): at 5,000 heads it writes about three times the report's cells and no
// merged range, and it reads no drawing.
double plainInsertsAndWorkbook(const QString& database, const QString& workbook, const std::vector<StoredTable>& tables) {
    double seconds = plainInserts(database, tables);
    seconds += secondsOf([&] {
        lxw_workbook* book = workbook_new(QFile::encodeName(workbook).constData());
        lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
        lxw_format* cell = workbook_add_format(book);
        format_set_font_name(cell, "宋体");
        format_set_font_size(cell, 10);
        format_set_border(cell, LXW_BORDER_THIN);
        lxw_row_t row = 0;
        for (const StoredTable& t : tables)
            for (const std::vector<Cell>& values : t.rows) {
                for (std::size_t c = 0; c < values.size(); ++c) {
                    const auto col = lxw_col_t(c);
                    if (const auto* n = std::get_if<qint64>(&values[c])) worksheet_write_number(sheet, row, col, double(*n), cell);
                    else if (const auto* d = std::get_if<double>(&values[c])) worksheet_write_number(sheet, row, col, *d, cell);
                    else if (const auto* text = std::get_if<QString>(&values[c]))
                        worksheet_write_string(sheet, row, col, text->toUtf8().constData(), cell);
                }
                ++row;
            }
        if (workbook_close(book) != LXW_NO_ERROR) std::fprintf(stderr, "plain workbook failed\n");
        // On the disk, as the program's workbook is before it takes its name.
        if (QFile written(workbook); written.open(QIODevice::ReadOnly)) ::fsync(written.handle());
    });
    return seconds;
}

// The pole table's whole build of 5,000 heads, workbook and all, against plain inserts of the
// rows it stores and a plain sheet of them, in turns. The least program laying out the same
// report would be the report's layout itself; this measures what the build costs beyond
// storing and writing its rows.
void BM_PoleTableAgainstPlainInsertsAndWorkbook(benchmark::State& state) {
    BenchWorld w(5000, true);
    SilentPrompts ui;
    CompanionContext ctx{w.appDir, w.drawing, w.appDir, &ui};
    DatabaseConnection db(w.appDir + QStringLiteral("/Tolm.mdb"), OpenMode::ReadWrite);
    LoadMainMaterials(db, ui, w.appDir);
    const PoleReport report{w.appDir + QStringLiteral("/杆塔明细.xlsx"), IfPresent::Replace, QStringLiteral("杆塔明细"),
                            QDate(2026, 1, 2)};
    const auto build = [&] {
        QString writtenTo, error;
        bool stopped = false;
        return BuildPoleReport(ctx, db, report, &writtenTo, &error, &stopped);
    };
    if (!build()) state.SkipWithError("build failed");
    const std::vector<StoredTable> tables{storedRows(db, QStringLiteral("GXXX")), storedRows(db, QStringLiteral("KY"))};
    const QString plainDatabase = w.dir.filePath(QStringLiteral("plain.db"));
    const QString plainWorkbook = w.dir.filePath(QStringLiteral("plain.xlsx"));
    PairedRatio r;
    for (auto _ : state)
        r = runPairs(benchPairs(), [&] { return secondsOf(build); },
                     [&] { return plainInsertsAndWorkbook(plainDatabase, plainWorkbook, tables); });
    state.counters["rows"] = double(tables[0].rows.size() + tables[1].rows.size());
    state.counters["ratio_median"] = r.median();
    std::size_t cells = 0;
    for (const StoredTable& t : tables)
        for (const std::vector<Cell>& row : t.rows)
            cells += std::size_t(std::ranges::count_if(row, [](const Cell& c) { return !std::holds_alternative<std::monostate>(c); }));
    printRatio("pole table with its workbook, 5,000 heads",
               "plain SQLite inserts of the rows it stores and libxlsxwriter writing every stored value as a cell (" +
                   std::to_string(cells) + " cells, none merged: not the report's sheet; it reads no drawing)",
               r);
}
BENCHMARK(BM_PoleTableAgainstPlainInsertsAndWorkbook)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// The growth of the take-off from 5,000 to 50,000 heads, after the runs.
int main(int argc, char** argv) {
    return RunWithSummary(argc, argv, [](const RunTimes& times) {
        const auto time = [&times](const char* name, int heads) {
            return RunTime(times, QStringLiteral("%1/%2/iterations:1").arg(QLatin1String(name)).arg(heads).toStdString());
        };
        const double small = time("BM_TakeOffDrawing", 5000), large = time("BM_TakeOffDrawing", 50000);
        if (small <= 0 || large <= 0) return;
        std::printf("\nTake-off of 5,000 heads: %.0f ms; of 50,000 heads: %.0f ms; ratio %.1f (aim at most 12)\n",
                    small, large, large / small);
    });
}
