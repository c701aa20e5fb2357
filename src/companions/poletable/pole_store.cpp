// BuildPoleTable: the take-off written into GXXX and KY and completed from the main-material
// list and the material library, in one transaction.
#include "common/database.h"
#include "common/prompts.h"
#include "companions/companion_base.h"
#include "common/drawing_reader.h"
#include "companions/poletable/pole_build.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString kPoleProgress = QStringLiteral("正在生成杆塔明细表，请稍等...");

void showFailure(Prompts& ui, const QString& statement, const QString& error) {
    ui.showMessage(statement, QStringLiteral("提示"), Icon::Information);
    ui.showMessage(error, QStringLiteral("提示"), Icon::Information);
}

// Every value was checked before, so a failed insertion is the database's fault: the first
// one ends the build, reported once.
bool insertRows(DatabaseConnection& db, const PoleTakeOff& t, QString* error) {
    QSqlQuery q(db.database());
    const QString sql = QStringLiteral(
        "INSERT INTO GXXX(ZLID,FLID,GTXH,ZT,DH,SL,ZH,fzZH,XLCD,GH) VALUES(?,?,?,?,?,?,?,?,?,?)");
    if (!q.prepare(sql)) {
        *error = q.lastError().text();
        return false;
    }
    auto text = [](const QString& s) { return s.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s); };
    for (const PoleRow& r : t.Rows) {
        const QVariantList values{r.ZLID, r.FLID, text(r.GTXH), text(r.ZT), r.DH, r.SL, r.ZH, r.fzZH, text(r.XLCD), text(r.GH)};
        for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
        if (!q.exec()) {
            *error = describeStatement(sql, values) + u'\n' + q.lastError().text();
            return false;
        }
    }
    for (const CrossingRow& c : t.Crossings) {
        if (DatabaseStatus s = execStatement(db, QStringLiteral("INSERT INTO KY(GH1,GH2,KY) VALUES(?,?,?)"), {c.GH1, c.GH2, c.KY}); !s) {
            *error = s.message;
            return false;
        }
    }
    return true;
}

bool completeTables(DatabaseConnection& db, Prompts& ui, QString* error) {
    ExecSql(db, ui, QStringLiteral("UPDATE GXXX SET GX=b.LX FROM ZC b WHERE substr(GXXX.ZLID,1,1)='G' "
                                   "AND b.ZL='杆塔' AND GXXX.GTXH=b.DH"));
    // Rows join the library on its second code DH; material lists carry BM codes, so a row
    // that DH does not find is joined on BM.
    for (const QString& column : {QStringLiteral("DH"), QStringLiteral("BM")}) {
        DatabaseStatus s = execStatement(db, QStringLiteral(
            "UPDATE GXXX SET MC=z.MC,GG=z.GG,DW=z.DW,Ini=CASE WHEN z.ppbz>1 THEN z.Ini ELSE '' END "
            "FROM lib.ZCK z WHERE GXXX.DH=z.%1 AND GXXX.MC IS NULL").arg(column));
        if (!s) {
            *error = s.message;
            return false;
        }
    }
    ExecSql(db, ui, QStringLiteral("UPDATE GXXX SET GG='' WHERE GG IS NULL"));
    ExecSql(db, ui, QStringLiteral("UPDATE GXXX SET SL=ABS(SL)"));
    QueryResult poles = runQuery(db, QStringLiteral("SELECT ID,Ini FROM GXXX WHERE substr(ZLID,1,1)='G' AND Ini<>''"));
    if (!poles.ok) {
        *error = poles.error;
        return false;
    }
    for (const QVariantList& row : poles.rows)
        if (auto depth = burialDepth(row.value(1).toString()))
            ExecSql(db, ui, QStringLiteral("UPDATE GXXX SET DGMS=? WHERE ID=?"), {*depth, row.value(0)});
    return true;
}

const QStringList kOwnTables{QStringLiteral("GXXX"), QStringLiteral("KY"), QStringLiteral("ZC")};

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

bool BuildPoleTable(const CompanionContext& ctx, DatabaseConnection& db, QString* error, bool* stopped) {
    Prompts& ui = *ctx.Ui;
    if (stopped) *stopped = false;
    if (!useOwnPoleTables(db, error)) return false;
    // Begun before the read, so that a large drawing's read counts towards showing the box.
    ProgressScope progress(ui, kPoleProgress, 0);
    PoleTakeOff t;
    t.PoleModels = loadPoleModels(db);
    // Nothing is stored before the whole drawing is taken off, so a stop leaves the tables.
    bool stoppedHere = false;
    if (!takeOffPoleDrawing(ctx.DrawingPath, t, progress, error, &stoppedHere)) {
        if (stopped) *stopped = stoppedHere;
        return false;
    }
    if (DatabaseStatus s = attachMaterialLibrary(db, ctx.InstallRoot); !s) {
        *error = s.message;
        return false;
    }
    for (const PoleFailure& f : t.Failures) showFailure(ui, f.statement, f.error);
    if (const QString m = poleSpanMessage(t.GroupsWithoutSpan); !m.isEmpty())
        ui.showMessage(m, QStringLiteral("提示"), Icon::Information);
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
    const bool complete = emptied && insertRows(db, t, error) && completeTables(db, ui, error);
    if (complete) db.database().commit();
    else db.database().rollback();
    detachMaterialLibrary(db);
    if (complete)
        if (DatabaseStatus s = publishOwnTables(db, kOwnTables); !s)
            ui.showMessage(QStringLiteral("杆塔明细未能存入 Tolm.mdb：") + s.message, QStringLiteral("提示"), Icon::Information);
    return complete;
}
