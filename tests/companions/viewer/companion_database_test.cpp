// Invariant: a companion database that is empty, damaged or lacks a table is built again from
// its shipped SQL with one message (a damaged file kept beside it), and without the SQL the
// user gets one clear message instead of a box per failed statement; a sound file is opened
// as it is.
#include "../companion_fixtures.h"
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

using namespace fixtures;

namespace {

struct DamageCase {
    const char* name;
    QByteArray content;    // written over Tolm.mdb; empty: a file of no bytes
    bool keepsAside;
};

class DamagedCompanionDatabase : public ::testing::TestWithParam<DamageCase> {};

int tableCount(DatabaseConnection& db) {
    return runQuery(db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name IN "
                                       "('CLMX','CLHZ','GXXX','KY','ZC','CLB')")).rows[0][0].toInt();
}

}  // namespace

TEST_P(DamagedCompanionDatabase, IsRebuiltFromItsSqlWithOneMessage) {
    const DamageCase& c = GetParam();
    World w;
    const QString path = w.appDir + QStringLiteral("/Tolm.mdb");
    if (QByteArray(c.name) == "missing_table") {
        DatabaseConnection db(path, OpenMode::ReadWrite);
        ASSERT_TRUE(execStatement(db, QStringLiteral("DROP TABLE CLHZ")));
    } else {
        QFile::remove(path);
        WriteFileBytes(path, c.content);
    }
    ScriptedPrompts ui;
    std::unique_ptr<DatabaseConnection> db = openCompanionDatabase(w.appDir, ui);
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(tableCount(*db), 6);
    EXPECT_GT(runQuery(*db, QStringLiteral("SELECT count(*) FROM CLB")).rows[0][0].toInt(), 20);
    ASSERT_EQ(ui.shown.size(), 1u) << ui.texts().join(u'|').toStdString();
    EXPECT_TRUE(ui.shown[0].text.contains(QStringLiteral("已按 Tolm.mdb.sql 重新建立")));
    EXPECT_EQ(QFileInfo::exists(path + QStringLiteral(".damaged")), c.keepsAside);
    if (c.keepsAside) { EXPECT_TRUE(ui.shown[0].text.contains(QStringLiteral("Tolm.mdb.damaged"))); }
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedCompanionDatabase,
                         ::testing::Values(DamageCase{"empty", QByteArray(), false},
                                           DamageCase{"not_a_database", QByteArray("no database, only text\n").repeated(50), true},
                                           DamageCase{"missing_table", QByteArray(), true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CompanionDatabase, WithoutItsSqlOneClearMessage) {
    World w;
    const QString path = w.appDir + QStringLiteral("/Tolm.mdb");
    QFile::remove(path);
    WriteFileBytes(path, QByteArray());
    QFile::remove(w.appDir + QStringLiteral("/Tolm.mdb.sql"));
    ScriptedPrompts ui;
    EXPECT_EQ(openCompanionDatabase(w.appDir, ui), nullptr);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_TRUE(ui.shown[0].text.startsWith(QStringLiteral("数据库连接失败,请检查。")));
    EXPECT_TRUE(ui.shown[0].text.contains(QStringLiteral("CLMX")));
}

TEST(CompanionDatabase, SoundFileIsOpenedAsItIs) {
    World w;
    ScriptedPrompts ui;
    {
        DatabaseConnection db(w.appDir + QStringLiteral("/Tolm.mdb"), OpenMode::ReadWrite);
        ASSERT_TRUE(execStatement(db, QStringLiteral("INSERT INTO CLB(BH,XH,MC,GG,DW,SL) VALUES('自定','1','a','b','c',1)")));
    }
    auto db = openCompanionDatabase(w.appDir, ui);
    ASSERT_NE(db, nullptr);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(runQuery(*db, QStringLiteral("SELECT count(*) FROM CLB WHERE BH='自定'")).rows[0][0].toInt(), 1);
}
