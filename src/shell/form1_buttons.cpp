// The project buttons SCM1, the side buttons SCM3, the bottom buttons Command3 and the
// dressing of the tool palette and sub-tool buttons.
#include "shell/floating_panel.h"
#include "shell/form1.h"
#include "shell/print_panel.h"
#include "shell/page_check.h"
#include "shell/page_store.h"
#include "shell/route_log.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QTime>
#include <QToolButton>

namespace {

// A null widget, or one without the property, reads as 0, which is also the value Command3_Click
// passes for a released button.
unsigned backColor(const QWidget* w) {
    return w ? w->property("backColor").toUInt() : 0;
}

}  // namespace

// The log is cleared only after the line has been appended, so a failed write keeps the text for
// the next call.
void Form1::writeRouteRecord() {
    WindowState& w = cx_.Window;
    if (!w.RouteLog.isEmpty()) {
        const QLocale locale = QLocale::system();
        const QString line = RouteLogLine(w.RouteLog, locale.toString(QDate::currentDate(), QLocale::ShortFormat),
                                          locale.toString(QTime::currentTime(), QLocale::ShortFormat));
        if (AppendRouteLogLine(shippedPath(QStringLiteral("ZARN.TXT")), line)) w.RouteLog.clear();
    }
}

// An index outside 0 to 3 returns before the numbering and the quick-draw steps are reset. Indexes
// 0 to 2 write the route record first, before the new, open or save command runs; printing (3)
// leaves it pending.
void Form1::SCM1_Click(int Index) {
    if (Index < 0 || Index > 3) return;
    if (Index <= 2) writeRouteRecord();
    cx_.Window.LabelNumber = 1;   // the numbering field starts again at 1
    cx_.Window.QuickDrawSteps = 0;
    FileSession s = fileSession();
    switch (Index) {
    case 0:
        h1_Click(0);
        NEW_FILE(s);
        break;
    case 1:
        h1_Click(0);
        open_file(s);
        break;
    case 2:
        h1_Click(0);
        Label22->setText(SaveProjectCommand(s));
        break;
    case 3: printing().print_a(1); break;
    }
    showPageStatus();
    redrawPage();
}

void Form1::SCM3_Click(int Index) {
    switch (Index) {
    case 0: printing().SCM3_0_Click(); break;
    case 1:
        if (cx_.Doc.UndoDepth == 0) cx_.Doc.DeleteBackupNo = 0;
        break;       // browsing the backups belongs to the library panel
    case 2: {
        FloatingPanel* p = shzp[0];
        // isHidden() reports the panel's own hidden flag, whatever its parent's state, so this
        // line toggles the panel.
        p->setVisible(p->isHidden());
        // The size must be settled before the move, because the x position is taken from the
        // width: a 240 pixel panel on a 1000 pixel Pic0 goes to 760. The lower bound of 0 keeps
        // the left edge in view when the panel is wider than Pic0.
        p->adjustSize();
        p->move(std::max(0, Pic0->width() - p->width()), 0);
        p->raise();
        if (shzp[1]) shzp[1]->hide();
        showParameterModes();
        break;
    }
    case 3:
        PageErrorCheck(cx_.Doc);
        // PageElements counts from 1, so the element at Count is the last one. An empty page
        // leaves WorkElement as it was.
        cx_.Doc.WorkElement = cx_.Doc.PageElements.Count > 0 ? cx_.Doc.PageElements[cx_.Doc.PageElements.Count]
                                                              : cx_.Doc.WorkElement;
        redrawPage();
        showPageStatus();
        break;
    case 4: {
        // keep is a reference into the settings, so the toggle is stored at once; colour, icon and
        // the "picture" property then follow it.
        bool& keep = cx_.Settings.KeepTemplateShape;
        keep = !keep;
        setButtonColor(SCM3[4], keep ? kPressedColor : kSideReleased);
        SCM3[4]->setIcon(QIcon(shippedPath(keep ? QStringLiteral("图标/YT.png") : QStringLiteral("图标/TB.png"))));
        SCM3[4]->setProperty("picture", keep ? QStringLiteral("YT") : QStringLiteral("TB"));
        break;
    }
    case 5: {
        const QString viewer = companionProgram(QStringLiteral("Qivo"));
        if (!viewer.isEmpty()) StartProcess(viewer, {cx_.Files.Recent.CurrentFile});
        break;
    }
    default: break;
    }
}

void Form1::startPoleTable() {
    // The pole table is built from the saved file, so it must hold what is on screen; after a
    // failed save the program would read an older drawing, and the save has said why.
    FileSession s = fileSession();
    // SAVE_FILL reports through this variable. It starts at 0, so the program is started unless
    // the save sets 100.
    int result = 0;
    SAVE_FILL(s, result);
    if (result == 100) return;
    const QString program = companionProgram(QStringLiteral("Tolm"));
    if (!program.isEmpty()) StartProcess(program, {cx_.Files.Recent.CurrentFile});
}

// The steps are compared exactly, so the setting has to hold these very literals. With another
// value both buttons keep the look they had.
void Form1::showParameterModes() {
    const double step = cx_.Settings.AngleStep;
    if (step == 0.2617994) {
        setButtonColor(SCM6[0], kModeReleased);
        setButtonColor(SCM6[1], kPressedColor);
        SCM6[1]->setEnabled(true);
    } else if (step == 0.08726646) {
        setButtonColor(SCM6[0], kPressedColor);
        setButtonColor(SCM6[1], kModeReleased);
    } else if (step == 0) {
        setButtonColor(SCM6[0], kModeReleased);
        SCM6[0]->setText(QStringLiteral("小正交模"));
        setButtonColor(SCM6[1], kModeReleased);
    }
}

// Takes the captions from the same InputLabels table as SRb3_Click, for the current tool group and
// sub-tool. A field without caption is hidden together with its box, and if none of the twelve has
// one the panel stays hidden although show is true.
void Form1::showCoordinatePanel(bool show) {
    FloatingPanel* p = shzp[13];
    if (!show) {
        p->hide();
        return;
    }
    const WindowState& w = cx_.Window;
    bool anyLabel = false;
    for (int i = 0; i < 12; ++i) {
        const QString caption = cx_.Tools.InputLabels(w.ToolGroup, w.SubTool, i);
        Lab[std::size_t(i)]->setText(caption);
        Lab[std::size_t(i)]->setVisible(!caption.isEmpty());
        TEX[std::size_t(i)]->setVisible(!caption.isEmpty());
        anyLabel = anyLabel || !caption.isEmpty();
    }
    SCM7[1]->setDefault(true);
    p->adjustSize();
    p->move(std::max(0, Pic0->width() - p->width()), 0);
    p->setVisible(anyLabel);
    p->raise();
}

void Form1::Command3_Click(int Index) {
    WindowState& w = cx_.Window;
    // This runs before the index is checked, so a call with an unknown index also leaves the
    // browser. A group of 103 becomes 3 again.
    if (w.ToolGroup >= 100) {   // leaving the browser of deleted elements
        w.ToolGroup -= 100;
        if (shzp[7]) shzp[7]->hide();
    }
    QToolButton* b = (Index >= 0 && Index < 6) ? Command3[std::size_t(Index)] : nullptr;
    if (!b) return;
    // The button's colour property is its pressed state; no separate flag is kept, so whatever
    // recolours a button here also changes what the next click does.
    const bool pressed = backColor(b) == kPressedColor;
    switch (Index) {
    case 0:
        w.DragPhase = 0;
        setButtonColor(b, pressed ? 0 : kPressedColor);
        if (pressed) b->setStyleSheet({});
        showCoordinatePanel(!pressed);
        break;
    case 1:
        setButtonColor(b, pressed ? 0 : kPressedColor);
        if (pressed) b->setStyleSheet({});
        cx_.Settings.SnapMode = pressed ? 0 : 1;
        if (pressed) redrawPage();
        break;
    case 2:
    case 3: {
        // Index 3 passes direction 0 to fanye and is ignored at page 0 or below; Index 2 passes 1
        // and has no such check.
        if (Index == 3 && cx_.Doc.CurrentPage <= 0) break;
        // printing_ may still be null here, and then the page is turned without a preview seam.
        const PageTurnResult r = fanye(cx_.Doc, Index == 2 ? 1 : 0, printing_ ? printing_->previewSeam() : nullptr);
        if (!r.message.isEmpty()) prompts_.showMessage(r.message, QString());
        SCM3[1]->setEnabled(true);
        showPageStatus();
        redrawPage();
        break;
    }
    case 4:
    case 5: {
        setButtonColor(b, pressed ? 0 : kPressedColor);
        if (pressed) b->setStyleSheet({});
        // Index 4 switches Label5[0] and index 5 Label5[2], the label into which SRb3_Click writes
        // the tool hint.
        Label5[std::size_t(Index == 4 ? 0 : 2)]->setVisible(!pressed);
        break;
    }
    default: break;
    }
}

// Selects a tool group, dresses the twelve sub-tool buttons for it and ends by choosing the
// group's default sub-tool through SRb3_Click.
void Form1::SRb1_Click(int Index) {
    if (Index < 0 || Index > 12) return;
    WindowState& w = cx_.Window;
    w.ToolGroup = Index;
    w.DragPhase = 0;
    if (!Picture3->isHidden() && isVisible()) Picture3->hide();
    // Without a project only group 0 can be chosen. The nested call ends at once because index 0
    // does not meet this condition, and the message comes after the palette is back in a
    // consistent state.
    if (cx_.Files.FileToOpen.isEmpty() && Index >= 1) {
        srb1[0]->setChecked(true);
        SRb1_Click(0);
        prompts_.showMessage(QStringLiteral("请先新建或打开工程!"), QStringLiteral("重要提示"), Icon::Critical);
        return;
    }
    // Group 11 has twelve sub-tools, group 2 ten and the others eight; groups 9 and 12 show no
    // buttons whatever this count says.
    const int buttons = Index == 11 ? 12 : (Index == 2 ? 10 : 8);
    const QPixmap strip(cx_.Tools.ToolIconFiles[std::size_t(Index)]);
    for (int s = 0; s < 12; ++s) {
        QToolButton* b = SRB3[std::size_t(s)];
        b->setVisible(s < buttons && Index != 12 && Index != 9);
        b->setToolTip(cx_.Tools.SubToolTip(Index, s));
        // The strip holds icons of 24 by 24 pixels side by side, so button 3 is cut from x = 72.
        // If the strip can't be loaded the button shows its number instead.
        b->setIcon(strip.isNull() ? QIcon() : QIcon(strip.copy(24 * s, 0, 24, 24)));
        if (strip.isNull()) b->setText(QString::number(s));
    }
    // Indexed by group: group 7 starts on sub-tool 5, and group 12 on 8 although its buttons are
    // hidden.
    static constexpr int kDefaultSubTool[13] = {0, 0, 0, 0, 0, 1, 1, 5, 5, 0, 5, 1, 8};
    const int sub = kDefaultSubTool[Index];
    if (sub < 12) SRB3[std::size_t(sub)]->setChecked(true);
    // setChecked does not emit clicked, so the sub-tool is applied by a direct call.
    SRb3_Click(sub);
}

void Form1::SRb3_Click(int Index) {
    if (Index < 0 || Index > 11) return;
    WindowState& w = cx_.Window;
    w.SubTool = Index;
    w.DragPhase = 0;
    for (int i = 0; i < 12; ++i) {
        const QString caption = cx_.Tools.InputLabels(w.ToolGroup, Index, i);
        Lab[std::size_t(i)]->setText(caption);
        Lab[std::size_t(i)]->setVisible(!caption.isEmpty());
        TEX[std::size_t(i)]->setVisible(!caption.isEmpty());
    }
    // Captions are refreshed even while the panel is closed; it is shown or hidden here only if
    // Command3[0] is pressed, so changing tools doesn't open a panel the user has closed.
    if (backColor(Command3[0]) == kPressedColor) {
        bool anyLabel = false;
        for (QLabel* l : Lab) anyLabel = anyLabel || !l->text().isEmpty();
        shzp[13]->setVisible(anyLabel);
    }
    Label5[2]->setText(cx_.Tools.ToolHint(w.ToolGroup, Index));
    if (!Picture3->isHidden() && isVisible()) Picture3->hide();
}
