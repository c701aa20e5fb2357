// Invariant: what the user meets in the main window around files says what happened and loses
// nothing: an open or save that fails keeps the message's text and adds the reason in words
// (an empty file, no read permission, a read-only folder, a full disk), and the drawing on disk
// stays as it was; records the page check takes off a drawing just opened are reported (how
// many, which page) and the drawing as it was read stays in the ".bak" through later saves;
// template names that would make hidden files are refused with the reason; and two copies of
// Zarn started together on a new program folder show no box about files the other copied; a
// main-material list that is no text is named at the start and left alone at the end.
// Driven by the X server's own mouse and keyboard under Xvfb.
#include "editing/editing_state.h"
#include "full_disk.h"
#include "library_window_fixture.h"
#include "support/drawing_bytes.h"
#include "support/shape_records.h"
#include "support/file_permissions.h"
#include "support/window_fixture.h"
#include "x11_script.h"

#include "common/template_file.h"
#include "model/drawing_claim.h"
#include "model/file_commands.h"
#include "model/page_store.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QThread>

namespace {

class FileFaultsWindow : public WindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openSeededWindow());
        form_->activateWindow();
        QApplication::processEvents();
    }
    // The project button 打开 clicked, with path answered in the open box.
    void clickOpen(const QString& path) {
        if (!zarn_->Files.FileToOpen.isEmpty()) prompts_.answers.push_back(Answer::No);
        prompts_.files.push_back(path);
        XScript x;
        x.click(form_->SCM1[1]);
        x.run();
    }
    void clickSave() {
        XScript x;
        x.click(form_->SCM1[2]);
        x.run();
    }
    QString lastMessage() const { return prompts_.shown.empty() ? QString() : prompts_.shown.back().text; }
};

TEST_F(FileFaultsWindow, OpenAndSaveFailuresSayWhyUnderX11) {
    REQUIRE_X11_SCRIPT();
    // An empty file.
    const QString empty = root_.filePath(QStringLiteral("空.tz"));
    { QFile f(empty); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }
    clickOpen(empty);
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("不能打开文件!62"))) << lastMessage().toStdString();
    EXPECT_TRUE(lastMessage().endsWith(QStringLiteral("\n原因：文件是空的"))) << lastMessage().toStdString();
    EXPECT_TRUE(zarn_->Files.FileToOpen.isEmpty());
    shoot("file-faults-01-empty.png");

    // A file the user may not read.
    const QString locked = writeDrawing(QStringLiteral("锁.tz"), {shapes::boxedLine({10000, 110000}, {20000, 110000}, 20)});
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));
    {
        FilePermissionsApply asUser;
        clickOpen(locked);
    }
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("不能打开文件!75"))) << lastMessage().toStdString();
    EXPECT_TRUE(lastMessage().endsWith(QStringLiteral("\n原因：没有读取权限"))) << lastMessage().toStdString();
    EXPECT_TRUE(zarn_->Files.FileToOpen.isEmpty());

    // A drawing in a folder that became read-only, then on a full disk.
    const QString path = writeDrawing(QStringLiteral("只读/图.tz"), {shapes::boxedLine({10000, 110000}, {20000, 110000}, 20),
                                                                    shapes::boxedLine({10000, 100000}, {20000, 100000}, 20)});
    clickOpen(path);
    ASSERT_EQ(zarn_->Files.FileToOpen, path) << lastMessage().toStdString();
    const QByteArray before = FileBytes(path);
    const QString folder = QFileInfo(path).path();
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    {
        FilePermissionsApply asUser;
        clickSave();
    }
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    EXPECT_EQ(lastMessage(), QStringLiteral("不能保存文件!--页:0  元素:2\n原因：文件夹只读"));
    EXPECT_EQ(prompts_.shown.back().title, QStringLiteral("存盘错误!"));
    shoot("file-faults-02-read-only.png");
    {
        FullDiskIn full(folder);
        clickSave();
    }
    EXPECT_EQ(lastMessage(), QStringLiteral("不能保存文件!--页:0  元素:2\n原因：磁盘已满"));
    EXPECT_EQ(FileBytes(path), before) << "the drawing on disk is whole";
    QStringList beside = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    EXPECT_TRUE(beside.removeOne(QFileInfo(DrawingClaimPath(path)).fileName())) << "the window's claim on its drawing";
    EXPECT_EQ(beside, QStringList{QStringLiteral("图.tz")}) << "nothing left beside it";
    // With room again the save goes through.
    clickSave();
    EXPECT_EQ(form_->Label22->text(), QStringLiteral("工程保存成功"));
}

TEST_F(FileFaultsWindow, RecordsThePageCheckRemovesAreReportedAndTheDrawingAsReadIsKeptUnderX11) {
    REQUIRE_X11_SCRIPT();
    // A line of one point cannot be drawn: the painter marks it and the check takes it off.
    ElementRecord broken = shapes::boxedLine({20000, 100000}, {40000, 80000}, 20);
    broken.Points.resize(2);
    const QString path = writeDrawing(QStringLiteral("损坏.tz"), {shapes::boxedLine({10000, 110000}, {30000, 110000}, 20), broken,
                                                                shapes::boxedLine({10000, 90000}, {30000, 90000}, 20)});
    const QByteArray asRead = FileBytes(path);
    clickOpen(path);
    ASSERT_EQ(zarn_->Files.FileToOpen, path);
    ASSERT_FALSE(prompts_.shown.empty());
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("第1页有1个损坏或重复的元素"))) << lastMessage().toStdString();
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("损坏.bak"))) << lastMessage().toStdString();
    EXPECT_EQ(doc().PageCounts[0], 2);
    shoot("file-faults-03-check-report.png");

    // Two saves: the drawing holds what is shown, the ".bak" still the drawing as it was read.
    clickSave();
    clickSave();
    EXPECT_EQ(form_->Label22->text(), QStringLiteral("工程保存成功"));
    EXPECT_EQ(readDrawing(path).size(), 2u);
    EXPECT_EQ(FileBytes(BackupPath(path)), asRead);
}

TEST_F(FileFaultsWindow, TwoCopiesStartedOnANewProgramFolderShowNoFileBoxUnderX11) {
    REQUIRE_X11_SCRIPT();
    const QString zarn = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath() +
                         QStringLiteral("/../apps/Zarn");
    ASSERT_TRUE(QFileInfo(zarn).isExecutable()) << "build the Zarn target to run this test";
    for (int round = 0; round < 3; ++round) {
        QTemporaryDir fresh, settings;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZARN_HOME"), fresh.filePath(QStringLiteral("zarn")));
        env.insert(QStringLiteral("ZARN_DATA"), QStringLiteral(ZARN_SOURCE_DATA_DIR));
        env.insert(QStringLiteral("ZARN_CONFIG_DIR"), settings.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        std::vector<std::unique_ptr<QProcess>> copies;
        for (int i = 0; i < 2; ++i) {
            copies.push_back(std::make_unique<QProcess>());
            copies.back()->setProcessEnvironment(env);
        }
        for (auto& c : copies) c->start(zarn, {});
        // Each copy either shows its main window or first a box; a box would stay until clicked.
        QStringList boxes;
        int mainWindows = 0;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 90000) {
            boxes.clear();
            mainWindows = 0;
            for (auto& c : copies) {
                bool main = false;
                for (const QString& id : XScript::query({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                         QStringLiteral("--pid"), QString::number(c->processId())})) {
                    const QStringList name = XScript::query({QStringLiteral("getwindowname"), id});
                    const QString title = name.value(0);
                    if (title.contains(QStringLiteral("设计绘图系统"))) main = true;
                    else if (!title.isEmpty()) boxes << title;
                }
                mainWindows += main ? 1 : 0;
            }
            if (mainWindows == 2 || !boxes.isEmpty()) break;
            QThread::msleep(300);
        }
        if (round == 0) {
            QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                        QString::fromLocal8Bit(qgetenv("ZARN_SCREENSHOT_DIR")) +
                                                            QStringLiteral("/file-faults-04-two-copies-root.png")});
        }
        for (auto& c : copies) {
            c->kill();
            c->waitForFinished();
        }
        EXPECT_EQ(boxes, QStringList()) << "round " << round;
        EXPECT_EQ(mainWindows, 2) << "round " << round;
        // Every shipped file is in the new folder, and nothing of the copying beside them.
        QDirIterator shipped(QStringLiteral(ZARN_SOURCE_DATA_DIR), QDir::Files, QDirIterator::Subdirectories);
        const QDir data(QStringLiteral(ZARN_SOURCE_DATA_DIR));
        while (shipped.hasNext()) {
            const QString relative = data.relativeFilePath(shipped.next());
            EXPECT_TRUE(QFileInfo::exists(fresh.filePath(QStringLiteral("zarn/") + relative))) << relative.toStdString();
        }
        QDirIterator seeded(fresh.filePath(QStringLiteral("zarn")), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (seeded.hasNext()) {
            const QString name = QFileInfo(seeded.next()).fileName();
            EXPECT_FALSE(name.contains(QStringLiteral(".saving-"))) << name.toStdString();
        }
    }
}

// A main-material list that is no text is named at the start and left as it is at the end.
class BinaryListWindow : public WindowFixture {};

TEST_F(BinaryListWindow, IsNamedAtTheStartAndLeftAloneAtTheEnd) {
    makeProgramFolder();
    ASSERT_NO_FATAL_FAILURE(seedProgramFolder());
    QByteArray binary("\x89PNG\r\n\x1a\n\0\0\0\rIHDR");
    for (int i = 0; i < 400; ++i) binary += char(i * 37 % 256);
    {
        QFile f(path("图标/主材.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(binary);
    }
    startWindow();
    EXPECT_TRUE(prompts_.texts().join(u'|').contains(QStringLiteral("主材.txt”不是文本文件")))
        << prompts_.texts().join(u'|').toStdString();
    form_->close();
    QApplication::processEvents();
    EXPECT_EQ(FileBytes(path("图标/主材.txt")), binary);
}

class TemplateNamesWindow : public LibraryWindowFixture {};

TEST_F(TemplateNamesWindow, NamesThatWouldBeHiddenFilesAreRefusedWithTheReasonUnderX11) {
    REQUIRE_X11_SCRIPT();
    form_->activateWindow();
    QApplication::processEvents();
    const QPoint pole{640, 420};
    chooseTool(ToolGroupId::QuickDraw, 5);
    chooseSubFolder(QStringLiteral("1.杆型"));
    pick(lib().File2, QStringLiteral("10kV直线杆Z-12.mx"));
    press(lib().Command2[1]);
    placeAt(pole);
    chooseTool(ToolGroupId::QuickDraw, 4);
    ASSERT_TRUE(panelShown(PanelId::TemplateParameters));
    const int other = lib().Com1_0->findText(QStringLiteral("9.其它"));
    ASSERT_GE(other, 0);
    lib().Com1_0->setFocus();
    while (lib().Com1_0->currentIndex() != other)
        QTest::keyClick(lib().Com1_0, lib().Com1_0->currentIndex() < other ? Qt::Key_Down : Qt::Key_Up);
    const QString folder = path("元素/9.其它");
    const QStringList filesBefore = QDir(folder).entryList(QDir::Files | QDir::Hidden);

    // Each confirm ends the command: the pole is chosen again, by a window and its point.
    const auto choosePole = [&] {
        drag(pole + QPoint(-40, -40), pole + QPoint(80, 50));
        click(pole);
        ASSERT_GT(ed().Selection.Count, 0);
    };
    for (const QString& name : {QStringLiteral(".hidden"), QStringLiteral("../x")}) {
        prompts_.shown.clear();
        choosePole();
        XScript x;
        x.click(lib().ma1_0->lineEdit());
        x.key(QStringLiteral("ctrl+a"));
        x.key(QStringLiteral("BackSpace"));
        x.type(name);
        x.click(lib().Command2[0]);
        x.run();
        EXPECT_EQ(lib().ma1_0->currentText(), name) << "typed through the keyboard";
        ASSERT_FALSE(prompts_.shown.empty()) << name.toStdString();
        EXPECT_EQ(prompts_.shown.back().text,
                  QStringLiteral("模板名称「%1」不能作为文件名!(名称不能以“.”开头)").arg(name));
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), filesBefore) << "nothing written";
    }
    shoot("file-faults-05-template-name.png");
    // An ordinary name is saved and listed.
    choosePole();
    XScript x;
    x.click(lib().ma1_0->lineEdit());
    x.key(QStringLiteral("ctrl+a"));
    x.key(QStringLiteral("BackSpace"));
    x.type(QStringLiteral("pole-x"));
    x.click(lib().Command2[0]);
    x.run();
    EXPECT_TRUE(ListTemplateFiles(folder).contains(QStringLiteral("pole-x.mx")));
}

}  // namespace
