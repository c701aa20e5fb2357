// BuildMaterials: the take-off completed from the material library, summed, and written into
// this run's CLMX and CLHZ in one transaction, then copied into the shared tables.
//
// The library is read once and joined in memory, and the summary is summed in memory: the
// rows then go into SQLite once each, so the build grows with the drawing and no faster. The
// drawing is read a page at a time into one page list, each page's rows go in as soon as the
// page is taken off, and each row is bound from the take-off and the library as it is: no
// completed copy of every row is made.
#include "common/database.h"
#include "common/material_units.h"
#include "common/prompts.h"
#include "companions/companion_base.h"
#include "common/drawing_read_ahead.h"
#include "common/drawing_reader.h"
#include "companions/viewer/material_build.h"

#include <QHash>
#include <QSqlError>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

const QStringList kOwnTables{QStringLiteral("CLMX"), QStringLiteral("CLHZ")};

// The value of x rounded to places decimals (half away from zero, as SQLite's ROUND), as the
// nearest double to that decimal: the whole number of units divided by an exact power of ten
// is rounded once, correctly.
double roundTo(double x, int places) {
    const double scale = std::pow(10.0, places);
    const double units = std::round(x * scale);
    if (!std::isfinite(units) || std::abs(units) > 9007199254740992.0) return x;
    return units / scale;
}

// Every summed column but the quantity follows from the code (the library row it joins), so
// a summary row is one code, class, labour class and status.
struct SummaryKey {
    QString code;
    int gclx = 0, cllx = 0;
    QString status;
    bool statusNull = false;
    bool operator==(const SummaryKey&) const = default;
};

size_t qHash(const SummaryKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.code, k.gclx, k.cllx, k.status, k.statusNull);
}

// schema: "lib" where the library is attached to the companion database, "main" on a
// connection of its own.
bool loadLibrary(DatabaseConnection& db, QHash<QString, LibraryRow>& out, LengthLookup& lengths, QString* error,
                 const QString& schema = QStringLiteral("lib")) {
    const QueryResult q = runQuery(db, QStringLiteral("SELECT BM,MC,GG,DW,CLYT,SCJG,PX FROM %1.ZCK ORDER BY rowid").arg(schema));
    if (!q.ok) {
        *error = q.error;
        return false;
    }
    const auto number = [](const QVariant& v) { return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble()); };
    const auto text = [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); };
    out.reserve(q.rowCount());
    for (const QVariantList& v : q.rows) {
        LibraryRow row{text(v[0]), text(v[1]), text(v[2]), text(v[3]), text(v[4]), number(v[5]), number(v[6])};
        if (isKilometreUnit(row.DW) || row.MC == QString::fromUtf16(kWeighedConductorName)) lengths.add(row.BM, row.GG, row.DW);
        if (!out.contains(row.BM)) out.insert(row.BM, std::move(row));
    }
    return true;
}

// A CLMX row completed from the library: the row, the library row of its code (none when the
// library lacks it) and the stored quantity. The texts stay where they are, in the take-off
// and the library, and are bound from there.
struct DetailRow {
    const TakeoffRow* take = nullptr;
    const LibraryRow* lib = nullptr;
    double SL = 0;

    const QString& DH() const { return lib ? lib->BM : take->DH; }
    const QString& GG() const {
        static const QString none = QStringLiteral("");   // a size is never NULL
        return lib && !lib->GG.isNull() ? lib->GG : none;
    }
};

struct SummaryRow {
    QString BM, DH, MC, GG, DW, ZT, ERP;
    int GCLX = 0, CLLX = 0;
    std::optional<double> SCJG, PX;
    double SL = 0;
};

// The library join and the conversion of weighed conductors to tonnes (metres times
// kilograms per kilometre, divided by 1000 twice). Sizes counted in 吨 whose mass is not
// known stay in metres and are noted in unweighed.
DetailRow completeRow(const TakeoffRow& r, const QHash<QString, LibraryRow>& library, QStringList* unweighed) {
    DetailRow d;
    d.take = &r;
    d.SL = roundTo(std::abs(r.SL), 5);
    if (auto it = library.constFind(r.DH); it != library.constEnd()) d.lib = &*it;
    if (d.lib && d.lib->MC == QStringView(kWeighedConductorName) && d.lib->DW == QStringLiteral("吨")) {
        if (const std::optional<double> kgPerKm = conductorMassPerKm(d.GG())) d.SL = roundTo(d.SL * *kgPerKm / 1000 / 1000, 5);
        else if (!unweighed->contains(d.GG())) *unweighed << d.GG();
    }
    return d;
}

// Sums by code, name, size, unit, classes, status, ERP text and price, in the order each
// group first occurs; quantities keep three decimals.
class Summary {
public:
    void add(const DetailRow& d) {
        const TakeoffRow& r = *d.take;
        const SummaryKey key{r.DH, r.GCLX, r.CLLX, r.ZT, r.ZT.isNull()};
        auto it = index_.constFind(key);
        if (it == index_.constEnd()) {
            SummaryRow s{r.DH, d.DH(), {}, d.GG(), {}, r.ZT, {}, r.GCLX, r.CLLX, {}, std::nullopt, 0};
            if (d.lib) {
                s.MC = d.lib->MC;
                s.DW = d.lib->DW;
                s.ERP = d.lib->CLYT;
                s.SCJG = d.lib->SCJG;
                s.PX = d.lib->PX;
            }
            it = index_.insert(key, rows_.size());
            rows_.push_back(std::move(s));
        }
        rows_[*it].SL += d.SL;
    }
    std::vector<SummaryRow> rows() const {
        std::vector<SummaryRow> out = rows_;
        for (SummaryRow& s : out) s.SL = roundTo(roundTo(s.SL, 5), 3);
        return out;
    }

private:
    std::vector<SummaryRow> rows_;
    QHash<SummaryKey, std::size_t> index_;
};

// The columns of a table in the order the statement binds them.
QString insertStatement(const QString& table, const QStringList& columns, int rows = 1) {
    return BulkInsert::statement(table, columns, rows);
}

void bindNumber(BulkStatement& q, int column, const std::optional<double>& v) {
    if (v) q.bind(column, *v);
    else q.bindNull(column);
}

const QStringList kDetailColumns{QStringLiteral("ZLID"), QStringLiteral("FLID"), QStringLiteral("GTXH"), QStringLiteral("ZT"),
                                 QStringLiteral("DH"),   QStringLiteral("SL"),   QStringLiteral("ZH"),   QStringLiteral("GCLX"),
                                 QStringLiteral("CLLX"), QStringLiteral("GH"),   QStringLiteral("BM"),   QStringLiteral("MC"),
                                 QStringLiteral("GG"),   QStringLiteral("DW"),   QStringLiteral("ERP"),  QStringLiteral("SCJG")};

// Rows go in many to a statement: what SQLite does at every run of an INSERT (above all the
// AUTOINCREMENT bookkeeping, a read and a write of sqlite_sequence) is then done once for
// many rows. The rows are stored in the order they are listed, so their order and IDs are
// those of a statement per row.
constexpr int kDetailColumnCount = 16;
constexpr int kDetailRowsPerStatement = BulkInsert::rowsPerStatement(kDetailColumnCount);

// The CLMX rows of a build: every row bound straight from the take-off and the library into
// a prepared statement, no row of values built on the way; the rows that do not fill a whole
// statement at the end go in one at a time.
class DetailInserts {
public:
    explicit DetailInserts(DatabaseConnection& db)
        : batch_(db, insertStatement(QStringLiteral("CLMX"), kDetailColumns, kDetailRowsPerStatement)),
          single_(db, insertStatement(QStringLiteral("CLMX"), kDetailColumns)),
          ok_(batch_.isValid() && single_.isValid()) {
        if (!batch_.isValid()) error_ = batch_.errorText();
        else if (!single_.isValid()) error_ = single_.errorText();
    }

    bool ok() const { return ok_; }
    QString errorText() const { return QStringLiteral("CLMX：") + error_; }

    // Stores the take-off's rows, completed from the library and summed into the summary, and
    // empties them.
    void storeRows(MaterialTakeOff& t, const QHash<QString, LibraryRow>& library, Summary& summary, QStringList* unweighed) {
        for (std::size_t i = 0; ok_ && i < t.Rows.size(); ++i) {
            const DetailRow d = completeRow(t.Rows[i], library, unweighed);
            summary.add(d);
            // A waiting row points into the take-off and the library: the rows are set aside
            // below, not freed, until the last of them has gone in.
            bindRow(batch_, waiting_ * kDetailColumnCount, d);
            waitingRows_[std::size_t(waiting_)] = d;
            if (++waiting_ == kDetailRowsPerStatement) {
                waiting_ = 0;
                ok_ = run(batch_);
            }
        }
        // The stored rows are set aside, not freed: freed page by page, between the allocations
        // of SQLite and of the next page, their many small texts would leave the heap in
        // fragments that every later allocation has to search. They go all together at the end.
        storedRows_.push_back(std::move(t.Rows));
        t.Rows = {};
        t.LastRowOfGroup.clear();
        t.EarlierRowOfGroup.clear();
    }

    // Stores the rows still waiting for a whole statement.
    void finish() {
        for (int i = 0; ok_ && i < waiting_; ++i) {
            bindRow(single_, 0, waitingRows_[std::size_t(i)]);
            ok_ = run(single_);
        }
        waiting_ = 0;
    }

private:
    // The row's values into the parameters from first on; a statement's parameters are all
    // unbound (NULL) when it starts a row, so a missing group number stays NULL.
    static void bindRow(BulkStatement& q, int first, const DetailRow& d) {
        const TakeoffRow& r = *d.take;
        static const QString none;
        const LibraryRow* lib = d.lib;
        q.bindText(first + 0, r.ZLID);
        q.bindText(first + 1, r.FLID);
        q.bindText(first + 2, r.GTXH);
        q.bindText(first + 3, r.ZT);
        q.bindText(first + 4, d.DH());
        q.bind(first + 5, d.SL);
        if (r.ZH) q.bind(first + 6, qint64(*r.ZH));
        q.bind(first + 7, qint64(r.GCLX));
        q.bind(first + 8, qint64(r.CLLX));
        q.bindText(first + 9, r.GH);
        q.bindText(first + 10, r.DH);   // the code as the drawing gives it
        q.bindText(first + 11, lib ? lib->MC : none);
        q.bindText(first + 12, d.GG());
        q.bindText(first + 13, lib ? lib->DW : none);
        q.bindText(first + 14, lib ? lib->CLYT : none);
        bindNumber(q, first + 15, lib ? lib->SCJG : std::nullopt);
    }

    bool run(BulkStatement& q) {
        if (q.exec()) return true;
        error_ = q.errorText();
        return false;
    }

    BulkStatement batch_, single_;
    bool ok_;
    QString error_;
    int waiting_ = 0;   // rows bound into batch_ and not yet stored
    std::array<DetailRow, kDetailRowsPerStatement> waitingRows_;
    std::vector<std::vector<TakeoffRow>> storedRows_;
};

bool insertSummary(DatabaseConnection& db, const std::vector<SummaryRow>& rows, QString* error) {
    BulkStatement q(db, insertStatement(QStringLiteral("CLHZ"),
                                        {QStringLiteral("BM"), QStringLiteral("DH"), QStringLiteral("MC"), QStringLiteral("GG"),
                                         QStringLiteral("DW"), QStringLiteral("SL"), QStringLiteral("GCLX"), QStringLiteral("CLLX"),
                                         QStringLiteral("ZT"), QStringLiteral("ERP"), QStringLiteral("SCJG"), QStringLiteral("JE"),
                                         QStringLiteral("PX")}));
    bool ok = q.isValid();
    for (std::size_t i = 0; ok && i < rows.size(); ++i) {
        const SummaryRow& s = rows[i];
        const double price = s.SCJG.value_or(0);
        q.bindText(0, s.BM);
        q.bindText(1, s.DH);
        q.bindText(2, s.MC);
        q.bindText(3, s.GG);
        q.bindText(4, s.DW);
        q.bind(5, s.SL);
        q.bind(6, qint64(s.GCLX));
        q.bind(7, qint64(s.CLLX));
        q.bindText(8, s.ZT);
        q.bindText(9, s.ERP);
        q.bind(10, price);
        // Three decimals of quantity times a price in cents have at most five: rounding there
        // keeps the amount the exact decimal product, without a binary remainder.
        q.bind(11, roundTo(s.SL * price, 5));
        bindNumber(q, 12, s.PX);
        ok = q.exec();
    }
    if (!ok) *error = QStringLiteral("CLHZ：") + q.errorText();
    return ok;
}

void reportFailures(Prompts& ui, const std::vector<MaterialRowFailure>& failures) {
    if (failures.empty()) return;
    ui.showMessage(materialFailuresMessage(failures), QStringLiteral("提示"), Icon::Information);
}

// This run's tables, emptied: whatever happens next, nothing of an earlier build shows.
bool startOwnTables(DatabaseConnection& db, QString* error) {
    if (DatabaseStatus s = useOwnTables(db, kOwnTables); !s) {
        *error = QStringLiteral("材料表无法建立：") + s.message;
        return false;
    }
    for (const QString& table : kOwnTables) {
        if (DatabaseStatus s = execStatement(db, QStringLiteral("DELETE FROM temp.%1").arg(table)); !s) {
            *error = QStringLiteral("材料表无法清空：") + s.message;
            return false;
        }
        // Numbering starts at 1 again; the sequence table exists once a row has gone in.
        execStatement(db, QStringLiteral("DELETE FROM temp.sqlite_sequence WHERE name=?"), {table});
    }
    return true;
}

// The material library as the take-off and the join read it; false with error set.
bool readLibrary(const CompanionContext& ctx, DatabaseConnection& db, QHash<QString, LibraryRow>& library,
                 LengthLookup& lengths, QString* error) {
    if (DatabaseStatus s = attachMaterialLibrary(db, ctx.InstallRoot); !s) {
        *error = s.message;
        return false;
    }
    const bool read = loadLibrary(db, library, lengths, error);
    detachMaterialLibrary(db);
    if (!read) *error = QStringLiteral("材料库无法读取：") + *error;
    return read;
}

enum class StoreResult { Stored, DrawingUnreadable, NotStored, Stopped };

const QString kTakeOffProgress = QStringLiteral("正在生成材料表，请稍等...");

// True when every head and text of the page carries a group number of its own page. Only
// then can no later page's pole number reach back to this page's rows (a group number below
// 0 or from kPageGroupStride up lands in another page's groups), so that its rows are final
// once the page is taken off.
bool groupsStayOnPage(const ElementList& page) {
    for (int i = 1; i <= page.Count; ++i) {
        const ElementRecord& r = page[i];
        if ((r.Kind == ElementKind::TemplateHead || r.Kind == ElementKind::Text) &&
            (r.GroupNo < 0 || r.GroupNo >= kPageGroupStride))
            return false;
    }
    return true;
}

// Reads the drawing a page at a time and takes off each page as it comes (the drawing's
// records are never all in memory), storing the rows inside the caller's transaction and
// summing them into summary. error says why when the result is not Stored.
//
// A page's rows are stored as soon as the page is done, so that no list of every row of the
// drawing has to grow (and be copied as it grows); perPage false keeps every row in the
// take-off until the whole drawing is read. *pagesApart turns false when a page's group
// numbers reach into other pages: the rows stored per page may then lack a pole number, and
// the caller reads again keeping all.
StoreResult takeOffAndStore(const CompanionContext& ctx, DatabaseConnection& db, const QHash<QString, LibraryRow>& library,
                            const LengthLookup& lengths, MaterialTakeOff& takeOff, Summary& summary,
                            QStringList* unweighed, bool perPage, bool* pagesApart, ProgressScope& progress,
                            PlotPagesAhead* pagesAhead, QString* error) {
    DetailInserts details(db);
    PlotData plot;
    int done = 0;
    const PlotPageSink takePage = [&](int p, ElementList& page) {
        if (p == 0) progress.setTotal(PlotRecordCount(plot));
        if (!progress.step(done)) return false;
        const int records = page.Count;
        if (perPage && !*pagesApart) {   // read again as a whole
            done += records;
            return true;
        }
        if (perPage && !groupsStayOnPage(page)) {
            *pagesApart = false;
            done += records;
            return true;
        }
        if (!takeOffPage(takeOff, page, p * kPageGroupStride, lengths,
                         [&](int taken) { return progress.step(done + taken); }))
            return false;
        done += records;
        finishTakeOffPage(takeOff, p);
        if (!perPage) return true;
        const std::size_t rows = takeOff.Rows.size();
        details.storeRows(takeOff, library, summary, unweighed);
        takeOff.Rows.reserve(rows);   // room for a page like this one
        return true;
    };
    const PlotReadResult read =
        pagesAhead ? pagesAhead->read(plot, takePage) : ReadPlotFile(ctx.DrawingPath, plot, takePage);
    if (read.stopped) return StoreResult::Stopped;
    if (!read.ok) {
        *error = QStringLiteral("读取图纸失败：") + read.error;
        return StoreResult::DrawingUnreadable;
    }
    details.storeRows(takeOff, library, summary, unweighed);
    details.finish();
    if (details.ok()) return StoreResult::Stored;
    *error = details.errorText();
    return StoreResult::NotStored;
}

// Takes off the drawing into this run's emptied tables in one transaction; anything but
// Stored, the tables are empty again (error set unless the user stopped it). The rows that
// could not be computed are shown once the whole drawing is read.
StoreResult buildOwnTables(const CompanionContext& ctx, DatabaseConnection& db, MaterialTakeOff& takeOff,
                           QStringList* unweighed, TakeOffAhead& ahead, ProgressScope& progress, QString* error) {
    if (!startOwnTables(db, error)) return StoreResult::NotStored;
    // A library read ahead that failed is read again here, to say why.
    std::optional<MaterialLibrary> readAhead = ahead.library.valid() ? ahead.library.get() : std::nullopt;
    MaterialLibrary read;
    if (!readAhead && !readLibrary(ctx, db, read.rows, read.lengths, error)) return StoreResult::NotStored;
    const QHash<QString, LibraryRow>& library = readAhead ? readAhead->rows : read.rows;
    const LengthLookup& lengths = readAhead ? readAhead->lengths : read.lengths;
    // Pages read ahead are of the drawing they were begun on, and can be taken once.
    std::unique_ptr<PlotPagesAhead> pagesAhead = std::move(ahead.drawing);
    if (pagesAhead && pagesAhead->path() != ctx.DrawingPath) pagesAhead.reset();
    Summary summary;
    db.database().transaction();
    bool pagesApart = true;
    StoreResult result = takeOffAndStore(ctx, db, library, lengths, takeOff, summary, unweighed, true, &pagesApart,
                                         progress, pagesAhead.get(), error);
    if (!pagesApart && result != StoreResult::DrawingUnreadable && result != StoreResult::Stopped) {
        // Rare drawings whose group numbers cross pages: everything again, rows kept to the end.
        takeOff = MaterialTakeOff{};
        summary = Summary{};
        unweighed->clear();
        result = startOwnTables(db, error) ? takeOffAndStore(ctx, db, library, lengths, takeOff, summary, unweighed,
                                                             false, &pagesApart, progress, nullptr, error)
                                           : StoreResult::NotStored;
    }
    if (result != StoreResult::DrawingUnreadable && result != StoreResult::Stopped) reportFailures(*ctx.Ui, takeOff.Failures);
    const bool stored = result == StoreResult::Stored && insertSummary(db, summary.rows(), error);
    if (stored && db.database().commit()) return StoreResult::Stored;
    if (stored) *error = db.database().lastError().text();
    db.database().rollback();
    QString ignored;
    startOwnTables(db, &ignored);
    if (result == StoreResult::Stopped) return result;
    if (result != StoreResult::DrawingUnreadable) *error = QStringLiteral("写入材料表失败：") + *error;
    return result == StoreResult::Stored ? StoreResult::NotStored : result;
}

// The stored tables shown by the window and copied into the file's, under the take-off's box:
// its bar goes on from the drawing's records over the rows shown and the rows copied. A stop
// leaves the file's tables as they were and this run's empty, as a stopped take-off does.
StoreResult showAndPublish(DatabaseConnection& db, const MaterialsShown* shown, ProgressScope& progress,
                           QString* publishProblem) {
    const int read = progress.total();
    const int rows = shown ? shown->rows() : 0;
    progress.setTotal(read + rows + ownTableRows(db, kOwnTables));
    bool stopped = shown && !shown->fill([&](int k) { return progress.step(read + k); });
    if (!stopped) {
        const DatabaseStatus s =
            publishOwnTables(db, kOwnTables, [&](int k) { return progress.step(read + rows + k); }, &stopped);
        if (!s && !stopped) *publishProblem = s.message;
    }
    if (!stopped) return StoreResult::Stored;
    QString ignored;
    startOwnTables(db, &ignored);
    return StoreResult::Stopped;
}

}  // namespace

bool loadLengthLookup(DatabaseConnection& db, LengthLookup& out, QString* error) {
    QHash<QString, LibraryRow> library;
    return loadLibrary(db, library, out, error);
}

std::optional<MaterialLibrary> ReadMaterialLibrary(const QString& installRoot) {
    const QString path = materialLibraryPath(installRoot);
    DatabaseConnection db(path, OpenMode::ReadOnly);
    MaterialLibrary library;
    QString error;
    if (!db.isOpen() || !loadLibrary(db, library.rows, library.lengths, &error, QStringLiteral("main"))) return std::nullopt;
    return library;
}

bool BuildMaterials(const CompanionContext& ctx, DatabaseConnection& db) {
    TakeOffAhead none;
    return BuildMaterials(ctx, db, none);
}

bool BuildMaterials(const CompanionContext& ctx, DatabaseConnection& db, TakeOffAhead& ahead, const MaterialsShown* shown) {
    Prompts& ui = *ctx.Ui;
    const QString title = QStringLiteral("提示");
    QString error;
    MaterialTakeOff takeOff;
    QStringList unweighed;
    useBuildSettings(db);
    QString publishProblem;
    StoreResult built;
    {
        // Begun before the read, so that a large drawing's read counts towards showing the box;
        // it closes once the window shows what is stored and the file holds it.
        ProgressScope progress(ui, kTakeOffProgress, 0);
        built = buildOwnTables(ctx, db, takeOff, &unweighed, ahead, progress, &error);
        if (built == StoreResult::Stored) built = showAndPublish(db, shown, progress, &publishProblem);
    }
    if (built == StoreResult::Stopped) return false;
    if (built != StoreResult::Stored) {
        ui.showMessage(error, title, Icon::Warning);
        return false;
    }
    if (const QString m = unspannedGroupsMessage(takeOff.GroupsWithoutSpan); !m.isEmpty())
        ui.showMessage(m, title, Icon::Information);
    if (!unweighed.isEmpty())
        ui.showMessage(QStringLiteral("钢芯铝绞线 %1 以“吨”计，但材料库中没有其每千米重量，数量仍为米数，请核对其单位。")
                           .arg(unweighed.join(QStringLiteral("、"))),
                       title, Icon::Information);
    if (!publishProblem.isEmpty())
        ui.showMessage(QStringLiteral("材料表未能存入 Tolm.mdb：") + publishProblem, title, Icon::Information);
    return true;
}
