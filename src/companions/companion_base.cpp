#include "companions/companion_base.h"

#include "common/app_paths.h"
#include "common/prompts.h"
#include "common/registry.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStandardPaths>

QString joinDrawingPath(const QStringList& arguments) {
    QString joined;
    for (const QString& a : arguments) joined += a + u' ';
    // Blanks and control characters go from both ends, nothing from inside.
    qsizetype b = 0, e = joined.size();
    while (b < e && joined[b].unicode() <= 32) ++b;
    while (e > b && joined[e - 1].unicode() <= 32) --e;
    return joined.mid(b, e - b);
}

QString statusText(int objectCode, const QString& fallback) {
    switch (objectCode % 100) {
    case 11: return QStringLiteral("拆除");
    case 12: return QStringLiteral("新建");
    case 13: return QStringLiteral("扩建");
    case 14: return QStringLiteral("更换");
    case 15: return QStringLiteral("原有");
    default: return fallback;
    }
}

QString DocumentsFolder() {
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty()) docs = QDir::homePath() + QStringLiteral("/Documents");
    while (docs.size() > 1 && docs.endsWith(u'/')) docs.chop(1);
    return docs;
}

QString ReportsFolder() {
    const QString folder = DocumentsFolder() + QStringLiteral("/20KV工程报表");
    QDir().mkpath(folder);
    return folder;
}

QString workbookPath(const QString& typed) {
    QString path = typed.trimmed();
    if (path.isEmpty()) return path;
    if (path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) return path;
    if (path.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive)) return path + u'x';
    return path + QStringLiteral(".xlsx");
}

QString drawingBaseName(const QString& drawingPath) {
    QString name = drawingPath;
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    name = name.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.left(dot) : name;
}

QStringList prepareCompanionFolders(CompanionContext& ctx, const QString& installedData) {
    QStringList problems = seedAppDir(installedData, ctx.AppDir);
    problems += ensureDatabases(ctx.AppDir);
    ctx.InstallRoot = readInstallRoot();
    if (ctx.InstallRoot.isEmpty()) ctx.InstallRoot = ctx.AppDir;
    return problems;
}

QString companionDatabasePath(const QString& appDir) {
    return resolveShippedPath(appDir, QStringLiteral("Tolm.mdb"));
}

QString materialLibraryPath(const QString& installRoot) {
    return resolveShippedPath(installRoot, QStringLiteral("常用材料库\\通用.pck"));
}

std::unique_ptr<DatabaseConnection> openCompanionDatabase(const QString& appDir, Prompts& ui) {
    auto db = std::make_unique<DatabaseConnection>(companionDatabasePath(appDir), OpenMode::ReadWrite);
    if (!db->isOpen()) {
        ui.showMessage(QStringLiteral("数据库连接失败,请检查。"), QStringLiteral("提示"), Icon::Information);
        return nullptr;
    }
    return db;
}

QString describeStatement(const QString& sql, const QVariantList& params) {
    if (params.isEmpty()) return sql;
    QStringList values;
    for (const QVariant& v : params) values << (v.isNull() ? QStringLiteral("NULL") : v.toString());
    return sql + QStringLiteral("\n[") + values.join(QStringLiteral(", ")) + u']';
}

bool ExecSql(DatabaseConnection& db, Prompts& ui, const QString& sql, const QVariantList& params) {
    const DatabaseStatus status = execStatement(db, sql, params);
    if (status) return true;
    ui.showMessage(describeStatement(sql, params), QStringLiteral("提示"), Icon::Information);
    ui.showMessage(status.message, QStringLiteral("提示"), Icon::Information);
    return false;
}

bool emptyTable(DatabaseConnection& db, Prompts& ui, const QString& table) {
    // Table names here are fixed words of the program, never user text.
    bool ok = ExecSql(db, ui, QStringLiteral("DELETE FROM ") + table);
    // sqlite_sequence holds the next ID of every AUTOINCREMENT table.
    ok = ExecSql(db, ui, QStringLiteral("DELETE FROM sqlite_sequence WHERE name=?"), {table}) && ok;
    return ok;
}

DatabaseStatus attachMaterialLibrary(DatabaseConnection& db, const QString& installRoot) {
    const QString path = materialLibraryPath(installRoot);
    // ATTACH would quietly create an empty database where the file is missing.
    if (!QFileInfo(path).isFile())
        return DatabaseStatus::failure(QStringLiteral("找不到材料库：") + QDir::toNativeSeparators(path));
    detachMaterialLibrary(db);
    if (DatabaseStatus s = execStatement(db, QStringLiteral("ATTACH DATABASE ? AS lib"), {path}); !s)
        return DatabaseStatus::failure(QStringLiteral("无法打开材料库：") + s.message);
    QueryResult probe = runQuery(db, QStringLiteral("SELECT count(*) FROM lib.sqlite_master WHERE type='table' AND name='ZCK'"));
    if (!probe.ok || probe.rows.empty() || probe.rows[0].value(0).toInt() == 0) {
        detachMaterialLibrary(db);
        return DatabaseStatus::failure(QStringLiteral("材料库中没有材料表 ZCK：") + QDir::toNativeSeparators(path));
    }
    return {};
}

void detachMaterialLibrary(DatabaseConnection& db) {
    QSqlQuery q(db.database());
    q.exec(QStringLiteral("DETACH DATABASE lib"));  // fails harmlessly when none is attached
}
