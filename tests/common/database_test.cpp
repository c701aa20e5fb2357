// Invariant: databases are built from their SQL text all or nothing (a failed build leaves
// the previous file, or none, and no half-built file); only the shipped databases are built,
// each from its own script, and an empty script builds nothing and names itself in the
// message; no other script in the program folder is ever run; every value reaches SQLite as a bound
// parameter, so quotes and LIKE wildcards typed by a user match only themselves; a missing or
// damaged file is reported on open instead of failing later.
#include "common/database.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void writeText(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

const QByteArray kScript =
    "-- a comment; with a semicolon\n"
    "CREATE TABLE ZCK (BM TEXT, MC TEXT, ZJF TEXT);\n"
    "/* block; comment */\n"
    "INSERT INTO ZCK VALUES ('A001', '水泥杆;Φ190', 'snga');\n"
    "INSERT INTO ZCK VALUES ('A002', 'it''s', 'a%b');\n"
    "INSERT INTO ZCK VALUES ('A003', '下划线', 'a_b');\n"
    "INSERT INTO ZCK VALUES ('A004', '普通', 'axb');\n";

int rowCount(const QString& db, const QString& sql, const QVariantList& params = {}) {
    DatabaseConnection c(db);
    const QueryResult r = runQuery(c, sql, params);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    return r.rowCount();
}

TEST(Database, SplitsStatementsOutsideQuotesAndComments) {
    const QStringList s = splitSqlStatements(QString::fromUtf8(kScript));
    ASSERT_EQ(s.size(), 5);
    EXPECT_TRUE(s[1].contains(QStringLiteral("'水泥杆;Φ190'")));
    EXPECT_TRUE(s[2].contains("'it''s'"));
    EXPECT_TRUE(splitSqlStatements(" ; ;\n-- only\n").isEmpty());
}

TEST(Database, BuildsFromSqlAndFailedRebuildKeepsThePreviousFile) {
    QTemporaryDir dir;
    const QString sql = dir.filePath("lib.pck.sql");
    const QString db = dir.filePath("lib.pck");
    writeText(sql, kScript);
    ASSERT_TRUE(buildDatabaseFromSql(sql, db).ok);
    EXPECT_EQ(rowCount(db, "SELECT BM FROM ZCK"), 4);

    writeText(sql, "CREATE TABLE T (x);\nINSERT INTO T VALUES (1);\nINSERT INTO Missing VALUES (2);\n");
    const DatabaseStatus st = buildDatabaseFromSql(sql, db);
    EXPECT_FALSE(st.ok);
    EXPECT_TRUE(st.message.contains(QStringLiteral("第 3 条语句"))) << st.message.toStdString();
    EXPECT_EQ(rowCount(db, "SELECT BM FROM ZCK"), 4);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "no temporary file is left";

    const QString fresh = dir.filePath("fresh.mdb");
    EXPECT_FALSE(buildDatabaseFromSql(sql, fresh).ok);
    EXPECT_FALSE(QFile::exists(fresh));
}

TEST(Database, EnsureBuildsOnlyTheMissingShippedDatabasesFromTheirOwnScripts) {
    QTemporaryDir dir;
    writeText(dir.filePath(QStringLiteral("常用材料库/通用.pck.sql")), "\xEF\xBB\xBF" + kScript);
    writeText(dir.filePath("Tolm.mdb.sql"), "CREATE TABLE CLB (BH TEXT);\n");
    writeText(dir.filePath(QStringLiteral("DEK/国家能源局2009预算/dek.mdb.sql")), "CREATE TABLE;\n");
    // A script that came with a project: it would write a database of the user's elsewhere.
    const QString victim = dir.filePath("victim.db");
    writeText(dir.filePath(QStringLiteral("图纸/项目/evil.db.sql")),
              "ATTACH DATABASE '" + victim.toUtf8() + "' AS v;\nCREATE TABLE v.x (a);\n");
    writeText(dir.filePath("keep.db.sql"), "CREATE TABLE X (a);\n");

    const QStringList messages = ensureDatabases(dir.path());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("dek.mdb.sql"))) << messages[0].toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("常用材料库/通用.pck"))));
    EXPECT_TRUE(QFile::exists(dir.filePath("Tolm.mdb")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("DEK/国家能源局2009预算/dek.mdb"))));
    EXPECT_FALSE(QFile::exists(victim)) << "a script outside the shipped ones ran";
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("图纸/项目/evil.db"))));
    EXPECT_FALSE(QFile::exists(dir.filePath("keep.db")));
    EXPECT_EQ(rowCount(dir.filePath(QStringLiteral("常用材料库/通用.pck")), "SELECT * FROM ZCK"), 4);

    // A database that is there, in any letter case, is never rebuilt.
    QFile::remove(dir.filePath("Tolm.mdb"));
    writeText(dir.filePath("TOLM.MDB"), "user file");
    EXPECT_TRUE(ensureDatabases(dir.path()).size() == 1);
    EXPECT_FALSE(QFile::exists(dir.filePath("Tolm.mdb")));
}

TEST(Database, AnEmptyScriptBuildsNothingAndNamesItself) {
    QTemporaryDir dir;
    for (const QByteArray& empty : {QByteArray(), QByteArray("\xEF\xBB\xBF  \n-- nothing here\n;\n")}) {
        writeText(dir.filePath("Tolm.mdb.sql"), empty);
        const DatabaseStatus st = buildDatabaseFromSql(dir.filePath("Tolm.mdb.sql"), dir.filePath("Tolm.mdb"));
        EXPECT_FALSE(st.ok);
        EXPECT_TRUE(st.message.contains(QStringLiteral("Tolm.mdb.sql"))) << st.message.toStdString();
        EXPECT_TRUE(st.message.contains(QStringLiteral("是空的"))) << st.message.toStdString();
        EXPECT_FALSE(QFile::exists(dir.filePath("Tolm.mdb")));
    }
    // Statements that make no table build nothing either.
    writeText(dir.filePath("Tolm.mdb.sql"), "SELECT 1;\n");
    EXPECT_FALSE(buildDatabaseFromSql(dir.filePath("Tolm.mdb.sql"), dir.filePath("Tolm.mdb")).ok);
    EXPECT_FALSE(QFile::exists(dir.filePath("Tolm.mdb")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Tolm.mdb.sql")})
        << "no temporary is left";
}

TEST(Database, ValuesAreBoundAndLikeWildcardsMatchOnlyThemselves) {
    QTemporaryDir dir;
    const QString db = dir.filePath("lib.pck");
    writeText(dir.filePath("lib.pck.sql"), kScript);
    ASSERT_TRUE(buildDatabaseFromSql(dir.filePath("lib.pck.sql"), db).ok);

    EXPECT_EQ(rowCount(db, "SELECT * FROM ZCK WHERE BM = ?", {"x' OR '1'='1"}), 0);
    EXPECT_EQ(rowCount(db, "SELECT * FROM ZCK WHERE MC = ?", {"it's"}), 1);
    const QString like = "SELECT BM FROM ZCK WHERE ZJF LIKE ? ESCAPE '\\'";
    EXPECT_EQ(rowCount(db, like, {likeContainsPattern("%")}), 1);
    EXPECT_EQ(rowCount(db, like, {likeContainsPattern("_")}), 1);
    EXPECT_EQ(rowCount(db, like, {likeContainsPattern("a")}), 4);
    EXPECT_EQ(rowCount(db, like, {likeContainsPattern("")}), 4);
    EXPECT_EQ(escapeLike("a\\b%c_d"), "a\\\\b\\%c\\_d");

    DatabaseConnection c(db);
    const QueryResult r = runQuery(c, "SELECT BM, MC FROM ZCK WHERE BM = ?", {"A001"});
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, "mc").toString(), QStringLiteral("水泥杆;Φ190"));
    EXPECT_FALSE(r.value(0, "nope").isValid());
    EXPECT_FALSE(r.value(5, "BM").isValid());
    EXPECT_FALSE(execStatement(c, "DELETE FROM ZCK").ok) << "read-only connection";
}

TEST(Database, MissingOrDamagedFilesFailOnOpenWithAMessage) {
    QTemporaryDir dir;
    DatabaseConnection missing(dir.filePath("none.mdb"));
    EXPECT_FALSE(missing.isOpen());
    EXPECT_TRUE(missing.errorText().contains("none.mdb"));
    EXPECT_FALSE(QFile::exists(dir.filePath("none.mdb"))) << "a look-up never creates the file";
    EXPECT_FALSE(runQuery(missing, "SELECT 1").ok);

    writeText(dir.filePath("damaged.mdb"), QByteArray(4096, 'x'));
    DatabaseConnection damaged(dir.filePath("damaged.mdb"));
    EXPECT_FALSE(damaged.isOpen());
    EXPECT_FALSE(damaged.errorText().isEmpty());
}

TEST(Database, EveryConnectionHasItsOwnNameAndIsRemovedWithItsHolder) {
    QTemporaryDir dir;
    writeText(dir.filePath("a.sql"), "CREATE TABLE T (x);\n");
    ASSERT_TRUE(buildDatabaseFromSql(dir.filePath("a.sql"), dir.filePath("a")).ok);
    const qsizetype before = QSqlDatabase::connectionNames().size();
    {
        DatabaseConnection one(dir.filePath("a"));
        DatabaseConnection two(dir.filePath("a"));
        EXPECT_NE(one.connectionName(), two.connectionName());
        EXPECT_TRUE(one.isOpen() && two.isOpen());
        EXPECT_EQ(QSqlDatabase::connectionNames().size(), before + 2);
    }
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), before);
}

}  // namespace

// Many rows at a time: full batches and the rest alike keep order, NULLs, texts with quotes
// and CJK, whole numbers and decimals; a failing row stops with the database's message.
TEST(Database, BulkInsertStoresEveryRowInOrder) {
    QTemporaryDir dir;
    DatabaseConnection db(dir.filePath(QStringLiteral("bulk.db")), OpenMode::Create);
    ASSERT_TRUE(execStatement(db, QStringLiteral("CREATE TABLE T(ID INTEGER PRIMARY KEY AUTOINCREMENT, A TEXT, B REAL, "
                                                 "C INTEGER, D TEXT NOT NULL)")));
    constexpr int kRows = 150;   // two batches of 64 and 22 single rows
    {
        BulkInsert q(db, QStringLiteral("T"), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
        ASSERT_TRUE(q.isValid()) << q.errorText().toStdString();
        for (int i = 0; i < kRows; ++i) {
            q.setText(0, i % 3 == 0 ? QString() : QStringLiteral("它's %1").arg(i));
            q.set(1, i + 0.125);
            if (i % 2) q.set(2, qint64(i) * 1000000000LL);
            q.setText(3, QStringLiteral("d%1").arg(i));
            ASSERT_TRUE(q.endRow()) << i;
        }
        ASSERT_TRUE(q.finish());
    }
    const QueryResult rows = runQuery(db, QStringLiteral("SELECT ID,A,B,C,D FROM T ORDER BY ID"));
    ASSERT_EQ(rows.rowCount(), kRows);
    for (int i = 0; i < kRows; ++i) {
        EXPECT_EQ(rows.value(i, QStringLiteral("ID")).toInt(), i + 1);
        EXPECT_EQ(rows.value(i, QStringLiteral("A")).isNull(), i % 3 == 0) << i;
        if (i % 3) { EXPECT_EQ(rows.value(i, QStringLiteral("A")).toString(), QStringLiteral("它's %1").arg(i)); }
        EXPECT_DOUBLE_EQ(rows.value(i, QStringLiteral("B")).toDouble(), i + 0.125);
        EXPECT_EQ(rows.value(i, QStringLiteral("C")).isNull(), i % 2 == 0) << i;
        if (i % 2) { EXPECT_EQ(rows.value(i, QStringLiteral("C")).toLongLong(), qint64(i) * 1000000000LL); }
    }

    BulkInsert failing(db, QStringLiteral("T"), {QStringLiteral("A"), QStringLiteral("D")});
    failing.setText(0, QStringLiteral("x"));
    ASSERT_TRUE(failing.endRow());
    EXPECT_FALSE(failing.finish());   // D may not be NULL
    EXPECT_TRUE(failing.errorText().contains(QStringLiteral("NOT NULL"))) << failing.errorText().toStdString();
}

// A text bound through the statement's own UTF-8 buffer is stored byte for byte as the same
// text bound as UTF-16, row after row in the one buffer: ASCII, CJK, a character beyond the
// BMP, a lone surrogate, a leading mark that UTF-16 takes for its byte order, an inner zero,
// empty and NULL.
TEST(Database, TextsBoundAsUtf8AreStoredAsTheirUtf16) {
    QTemporaryDir dir;
    DatabaseConnection db(dir.filePath(QStringLiteral("utf8.db")), OpenMode::Create);
    ASSERT_TRUE(execStatement(db, QStringLiteral("CREATE TABLE T(ID INTEGER PRIMARY KEY, A TEXT, B TEXT)")));
    const QString texts[] = {
        QStringLiteral("ZL00001 and a longer text before a short one"),
        QStringLiteral("钢芯铝绞线 LGJ-70/10"),
        QStringLiteral("x"),
        QString::fromUtf16(u"杆\U0001F600号"),
        QString(QChar(0xD800)) + QStringLiteral("孤"),
        QString(QChar(0xDC00)),
        QString(QChar(0xFEFF)) + QStringLiteral("标记"),
        QString(QChar(0xFFFE)) + QStringLiteral("ab"),
        QStringLiteral("a") + QChar(0) + QStringLiteral("b"),
        QStringLiteral(""),
        QString(),
    };
    {
        BulkStatement q(db, QStringLiteral("INSERT INTO T(A,B) VALUES(?,?)"));
        ASSERT_TRUE(q.isValid()) << q.errorText().toStdString();
        for (const QString& t : texts) {
            q.bindText(0, t);
            q.bind(1, t);
            ASSERT_TRUE(q.exec()) << q.errorText().toStdString();
        }
    }
    const QueryResult rows = runQuery(db, QStringLiteral("SELECT typeof(A),typeof(B),hex(A),hex(B),length(A) FROM T ORDER BY ID"));
    ASSERT_EQ(rows.rowCount(), int(std::size(texts)));
    for (int i = 0; i < rows.rowCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows.rows[std::size_t(i)][0].toString(), texts[i].isNull() ? QStringLiteral("null") : QStringLiteral("text"));
        EXPECT_EQ(rows.rows[std::size_t(i)][0].toString(), rows.rows[std::size_t(i)][1].toString());
        EXPECT_EQ(rows.rows[std::size_t(i)][2].toString(), rows.rows[std::size_t(i)][3].toString());
    }
    EXPECT_EQ(rows.rows[1][2].toString(), QString::fromLatin1(QStringLiteral("钢芯铝绞线 LGJ-70/10").toUtf8().toHex().toUpper()));
}

// Every parameter keeps its own text until the statement runs, however many it has: a
// statement of many rows binds hundreds of texts before its first run.
TEST(Database, EveryTextOfAStatementOfManyParametersIsStoredAsBound) {
    QTemporaryDir dir;
    DatabaseConnection db(dir.filePath(QStringLiteral("wide.db")), OpenMode::Create);
    ASSERT_TRUE(execStatement(db, QStringLiteral("CREATE TABLE T(A TEXT)")));
    constexpr int kRows = 300;
    BulkStatement q(db, QStringLiteral("INSERT INTO T(A) VALUES ") + QStringList(kRows, QStringLiteral("(?)")).join(u','));
    ASSERT_TRUE(q.isValid()) << q.errorText().toStdString();
    for (int i = 0; i < kRows; ++i) q.bindText(i, QStringLiteral("第%1行").arg(i));
    ASSERT_TRUE(q.exec()) << q.errorText().toStdString();
    const QueryResult stored = runQuery(db, QStringLiteral("SELECT A FROM T ORDER BY rowid"));
    ASSERT_EQ(stored.rowCount(), kRows);
    for (int i = 0; i < kRows; ++i) EXPECT_EQ(stored.rows[std::size_t(i)][0].toString(), QStringLiteral("第%1行").arg(i));
}
