// Start-up and unload of the main window, its own events and where its floating panels stand.
#include "editing/window_buttons.h"
#include "window/canvas_panel.h"
#include "window/floating_panel.h"
#include "window/panel_column.h"
#include "window/pick_lists_panel.h"
#include "editing/group_descriptor.h"
#include "window/form1.h"
#include "model/paper_setup.h"

#include "common/app_paths.h"
#include "common/registry.h"
#include "common/vb_numeric.h"
#include "model/page_store_door.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QResizeEvent>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QVariant>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace {

// Twips per pixel at the 96 dpi the settings files were written for.
constexpr double kTwipsPerPixel = 15;

double screenHeightTwips() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return (s ? s->geometry().height() : 768) * kTwipsPerPixel;
}

}  // namespace

void Form1::Form1_Initialize() {
    ShellSettings& st = cx_.Settings;
    shzp[PanelId::Parameters]->hide();
    st.CircleOptionIndex = ReadCircleOption(shippedPath(QStringLiteral("yclcs.txt")));
    st.AdjustForm = ReadAdjustForm(shippedPath(QStringLiteral("xgmb.txt")), screenHeightTwips());
    // The title block's fields are the editor's from the start (TitleBlockAsRead); its panel
    // shows them whenever it is built.
    st.TitleBlock = ReadTitleBlock(shippedPath(QStringLiteral("cs.txt")));
    st.AngleStep = 0.2617994;
    setButtonColor(SCM6[1], kPressedColor);

    const LibrarySearch found = FindMaterialLibrary(cx_.appDir(), readInstallRoot());
    st.MaterialLibraryPath = found.MaterialLibraryPath;
    st.InstalledLibraryPath = found.InstalledLibraryPath;
    st.LibraryFound = found.Found;
    st.Lookups.setLibrary(found.Found ? found.MaterialLibraryPath : QString());
    if (!found.Found) {
        prompts_.showMessage(QStringLiteral("概预算中缺失「通用」材料库!"), QStringLiteral("警告"));
        initializeSkippedLookups_ = true;
        return;
    }
    if (!QFileInfo::exists(shippedPath(QStringLiteral("符号/1.常用/A3标准横放图框.mx")))) openPanel(PanelId::TitleBlock);
}

void Form1::layoutWindow() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768);
    const int extraW = int(vbRound(Val(cx_.Settings.ScreenExtraWidth) / kTwipsPerPixel));
    const int extraH = int(vbRound(Val(cx_.Settings.ScreenExtraHeight) / kTwipsPerPixel));
    setGeometry(area.adjusted(0, 0, extraW, extraH));
}

void Form1::Form1_Load() {
    ShellSettings& st = cx_.Settings;
    const auto [w, h] = ReadScreenCorrection(shippedPath(QStringLiteral("screen.txt")));
    st.ScreenExtraWidth = w;
    st.ScreenExtraHeight = h;
    if (!pageClaim_.valid()) pageClaim_ = pageClaimAhead_.valid() ? pageClaimAhead_.get() : ClaimPageFolder(cx_.appDir());
    cx_.Doc.PageFolder = pageClaim_.folder;
    if (!pageClaim_.valid())
        prompts_.showMessage(QStringLiteral("不能建立图纸页文件夹,请检查程序文件夹是否可写!"), QStringLiteral("警告"));
    PageRecordsToLoad(PageStoreDoor::key(), cx_.Doc).clear();
    cx_.Doc.PageCounts.fill(0);
    cx_.Doc.CurrentPage = cx_.Doc.LastPage = 0;
    layoutWindow();
    st.CaptionPrefix = ReadCaptionPrefix(shippedPath(QStringLiteral("图标/题目.ico")));
    cx_.Files.CaptionPrefix = st.CaptionPrefix;
    setWindowTitle(st.CaptionPrefix);
    cx_.Doc.WorkElement = ElementRecord{};
    cx_.Doc.WorkElement.setPointCount(0);
    cx_.Doc.WorkElement.FillStyle = 1;
    QStringList problems;
    if (cx_.Ahead.Tools) {
        cx_.Tools = *std::exchange(cx_.Ahead.Tools, std::nullopt);
        problems = cx_.Ahead.ToolProblems;
    } else {
        problems = LoadToolTables(cx_.appDir(), cx_.Tools);
    }
    if (!problems.isEmpty()) Label22->setText(problems.join(QStringLiteral("; ")));
    // An item named as its group's button says what the button says (a group this version
    // does not offer).
    for (const GroupDescriptor& group : cx_.Groups.groups())
        if (QAction* item = h1[std::size_t(group.slot)]; item && group.menuEntry == group.tip)
            item->setText(srb1[std::size_t(group.slot)]->toolTip());
    srb1[0]->setChecked(true);
    SRb1_Click(0);
    SCM3_Click(SideButton::Parameters);
    for (const char* folder : {"dell", "图纸", "定额", "符号"}) {
        const QString name = QString::fromUtf8(folder);
        if (matchNameInFolder(cx_.appDir(), name, QDir::Dirs | QDir::NoDotAndDotDot).isEmpty())
            QDir(cx_.appDir()).mkpath(name);
    }
    File_A(cx_.Files.Recent, cx_.appDir());
    updateCaptions(f1_10_13(cx_.Files.Recent, st.CaptionPrefix, cx_.Files.Recent.CurrentFile));
    if (!cx_.Files.Recent.CurrentFile.isEmpty()) {
        FileSession s = fileSession();
        openfile_A(s, cx_.Files.Recent.CurrentFile);
    }
    pickLists_->loadFromFile();
    if (pickLists_->SSTAB1) pickLists_->SSTAB1->setCurrentIndex(0);
    // The lists wait hidden until a quick-drawing or template panel calls for them: open at
    // every start they would cover the canvas with no tool to take a pick.
    runEditor(ShowPickLists, false);
    showPageStatus();
}

void Form1::Form1_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    pickLists_->writeAtExit();
    WriteAdjustForm(shippedPath(QStringLiteral("xgmb.txt")), cx_.Settings.AdjustForm);
}

void Form1::buildPickListGroup() {
    pickLists_->build(Pic0, Pic1);
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    // Esc in a panel over the canvas (its boxes pass Esc on to the panel container Pic0).
    if (watched == Pic0 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        editor().escapePressed();
        return true;
    }
    if (watched == Pic0 && event->type() == QEvent::Resize) {
        // The column stands at the right edge and moves with it: a panel in the column moves
        // along, and every panel stays inside the window.
        const auto* resized = static_cast<QResizeEvent*>(event);
        const int dx = resized->oldSize().width() >= 0 ? resized->size().width() - resized->oldSize().width() : 0;
        const int oldColumnLeft = resized->oldSize().width() - (PanelSide ? PanelSide->width() : 0);
        for (std::size_t i = 0; i < shzp.size(); ++i) {
            FloatingPanel* p = shzp[i];
            if (!p) continue;
            const bool inColumn = resized->oldSize().width() < 0 || p->x() >= oldColumnLeft;
            if (dx != 0 && inColumn) p->move(p->x() + dx, p->y());
            if (!p->isVisible()) continue;
            if (inColumn) placeFloatingPanel(int(i));
            else p->keepInside();
        }
    } else if (event->type() == QEvent::MouseButtonDblClick && watched->objectName() == QLatin1String("GJP1")) {
        Canvas->GJP1_DblClick();   // the background picture on or off
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void Form1::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    editor().escapePressed();
}

namespace {

// Where a panel of this size stands in the column without covering any of the others: the
// first free height from the top (from the foot up when fromFoot), or nothing.
std::optional<int> freeHeightIn(const QRect& column, QSize size, const QList<QRect>& others, bool fromFoot) {
    constexpr int gap = 2;
    QList<int> tops{fromFoot ? column.bottom() + 1 - size.height() : column.top()};
    for (const QRect& o : others) tops << (fromFoot ? o.top() - gap - size.height() : o.bottom() + 1 + gap);
    std::sort(tops.begin(), tops.end());
    if (fromFoot) std::reverse(tops.begin(), tops.end());
    for (const int y : tops) {
        const QRect r(column.right() + 1 - size.width(), y, size.width(), size.height());
        if (r.top() < column.top() || r.bottom() > column.bottom()) continue;
        if (std::none_of(others.begin(), others.end(), [&](const QRect& o) { return o.intersects(r); })) return y;
    }
    return std::nullopt;
}

}  // namespace

void Form1::placeFloatingPanel(int index) {
    // A panel not built is placed when it is: a resize must not build it.
    FloatingPanel* p = builtPanel(index);
    if (!p || !Pic0 || !PanelSide) return;
    const QRect column = PanelSide->geometry();
    const auto othersShown = [&] {
        QList<QRect> others;
        for (const FloatingPanel* o : Pic0->findChildren<FloatingPanel*>(Qt::FindDirectChildrenOnly))
            if (o != p && o->isVisible()) others << o->geometry();
        return others;
    };
    QList<QRect> others = othersShown();
    const QRect now(column.right() + 1 - p->width(), p->y(), p->width(), p->height());
    // A panel already open stays where the user sees it while it still fits there.
    if (p->isVisible() && column.contains(now) &&
        std::none_of(others.begin(), others.end(), [&](const QRect& o) { return o.intersects(now); })) {
        p->move(now.topLeft());
        return;
    }
    // The coordinate panel is typed into while others come and go: it keeps to the foot.
    const bool fromFoot = index == PanelId::Coordinates;
    std::optional<int> y = freeHeightIn(column, p->size(), others, fromFoot);
    // When the column is full, the pen panels give way to the panel the tool needs: they
    // fold away and come back when it closes (UnfoldPanels).
    for (const int yielding : {int(PanelId::ParameterPicker), int(PanelId::Parameters)}) {
        if (y || yielding == index) break;
        if (FloatingPanel* o = builtPanel(yielding); o && o->isVisible()) {
            SetFolded(*o, true);
            others = othersShown();
            y = freeHeightIn(column, p->size(), others, fromFoot);
        }
    }
    // Still no room: the open panels close up to the top of the column, one under another,
    // and the new one goes under them if it fits there.
    if (!y && !fromFoot) {
        QList<FloatingPanel*> open;
        for (FloatingPanel* o : Pic0->findChildren<FloatingPanel*>(Qt::FindDirectChildrenOnly))
            if (o != p && o->isVisible() && o != builtPanel(PanelId::Coordinates)) open << o;
        std::sort(open.begin(), open.end(), [](const FloatingPanel* a, const FloatingPanel* b) { return a->y() < b->y(); });
        int top = column.top();
        for (FloatingPanel* o : open) {
            o->move(o->x(), top);
            top += o->height();
        }
        others = othersShown();
        y = freeHeightIn(column, p->size(), others, false);
    }
    p->move(std::max(column.left(), column.right() + 1 - p->width()),
            y ? *y : (fromFoot ? std::max(column.top(), column.bottom() + 1 - p->height()) : column.top()));
}

bool IsFolded(const FloatingPanel& panel) { return panel.property("folded").toBool(); }

void SetFolded(FloatingPanel& panel, bool folded) {
    panel.setProperty("folded", folded);
    if (folded) panel.hide();
}

void UnfoldPanels(Form1& window) {
    if (!window.Pic0 || !window.PanelSide) return;
    for (const int i : {int(PanelId::Parameters), int(PanelId::ParameterPicker)}) {
        FloatingPanel* p = window.builtPanel(i);
        if (!p || !IsFolded(*p)) continue;
        QList<QRect> others;
        for (const FloatingPanel* o : window.Pic0->findChildren<FloatingPanel*>(Qt::FindDirectChildrenOnly))
            if (o != p && o->isVisible()) others << o->geometry();
        const QRect column = window.PanelSide->geometry();
        if (const std::optional<int> y = freeHeightIn(column, p->size(), others, false)) {
            SetFolded(*p, false);
            p->move(std::max(column.left(), column.right() + 1 - p->width()), *y);
            p->show();
        }
    }
}

void Form1::openPanel(int index) {
    FloatingPanel* p = panel(index);
    if (!p) return;
    SetFolded(*p, false);
    p->adjustSize();
    placeFloatingPanel(index);
    p->show();
    p->raise();
}
