// The project buttons SCM1, the side buttons SCM3, the bottom buttons Command3 and the
// dressing of the tool palette and sub-tool buttons.
#include "common/png_image.h"
#include "editing/tool_palette.h"
#include "editing/window_buttons.h"
#include "window/floating_panel.h"
#include "window/form1.h"
#include "window/print_panel.h"
#include "window/canvas_panel.h"
#include "model/page_check.h"
#include "model/page_store.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

namespace {

unsigned backColor(const QWidget* w) {
    return w ? w->property("backColor").toUInt() : 0;
}

}  // namespace

void Form1::SCM1_Click(int Index) {
    if (Index < 0 || Index >= ProjectButton::Count) return;
    if (Index != ProjectButton::Print) editor().logPendingRoutes();
    // The numbering field starts again at number 1, quick drawing's counter at 0.
    editor().restartNumbering();
    FileSession s = fileSession();
    switch (Index) {
    case ProjectButton::NewOrOpen:
        h1_Click(0);
        NEW_FILE(s);
        break;
    case ProjectButton::Open:
        h1_Click(0);
        open_file(s);
        break;
    case ProjectButton::Save:
        // The chosen tool stays: a user who saves between two trims goes on trimming. The
        // page is painted again as after a scroll, the tool's marks with it.
        Label22->setText(SaveProjectCommand(s));
        showPageStatus();
        Canvas->vh_1();
        return;
    case ProjectButton::Print: printing().print_a(1); break;
    }
    showPageStatus();
    redrawPage();
}

void Form1::SCM3_Click(int Index) {
    switch (Index) {
    case SideButton::PrintPreview: printing().SCM3_0_Click(); break;
    case SideButton::RestoreDeleted:
        if (cx_.Doc.UndoDepth == 0) cx_.Doc.DeleteBackupNo = 0;
        else editor().restorePressed();
        break;
    case SideButton::Parameters: runEditor(ParameterPanelPressed); break;
    case SideButton::CheckPage: {
        const int removed = checkPageRecords();
        Label22->setText(removed > 0 ? QStringLiteral("检查完毕:删除了%1个重复或损坏的元素").arg(removed)
                                     : QStringLiteral("检查完毕:本页没有重复或损坏的元素"));
        break;
    }
    case SideButton::KeepTemplateShape: {
        bool& keep = cx_.Settings.KeepTemplateShape;
        keep = !keep;
        setButtonColor(SCM3[SideButton::KeepTemplateShape], keep ? kPressedColor : kSideReleased);
        SCM3[SideButton::KeepTemplateShape]->setIcon(
            QIcon(QPixmap::fromImage(ReadPngImage(shippedPath(keep ? QStringLiteral("图标/YT.png") : QStringLiteral("图标/TB.png"))))));
        SCM3[SideButton::KeepTemplateShape]->setProperty("picture", keep ? QStringLiteral("YT") : QStringLiteral("TB"));
        break;
    }
    case SideButton::Materials: {
        const QString viewer = companionProgram(QStringLiteral("Qivo"));
        if (!viewer.isEmpty()) StartProcess(viewer, {cx_.Files.Recent.CurrentFile});
        break;
    }
    default: break;
    }
}

int Form1::checkPageRecords() {
    const int removed = PageErrorCheck(cx_.Doc).removed;
    cx_.Doc.WorkElement = cx_.Doc.PageElements.Count > 0 ? cx_.Doc.PageElements[cx_.Doc.PageElements.Count]
                                                          : cx_.Doc.WorkElement;
    // The check removes and renumbers records: a selection kept by page index would now
    // name other records, and a later delete would remove the wrong ones.
    runEditor(PageReplaced);
    redrawPage();
    showPageStatus();
    return removed;
}

void Form1::checkPageAfterRepair() {
    const int page = cx_.Doc.CurrentPage;
    const int removed = checkPageRecords();
    if (removed <= 0) return;
    // The user did not ask for this check: say what went, and keep the drawing as it was
    // read in the ".bak" of the next save.
    QString text = QStringLiteral("第%1页有%2个损坏或重复的元素(点数不足以画出),已从页面中删除。").arg(page + 1).arg(removed);
    if (!cx_.Files.FileToOpen.isEmpty() && !cx_.Files.ReadOnly) {
        HoldBackupAfterCheck(cx_.Files);
        text += QStringLiteral("\n原图纸在下次存盘时保留为“%1”,本次运行中以后的存盘不再覆盖它。")
                    .arg(QDir::toNativeSeparators(DrawingBackupPath(cx_.Files)));
    }
    prompts_.showMessage(text, QStringLiteral("检查修改错误"), Icon::Warning);
}

void Form1::startPoleTable() {
    // The pole table is built from the saved file, so it must hold what is on screen; after a
    // failed save the program would read an older drawing, and the save has said why.
    FileSession s = fileSession();
    int result = 0;
    SAVE_FILL(s, result);
    if (result == 100) return;
    const QString program = companionProgram(QStringLiteral("Tolm"));
    if (!program.isEmpty()) StartProcess(program, {cx_.Files.Recent.CurrentFile});
}

void Form1::Command3_Click(int Index) {
    QToolButton* b = (Index >= 0 && Index < BottomButton::Count) ? Command3[std::size_t(Index)] : nullptr;
    if (!b) return;
    const bool pressed = backColor(b) == kPressedColor;
    switch (Index) {
    case BottomButton::Coordinates:
        setButtonColor(b, pressed ? 0 : kPressedColor);
        if (pressed) b->setStyleSheet({});
        runEditor(CoordinatePanelPressed, !pressed);
        break;
    case BottomButton::Snap:
        setButtonColor(b, pressed ? 0 : kPressedColor);
        if (pressed) b->setStyleSheet({});
        runEditor(SnapModePressed, !pressed);
        break;
    case BottomButton::PageForward:
    case BottomButton::PageBack: {
        if (Index == BottomButton::PageBack && cx_.Doc.CurrentPage <= 0) break;
        keepEditUnderWay();
        settlePageRepairs();   // the page left is written to its page file
        const PageTurnResult r = fanye(cx_.Doc, Index == BottomButton::PageForward ? 1 : 0, printing_ ? printing_->previewSeam() : nullptr);
        if (!r.message.isEmpty()) prompts_.showMessage(r.message, QString());
        showPageStatus();
        runEditor(PageReplaced);
        redrawPage();
        break;
    }
    case BottomButton::CursorReadOut:
    case BottomButton::ToolHint: {
        setButtonColor(b, pressed ? 0 : kPressedColor);
        if (pressed) b->setStyleSheet({});
        Label5[std::size_t(Index == BottomButton::CursorReadOut ? 0 : 2)]->setVisible(!pressed);
        break;
    }
    default: break;
    }
}

void Form1::SRb1_Click(int Index) {
    if (Index < 0 || Index >= int(srb1.size())) return;
    editor().chooseToolGroup(Index);
}

void Form1::SRb3_Click(int Index) {
    if (Index < 0 || Index > 11) return;
    runEditor(::SRb3_Click, Index);
}
