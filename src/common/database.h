// SQLite access for the material library, the quota database and the companion database.
//
// Every look-up opens its own connection (DatabaseConnection, one unique Qt connection name
// each, removed again when the holder goes), runs prepared statements with bound values and
// closes. No query text is ever assembled from a value the user typed or a drawing holds.
//
// The databases ship as SQL text ("<name>.sql", UTF-8, BOM allowed) beside the place where
// the database belongs; ensureDatabases builds each of the shipped ones that is missing, and
// no other script. A build runs in one transaction into a temporary file that is renamed over
// the target only after the commit, so a failed build never leaves a database that looks
// complete; an empty script, or one that makes no table, builds nothing and says so.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <algorithm>
#include <functional>
#include <string>
#include <variant>
#include <vector>

struct DatabaseStatus {
    bool ok = true;
    QString message;  // why it failed, for the user; empty when ok

    explicit operator bool() const { return ok; }
    static DatabaseStatus failure(const QString& text) { return {false, text}; }
};

enum class OpenMode {
    ReadOnly,   // the file must exist; nothing can be written through the connection
    ReadWrite,  // the file must exist
    Create,     // the file is created when missing
};

// One open SQLite connection under a unique name; the name is removed from Qt's registry
// when the holder is destroyed. Queries made on it must not outlive it.
class DatabaseConnection {
public:
    explicit DatabaseConnection(const QString& path, OpenMode mode = OpenMode::ReadOnly);
    ~DatabaseConnection();
    DatabaseConnection(const DatabaseConnection&) = delete;
    DatabaseConnection& operator=(const DatabaseConnection&) = delete;

    // Open and readable: a file that is not a database fails here, not at the first look-up.
    bool isOpen() const { return open_; }
    const QString& errorText() const { return error_; }
    const QString& path() const { return path_; }
    const QString& connectionName() const { return name_; }
    QSqlDatabase& database() { return db_; }

private:
    QString path_;
    QString name_;
    QSqlDatabase db_;
    bool open_ = false;
    QString error_;
};

// The rows of a query, read to the end first (so the count is known before use, as the
// forms expect of a static record set).
struct QueryResult {
    bool ok = false;
    QString error;
    QStringList columns;
    std::vector<QVariantList> rows;

    int rowCount() const { return int(rows.size()); }
    // The value of a column by name in a row; an invalid QVariant when there is none.
    QVariant value(int row, const QString& column) const;
};

// One prepared statement run for many rows straight on the SQLite connection: the large
// tables of the reports go in at the speed of SQLite rather than of a query object per row.
// Values are bound as parameters, as everywhere; a null QString binds NULL.
class BulkStatement {
public:
    BulkStatement(DatabaseConnection& connection, const QString& sql);
    ~BulkStatement();
    BulkStatement(const BulkStatement&) = delete;
    BulkStatement& operator=(const BulkStatement&) = delete;

    bool isValid() const { return stmt_ != nullptr; }
    const QString& errorText() const { return error_; }

    // Parameters are counted from 0.
    void bind(int index, const QString& text);
    // The text is not copied: it must stay as it is until exec() has run.
    void bindKept(int index, const QString& text);
    // The text converted to UTF-8 into the statement's own buffer for the parameter, which
    // every row reuses: neither the conversion nor SQLite allocates anything per row.
    void bindText(int index, const QString& text);
    void bind(int index, double value);
    void bind(int index, qint64 value);
    void bind(int index, int value) { bind(index, qint64(value)); }
    void bindNull(int index);
    // Runs the statement with the values bound and clears them for the next row.
    bool exec();

    // A query read a row at a time, straight from SQLite: true with the next row's columns
    // ready for the readers below, false at the end (or on a failure, errorText then set),
    // the statement then ready to run again.
    bool next();
    // The current row's column (counted from 0); NULL reads as a null text and as 0.
    QString text(int column) const;
    double real(int column) const;
    qint64 integer(int column) const;

private:
    void* db_ = nullptr;     // sqlite3*
    void* stmt_ = nullptr;   // sqlite3_stmt*
    QString error_;
    std::vector<std::string> utf8_;   // bindText's text of each parameter
};

// Rows inserted into one table many at a time: a statement of many rows of placeholders
// runs once for every full batch, a one-row statement takes the rest. Values are bound as
// parameters. Fill a row with set() and end it with endRow(); finish() stores what is left.
class BulkInsert {
public:
    using Value = std::variant<std::monostate, qint64, double, QString>;

    BulkInsert(DatabaseConnection& connection, const QString& table, const QStringList& columns);
    bool isValid() const { return batch_.isValid() && single_.isValid(); }
    const QString& errorText() const { return error_; }

    void set(int column, Value value) { row_[std::size_t(column)] = std::move(value); }
    // A null QString is stored as NULL.
    void setText(int column, const QString& text) { row_[std::size_t(column)] = text.isNull() ? Value{} : Value{text}; }
    bool endRow();
    bool finish();

    // As many rows as stay within the 999 parameters every SQLite accepts, 64 at most.
    static constexpr int rowsPerStatement(qsizetype columns) { return int(std::clamp<qsizetype>(999 / std::max<qsizetype>(columns, 1), 1, 64)); }
    // INSERT of rows rows into the columns, in order; table and column names are fixed words of
    // the program, never user text.
    static QString statement(const QString& table, const QStringList& columns, int rows);

private:
    void bindRow(BulkStatement& q, int firstParameter, const std::vector<Value>& row);
    bool run(BulkStatement& q);

    int columns_;
    int rowsPerStatement_;
    BulkStatement batch_, single_;
    std::vector<Value> row_;
    std::vector<std::vector<Value>> waiting_;
    QString error_;
};

// Prepares sql ("?" placeholders) and binds params in order.
QueryResult runQuery(DatabaseConnection& connection, const QString& sql, const QVariantList& params = {});
DatabaseStatus execStatement(DatabaseConnection& connection, const QString& sql, const QVariantList& params = {});
// The same for one long statement that the user may stop: going() is asked every few thousand
// steps of SQLite's engine while it runs; once it returns false the statement is interrupted,
// its changes undone, *stopped set and the status a failure without a message.
DatabaseStatus execStoppable(DatabaseConnection& connection, const QString& sql, const std::function<bool()>& going,
                             bool* stopped);

// The statements of an SQL script, split at ";" outside quotes, brackets and comments;
// comments are dropped, empty statements skipped. CREATE TRIGGER bodies are not supported.
QStringList splitSqlStatements(const QString& script);

// Builds dbFile from the SQL script in sqlFile: on success dbFile is replaced by the new
// database; on failure dbFile is left as it was, no partial file remains and the message
// names the script and the database.
DatabaseStatus buildDatabaseFromSql(const QString& sqlFile, const QString& dbFile);

// The databases that ship with the suite, relative to the program folder: the material
// library, the quota database and the companion database.
const QStringList& shippedDatabases();

// Builds each shipped database that is missing (in any letter case) from "<name>.sql" beside
// it, when that script is there. Returns one message per failed build.
QStringList ensureDatabases(const QString& appDir);

// The escape character used by every LIKE of the suite: write "LIKE ? ESCAPE '\'".
inline constexpr QChar kLikeEscapeChar = u'\\';
// text with "\", "%" and "_" escaped, so that a typed "%" or "_" matches only itself.
QString escapeLike(const QString& text);
// "%" + escapeLike(word) + "%": the pattern of a substring test.
QString likeContainsPattern(const QString& word);
