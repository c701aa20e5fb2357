// Fixtures shared by the companion tests: drawings written the way the editor writes them,
// a throw-away AppDir with Tolm.mdb and a material library, and a workbook reader.
#pragma once

#include "common/database.h"
#include "support/file_bytes.h"
#include "common/element_record_text.h"
#include "common/gbk.h"
#include "companions/companion_base.h"
#include "support/companion_run.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace fixtures {

// Widgets need one QApplication for the whole test program.
inline void ensureApplication() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    static int argc = 1;
    static char name[] = "companion_test";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // lives until the program ends
}

// A built program of the suite beside the test programs (build/apps/<name>), or empty.
inline QString builtProgram(const QString& name) {
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString path = QFileInfo(exe).absolutePath() + QStringLiteral("/../apps/") + name;
    return QFileInfo(path).isExecutable() ? QFileInfo(path).canonicalFilePath() : QString();
}

// A companion started unattended on one drawing and left running, for copies run at once.
inline std::unique_ptr<QProcess> startCompanion(const QString& program, const QString& drawing, const QString& appDir,
                                                const QString& home) {
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(unattendedEnvironment(appDir, home));
    p->start(program, {drawing});
    return p;
}

inline ElementRecord head(int group, const QString& text, int objectCode = 12, int subGroup = 0, int fillStyle = 1) {
    ElementRecord r;
    r.GroupNo = group;
    r.SubGroupNo = std::int16_t(subGroup);
    r.ObjectCode = std::int16_t(objectCode);
    r.Kind = ElementKind::TemplateHead;
    r.Text = text;
    r.FillStyle = std::int16_t(fillStyle);
    r.setPointCount(3);
    return r;
}

inline ElementRecord text(int group, const QString& t, int role, int objectCode = 0) {
    ElementRecord r;
    r.GroupNo = group;
    r.ObjectCode = std::int16_t(objectCode);
    r.Role = std::int16_t(role);
    r.Kind = ElementKind::Text;
    r.Text = t;
    r.AuxValue = QStringLiteral("宋体");
    r.FillStyle = 1;
    r.setPointCount(1);
    return r;
}

inline ElementRecord line(int group) {
    ElementRecord r;
    r.GroupNo = group;
    r.Kind = ElementKind::Line;
    r.Role = ElementRole::ConnectingLine;
    r.LineWidth = 25;
    r.setPointCount(1);
    r.Points[1] = {1000, 2000};
    return r;
}

inline ElementList pageOf(const std::vector<ElementRecord>& records) {
    ElementList list;
    for (const ElementRecord& r : records) list.append(r);
    return list;
}

// A drawing file as the editor saves it: header, page table, then every page.
inline QByteArray drawingBytes(const std::vector<std::vector<ElementRecord>>& pages) {
    GbkCodec codec;
    QByteArray out;
    out += QByteArray::number(qsizetype(pages.size()) - 1) + ",1,0,3,,10,\"3000\"\r\n";
    for (const auto& p : pages) out += "\"Zarn\"," + QByteArray::number(qsizetype(p.size())) + ",0,0,1000,1000\r\n";
    RecordFileState state;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        out += QByteArray::number(qsizetype(i)) + "," + QByteArray::number(qsizetype(pages[i].size())) + ",\r\n";
        ElementList list = pageOf(pages[i]);
        WriteElementRecords(out, list, list.Count, state, codec);
    }
    return out;
}

enum class Library { Test, Shipped };

// A throw-away world: AppDir with Tolm.mdb (the shipped schema), the test material library
// (or the shipped one) under "常用材料库", "图标/主材.txt", and a documents folder.
struct World {
    QTemporaryDir dir;
    QString appDir;

    explicit World(Library library = Library::Test) {
        appDir = dir.path() + QStringLiteral("/app");
        QDir().mkpath(appDir + QStringLiteral("/常用材料库"));
        QDir().mkpath(appDir + QStringLiteral("/图标"));
        QFile::copy(QStringLiteral(ZARN_SOURCE_DATA_DIR) + QStringLiteral("/Tolm.mdb.sql"), appDir + QStringLiteral("/Tolm.mdb.sql"));
        QFile::copy(library == Library::Shipped
                        ? QStringLiteral(ZARN_SOURCE_DATA_DIR) + QStringLiteral("/常用材料库/通用.pck.sql")
                        : QStringLiteral(ZARN_TEST_DATA_DIR) + QStringLiteral("/companions/library.sql"),
                    appDir + QStringLiteral("/常用材料库/通用.pck.sql"));
        const QStringList problems = ensureDatabases(appDir);
        EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    }

    void setMainMaterials(const QString& lines) { WriteFileBytes(appDir + QStringLiteral("/图标/主材.txt"), toGbk(lines)); }

    QString drawing(const QString& name, const std::vector<std::vector<ElementRecord>>& pages) {
        const QString path = dir.path() + u'/' + name;
        WriteFileBytes(path, drawingBytes(pages));
        return path;
    }

    CompanionContext context(Prompts& ui, const QString& drawingPath) {
        CompanionContext c;
        c.AppDir = appDir;
        c.DrawingPath = drawingPath;
        c.InstallRoot = appDir;
        c.Ui = &ui;
        return c;
    }

    std::unique_ptr<DatabaseConnection> tolm() {
        return std::make_unique<DatabaseConnection>(appDir + QStringLiteral("/Tolm.mdb"), OpenMode::ReadWrite);
    }
};

inline QString python() {
    return QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
}

// The workbook as a spreadsheet reader sees it: one JSON object per sheet.
inline QJsonArray readWorkbook(const QString& path) {
    QProcess p;
    p.start(python(), {QStringLiteral(ZARN_TEST_DATA_DIR) + QStringLiteral("/companions/dump_xlsx.py"), path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "reading " << path.toStdString() << " failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).array();
}

// Two unattended copies started at the same moment on two drawings of one file name in two
// folders, which both propose the report "<reports>/<name><suffix>.xlsx". Each round waits for
// both, checks that both ended well, and hands the workbooks found (by file name) and what the
// copies said to check; the reports are then removed for the next round.
inline void exportTwoAtOnce(const QString& program, const QStringList& drawings, const QString& appDir,
                            const QString& home, int rounds,
                            const std::function<void(int round, const QStringList& files, const QString& said)>& check) {
    const QString reports = home + QStringLiteral("/Documents/20KV工程报表");
    for (int round = 1; round <= rounds; ++round) {
        std::unique_ptr<QProcess> a = startCompanion(program, drawings[0], appDir, home);
        std::unique_ptr<QProcess> b = startCompanion(program, drawings[1], appDir, home);
        QString said;
        for (QProcess* p : {a.get(), b.get()}) {
            ASSERT_TRUE(p->waitForFinished(120000)) << "round " << round;
            const QString errors = QString::fromLocal8Bit(p->readAllStandardError());
            EXPECT_EQ(p->exitStatus(), QProcess::NormalExit) << "round " << round;
            EXPECT_EQ(p->exitCode(), 0) << "round " << round << " " << errors.toStdString();
            said += errors;
        }
        QDir folder(reports);
        const QStringList files = folder.entryList(QDir::Files | QDir::Hidden, QDir::Name);
        check(round, files, said);
        for (const QString& f : files) folder.remove(f);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

inline QJsonValue cellValue(const QJsonObject& sheet, const QString& ref) {
    return sheet[QStringLiteral("cells")].toObject()[ref].toObject()[QStringLiteral("value")];
}

inline QJsonObject cell(const QJsonObject& sheet, const QString& ref) {
    return sheet[QStringLiteral("cells")].toObject()[ref].toObject();
}

inline bool hasMerge(const QJsonObject& sheet, const QString& range) {
    return sheet[QStringLiteral("merged")].toArray().contains(range);
}

}  // namespace fixtures
