// Start-up, unload and the main-material pick lists of the main window.
#include "editing/window_buttons.h"
#include "window/canvas_panel.h"
#include "window/floating_panel.h"
#include "window/panel_column.h"
#include "editing/group_descriptor.h"
#include "window/form1.h"
#include "model/paper_setup.h"
#include "tools/quick_pick_lists.h"

#include "common/app_paths.h"
#include "common/main_material_list.h"
#include "common/registry.h"
#include "common/string_helpers.h"
#include "common/vb_numeric.h"
#include "model/page_store_door.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QKeyEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QResizeEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QPushButton>
#include <QRect>
#include <QScrollBar>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariant>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include <utility>

namespace {

// Twips per pixel at the 96 dpi the settings files were written for.
constexpr double kTwipsPerPixel = 15;

// Events of a pick-list grid's rows, before the grid takes them.
class PickGridEventHook final : public QObject {
public:
    PickGridEventHook(QObject* parent, std::function<bool(QEvent*)> f) : QObject(parent), f_(std::move(f)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override { return f_(e); }

private:
    std::function<bool(QEvent*)> f_;
};

const QStringList kPickTabs{QStringLiteral("10kV杆塔"), QStringLiteral("400V杆塔"), QStringLiteral("10kV缆线"),
                            QStringLiteral("400V缆线")};

QByteArray readFileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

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
    loadPickListsFromFile();
    if (SSTAB1) SSTAB1->setCurrentIndex(0);
    // The lists wait hidden until a quick-drawing or template panel calls for them: open at
    // every start they would cover the canvas with no tool to take a pick.
    runEditor(ShowPickLists, false);
    showPageStatus();
}

void Form1::Form1_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    const QString listPath = shippedPath(QStringLiteral("图标/主材.txt"));
    const QByteArray onDisk = readFileBytes(listPath);
    // A list that is no text was never shown: it is left for the user to look at.
    if (!LooksBinary(onDisk)) {
        const PickLists toWrite = PickListsForExit(picksFromGrids(), cx_.Window.PickFileBytes, onDisk);
        const QByteArray bytes = EncodePickLists(toWrite);
        if (bytes != onDisk && WriteSettingsFile(listPath, bytes)) cx_.Window.PickFileBytes = bytes;
    }
    WriteAdjustForm(shippedPath(QStringLiteral("xgmb.txt")), cx_.Settings.AdjustForm);
}

void Form1::buildPickListGroup() {
    buildPickLists();
    placePickLists();
    // The lists as loaded at the start (or reloaded since).
    for (int g = 0; g < 4; ++g) fillPickGrid(g);
}

void Form1::buildPickLists() {
    Picture3 = new QFrame(Pic0);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    Picture3->setFrameShape(QFrame::Panel);
    Picture3->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(Picture3);
    v->setContentsMargins(2, 2, 2, 2);
    SSTAB1 = new QTabWidget(Picture3);
    SSTAB1->setObjectName(QStringLiteral("SSTAB1"));
    // Every caption whole: the panel widens to the tabs rather than scrolling or cutting one.
    SSTAB1->setUsesScrollButtons(false);
    SSTAB1->setElideMode(Qt::ElideNone);
    v->addWidget(SSTAB1);
    auto* close = new QToolButton(SSTAB1);
    close->setObjectName(QStringLiteral("Picture3Close"));
    close->setText(QStringLiteral("×"));
    close->setToolTip(QStringLiteral("关闭主材选择表"));
    close->setAutoRaise(true);
    SSTAB1->setCornerWidget(close, Qt::TopRightCorner);
    connect(close, &QToolButton::clicked, this, [this] { runEditor(ShowPickLists, false); });
    const QStringList headers{QStringLiteral("类型"), QStringLiteral("电压"), QStringLiteral("名称"),
                              QStringLiteral("型号"), QStringLiteral("标志"), QStringLiteral("原有")};
    // Where the pointer last was over a grid, away from its left edge (twips).
    const auto lastGridX = std::make_shared<double>(0);
    for (int g = 0; g < 4; ++g) {
        auto* t = new QTableWidget(0, g < 2 ? 6 : 5, SSTAB1);
        t->setObjectName(QStringLiteral("fa%1").arg(g + 1));
        t->setHorizontalHeaderLabels(headers.mid(0, g < 2 ? 6 : 5));
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        t->verticalHeader()->setDefaultSectionSize(22);
        t->verticalHeader()->hide();
        // Kind, voltage and flag are known from the tab; the name and model are what users read.
        t->setColumnHidden(0, true);
        t->setColumnHidden(1, true);
        t->setColumnHidden(4, true);
        t->horizontalHeader()->setStretchLastSection(true);
        t->setColumnWidth(2, 110);
        t->setColumnWidth(3, 130);
        fa[std::size_t(g)] = t;
        SSTAB1->addTab(t, kPickTabs[g]);
        watchPickGrid(g, lastGridX);
    }
    Picture3->hide();
}

void Form1::watchPickGrid(int g, const std::shared_ptr<double>& lastX) {
    QTableWidget* t = fa[std::size_t(g)];
    // The wheel over the lists scrolls them as over the canvas; the pointer leaving a grid by
    // its left edge turns to the next list shown.
    t->viewport()->setMouseTracking(true);
    t->viewport()->installEventFilter(new PickGridEventHook(t, [this, g, t, lastX](QEvent* e) {
        if (e->type() == QEvent::Wheel) {
            const int delta = static_cast<QWheelEvent*>(e)->angleDelta().y();
            return delta != 0 && scrollPickListByWheel(delta);
        }
        if (e->type() != QEvent::MouseMove) return false;
        const double x = (static_cast<QMouseEvent*>(e)->position().x() + t->viewport()->x()) * kTwipsPerPixel;
        if (x > 100) {
            *lastX = x;
            return false;
        }
        if (*lastX < 100) return false;   // still at the edge
        *lastX = 0;
        std::array<bool, 4> shown{};
        for (int i = 0; i < 4; ++i) shown[std::size_t(i)] = SSTAB1->isTabVisible(i);
        if (const int next = NextVisibleTab(g, shown); next >= 0) {
            SSTAB1->setCurrentIndex(next);
            fa[std::size_t(next)]->setFocus();
        }
        return false;
    }));
    // The pole lists scroll by ten rows when the user scrolls them by their bar.
    if (g >= 2) return;
    QScrollBar* bar = t->verticalScrollBar();
    connect(bar, &QAbstractSlider::actionTriggered, t, [g, t, bar](int action) {
        if (action == QAbstractSlider::SliderNoAction || action == QAbstractSlider::SliderMove) return;
        // Rows counted from 1 below the header, as the lists count them.
        const int top = TopRowAfterScroll(g, bar->value() + 1, bar->sliderPosition() + 1, t->rowCount() + 1);
        bar->setSliderPosition(top - 1);
    });
}

int Form1::pickListsWidth() const {
    const QWidget* corner = SSTAB1->cornerWidget(Qt::TopRightCorner);
    const int frame = 2 * 2 + 2 * Picture3->frameWidth() + 8;
    const int tabs = SSTAB1->tabBar()->sizeHint().width() + (corner ? corner->sizeHint().width() : 0);
    // Every name and model whole: the widest list's columns, its scroll bar and frame.
    int rows = 0;
    for (const QTableWidget* t : fa) {
        if (!t) continue;
        int w = t->verticalScrollBar()->sizeHint().width() + 2 * t->frameWidth();
        for (int c = 0; c < t->columnCount(); ++c)
            if (!t->isColumnHidden(c)) w += t->columnWidth(c);
        rows = std::max(rows, w);
    }
    return std::max(tabs, rows) + frame;
}

void Form1::placePickLists() {
    // The pick lists stand over the left edge of the canvas, below its zoom bar, as wide as
    // their four tab captions need.
    const QPoint at = Pic1->mapTo(Pic0, QPoint(0, 0));
    Picture3->setGeometry(at.x(), at.y(), std::min(std::max(pickListsWidth(), std::min(330, Pic1->width() / 3)), Pic1->width()),
                          std::max(200, Pic1->height() - 4));
}

void Form1::fillPickGrid(int g) {
    QTableWidget* t = fa[std::size_t(g)];
    const auto& rows = cx_.Window.Picks.Grids[std::size_t(g)];
    t->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const PickRow& row = rows[std::size_t(r)];
        for (int c = 0; c < 5; ++c) t->setItem(r, c, new QTableWidgetItem(row.Cells.value(c)));
        if (g < 2) t->setItem(r, 5, new QTableWidgetItem(QStringLiteral("Y")));
        if (row.flagged()) {
            t->item(r, 3)->setForeground(QColor(255, 255, 0));
            t->item(r, 3)->setBackground(QColor(255, 0, 0));
        }
    }
    // The name and model columns as wide as their longest entry, never below their start.
    for (const auto& [column, least] : {std::pair{2, 110}, std::pair{3, 130}}) {
        t->resizeColumnToContents(column);
        t->setColumnWidth(column, std::max(least, t->columnWidth(column)));
    }
    if (Picture3 && Picture3->isVisible()) placePickLists();
}

void Form1::markPickedRow(int g, int row) {
    QTableWidget* t = fa[std::size_t(g)];
    if (!t) return;
    for (int r = 0; r < t->rowCount(); ++r) {
        QTableWidgetItem* model = t->item(r, 3);
        QTableWidgetItem* flag = t->item(r, 4);
        if (!model || !flag) continue;
        const bool picked = r == row;
        model->setForeground(picked ? QColor(255, 255, 0) : QColor(0, 0, 0));
        model->setBackground(picked ? QColor(255, 0, 0) : QColor(255, 255, 255));
        flag->setText(picked ? QStringLiteral("1") : QStringLiteral("0"));
    }
    t->setCurrentCell(row, 3);
}

void Form1::loadPickListsFromFile() {
    const QString listPath = shippedPath(QStringLiteral("图标/主材.txt"));
    cx_.Window.PickFileBytes = readFileBytes(listPath);
    if (const QString problem = mainMaterialListProblem(listPath); !problem.isEmpty()) {
        prompts_.showMessage(problem, QStringLiteral("主材库"), Icon::Warning);
        cx_.Window.Picks = PickLists{};
    } else {
        cx_.Window.Picks = ParsePickLists(cx_.Window.PickFileBytes);
    }
    // Lists not built yet are filled from the loaded ones when they are.
    if (fa[0])
        for (int g = 0; g < 4; ++g) fillPickGrid(g);
}

void Form1::reloadPickLists() {
    loadPickListsFromFile();
}

PickLists Form1::picksFromGrids() const {
    PickLists out;
    for (int g = 0; g < 4; ++g) {
        const QTableWidget* t = fa[std::size_t(g)];
        if (!t) {
            // Never built, the grid would show the loaded rows, five cells each.
            for (const PickRow& loaded : cx_.Window.Picks.Grids[std::size_t(g)]) {
                PickRow row;
                for (int c = 0; c < 5; ++c) row.Cells << loaded.Cells.value(c);
                out.Grids[std::size_t(g)].push_back(row);
            }
            continue;
        }
        for (int r = 0; r < t->rowCount(); ++r) {
            PickRow row;
            for (int c = 0; c < 5; ++c) row.Cells << (t->item(r, c) ? t->item(r, c)->text() : QString());
            out.Grids[std::size_t(g)].push_back(row);
        }
    }
    return out;
}

void Form1::YHXY_MouseMove(int Index, double x, double y) {
    if (Index != 1) return;
    WindowState& w = cx_.Window;
    if (x > w.RulerLastX) {
        w.RulerLastX = x;
        return;
    }
    w.RulerLastX = x;
    const bool quickPanels = (shzp[PanelId::QuickDraw] && !shzp[PanelId::QuickDraw]->isHidden()) || (shzp[PanelId::TemplateFind] && !shzp[PanelId::TemplateFind]->isHidden());
    if (quickPanels && (!Picture3 || Picture3->isHidden()) && y < cx_.Doc.SheetExtent - 166.67 * cx_.View.ZoomFactor)
        runEditor(PickListsRevealed);
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    // Esc in a panel over the canvas (its boxes pass Esc on to the panel container Pic0).
    if (watched == Pic0 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        editor().escapePressed();
        return true;
    }
    const bool geometryChanged = event->type() == QEvent::Resize || event->type() == QEvent::Move;
    if (watched == Pic1 && geometryChanged && Picture3) {
        placePickLists();
    } else if (watched == Pic0 && event->type() == QEvent::Resize) {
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

bool Form1::scrollPickListByWheel(int delta) {
    if (!Picture3 || Picture3->isHidden()) return false;
    QTableWidget* grid = fa[std::size_t(std::clamp(SSTAB1->currentIndex(), 0, 3))];
    QScrollBar* bar = grid->verticalScrollBar();
    // The first visible row, counted from 1 below the header as the lists count them.
    bar->setValue(TopRowAfterWheel(bar->value() + 1, grid->rowCount() + 1, delta < 0) - 1);
    return true;
}
