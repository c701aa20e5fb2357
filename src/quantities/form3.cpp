/*
 * Shows the main-material rows in a read-only grid and edits one cell at a time in a line edit
 * laid over it. The rows live in editor_; the grid is only a picture of them that refreshGrid
 * redraws after a change. A pending edit is committed when the current cell moves, on Enter and
 * before each menu command that works on rows, while scrolling, resizing or closing drops it. Grid
 * rows count from 0 and editor_ rows from 1, so each crossing between the two adds or subtracts
 * one.
 */
#include "quantities/form3.h"

#include "common/prompts.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>

namespace {

// Sizes are given in twips; at 96 dpi 15 twips make one pixel.
constexpr int twips(int t) { return t / 15; }

}  // namespace

Form3::Form3(const QString& listPath, Prompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint),
      listPath_(listPath),
      prompts_(prompts) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("主材库"));
    // Set before the move below, which centres by rect(). Qt holds the resize event of a hidden
    // widget back until it is shown, so resizeEvent does not run before the grid exists.
    resize(twips(4515), twips(4320));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    VsflexGrid1 = new QTableWidget(this);
    VsflexGrid1->setObjectName(QStringLiteral("VsflexGrid1"));
    VsflexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VsflexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    VsflexGrid1->verticalHeader()->setVisible(false);
    VsflexGrid1->setContextMenuPolicy(Qt::NoContextMenu);  // the right button opens whggcs instead
    // Mouse presses arrive at the viewport and keys at the grid itself, so eventFilter has to
    // watch both.
    VsflexGrid1->viewport()->installEventFilter(this);
    VsflexGrid1->installEventFilter(this);

    txtedit = new QLineEdit(this);
    txtedit->setObjectName(QStringLiteral("txtedit"));
    txtedit->setFrame(false);
    txtedit->setContextMenuPolicy(Qt::NoContextMenu);
    txtedit->hide();
    txtedit->installEventFilter(this);

    buildMenu();

    // The current cell changes on the press and cellClicked follows on the release, so the edit of
    // the old cell is committed before the editor opens on the new one.
    connect(VsflexGrid1, &QTableWidget::cellClicked, this, [this] { VsflexGrid1_Click(); });
    connect(VsflexGrid1, &QTableWidget::currentCellChanged, this, &Form3::onCurrentCellChanged);
    connect(VsflexGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { VsflexGrid1_AfterScroll(); });
    connect(VsflexGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { VsflexGrid1_AfterScroll(); });
    connect(txtedit, &QLineEdit::returnPressed, this, [this] { VsflexGrid1_BeforeRowColChange(); });

    Form_Load();
}

void Form3::buildMenu() {
    whggcs = new QMenu(QStringLiteral("维护规格程式 &w"), this);
    whggcs->setObjectName(QStringLiteral("whggcs"));
    const auto item = [this](const char* name, const QString& caption, const QKeySequence& key) {
        QAction* a = whggcs->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        addAction(a);  // shortcuts work while the form has the focus, menu shown or not
        return a;
    };
    cr = item("cr", QStringLiteral("插入"), QKeySequence(Qt::CTRL | Qt::Key_I));
    del = item("del", QStringLiteral("删除"), QKeySequence(Qt::CTRL | Qt::Key_D));
    abc = whggcs->addSeparator();
    abc->setObjectName(QStringLiteral("abc"));
    zc = item("zc", QStringLiteral("同名检查"), QKeySequence(Qt::Key_F3));
    abcd = whggcs->addSeparator();
    abcd->setObjectName(QStringLiteral("abcd"));
    close_ = item("close", QStringLiteral("关闭"), QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(cr, &QAction::triggered, this, &Form3::cr_Click);
    connect(del, &QAction::triggered, this, &Form3::del_Click);
    connect(zc, &QAction::triggered, this, &Form3::zc_Click);
    connect(close_, &QAction::triggered, this, &Form3::close_Click);
}

void Form3::Form_Load() {
    if (!editor_.loadFile(listPath_)) {
        prompts_.showMessage(QStringLiteral("主材库文件不存在或无法读取：") + listPath_ +
                                 QStringLiteral("\n关闭本窗口时将新建该文件。"),
                             QStringLiteral("提示"), Icon::Information);
        // The failed load left no rows, and insertRow needs a row to copy; one blank row gives the
        // user something to start from.
        editor_.load({MainMaterialRow{}});
    }
    VsflexGrid1->setColumnCount(kMainMaterialColumns);
    VsflexGrid1->setHorizontalHeaderLabels(mainMaterialHeadings());
    // Widths in twips: 600 becomes 40 pixels and 1800 becomes 120.
    const int widths[kMainMaterialColumns] = {600, 600, 1200, 1800, 0};
    for (int c = 0; c < kMainMaterialColumns; ++c) VsflexGrid1->setColumnWidth(c, twips(widths[c]));
    VsflexGrid1->setColumnHidden(ColFlag, true);
    VsflexGrid1->setToolTip(QStringLiteral("右键可以任意插入删除主材"));
    txtedit->clear();
    editor_.setCurrentCell(1, ColModel);
    refreshGrid();
}

// Grid row r shows list row r + 1 (the heading is the header, not a row).
void Form3::refreshGrid() {
    // setRowCount and setCurrentCell can emit currentCellChanged; the flag makes
    // onCurrentCellChanged ignore it, so a redraw neither moves the editor's position nor starts
    // another commit.
    refreshing_ = true;
    // Spans follow from cell values, so the old ones go before the new ones are set.
    VsflexGrid1->clearSpans();
    VsflexGrid1->setRowCount(editor_.rowCount());
    for (int r = 1; r <= editor_.rowCount(); ++r) {
        for (int c = 0; c < kMainMaterialColumns; ++c) {
            QTableWidgetItem* it = VsflexGrid1->item(r - 1, c);
            // setRowCount keeps the items of surviving rows, so only new rows need items here.
            if (!it) {
                it = new QTableWidgetItem;
                it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                VsflexGrid1->setItem(r - 1, c, it);
            }
            it->setText(editor_.cell(r, c));
        }
    }
    for (const MergeSpan& s : editor_.mergeSpans()) VsflexGrid1->setSpan(s.row - 1, s.column, s.rowCount, 1);
    showCurrentCell();
    refreshing_ = false;
}

void Form3::showCurrentCell() {
    if (editor_.rowCount() > 0) VsflexGrid1->setCurrentCell(editor_.currentRow() - 1, editor_.currentColumn());
}

void Form3::VsflexGrid1_Click() {
    const int row = VsflexGrid1->currentRow();
    const int column = VsflexGrid1->currentColumn();
    if (row < 0 || column < 0) return;
    QTableWidgetItem* it = VsflexGrid1->item(row, column);
    // The rectangle is in viewport coordinates while txtedit is a child of the form, hence the
    // mapping on the next line.
    const QRect cellRect = VsflexGrid1->visualItemRect(it);
    const QPoint topLeft = VsflexGrid1->viewport()->mapTo(this, cellRect.topLeft());
    txtedit->setGeometry(QRect(topLeft, cellRect.size()));
    txtedit->setText(editor_.cell(row + 1, column));
    // Remembered separately because the current cell has already moved on by the time the text is
    // committed.
    editRow_ = row + 1;
    editColumn_ = column;
    txtedit->show();
    txtedit->raise();
    txtedit->setFocus();
}

bool Form3::VsflexGrid1_BeforeRowColChange() {
    if (txtedit->isHidden()) return true;  // isVisible() would also need the form shown
    // Read the text and hide the editor first: a further call during the message box or the redraw
    // then finds it hidden and returns at once. A refused text is dropped and the cell keeps its
    // old value.
    const QString text = txtedit->text();
    txtedit->clear();
    txtedit->hide();
    const bool taken = editor_.setCell(editRow_, editColumn_, text);
    if (!taken)
        prompts_.showMessage(invalidMainMaterialValueMessage(), QStringLiteral("提示"), Icon::Warning);
    else
        refreshGrid();
    return taken;
}

void Form3::onCurrentCellChanged(int row, int column, int, int) {
    if (refreshing_) return;
    // The new position must be stored before the commit, because the commit ends in refreshGrid,
    // which selects whatever cell editor_ holds; the other order would throw the selection back to
    // the old cell.
    if (row >= 0) editor_.setCurrentCell(row + 1, column);
    VsflexGrid1_BeforeRowColChange();
}

void Form3::VsflexGrid1_AfterScroll() {
    // The editor does not move with the cells, so a scroll abandons the edit instead of leaving it
    // over the wrong cell.
    txtedit->clear();
    txtedit->hide();
}

bool Form3::clickMergedCell(const QPoint& viewportPos) {
    const int row = VsflexGrid1->rowAt(viewportPos.y());
    const int column = VsflexGrid1->columnAt(viewportPos.x());
    if (row < 0 || column < 0 || VsflexGrid1->rowSpan(row, column) <= 1) return false;
    // The view would make the block's first row current; the row under the pointer is the
    // one the user means, and edits, inserts and deletes act on it.
    VsflexGrid1->setFocus(Qt::MouseFocusReason);
    // Moving the current cell commits an edit still open elsewhere, so it has to come before the
    // click handler reuses the line edit.
    VsflexGrid1->setCurrentCell(row, column);
    VsflexGrid1_Click();
    return true;
}

void Form3::VsflexGrid1_MouseDown(Qt::MouseButton button, const QPoint& globalPos) {
    if (button == Qt::RightButton) whggcs->popup(globalPos);
}

void Form3::cr_Click() {
    // insertRow copies the current row, so text still in the editor must reach the row first to be
    // part of the copy.
    VsflexGrid1_BeforeRowColChange();
    editor_.insertRow();
    refreshGrid();
}

void Form3::del_Click() {
    // Commit before deleting: editRow_ is a plain row number and would name a different row once
    // the rows below have moved up.
    VsflexGrid1_BeforeRowColChange();
    editor_.deleteRow();
    refreshGrid();
}

void Form3::zc_Click() {
    // The check compares stored names and models, so a model just typed has to be stored first.
    // The grid is redrawn only when the current row moved.
    VsflexGrid1_BeforeRowColChange();
    if (editor_.sameNameCheck(prompts_) == SameNameResult::MovedToDuplicate) refreshGrid();
}

void Form3::close_Click() {
    hide();
    // Qt delivers the close event to a hidden window too, so the list is still saved in
    // closeEvent.
    close();
}

void Form3::closeEvent(QCloseEvent* event) {
    txtedit->clear();  // a cell still being edited is not taken
    txtedit->hide();
    QString error;
    // Saving does not depend on whether anything was changed. A failure is reported but the form
    // closes all the same.
    if (!editor_.save(listPath_, &error))
        prompts_.showMessage(QStringLiteral("主材库保存失败：") + listPath_ + u'\n' + error, QStringLiteral("错误!"),
                             Icon::Critical);
    event->accept();
    // Emitted after the save, so that a listener reading the file gets the new rows.
    emit unloaded();
}

void Form3::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int top = VsflexGrid1->y();
    // The grid fills the form below its own top edge and is never lower than 8 pixels (120 twips).
    VsflexGrid1->setGeometry(0, top, width(), std::max(twips(120), height() - top));
    // Hiding is enough to abandon the edit, since VsflexGrid1_BeforeRowColChange ignores a hidden
    // editor.
    txtedit->hide();
}

void Form3::keyPressEvent(QKeyEvent* event) {
    // Serves Esc when the form itself has the key; the grid and the line edit are covered by
    // eventFilter.
    if (event->key() != Qt::Key_Escape) {
        QWidget::keyPressEvent(event);
        return;
    }
    emit escapePressed();
    close();
}

bool Form3::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        emit escapePressed();
        close();
        // Swallowed here, or the key could travel on to keyPressEvent and close the form a second
        // time.
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress && (watched == VsflexGrid1->viewport() || watched == txtedit)) {
        const auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::RightButton) {
            VsflexGrid1_MouseDown(me->button(), me->globalPosition().toPoint());
            // The view never sees the right press, so the current cell stays put: insert and
            // delete act on the current row, not on the one under the pointer.
            return true;
        }
        if (me->button() == Qt::LeftButton && watched == VsflexGrid1->viewport() && clickMergedCell(me->position().toPoint()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
