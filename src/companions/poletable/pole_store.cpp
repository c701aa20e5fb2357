// BuildPoleReport: the take-off written into GXXX and KY, completed from the main-material list
// and the material library, and its workbook, under one progress box in one transaction, the
// shared tables written only with the workbook.
#include "common/database.h"
#include "common/prompts.h"
#include "companions/companion_base.h"
#include "common/drawing_reader.h"
#include "companions/poletable/pole_build.h"
#include "companions/poletable/pole_sheet.h"

#include <QHash>
#include <QSqlError>
#include <algorithm>

namespace {

const QString kPoleProgress = QStringLiteral("正在生成杆塔明细表，请稍等...");
const QStringList kOwnTables{QStringLiteral("GXXX"), QStringLiteral("KY"), QStringLiteral("ZC")};

// Rows stored between two steps of the box: a step costs little next to them.
constexpr int kRowsPerStep = 1024;

void showFailure(Prompts& ui, const QString& statement, const QString& error) {
    ui.showMessage(statement, QStringLiteral("提示"), Icon::Information);
    ui.showMessage(error, QStringLiteral("提示"), Icon::Information);
}

// The box's bar after the read of the drawing, which took the steps up to the drawing's
// record count: every stretch of the work after it gets a share of steps of its own, in
// proportion to its time on a large drawing, the bar going on from where the last ended.
class Stretches {
public:
    explicit Stretches(ProgressScope& progress) : progress_(progress) {}
    // The read ended: the stretches begin where it did (never at step 0, which would begin
    // another box).
    void restart() { end_ = std::max(progress_.total(), 1); }
    // Reserves the steps of all the stretches to come.
    void plan(int steps) { progress_.setTotal(end_ + steps); }
    void begin(int size) {
        from_ = end_;
        end_ = from_ + std::max(size, 0);
    }
    // k of n parts of the current stretch done.
    bool step(qint64 k, qint64 n) {
        const qint64 size = end_ - from_;
        return progress_.step(from_ + int(n > 0 ? std::clamp<qint64>(k * size / n, 0, size) : 0));
    }
    // For one statement that the bar cannot measure: the box answers while it runs.
    std::function<bool()> going() {
        return [this] { return progress_.step(from_); };
    }

private:
    ProgressScope& progress_;
    int from_ = 0, end_ = 0;
};

// The shares of the stretches, in steps per stored row, as their times stand on a drawing
// of 100,000 poles (1.5 million rows): storing 2.4 s, each completing statement about 1.5 s,
// the burial depths 1.3 s, the workbook 20 s, the copy into the shared tables 1.7 s.
struct Shares {
    int store = 2, complete = 1, depths = 1, sheet = 13, copy = 1;
};

// Every value was checked before, so a failed insertion is the database's fault: the first
// one ends the build, reported once. The rows go in many to a statement through one prepared
// statement, in the take-off's order, so their IDs are those of a statement per row.
bool insertRows(DatabaseConnection& db, const PoleTakeOff& t, Stretches& bar, QString* error, bool* stopped) {
    BulkInsert rows(db, QStringLiteral("GXXX"),
                    {QStringLiteral("ZLID"), QStringLiteral("FLID"), QStringLiteral("GTXH"), QStringLiteral("ZT"),
                     QStringLiteral("DH"), QStringLiteral("SL"), QStringLiteral("ZH"), QStringLiteral("fzZH"),
                     QStringLiteral("XLCD"), QStringLiteral("GH")});
    const qint64 all = qint64(t.Rows.size() + t.Crossings.size());
    bool ok = rows.isValid();
    for (std::size_t i = 0; ok && i < t.Rows.size(); ++i) {
        const PoleRow& r = t.Rows[i];
        rows.setText(0, r.ZLID);
        rows.setText(1, r.FLID);
        rows.setText(2, r.GTXH);
        rows.setText(3, r.ZT);
        rows.setText(4, r.DH);
        // Every pole table holds its quantities as they count, whatever sign a list gave them.
        if (!r.SL.isNull()) {
            const double v = r.SL.toDouble();
            rows.set(5, v < 0 ? -v : v);
        }
        rows.set(6, qint64(r.ZH));
        rows.set(7, qint64(r.fzZH));
        rows.setText(8, r.XLCD);
        rows.setText(9, r.GH);
        ok = rows.endRow();
        if (ok && (i + 1) % kRowsPerStep == 0 && !bar.step(qint64(i + 1), all)) {
            *stopped = true;
            return false;
        }
    }
    ok = ok && rows.finish();
    if (!ok) {
        *error = QStringLiteral("GXXX：") + rows.errorText();
        return false;
    }
    BulkInsert crossings(db, QStringLiteral("KY"), {QStringLiteral("GH1"), QStringLiteral("GH2"), QStringLiteral("KY")});
    ok = crossings.isValid();
    for (std::size_t i = 0; ok && i < t.Crossings.size(); ++i) {
        const CrossingRow& c = t.Crossings[i];
        crossings.setText(0, c.GH1);
        crossings.setText(1, c.GH2);
        crossings.setText(2, c.KY);
        ok = crossings.endRow();
        if (ok && (i + 1) % kRowsPerStep == 0 && !bar.step(qint64(t.Rows.size() + i + 1), all)) {
            *stopped = true;
            return false;
        }
    }
    ok = ok && crossings.finish();
    if (!ok) *error = QStringLiteral("KY：") + crossings.errorText();
    return ok;
}

// One completing statement, which the user may stop. A failure is shown, as ExecSql shows it,
// and the build goes on; a stop ends it.
bool completeStep(DatabaseConnection& db, Prompts& ui, const QString& sql, Stretches& bar, int size, bool* stopped) {
    bar.begin(size);
    const DatabaseStatus s = execStoppable(db, sql, bar.going(), stopped);
    if (*stopped) return false;
    if (!s) showFailure(ui, describeStatement(sql, {}), s.message);
    return true;
}

// false with error set when the library join fails, false with *stopped set when the user
// stopped it.
bool completeTables(DatabaseConnection& db, Prompts& ui, Stretches& bar, int rows, int depthSteps, QString* error,
                    bool* stopped) {
    if (!completeStep(db, ui,
                      QStringLiteral("UPDATE GXXX SET GX=b.LX FROM ZC b WHERE substr(GXXX.ZLID,1,1)='G' "
                                     "AND b.ZL='杆塔' AND GXXX.GTXH=b.DH"),
                      bar, rows, stopped))
        return false;
    // Rows join the library on its second code DH; material lists carry BM codes, so a row
    // that DH does not find is joined on BM.
    for (const QString& column : {QStringLiteral("DH"), QStringLiteral("BM")}) {
        bar.begin(rows);
        DatabaseStatus s = execStoppable(db, QStringLiteral(
            "UPDATE GXXX SET MC=z.MC,GG=z.GG,DW=z.DW,Ini=CASE WHEN z.ppbz>1 THEN z.Ini ELSE '' END "
            "FROM lib.ZCK z WHERE GXXX.DH=z.%1 AND GXXX.MC IS NULL").arg(column), bar.going(), stopped);
        if (*stopped) return false;
        if (!s) {
            *error = s.message;
            return false;
        }
    }
    if (!completeStep(db, ui, QStringLiteral("UPDATE GXXX SET GG='' WHERE GG IS NULL"), bar, rows, stopped)) return false;
    bar.begin(depthSteps);
    QueryResult poles = runQuery(db, QStringLiteral("SELECT ID,Ini FROM GXXX WHERE substr(ZLID,1,1)='G' AND Ini<>''"));
    if (!poles.ok) {
        *error = poles.error;
        return false;
    }
    // Poles of one model share one parameter text: each text is read once.
    const QString sql = QStringLiteral("UPDATE GXXX SET DGMS=? WHERE ID=?");
    BulkStatement depth(db, sql);
    QHash<QString, std::optional<double>> depths;
    for (std::size_t i = 0; i < poles.rows.size(); ++i) {
        const QVariantList& row = poles.rows[i];
        const QString ini = row.value(1).toString();
        auto known = depths.constFind(ini);
        if (known == depths.constEnd()) known = depths.insert(ini, burialDepth(ini));
        if (*known) {
            depth.bind(0, **known);
            depth.bind(1, row.value(0).toLongLong());
            if (!depth.isValid() || !depth.exec())
                showFailure(ui, describeStatement(sql, {**known, row.value(0)}), depth.errorText());
        }
        if ((i + 1) % kRowsPerStep == 0 && !bar.step(qint64(i + 1), qint64(poles.rows.size()))) {
            *stopped = true;
            return false;
        }
    }
    return true;
}

enum class Built { Done, Failed, Stopped };

// The take-off stored into this connection's own GXXX and KY (*stored rows) and completed,
// under progress, whose bar goes on over the stretches after the read (bar), with laterShare
// steps per row kept for the work after the build. Done leaves the tables in the connection's transaction,
// still open, and the library attached, for finishBuild to keep or undo; otherwise the
// tables are as they were (error set when it Failed).
Built buildTables(const CompanionContext& ctx, DatabaseConnection& db, ProgressScope& progress, Stretches& bar,
                  int laterShare, int* stored, QString* error) {
    Prompts& ui = *ctx.Ui;
    if (!useOwnPoleTables(db, error)) return Built::Failed;
    useBuildSettings(db);
    PoleTakeOff t;
    t.PoleModels = loadPoleModels(db);
    // Nothing is stored before the whole drawing is taken off, so a stop leaves the tables.
    bool stopped = false;
    if (!takeOffPoleDrawing(ctx.DrawingPath, t, progress, error, &stopped)) return stopped ? Built::Stopped : Built::Failed;
    if (DatabaseStatus s = attachMaterialLibrary(db, ctx.InstallRoot); !s) {
        *error = s.message;
        return Built::Failed;
    }
    for (const PoleFailure& f : t.Failures) showFailure(ui, f.statement, f.error);
    if (const QString m = poleSpanMessage(t.GroupsWithoutSpan); !m.isEmpty())
        ui.showMessage(m, QStringLiteral("提示"), Icon::Information);
    const int rows = int(t.Rows.size() + t.Crossings.size());
    *stored = rows;
    const Shares share;
    bar.restart();
    bar.plan(rows * (share.store + 4 * share.complete + share.depths + laterShare));
    db.database().transaction();
    bool emptied = true;
    for (const QString& table : {QStringLiteral("GXXX"), QStringLiteral("KY")}) {
        // Table names are fixed words of the program, never user text.
        if (DatabaseStatus s = execStatement(db, QStringLiteral("DELETE FROM temp.%1").arg(table)); !s) {
            *error = s.message;
            emptied = false;
        }
        execStatement(db, QStringLiteral("DELETE FROM temp.sqlite_sequence WHERE name=?"), {table});
    }
    bar.begin(rows * share.store);
    const bool complete = emptied && insertRows(db, t, bar, error, &stopped) &&
                          completeTables(db, ui, bar, rows * share.complete, rows * share.depths, error, &stopped);
    if (complete) return Built::Done;
    // A statement stopped part-way has undone the transaction already.
    db.database().rollback();
    detachMaterialLibrary(db);
    return stopped ? Built::Stopped : Built::Failed;
}

// Ends a build that was Done: its tables kept or undone. false when they could not be kept.
bool finishBuild(DatabaseConnection& db, bool keep, QString* why = nullptr) {
    const bool kept = keep && db.database().commit();
    if (keep && !kept && why) *why = db.database().lastError().text();
    if (!kept) db.database().rollback();
    detachMaterialLibrary(db);
    return kept;
}

}  // namespace

bool useOwnPoleTables(DatabaseConnection& db, QString* error) {
    QueryResult had = runQuery(db, QStringLiteral("SELECT count(*) FROM temp.sqlite_master WHERE name='ZC'"));
    if (DatabaseStatus s = useOwnTables(db, kOwnTables); !s) {
        *error = s.message;
        return false;
    }
    // This run's main-material list starts as the shared one: a missing list file leaves it.
    if (had.ok && had.rows[0].value(0).toInt() == 0)
        if (DatabaseStatus s = execStatement(db, QStringLiteral("INSERT INTO temp.ZC SELECT * FROM main.ZC")); !s) {
            *error = s.message;
            return false;
        }
    return true;
}

bool BuildPoleReport(const CompanionContext& ctx, DatabaseConnection& db, const PoleReport& report, QString* writtenTo,
                     QString* error, bool* stopped) {
    Prompts& ui = *ctx.Ui;
    *stopped = false;
    QString publishProblem;
    {
        ProgressScope progress(ui, kPoleProgress, 0);
        Stretches bar(progress);
        const Shares share;
        int rows = 0;
        const Built built = buildTables(ctx, db, progress, bar, share.sheet + share.copy, &rows, error);
        if (built != Built::Done) {
            *stopped = built == Built::Stopped;
            return false;
        }
        // The workbook is written from the tables still in the build's transaction. Once it is
        // whole, and before it takes its name, the tables are copied into the shared ones in
        // the same transaction, which is kept only when the workbook is in place: a stop or a
        // failure anywhere leaves the workbook, the shared tables and this run's own as they were.
        const int copyRows = ownTableRows(db, kOwnTables);
        SheetSteps steps;
        bar.begin(rows * share.sheet);
        steps.step = [&](qint64 done, qint64 total) {
            if (!bar.step(done, total)) *stopped = true;
            return !*stopped;
        };
        steps.beforePlacing = [&] {
            bar.begin(rows * share.copy);
            // A copy that fails leaves the shared tables as they were and the workbook goes
            // in place all the same, with a word about the tables once the box has gone.
            bool copyStopped = false;
            const DatabaseStatus s = copyOwnTables(db, kOwnTables, [&](int k) { return bar.step(k, copyRows); }, &copyStopped);
            if (copyStopped) {
                *stopped = true;
                return false;
            }
            if (!s) {
                publishProblem = s.message;
                db.database().rollback();
            }
            return true;
        };
        const bool written = WritePoleSheet(db, report.path, report.baseName, report.date, error, report.ifPresent,
                                            writtenTo, steps);
        const bool keep = written && publishProblem.isEmpty();
        QString why;
        if (!finishBuild(db, keep, &why) && keep) publishProblem = why;
        if (!written) {
            if (*stopped) error->clear();
            publishProblem.clear();
            return false;
        }
    }
    if (!publishProblem.isEmpty())
        ui.showMessage(QStringLiteral("杆塔明细未能存入 Tolm.mdb：") + publishProblem, QStringLiteral("提示"), Icon::Information);
    return true;
}
