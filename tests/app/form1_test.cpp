// Invariant: the main window starts on any program folder (settings missing, library missing
// or present), shows the menus, buttons and pick lists the user works with, reaches every
// command it owns, and leaves nothing lost at exit: Cancel or a failed save keeps the
// program running, the pick lists and "xgmb.txt" are written back, and the main-material
// editor's changes to "图标\主材.txt" survive.
#include "common/database.h"
#include "support/file_bytes.h"
#include "common/gbk.h"
#include "editing/editing_state.h"
#include "editing/editor_panels.h"
#include "model/paper_setup.h"
#include "quantities/form3.h"
#include "window/form1.h"
#include "window/help_window.h"
#include "window/floating_panel.h"
#include "window/text_window.h"
#include "support/window_fixture.h"
#include "support/page_door.h"
#include "window/pick_lists_panel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QTextBrowser>
#include <QTest>
#include <QInputMethodEvent>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

const char* kMainMaterials = "\"杆塔\",\"10kV\",\"A\",\"B\",1\r\n"
                             "\"杆塔\",\"10kV\",\"A\",\"C\",0\r\n"
                             "\"其他\",\"10kV\",\"X\",\"Y\",0\r\n"
                             "\"缆线\",\"400V\",\"JKLYJ-1/70\",\"JKLYJ-1/70\",\"1\"\r\n";

class Form1Test : public WindowFixture {
protected:
    void SetUp() override {
        makeProgramFolder();
        WriteFileBytes(path("图标/主材.txt"), toGbk(QString::fromUtf8(kMainMaterials)));
        ASSERT_NO_FATAL_FAILURE(seedProgramFolder());
    }

    void start() {
        startWindow([this](Form1& window) {
            window.StartProcess = [this](const QString& program, const QStringList& args) {
                started_.push_back(program);
                startedArgs_.push_back(args);
                return true;
            };
        });
    }

    void makeLibrary() {
        DatabaseConnection db(path("常用材料库/通用.pck"), OpenMode::Create);
        ASSERT_TRUE(db.isOpen());
        ASSERT_TRUE(execStatement(db, QStringLiteral("create table ZCK (BM text, MC text, GG text, px integer)")));
        ASSERT_TRUE(execStatement(db, QStringLiteral("insert into ZCK values ('G1','钢绞线','GJ-35',2)")));
        ASSERT_TRUE(execStatement(db, QStringLiteral("insert into ZCK values ('G2','钢绞线','GJ-50',1)")));
    }

    QStringList texts() const { return prompts_.texts(); }
    // What the user types over a box's text (nothing: he clears it).
    static void retype(QLineEdit* box, const QString& text) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        typeText(box, text);
        ASSERT_EQ(box->text(), text);
    }
    // 确认 of 初始化设置, as the user presses it on the open panel.
    void confirmSettings() {
        ASSERT_FALSE(form_->panel(PanelId::InitialSettings)->isHidden());
        form_->findChild<QPushButton*>(QStringLiteral("InitConfirm"))->click();
    }

    std::vector<QString> started_;
    std::vector<QStringList> startedArgs_;
};

}  // namespace

TEST_F(Form1Test, StartsWithoutLibraryWithTheWarningAndTheFullWindow) {
    start();
    ASSERT_FALSE(prompts_.shown.empty());
    EXPECT_EQ(prompts_.shown[0].text, QStringLiteral("概预算中缺失「通用」材料库!"));
    EXPECT_EQ(prompts_.shown[0].title, QStringLiteral("警告"));
    EXPECT_EQ(zarn_->Settings.Lookups.get().SteelStrands.size(), 0);
    EXPECT_TRUE(form_->windowTitle().startsWith(QStringLiteral("配电网工程设计绘图系统----")));
    const QStringList fileItems{"新建", "打开", "", "保存", "另存为...", "", "打印", "", "退出", "",
                                "&1 ", "&2 ", "&3 ", "&4 "};
    for (int i = 0; i < 14; ++i) {
        ASSERT_NE(form_->f1[std::size_t(i)], nullptr) << i;
        EXPECT_EQ(form_->f1[std::size_t(i)]->isSeparator(), fileItems[i].isEmpty()) << i;
        if (!fileItems[i].isEmpty()) { EXPECT_EQ(form_->f1[std::size_t(i)]->text(), fileItems[i]) << i; }
    }
    for (int g = 0; g < 13; ++g) EXPECT_EQ(form_->h1[std::size_t(g)] != nullptr, g != 9 && g != 12) << g;
    EXPECT_EQ(form_->h1[2]->text(), QStringLiteral("缆线处理"));
    EXPECT_EQ(form_->h1[11]->text(), QStringLiteral("快速绘制"));
    EXPECT_EQ(form_->SRB3[0]->toolTip(), QStringLiteral("选择元素(点选或窗选)"));
    EXPECT_TRUE(QDir(path("dell")).exists());
    EXPECT_TRUE(QDir(path("图纸")).exists());
    EXPECT_FALSE(form_->panel(0)->isHidden()) << "the parameter panel is on after start";
}

TEST_F(Form1Test, CaptionComesFromTheTitleFile) {
    WriteFileBytes(path("图标/题目.ico"), toGbk(QStringLiteral("\"a\",\"配网\",\"绘图\",\"d\"\r\n")));
    start();
    EXPECT_EQ(zarn_->Settings.CaptionPrefix, QStringLiteral("配网绘图----"));
    EXPECT_TRUE(form_->windowTitle().startsWith(QStringLiteral("配网绘图----")));
}

TEST_F(Form1Test, LibraryPresentFillsTheSteelStrandsInPxOrder) {
    makeLibrary();
    start();
    EXPECT_FALSE(texts().contains(QStringLiteral("概预算中缺失「通用」材料库!")));
    // The drawing tools wait for a drawing.
    zarn_->Files.FileToOpen = zarn_->Files.Recent.CurrentFile = root_.filePath(QStringLiteral("拉线.tz"));
    QFile(zarn_->Files.FileToOpen).open(QIODevice::WriteOnly);
    form_->resize(1280, 900);
    form_->show();
    QApplication::processEvents();
    const auto openGuyWirePanel = [&] {
        group(ToolGroupId::QuickDraw);
        QApplication::processEvents();
        subTool(3);
        QApplication::processEvents();
    };
    openGuyWirePanel();
    ASSERT_TRUE(form_->panel(PanelId::GuyWire)->isVisible());
    auto* first = form_->findChild<QComboBox*>(QStringLiteral("Combo6_0"));
    for (const char* name : {"Combo6_0", "Combo6_1"}) {
        auto* c = form_->findChild<QComboBox*>(QLatin1String(name));
        ASSERT_NE(c, nullptr) << name;
        ASSERT_EQ(c->count(), 2);
        EXPECT_EQ(c->itemText(0), QStringLiteral("GJ-50"));
        EXPECT_EQ(c->itemText(1), QStringLiteral("GJ-35"));
        EXPECT_EQ(c->currentIndex(), 0);
    }
    // The strand chosen is still chosen when the panel opens again after another tool.
    first->setCurrentIndex(1);
    group(ToolGroupId::Select);
    QApplication::processEvents();
    openGuyWirePanel();
    EXPECT_EQ(first->count(), 2);
    EXPECT_EQ(first->currentText(), QStringLiteral("GJ-35"));
    EXPECT_FALSE(ReadFileBytes(path("cl.ini")).isEmpty());
}

TEST_F(Form1Test, PickListsShowTheFileAndAreWrittenBackAtExit) {
    ASSERT_FALSE(QFile::exists(path("xgmb.txt")));
    start();
    form_->buildAllPanels();   // the pick lists, which wait hidden, as they show once called for
    QTableWidget* fa1 = form_->pickLists().fa[0];
    ASSERT_EQ(fa1->rowCount(), 2);
    const QStringList cells{"杆塔", "10kV", "A", "B", "1", "Y"};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(fa1->item(0, c)->text(), cells[c]) << c;
    EXPECT_EQ(fa1->item(0, 3)->foreground().color(), QColor(255, 255, 0));
    EXPECT_EQ(fa1->item(0, 3)->background().color(), QColor(255, 0, 0));
    EXPECT_NE(fa1->item(1, 3)->background().color(), QColor(255, 0, 0));
    EXPECT_EQ(form_->pickLists().fa[3]->rowCount(), 1);
    EXPECT_EQ(form_->pickLists().fa[3]->columnCount(), 5) << "line lists have no Y column";
    EXPECT_EQ(zarn_->Settings.AdjustForm.Top, 0);
    EXPECT_EQ(zarn_->Settings.AdjustForm.Left, 0);

    form_->Form1_Unload();
    EXPECT_EQ(fromGbk(ReadFileBytes(path("图标/主材.txt"))),
              QStringLiteral("\"杆塔\",\"10kV\",\"A\",\"B\",1\r\n\"杆塔\",\"10kV\",\"A\",\"C\",0\r\n"
                             "\"缆线\",\"400V\",\"JKLYJ-1/70\",\"JKLYJ-1/70\",1\r\n"));
    const QStringList xgmb = QString::fromLatin1(ReadFileBytes(path("xgmb.txt"))).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_EQ(xgmb.size(), 4);   // three values and the line end
    EXPECT_EQ(xgmb[1], QStringLiteral("0"));
}

// The pick lists are built when first called for: the exit writes the same list file whether
// they were ever built or not, for every kind of row the file may hold.
TEST_F(Form1Test, PickListsNeverShownAreWrittenBackAsShownOnes) {
    const QString shortRows = QStringLiteral("\"杆塔\",\"10kV\",\"A\"\r\n\"缆线\",\"400V\",\"JKLYJ-1/70\",\"JKLYJ-1/70\",1,\"多\"\r\n");
    for (const QString& list : {QString::fromUtf8(kMainMaterials), shortRows, QString()}) {
        QByteArray written[2];
        for (const bool built : {false, true}) {
            form_.reset();   // one window at a time on the program folder
            WriteFileBytes(path("图标/主材.txt"), toGbk(list));
            start();
            if (built) form_->buildAllPanels();
            form_->Form1_Unload();
            written[built] = ReadFileBytes(path("图标/主材.txt"));
        }
        EXPECT_EQ(written[false], written[true]) << list.toStdString();
    }
}

// The title block is built when first shown: 比例初始化's confirm writes "cs.txt" the same
// whether the title block was ever built or not, from a full file, a short one, one whose
// stage is none of the list's, an empty one and none.
TEST_F(Form1Test, TitleBlockNeverShownIsWrittenBackAsAShownOne) {
    const std::vector<std::optional<QString>> files{
        QStringLiteral("某院\r\n审定\r\n审核\r\n设计\r\n校对\r\n制图\r\n证号\r\n某工程\r\n初步设计\r\n"),
        QStringLiteral("某院\r\n\r\n审核\r\n"),
        QStringLiteral("\r\n\r\n\r\n\r\n\r\n\r\n\r\n某工程\r\n自定阶段\r\n"),
        QString(),
        std::nullopt};
    for (const std::optional<QString>& cs : files) {
        QByteArray written[2];
        for (const bool built : {false, true}) {
            form_.reset();   // one window at a time on the program folder
            if (cs) WriteFileBytes(path("cs.txt"), toGbk(*cs));
            else QFile::remove(path("cs.txt"));
            start();
            if (built) form_->panel(PanelId::TitleBlock);
            form_->blcsh->trigger();
            ASSERT_NO_FATAL_FAILURE(confirmSettings());
            written[built] = ReadFileBytes(path("cs.txt"));
        }
        const std::string name = cs ? cs->toStdString() : "no file";
        EXPECT_FALSE(written[false].isEmpty()) << name;
        EXPECT_EQ(written[false], written[true]) << name;
    }
}

// The focusable widgets in the order Tab walks them, each by its name (a nameless one by its
// parent's name and its class, as the line edit of an editable combo).
QStringList tabOrder(QWidget& window) {
    QStringList order;
    for (QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            order << (w->objectName().isEmpty() && w->parentWidget()
                          ? w->parentWidget()->objectName() + QLatin1Char('/') + QString::fromUtf8(w->metaObject()->className())
                          : w->objectName());
    return order;
}

// Tab walks the panels built when first needed in the same order among the window's widgets
// whichever of them was built first, and whether they were built before the start or when
// first needed: the order the window once built them all in, between the panels it builds
// with itself.
TEST_F(Form1Test, PanelsBuiltWhenFirstNeededKeepTheirPlaceInTheTabOrder) {
    std::vector<PanelGroup> all;
    for (int g = 0; g < int(PanelGroup::Count); ++g) all.push_back(PanelGroup(g));
    const QStringList expected = [&] {
        ZarnProgram early = StartZarn(appDir_, prompts_, [&all](Form1& window) {
            for (PanelGroup g : all) window.ensurePanels(g);
        });
        return tabOrder(*early.window);
    }();
    ASSERT_TRUE(expected.contains(QStringLiteral("Text8_0")) && expected.contains(QStringLiteral("Text2")));
    std::vector<PanelGroup> reversed(all.rbegin(), all.rend());
    std::vector<PanelGroup> mixed{PanelGroup::Civil,      PanelGroup::CanvasEditor, PanelGroup::PickLists,
                                  PanelGroup::TitleBlock, PanelGroup::Resize,       PanelGroup::TextPanels,
                                  PanelGroup::Library,    PanelGroup::QuickDraw,    PanelGroup::InitialSettings,
                                  PanelGroup::MultiLine,  PanelGroup::TemplateFind, PanelGroup::Coordinates};
    for (const std::vector<PanelGroup>& order : {all, reversed, mixed}) {
        form_.reset();
        start();
        for (PanelGroup g : order) form_->ensurePanels(g);
        EXPECT_EQ(tabOrder(*form_), expected) << "built first: group " << int(order[0]);
    }
    // The panels' first Tab stops, in the order the window once built them (the multi-line
    // panel's first stops are boxes it shares with the array-copy panel, made before it).
    const std::vector<int> panels{PanelId::Coordinates,   PanelId::TitleBlock,      PanelId::InitialSettings,
                                  PanelId::GuyWire,       PanelId::Library,         PanelId::Roads,
                                  PanelId::Resize,        PanelId::TextSettings,    PanelId::NumberNext,
                                  PanelId::TemplateFind,  PanelId::QuickDraw,       PanelId::ManholeParams};
    int previous = -1;
    for (int id : panels) {
        int at = 0;
        QWidget* w = form_->nextInFocusChain();
        for (; w && w != form_.get(); w = w->nextInFocusChain(), ++at)
            if ((w->focusPolicy() & Qt::TabFocus) && form_->panel(id)->isAncestorOf(w)) break;
        ASSERT_NE(w, form_.get()) << "panel " << id << " has no Tab stop";
        EXPECT_GT(at, previous) << "panel " << id;
        previous = at;
    }
}

// A start shows none of the panels built when first needed, and a window shown, resized and
// with its panels shown again builds none of them either: each waits for what needs it.
TEST_F(Form1Test, AStartedWindowBuildsNoPanelNothingNeeded) {
    openWindow();
    form_->resize(1000, 700);
    editing_->refresh();
    QApplication::processEvents();
    for (int g = 0; g < int(PanelGroup::Count); ++g) EXPECT_FALSE(form_->panelsBuilt(PanelGroup(g))) << "group " << g;
    // Showing one builds its group alone.
    editing_->context().panels.shzp[PanelId::Roads] = true;
    editing_->refresh();
    for (int g = 0; g < int(PanelGroup::Count); ++g)
        EXPECT_EQ(form_->panelsBuilt(PanelGroup(g)), PanelGroup(g) == PanelGroup::MultiLine) << "group " << g;
}

TEST_F(Form1Test, EditorChangesToTheListFileSurviveTheExit) {
    start();
    const QByteArray edited = toGbk(QStringLiteral("\"杆塔\",\"10kV\",\"A\",\"B\",1\r\n\"杆塔\",\"400V\",\"新\",\"D\",0\r\n"));
    WriteFileBytes(path("图标/主材.txt"), edited);
    form_->Form1_Unload();
    EXPECT_EQ(ReadFileBytes(path("图标/主材.txt")), edited);
    form_->pickLists().loadFromFile();
    form_->buildAllPanels();
    EXPECT_EQ(form_->pickLists().fa[1]->rowCount(), 1);
}

TEST_F(Form1Test, MainMaterialEditorFromTheMenuReloadsThePickListsWhenItCloses) {
    start();
    form_->buildAllPanels();
    ASSERT_EQ(form_->pickLists().fa[0]->rowCount(), 2);
    form_->cd_whzc->trigger();
    Form3* editor = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<Form3*>(w)) editor = f;
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    // A third pole row saved by the editor must reach the pick list once the editor closes.
    const QByteArray edited = toGbk(QString::fromUtf8(kMainMaterials) + QStringLiteral("\"杆塔\",\"10kV\",\"A\",\"E\",0\r\n"));
    WriteFileBytes(path("图标/主材.txt"), edited);
    emit editor->unloaded();
    EXPECT_EQ(form_->pickLists().fa[0]->rowCount(), 3);
    editor->deleteLater();
}

TEST_F(Form1Test, PoleTableSavesTheDrawingThenStartsTolmOnIt) {
    start();
    WriteFileBytes(path("Tolm"), "#!/bin/sh\n");
    QFile(path("Tolm")).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString drawing = root_.filePath(QStringLiteral("线路 一.tz"));
    zarn_->Files.FileToOpen = drawing;
    zarn_->Files.Recent.CurrentFile = drawing;
    form_->startPoleTable();
    EXPECT_TRUE(QFile::exists(drawing)) << "the table is built from the saved file";
    ASSERT_EQ(started_.size(), 1u);
    EXPECT_TRUE(started_[0].endsWith(QStringLiteral("/Tolm")));
    EXPECT_EQ(startedArgs_[0], QStringList{drawing}) << "one argument, blanks included";
}

TEST_F(Form1Test, QuitCancelOrFailedSaveKeepsTheProgramRunning) {
    start();
    prompts_.shown.clear();
    zarn_->Files.FileToOpen = QStringLiteral("/nonexistent/folder/工程.tz");
    zarn_->Files.Recent.CurrentFile = zarn_->Files.FileToOpen;

    prompts_.answers.push_back(Answer::Cancel);
    EXPECT_FALSE(form_->close());
    EXPECT_TRUE(zarn_->Files.QuitCancelled);
    EXPECT_FALSE(QFile::exists(path("xgmb.txt"))) << "a cancelled quit does not unload";
    EXPECT_EQ(prompts_.shown.back().title, QStringLiteral("退出时选择绘图文件是否存盘"));

    prompts_.answers.push_back(Answer::Yes);
    EXPECT_FALSE(form_->close());
    EXPECT_TRUE(texts().contains(QStringLiteral("文件有错误没有存盘,修改错误,再试一次!")));
    EXPECT_FALSE(QFile::exists(path("xgmb.txt")));

    prompts_.answers.push_back(Answer::No);
    EXPECT_TRUE(form_->close());
    EXPECT_TRUE(QFile::exists(path("xgmb.txt")));
}

TEST_F(Form1Test, ProjectButtonsWriteThePendingRouteAndClearingEmptiesTheLog) {
    start();
    editing_->groups().quickDraw.route.Log.RouteLog = QStringLiteral("R1");
    editing_->groups().text.Numbering.Text11_7.Caption = QStringLiteral("N-007a");
    editing_->groups().quickDraw.route.QuickDrawSteps = 5;
    form_->SCM1_Click(2);
    const QString log = fromGbk(ReadFileBytes(path("ZARN.TXT")));
    EXPECT_TRUE(log.startsWith(QStringLiteral("R1..."))) << log.toStdString();
    EXPECT_TRUE(log.endsWith(QStringLiteral("]\r\n")));
    EXPECT_TRUE(editing_->groups().quickDraw.route.Log.RouteLog.isEmpty());
    EXPECT_EQ(editing_->groups().text.Numbering.Text11_7.Caption, QStringLiteral("N-001a"));
    const auto* numberBox = form_->builtPanel(PanelId::NumberNext)->findChild<QLineEdit*>(QStringLiteral("Text11_7"));
    ASSERT_NE(numberBox, nullptr);
    EXPECT_EQ(numberBox->text(), QStringLiteral("N-001a"));
    EXPECT_EQ(editing_->groups().quickDraw.route.QuickDrawSteps, 0);

    prompts_.answers.push_back(Answer::Ok);
    form_->whmb->trigger();
    EXPECT_EQ(prompts_.shown.back().text, QStringLiteral("清空所记忆的路由文件吗?"));
    EXPECT_EQ(ReadFileBytes(path("ZARN.TXT")), QByteArray("\r\n"));
}

TEST_F(Form1Test, ScreenCorrectionKeepsAnEmptyAnswerAndStoresANewOne) {
    start();
    prompts_.shown.clear();
    prompts_.answers.push_back(Answer::Yes);
    prompts_.inputs.push_back(QString());
    form_->Tscreen->trigger();
    EXPECT_EQ(prompts_.shown.size(), 2u) << "the question and the input box only";
    EXPECT_FALSE(QFile::exists(path("screen.txt")));

    prompts_.answers.push_back(Answer::No);
    prompts_.inputs.push_back(QStringLiteral("30"));
    form_->Tscreen->trigger();
    EXPECT_EQ(prompts_.shown.back().text, QStringLiteral("请退出系统，再次进入观察调整结果"));
    EXPECT_EQ(ReadFileBytes(path("screen.txt")), QByteArray("\"0\",\"30\"\r\n"));
}

TEST_F(Form1Test, SideButtonsShowModesToggleShapeAndStartTheViewer) {
    start();
    struct ModeCase { double step; unsigned scm6_0, scm6_1; };
    const ModeCase modes[] = {{0.2617994, kModeReleased, kPressedColor},
                              {0.08726646, kPressedColor, kModeReleased},
                              {0, kModeReleased, kModeReleased}};
    for (const ModeCase& m : modes) {
        editing_->state().AngleStep = m.step;
        form_->SCM3_Click(2);
        EXPECT_EQ(form_->SCM6[0]->property("backColor").toUInt(), m.scm6_0) << m.step;
        EXPECT_EQ(form_->SCM6[1]->property("backColor").toUInt(), m.scm6_1) << m.step;
    }
    EXPECT_EQ(form_->SCM6[0]->text(), QStringLiteral("小正交模"));

    form_->SCM3_Click(4);
    EXPECT_EQ(form_->SCM3[4]->property("picture").toString(), QStringLiteral("YT"));
    form_->SCM3_Click(4);
    EXPECT_EQ(form_->SCM3[4]->property("picture").toString(), QStringLiteral("TB"));
    EXPECT_EQ(form_->SCM3[4]->property("backColor").toUInt(), kSideReleased);
    EXPECT_FALSE(zarn_->Settings.KeepTemplateShape);

    form_->SCM3_Click(5);
    EXPECT_TRUE(started_.empty()) << "no viewer in the program folder: nothing happens";
    WriteFileBytes(path("Qivo"), "#!/bin/sh\n");
    QFile(path("Qivo")).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    zarn_->Files.Recent.CurrentFile = QStringLiteral("/home/u/my drawings/工程 1.tz");
    form_->SCM3_Click(5);
    ASSERT_EQ(started_.size(), 1u);
    EXPECT_TRUE(started_[0].endsWith(QStringLiteral("/Qivo")));
    EXPECT_EQ(startedArgs_[0], QStringList{QStringLiteral("/home/u/my drawings/工程 1.tz")});
}

TEST_F(Form1Test, MenuCommandsOfThisWindow) {
    start();
    form_->B1[0]->trigger();   // 帮助 → 帮助: the manual in the program's own window
    auto* help = form_->findChild<HelpWindow*>(QStringLiteral("HelpWindow"));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->browser()->source().toLocalFile().endsWith(QStringLiteral("帮助/index.html")));
    EXPECT_FALSE(help->browser()->toPlainText().trimmed().isEmpty());
    help->close();

    form_->wlcs->trigger();   // a program this version does not include says so
    EXPECT_EQ(prompts_.shown.back().text, QStringLiteral("本版本不包含网络传输程序。"));
    EXPECT_TRUE(form_->mhg->isEnabled()) << "the quincunx duct is drawn";

    // The project name cleared by the user: 图框设置 offers the sample again.
    form_->panel(PanelId::TitleBlock);   // built hidden, for its box
    retype(form_->Text8[7], QString());
    form_->csh->trigger();
    EXPECT_EQ(form_->Text8[7]->text(), QStringLiteral("XX县XX年农网改造升级工程"));
    EXPECT_FALSE(form_->panel(16)->isHidden());

    prompts_.answers.push_back(Answer::No);
    form_->prnmodechang->trigger();
    EXPECT_EQ(prompts_.shown.back().text, QStringLiteral("将WinXP打印模式转换为Win9x打印模式"));
    EXPECT_EQ(zarn_->Settings.PrintDialogMode, 7);

    form_->B1_Click(2);
    EXPECT_EQ(prompts_.shown.back().title, QStringLiteral("关于本系统!"));
}

TEST_F(Form1Test, BottomButtonsSnapTwiceIsOffAndNoPageBeforeTheFirst) {
    start();
    const auto before = prompts_.shown.size();
    PainterState& painter = editing_->context().painter;
    form_->Command3_Click(1);
    EXPECT_EQ(painter.SnapMode, 1);
    form_->Command3_Click(1);
    EXPECT_EQ(painter.SnapMode, 0);
    form_->Command3_Click(3);
    EXPECT_EQ(zarn_->Doc.CurrentPage, 0);
    EXPECT_EQ(prompts_.shown.size(), before);
    form_->Command3_Click(4);
    EXPECT_FALSE(form_->Label5[0]->isHidden());
}

TEST_F(Form1Test, InitialSettingsWriteTitleDataAndPlaceTheFrameOnce) {
    start();
    form_->blcsh->trigger();   // 比例初始化 opens 初始化设置
    form_->PaperOptions[4]->click();
    form_->OrientationOptions[1]->click();
    EXPECT_EQ(form_->RealLength->text(), QStringLiteral("630"));
    form_->PaperOptions[3]->click();
    form_->OrientationOptions[0]->click();
    form_->panel(PanelId::TitleBlock);   // built hidden, for its box
    retype(form_->Text8[0], QStringLiteral("某设计院"));
    confirmSettings();
    const QString cs = fromGbk(ReadFileBytes(path("cs.txt")));
    EXPECT_EQ(cs.count(QStringLiteral("\r\n")), 9);
    EXPECT_TRUE(cs.startsWith(QStringLiteral("某设计院\r\n")));
    const int placed = zarn_->Doc.PageCounts[0];
    ASSERT_GT(placed, 2);
    EXPECT_EQ(zarn_->Doc.PageElements[1].Points[3], (WorldPoint{21000, 107150}));
    form_->buildAllPanels();   // the quick drawing panel, not opened yet, shows the scale too
    EXPECT_EQ(form_->Text6_0->text(), QStringLiteral("3000"));
    form_->blcsh->trigger();
    confirmSettings();
    EXPECT_EQ(zarn_->Doc.PageCounts[0], placed) << "a page with a frame gets no second one";

    QFile::remove(path("符号/1.常用/A4标准竖放图框.mx"));
    TestPageRecords(zarn_->Doc).clear();
    zarn_->Doc.PageCounts[0] = 0;
    form_->blcsh->trigger();
    form_->PaperOptions[4]->click();
    form_->OrientationOptions[1]->click();
    confirmSettings();
    EXPECT_EQ(prompts_.shown.back().text, QStringLiteral("请先在维护中进行「图框设置」!"));
    EXPECT_EQ(zarn_->Doc.PageCounts[0], 0);
}

// The set-up panels' own controls, as the user works them on the window.
TEST_F(Form1Test, SetUpPanelsAnswerTheirControls) {
    start();
    form_->blcsh->trigger();   // 比例初始化 opens 初始化设置
    form_->PaperOptions[4]->click();
    form_->OrientationOptions[1]->click();   // an A4 sheet 210 wide at 1:3000 is 630 long
    ASSERT_EQ(form_->RealLength->text(), QStringLiteral("630"));
    // Enter in 实际长度: the scale that makes a sheet width that long.
    retype(form_->RealLength, QStringLiteral("84"));
    QTest::keyClick(form_->RealLength, Qt::Key_Return);
    EXPECT_EQ(form_->Combo13->currentText(), QStringLiteral("2500"));
    // A scale chosen from the list: the real length follows.
    form_->Combo13->setFocus();
    QTest::keyClick(form_->Combo13, Qt::Key_Down);
    const QString chosen = form_->Combo13->currentText();
    ASSERT_NE(chosen, QStringLiteral("2500"));
    EXPECT_EQ(form_->RealLength->text(), RealLengthText(21000, chosen.toDouble()));
    // 显示页面线 ticked gives the sheet the paper's height (an A4 standing, 297), cleared none.
    for (int click = 0; click < 2; ++click) {
        form_->Check8->click();
        EXPECT_EQ(zarn_->View.SheetHeight, form_->Check8->isChecked() ? 29700 : 0) << click;
    }

    // The stage chosen on either panel is the other's.
    form_->panel(PanelId::TitleBlock);   // built hidden, for its boxes
    const struct {
        int from;
        Qt::Key key;
        const char16_t* stage;
    } stages[] = {{1, Qt::Key_Down, u"竣工图"}, {0, Qt::Key_Up, u"施工图设计"}, {1, Qt::Key_Up, u"初步设计"}};
    for (const auto& c : stages) {
        QComboBox* from = form_->Combo17[std::size_t(c.from)];
        from->setFocus();
        QTest::keyClick(from, c.key);
        ASSERT_EQ(from->currentText(), QString::fromUtf16(c.stage));
        EXPECT_EQ(form_->Combo17[std::size_t(1 - c.from)]->currentText(), QString::fromUtf16(c.stage)) << c.from;
    }

    // A double click in the design unit or the project name fills in a sample; the other
    // fields keep what was typed.
    const struct {
        int box;
        const char16_t* after;
    } fields[] = {{0, u"XX电力勘察设计有限公司"}, {7, u"XX县XX年农网改造升级工程"}, {3, u"某人"}};
    for (const auto& f : fields) {
        QLineEdit* box = form_->Text8[std::size_t(f.box)];
        retype(box, QStringLiteral("某人"));
        QTest::mouseDClick(box, Qt::LeftButton);
        EXPECT_EQ(box->text(), QString::fromUtf16(f.after)) << f.box;
    }
}

TEST_F(Form1Test, NotepadFilesOpenInTheGbkTextWindow) {
    // The route log as the DOS copy named it: the same file as "ZARN.TXT".
    WriteFileBytes(path("zarn.txt"), toGbk(QStringLiteral("杆1-杆2\r\n")));
    openWindow();
    std::vector<QString> files;
    form_->OpenTextFile = [&](const QString& p) { files.push_back(p); };
    form_->buildAllPanels();
    LibraryPanelControls& library = form_->libraryPanels;
    // Both pictures show the shipped help.png.
    for (QLabel* picture : {form_->quickDraw.Picture1, library.Picture2}) EXPECT_FALSE(picture->pixmap().isNull());
    // Nothing chosen in File2: its picture opens nothing.
    QTest::mouseClick(library.Picture2, Qt::LeftButton);
    EXPECT_TRUE(files.empty());
    // On a new drawing "放置" of quick drawing opens the library on "元素"; the user
    // chooses a pole there.
    openNewDrawing(root_.filePath(QStringLiteral("村网改造.tz")));
    form_->panel(PanelId::InitialSettings)->hide();
    group(ToolGroupId::QuickDraw);
    subTool(5);
    QApplication::processEvents();
    ASSERT_TRUE(library.File2->isVisible());
    const QList<QListWidgetItem*> pole = library.File2->findItems(QStringLiteral("10kV分支杆F-15.mx"), Qt::MatchExactly);
    ASSERT_EQ(pole.size(), 1);
    QTest::mouseClick(library.File2->viewport(), Qt::LeftButton, {}, library.File2->visualItemRect(pole[0]).center());
    ASSERT_EQ(library.File2->currentItem(), pole[0]);

    // Each shortcut opens its file once, a double click on a picture too; a picture keeps
    // its panel where it stands.
    const struct {
        QWidget* control;
        bool doubleClick;
        const char* file;
    } shortcuts[] = {{form_->civilPanels.Text14, true, "定额手册附录/人孔参数.txt"},
                     {form_->civilPanels.Text15, true, "定额手册附录/管道沟参数.txt"},
                     {form_->quickDraw.Picture1, false, "zarn.txt"},
                     {form_->quickDraw.Picture1, true, "zarn.txt"},
                     {library.Picture2, false, "元素/1.杆型/10kV分支杆F-15.mx"},
                     {library.Picture2, true, "元素/1.杆型/10kV分支杆F-15.mx"}};
    for (const auto& s : shortcuts) {
        files.clear();
        QWidget* panel = s.control->parentWidget();
        while (!qobject_cast<FloatingPanel*>(panel)) panel = panel->parentWidget();
        // Where the user has dragged it, off the column's edge it docks at.
        panel->show();
        panel->move(panel->pos() - QPoint(40, 0));
        const QPoint panelAt = panel->pos();
        // A double click as the window hears one: a click, the second press as a double
        // click, its release.
        QTest::mouseClick(s.control, Qt::LeftButton);
        if (s.doubleClick) {
            QTest::mouseDClick(s.control, Qt::LeftButton);
            QTest::mouseRelease(s.control, Qt::LeftButton);
        }
        ASSERT_EQ(files.size(), 1u) << s.file;
        EXPECT_EQ(files[0], path(s.file));
        if (s.control->objectName().startsWith(QStringLiteral("Picture"))) {
            EXPECT_EQ(panel->pos(), panelAt) << s.file;
            EXPECT_FALSE(panel->isHidden()) << s.file;
        }
    }
    // Another button than the left opens nothing.
    files.clear();
    QTest::mouseClick(form_->quickDraw.Picture1, Qt::RightButton);
    EXPECT_TRUE(files.empty());

    const QByteArray gbk = toGbk(QStringLiteral("杆1-杆2...2026/1/2[9:00]\r\n第二行\r\n"));
    WriteFileBytes(path("ZARN.TXT"), gbk);
    GbkTextWindow window(path("ZARN.TXT"));
    EXPECT_TRUE(window.loaded());
    EXPECT_EQ(window.text(), QStringLiteral("杆1-杆2...2026/1/2[9:00]\n第二行\n"));
    ASSERT_TRUE(window.save());
    EXPECT_EQ(ReadFileBytes(path("ZARN.TXT")), gbk);
}

TEST_F(Form1Test, DamagedSettingsFilesGiveDefaultsAndTheWindowStillStarts) {
    WriteFileBytes(path("xgmb.txt"), QByteArray("\xff\xfe garbage", 11));
    WriteFileBytes(path("screen.txt"), "\"wide\"");
    WriteFileBytes(path("yclcs.txt"), "");
    WriteFileBytes(path("图标/题目.ico"), "");
    WriteFileBytes(path("图标/sr30.txt"), toGbk(QStringLiteral("\"只有一项\"")));
    WriteFileBytes(path("图标/help.png"), "not a picture");
    start();
    EXPECT_GT(zarn_->Settings.AdjustForm.Height, 0);
    EXPECT_EQ(zarn_->Settings.AdjustForm.Top, 0);
    EXPECT_EQ(zarn_->Settings.ScreenExtraWidth, QStringLiteral("0"));
    EXPECT_EQ(zarn_->Settings.CircleOptionIndex, std::nullopt);
    EXPECT_FALSE(zarn_->Settings.CaptionPrefix.isEmpty());
    EXPECT_EQ(form_->SRB3[0]->toolTip(), QStringLiteral("只有一项"));
    EXPECT_TRUE(form_->SRB3[1]->toolTip().isEmpty());
    EXPECT_TRUE(form_->Label22->text().contains(QStringLiteral("sr30.txt"))) << "the short table is reported";
    form_->buildAllPanels();
    EXPECT_EQ(form_->pickLists().fa[0]->rowCount(), 2) << "the pick lists load after the damaged files";
    // The help pictures are framed boxes without their picture, and still take their clicks.
    std::vector<QString> files;
    form_->OpenTextFile = [&](const QString& p) { files.push_back(p); };
    for (QLabel* picture : {form_->quickDraw.Picture1, form_->libraryPanels.Picture2}) {
        EXPECT_TRUE(picture->pixmap().isNull()) << picture->objectName().toStdString();
        EXPECT_EQ(picture->frameShape(), QFrame::Box);
    }
    QTest::mouseClick(form_->quickDraw.Picture1, Qt::LeftButton);
    EXPECT_EQ(files, std::vector<QString>{path("ZARN.TXT")});
}

namespace {

// On a 1366 x 768 screen every floating panel the window opens keeps all its controls inside
// the canvas frame, where the user can reach them.
TEST_F(Form1Test, PanelsOpenInsideTheWindowOnASmallScreen) {
    start();
    form_->resize(1366, 740);
    form_->show();
    QApplication::processEvents();
    form_->showInitialSettings();
    form_->csh->trigger();
    form_->SCM3_Click(2);
    QApplication::processEvents();
    for (int i = 0; i < 29; ++i) {
        FloatingPanel* p = form_->panel(i);
        if (!p || p->isHidden()) continue;
        const QRect inside = form_->Pic0->rect();
        EXPECT_TRUE(inside.contains(p->geometry())) << "shzp(" << i << ") at " << p->x() << "," << p->y() << " size "
                                                    << p->width() << "x" << p->height();
    }
    auto* confirm = form_->findChild<QPushButton*>(QStringLiteral("InitConfirm"));
    ASSERT_NE(confirm, nullptr);
    const QRect onWindow(confirm->mapTo(form_.get(), QPoint(0, 0)), confirm->size());
    EXPECT_TRUE(form_->rect().contains(onWindow)) << "初始化设置's confirm button is on the window";
}

}  // namespace
