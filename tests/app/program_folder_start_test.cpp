// Invariant: the program as users start it leaves the same program folder on every start: the
// first start puts every shipped file there with its shipped bytes, a later start changes
// nothing, and one after the user deleted shipped files and a shipped folder brings exactly
// those back.
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using Tree = std::map<QString, QByteArray>;   // relative path -> bytes; "<folder>" for a folder

Tree treeOf(const QString& root) {
    Tree tree;
    const QDir base(root);
    for (QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QFileInfo info(it.next());
        QByteArray bytes("<folder>");
        if (!info.isDir()) {
            QFile f(info.filePath());
            bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
        }
        tree[base.relativeFilePath(info.filePath())] = bytes;
    }
    return tree;
}

QStringList differences(const Tree& expected, const Tree& actual) {
    QStringList out;
    for (const auto& [path, bytes] : expected) {
        const auto found = actual.find(path);
        if (found == actual.end()) out << QStringLiteral("missing ") + path;
        else if (found->second != bytes) out << QStringLiteral("changed ") + path;
    }
    for (const auto& entry : actual)
        if (!expected.count(entry.first)) out << QStringLiteral("new ") + entry.first;
    return out;
}

class ProgramFolderStart : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QCoreApplication::instance()) app_ = std::make_unique<QApplication>(argc_, argv_);
        zarn_ = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath() +
                QStringLiteral("/../apps/Zarn");
        ASSERT_TRUE(QFileInfo(zarn_).isExecutable()) << "build the Zarn target to run this test";
        ASSERT_TRUE(home_.isValid() && settings_.isValid());
        appDir_ = home_.filePath(QStringLiteral("zarn"));
    }

    // One start to the window mapped, which ends the program there.
    void start() {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("ZARN_EXIT_WHEN_SHOWN"), QStringLiteral("1"));
        env.insert(QStringLiteral("ZARN_HOME"), appDir_);
        env.insert(QStringLiteral("ZARN_DATA"), QStringLiteral(ZARN_SOURCE_DATA_DIR));
        env.insert(QStringLiteral("ZARN_CONFIG_DIR"), settings_.path());
        p.setProcessEnvironment(env);
        p.start(zarn_, {});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QByteArray errors = p.readAllStandardError();
        ASSERT_TRUE(p.readAllStandardOutput().contains("shown")) << errors.toStdString();
        EXPECT_FALSE(errors.contains("not created in the main() thread")) << errors.toStdString();
    }

    // The folder without the page lock, which holds the id of the process that took it.
    Tree folder() const {
        Tree tree = treeOf(appDir_);
        tree.erase(QStringLiteral("图纸/页面文件.lock"));
        return tree;
    }

    int argc_ = 1;
    char arg0_[5] = "test";
    char* argv_[2] = {arg0_, nullptr};
    std::unique_ptr<QApplication> app_;
    QString zarn_, appDir_;
    QTemporaryDir home_, settings_;
};

TEST_F(ProgramFolderStart, EveryStartLeavesTheShippedFilesAndRestoresOnlyWhatTheUserDeleted) {
    ASSERT_NO_FATAL_FAILURE(start());
    const Tree first = folder();
    const Tree shipped = treeOf(QStringLiteral(ZARN_SOURCE_DATA_DIR));
    for (const auto& [path, bytes] : shipped) {
        const auto found = first.find(path);
        ASSERT_NE(found, first.end()) << path.toStdString();
        EXPECT_EQ(found->second, bytes) << path.toStdString();
    }

    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_EQ(differences(first, folder()), QStringList()) << "a later start";

    // The user deletes a shipped file at the top, one in a folder, and a folder of them inside
    // another.
    QString innerFolder;
    for (const auto& [path, bytes] : shipped)
        if (bytes == "<folder>" && path.count(u'/') == 1) innerFolder = path;
    ASSERT_FALSE(innerFolder.isEmpty());
    const QDir app(appDir_);
    for (const char* file : {"cs.txt", "图标/主材.txt"}) {
        ASSERT_TRUE(shipped.count(QString::fromUtf8(file))) << file;
        ASSERT_TRUE(QFile::remove(app.filePath(QString::fromUtf8(file)))) << file;
    }
    ASSERT_TRUE(QDir(app.filePath(innerFolder)).removeRecursively());
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_EQ(differences(first, folder()), QStringList()) << "a start after deleting " << innerFolder.toStdString();
}

}  // namespace
