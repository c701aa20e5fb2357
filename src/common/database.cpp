/*
 * Opens SQLite files through Qt, runs queries on them and builds the shipped databases from
 * scripts. Ordinary queries pass through runQuery, which reads the rows to the end; BulkStatement
 * instead takes the sqlite3 handle from under Qt's connection, so it must be destroyed before its
 * DatabaseConnection. BulkInsert queues rows and feeds them to two such statements. A build goes
 * from ensureDatabases through buildDatabaseFromSql and splitSqlStatements to runStatements, which
 * works on a temporary file. Failures are handed back as text for the user, in an error_ member,
 * QueryResult::error or DatabaseStatus.
 */
#include "common/database.h"

#include "common/app_paths.h"
#include "common/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringEncoder>
#include <QUuid>
#include <filesystem>
#include <sqlite3.h>
#include <system_error>

namespace {

// SQLite's own message is preferred; the text Qt composes stands in when the database gave none.
QString sqlErrorText(const QSqlError& e) {
    const QString db = e.databaseText().trimmed();
    return db.isEmpty() ? e.text().trimmed() : db;
}

// A unique name without any counter kept between calls.
QString freshConnectionName() {
    return QStringLiteral("zarn-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

std::filesystem::path fsPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

}  // namespace

// On any failure the constructor returns early with error_ set and open_ still false; open_ turns
// true only after the probe has read the schema.
DatabaseConnection::DatabaseConnection(const QString& path, OpenMode mode)
    : path_(path), name_(freshConnectionName()) {
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    if (!db_.isValid()) {
        error_ = QStringLiteral("没有可用的 SQLite 数据库驱动");
        return;
    }
    // Without this test a ReadWrite open would let SQLite create an empty database at a mistyped
    // path.
    if (mode != OpenMode::Create && !QFileInfo(path).isFile()) {
        error_ = QStringLiteral("数据库文件不存在：") + QDir::toNativeSeparators(path);
        return;
    }
    db_.setDatabaseName(path);
    // The timeout is in milliseconds: a statement waits up to 30 seconds for another connection's
    // lock before it fails as busy.
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000");
    if (mode == OpenMode::ReadOnly) options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db_.setConnectOptions(options);
    if (!db_.open()) {
        error_ = QStringLiteral("无法打开数据库 ") + QDir::toNativeSeparators(path) + u'：' +
                 sqlErrorText(db_.lastError());
        return;
    }
    // SQLite opens anything lazily; reading the schema tells a damaged file at once.
    QSqlQuery probe(db_);
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        error_ = QStringLiteral("数据库文件已损坏或格式不对 ") + QDir::toNativeSeparators(path) + u'：' +
                 sqlErrorText(probe.lastError());
        return;
    }
    open_ = true;
}

DatabaseConnection::~DatabaseConnection() {
    // Asks Qt rather than open_: a file that opened but failed the probe has open_ false and still
    // needs closing.
    if (db_.isOpen()) db_.close();
    // The member handle must let go first, since Qt warns that a connection is still in use when a
    // QSqlDatabase copy outlives removeDatabase.
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
}

// Columns and row values share their index, so the position of the name picks the value. When two
// columns have the same name, the first one wins.
QVariant QueryResult::value(int row, const QString& column) const {
    if (row < 0 || row >= rowCount()) return {};
    // SQLite column names are case-insensitive, and so is this look-up.
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns[i].compare(column, Qt::CaseInsensitive) == 0) return rows[row].value(i);
    return {};
}

BulkStatement::BulkStatement(DatabaseConnection& connection, const QString& sql) {
    if (!connection.isOpen()) {
        error_ = connection.errorText();
        return;
    }
    // Qt's SQLite driver hands out its connection handle under this type name.
    const QVariant handle = connection.database().driver()->handle();
    // The type name is checked before the cast below, which would otherwise read another driver's
    // handle as a sqlite3 pointer.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        error_ = QStringLiteral("数据库驱动不是 SQLite");
        return;
    }
    auto* db = *static_cast<sqlite3* const*>(handle.constData());
    if (!db) {
        error_ = QStringLiteral("数据库没有打开");
        return;
    }
    db_ = db;
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    // No tail pointer is asked for, so only the first statement in sql is compiled and anything
    // after it is ignored. On failure stmt stays null, which sqlite3_finalize accepts.
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK) {
        error_ = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(stmt);
        return;
    }
    stmt_ = stmt;
    // bindText's buffers are bound in place: made all at once here, so that no later one
    // moves the texts of the parameters bound before it.
    utf8_.resize(std::size_t(sqlite3_bind_parameter_count(stmt)));
}

BulkStatement::~BulkStatement() { sqlite3_finalize(static_cast<sqlite3_stmt*>(stmt_)); }

// SQLite counts parameters from 1, hence index + 1, and wants the length in bytes, two per UTF-16
// unit: "abc" passes 6. SQLITE_TRANSIENT makes SQLite take its own copy, so text may go away at
// once.
void BulkStatement::bind(int index, const QString& text) {
    if (text.isNull()) return bindNull(index);
    sqlite3_bind_text16(static_cast<sqlite3_stmt*>(stmt_), index + 1, text.constData(), int(text.size() * 2),
                        SQLITE_TRANSIENT);
}

// SQLITE_STATIC leaves SQLite holding a bare pointer into text. Changing or destroying the string
// before exec() would have it read freed or altered memory.
void BulkStatement::bindKept(int index, const QString& text) {
    if (text.isNull()) return bindNull(index);
    // constData, not utf16: the length is given, and utf16 copies a literal's text on every call
    // to end it with a zero.
    sqlite3_bind_text16(static_cast<sqlite3_stmt*>(stmt_), index + 1, text.constData(), int(text.size() * 2), SQLITE_STATIC);
}

namespace {

// text in UTF-8 into out; false when it holds a lone surrogate or begins with what SQLite
// takes for a byte-order mark in UTF-16: those are left to SQLite's own conversion, so that
// such a text is stored as it always was.
bool toUtf8(const QString& text, std::string& out) {
    // Plain ASCII, most texts of a row (codes, ids, numbers), is its own UTF-8: copied as it is
    // checked, without the encoder.
    out.resize(std::size_t(text.size()));
    char* to = out.data();
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) break;
        *to++ = char(c.unicode());
    }
    // The pointer reaches the end only if the loop never broke off. "A12" is done here; "A1图"
    // stops after two characters and is encoded again from its start below. An empty text also
    // ends here, as an empty buffer and not as NULL.
    if (to == out.data() + out.size()) return true;
    if (!text.isEmpty() && (text.front() == QChar(0xFEFF) || text.front() == QChar(0xFFFE))) return false;
    if (!QStringView(text).isValidUtf16()) return false;
    QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    // The buffer is first grown to the encoder's upper bound, then cut to the bytes really
    // written, because the length bound later is buffer.size().
    out.resize(std::size_t(utf8.requiredSpace(text.size())));
    out.resize(std::size_t(utf8.appendToBuffer(out.data(), text) - out.data()));
    return true;
}

}  // namespace

void BulkStatement::bindText(int index, const QString& text) {
    if (text.isNull()) return bindNull(index);
    if (utf8_.size() <= std::size_t(index)) return bind(index, text);   // not a parameter of the statement: left to SQLite
    std::string& buffer = utf8_[std::size_t(index)];
    if (!toUtf8(text, buffer)) return bind(index, text);
    // The buffer stays as it is until the parameter is bound again, after exec().
    sqlite3_bind_text(static_cast<sqlite3_stmt*>(stmt_), index + 1, buffer.data(), int(buffer.size()), SQLITE_STATIC);
}

void BulkStatement::bind(int index, double value) {
    sqlite3_bind_double(static_cast<sqlite3_stmt*>(stmt_), index + 1, value);
}

void BulkStatement::bind(int index, qint64 value) {
    sqlite3_bind_int64(static_cast<sqlite3_stmt*>(stmt_), index + 1, value);
}

void BulkStatement::bindNull(int index) { sqlite3_bind_null(static_cast<sqlite3_stmt*>(stmt_), index + 1); }

// Runs the statement once; a first result row counts as success and is discarded. The message is
// fetched before the reset, while it still belongs to this step. Clearing the bindings drops the
// pointers left by bindKept and bindText, so that their texts may change afterwards, and a
// parameter not bound for the next row is NULL.
bool BulkStatement::exec() {
    auto* stmt = static_cast<sqlite3_stmt*>(stmt_);
    if (!stmt) return false;
    const int rc = sqlite3_step(stmt);
    const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!ok) error_ = QString::fromUtf8(sqlite3_errmsg(static_cast<sqlite3*>(db_)));
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return ok;
}

// While this returns true the statement is in mid-run, and SQLite refuses new bindings until it is
// reset. Unlike exec(), the reset at the end keeps the bindings, so the next call starts the same
// query again from its first row.
bool BulkStatement::next() {
    auto* stmt = static_cast<sqlite3_stmt*>(stmt_);
    if (!stmt) return false;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) error_ = QString::fromUtf8(sqlite3_errmsg(static_cast<sqlite3*>(db_)));
    sqlite3_reset(stmt);
    return false;
}

QString BulkStatement::text(int column) const {
    auto* stmt = static_cast<sqlite3_stmt*>(stmt_);
    if (sqlite3_column_type(stmt, column) == SQLITE_NULL) return {};
    // sqlite3_column_text comes first because it may convert the value to UTF-8;
    // sqlite3_column_bytes then gives the length of that converted text.
    const auto* t = static_cast<const char*>(static_cast<const void*>(sqlite3_column_text(stmt, column)));
    return QString::fromUtf8(t, sqlite3_column_bytes(stmt, column));
}

double BulkStatement::real(int column) const { return sqlite3_column_double(static_cast<sqlite3_stmt*>(stmt_), column); }

qint64 BulkStatement::integer(int column) const { return sqlite3_column_int64(static_cast<sqlite3_stmt*>(stmt_), column); }

// For table T, columns a and b and two rows this gives "INSERT INTO T(a,b) VALUES (?,?),(?,?)".
// The three-argument arg() replaces all the marks in one pass, so a "%" in a name is not taken for
// one.
QString BulkInsert::statement(const QString& table, const QStringList& columns, int rows) {
    QStringList marks(columns.size(), QStringLiteral("?"));
    const QString one = u'(' + marks.join(u',') + u')';
    QStringList all(rows, one);
    // Table and column names are fixed words of the program, never user text.
    return QStringLiteral("INSERT INTO %1(%2) VALUES %3").arg(table, columns.join(u','), all.join(u','));
}

// The initialisers rely on the order in which the members are declared: rowsPerStatement_ must be
// set before batch_ is built from it. With 20 columns 999 / 20 gives 49 rows, or 980 parameters;
// with 12 columns the 83 that would fit are capped at 64.
BulkInsert::BulkInsert(DatabaseConnection& connection, const QString& table, const QStringList& columns)
    : columns_(int(columns.size())),
      rowsPerStatement_(rowsPerStatement(columns.size())),
      batch_(connection, statement(table, columns, rowsPerStatement_)),
      single_(connection, statement(table, columns, 1)),
      row_(std::size_t(columns_)) {
    if (!batch_.isValid()) error_ = batch_.errorText();
    else if (!single_.isValid()) error_ = single_.errorText();
    waiting_.reserve(std::size_t(rowsPerStatement_));
}

// Binds one row at its place among the placeholders: with 3 columns, row 2 of a batch starts at
// parameter 6 and fills 6 to 8. Each parameter has its own text buffer in q, so the rows of a
// batch don't overwrite one another. A column left unset holds monostate and becomes NULL.
void BulkInsert::bindRow(BulkStatement& q, int firstParameter, const std::vector<Value>& row) {
    for (int c = 0; c < columns_; ++c) {
        const Value& v = row[std::size_t(c)];
        const int i = firstParameter + c;
        if (const auto* n = std::get_if<qint64>(&v)) q.bind(i, *n);
        else if (const auto* d = std::get_if<double>(&v)) q.bind(i, *d);
        else if (const auto* t = std::get_if<QString>(&v)) q.bindText(i, *t);
        else q.bindNull(i);
    }
}

bool BulkInsert::run(BulkStatement& q) {
    if (q.exec()) return true;
    error_ = q.errorText();
    return false;
}

// Returning true may only mean that the row was queued: an error in its values shows when the
// batch is full, or in finish().
bool BulkInsert::endRow() {
    waiting_.push_back(std::move(row_));
    // The move leaves row_ in no defined state, so it is rebuilt at full width with every column
    // unset; set() indexes it without a check.
    row_.assign(std::size_t(columns_), Value{});
    if (int(waiting_.size()) < rowsPerStatement_) return true;
    for (int r = 0; r < rowsPerStatement_; ++r) bindRow(batch_, r * columns_, waiting_[std::size_t(r)]);
    // The queue can be emptied before the run because bindRow has already put the texts into
    // batch_'s buffers or SQLite's copies. A batch that fails is therefore not kept for another
    // try.
    waiting_.clear();
    return run(batch_);
}

// Must be called after the last endRow(): the destructor stores nothing, and up to
// rowsPerStatement_ - 1 rows may still wait. Rows go in one by one up to the first failure; no
// transaction is opened here, so undoing the earlier ones is up to the caller.
bool BulkInsert::finish() {
    for (const std::vector<Value>& row : waiting_) {
        bindRow(single_, 0, row);
        if (!run(single_)) return false;
    }
    waiting_.clear();
    return true;
}

QueryResult runQuery(DatabaseConnection& connection, const QString& sql, const QVariantList& params) {
    QueryResult result;
    if (!connection.isOpen()) {
        result.error = connection.errorText();
        return result;
    }
    QSqlQuery q(connection.database());
    // Set before the query runs, so that Qt need not cache rows already passed; they are copied
    // into result anyway.
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        result.error = sqlErrorText(q.lastError());
        return result;
    }
    for (const QVariant& p : params) q.addBindValue(p);
    if (!q.exec()) {
        result.error = sqlErrorText(q.lastError());
        return result;
    }
    // A statement that returns no rows, such as an INSERT, has an empty record here, so columns
    // and rows stay empty and ok is still set.
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) result.columns << rec.fieldName(i);
    while (q.next()) {
        QVariantList row;
        row.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i) row << q.value(i);
        result.rows.push_back(std::move(row));
    }
    // next() returns false both at the end and on an error. After an error the rows read so far
    // are dropped, so that a partial result can't pass for a whole one.
    if (q.lastError().isValid()) {
        result.error = sqlErrorText(q.lastError());
        result.rows.clear();
        return result;
    }
    result.ok = true;
    return result;
}

DatabaseStatus execStatement(DatabaseConnection& connection, const QString& sql, const QVariantList& params) {
    const QueryResult r = runQuery(connection, sql, params);
    if (!r.ok) return DatabaseStatus::failure(r.error);
    return {};
}

namespace {

// How many steps of SQLite's engine run between two questions to a stoppable statement's
// going(): a few thousand rows, well under the box's 50 ms between answers.
constexpr int kStepsBetweenQuestions = 20000;

struct Stoppable {
    const std::function<bool()>* going;
    bool stopped = false;
};

// SQLite's progress callback: a non-zero result interrupts the running statement. Once stopped is
// set the answer stays 1 and going() isn't asked again.
int askGoing(void* p) {
    auto* s = static_cast<Stoppable*>(p);
    if (!s->stopped && !(*s->going)()) s->stopped = true;
    return s->stopped ? 1 : 0;
}

}  // namespace

DatabaseStatus execStoppable(DatabaseConnection& connection, const QString& sql, const std::function<bool()>& going,
                             bool* stopped) {
    *stopped = false;
    const QVariant handle = connection.database().driver()->handle();
    sqlite3* db = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
                      ? *static_cast<sqlite3* const*>(handle.constData())
                      : nullptr;
    // Another driver runs the statement whole.
    if (!db) return execStatement(connection, sql);
    Stoppable s{&going};
    sqlite3_progress_handler(db, kStepsBetweenQuestions, askGoing, &s);
    const DatabaseStatus status = execStatement(connection, sql);
    // The handler points at s on this stack frame and must be removed before returning, or later
    // statements on the connection would call it with a dangling pointer.
    sqlite3_progress_handler(db, 0, nullptr, nullptr);
    *stopped = s.stopped;
    // The interrupt error SQLite reports is replaced by an empty message: a stop the user asked
    // for is told apart by *stopped.
    return s.stopped ? DatabaseStatus::failure({}) : status;
}

namespace {

// Index just past a quoted run that starts at i with the quote character at text[i];
// a doubled quote inside stands for itself.
qsizetype skipQuoted(const QString& text, qsizetype i, QChar close) {
    // In 'a''b' the quote at 2 is followed by another, so both are skipped and the one at 5 ends
    // the run: 6 is returned. A "]" has no doubled form here and ends the run at once. An unclosed
    // quote runs to the end of the text.
    for (++i; i < text.size(); ++i) {
        if (text[i] != close) continue;
        if (close != u']' && i + 1 < text.size() && text[i + 1] == close) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return text.size();
}

}  // namespace

QStringList splitSqlStatements(const QString& script) {
    QStringList out;
    QString current;
    const auto flush = [&] {
        const QString s = current.trimmed();
        if (!s.isEmpty()) out << s;
        current.clear();
    };
    qsizetype i = 0;
    while (i < script.size()) {
        const QChar c = script[i];
        const QChar next = i + 1 < script.size() ? script[i + 1] : QChar();
        // The line break is put back in place of the comment, so that the words before and after
        // it don't run together.
        if (c == u'-' && next == u'-') {
            const qsizetype eol = script.indexOf(u'\n', i);
            i = eol < 0 ? script.size() : eol + 1;
            current += u'\n';
        } else if (c == u'/' && next == u'*') {
            const qsizetype end = script.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? script.size() : end + 2;
            current += u' ';
        } else if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            // The quoted run is copied whole, quotes included, so a ";" or "--" inside a text
            // value neither splits the statement nor starts a comment.
            const qsizetype end = skipQuoted(script, i, c == u'[' ? QChar(u']') : c);
            current += script.mid(i, end - i);
            i = end;
        } else if (c == u';') {
            flush();
            ++i;
        } else {
            current += c;
            ++i;
        }
    }
    // The last statement needs no ";" after it.
    flush();
    return out;
}

namespace {

// The connection is local, so the file is closed on every way out, before the caller renames it
// into place. All statements share one transaction; the first failure rolls it back and reports
// the statement's number, counted from 1.
DatabaseStatus runStatements(const QStringList& statements, const QString& dbFile) {
    DatabaseConnection conn(dbFile, OpenMode::Create);
    if (!conn.isOpen()) return DatabaseStatus::failure(conn.errorText());
    QSqlDatabase& db = conn.database();
    if (!db.transaction()) return DatabaseStatus::failure(sqlErrorText(db.lastError()));
    for (qsizetype n = 0; n < statements.size(); ++n) {
        QSqlQuery q(db);
        // Only the shipped scripts of the known databases come here (ensureDatabases): they
        // are run as written.
        if (!q.exec(statements[n])) {
            const QString why = sqlErrorText(q.lastError());
            // The failed query is released first, since a statement still active can stand in the
            // way of the rollback.
            q.finish();
            db.rollback();
            return DatabaseStatus::failure(QStringLiteral("第 %1 条语句出错：%2").arg(n + 1).arg(why));
        }
    }
    if (!db.commit()) {
        const QString why = sqlErrorText(db.lastError());
        db.rollback();
        return DatabaseStatus::failure(why);
    }
    QSqlQuery tables(db);
    if (!tables.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table'")) || !tables.next() ||
        tables.value(0).toInt() == 0)
        return DatabaseStatus::failure(QStringLiteral("脚本没有建立任何数据表"));
    return {};
}

}  // namespace

DatabaseStatus buildDatabaseFromSql(const QString& sqlFile, const QString& dbFile) {
    const QString script = QDir::toNativeSeparators(sqlFile);
    const QString database = QDir::toNativeSeparators(dbFile);
    QFile in(sqlFile);
    if (!in.open(QIODevice::ReadOnly))
        return DatabaseStatus::failure(QStringLiteral("无法读取数据库脚本 %1，数据库 %2 没有建立").arg(script, database));
    QString text = QString::fromUtf8(in.readAll());
    in.close();
    // A byte-order mark isn't white space to trimmed(), so it would stay glued to the first
    // statement and spoil its syntax.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    // An empty script would make an empty database that later fails at its first look-up.
    const QStringList statements = splitSqlStatements(text);
    if (statements.isEmpty())
        return DatabaseStatus::failure(QStringLiteral("数据库脚本 %1 是空的，数据库 %2 没有建立").arg(script, database));

    WholeFileWriter out(dbFile, Durability::UserData);
    if (!out.ok())
        return DatabaseStatus::failure(QStringLiteral("无法写入 %1：%2").arg(database, out.errorText()));
    DatabaseStatus st = runStatements(statements, out.temporaryPath());
    std::error_code ec;
    // Clears a rollback journal that a failed run may leave beside the temporary file. Usually
    // there is none, so the result in ec is ignored.
    std::filesystem::remove(fsPath(out.temporaryPath() + QStringLiteral("-journal")), ec);
    if (!st) {
        // arg() applies to the last literal only, so a "%" in the script's path or in SQLite's
        // message is left alone.
        st.message = script + u'：' + st.message + QStringLiteral("，数据库 %1 没有建立").arg(database);
        return st;
    }
    if (!out.commit())
        return DatabaseStatus::failure(QStringLiteral("无法写入 %1：%2").arg(database, out.errorText()));
    return {};
}

const QStringList& shippedDatabases() {
    static const QStringList names{QStringLiteral("常用材料库\\通用.pck"), QStringLiteral("DEK\\国家能源局2009预算\\dek.mdb"),
                                   QStringLiteral("Tolm.mdb")};
    return names;
}

QStringList ensureDatabases(const QString& appDir) {
    QStringList messages;
    // Only the shipped databases, each from its own script at its own place: a script that
    // came into the program folder with a project is data, never run.
    for (const QString& name : shippedDatabases()) {
        const QString database = resolveShippedPath(appDir, name);
        // Whatever already exists under that name is left alone, even if damaged; only a missing
        // database is built.
        if (QFileInfo::exists(database)) continue;
        const QString script = resolveShippedPath(appDir, name + QStringLiteral(".sql"));
        // A missing script is passed over without a message; only a build that was tried and
        // failed is reported, and the loop then goes on to the next database.
        if (!QFileInfo(script).isFile()) continue;
        const DatabaseStatus st = buildDatabaseFromSql(script, database);
        if (!st) messages << st.message;
    }
    return messages;
}

QString escapeLike(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // The escape character is itself escaped, or a typed "\" would swallow the character after
        // it: "5%_a" becomes "5\%\_a".
        if (c == kLikeEscapeChar || c == u'%' || c == u'_') out += kLikeEscapeChar;
        out += c;
    }
    return out;
}

// "50%" gives "%50\%%": the outer signs are wildcards, the escaped one is literal. An empty word
// gives "%%", which matches any text but not NULL.
QString likeContainsPattern(const QString& word) {
    return u'%' + escapeLike(word) + u'%';
}
