// The floating option panels of the main window: coordinate input, title-block data and
// the initial settings of paper, scale and frame.
#include "common/vb_numeric.h"
#include "window/canvas_panel.h"
#include "model/geometry.h"
#include "window/floating_panel.h"
#include "editing/editor_context.h"
#include "editing/drawing_setup_panels.h"
#include "editing/editor_panels.h"
#include "window/form1.h"
#include "model/paper_setup.h"
#include "window/panel_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

void Form1::buildCoordinatePanel() {
    FloatingPanel* p = makePanel(PanelId::Coordinates, QStringLiteral("输入参数"));
    PanelWidgets made = PanelWidgets::make<CoordinateBoxes>(p);
    auto* grid = new QGridLayout;
    // Boxes 0..3 in the left column, 4..11 in the right one, as the hot keys expect.
    for (int i = 0; i < 12; ++i) {
        Lab[std::size_t(i)] = made.take<QLabel>(ControlName("Lab", i));
        TEX[std::size_t(i)] = made.take<QLineEdit>(ControlName("TEX", i));
        TEX[std::size_t(i)]->setMaximumWidth(80);
        const int row = i < 4 ? i : i - 4, col = i < 4 ? 0 : 2;
        grid->addWidget(Lab[std::size_t(i)], row, col);
        grid->addWidget(TEX[std::size_t(i)], row, col + 1);
    }
    p->body()->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        SCM7[std::size_t(i)] = made.take<QPushButton>(ControlName("SCM7", i));
        buttons->addWidget(SCM7[std::size_t(i)]);
    }
    p->body()->addLayout(buttons);
    made.placeRest(p->body());
}

void Form1::buildTitleBlockPanel() {
    FloatingPanel* p = makePanel(PanelId::TitleBlock, QStringLiteral("初始化图框数据"));
    PanelWidgets made = PanelWidgets::make<TitleBlockPanel>(p);
    auto* form = new QFormLayout;
    const QStringList captions{QStringLiteral("设计单位"), QStringLiteral("审    定"), QStringLiteral("审    核"),
                               QStringLiteral("主要设计"), QStringLiteral("校    对"), QStringLiteral("制 图 人"),
                               QStringLiteral("设计证号"), QStringLiteral("工程名称")};
    for (int i = 0; i < 8; ++i) {
        QLineEdit* edit = made.take<QLineEdit>(ControlName("Text8", i));
        edit->setMinimumWidth(220);
        Text8[std::size_t(i)] = edit;
        form->addRow(captions[i], edit);
    }
    Combo17[0] = made.take<QComboBox>(QStringLiteral("Combo17_0"));
    Combo17[0]->setEditable(true);
    form->addRow(QStringLiteral("工程阶段"), Combo17[0]);
    p->body()->addLayout(form);
    auto* buttons = new QHBoxLayout;
    auto* close = made.take<QPushButton>(QStringLiteral("Command8"));
    buttons->addWidget(made.take<QPushButton>(QStringLiteral("Command5")));
    buttons->addWidget(close);
    p->body()->addLayout(buttons);
    made.placeRest(p->body());
    connect(close, &QPushButton::clicked, p, &QWidget::hide);
}

void Form1::buildInitialSettingsPanel() {
    FloatingPanel* p = makePanel(PanelId::InitialSettings, QStringLiteral("初始化设置"));
    PanelWidgets made = PanelWidgets::make<InitialSettingsPanel>(p);
    // The paper and the orientation are two groups of options, each in a frame of its own, so
    // that ticking one unticks only the others of its group.
    auto* papers = new QWidget(p);
    auto* paperBox = new QGridLayout(papers);
    paperBox->setContentsMargins(0, 0, 0, 0);
    const QStringList paperCaptions = PaperCaptions();
    for (int i = 0; i < kPaperOptionCount; ++i) {
        QRadioButton* r = made.take<QRadioButton>(ControlName("PaperOption", i));
        r->setText(paperCaptions[i]);
        PaperOptions[std::size_t(i)] = r;
        paperBox->addWidget(r, i % 9, i / 9);
    }
    p->body()->addWidget(new QLabel(QStringLiteral("打印纸:"), p));
    p->body()->addWidget(papers);
    auto* orientations = new QWidget(p);
    auto* orient = new QHBoxLayout(orientations);
    orient->setContentsMargins(0, 0, 0, 0);
    const QStringList orientationCaptions{QStringLiteral("横向打印"), QStringLiteral("纵向打印")};
    for (int i = 0; i < 2; ++i) {
        QRadioButton* r = made.take<QRadioButton>(ControlName("Orientation", i));
        r->setText(orientationCaptions[i]);
        OrientationOptions[std::size_t(i)] = r;
        orient->addWidget(r);
    }
    p->body()->addWidget(orientations);
    // Made side by side, the options of both groups unticked each other: the start is ticked
    // again now that each stands in its group.
    PaperOptions[std::size_t(kDefaultPaperIndex)]->setChecked(true);
    OrientationOptions[std::size_t(kLandscape)]->setChecked(true);

    auto* form = new QFormLayout;
    Combo13 = made.take<QComboBox>(QStringLiteral("Combo13"));
    // The scale shows as typed: its list opens where the user last chose.
    ShowTextAsTyped(Combo13);
    // The typed number is the scale: "1" must not complete to "1000".
    Combo13->setCompleter(nullptr);
    Combo13->setCurrentIndex(-1);
    Combo13->setEditText(InitialSettingsPanel{}.Combo13.Text);
    form->addRow(QStringLiteral("选择比例:"), Combo13);
    RealLength = made.take<QLineEdit>(QStringLiteral("RealLength"));
    auto* lengthRow = new QHBoxLayout;
    lengthRow->addWidget(RealLength);
    lengthRow->addWidget(new QLabel(QStringLiteral("米"), p));
    form->addRow(QStringLiteral("实际长度:"), lengthRow);
    Check8 = made.take<QCheckBox>(QStringLiteral("Check8"));
    Check8->setText(QStringLiteral("显示页面线"));
    form->addRow(Check8);
    Combo17[1] = made.take<QComboBox>(QStringLiteral("Combo17_1"));
    Combo17[1]->setEditable(true);
    form->addRow(QStringLiteral("工程阶段"), Combo17[1]);
    p->body()->addLayout(form);
    p->body()->addWidget(made.take<QPushButton>(QStringLiteral("InitConfirm")));
    made.placeRest(p->body());
}

void Form1::showPageLines(bool on) {
    if (!SetPageLines(editor().context(), on)) return;
    editor().refresh();
    redrawPage();
}

void Form1::showInitialSettings() {
    showPageLines(true);
    runEditor(ShowTickedRealLength);
    openPanel(PanelId::InitialSettings);
}

void Form1::collectDrawingSettings(DrawingSettings& settings) {
    CollectDrawingSettings(editor().context(), editor().routeScale(), settings);
}

void Form1::applyDrawingSettings(const DrawingSettings& settings) {
    EditorContext& cx = editor().context();
    ApplyDrawingSettings(cx, settings);
    editor().routeScaleSet(settings.ScaleText.toDouble() > 100 ? settings.ScaleText : QStringLiteral("3000"));
    // The coordinate scale and its unit show what the drawing says, so the next save keeps them.
    Canvas->Text5->setText(numberText(cx_.View.DrawingScale));
    Canvas->Com3->setCurrentIndex(std::clamp(cx_.View.UnitIndex, 0, Canvas->Com3->count() - 1));
    Canvas->Com3_LostFocus();
    runEditor(ApplyPageLines);
    redrawPage();
}
