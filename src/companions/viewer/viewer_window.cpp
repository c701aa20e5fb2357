/*
 * Shows a material take-off in two linked grids and exports it to a workbook. The window's first
 * exposure queues FormShow, whose build fills both grids through callbacks; later tab, row and
 * toggle changes read the database again. The flag built_ decides whether stored rows may be shown
 * or exported, and summaryKeys_ runs parallel to the summary grid's rows, so both must be refilled
 * together. An unattended start skips the showing and calls FormShow and then exportNew directly.
 */
#include "companions/viewer/viewer_window.h"

#include "common/app_paths.h"
#include "common/prompts.h"
#include "companions/companion_start.h"
#include "companions/viewer/material_build.h"
#include "companions/viewer/material_export.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

namespace qivo {

namespace {

// The grids' column header is 18 pixels high whatever it shows. Qt's own would measure every
// caption in bold to propose a height, loading a bold face of the CJK font for nothing before
// the window can show.
class FixedHeightHeader final : public QHeaderView {
public:
    explicit FixedHeightHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) { setFixedHeight(kHeight); }
    QSize sizeHint() const override { return {0, kHeight}; }

private:
    static constexpr int kHeight = 18;
};

// N, the length of the column array, sets the column count, so the caption and width loop below
// covers exactly the columns the grid has.
template <std::size_t N>
QTableWidget* makeGrid(QWidget* parent, const std::array<GridColumn, N>& columns, const QColor& background,
                       const QColor& fixed) {
    auto* grid = new QTableWidget(parent);
    // The header is the grid's before it has columns to measure.
    auto* header = new FixedHeightHeader(grid);
    // A QHeaderView made by hand is not clickable, unlike the one a table view makes for itself;
    // these two calls bring back selecting by header and the highlighted captions.
    header->setSectionsClickable(true);
    header->setHighlightSections(true);
    grid->setHorizontalHeader(header);
    grid->setColumnCount(int(N));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setDefaultSectionSize(19);
    grid->setStyleSheet(QStringLiteral("QTableWidget{background:%1;} QHeaderView::section{background:%2;color:navy;}")
                            .arg(background.name(), fixed.name()));
    for (int c = 0; c < int(N); ++c) {
        grid->setHorizontalHeaderItem(c, new QTableWidgetItem(columns[std::size_t(c)].title));
        grid->setColumnWidth(c, columns[std::size_t(c)].width);
    }
    return grid;
}

// Center leaves the switch and shares the last return, so a value outside the three cases would be
// centred too.
Qt::Alignment alignmentOf(HAlign a) {
    switch (a) {
    case HAlign::Left: return Qt::AlignLeft | Qt::AlignVCenter;
    case HAlign::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case HAlign::Center: break;
    }
    return Qt::AlignCenter;
}

}  // namespace

Tfrm_main::Tfrm_main(CompanionContext ctx, std::unique_ptr<DatabaseConnection> db, QWidget* parent)
    : QWidget(parent), ctx_(std::move(ctx)), db_(std::move(db)) {
    setWindowTitle(QStringLiteral("查看材料信息"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    resize(1047, 611);
    OpenDocument = [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    RzTC_CL = new QTabBar(this);
    for (const char* caption : {"10kV工程材料表", "400V工程材料表", "台区工程材料表"})
        RzTC_CL->addTab(QString::fromUtf8(caption));
    RzTC_CL->setStyleSheet(QStringLiteral("QTabBar::tab{width:220px;height:25px;background:#f7f6f5;}"
                                          "QTabBar::tab:selected{background:white;}"));
    Eh_CL = makeGrid(this, summaryColumns(), QColor(255, 255, 244), QColor(232, 230, 225));
    Sp_TXDE = new QFrame(this);
    Sp_TXDE->setFixedHeight(6);
    Sp_TXDE->setStyleSheet(QStringLiteral("background:rgb(255,255,172);"));
    Eh_CLLY = makeGrid(this, detailColumns(), QColor(244, 250, 255), QColor(241, 240, 237));
    Eh_CLLY->setFixedHeight(191);
    Eh_CLLY->setSelectionMode(QAbstractItemView::SingleSelection);
    // The toggle is a child of the splitter bar and in no layout, so Sp_TXDEPaint has to move it
    // after each change of size.
    RzBB_RCJ = new QToolButton(Sp_TXDE);
    RzBB_RCJ->setToolTip(QStringLiteral("显示材料来源"));
    RzBB_RCJ->setFixedSize(84, 7);
    RzBB_RCJ->setCheckable(true);
    RzBB_RCJ->setChecked(true);

    auto* panel = new QWidget(this);
    panel->setFixedHeight(41);
    RzBB_Excel = new QPushButton(QStringLiteral("导出Excel"), panel);
    RzBB_Excel->setGeometry(154, 6, 100, 28);
    RzBB_close = new QPushButton(QStringLiteral("关闭"), panel);
    RzBB_close->setGeometry(824, 6, 81, 28);

    layout->addWidget(RzTC_CL);
    // The summary grid alone has a stretch factor, so it takes the height left over by the fixed
    // bar (6), detail grid (191) and button panel (41).
    layout->addWidget(Eh_CL, 1);
    layout->addWidget(Sp_TXDE);
    layout->addWidget(Eh_CLLY);
    layout->addWidget(panel);

    // Signals are connected after the widgets exist: the first addTab already emits
    // currentChanged, and a handler running then would reach for grids that are still null.
    connect(RzTC_CL, &QTabBar::currentChanged, this, [this](int i) { RzTC_CLChange(i); });
    connect(Eh_CL, &QTableWidget::currentCellChanged, this, [this] { Q_CLAfterScroll(); });
    connect(RzBB_RCJ, &QToolButton::clicked, this, [this] { RzBB_RCJClick(); });
    connect(RzBB_Excel, &QPushButton::clicked, this, [this] { RzBB_ExcelClick(); });
    connect(RzBB_close, &QPushButton::clicked, this, [this] { RzBB_closeClick(); });
}

Tfrm_main::~Tfrm_main() = default;

// Expose events go to the QWindow behind the widget, not to the widget, hence the filter on
// windowHandle(). If FormShow has already run, or is queued, a further showing installs nothing.
void Tfrm_main::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Sp_TXDEPaint();
    // The take-off waits for the window's first exposure: run from here it would hold the window
    // off the screen for as long as it takes, its box standing alone over the program that
    // started it.
    if (!shown_ && !buildQueued_ && windowHandle()) windowHandle()->installEventFilter(this);
}

// An expose event also arrives when a window becomes hidden, so isExposed() is tested as well.
// buildQueued_ lets one build through, and the event is passed on to the base class so that
// painting goes ahead.
bool Tfrm_main::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed() && !buildQueued_) {
        buildQueued_ = true;
        windowHandle()->removeEventFilter(this);
        // Queued, the build starts after this exposure has painted the window, not inside it.
        QMetaObject::invokeMethod(this, [this] { FormShow(); }, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void Tfrm_main::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Sp_TXDEPaint();
}

// Puts the toggle's left edge 60 pixels left of the bar's middle: a width of 1047 gives 523 - 60 =
// 463. Below a width of 120 the result would be negative and is held at 0.
void Tfrm_main::Sp_TXDEPaint() { RzBB_RCJ->move(std::max(0, Sp_TXDE->width() / 2 - 60), 0); }

// Runs the build once: shown_ is set before it starts, so a second call returns true at once and
// builds nothing. The result of the first call is that of the build.
bool Tfrm_main::FormShow() {
    if (shown_) return true;
    shown_ = true;
    // The grids fill under the take-off's box, so that the window shows its result the moment
    // the box closes; a stopped or failed build leaves them empty.
    TabRows rows;
    // The first callback reads the rows and returns their total, the second puts those same rows
    // into the grids, so they must run in that order. It passes true for stored because built_ is
    // still false while the build runs.
    const MaterialsShown shown{[&] {
                                   rows = tabRows(RzTC_CL->currentIndex(), true);
                                   return rows.summary.rowCount() + rows.details.rowCount();
                               },
                               [&](const std::function<bool(int)>& step) { return showTab(rows, step); }};
    built_ = db_ && BuildMaterials(ctx_, *db_, ahead_, &shown);
    // With built_ false tabRows gives empty results, so this clears whatever a stopped build had
    // already put into the grids.
    if (!built_) RzTC_CLChange(RzTC_CL->currentIndex());
    return built_;
}

// Each column index is looked up in the list that summary selects, so the flag must match the
// columns the grid was made with. Painting is off during the fill, and both ways out must turn it
// on again.
bool Tfrm_main::fillGrid(QTableWidget* grid, const QueryResult& rows, bool summary, const std::function<bool(int)>& step) {
    grid->setUpdatesEnabled(false);
    // Going to zero rows first deletes the old items, so a fill that stops half-way leaves blank
    // rows and not a mixture of two results.
    grid->setRowCount(0);
    grid->setRowCount(rows.rowCount());
    const int columnCount = grid->columnCount();
    for (int r = 0; r < rows.rowCount(); ++r) {
        for (int c = 0; c < columnCount; ++c) {
            const GridColumn& col = summary ? summaryColumns()[std::size_t(c)] : detailColumns()[std::size_t(c)];
            auto* item = new QTableWidgetItem(displayText(rows.value(r, QString::fromLatin1(col.field)), col.displayFormat));
            item->setTextAlignment(alignmentOf(col.align));
            if (col.emphasised) {
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
                item->setForeground(QColor(128, 0, 0));
            }
            // The comparison uses the stored value, not the display text, and colours just the ZT
            // cell of the row.
            if (summary && QLatin1String(col.field) == QLatin1String("ZT") &&
                rows.value(r, QStringLiteral("ZT")).toString() == QStringLiteral("拆除"))
                item->setBackground(QColor(166, 202, 240));
            grid->setItem(r, c, item);
        }
        if (step && !step(r + 1)) {
            grid->setUpdatesEnabled(true);
            return false;
        }
    }
    grid->setUpdatesEnabled(true);
    return true;
}

// Tabs count from 0 and the queries from 1, so tab 0 reads class 1. With no database, or stored
// false, both results stay empty.
Tfrm_main::TabRows Tfrm_main::tabRows(int index, bool stored) const {
    TabRows t;
    if (!db_ || !stored) return t;
    t.summary = summaryRows(*db_, index + 1);
    // isHidden() is true after an explicit hide(), not merely because the window is not on screen
    // yet, so the details are also read when the build runs without a shown window.
    if (t.summary.rowCount() > 0 && !Eh_CLLY->isHidden())
        t.details = detailRows(*db_, index + 1, t.summary.value(0, QStringLiteral("BM")), t.summary.value(0, QStringLiteral("ZT")));
    return t;
}

bool Tfrm_main::showTab(const TabRows& rows, const std::function<bool(int)>& step) {
    summaryKeys_.clear();
    const QueryResult& summary = rows.summary;
    for (int r = 0; r < summary.rowCount(); ++r)
        summaryKeys_.push_back({summary.value(r, QStringLiteral("ID")), summary.value(r, QStringLiteral("BM")),
                                summary.value(r, QStringLiteral("ZT"))});
    // Without the blocker, setCurrentCell would fire Q_CLAfterScroll and query the details that
    // rows already carries.
    const QSignalBlocker block(Eh_CL);
    if (!fillGrid(Eh_CL, summary, true, step)) return false;
    if (summary.rowCount() > 0) Eh_CL->setCurrentCell(0, 0);
    // Detail rows count on from the summary: with 40 summary and 5 detail rows, the first detail
    // row reports 41 and the last 45, the total FormShow announced.
    return fillGrid(Eh_CLLY, rows.details, false,
                    [&](int k) { return !step || step(summary.rowCount() + k); });
}

void Tfrm_main::RzTC_CLChange(int index) { showTab(tabRows(index, built_), {}); }

// Reloads the details for the current summary row. currentRow() is -1 when there is none, and the
// size check keeps the index inside summaryKeys_; in those cases the detail grid is emptied.
void Tfrm_main::Q_CLAfterScroll() {
    const int r = Eh_CL->currentRow();
    if (!db_ || !built_ || Eh_CLLY->isHidden() || r < 0 || r >= int(summaryKeys_.size())) {
        Eh_CLLY->setRowCount(0);
        return;
    }
    const QVariantList& key = summaryKeys_[std::size_t(r)];
    fillGrid(Eh_CLLY, detailRows(*db_, RzTC_CL->currentIndex() + 1, key[1], key[2]), false);
}

// The grid's hidden flag decides, not the button's state, which the click has already flipped;
// setChecked then brings the button into line. It does not emit clicked, so the handler is not
// entered again.
void Tfrm_main::RzBB_RCJClick() {
    if (!Eh_CLLY->isHidden()) {
        Eh_CLLY->hide();
        Eh_CLLY->setRowCount(0);
        RzBB_RCJ->setChecked(false);
        return;
    }
    Eh_CLLY->show();
    RzBB_RCJ->setChecked(true);
    // Hiding emptied the grid and the current row may have changed since, so the details are read
    // anew.
    Q_CLAfterScroll();
}

bool Tfrm_main::exportTo(const QString& chosen) {
    if (!built_) {
        ctx_.Ui->showMessage(QStringLiteral("材料表没有生成，不能导出。"), QStringLiteral("提示"), Icon::Information);
        return false;
    }
    // The name is completed first, so that the question about replacing concerns the very file
    // that will be written.
    const QString path = workbookPath(chosen);
    if (!MayReplaceReport(*ctx_.Ui, path, written_)) return false;
    return writeWorkbook(path, IfPresent::Replace);
}

bool Tfrm_main::exportNew(const QString& wanted) {
    if (!built_) {
        ctx_.Ui->showMessage(QStringLiteral("材料表没有生成，不能导出。"), QStringLiteral("提示"), Icon::Information);
        return false;
    }
    return writeWorkbook(workbookPath(wanted), IfPresent::NextNumber);
}

// Shared end of both exports. path starts equal to wanted and ExportMaterials may change it, so a
// difference afterwards means that a numbered name was taken and the user is told. An empty
// OpenDocument skips the opening and its message.
bool Tfrm_main::writeWorkbook(const QString& wanted, IfPresent ifPresent) {
    QString error;
    QString path = wanted;
    const double ppi = screen() ? screen()->logicalDotsPerInchX() : 96.0;
    if (!db_ || !ExportMaterials(*db_, wanted, ppi, &error, ifPresent, &path, TitleBlockProjectName(ctx_.AppDir))) {
        ctx_.Ui->showMessage(QStringLiteral("导出失败：") + error, QStringLiteral("错误"), Icon::Critical);
        return false;
    }
    if (QFileInfo(path) != QFileInfo(wanted))
        ctx_.Ui->showMessage(QStringLiteral("报表“%1”已存在，本次报表保存为“%2”。")
                                 .arg(QDir::toNativeSeparators(wanted), QDir::toNativeSeparators(path)),
                             QStringLiteral("提示"), Icon::Information);
    // Remembered so that exportTo can tell this run's own reports from others when it asks about
    // replacing.
    written_ << path;
    // Without a program to open the workbook the user must still learn where it went.
    if (OpenDocument && !OpenDocument(path))
        ctx_.Ui->showMessage(QStringLiteral("报表已保存到：") + QDir::toNativeSeparators(path), QStringLiteral("提示"),
                             Icon::Information);
    return true;
}

void Tfrm_main::RzBB_ExcelClick() {
    const QString folder = ReportsFolder();
    const auto chosen = ctx_.Ui->chooseSaveFile(QStringLiteral("导出Excel"),
                                                folder + u'/' + drawingBaseName(ctx_.DrawingPath) + QStringLiteral(".xlsx"),
                                                QStringLiteral("Excel文件 (*.xlsx)"));
    // A cancelled dialog gives no value, and a blank name is treated the same way.
    if (!chosen || chosen->trimmed().isEmpty()) return;
    exportTo(*chosen);
}

void Tfrm_main::RzBB_closeClick() { close(); }

// Deletes by the ID in summaryKeys_, bound as a parameter. The tab is then read again whatever the
// statement did, so grid and keys show what the table holds, with the first row current.
void Tfrm_main::deleteSummaryRow() {
    const int r = Eh_CL->currentRow();
    if (!db_ || r < 0 || r >= int(summaryKeys_.size())) return;
    if (ctx_.Ui->ask(QStringLiteral("删除当前记录吗？"), QStringLiteral("确认"), AskButtons::YesNo) != Answer::Yes) return;
    ExecSql(*db_, *ctx_.Ui, QStringLiteral("DELETE FROM CLHZ WHERE ID=?"), {summaryKeys_[std::size_t(r)][0]});
    RzTC_CLChange(RzTC_CL->currentIndex());
}

void Tfrm_main::keyPressEvent(QKeyEvent* event) {
    // The modifier is tested as a bit, so Ctrl+Shift+Delete counts as well. A handled key is not
    // passed to the base class.
    if (event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier)) {
        deleteSummaryRow();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace qivo

int runQivo(const QStringList& arguments, CompanionAhead ahead) {
    CompanionStart start;
    if (!StartCompanion(start, arguments, ahead)) return 1;
    const CompanionContext& ctx = start.ctx;
    // The library is read on a connection of its own while the window is made.
    TakeOffAhead takeOff{std::move(ahead.drawing), std::async(std::launch::async, ReadMaterialLibrary, ctx.InstallRoot)};
    // The window measures its first text as it is made: fontconfig must have finished loading.
    if (ahead.fontConfig.joinable()) ahead.fontConfig.join();
    // The window takes a copy of the context but takes over the connection, so ctx remains usable
    // below while start.db is given away.
    qivo::Tfrm_main window(ctx, std::move(start.db));
    window.takeOffAhead(std::move(takeOff));
    start.boxes.setParent(&window);
    if (start.autorun) {
        // With nobody at the screen no program should be started for the workbook; writeWorkbook
        // skips opening when this is empty. A failed build or export ends with exit code 1.
        window.OpenDocument = nullptr;
        if (!window.FormShow()) return 1;
        const QString wanted = ReportsFolder() + u'/' + drawingBaseName(ctx.DrawingPath) + QStringLiteral(".xlsx");
        return window.exportNew(wanted) ? 0 : 1;
    }
    window.showMaximized();
    return QApplication::exec();
}
