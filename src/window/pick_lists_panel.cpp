#include "window/pick_lists_panel.h"

#include "common/app_paths.h"
#include "common/main_material_list.h"
#include "common/prompts.h"
#include "common/string_helpers.h"
#include "model/shell_settings.h"
#include "tools/quick_pick_lists.h"
#include "window/zarn_context.h"

#include <QColor>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

namespace {

// Twips per pixel at the 96 dpi the list's edge distances were written for.
constexpr double kPickTwipsPerPixel = 15;

const QStringList kPickTabs{QStringLiteral("10kV杆塔"), QStringLiteral("400V杆塔"), QStringLiteral("10kV缆线"),
                            QStringLiteral("400V缆线")};

QByteArray readPickFileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

PickListsPanel::PickListsPanel(const ZarnContext& cx, Prompts& prompts) : cx_(cx), prompts_(prompts) {}

QString PickListsPanel::listPath() const {
    return resolveShippedPath(cx_.appDir(), QStringLiteral("图标/主材.txt"));
}

void PickListsPanel::build(QWidget* host, QWidget* canvas) {
    canvas_ = canvas;
    Picture3 = new QFrame(host);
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
    connect(close, &QToolButton::clicked, this, [this] {
        if (CloseClicked) CloseClicked();
    });
    const QStringList headers{QStringLiteral("类型"), QStringLiteral("电压"), QStringLiteral("名称"),
                              QStringLiteral("型号"), QStringLiteral("标志"), QStringLiteral("原有")};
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
        watchGrid(g);
    }
    Picture3->hide();
    // The lists stand over the canvas and follow it when it moves or changes size.
    canvas_->installEventFilter(this);
    place();
    // The lists as loaded at the start (or reloaded since).
    for (int g = 0; g < 4; ++g) fillGrid(g);
}

void PickListsPanel::watchGrid(int g) {
    QTableWidget* t = fa[std::size_t(g)];
    // The wheel over the lists scrolls them as over the canvas; the pointer leaving a grid by
    // its left edge turns to the next list shown (eventFilter).
    t->viewport()->setMouseTracking(true);
    t->viewport()->installEventFilter(this);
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

bool PickListsPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == canvas_) {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move) place();
        return false;
    }
    for (int g = 0; g < 4; ++g) {
        QTableWidget* t = fa[std::size_t(g)];
        if (!t || watched != t->viewport()) continue;
        if (event->type() == QEvent::Wheel) {
            const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
            return delta != 0 && scrollByWheel(delta);
        }
        if (event->type() == QEvent::MouseMove)
            gridMouseMoved(g, (static_cast<QMouseEvent*>(event)->position().x() + t->viewport()->x()) * kPickTwipsPerPixel);
        return false;
    }
    return QObject::eventFilter(watched, event);
}

void PickListsPanel::gridMouseMoved(int g, double x) {
    if (x > 100) {
        gridLastX_ = x;
        return;
    }
    if (gridLastX_ < 100) return;   // still at the edge
    gridLastX_ = 0;
    std::array<bool, 4> shown{};
    for (int i = 0; i < 4; ++i) shown[std::size_t(i)] = SSTAB1->isTabVisible(i);
    if (const int next = NextVisibleTab(g, shown); next >= 0) {
        SSTAB1->setCurrentIndex(next);
        fa[std::size_t(next)]->setFocus();
    }
}

int PickListsPanel::width() const {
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

void PickListsPanel::place() {
    // The pick lists stand over the left edge of the canvas, below its zoom bar, as wide as
    // their four tab captions need.
    const QPoint at = canvas_->mapTo(Picture3->parentWidget(), QPoint(0, 0));
    Picture3->setGeometry(at.x(), at.y(), std::min(std::max(width(), std::min(330, canvas_->width() / 3)), canvas_->width()),
                          std::max(200, canvas_->height() - 4));
}

void PickListsPanel::fillGrid(int g) {
    QTableWidget* t = fa[std::size_t(g)];
    const auto& rows = loaded_.Grids[std::size_t(g)];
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
    if (Picture3 && Picture3->isVisible()) place();
}

void PickListsPanel::markPickedRow(int g, int row) {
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

void PickListsPanel::loadFromFile() {
    const QString path = listPath();
    fileBytes_ = readPickFileBytes(path);
    if (const QString problem = mainMaterialListProblem(path); !problem.isEmpty()) {
        prompts_.showMessage(problem, QStringLiteral("主材库"), Icon::Warning);
        loaded_ = PickLists{};
    } else {
        loaded_ = ParsePickLists(fileBytes_);
    }
    // Lists not built yet are filled from the loaded ones when they are.
    if (fa[0])
        for (int g = 0; g < 4; ++g) fillGrid(g);
}

void PickListsPanel::writeAtExit() {
    const QString path = listPath();
    const QByteArray onDisk = readPickFileBytes(path);
    // A list that is no text was never shown: it is left for the user to look at.
    if (LooksBinary(onDisk)) return;
    const PickLists toWrite = PickListsForExit(picksFromGrids(), fileBytes_, onDisk);
    const QByteArray bytes = EncodePickLists(toWrite);
    if (bytes != onDisk && WriteSettingsFile(path, bytes)) fileBytes_ = bytes;
}

PickLists PickListsPanel::picksFromGrids() const {
    PickLists out;
    for (int g = 0; g < 4; ++g) {
        const QTableWidget* t = fa[std::size_t(g)];
        if (!t) {
            // Never built, the grid would show the loaded rows, five cells each.
            for (const PickRow& loaded : loaded_.Grids[std::size_t(g)]) {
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

void PickListsPanel::YHXY_MouseMove(int Index, double x, double y) {
    if (Index != 1) return;
    if (x > rulerLastX_) {
        rulerLastX_ = x;
        return;
    }
    rulerLastX_ = x;
    const bool quickPanels = QuickPanelsShown && QuickPanelsShown();
    if (quickPanels && (!Picture3 || Picture3->isHidden()) && y < cx_.Doc.SheetExtent - 166.67 * cx_.View.ZoomFactor && Revealed)
        Revealed();
}

bool PickListsPanel::scrollByWheel(int delta) {
    if (!Picture3 || Picture3->isHidden()) return false;
    QTableWidget* grid = fa[std::size_t(std::clamp(SSTAB1->currentIndex(), 0, 3))];
    QScrollBar* bar = grid->verticalScrollBar();
    // The first visible row, counted from 1 below the header as the lists count them.
    bar->setValue(TopRowAfterWheel(bar->value() + 1, grid->rowCount() + 1, delta < 0) - 1);
    return true;
}
