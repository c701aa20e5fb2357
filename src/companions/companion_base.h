// What both companion programs share: the start-up (drawing path, AppDir, Tolm.mdb), the
// statement routine that reports a failure and goes on, table resets, the material library
// joined into statements, and the folder the workbooks go to.
#pragma once

#include "common/database.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

class Prompts;

// The command-line arguments (without the program) joined with single blanks and trimmed:
// a drawing path with blanks that arrives split into several arguments comes back whole.
QString joinDrawingPath(const QStringList& arguments);

// "拆除", "新建", "扩建", "更换", "原有" from the status in the last two digits of a head's
// ObjectCode. A template that carries no status (placed from the library or put in place of
// another) is new work: "新建", as the project overview counts it, so that its main material
// sorts and sums with its fittings.
QString statusText(int objectCode);

// The user's documents folder, without a trailing separator.
QString DocumentsFolder();
// DocumentsFolder() + "/20KV工程报表", created when missing.
QString ReportsFolder();

// A workbook is always written as ".xlsx": a name without that extension gets it (an
// ".xls" typed by habit becomes ".xlsx").
QString workbookPath(const QString& typed);

// Reports are named after the drawing's file name, so drawings of the same name in other
// folders propose the same report. A report this run did not write is replaced only when the
// user says so; an unattended run, which cannot ask, writes beside it instead (the workbook's
// IfPresent::NextNumber: "<name>(2).xlsx", "<name>(3).xlsx" …).
// True when the report at path may be written: nothing is there, this run wrote it, or the
// user answered the question to replace it with Yes.
bool MayReplaceReport(Prompts& ui, const QString& path, const QStringList& writtenThisRun);

// The drawing's file name without folder and extension.
QString drawingBaseName(const QString& drawingPath);

// A group of line templates that found no span label of its own. Its quantities in L are
// not given another group's span; the user is told which groups to label.
struct UnspannedGroup {
    int Page = 0;        // counted from 0
    int GroupNo = 0;     // as on the page
    QString Template;    // what waited first: the template name, or the line code in the pole table
};

// A take-off's progress within a page: told every kTakeOffStepRecords records how many of
// the page's records it has taken; false when the user stopped it, and the page's take-off
// ends there.
using TakeOffSteps = std::function<bool(int recordsDone)>;
inline constexpr int kTakeOffStepRecords = 1024;

// One line per group: "第1页 组号12 导线".
QStringList unspannedGroupLines(const std::vector<UnspannedGroup>& groups);

// Everything a companion window needs from the start-up.
struct CompanionContext {
    QString AppDir;        // plays the program folder
    QString DrawingPath;
    QString InstallRoot;   // where "常用材料库" lives; AppDir when none is configured
    Prompts* Ui = nullptr;
};

// AppDir seeded from the installed data, the missing databases built, the install root read.
// Problems while seeding are returned for the caller to show; they do not stop the start.
QStringList prepareCompanionFolders(CompanionContext& ctx, const QString& installedData);
// The same after AppDir was seeded elsewhere (seedAppDir gave seedProblems): the databases
// are built through Qt's SQL driver, which needs the application object.
QStringList finishCompanionFolders(CompanionContext& ctx, QStringList seedProblems);

QString companionDatabasePath(const QString& appDir);
QString materialLibraryPath(const QString& installRoot);

// The tables the companion database ships with.
const QStringList& companionTables();

// The companion database, open for writing. A file that is empty, damaged or lacks one of
// the companion tables is set aside (as "Tolm.mdb.damaged" when it held anything) and built
// again from "Tolm.mdb.sql", with one message saying so. nullptr after telling the user
// "数据库连接失败,请检查。" (title "提示") and why, when that is not possible either.
std::unique_ptr<DatabaseConnection> openCompanionDatabase(const QString& appDir, Prompts& ui);

// Gives this connection its own copies of tables (temporary tables of the same columns that
// hide the shared ones), so that a second copy of the program working on the same program
// folder never shows, exports or deletes this copy's rows, nor this one its rows.
DatabaseStatus useOwnTables(DatabaseConnection& db, const QStringList& tables);
// Copies this connection's own tables into the shared ones, in one transaction, so that the
// file holds the last build.
DatabaseStatus publishOwnTables(DatabaseConnection& db, const QStringList& tables);
// The rows publishOwnTables copies, the measure of its progress.
int ownTableRows(DatabaseConnection& db, const QStringList& tables);
// The same copy, step(k) told all through it that k rows are copied (the rows of the tables
// copied so far): a step that returns false rolls the copy back, the shared tables as they
// were and *stopped set.
DatabaseStatus publishOwnTables(DatabaseConnection& db, const QStringList& tables, const std::function<bool(int)>& step,
                                bool* stopped);
// The same copy inside the caller's transaction, which the caller ends: on a failure or a stop
// (*stopped set) it must be undone.
DatabaseStatus copyOwnTables(DatabaseConnection& db, const QStringList& tables, const std::function<bool(int)>& step,
                             bool* stopped);

// Settings of a connection that builds a large drawing's tables: a page cache with room for
// them and pages freed plainly. What is stored is the same.
void useBuildSettings(DatabaseConnection& db);

// Sends one data-changing statement. On failure the statement (with its values) and then the
// error text are shown in two boxes and false is returned; the caller goes on.
bool ExecSql(DatabaseConnection& db, Prompts& ui, const QString& sql, const QVariantList& params = {});

// Empties a table and restarts its ID numbering at 1.
bool emptyTable(DatabaseConnection& db, Prompts& ui, const QString& table);

// Attaches the material library as schema "lib" so that statements can join lib.ZCK.
// Must run outside a transaction. The error tells the user which file is missing or wrong.
DatabaseStatus attachMaterialLibrary(DatabaseConnection& db, const QString& installRoot);
void detachMaterialLibrary(DatabaseConnection& db);

// Statement text shown in failure boxes: the SQL followed by its values.
QString describeStatement(const QString& sql, const QVariantList& params);
