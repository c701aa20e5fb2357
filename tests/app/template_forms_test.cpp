// Invariant: the two template forms, driven through their own widgets, edit the grid the
// user sees and store it only where it belongs: the adjust form into the head it was opened
// on (refusing when that head is gone), the template-making form into its file; edits not
// yet saved survive leaving the form, and closing with them asks first.
#include "app/adjust_form.h"
#include "app/making_form.h"
#include "app/photo_window.h"

#include "common/prompts.h"
#include "library/program_library.h"
#include "model/shell_settings.h"
#include "support/scripted_prompts.h"
#include "templates/material_db_fixture.h"
#include "templates/template_form_gestures.h"
#include "x11_script.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QTest>
#include <QThread>

#include <functional>

namespace {

// The page and the main window in stand-ins; what the forms look up in the program folder
// they find in the fixture's folder, as in the program.
struct FakeHost final : TemplateFormPage, TemplateFormHost {
    ScriptedPrompts ui;
    ElementList page;
    int current = 0;
    std::vector<PageTextChanges> steps;
    int escapes = 0, poleLibraries = 0, borrows = 0;
    std::vector<InstallationDrawingRequest> drawings;
    std::vector<std::tuple<int, QString, QString>> replaced;
    QString status;
    FormPlace place;
    std::vector<QString> savedFiles;

    const ElementList& pageElements() const override { return page; }
    int pageCount() const override { return page.Count; }
    int currentPage() const override { return current; }
    bool changePageTexts(const PageTextChanges& changes) override {
        if (changes.empty()) return false;
        for (const PageTextChange& c : changes) page[c.index].Text = c.text;
        steps.push_back(changes);
        return true;
    }
    void showStatus(const QString& text) override { status = text; }
    void highlightTemplates(int) override {}
    void formClosedByEscape() override { ++escapes; }
    FormPlace adjustFormPlace() const override { return place; }
    void setAdjustFormPlace(const FormPlace& p) override { place = p; }
    int mainWindowWidth() const override { return 1200; }
    void openPoleLibrary() override { ++poleLibraries; }
    void openBorrowForm() override { ++borrows; }
    void showInstallationDrawing(const InstallationDrawingRequest& r) override { drawings.push_back(r); }
    bool replaceTemplate(int head, const QString& oldName, const QString& newName) override {
        replaced.emplace_back(head, oldName, newName);
        page[head].Text = newName + QStringLiteral(",,,A002,1G,0");
        return true;
    }
    void templateFileSaved(const QString& path, const ElementList&) override { savedFiles.push_back(path); }
};

const QString kPole = QStringLiteral("T-12,普通土,,A001,1G,0,B002[2G,B003[-4M");

struct TemplateFormsTest : ::testing::Test, MaterialDbFixture {
    int argc = 1;
    char arg0[8] = "test";
    char* argv[1] = {arg0};
    std::unique_ptr<QApplication> app;
    FakeHost host;
    ProgramLibrary folder{appDir()};
    LibraryLookupsOnDemand lookups;   // the foundation parts DP1 and KP1 of the fixture's library
    TemplateFormProgram program{folder, lookups, host.ui};

    TemplateFormsTest() {
        if (!QApplication::instance()) app = std::make_unique<QApplication>(argc, argv);
        lookups.setLibrary(library);
        // The library template of the placed pole, in a folder before the pole folder "1.杆型"
        // that the replacement list shows.
        writeTemplate(QStringLiteral("0.标准"), QStringLiteral("T-12.mx"), {kPole});
        const auto add = [&](int kind, const QString& text) {
            ElementRecord r;
            r.Kind = std::int16_t(kind);
            r.Text = text;
            r.GroupNo = host.page.Count + 1;
            host.page.append(r);
        };
        add(ElementKind::Line, QString());
        add(ElementKind::TemplateHead, kPole);
    }

    // The form as a user sees it, in $ZARN_SCREENSHOT_DIR when that is set.
    static void shoot(QWidget& w, const char* name) {
        const QByteArray dir = qgetenv("ZARN_SCREENSHOT_DIR");
        if (!dir.isEmpty()) w.grab().save(QString::fromLocal8Bit(dir) + u'/' + QString::fromLatin1(name));
    }
    static QPoint cellCentre(QTableWidget* grid, int gridRow, int column) {
        return grid->visualItemRect(grid->item(gridRow - 1, column)).center();
    }
    // A double click as the window system delivers it to an item view: the second press
    // comes before the double click (QTest's own skips it, and item views then ignore it).
    static void doubleClick(QWidget* viewport, QPoint at) {
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QTest::mousePress(viewport, Qt::LeftButton, {}, at);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &dbl);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    static void press(QTableWidget* grid, int gridRow, int column, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseClick(grid->viewport(), b, {}, cellCentre(grid, gridRow, column));
        QApplication::processEvents();
    }
};

TEST_F(TemplateFormsTest, AdjustFormTypesAQuantityAndSavesIntoItsHead) {
    xgmb form(program, host, host);
    ASSERT_TRUE(form.OpenFor(2));
    ASSERT_EQ(form.axGrid1->rowCount(), 3);
    EXPECT_EQ(form.axGrid1->item(1, AdjustColumn::Quantity)->text(), "2");
    press(form.axGrid1, 2, AdjustColumn::Quantity);
    ASSERT_TRUE(form.txtedit->isVisible());
    form.txtedit->selectAll();
    QTest::keyClicks(form.txtedit, "5");
    press(form.axGrid1, 3, AdjustColumn::Name);
    EXPECT_FALSE(form.txtedit->isVisible());
    EXPECT_EQ(form.grid().at(2, AdjustColumn::Quantity), "5");
    EXPECT_TRUE(form.hasUnsavedEdits());
    shoot(form, "forms-adjust-edited.png");

    // Another window comes and goes: the edit stays.
    QEvent activation(QEvent::ActivationChange);
    QApplication::sendEvent(&form, &activation);
    EXPECT_EQ(form.grid().at(2, AdjustColumn::Quantity), "5");

    press(form.axGrid1, 1, AdjustColumn::Save);
    EXPECT_EQ(host.page[2].Text, QStringLiteral("T-12,普通土,,A001,1G,0,B002[5G,B003[-4M"));
    EXPECT_EQ(host.status, QStringLiteral("模板已保存！"));
    EXPECT_FALSE(form.hasUnsavedEdits());
}

TEST_F(TemplateFormsTest, AdjustFormRefusesToSaveIntoAnotherElement) {
    xgmb form(program, host, host);
    ASSERT_TRUE(form.OpenFor(2));
    form.axGrid1->setCurrentCell(0, AdjustColumn::Name);
    host.ui.answers = {Answer::Yes};
    form.cd_lbfc->trigger();
    EXPECT_EQ(form.grid().at(2, AdjustColumn::Quantity), "4");
    // The element before the head goes: the head moves up and index 2 is nothing.
    host.page.Items.erase(host.page.Items.begin() + 1);
    --host.page.Count;
    EXPECT_FALSE(form.SaveData());
    EXPECT_EQ(host.ui.shown.back().text, kAdjustTargetGone);
    EXPECT_TRUE(host.steps.empty());
}

TEST_F(TemplateFormsTest, AdjustFormEscAsksAboutUnsavedEdits) {
    xgmb form(program, host, host);
    ASSERT_TRUE(form.OpenFor(2));
    form.show();
    form.cd_ZJFC->trigger();
    EXPECT_EQ(form.axGrid1->rowCount(), 4);
    host.ui.answers = {Answer::Cancel};
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    ASSERT_FALSE(host.ui.shown.empty());
    EXPECT_EQ(host.ui.shown.back().text, kAdjustUnsavedQuestion);
    host.ui.answers = {Answer::No};
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(host.escapes, 1);
    EXPECT_EQ(host.page[2].Text, kPole);
}

TEST_F(TemplateFormsTest, AdjustFormMenuReachesTheHostAndThePage) {
    xgmb form(program, host, host);
    ASSERT_TRUE(form.OpenFor(2));
    form.cd_ygdy->trigger();
    EXPECT_EQ(host.poleLibraries, 1);
    form.cd_jygc->trigger();
    EXPECT_EQ(host.borrows, 1);
    host.ui.answers = {Answer::Yes};
    form.cd_tyzcl->trigger();
    EXPECT_EQ(host.ui.shown.back().text, QStringLiteral("确认将所有模板「T-12」主材数量统一设置为「1G」吗?"));
    form.AddPoleTemplate(QStringLiteral("P,,,A001,1G,0,DP1[1G,B008[-3V"));
    EXPECT_EQ(host.page[2].Text, kPole + QStringLiteral(",B008[-3V"));
}

TEST_F(TemplateFormsTest, MakingFormSavesItsFileAndMarksRows) {
    writeTemplate(QStringLiteral("1.杆型"), QStringLiteral("杆A.mx"), {QStringLiteral("杆A,坚土,,A001,1G,0,B002[2G,B003[-1")});
    const QString path = dir.filePath(QStringLiteral("元素/1.杆型/杆A.mx"));
    const LoadedTemplate t = LoadTemplateFile(path);
    ASSERT_TRUE(t.ok);
    zzmb form(program, host);
    ASSERT_TRUE(form.OpenOn(t.records, path));
    ASSERT_EQ(form.axGrid1->rowCount(), 3);
    press(form.axGrid1, 2, MakingColumn::Replace);
    shoot(form, "forms-making-deleted-mark.png");
    EXPECT_EQ(form.grid().at(2, MakingColumn::Quantity), QStringLiteral("×"));
    press(form.axGrid1, 3, MakingColumn::Own);
    EXPECT_TRUE(form.grid().at(3, MakingColumn::Own).isEmpty());
    host.ui.answers.clear();
    press(form.axGrid1, 1, MakingColumn::Save);
    EXPECT_EQ(host.ui.shown.back().text, kTemplateSaved);
    const LoadedTemplate back = LoadTemplateFile(path);
    EXPECT_EQ(back.records[2].Text, QStringLiteral("杆A,坚土,,A001,1G,0,B003[1"));
    EXPECT_EQ(host.savedFiles.size(), 1u);
    EXPECT_FALSE(form.hasUnsavedEdits());

    // Ctrl+K, then Ctrl+I on the main row inserts an empty row below it.
    form.axGrid1->setFocus();
    form.axGrid1->setCurrentCell(0, MakingColumn::Name);
    QTest::keyClick(form.axGrid1, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(form.axGrid1->rowCount(), 3);
    QTest::keyClick(form.axGrid1, Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(form.axGrid1, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(form.axGrid1->rowCount(), 4);
    EXPECT_TRUE(form.grid().at(2, MakingColumn::Name).isEmpty());
}

// Both forms edit on the same grid: a key typed on a quantity cell opens its editor with the
// key after the cell's text (with Ctrl held too in the adjust form, never in the making form,
// whose Ctrl keys insert rows), and a text the material list cannot hold stays in the editor
// with a warning under the form's own caption, the cell unchanged.
TEST_F(TemplateFormsTest, BothFormsOpenTheQuantityEditorByTypingAndRefuseTextsTheListCannotHold) {
    writeTemplate(QStringLiteral("1.杆型"), QStringLiteral("杆A.mx"), {QStringLiteral("杆A,坚土,,A001,1G,0,B002[2G,B003[-1")});
    const QString path = dir.filePath(QStringLiteral("元素/1.杆型/杆A.mx"));
    const LoadedTemplate t = LoadTemplateFile(path);
    ASSERT_TRUE(t.ok);
    xgmb adjust(program, host, host);
    ASSERT_TRUE(adjust.OpenFor(2));
    zzmb making(program, host);
    ASSERT_TRUE(making.OpenOn(t.records, path));
    adjust.show();
    making.show();

    struct Case {
        const char* form;
        QTableWidget* grid;
        QLineEdit* editor;
        int quantity;
        std::function<QString()> cell;   // the quantity of grid row 2
        QString caption;
        bool ctrlOpens;
    };
    const Case cases[] = {
        {"adjust", adjust.axGrid1, adjust.txtedit, AdjustColumn::Quantity,
         [&] { return adjust.grid().at(2, AdjustColumn::Quantity); }, QStringLiteral("模板调整"), true},
        {"making", making.axGrid1, making.txtedit, MakingColumn::Quantity,
         [&] { return making.grid().at(2, MakingColumn::Quantity); }, QStringLiteral("制作模板元素"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const QString before = c.cell();
        ASSERT_FALSE(before.isEmpty());
        // Entering the cell opens the editor; Enter puts it away and leaves the cell current.
        c.grid->setCurrentCell(1, c.quantity);
        ASSERT_TRUE(c.editor->isVisible());
        QTest::keyClick(c.editor, Qt::Key_Return);
        ASSERT_FALSE(c.editor->isVisible());
        EXPECT_EQ(c.cell(), before);

        QTest::keyClick(c.grid, Qt::Key_7, Qt::ControlModifier);
        EXPECT_EQ(c.editor->isVisible(), c.ctrlOpens);
        if (c.ctrlOpens) {
            EXPECT_EQ(c.editor->text(), before + u'7');
            c.editor->setText(before);
            QTest::keyClick(c.editor, Qt::Key_Return);
            ASSERT_FALSE(c.editor->isVisible());
        }
        QTest::keyClick(c.grid, Qt::Key_7);
        ASSERT_TRUE(c.editor->isVisible());
        EXPECT_EQ(c.editor->text(), before + u'7');

        host.ui.shown.clear();
        c.editor->setText(QStringLiteral("3,"));
        QTest::keyClick(c.editor, Qt::Key_Return);
        ASSERT_EQ(host.ui.shown.size(), 1u);
        EXPECT_EQ(host.ui.shown.back().text, QStringLiteral("材料表中不能有“,”“[”或“?”：「3,」没有填入。"));
        EXPECT_EQ(host.ui.shown.back().title, c.caption);
        EXPECT_TRUE(c.editor->isVisible());
        EXPECT_EQ(c.cell(), before);

        c.editor->setText(QStringLiteral(" 6 "));
        QTest::keyClick(c.editor, Qt::Key_Return);
        EXPECT_FALSE(c.editor->isVisible());
        EXPECT_EQ(c.cell(), QStringLiteral("6"));
        EXPECT_EQ(c.grid->item(1, c.quantity)->text(), QStringLiteral("6"));
    }
    EXPECT_TRUE(adjust.hasUnsavedEdits());
    EXPECT_TRUE(making.hasUnsavedEdits());
}

}  // namespace

namespace {

QByteArray jpegBytes() {
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(QColor(30, 160, 60));
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG", 90);
    return bytes;
}

TEST_F(TemplateFormsTest, AdjustFormPickListNarrowsAndPicksIntoTheRow) {
    xgmb form(program, host, host);
    ASSERT_TRUE(form.OpenFor(2));
    form.show();
    // A standard entry cannot be exchanged; the self-maintained B003 row can.
    doubleClick(form.axGrid1->viewport(), cellCentre(form.axGrid1, 2, AdjustColumn::Name));
    EXPECT_FALSE(form.List1->isVisible());
    doubleClick(form.axGrid1->viewport(), cellCentre(form.axGrid1, 3, AdjustColumn::Name));
    ASSERT_TRUE(form.List1->isVisible());
    EXPECT_EQ(form.List1->item(form.List1->currentRow())->text(), QStringLiteral("B003,抱箍,U16,副"));
    QTest::keyClicks(form.List1, "dg x");
    ASSERT_EQ(form.List1->count(), 2);
    QTest::keyClick(form.List1, Qt::Key_Backspace);
    QTest::keyClick(form.List1, Qt::Key_Backspace);
    EXPECT_EQ(form.List1->typed(), "dg");
    EXPECT_EQ(form.List1->count(), 3);
    host.ui.answers = {Answer::Yes};
    const QRect second = form.List1->visualItemRect(form.List1->item(1));
    doubleClick(form.List1->viewport(), second.center());
    ASSERT_FALSE(host.ui.shown.empty());
    EXPECT_EQ(host.ui.shown.back().text, QStringLiteral("确认将附材替换为「抱箍U16」吗?"));
    EXPECT_EQ(form.grid().at(3, AdjustColumn::Code), "B003");
    EXPECT_EQ(form.grid().at(3, AdjustColumn::Quantity), "4");
    EXPECT_FALSE(form.List1->isVisible());
}

TEST_F(TemplateFormsTest, AdjustFormPhotoDrawingAndReplacement) {
    {
        DatabaseConnection c(library, OpenMode::ReadWrite);
        execStatement(c, "UPDATE ZCK SET TP = ? WHERE BM = 'B002'", {jpegBytes()});
    }
    xgmb form(program, host, host);
    ASSERT_TRUE(form.OpenFor(2));
    form.show();
    press(form.axGrid1, 2, AdjustColumn::Picture);
    ASSERT_TRUE(form.Image1->isVisible());
    QTest::mouseDClick(form.Image1, Qt::LeftButton);
    auto* photo = form.findChild<PhotoWindow*>();
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->image().size(), QSize(40, 30));
    photo->close();
    QTest::mouseClick(form.Image1, Qt::RightButton);
    EXPECT_FALSE(form.Image1->isVisible());

    // The installation drawing of the template's name, when the library has one.
    press(form.axGrid1, 1, AdjustColumn::Picture);
    EXPECT_TRUE(host.drawings.empty());
    writeTemplate(QStringLiteral("Z.安装图"), QStringLiteral("T-12.mx"), {});
    press(form.axGrid1, 1, AdjustColumn::Picture);
    ASSERT_EQ(host.drawings.size(), 1u);
    EXPECT_TRUE(host.drawings[0].drawingPath.endsWith(QStringLiteral("元素/Z.安装图/T-12.mx")));
    EXPECT_EQ(host.drawings[0].name, "T-12");

    // 换: the pole folder's templates; choosing another one replaces the placed template.
    writeTemplate(QStringLiteral("1.杆型"), QStringLiteral("T-15.mx"), {QStringLiteral("T-15,,,A002,1G,0")});
    press(form.axGrid1, 1, AdjustColumn::Replace);
    ASSERT_TRUE(form.File1->isVisible());
    host.ui.answers = {Answer::Yes};
    doubleClick(form.File1->viewport(), form.File1->visualItemRect(form.File1->item(0)).center());
    ASSERT_EQ(host.replaced.size(), 1u) << host.ui.texts().join(u'|').toStdString() << " file1 " << form.File1->isVisible();
    EXPECT_EQ(std::get<2>(host.replaced[0]), "T-15");
    EXPECT_EQ(form.grid().at(1, AdjustColumn::Template), "T-15");
}

TEST_F(TemplateFormsTest, MakingFormMainRowDrawingNamesTheBracketedDrawing) {
    writeTemplate(QStringLiteral("1.杆型"), QStringLiteral("杆A.mx"), {QStringLiteral("杆A[ZJ-1],,,A001,1G,0")});
    writeTemplate(QStringLiteral("Z.安装图"), QStringLiteral("ZJ-1.mx"), {});
    const QString path = dir.filePath(QStringLiteral("元素/1.杆型/杆A.mx"));
    zzmb form(program, host);
    ASSERT_TRUE(form.OpenOn(LoadTemplateFile(path).records, path));
    press(form.axGrid1, 1, MakingColumn::Picture);
    ASSERT_EQ(host.drawings.size(), 1u);
    EXPECT_TRUE(host.drawings[0].drawingPath.endsWith(QStringLiteral("元素/Z.安装图/ZJ-1.mx")));
    EXPECT_FALSE(host.drawings[0].fromAdjustForm);
}

}  // namespace

namespace {

// The forms under the X server's own mouse and keyboard (xdotool under Xvfb): a real double
// click opens the pick list and picks from it, typed letters narrow it, Backspace takes one
// back, and Esc reaches the form wherever the focus is.
class TemplateFormsUnderX11 : public TemplateFormsTest {
protected:
    static QString moveTo(QWidget* w, QPoint local) {
        const QPoint g = w->mapToGlobal(local);
        return QStringLiteral("xdotool mousemove %1 %2; sleep 0.15").arg(g.x()).arg(g.y());
    }
    static void waitShown(QWidget& w) {
        w.show();
        w.raise();
        w.activateWindow();
        for (int i = 0; i < 50 && !w.isActiveWindow(); ++i) {
            QApplication::processEvents();
            QThread::msleep(20);
        }
    }
};

TEST_F(TemplateFormsUnderX11, PickListByRealDoubleClickTypingAndEsc) {
    REQUIRE_X11_SCRIPT();
    xgmb form(program, host, host);
    ASSERT_TRUE(form.OpenFor(2));
    form.move(40, 40);
    waitShown(form);
    QWidget* vp = form.axGrid1->viewport();
    RunXSteps({moveTo(vp, cellCentre(form.axGrid1, 3, AdjustColumn::Name)), QStringLiteral("xdotool click --repeat 2 --delay 80 1; sleep 0.4")});
    ASSERT_TRUE(form.List1->isVisible()) << "a real double click opens the pick list";
    RunXSteps({QStringLiteral("xdotool type --delay 60 'dg x'; sleep 0.3")});
    EXPECT_EQ(form.List1->typed(), "dg x");
    EXPECT_EQ(form.List1->count(), 2);
    RunXSteps({QStringLiteral("xdotool key BackSpace BackSpace; sleep 0.3")});
    EXPECT_EQ(form.List1->typed(), "dg");
    EXPECT_EQ(form.List1->count(), 3);
    host.ui.answers = {Answer::Yes};
    const QRect second = form.List1->visualItemRect(form.List1->item(1));
    RunXSteps({moveTo(form.List1->viewport(), second.center()), QStringLiteral("xdotool click --repeat 2 --delay 80 1; sleep 0.4")});
    EXPECT_FALSE(form.List1->isVisible());
    EXPECT_EQ(form.grid().at(3, AdjustColumn::Code), "B003");
    EXPECT_TRUE(form.hasUnsavedEdits());

    // Typing over a quantity cell, then Esc: the editor goes first, then the form asks.
    RunXSteps({moveTo(vp, cellCentre(form.axGrid1, 2, AdjustColumn::Name)), QStringLiteral("xdotool click 1; sleep 0.3"),
         moveTo(vp, cellCentre(form.axGrid1, 2, AdjustColumn::Quantity)), QStringLiteral("xdotool click 1; sleep 0.3")});
    ASSERT_TRUE(form.txtedit->isVisible());
    RunXSteps({QStringLiteral("xdotool key Escape; sleep 0.3")});
    EXPECT_FALSE(form.txtedit->isVisible());
    EXPECT_TRUE(form.isVisible());
    host.ui.answers = {Answer::No};
    RunXSteps({QStringLiteral("xdotool key Escape; sleep 0.3")});
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(host.escapes, 1);
    ASSERT_FALSE(host.ui.shown.empty());
    EXPECT_EQ(host.ui.shown.back().text, kAdjustUnsavedQuestion);
}

}  // namespace
