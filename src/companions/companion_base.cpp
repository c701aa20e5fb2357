#include "companions/companion_base.h"

#include "common/app_paths.h"
#include "common/prompts.h"
#include "common/registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <utility>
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

QString statusText(int objectCode) {
    switch (objectCode % 100) {
    case 11: return QStringLiteral("拆除");
    case 12: return QStringLiteral("新建");
    case 13: return QStringLiteral("扩建");
    case 14: return QStringLiteral("更换");
    case 15: return QStringLiteral("原有");
    default: return QStringLiteral("新建");
    }
}

QStringList unspannedGroupLines(const std::vector<UnspannedGroup>& groups) {
    QStringList lines;
    for (const UnspannedGroup& g : groups)
        lines << QStringLiteral("第%1页 组号%2 %3").arg(g.Page + 1).arg(g.GroupNo).arg(g.Template);
    return lines;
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

bool MayReplaceReport(Prompts& ui, const QString& path, const QStringList& writtenThisRun) {
    if (!QFileInfo::exists(path) || writtenThisRun.contains(path)) return true;
    return ui.ask(QStringLiteral("报表“%1”已存在，可能是另一个同名图纸的报表。\n是否替换它？")
                      .arg(QDir::toNativeSeparators(path)),
                  QStringLiteral("提示"), AskButtons::YesNo, Icon::Question) == Answer::Yes;
}

QString drawingBaseName(const QString& drawingPath) {
    QString name = drawingPath;
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    name = name.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.left(dot) : name;
}

QStringList prepareCompanionFolders(CompanionContext& ctx, const QString& installedData) {
    return finishCompanionFolders(ctx, seedAppDir(installedData, ctx.AppDir));
}

QStringList finishCompanionFolders(CompanionContext& ctx, QStringList seedProblems) {
    QStringList problems = std::move(seedProblems);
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

const QStringList& companionTables() {
    static const QStringList tables{QStringLiteral("CLMX"), QStringLiteral("CLHZ"), QStringLiteral("GXXX"),
                                    QStringLiteral("KY"),   QStringLiteral("ZC"),   QStringLiteral("CLB")};
    return tables;
}

namespace {

// Why db is no usable companion database; empty when it is one.
QString companionDatabaseProblem(DatabaseConnection& db) {
    if (!db.isOpen()) return db.errorText();
    QueryResult names = runQuery(db, QStringLiteral("SELECT name FROM main.sqlite_master WHERE type='table'"));
    if (!names.ok) return names.error;
    QStringList missing = companionTables();
    for (const QVariantList& row : names.rows) missing.removeAll(row.value(0).toString());
    return missing.isEmpty() ? QString() : QStringLiteral("缺少数据表 ") + missing.join(u',');
}

}  // namespace

std::unique_ptr<DatabaseConnection> openCompanionDatabase(const QString& appDir, Prompts& ui) {
    const QString path = companionDatabasePath(appDir);
    auto db = std::make_unique<DatabaseConnection>(path, OpenMode::ReadWrite);
    QString problem = companionDatabaseProblem(*db);
    if (problem.isEmpty()) return db;
    db.reset();
    const QString title = QStringLiteral("提示");
    const QString script = resolveShippedPath(appDir, QStringLiteral("Tolm.mdb.sql"));
    if (!QFileInfo(script).isFile()) {
        ui.showMessage(QStringLiteral("数据库连接失败,请检查。\n") + problem, title, Icon::Information);
        return nullptr;
    }
    // What the file held is kept beside it; an empty file holds nothing worth keeping.
    QString asideNote;
    if (QFileInfo(path).size() > 0) {
        const QString aside = path + QStringLiteral(".damaged");
        QFile::remove(aside);
        if (QFile::rename(path, aside)) asideNote = QStringLiteral("原文件已改名为 ") + QFileInfo(aside).fileName() + u'。';
    }
    if (const DatabaseStatus built = buildDatabaseFromSql(script, path); !built) {
        ui.showMessage(QStringLiteral("数据库连接失败,请检查。\n") + problem + u'\n' + built.message, title, Icon::Information);
        return nullptr;
    }
    db = std::make_unique<DatabaseConnection>(path, OpenMode::ReadWrite);
    if (const QString again = companionDatabaseProblem(*db); !again.isEmpty()) {
        ui.showMessage(QStringLiteral("数据库连接失败,请检查。\n") + again, title, Icon::Information);
        return nullptr;
    }
    ui.showMessage(QStringLiteral("数据库 Tolm.mdb 已损坏（%1），已按 Tolm.mdb.sql 重新建立。").arg(problem) + asideNote, title,
                   Icon::Information);
    return db;
}

DatabaseStatus useOwnTables(DatabaseConnection& db, const QStringList& tables) {
    static const QRegularExpression head(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+"), QRegularExpression::CaseInsensitiveOption);
    for (const QString& table : tables) {
        QueryResult own = runQuery(db, QStringLiteral("SELECT count(*) FROM temp.sqlite_master WHERE type='table' AND name=?"),
                                   {table});
        if (!own.ok) return DatabaseStatus::failure(own.error);
        if (own.rows[0].value(0).toInt() > 0) continue;
        QueryResult shared = runQuery(db, QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type='table' AND name=?"),
                                      {table});
        if (!shared.ok) return DatabaseStatus::failure(shared.error);
        if (shared.rows.empty()) return DatabaseStatus::failure(QStringLiteral("缺少数据表 ") + table);
        QString create = shared.rows[0].value(0).toString();
        if (!head.match(create).hasMatch()) return DatabaseStatus::failure(QStringLiteral("数据表 %1 的定义不可用").arg(table));
        create.replace(head, QStringLiteral("CREATE TEMP TABLE "));
        // The definition is the shipped schema's own text, never user input.
        if (DatabaseStatus s = execStatement(db, create); !s) return s;
    }
    return {};
}

DatabaseStatus publishOwnTables(DatabaseConnection& db, const QStringList& tables) {
    bool stopped = false;
    return publishOwnTables(db, tables, {}, &stopped);
}

int ownTableRows(DatabaseConnection& db, const QStringList& tables) {
    int rows = 0;
    for (const QString& table : tables) {
        const QueryResult n = runQuery(db, QStringLiteral("SELECT count(*) FROM temp.%1").arg(table));
        if (n.ok && !n.rows.empty()) rows += n.rows[0].value(0).toInt();
    }
    return rows;
}

DatabaseStatus publishOwnTables(DatabaseConnection& db, const QStringList& tables, const std::function<bool(int)>& step,
                                bool* stopped) {
    *stopped = false;
    QSqlDatabase& d = db.database();
    if (!d.transaction()) return DatabaseStatus::failure(d.lastError().text());
    if (DatabaseStatus s = copyOwnTables(db, tables, step, stopped); !s) {
        d.rollback();
        return s;
    }
    if (!d.commit()) {
        const QString why = d.lastError().text();
        d.rollback();
        return DatabaseStatus::failure(why);
    }
    return {};
}

DatabaseStatus copyOwnTables(DatabaseConnection& db, const QStringList& tables, const std::function<bool(int)>& step,
                             bool* stopped) {
    *stopped = false;
    int copied = 0;
    // SQLite copies a whole table in one statement far faster than in runs of rows, so the
    // progress moves table by table while the box answers all through each copy.
    const std::function<bool()> going = [&] { return !step || step(copied); };
    for (const QString& table : tables) {
        // Table names are fixed words of the program, never user text.
        for (const QString& sql : {QStringLiteral("DELETE FROM main.%1").arg(table),
                                   QStringLiteral("INSERT INTO main.%1 SELECT * FROM temp.%1").arg(table)})
            if (DatabaseStatus s = execStoppable(db, sql, going, stopped); !s) return s;
        copied += ownTableRows(db, {table});
        if (step && !step(copied)) {
            *stopped = true;
            return DatabaseStatus::failure({});
        }
    }
    return {};
}

QString describeStatement(const QString& sql, const QVariantList& params) {
    if (params.isEmpty()) return sql;
    QStringList values;
    for (const QVariant& v : params) values << (v.isNull() ? QStringLiteral("NULL") : v.toString());
    return sql + QStringLiteral("\n[") + values.join(QStringLiteral(", ")) + u']';
}

namespace {

// SQLite's page cache of a build, per database, in KiB: room for the rows of the largest
// drawings.
constexpr int kBuildCacheKiB = 64 * 1024;

}  // namespace

// A large drawing's rows fill far more pages than SQLite keeps by default: with the pages held
// until the commit, they are written once instead of spilled half-way and written again, and
// the next build finds them allocated. Only the size of the connection's cache changes; what
// is stored is the same.
//
// Every build empties the tables of the last one: SQLite built with secure deletion (the
// default of some systems) would overwrite each freed page with zeros and, in the shared
// file, keep a copy of it in the journal first, the same work once more as storing the rows.
// A material list or a pole table is nothing to hide, so this connection frees pages plainly.
void useBuildSettings(DatabaseConnection& db) {
    for (const char* schema : {"main", "temp"})
        execStatement(db, QStringLiteral("PRAGMA %1.cache_size=-%2").arg(QLatin1String(schema)).arg(kBuildCacheKiB));
    execStatement(db, QStringLiteral("PRAGMA secure_delete=OFF"));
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
