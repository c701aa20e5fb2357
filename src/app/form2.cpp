/*
 * Copies material rows from another drawing's template into the adjust form behind BorrowHost.
 * Command1_Click reads the drawing into records_ and fills the two combos; a choice there, or the
 * one made straight after reading, goes through ShowBorrowedTemplate into rows_, which showRows
 * puts on the grid. The copy buttons merge rows_ into the host's rows and close the form only when
 * the host accepts them. useSample_ decides whether the next read takes the sample drawing or asks
 * for a file, and showing_ mutes the combos while they are refilled.
 */
#include "app/form2.h"

#include "app/template_form_widgets.h"
#include "common/material_library.h"
#include "common/prompts.h"
#include "library/program_library.h"
#include "window/screen_fit.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

using template_forms::twips;

namespace {

const QString kBorrowTitle = QStringLiteral("借用其它工程自维附材");
const QColor kBlue(0, 0, 255), kRed(255, 0, 0), kYellow(255, 255, 0);
// Widths in twips, one per BorrowColumn. A width of 0 makes build() hide the column, so its data
// stays in rows_ and still goes to CopyBorrowedRows without being seen.
constexpr int kBorrowWidths[BorrowColumn::Count] = {250, 300, 4050, 500, 500, 800, 800, 300, 0, 300, 300, 0, 0, 500};

}  // namespace

Form2::Form2(const TemplateFormProgram& program, BorrowHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window), library_(program.library), prompts_(program.prompts), host_(host) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(kBorrowTitle);
    build();
}

void Form2::build() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* top = new QGridLayout(Frame1);
    const auto button = [this](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, Frame1);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    Command1 = button(QStringLiteral("Command1"), QStringLiteral("打开…"));
    Command1->setToolTip(QStringLiteral("读取其它工程的图纸"));
    Text1 = new QLineEdit(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->installEventFilter(this);
    Combo2 = new QComboBox(Frame1);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo1 = new QComboBox(Frame1);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    for (QComboBox* c : {Combo2, Combo1}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMinimumWidth(220);
    }
    Text3 = new QLineEdit(Frame1);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setReadOnly(true);
    Text3->setFixedWidth(80);
    Command2 = button(QStringLiteral("Command2"), QStringLiteral("累加"));
    Command4 = button(QStringLiteral("Command4"), QStringLiteral("替换"));
    Command5 = button(QStringLiteral("Command5"), QStringLiteral("全替"));
    Command3 = button(QStringLiteral("Command3"), QStringLiteral("取消"));
    top->addWidget(Command1, 0, 0);
    top->addWidget(Text1, 0, 1, 1, 7);
    top->addWidget(new QLabel(QStringLiteral("模板"), Frame1), 1, 0);
    top->addWidget(Combo2, 1, 1);
    top->addWidget(new QLabel(QStringLiteral("其它"), Frame1), 1, 2);
    top->addWidget(Combo1, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("编号"), Frame1), 1, 4);
    top->addWidget(Text3, 1, 5);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Command2, Command4, Command5, Command3}) buttons->addWidget(b);
    top->addLayout(buttons, 2, 0, 1, 8);
    layout->addWidget(Frame1);

    axGrid1 = new QTableWidget(this);
    axGrid1->setObjectName(QStringLiteral("axGrid1"));
    axGrid1->setColumnCount(BorrowColumn::Count);
    axGrid1->verticalHeader()->hide();
    axGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Wheel events reach the viewport rather than the table itself, so the filter has to sit
    // there.
    axGrid1->viewport()->installEventFilter(this);
    axGrid1->horizontalHeader()->setFixedHeight(twips(500));
    axGrid1->verticalHeader()->setDefaultSectionSize(twips(350));
    const BorrowRow captions = BorrowCaptions();
    for (int c = 0; c < BorrowColumn::Count; ++c) {
        auto* h = new QTableWidgetItem(captions[std::size_t(c)]);
        if (c >= 1 && c <= 10) {
            h->setTextAlignment(Qt::AlignCenter);
            h->setForeground(kBlue);
        }
        axGrid1->setHorizontalHeaderItem(c, h);
        axGrid1->setColumnWidth(c, twips(kBorrowWidths[c]));
        axGrid1->setColumnHidden(c, kBorrowWidths[c] == 0);
    }
    layout->addWidget(axGrid1, 1);

    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    connect(Combo2, &QComboBox::activated, this, [this](int i) {
        if (!showing_) ChooseTemplate(Combo2->itemText(i), true);
    });
    connect(Combo1, &QComboBox::activated, this, [this](int i) {
        if (!showing_) ChooseTemplate(Combo1->itemText(i), false);
    });
    connect(Command2, &QPushButton::clicked, this, [this] { CopyButton_Click(BorrowCopy::Add); });
    connect(Command4, &QPushButton::clicked, this, [this] { CopyButton_Click(BorrowCopy::Replace); });
    connect(Command5, &QPushButton::clicked, this, [this] { CopyButton_Click(BorrowCopy::ReplaceAll); });
    connect(Command3, &QPushButton::clicked, this, &Form2::Command3_Click);
}

QString Form2::samplePath() const { return QDir(library_.folder()).filePath(QStringLiteral("图纸/样板.tz")); }

// Emptying rows_ makes the copy buttons do nothing until a template has been shown. The sample
// flag is set afresh here and used up by the read at the end; that read comes after show(), so
// cancelling its file dialog leaves the form open with an empty grid.
void Form2::open() {
    useSample_ = QFileInfo(samplePath()).isFile();
    rows_.clear();
    showRows();
    // As wide as its columns need, whatever the twips ask: a width below the layout's would
    // grow at show and push the form past the screen's right edge.
    resize(std::max(twips(9500), minimumSizeHint().width()), std::max(height(), minimumSizeHint().height()));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->availableGeometry();
        // QRect::right() is left + width - 1, hence the + 1: on an area starting at 0 and 1920
        // wide it gives 1919, and the form ends 30 twips short of 1920.
        move(s.right() + 1 - twips(30) - frameGeometry().width(), s.top() + twips(450));
    }
    show();
    KeepOnScreen(*this);
    raise();
    activateWindow();
    Command1_Click();
}

// The sample flag serves one read, after which the button opens the file dialog. Cancelling
// returns before the records, combos or grid are touched. A failed read leaves the earlier path in
// Text1, but the lists are still rebuilt from what records_ then holds.
void Form2::Command1_Click() {
    QString path;
    if (useSample_) {
        path = samplePath();
        useSample_ = false;
    } else {
        const auto chosen = prompts_.chooseOpenFile(QStringLiteral("打开文件"),
                                                           QDir(library_.folder()).filePath(QStringLiteral("图纸")),
                                                           QStringLiteral("图纸文件 (*.tz)"));
        if (!chosen || chosen->isEmpty()) return;
        path = *chosen;
    }
    const BorrowRead read = ReadBorrowedDrawing(path, records_);
    if (!read.read) prompts_.showMessage(read.message, read.title, Icon::Warning);
    else Text1->setText(path);
    const BorrowLists lists = ListBorrowedTemplates(records_, host_.adjustedName(), host_.pickedRole());
    showing_ = true;
    Combo2->clear();
    Combo2->addItems(lists.sameName);
    Combo2->setEditText(lists.sameName.isEmpty() ? QString() : host_.adjustedName());
    Combo1->clear();
    Combo1->addItems(lists.others);
    Combo1->setEditText(QString());
    showing_ = false;
    // An index of 0 means no template is to be shown by itself; the number and the grid then stay
    // as they are until the user picks one.
    if (lists.shown) {
        Text3->setText(lists.number);
        ShowBorrowedTemplate(lists.shown);
    }
}

void Form2::Text1_DblClick() {
    if (Text1->text() == samplePath() || !QFileInfo(samplePath()).isFile()) return;
    useSample_ = true;
    Command1_Click();
}

// Both combos end here. The record's index is recovered from the item's text, so a change to the
// wording of the list items must keep them readable to BorrowedIndexOf.
void Form2::ChooseTemplate(const QString& item, bool) {
    const auto index = BorrowedIndexOf(item);
    if (!index) return;
    Text3->setText(BorrowedNumberLabel(records_, *index));
    ShowBorrowedTemplate(*index);
}

// The free function of the same name builds the rows, and needs the leading :: to be found from
// inside this member. It gets the library as two callbacks, for a standard list and for a
// material's names. Its rows are shown even when an error message follows.
void Form2::ShowBorrowedTemplate(int index) {
    bool libraryFailed = false;
    const QString library = library_.materialLibraryPath();
    const auto material = [&](const QString& code) -> std::optional<MaterialNames> {
        const MaterialLookup found = materialByCode(library, code);
        // A failed lookup and an unknown code both give nullopt, but only the failure sets the
        // flag that leads to the message.
        if (!found.ok) libraryFailed = true;
        if (!found.ok || found.rows.empty()) return std::nullopt;
        const MaterialRow& m = found.rows.front();
        return MaterialNames{m.MC + u' ' + m.GG, m.DW};
    };
    const auto standard = [this](const QString& n) { return LibraryTemplateList(library_, prompts_, n); };
    const BorrowedRows shown = ::ShowBorrowedTemplate(records_, index, standard, material, host_.adjustedList());
    rows_ = shown.rows;
    showRows();
    if (!shown.error.isEmpty() || libraryFailed)
        prompts_.showMessage(QStringLiteral("数据格式错误"), QStringLiteral("错误!"), Icon::Critical);
}

void Form2::showRows() {
    using namespace BorrowColumn;
    // Entry 0 of rows_ is left out, so grid row r shows rows_[r + 1]: 5 entries give 4 grid rows.
    // The size becomes an int before the subtraction, because an unsigned 0 - 1 would wrap instead
    // of giving the -1 that max turns into 0.
    const int rows = std::max(0, int(rows_.size()) - 1);
    axGrid1->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        const BorrowRow& row = rows_[std::size_t(r) + 1];
        for (int c = 0; c < Count; ++c) {
            auto* item = new QTableWidgetItem(row[std::size_t(c)]);
            if (c >= NameSpec && c <= Elevation) item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            if (c == Elevation) {
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
                item->setForeground(kBlue);
            }
            if (c == SelfMaintained) item->setForeground(kRed);
            if (c == NameSpec && r == 0) {
                item->setBackground(kRed);
                item->setForeground(kYellow);
            } else if (c == NameSpec && IsSelfMaintainedRow(row)) {
                item->setForeground(kBlue);
            }
            axGrid1->setItem(r, c, item);
        }
    }
    // The height follows the number of entries: 5 of them ask for 5 * 355 + 695 = 2470 twips under
    // Frame1, where the header takes 500 and the 4 grid rows 350 each.
    resize(width(), Frame1->sizeHint().height() + twips(int(rows_.size()) * 355 + 695));
}

void Form2::CopyButton_Click(BorrowCopy copy) {
    if (rows_.empty()) return;
    if (prompts_.ask(BorrowQuestion(copy, host_.pickedText()), QStringLiteral("请选择")) != Answer::Yes) return;
    // The merge works on a returned copy, so it reaches the host only through takeRows. When that
    // returns false the form stays open with its rows, and the copy can be tried again.
    std::vector<BorrowRow> adjust = host_.adjustRows();
    CopyBorrowedRows(copy, rows_, adjust);
    if (!host_.takeRows(adjust)) return;
    close();
    host_.backToAdjustForm();
}

void Form2::Command3_Click() {
    // Nothing was copied: the adjust form keeps its rows, saved or not, as they are.
    close();
    host_.backToAdjustForm();
}

// Esc ends in host_.escape(), where the cancel button ends in backToAdjustForm().
void Form2::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        host_.escape();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool Form2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1 && event->type() == QEvent::MouseButtonDblClick) {
        Text1_DblClick();
        return true;
    }
    // One wheel notch moves the grid by one row.
    if (watched == axGrid1->viewport() && event->type() == QEvent::Wheel) {
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        QScrollBar* bar = axGrid1->verticalScrollBar();
        // A negative delta is a turn towards the user and moves down one row. A sideways turn has
        // a delta of 0 and is swallowed; setValue stops at either end of the range.
        if (delta != 0) bar->setValue(bar->value() + (delta < 0 ? 1 : -1));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
