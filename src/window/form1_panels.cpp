// The floating option panels of the main window: coordinate input, title-block data and
// the initial settings of paper, scale and frame.
#include "common/vb_numeric.h"
#include "window/canvas_panel.h"
#include "model/geometry.h"
#include "window/floating_panel.h"
#include "editing/editor_panels.h"
#include "window/form1.h"
#include "model/paper_setup.h"
#include "window/panel_widgets.h"
#include "tools/guy_wire_panel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QStringList kStages{QStringLiteral("可行性研究"), QStringLiteral("初步设计"), QStringLiteral("施工图设计"),
                          QStringLiteral("竣工图")};
const QString kSampleDesignUnit = QStringLiteral("XX电力勘察设计有限公司");
const QString kProjectSample = QStringLiteral("XX县XX年农网改造升级工程");

// Calls onEnter when Enter or Return is pressed in the watched widget.
class EnterFilter : public QObject {
public:
    EnterFilter(QObject* parent, std::function<void()> onEnter) : QObject(parent), onEnter_(std::move(onEnter)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                onEnter_();
                return true;
            }
        }
        return false;
    }

private:
    std::function<void()> onEnter_;
};

}  // namespace

void Form1::buildCoordinatePanel() {
    FloatingPanel* p = makePanel(PanelId::Coordinates, QStringLiteral("输入参数"));
    PanelWidgets made = PanelWidgets::make<CoordinateBoxes>(p);
    auto* grid = new QGridLayout;
    // Boxes 0..3 in the left column, 4..11 in the right one, as the hot keys expect.
    for (int i = 0; i < 12; ++i) {
        Lab[std::size_t(i)] = made.take<QLabel>(ControlName("Lab", i));
        TEX[std::size_t(i)] = made.take<QLineEdit>(ControlName("TEX", i));
        TEX[std::size_t(i)]->setText(QStringLiteral("0"));
        TEX[std::size_t(i)]->setMaximumWidth(80);
        const int row = i < 4 ? i : i - 4, col = i < 4 ? 0 : 2;
        grid->addWidget(Lab[std::size_t(i)], row, col);
        grid->addWidget(TEX[std::size_t(i)], row, col + 1);
    }
    Lab[0]->setText(QStringLiteral("&A起点X:"));
    p->body()->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    const QStringList captions{QStringLiteral("清除参数"), QStringLiteral("确   定")};
    for (int i = 0; i < 2; ++i) {
        SCM7[std::size_t(i)] = made.take<QPushButton>(ControlName("SCM7", i));
        SCM7[std::size_t(i)]->setText(captions[i]);
        buttons->addWidget(SCM7[std::size_t(i)]);
    }
    p->body()->addLayout(buttons);
    made.placeRest(p->body());
}

void Form1::buildTitleBlockPanel() {
    FloatingPanel* p = makePanel(PanelId::TitleBlock, QStringLiteral("初始化图框数据"));
    auto* form = new QFormLayout;
    const QStringList captions{QStringLiteral("设计单位"), QStringLiteral("审    定"), QStringLiteral("审    核"),
                               QStringLiteral("主要设计"), QStringLiteral("校    对"), QStringLiteral("制 图 人"),
                               QStringLiteral("设计证号"), QStringLiteral("工程名称")};
    for (int i = 0; i < 8; ++i) {
        auto* edit = new QLineEdit(p);
        edit->setObjectName(QStringLiteral("Text8_%1").arg(i));
        edit->setMinimumWidth(220);
        edit->installEventFilter(this);
        Text8[std::size_t(i)] = edit;
        form->addRow(captions[i], edit);
    }
    for (int i = 0; i < 2; ++i) {
        Combo17[std::size_t(i)] = new QComboBox(p);
        Combo17[std::size_t(i)]->setObjectName(QStringLiteral("Combo17_%1").arg(i));
        Combo17[std::size_t(i)]->setEditable(true);
        Combo17[std::size_t(i)]->addItems(kStages);
        Combo17[std::size_t(i)]->setCurrentText(QStringLiteral("施工图设计"));
        connect(Combo17[std::size_t(i)], &QComboBox::activated, this, [this, i] { Combo17_Click(i); });
    }
    form->addRow(QStringLiteral("工程阶段"), Combo17[0]);
    p->body()->addLayout(form);
    auto* buttons = new QHBoxLayout;
    auto* confirm = new QPushButton(QStringLiteral("确定"), p);
    confirm->setObjectName(QStringLiteral("Command5"));
    auto* close = new QPushButton(QStringLiteral("关闭"), p);
    close->setObjectName(QStringLiteral("Command8"));
    buttons->addWidget(confirm);
    buttons->addWidget(close);
    p->body()->addLayout(buttons);
    connect(confirm, &QPushButton::clicked, this, &Form1::Command5_Click);
    connect(close, &QPushButton::clicked, p, &QWidget::hide);
}

void Form1::buildPaperOptions(FloatingPanel* p) {
    auto* paperBox = new QGridLayout;
    paperGroup_ = new QButtonGroup(this);
    const QStringList papers = PaperCaptions();
    for (int i = 0; i < kPaperOptionCount; ++i) {
        auto* r = new QRadioButton(papers[i], p);
        r->setObjectName(QStringLiteral("PaperOption_%1").arg(i));
        PaperOptions[std::size_t(i)] = r;
        paperGroup_->addButton(r, i);
        paperBox->addWidget(r, i % 9, i / 9);
    }
    p->body()->addWidget(new QLabel(QStringLiteral("打印纸:"), p));
    p->body()->addLayout(paperBox);
    orientationGroup_ = new QButtonGroup(this);
    auto* orient = new QHBoxLayout;
    const QStringList orientations{QStringLiteral("横向打印"), QStringLiteral("纵向打印")};
    for (int i = 0; i < 2; ++i) {
        auto* r = new QRadioButton(orientations[i], p);
        r->setObjectName(QStringLiteral("Orientation_%1").arg(i));
        OrientationOptions[std::size_t(i)] = r;
        orientationGroup_->addButton(r, i);
        orient->addWidget(r);
    }
    p->body()->addLayout(orient);
}

void Form1::buildInitialSettingsPanel() {
    FloatingPanel* p = makePanel(PanelId::InitialSettings, QStringLiteral("初始化设置"));
    buildPaperOptions(p);
    auto* form = new QFormLayout;
    Combo13 = new QComboBox(p);
    Combo13->setObjectName(QStringLiteral("Combo13"));
    Combo13->setEditable(true);
    Combo13->addItems(ScaleChoices());
    Combo13->setCurrentIndex(-1);
    Combo13->setEditText(QStringLiteral("3000"));
    form->addRow(QStringLiteral("选择比例:"), Combo13);
    RealLength = new QLineEdit(QStringLiteral("891"), p);
    RealLength->setObjectName(QStringLiteral("RealLength"));
    auto* lengthRow = new QHBoxLayout;
    lengthRow->addWidget(RealLength);
    lengthRow->addWidget(new QLabel(QStringLiteral("米"), p));
    form->addRow(QStringLiteral("实际长度:"), lengthRow);
    Check8 = new QCheckBox(QStringLiteral("显示页面线"), p);
    Check8->setObjectName(QStringLiteral("Check8"));
    form->addRow(Check8);
    form->addRow(QStringLiteral("工程阶段"), Combo17[1]);
    p->body()->addLayout(form);
    auto* confirm = new QPushButton(QStringLiteral("确认"), p);
    confirm->setObjectName(QStringLiteral("InitConfirm"));
    p->body()->addWidget(confirm);

    PaperOptions[3]->setChecked(true);
    OrientationOptions[0]->setChecked(true);
    connect(paperGroup_, &QButtonGroup::idClicked, this, &Form1::PaperOption_Click);
    connect(orientationGroup_, &QButtonGroup::idClicked, this, &Form1::Orientation_Click);
    connect(Combo13, &QComboBox::activated, this, [this] { Combo13_Click(); });
    Combo13->installEventFilter(new EnterFilter(this, [this] { Combo13_Enter(); }));
    RealLength->installEventFilter(new EnterFilter(this, [this] { RealLength_Enter(); }));
    connect(Check8, &QCheckBox::toggled, this, [this] { blcsh_Click(true); });
    connect(confirm, &QPushButton::clicked, this, &Form1::InitConfirm_Click);
}

void Form1::buildGuyWirePanel() {
    FloatingPanel* p = makePanel(PanelId::GuyWire, QStringLiteral("拉线"));
    // The type, the caption and the strands stand one under the other, as listed.
    PanelWidgets made = PanelWidgets::make<GuyWirePanel>(p);
    made.placeRest(p->body());
}

void Form1::applySheetFromOptions() {
    WindowState& w = cx_.Window;
    SetPaperSizeFromOptions(w.PaperIndex, w.Orientation, cx_.View.SheetWidth, cx_.View.SheetHeight);
}

void Form1::refreshRealLength() {
    const QString text = RealLengthText(cx_.View.SheetWidth, Combo13->currentText().toDouble());
    RealLength->setText(text);
    cx_.Window.RealLengthText = text;
    cx_.Window.ScaleText = Combo13->currentText();
}

void Form1::PaperOption_Click(int Index) {
    cx_.Window.PaperIndex = Index;
    applySheetFromOptions();
    refreshRealLength();
    if (!Check8->isChecked()) cx_.View.SheetHeight = 0;
    redrawPage();
}

void Form1::Orientation_Click(int Index) {
    cx_.Window.Orientation = Index;
    applySheetFromOptions();
    refreshRealLength();
    if (!Check8->isChecked()) cx_.View.SheetHeight = 0;
    redrawPage();
}

void Form1::Combo13_Click() {
    Combo13->setEditText(Combo13->currentIndex() >= 0 ? Combo13->itemText(Combo13->currentIndex())
                                                      : QStringLiteral("3000"));
    applySheetFromOptions();
    refreshRealLength();
}

void Form1::Combo13_Enter() {
    const QString typed = Combo13->currentText();
    Combo13->setCurrentIndex(-1);
    Combo13->setEditText(ConfirmTypedScale(typed, prompts_));
    applySheetFromOptions();
    refreshRealLength();
}

void Form1::RealLength_Enter() {
    applySheetFromOptions();
    const ScaleFromLength r = ScaleFromRealLength(cx_.View.SheetWidth, RealLength->text(), prompts_);
    if (!r.Changed) return;
    Combo13->setCurrentIndex(-1);
    Combo13->setEditText(r.ScaleText);
    RealLength->setText(r.RealLengthText);
    cx_.Window.ScaleText = r.ScaleText;
    cx_.Window.RealLengthText = r.RealLengthText;
}

void Form1::InitConfirm_Click() {
    const QString scale = Combo13->currentText();
    editor().routeScaleSet(scale.isEmpty() ? QStringLiteral("2000") : scale);
    shzp[PanelId::InitialSettings]->hide();
    std::array<QString, 8> fields;
    for (int i = 0; i < 8; ++i) fields[std::size_t(i)] = Text8[std::size_t(i)]->text();
    if (!WriteTitleBlock(shippedPath(QStringLiteral("cs.txt")), fields, Combo17[1]->currentText()))
        prompts_.showMessage(QStringLiteral("图框数据文件cs.txt不能写入!"), QString(), Icon::Warning);
    Combo17[0]->setCurrentText(Combo17[1]->currentText());
    if (PageHasFrame(cx_.Doc)) {
        editor().drawingScaleConfirmed(Text6_0->text());
        return;
    }
    const WindowState& w = cx_.Window;
    const QString name = FrameTemplateName(w.PaperIndex, w.Orientation);
    // With the page lines off the sheet size is still the paper's, so the frame lands on it.
    int sheetWidth = cx_.View.SheetWidth, sheetHeight = cx_.View.SheetHeight;
    if (sheetHeight == 0) SetPaperSizeFromOptions(w.PaperIndex, w.Orientation, sheetWidth, sheetHeight);
    const FramePlacement placed =
        PlaceFrame(cx_.Doc, LoadSymbolTemplate(cx_.appDir(), name), sheetWidth, sheetHeight);
    if (placed == FramePlacement::TemplateMissing) {
        prompts_.showMessage(QStringLiteral("请先在维护中进行「图框设置」!"), QString());
        return;
    }
    showPageStatus();
    editor().drawingScaleConfirmed(Text6_0->text());
    // The new frame whole in view: the first sheet, where it was placed.
    cx_.View.ViewCentrePoint = {sheetWidth / 2, cx_.Doc.SheetExtent - sheetHeight / 2};
    const BoxRect sheet{0, cx_.Doc.SheetExtent, sheetWidth, cx_.Doc.SheetExtent - sheetHeight};
    selectZoomEntry(ZoomIndexShowing(cx_.View, cx_.Doc.SheetExtent, sheet));
    redrawPage();
}

void Form1::Text8_DblClick(int Index) {
    if (Index == 0) Text8[0]->setText(kSampleDesignUnit);
    else if (Index == 7) Text8[7]->setText(kProjectSample);
}

void Form1::Combo17_Click(int Index) {
    if (Index < 0 || Index > 1) return;
    Combo17[std::size_t(1 - Index)]->setCurrentText(Combo17[std::size_t(Index)]->currentText());
}

void Form1::Command5_Click() {
    // The frames and "cs.txt" are the template library's; the panel passes what was typed.
    std::array<QString, 8> fields;
    for (int i = 0; i < 8; ++i) fields[std::size_t(i)] = Text8[std::size_t(i)]->text();
    if (!editor().titleBlockConfirmed(fields, Combo17[0]->currentText(), Text6_0->text())) return;
    Combo17[1]->setCurrentText(Combo17[0]->currentText());
    shzp[PanelId::TitleBlock]->hide();
}

void Form1::showInitialSettings() {
    Check8->setChecked(true);
    shzp[PanelId::InitialSettings]->showAt(133, 533);   // (2000, 8000) twips
}

void Form1::collectDrawingSettings(DrawingSettings& settings) {
    settings.PaperIndex = P3Num(cx_.Window.PaperIndex);
    settings.ShowPageLines = Check8->isChecked();
    settings.ScaleText = Text6_0->text();
    settings.DrawingScale = cx_.View.DrawingScale;
    settings.UnitIndex = cx_.View.UnitIndex;
}

void Form1::applyDrawingSettings(const DrawingSettings& settings) {
    if (settings.PaperIndex >= 0 && settings.PaperIndex < kPaperOptionCount) {
        PaperOptions[std::size_t(settings.PaperIndex)]->setChecked(true);
        cx_.Window.PaperIndex = settings.PaperIndex;
    }
    editor().routeScaleSet(settings.ScaleText.toDouble() > 100 ? settings.ScaleText : QStringLiteral("3000"));
    cx_.View.DrawingScale = settings.DrawingScale;
    cx_.View.UnitIndex = int(settings.UnitIndex);
    // The zoom that follows an open centres on ViewCentrePoint: make that the drawing's
    // content, so an opened drawing shows what it holds rather than an empty part of the sheet.
    if (const std::optional<BoxRect> box = ContentBox(cx_.Doc.PageElements, cx_.Doc.PageCounts[std::size_t(cx_.Doc.CurrentPage)]))
        cx_.View.ViewCentrePoint = {box->Left / 2 + box->Right / 2, box->Top / 2 + box->Bottom / 2};
    // The coordinate scale and its unit show what the drawing says, so the next save keeps them.
    Canvas->Text5->setText(numberText(cx_.View.DrawingScale));
    Canvas->Com3->setCurrentIndex(std::clamp(cx_.View.UnitIndex, 0, Canvas->Com3->count() - 1));
    Canvas->Com3_LostFocus();
    {
        const QSignalBlocker block(Check8);
        Check8->setChecked(settings.ShowPageLines);
    }
    blcsh_Click(true);
}
