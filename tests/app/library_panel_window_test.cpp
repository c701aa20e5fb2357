// Invariant: every command of the library panel shzp(7) is reached on the real main window
// with the mouse and the keyboard — the roots, a sub-folder remembered in the root's
// "Default" file, the search by pinyin initials, the "8.标注" labels, deleting the previewed
// file only after a yes, the damaged file that places nothing and names itself, the double
// click on the preview, the modes the point, edit and dimension tools open it in — and what
// the user places is what the saved drawing holds.
#include "editing/editing_state.h"
#include "library_window_fixture.h"

#include "app/making_form.h"

#include "common/database.h"
#include "common/gbk.h"
#include "common/string_helpers.h"
#include "common/template_file.h"

#include <QAction>

namespace {

class LibraryPanelWindow : public LibraryWindowFixture {
protected:
    // The library panel of quick drawing's "放置" sub-tool.
    void openLibrary() {
        chooseTool(ToolGroupId::QuickDraw, 5);
        ASSERT_TRUE(panelShown(PanelId::Library));
    }
    static QStringList itemsOf(const QListWidget* l) {
        QStringList out;
        for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
        return out;
    }
    bool previewBlank() {
        const QImage img = lib().Pic2->pixmap().toImage();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return false;
        return true;
    }
    bool previewHasRed() {
        const QImage img = lib().Pic2->pixmap().toImage();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) == 0xFF0000) return true;
        return false;
    }
    void rightClick(QWidget* w, QPoint at = {}) {
        QTest::mouseClick(w, Qt::RightButton, {}, at.isNull() ? w->rect().center() : at);
        QApplication::processEvents();
    }
};

TEST_F(LibraryPanelWindow, RootsAndSubFoldersAreChosenAndTheSubFolderIsRemembered) {
    openLibrary();
    EXPECT_EQ(lib().Com1_1->currentText(), QStringLiteral("1.杆型"));
    EXPECT_TRUE(lib().File2->isVisible());
    EXPECT_FALSE(previewBlank()) << "the first file is previewed";
    EXPECT_TRUE(previewHasRed()) << "with its reference point";
    chooseSubFolder(QStringLiteral("3.设备"));
    EXPECT_TRUE(itemsOf(lib().File2).contains(QStringLiteral("S11-M-200／10杆上变台.mx")));
    {
        QFile f(path("元素/Default"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(fromGbk(f.readAll()), QStringLiteral("3.设备\r\n"));
    }
    // Another root, and back: the choice is read again from "Default".
    press(lib().sele[2]);
    EXPECT_EQ(ts().library.sele, 2);
    EXPECT_TRUE(lib().Com1_1->findText(QStringLiteral("2.架线工程")) >= 0);
    press(lib().sele[0]);
    EXPECT_EQ(lib().Com1_1->currentText(), QStringLiteral("3.设备"));
    // "8.标注" shows the line templates, and a pick keeps only their labels.
    chooseSubFolder(QStringLiteral("8.标注"));
    EXPECT_TRUE(itemsOf(lib().File2).contains(QStringLiteral("JKLYJ-10／70.mx")));
    pick(lib().File2, QStringLiteral("JKLYJ-10／70.mx"));
    press(lib().Command2[1]);
    const int before = doc().PageCounts[0];
    placeAt({600, 400});
    ASSERT_EQ(doc().PageCounts[0], before + 3) << "the template head, the span and the centred model";
    for (int i = before + 1; i <= before + 3; ++i) EXPECT_NE(doc().PageElements[i].Kind, ElementKind::Line);
    shoot("library-panel-01-labels.png");
}

TEST_F(LibraryPanelWindow, SearchByInitialsListsEveryMatchAndEnterConfirms) {
    openLibrary();
    search(QStringLiteral("by q"));   // two words: both must occur in the initials
    const QStringList hits = itemsOf(lib().filelist);
    ASSERT_FALSE(hits.isEmpty());
    for (const QString& h : hits) {
        GbkCodec codec;
        const QString initials = PinyinInitials(h.chopped(3), codec).toLower();
        EXPECT_TRUE(initials.contains(QStringLiteral("by")) && initials.contains(u'q')) << h.toStdString();
    }
    EXPECT_EQ(ts().library.LibraryListPaths.size(), hits.size());
    EXPECT_FALSE(previewBlank()) << "the first hit is previewed";
    // Enter on the result list presses the confirm button.
    lib().filelist->setFocus();
    QTest::keyClick(lib().filelist, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(ed().DragPhase, 1);
    // A word that matches nothing leaves an empty list, and another tool brings File2 back.
    search(QStringLiteral("qqqq"));
    EXPECT_EQ(lib().filelist->count(), 0);
    chooseTool(ToolGroupId::Select);
    EXPECT_FALSE(ts().library.filelistShown);
    EXPECT_TRUE(ts().library.File2Shown);
}

TEST_F(LibraryPanelWindow, DeleteAsksNamingTheFileAndRemovesOnlyThePreviewedOne) {
    openLibrary();
    chooseSubFolder(QStringLiteral("9.其它"));
    pick(lib().File2, QStringLiteral("防鸟装置.mx"));
    const auto shipped = [&] { return QDir(path("元素/9.其它")).entryList({QStringLiteral("*.mx")}).size(); };
    const qsizetype before = shipped();
    ASSERT_GE(before, 2);
    prompts_.answers.push_back(Answer::No);
    press(lib().Command2[2]);
    EXPECT_TRUE(QFile::exists(path("元素/9.其它/防鸟装置.mx")));
    EXPECT_EQ(prompts_.shown.back().text, QStringLiteral("确认删除选定模型「防鸟装置」吗?"));
    prompts_.answers.push_back(Answer::Yes);
    press(lib().Command2[2]);
    EXPECT_FALSE(QFile::exists(path("元素/9.其它/防鸟装置.mx")));
    EXPECT_EQ(shipped(), before - 1);
    EXPECT_FALSE(itemsOf(lib().File2).contains(QStringLiteral("防鸟装置.mx")));
    EXPECT_EQ(lib().File2->currentRow(), 0) << "the first remaining file is previewed";
    // After a search the file deleted is the search hit shown, not one of File2's folder.
    search(QStringLiteral("zd"));
    ASSERT_GT(lib().filelist->count(), 0);
    const QString hitPath = ts().library.LibraryListPaths[0];
    prompts_.answers.push_back(Answer::Yes);
    press(lib().Command2[2]);
    EXPECT_FALSE(QFile::exists(hitPath));
    EXPECT_EQ(shipped(), hitPath.contains(QStringLiteral("9.其它")) ? before - 2 : before - 1);
}

TEST_F(LibraryPanelWindow, ADamagedTemplateNamesItselfAndPlacesNothing) {
    QFile bad(path("元素/1.杆型/坏杆.mx"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(toGbk(QStringLiteral("0,0,0,0,0,0,\"坏杆\",,1,1,9,0,0,3,0,122000,1400,120970\r\n")));
    bad.close();
    openLibrary();
    pick(lib().File2, QStringLiteral("坏杆.mx"));
    ASSERT_FALSE(prompts_.shown.empty());
    EXPECT_TRUE(prompts_.shown.back().text.startsWith(QStringLiteral("选择的路径不对!")));
    EXPECT_TRUE(prompts_.shown.back().text.contains(QStringLiteral("坏杆.mx")));
    EXPECT_EQ(prompts_.shown.back().title, QStringLiteral("错误!"));
    EXPECT_TRUE(previewBlank());
    press(lib().Command2[1]);
    const int before = doc().PageCounts[0];
    placeAt({600, 400});
    EXPECT_EQ(doc().PageCounts[0], before);
}

TEST_F(LibraryPanelWindow, DoubleClickOnThePreviewNeedsTheMaterialLibraryAndNotASymbol) {
    openLibrary();
    // The window's program folder has no built material library.
    QTest::mouseDClick(lib().Pic2, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_FALSE(prompts_.shown.empty());
    EXPECT_EQ(prompts_.shown.back().text, QStringLiteral("概预算中缺失「通用」材料库!"));
    EXPECT_EQ(prompts_.shown.back().title, QStringLiteral("警告"));
    prompts_.shown.clear();
    press(lib().sele[1]);
    QTest::mouseDClick(lib().Pic2, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(prompts_.shown.empty()) << "a symbol has no material list to make";
    EXPECT_TRUE(panelShown(PanelId::Library)) << "the double click is the preview's, not the panel's";
    // With the library built, the template-making form opens on the previewed file.
    ASSERT_TRUE(ensureDatabases(appDir_).isEmpty());
    press(lib().sele[0]);
    QTest::mouseDClick(lib().Pic2, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(prompts_.shown.empty()) << prompts_.texts().join(u'|').toStdString();
    auto* making = form_->findChild<zzmb*>();
    ASSERT_NE(making, nullptr);
    EXPECT_TRUE(making->isVisible());
    EXPECT_EQ(making->filePath(), ts().library.LibraryFilePath);
    EXPECT_GT(making->axGrid1->rowCount(), 0);
    making->close();
}

TEST_F(LibraryPanelWindow, TheTitleBlockKeepsTheOldFramesWhenTheUserSaysSo) {
    const QByteArray before = [&] {
        QFile f(path("符号/1.常用/A3标准横放图框.mx"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(before.isEmpty());
    QFile::remove(path("cs.txt"));
    form_->csh->trigger();
    QApplication::processEvents();
    clearBox(form_->Text8[0]);
    typeText(form_->Text8[0], QStringLiteral("新设计院"));
    prompts_.answers.push_back(Answer::Cancel);
    press(form_->findChild<QPushButton*>(QStringLiteral("Command5")));
    EXPECT_TRUE(panelShown(PanelId::TitleBlock)) << "the panel stays for another try";
    EXPECT_FALSE(QFile::exists(path("cs.txt")));
    QFile f(path("符号/1.常用/A3标准横放图框.mx"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(LibraryPanelWindow, ThePointEditAndDimensionToolsOpenItInTheirModes) {
    chooseTool(ToolGroupId::Points, 0);
    ASSERT_TRUE(panelShown(PanelId::Library));
    EXPECT_EQ(lib().Label6[9]->text(), QStringLiteral("添加点"));
    EXPECT_TRUE(lib().Label6[9]->isVisible());
    EXPECT_FALSE(lib().sele[0]->isVisible());
    EXPECT_EQ(lib().Command2[1]->text(), QStringLiteral("确定"));
    EXPECT_EQ(lib().Command2[2]->text(), QStringLiteral("删除"));
    EXPECT_TRUE(itemsOf(lib().File2).contains(QStringLiteral("水井.mx")));
    EXPECT_TRUE(lib().Com1_1->findText(QStringLiteral("2.电力")) >= 0);
    pick(lib().File2, QStringLiteral("水井.mx"));
    press(lib().Command2[1]);
    EXPECT_EQ(ed().DragPhase, 1) << "points sub-tool 0 places on the next clicks";
    click({600, 400});
    click({700, 400});
    shoot("library-panel-02-points.png");

    chooseTool(ToolGroupId::Edit, 0);
    ASSERT_TRUE(panelShown(PanelId::Library));
    EXPECT_EQ(lib().Label6[9]->text(), QStringLiteral("替换点"));
    EXPECT_EQ(lib().Command2[1]->text(), QStringLiteral("单替"));
    EXPECT_EQ(lib().Command2[2]->text(), QStringLiteral("全替"));
    pick(lib().File2, QStringLiteral("树木.mx"));
    press(lib().Command2[1]);
    EXPECT_EQ(ed().DragPhase, 2);
    // "全替" replaces every point symbol of the page by the tree, each where it stood.
    const ElementList tree = ed().PlaceBuffer;
    int wells = 0, wellSize = 0;
    for (int i = 1; i <= doc().PageCounts[0]; ++i)
        if (doc().PageElements[i].Kind == ElementKind::PointHead) {
            ++wells;
            wellSize = doc().PageElements[i].LineStyle;
        }
    const int before = doc().PageCounts[0];
    prompts_.shown.clear();
    press(lib().Command2[2]);
    EXPECT_TRUE(prompts_.shown.empty()) << prompts_.texts().join(u'|').toStdString();
    int heads = 0;
    for (int i = 1; i <= doc().PageCounts[0]; ++i)
        if (doc().PageElements[i].Kind == ElementKind::PointHead) {
            ++heads;
            EXPECT_EQ(doc().PageElements[i].LineStyle, tree[1].LineStyle) << i;
        }
    EXPECT_EQ(wells, 2);
    EXPECT_EQ(heads, wells);
    EXPECT_EQ(doc().PageCounts[0], before + wells * (tree.Count - wellSize));

    // The edit tool's point symbols and the dimension tool's annotation types are saved on
    // the template panel, which lists their roots' sub-folders.
    chooseTool(ToolGroupId::Edit, 7);
    ASSERT_TRUE(panelShown(PanelId::TemplateParameters));
    EXPECT_EQ(lib().Label6[0]->text(), QStringLiteral("点参数"));
    EXPECT_EQ(lib().Label6[1]->text(), QStringLiteral("点名称"));
    EXPECT_TRUE(lib().Com1_0->findText(QStringLiteral("1.地物")) >= 0);
    EXPECT_FALSE(lib().materialFrames->isVisible());
    chooseTool(ToolGroupId::Dimensions, 6);
    ASSERT_TRUE(panelShown(PanelId::TemplateParameters));
    EXPECT_EQ(lib().Label6[0]->text(), QStringLiteral("定义标注类型"));
    EXPECT_TRUE(lib().Com1_0->findText(QStringLiteral("平直标注")) >= 0);

    chooseTool(ToolGroupId::Dimensions, 1);
    ASSERT_TRUE(panelShown(PanelId::Library));
    EXPECT_EQ(lib().Label6[9]->text(), QStringLiteral("选择标注类型"));
    EXPECT_EQ(lib().Command2[2]->text(), QStringLiteral("关闭"));
    EXPECT_EQ(ts().library.File2Path, QDir::cleanPath(path("标注/平直标注")));
    EXPECT_GT(ed().PlaceBuffer.Count, 0) << "the first annotation is loaded at once";
    press(lib().Command2[2]);
    EXPECT_FALSE(panelShown(PanelId::Library));
}

TEST_F(LibraryPanelWindow, TheGuyWireToolFindsThePolesTemplateByName) {
    // DymxF1 as the guy-wire tool uses it: the pole under the press is looked up in "元素".
    openLibrary();
    pick(lib().File2, QStringLiteral("10kV直线杆Z-12.mx"));
    press(lib().Command2[1]);
    const QPoint pole{640, 420};
    placeAt(pole);
    chooseTool(ToolGroupId::QuickDraw, 3);
    GuyWirePole& guyWire = editing_->groups().quickDraw.guyWirePole;
    guyWire.libraryTemplate.clear();
    // On the circle's rim, where the pick finds it.
    const QPoint rim = pole + QPoint(int(150 / zarn_->View.UnitsPerPixelX), 0);
    send(QEvent::MouseButtonPress, rim, Qt::LeftButton, Qt::LeftButton);
    ASSERT_GE(guyWire.libraryTemplate.Count, 1);
    EXPECT_EQ(guyWire.libraryTemplate[1].Text, QStringLiteral("10kV直线杆Z-12"));
    EXPECT_EQ(guyWire.libraryTemplate.Count, 5);
    send(QEvent::MouseButtonRelease, rim, Qt::LeftButton, Qt::NoButton);
}

}  // namespace
