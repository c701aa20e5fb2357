// BuildMaterials: the take-off written into CLMX, completed from the material library and
// summed into CLHZ, all in one transaction.
#include "common/database.h"
#include "common/prompts.h"
#include "companions/companion_base.h"
#include "companions/drawing_reader.h"
#include "companions/viewer/material_build.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Steel-cored aluminium conductor counted by weight: kilograms per kilometre.
struct ConductorMass {
    const char* size;
    double kgPerKm;
};
constexpr ConductorMass kConductorMasses[] = {
    {"LGJ-50/8", 195.1}, {"LGJ-95/20", 408.9}, {"LGJ-120/20", 466.8}, {"LGJ-185/30", 732.6}, {"LGJ-240/30", 922.2},
};

bool insertRows(DatabaseConnection& db, Prompts& ui, const std::vector<MaterialRow>& rows) {
    QSqlQuery q(db.database());
    const QString sql = QStringLiteral(
        "INSERT INTO CLMX(ZLID,FLID,GTXH,ZT,DH,SL,ZH,GCLX,CLLX,GH,BM) VALUES(?,?,?,?,?,ROUND(ABS(?),5),?,?,?,?,?)");
    if (!q.prepare(sql)) {
        ui.showMessage(sql, QStringLiteral("提示"), Icon::Information);
        ui.showMessage(q.lastError().text(), QStringLiteral("提示"), Icon::Information);
        return false;
    }
    for (const MaterialRow& r : rows) {
        const QVariant zh = r.ZH ? QVariant(*r.ZH) : QVariant(QMetaType(QMetaType::Int));
        const QVariant gh = r.GH.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(r.GH);
        // Quantities are stored positive and the code copied to BM as the rows go in, which
        // spares a pass over the whole table afterwards.
        const QVariantList values{r.ZLID, r.FLID, r.GTXH, r.ZT, r.DH, r.SL, zh, r.GCLX, r.CLLX, gh, r.DH};
        for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
        if (!q.exec()) {
            ui.showMessage(describeStatement(sql, values), QStringLiteral("提示"), Icon::Information);
            ui.showMessage(q.lastError().text(), QStringLiteral("提示"), Icon::Information);
        }
    }
    return true;
}

// The statements after the rows are in. The two joins with the library end the build when
// they fail; the others report and go on.
bool completeTables(DatabaseConnection& db, Prompts& ui, QString* error) {
    DatabaseStatus s = execStatement(db, QStringLiteral(
        "UPDATE CLMX SET DH=z.BM,MC=z.MC,GG=z.GG,DW=z.DW,ERP=z.CLYT,SCJG=z.SCJG FROM lib.ZCK z WHERE CLMX.DH=z.BM"));
    if (!s) {
        *error = s.message;
        return false;
    }
    ExecSql(db, ui, QStringLiteral("UPDATE CLMX SET GG='' WHERE GG IS NULL"));
    // One pass for all weighed conductors: metres times kilograms per kilometre, in tonnes.
    QString factor = QStringLiteral("CASE GG");
    QVariantList params;
    for (const ConductorMass& m : kConductorMasses) {
        factor += QStringLiteral(" WHEN ? THEN ?");
        params << QString::fromLatin1(m.size) << m.kgPerKm;
    }
    factor += QStringLiteral(" END");
    ExecSql(db, ui, QStringLiteral("UPDATE CLMX SET SL=ROUND(SL*(%1)/1000/1000,5) WHERE MC='钢芯铝绞线' AND DW='吨' AND (%1) IS NOT NULL")
                        .arg(factor), params + params);
    ExecSql(db, ui, QStringLiteral(
        "INSERT INTO CLHZ(BM,DH,MC,GG,DW,SL,GCLX,CLLX,ZT,ERP,SCJG) "
        "SELECT BM,DH,MC,GG,DW,ROUND(SUM(SL),5),GCLX,CLLX,ZT,ERP,SCJG FROM CLMX "
        "GROUP BY BM,DH,MC,GG,DW,GCLX,CLLX,ZT,ERP,SCJG ORDER BY MIN(ID)"));
    ExecSql(db, ui, QStringLiteral("UPDATE CLHZ SET SCJG=0 WHERE SCJG IS NULL"));
    ExecSql(db, ui, QStringLiteral("UPDATE CLHZ SET SL=ROUND(SL,3)"));
    ExecSql(db, ui, QStringLiteral("UPDATE CLHZ SET JE=SL*SCJG"));
    s = execStatement(db, QStringLiteral("UPDATE CLHZ SET PX=z.PX FROM lib.ZCK z WHERE CLHZ.BM=z.BM"));
    if (!s) {
        *error = s.message;
        return false;
    }
    return true;
}

void reportFailures(Prompts& ui, const std::vector<MaterialRowFailure>& failures) {
    for (const MaterialRowFailure& f : failures) {
        ui.showMessage(f.statement, QStringLiteral("提示"), Icon::Information);
        ui.showMessage(f.error, QStringLiteral("提示"), Icon::Information);
    }
}

}  // namespace

bool BuildMaterials(const CompanionContext& ctx, DatabaseConnection& db) {
    Prompts& ui = *ctx.Ui;
    const QString title = QStringLiteral("提示");
    PlotData plot;
    if (PlotReadResult r = ReadPlotFile(ctx.DrawingPath, plot); !r.ok) {
        ui.showMessage(QStringLiteral("读取图纸失败：") + r.error, title, Icon::Warning);
        return false;
    }
    if (DatabaseStatus s = attachMaterialLibrary(db, ctx.InstallRoot); !s) {
        ui.showMessage(s.message, title, Icon::Warning);
        return false;
    }
    LengthLookup lengths;
    QString error;
    if (!loadLengthLookup(db, lengths, &error)) {
        detachMaterialLibrary(db);
        ui.showMessage(QStringLiteral("材料库无法读取：") + error, title, Icon::Warning);
        return false;
    }
    // Every page of the drawing, in page order.
    MaterialTakeOff takeOff;
    for (std::size_t p = 0; p < plot.Pages.size(); ++p) {
        takeOffPage(takeOff, plot.Pages[p], int(p) * kPageGroupStride, lengths);
        flushPending(takeOff);
    }

    db.database().transaction();
    emptyTable(db, ui, QStringLiteral("CLMX"));
    emptyTable(db, ui, QStringLiteral("CLHZ"));
    insertRows(db, ui, takeOff.Rows);
    reportFailures(ui, takeOff.Failures);
    const bool complete = completeTables(db, ui, &error);
    if (complete) db.database().commit();
    else db.database().rollback();
    detachMaterialLibrary(db);
    if (!complete) ui.showMessage(QStringLiteral("材料库连接出错：") + error, title, Icon::Warning);
    return complete;
}
