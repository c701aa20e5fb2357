// BuildMaterials: the take-off completed from the material library, summed, and written into
// this run's CLMX and CLHZ in one transaction, then copied into the shared tables.
//
// The library is read once and joined in memory, and the summary is summed in memory: the
// rows then go into SQLite once each, so the build grows with the drawing and no faster.
#include "common/database.h"
#include "common/material_units.h"
#include "common/prompts.h"
#include "companions/companion_base.h"
#include "common/drawing_reader.h"
#include "companions/viewer/material_build.h"

#include <QHash>
#include <algorithm>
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

// The material library as the two joins read it: the first row of every code.
struct LibraryRow {
    QString BM, MC, GG, DW, CLYT;
    std::optional<double> SCJG, PX;
};

bool loadLibrary(DatabaseConnection& db, QHash<QString, LibraryRow>& out, LengthLookup& lengths, QString* error) {
    const QueryResult q = runQuery(db, QStringLiteral("SELECT BM,MC,GG,DW,CLYT,SCJG,PX FROM lib.ZCK ORDER BY rowid"));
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

// A CLMX row completed from the library.
struct DetailRow {
    const TakeoffRow* take = nullptr;
    double SL = 0;
    QString DH, MC, GG, DW, ERP;
    std::optional<double> SCJG;
};

struct SummaryRow {
    QString BM, DH, MC, GG, DW, ZT, ERP;
    int GCLX = 0, CLLX = 0;
    std::optional<double> SCJG, PX;
    double SL = 0;
};

// The library join and the conversion of weighed conductors to tonnes (metres times
// kilograms per kilometre, divided by 1000 twice). Sizes counted in 吨 whose mass is not
// known stay in metres and are returned.
std::vector<DetailRow> completeRows(const std::vector<TakeoffRow>& rows, const QHash<QString, LibraryRow>& library,
                                    QStringList* unweighed) {
    const QString weighed = QString::fromUtf16(kWeighedConductorName);
    std::vector<DetailRow> out;
    out.reserve(rows.size());
    for (const TakeoffRow& r : rows) {
        DetailRow d;
        d.take = &r;
        d.SL = roundTo(std::abs(r.SL), 5);
        d.DH = r.DH;
        if (auto it = library.constFind(r.DH); it != library.constEnd()) {
            d.DH = it->BM;
            d.MC = it->MC;
            d.GG = it->GG;
            d.DW = it->DW;
            d.ERP = it->CLYT;
            d.SCJG = it->SCJG;
        }
        if (d.GG.isNull()) d.GG = QStringLiteral("");
        if (d.MC == weighed && d.DW == QStringLiteral("吨")) {
            if (const std::optional<double> kgPerKm = conductorMassPerKm(d.GG)) d.SL = roundTo(d.SL * *kgPerKm / 1000 / 1000, 5);
            else if (!unweighed->contains(d.GG)) *unweighed << d.GG;
        }
        out.push_back(std::move(d));
    }
    return out;
}

// Sums by code, name, size, unit, classes, status, ERP text and price, in the order each
// group first occurs; quantities keep three decimals.
std::vector<SummaryRow> summarise(const std::vector<DetailRow>& rows, const QHash<QString, LibraryRow>& library) {
    std::vector<SummaryRow> out;
    QHash<SummaryKey, std::size_t> index;
    for (const DetailRow& d : rows) {
        const TakeoffRow& r = *d.take;
        const SummaryKey key{r.DH, r.GCLX, r.CLLX, r.ZT, r.ZT.isNull()};
        auto it = index.constFind(key);
        if (it == index.constEnd()) {
            SummaryRow s{r.DH, d.DH, d.MC, d.GG, d.DW, r.ZT, d.ERP, r.GCLX, r.CLLX, d.SCJG, std::nullopt, 0};
            if (auto lib = library.constFind(r.DH); lib != library.constEnd()) s.PX = lib->PX;
            it = index.insert(key, out.size());
            out.push_back(std::move(s));
        }
        out[*it].SL += d.SL;
    }
    for (SummaryRow& s : out) s.SL = roundTo(roundTo(s.SL, 5), 3);
    return out;
}

// The columns of a table in the order the statement binds them; table and column names are
// fixed words of the program, never user text.
QString insertStatement(const QString& table, const QStringList& columns) {
    return QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
        .arg(table, columns.join(u','), QStringList(columns.size(), QStringLiteral("?")).join(u','));
}

void bindNumber(BulkStatement& q, int column, const std::optional<double>& v) {
    if (v) q.bind(column, *v);
    else q.bindNull(column);
}

// One prepared statement, every row bound straight from the take-off and run: no row of
// values is built on the way.
bool insertDetails(DatabaseConnection& db, const std::vector<DetailRow>& rows, QString* error) {
    BulkStatement q(db, insertStatement(QStringLiteral("CLMX"),
                                        {QStringLiteral("ZLID"), QStringLiteral("FLID"), QStringLiteral("GTXH"), QStringLiteral("ZT"),
                                         QStringLiteral("DH"), QStringLiteral("SL"), QStringLiteral("ZH"), QStringLiteral("GCLX"),
                                         QStringLiteral("CLLX"), QStringLiteral("GH"), QStringLiteral("BM"), QStringLiteral("MC"),
                                         QStringLiteral("GG"), QStringLiteral("DW"), QStringLiteral("ERP"), QStringLiteral("SCJG")}));
    bool ok = q.isValid();
    for (std::size_t i = 0; ok && i < rows.size(); ++i) {
        const DetailRow& d = rows[i];
        const TakeoffRow& r = *d.take;
        q.bindKept(0, r.ZLID);
        q.bindKept(1, r.FLID);
        q.bindKept(2, r.GTXH);
        q.bindKept(3, r.ZT);
        q.bindKept(4, d.DH);
        q.bind(5, d.SL);
        if (r.ZH) q.bind(6, qint64(*r.ZH));
        q.bind(7, qint64(r.GCLX));
        q.bind(8, qint64(r.CLLX));
        q.bindKept(9, r.GH);
        q.bindKept(10, r.DH);   // the code as the drawing gives it
        q.bindKept(11, d.MC);
        q.bindKept(12, d.GG);
        q.bindKept(13, d.DW);
        q.bindKept(14, d.ERP);
        bindNumber(q, 15, d.SCJG);
        ok = q.exec();
    }
    if (!ok) *error = QStringLiteral("CLMX：") + q.errorText();
    return ok;
}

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
        q.bindKept(0, s.BM);
        q.bindKept(1, s.DH);
        q.bindKept(2, s.MC);
        q.bindKept(3, s.GG);
        q.bindKept(4, s.DW);
        q.bind(5, s.SL);
        q.bind(6, qint64(s.GCLX));
        q.bind(7, qint64(s.CLLX));
        q.bindKept(8, s.ZT);
        q.bindKept(9, s.ERP);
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

// Reads the drawing and the library and takes off every page; false with error set.
bool takeOffDrawing(const CompanionContext& ctx, DatabaseConnection& db, MaterialTakeOff& takeOff,
                    QHash<QString, LibraryRow>& library, QString* error) {
    PlotData plot;
    if (PlotReadResult r = ReadPlotFile(ctx.DrawingPath, plot); !r.ok) {
        *error = QStringLiteral("读取图纸失败：") + r.error;
        return false;
    }
    if (DatabaseStatus s = attachMaterialLibrary(db, ctx.InstallRoot); !s) {
        *error = s.message;
        return false;
    }
    LengthLookup lengths;
    const bool read = loadLibrary(db, library, lengths, error);
    detachMaterialLibrary(db);
    if (!read) {
        *error = QStringLiteral("材料库无法读取：") + *error;
        return false;
    }
    // Room for the rows up front: a head gives about as many rows as it has records.
    std::size_t records = 0;
    for (const ElementList& page : plot.Pages) records += std::size_t(std::max(page.Count, 0));
    takeOff.Rows.reserve(records);
    // Every page of the drawing, in page order.
    for (std::size_t p = 0; p < plot.Pages.size(); ++p) {
        takeOffPage(takeOff, plot.Pages[p], int(p) * kPageGroupStride, lengths);
        finishTakeOffPage(takeOff, int(p));
        plot.Pages[p] = ElementList{};   // what is taken off is no longer needed
    }
    return true;
}

}  // namespace

bool loadLengthLookup(DatabaseConnection& db, LengthLookup& out, QString* error) {
    QHash<QString, LibraryRow> library;
    return loadLibrary(db, library, out, error);
}

bool BuildMaterials(const CompanionContext& ctx, DatabaseConnection& db) {
    Prompts& ui = *ctx.Ui;
    const QString title = QStringLiteral("提示");
    QString error;
    if (!startOwnTables(db, &error)) {
        ui.showMessage(error, title, Icon::Warning);
        return false;
    }
    MaterialTakeOff takeOff;
    QHash<QString, LibraryRow> library;
    if (!takeOffDrawing(ctx, db, takeOff, library, &error)) {
        ui.showMessage(error, title, Icon::Warning);
        return false;
    }
    reportFailures(ui, takeOff.Failures);
    QStringList unweighed;
    const std::vector<DetailRow> details = completeRows(takeOff.Rows, library, &unweighed);
    const std::vector<SummaryRow> summary = summarise(details, library);

    db.database().transaction();
    const bool stored = insertDetails(db, details, &error) && insertSummary(db, summary, &error);
    if (stored) db.database().commit();
    else db.database().rollback();
    if (!stored) {
        QString ignored;
        startOwnTables(db, &ignored);
        ui.showMessage(QStringLiteral("写入材料表失败：") + error, title, Icon::Warning);
        return false;
    }
    if (const QString m = unspannedGroupsMessage(takeOff.GroupsWithoutSpan); !m.isEmpty())
        ui.showMessage(m, title, Icon::Information);
    if (!unweighed.isEmpty())
        ui.showMessage(QStringLiteral("钢芯铝绞线 %1 以“吨”计，但材料库中没有其每千米重量，数量仍为米数，请核对其单位。")
                           .arg(unweighed.join(QStringLiteral("、"))),
                       title, Icon::Information);
    if (DatabaseStatus s = publishOwnTables(db, kOwnTables); !s)
        ui.showMessage(QStringLiteral("材料表未能存入 Tolm.mdb：") + s.message, title, Icon::Information);
    return true;
}
