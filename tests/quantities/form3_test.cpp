// Invariant: Form3 driven through its real widgets edits the main-material list and writes
// it when it closes, whatever closed it: rows come back with five quoted fields, the context
// commands work on the grid, a comma or quote typed into a cell is refused with a message,
// a cell still being edited at close is not taken, and a click anywhere in a merged block
// acts on the row under the pointer.
#include "quantities/form3.h"

#include "common/gbk.h"
#include "support/scripted_prompts.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Widgets need one QApplication for the whole test program.
void ensureApplication() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    static int argc = 1;
    static char name[] = "form3_test";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // lives until the program ends
}

QString writeList(const QTemporaryDir& dir, const QString& text) {
    const QString path = dir.filePath(QStringLiteral("主材.txt"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(toGbk(text));
    return path;
}

QString readList(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return fromGbk(f.readAll());
}

// Opens the cell editor on a grid cell, types text and moves to another cell.
void typeIntoCell(Form3& form, int gridRow, int column, const QString& text, int nextRow, int nextColumn) {
    form.VsflexGrid1->setCurrentCell(gridRow, column);
    form.VsflexGrid1_Click();
    ASSERT_TRUE(form.txtedit->isVisibleTo(&form));
    form.txtedit->setText(text);
    form.VsflexGrid1->setCurrentCell(nextRow, nextColumn);
}

class Form3Test : public ::testing::Test {
protected:
    void SetUp() override { ensureApplication(); }
    QTemporaryDir dir;
    ScriptedPrompts prompts;
};

TEST_F(Form3Test, LoadsTheGridAndWritesTheRowBackQuotedOnClose) {
    const QString path = writeList(dir, QStringLiteral("\"杆塔\",\"10kV\",\"A\",\"B\",1\r\n"));
    Form3 form(path, prompts);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("主材库"));
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    ASSERT_EQ(form.VsflexGrid1->rowCount(), 1);
    EXPECT_EQ(form.VsflexGrid1->horizontalHeaderItem(3)->text(), QStringLiteral("型号"));
    EXPECT_TRUE(form.VsflexGrid1->isColumnHidden(ColFlag));
    EXPECT_EQ(form.VsflexGrid1->currentColumn(), int(ColModel));
    EXPECT_EQ(form.VsflexGrid1->toolTip(), QStringLiteral("右键可以任意插入删除主材"));

    bool unloaded = false;
    QObject::connect(&form, &Form3::unloaded, [&] { unloaded = true; });
    form.show();
    form.close_->trigger();
    EXPECT_TRUE(unloaded);
    EXPECT_EQ(readList(path), QStringLiteral("\"杆塔\",\"10kV\",\"A\",\"B\",\"1\"\r\n"));
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(Form3Test, EditedCellsAreTakenTrimmedAndCommasRefused) {
    const QString path = writeList(dir, QStringLiteral("\"杆塔\",\"10kV\",\"A\",\"B\",1\r\n"
                                                       "\"缆线\",\"400V\",\"C\",\"D\",0\r\n"));
    Form3 form(path, prompts);
    typeIntoCell(form, 0, ColName, QStringLiteral("  X"), 1, ColName);
    EXPECT_FALSE(form.txtedit->isVisibleTo(&form));
    EXPECT_EQ(form.VsflexGrid1->item(0, ColName)->text(), QStringLiteral("  X"));

    typeIntoCell(form, 1, ColModel, QStringLiteral("D,E"), 0, ColModel);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_TRUE(prompts.shown[0].text.contains(QStringLiteral("逗号")));
    EXPECT_EQ(form.editor().cell(2, ColModel), "D");

    typeIntoCell(form, 1, ColModel, QStringLiteral("D\"E"), 0, ColModel);
    EXPECT_EQ(prompts.shown.size(), 2u);

    // A cell still being edited at close is not taken.
    form.VsflexGrid1->setCurrentCell(1, ColName);
    form.VsflexGrid1_Click();
    form.txtedit->setText(QStringLiteral("never"));
    form.close();
    EXPECT_EQ(readList(path), QStringLiteral("\"杆塔\",\"10kV\",\"X\",\"B\",\"1\"\r\n"
                                             "\"缆线\",\"400V\",\"C\",\"D\",\"0\"\r\n"));
}

TEST_F(Form3Test, InsertDeleteAndSameNameCheckThroughTheMenu) {
    const QString path = writeList(dir, QStringLiteral("\"杆塔\",\"10kV\",\"A\",\"B\",1\r\n"
                                                       "\"缆线\",\"10kV\",\"C\",\"D\",0\r\n"));
    Form3 form(path, prompts);
    EXPECT_EQ(form.cr->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
    EXPECT_EQ(form.del->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
    EXPECT_EQ(form.zc->shortcut(), QKeySequence(Qt::Key_F3));
    EXPECT_EQ(form.close_->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));

    form.VsflexGrid1->setCurrentCell(1, ColModel);
    form.cr->trigger();  // the last row now stands twice at the end
    ASSERT_EQ(form.VsflexGrid1->rowCount(), 3);
    EXPECT_EQ(form.VsflexGrid1->item(2, ColModel)->text(), "D");
    EXPECT_EQ(form.VsflexGrid1->currentRow(), 1);
    EXPECT_EQ(form.VsflexGrid1->currentColumn(), int(ColVoltage));

    prompts.answers = {Answer::Yes};
    form.VsflexGrid1->setCurrentCell(2, ColModel);
    form.zc->trigger();
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("型号重复!是否转向同名型号?")});
    EXPECT_EQ(form.VsflexGrid1->currentRow(), 1);

    form.del->trigger();
    EXPECT_EQ(form.VsflexGrid1->rowCount(), 2);
    prompts.shown.clear();
    form.zc->trigger();
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("无重复型号!")});
    form.close();
    EXPECT_EQ(readList(path), QStringLiteral("\"杆塔\",\"10kV\",\"A\",\"B\",\"1\"\r\n"
                                             "\"缆线\",\"10kV\",\"C\",\"D\",\"0\"\r\n"));
}

TEST_F(Form3Test, EscapeClosesWritesAndAsksForTheSelectionTool) {
    const QString path = writeList(dir, QStringLiteral("\"杆塔\",\"10kV\",\"A\",\"B\",1\r\n"));
    Form3 form(path, prompts);
    form.show();
    form.del->trigger();  // the only row is emptied, its flag kept
    bool escaped = false;
    QObject::connect(&form, &Form3::escapePressed, [&] { escaped = true; });
    form.VsflexGrid1->setCurrentCell(0, ColName);
    form.VsflexGrid1_Click();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(form.txtedit, &esc);
    EXPECT_TRUE(escaped);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(readList(path), QStringLiteral("\"\",\"\",\"\",\"\",\"1\"\r\n"));
}

TEST_F(Form3Test, MissingFileIsReportedAndCreatedOnClose) {
    const QString path = dir.filePath(QStringLiteral("图标/主材.txt"));
    QDir().mkpath(dir.filePath(QStringLiteral("图标")));
    Form3 form(path, prompts);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(form.VsflexGrid1->rowCount(), 1);
    typeIntoCell(form, 0, ColType, QStringLiteral("杆塔"), 0, ColModel);
    form.close();
    EXPECT_EQ(readList(path), QStringLiteral("\"杆塔\",\"\",\"\",\"\",\"\"\r\n"));
}

}  // namespace

namespace {

// A left click at the middle of a grid cell, through the viewport as the mouse delivers it.
void clickCell(Form3& form, int gridRow, int column) {
    QWidget* viewport = form.VsflexGrid1->viewport();
    const QPoint at(form.VsflexGrid1->columnViewportPosition(column) + 5,
                    form.VsflexGrid1->rowViewportPosition(gridRow) + form.VsflexGrid1->rowHeight(gridRow) / 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
}

}  // namespace

TEST_F(Form3Test, AClickInAMergedBlockMakesTheClickedRowCurrent) {
    const QString path = writeList(dir, QStringLiteral("\"杆塔\",\"10kV\",\"A\",\"B1\",1\r\n"
                                                       "\"杆塔\",\"10kV\",\"A\",\"B2\",0\r\n"
                                                       "\"杆塔\",\"10kV\",\"A\",\"B3\",0\r\n"
                                                       "\"缆线\",\"10kV\",\"C\",\"D\",0\r\n"));
    Form3 form(path, prompts);
    form.show();
    ASSERT_GT(form.VsflexGrid1->rowSpan(2, ColType), 1);   // rows 1-3 show one "杆塔"

    // The third row, clicked in the merged type column: edits go to that row.
    clickCell(form, 2, ColType);
    EXPECT_EQ(form.VsflexGrid1->currentRow(), 2);
    EXPECT_EQ(form.editor().currentRow(), 3);
    ASSERT_TRUE(form.txtedit->isVisibleTo(&form));
    form.txtedit->setText(QStringLiteral("铁塔"));
    clickCell(form, 3, ColModel);
    EXPECT_EQ(form.editor().cell(3, ColType), QStringLiteral("铁塔"));
    EXPECT_EQ(form.editor().cell(1, ColType), QStringLiteral("杆塔"));

    // The second row, clicked in the merged name column, is the one deleted.
    clickCell(form, 1, ColName);
    EXPECT_EQ(form.editor().currentRow(), 2);
    form.del->trigger();
    ASSERT_EQ(form.VsflexGrid1->rowCount(), 3);
    EXPECT_EQ(form.editor().cell(1, ColModel), QStringLiteral("B1"));
    EXPECT_EQ(form.editor().cell(2, ColModel), QStringLiteral("B3"));

    // An insert copies the clicked row of a block, not the block's first.
    form.close();
    const QString again = writeList(dir, QStringLiteral("\"杆塔\",\"10kV\",\"A\",\"B1\",1\r\n"
                                                        "\"杆塔\",\"10kV\",\"A\",\"B2\",0\r\n"));
    Form3 second(again, prompts);
    second.show();
    clickCell(second, 1, ColVoltage);
    second.cr->trigger();
    ASSERT_EQ(second.VsflexGrid1->rowCount(), 3);
    EXPECT_EQ(second.editor().cell(3, ColModel), QStringLiteral("B2"));
    EXPECT_EQ(second.editor().currentRow(), 2);
}
