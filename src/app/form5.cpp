/*
 * Shows an installation drawing in a window of its own, with its bill of materials and photos. A
 * name is resolved to drawingPath_, readFile loads that into view_, and showView copies the view's
 * box size and scroll state onto the widgets. view_ holds the real state: the mouse, the scroll
 * bars and the zoom combo change it first and then call showView. showing_ is set while code fills
 * the controls, so that their handlers do not answer. Closing the window reports returnTo_, taken
 * from the request in open(), to the closed hook.
 */
#include "app/form5.h"

#include "app/template_form_widgets.h"
#include "common/material_library.h"
#include "common/prompts.h"
#include "common/string_helpers.h"
#include "common/vb_numeric.h"

#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using template_forms::twips;

namespace {

constexpr int kScrollRange = 300;
const QString kDrawingTitle = QStringLiteral("安装图");
const QString kErrorTitle = QStringLiteral("错误!");
const QString kNoSource = QStringLiteral("数据源不存在！");

}  // namespace

// The drawing box Pic2: shows what the viewer painted, and hands the mouse to it.
class Form5Box final : public QWidget {
public:
    // Pic0 becomes the parent, so build() has to create it before this box.
    explicit Form5Box(Form5& form) : QWidget(form.Pic0), form_(form) {
        setObjectName(QStringLiteral("Pic2"));
        setMouseTracking(true);
        // With this attribute Qt does not clear the background before painting, so paintEvent must
        // cover the whole box itself; the white fill takes care of what the image does not reach.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.drawImage(0, 0, form_.view_.surface().constImage());
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) form_.view_.press(e->position().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // A release can change what the view shows, hence showView. The focus then goes to the
        // zoom combo, ready for a typed number.
        if (e->button() != Qt::LeftButton || !form_.view_.hasDrawing()) return;
        form_.view_.release(e->position().toPoint());
        form_.showView();
        form_.Combo1[1]->setFocus();
    }
    void mouseMoveEvent(QMouseEvent* e) override { form_.view_.move(e->position().toPoint()); }

private:
    Form5& form_;
};

// view_ is built from hooks_.sheet, because the parameter has been moved from by then. Members
// initialise in declaration order, so hooks_ must stay declared ahead of view_.
Form5::Form5(Form5Hooks hooks, QWidget* parent)
    : QWidget(parent, Qt::Window), hooks_(std::move(hooks)), view_(hooks_.sheet) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(kDrawingTitle);
    build();
    resize(twips(13740), twips(8040));
}

Form5::~Form5() = default;

void Form5::build() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* bar = new QHBoxLayout(Frame1);
    bar->setContentsMargins(4, 2, 4, 2);
    const auto tool = [this](const QString& name, const QString& text, const QString& tip) {
        auto* b = new QToolButton(Frame1);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(tip);
        return b;
    };
    const auto button = [this](const QString& name, const QString& text, const QString& tip) {
        auto* b = new QPushButton(text, Frame1);
        b->setObjectName(name);
        b->setToolTip(tip);
        b->setAutoDefault(false);
        b->setFixedWidth(28);
        return b;
    };
    Command5 = tool(QStringLiteral("Command5"), QStringLiteral("⟲"), QStringLiteral("返回原始安装图"));
    for (int i = 0; i < 2; ++i) {
        Combo1[std::size_t(i)] = new QComboBox(Frame1);
        Combo1[std::size_t(i)]->setObjectName(QStringLiteral("Combo1_%1").arg(i));
        Combo1[std::size_t(i)]->setEditable(true);
        Combo1[std::size_t(i)]->setInsertPolicy(QComboBox::NoInsert);
        Combo1[std::size_t(i)]->installEventFilter(this);
    }
    Combo1[0]->setMinimumWidth(240);
    Combo1[1]->addItems(InstallZoomTexts());
    // The typed number is the zoom: "1" must not complete to "100".
    Combo1[1]->setCompleter(nullptr);
    Combo1[1]->setFixedWidth(64);
    Command3 = button(QStringLiteral("Command3"), QStringLiteral("+"), QStringLiteral("调相关部件图"));
    Command1 = button(QStringLiteral("Command1"), QStringLiteral("A"), QStringLiteral("调全部安装图"));
    Command2 = button(QStringLiteral("Command2"), QStringLiteral("B"), QStringLiteral("调全部部件图"));
    Label1 = new QLabel(QStringLiteral("比例"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    File1 = new QListWidget(Frame1);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setFixedSize(160, 44);
    Command4 = tool(QStringLiteral("Command4"), QStringLiteral("照片"), QStringLiteral("照片管理"));
    Image1 = tool(QStringLiteral("Image1"), QStringLiteral("材料"), QStringLiteral("当前工程模板的实际材料"));
    for (QWidget* w : std::initializer_list<QWidget*>{Command5, Combo1[0], Command3, Command1, Command2, Label1, Combo1[1],
                                                      File1, Command4, Image1})
        bar->addWidget(w);
    bar->addStretch(1);
    // Closing as Esc does: back to the form the drawing was opened from.
    CloseButton = tool(QStringLiteral("CloseButton"), QStringLiteral("关闭"), QStringLiteral("关闭安装图（Esc）"));
    connect(CloseButton, &QToolButton::clicked, this, &QWidget::close);
    bar->addWidget(CloseButton);
    layout->addWidget(Frame1);

    auto* area = new QHBoxLayout;
    area->setSpacing(0);
    Pic0 = new QWidget(this);
    Pic0->setObjectName(QStringLiteral("Pic0"));
    Pic0->setAutoFillBackground(true);
    Pic0->installEventFilter(this);
    // Pic2, Image2 and the bill grid lie in Pic0 without a layout and may overlap. Their places
    // and sizes are set by hand in showView, layoutArea and File1_Click, and raise() decides which
    // one is on top.
    Pic2 = new Form5Box(*this);
    Image2 = new QLabel(Pic0);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setScaledContents(true);
    Image2->hide();
    MSHFlexGrid1 = new QTableWidget(Pic0);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->horizontalHeader()->hide();
    MSHFlexGrid1->verticalHeader()->hide();
    MSHFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSHFlexGrid1->hide();
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    area->addWidget(Pic0, 1);
    area->addWidget(VScroll1);
    layout->addLayout(area, 1);
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    layout->addWidget(HScroll1);
    for (QScrollBar* s : {HScroll1, VScroll1}) {
        s->setRange(0, kScrollRange);
        s->setEnabled(false);
        // valueChanged also fires when showView sets the bars from the view. Without the showing_
        // test that would scroll the view again, with one bar still at its old value.
        connect(s, &QScrollBar::valueChanged, this, [this] {
            if (showing_ || !view_.hasDrawing()) return;
            view_.scrollTo(HScroll1->value(), VScroll1->value());
            showView();
        });
    }

    connect(Command5, &QToolButton::clicked, this, &Form5::Command5_Click);
    connect(Command1, &QPushButton::clicked, this, &Form5::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form5::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form5::Command3_Click);
    connect(Command4, &QToolButton::clicked, this, &Form5::Command4_Click);
    connect(Image1, &QToolButton::clicked, this, &Form5::Image1_Click);
    connect(Combo1[0], &QComboBox::activated, this, [this] {
        if (!showing_) Command5_Click();
    });
    connect(Combo1[1], &QComboBox::activated, this, [this] {
        if (!showing_) Combo1_1_Click();
    });
    connect(File1, &QListWidget::itemClicked, this, [this] { File1_Click(); });
    connect(MSHFlexGrid1, &QTableWidget::cellClicked, this, [this](int row, int column) {
        // A click on the caption row widens the name or the size column.
        if (row == 0 && column == 1) MSHFlexGrid1->setColumnWidth(1, twips(3000));
        if (row == 0 && column == 2) MSHFlexGrid1->setColumnWidth(2, twips(5000));
    });
    showing_ = true;
    Combo1[1]->setCurrentIndex(kInstallZoomStartIndex);
    showing_ = false;
}

// The converted name serves the combo and the bill, while the file is looked up by the name as it
// came. A path that is not found becomes empty, which readFile reports. The window is shown before
// layoutArea so that Pic0 has its laid-out size when the view is told of it, and the view knows
// that size before the drawing is read.
void Form5::open(const InstallViewRequest& request) {
    returnTo_ = request.returnTo;
    showing_ = true;
    Combo1[0]->clear();
    Combo1[0]->addItem(FullWidthToSlash(request.name));
    Combo1[0]->setCurrentIndex(0);
    showing_ = false;
    fillBill(FullWidthToSlash(request.name));
    fillPhotos(request.photoFolderName);
    hidePhoto();
    const auto path = InstallDrawingFile(hooks_.appDir, request.name, &partDrawing_);
    drawingPath_ = path.value_or(QString());
    // A minimised window is restored to normal size even when the request asks for a maximised
    // one.
    if (isMinimized()) showNormal();
    else if (request.maximised) showMaximized();
    else show();
    raise();
    activateWindow();
    layoutArea();
    readFile();
    Combo1[1]->setFocus();
}

// A missing file gives only a status line, a file the view cannot read gives a message box.
// Neither failure reaches showView or clears the zoom text.
bool Form5::readFile() {
    if (drawingPath_.isEmpty() || !QFileInfo::exists(drawingPath_)) {
        if (hooks_.showStatus) hooks_.showStatus(kNoSource);
        return false;
    }
    if (!view_.read(drawingPath_)) {
        if (hooks_.prompts) hooks_.prompts->showMessage(QStringLiteral("窗体比例失调"), kErrorTitle, Icon::Critical);
        return false;
    }
    showing_ = true;
    Combo1[1]->setEditText(QString());
    showing_ = false;
    showView();
    return true;
}

void Form5::showView() {
    showing_ = true;
    // The photo label is resized together with the drawing box so that a photo on show keeps
    // covering it.
    Pic2->resize(view_.boxPixels());
    Image2->resize(view_.boxPixels());
    HScroll1->setEnabled(view_.scrollBarsEnabled());
    VScroll1->setEnabled(view_.scrollBarsEnabled());
    HScroll1->setValue(view_.hScroll());
    VScroll1->setValue(view_.vScroll());
    showing_ = false;
    Pic2->update();
}

void Form5::layoutArea() {
    view_.setAreaPixels(Pic0->size());
    showView();
    const int rows = MSHFlexGrid1->rowCount();
    const int rowHeight = std::max(MSHFlexGrid1->verticalHeader()->minimumSectionSize(), 20);
    // Room for one row more than the bill has, but no taller than the window allows and never less
    // than one row. With a row height of 20, 5 rows ask for 6 * 20 = 120 pixels.
    const int height = std::min((rows + 1) * rowHeight, std::max(this->height() - Frame1->height() - 50, rowHeight));
    int width = 4;
    for (int c = 0; c < MSHFlexGrid1->columnCount(); ++c) width += MSHFlexGrid1->columnWidth(c);
    // Right-aligned with a gap of 8: in an area 900 wide, a grid 304 wide starts at 900 - 304 - 8
    // = 588. A grid too wide for the area starts at 0.
    MSHFlexGrid1->setGeometry(std::max(0, Pic0->width() - width - 8), 0, width, height);
}

// Works from the combo's current text, so a typed name opens just as a chosen one does, and the
// same name again reloads its drawing. The zoom text is cleared here too, since readFile does so
// only on success.
void Form5::Command5_Click() {
    hidePhoto();
    const QString name = Combo1[0]->currentText();
    drawingPath_ = InstallDrawingFile(hooks_.appDir, name, &partDrawing_).value_or(QString());
    readFile();
    Combo1[1]->setEditText(QString());
    Combo1[1]->setFocus();
}

// Only the list changes: the drawing on show stays until a name is chosen or Enter is pressed in
// the combo. Command2_Click does the same for the other kind of drawing.
void Form5::Command1_Click() {
    showing_ = true;
    Combo1[0]->clear();
    Combo1[0]->addItems(InstallDrawingNames(hooks_.appDir, false));
    showing_ = false;
}

void Form5::Command2_Click() {
    showing_ = true;
    Combo1[0]->clear();
    Combo1[0]->addItems(InstallDrawingNames(hooks_.appDir, true));
    showing_ = false;
}

// The current text must name an existing drawing, but the related numbers come from the records of
// the drawing on show. Without any numbers the list stays untouched.
void Form5::Command3_Click() {
    const QString current = Combo1[0]->currentText();
    bool part = false;
    if (!InstallDrawingFile(hooks_.appDir, current, &part)) {
        if (hooks_.showStatus) hooks_.showStatus(kNoSource);
        return;
    }
    QStringList list;
    for (int i = 0; i < Combo1[0]->count(); ++i) list << Combo1[0]->itemText(i);
    const QStringList numbers = RelatedDrawingNumbers(view_.records());
    if (numbers.isEmpty()) return;
    showing_ = true;
    Combo1[0]->clear();
    Combo1[0]->addItems(WithRelatedDrawings(list, current, !part, numbers));
    // Refilling an emptied combo selects its first item, so the name that stood there is put back.
    Combo1[0]->setEditText(current);
    showing_ = false;
}

// The text is read as a number and rounded to a whole zoom; 0, which an empty text gives, is
// ignored. Afterwards the mouse pointer is moved to the view's centre point.
void Form5::Combo1_1_Click() {
    if (!view_.hasDrawing()) return;
    const int z = int(vbRound(Val(Combo1[1]->currentText())));
    if (z == 0) return;
    view_.zoom(z);
    showView();
    QCursor::setPos(Pic2->mapToGlobal(view_.centrePixel()));
}

// Selecting an index in code does not emit activated, so the zoom handler is called directly. It
// runs before the photo is laid over Pic2, because the photo takes over the box's geometry. A file
// that does not load as a picture leaves the new zoom in place.
void Form5::File1_Click() {
    QListWidgetItem* item = File1->currentItem();
    if (!item) return;
    Combo1[1]->setCurrentIndex(kInstallZoomOneIndex);
    Combo1_1_Click();
    const QString file = QDir(photoFolder_).filePath(item->text());
    QPixmap photo;
    if (!QFileInfo(file).isFile() || !photo.load(file)) return;
    Image2->setPixmap(photo);
    Image2->setGeometry(Pic2->geometry());
    Image2->show();
    Image2->raise();
}

void Form5::Command4_Click() {
    if (!photoFolder_.isEmpty() && hooks_.openFolder) hooks_.openFolder(photoFolder_);
}

// The layout is redone at each showing, so columns widened by a click on the captions get their
// room then.
void Form5::Image1_Click() {
    MSHFlexGrid1->setVisible(!MSHFlexGrid1->isVisible());
    if (MSHFlexGrid1->isVisible()) {
        layoutArea();
        MSHFlexGrid1->raise();
    }
}

// A failed bill query leaves a grid with 5 columns and no rows. The widths are set on each call,
// which undoes an earlier widening.
void Form5::fillBill(const QString& name) {
    MSHFlexGrid1->clear();
    const auto bill = installationBill(hooks_.companionDatabase, name);
    const int rows = bill.ok ? int(bill.rows.size()) : 0;
    MSHFlexGrid1->setRowCount(rows);
    MSHFlexGrid1->setColumnCount(5);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(bill.rows[std::size_t(r)][std::size_t(c)]);
            item->setTextAlignment(Qt::AlignCenter);
            MSHFlexGrid1->setItem(r, c, item);
        }
    const int widths[] = {450, 1500, 2000, 450, 450};
    for (int c = 0; c < 5; ++c) MSHFlexGrid1->setColumnWidth(c, twips(widths[c]));
}

// An empty photoFolder_ stands for no photos: the list stays empty and Command4_Click does
// nothing.
void Form5::fillPhotos(const QString& photoFolderName) {
    File1->clear();
    photoFolder_ = photoFolderName.isEmpty() ? QString() : PhotoFolder(hooks_.appDir, photoFolderName).value_or(QString());
    if (!photoFolder_.isEmpty()) File1->addItems(PhotoFiles(photoFolder_));
}

void Form5::hidePhoto() {
    Image2->clear();
    Image2->hide();
}

bool Form5::eventFilter(QObject* watched, QEvent* event) {
    // The drawing area changed size: the box is laid out again and the drawing read afresh.
    if (watched == Pic0 && event->type() == QEvent::Resize && isVisible() && !isMinimized()) layoutArea();
    // Enter in either combo does what choosing from its list does.
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return) {
        if (watched == Combo1[0]) Command5_Click();
        if (watched == Combo1[1]) Combo1_1_Click();
    }
    return QWidget::eventFilter(watched, event);
}

// The escape hook runs before close(), so it comes ahead of the closed hook that closeEvent calls.
void Form5::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (hooks_.escape) hooks_.escape();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Esc, the close button and the title bar all pass through here, so the way back needs no handling
// of its own in each.
void Form5::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (hooks_.closed) hooks_.closed(returnTo_);
}
