// The library panel shzp(PanelId::Library), the template-parameter panel shzp(PanelId::TemplateParameters) and the attribute panel
// shzp(PanelId::Attributes) of the main window (see form1_library_panels.h).
#include "window/floating_panel.h"
#include "editing/editor_panels.h"
#include "window/form1.h"
#include "window/panel_widgets.h"
#include "templates/templates_state.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSizePolicy>
#include <QTableWidget>

// Builds the library, template-parameter and attribute panels, and gives the lists and the preview
// in the library panel their event handling. LibraryList and PreviewBox turn raw mouse, key and
// focus events into signals, so that the code reacting to them can stay outside the widgets. The
// builder fills the panels one after another and stores the widgets in libraryPanels. The first
// two panels draw on one shared PanelWidgets set, which makes the order of taking controls and
// placing the rest matter; the third has a set of its own.
void LibraryList::mousePressEvent(QMouseEvent* e) {
    QListWidget::mousePressEvent(e);
    // Sent after the base class has handled the press, so a receiver finds the current row and
    // selection already updated.
    emit mousePressed(e->button(), e->modifiers());
}

// The base class runs first here too, so for a left click the list's own clicked signals come
// before mouseReleased.
void LibraryList::mouseReleaseEvent(QMouseEvent* e) {
    QListWidget::mouseReleaseEvent(e);
    emit mouseReleased(e->button(), e->modifiers());
}

// Return and keypad Enter end here: the base class does not see them, so the list adds no
// activation of its own to enterPressed. Other keys keep their usual list behaviour, such as
// moving the selection.
void LibraryList::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        emit enterPressed();
        return;
    }
    QListWidget::keyPressEvent(e);
}

void LibraryList::focusInEvent(QFocusEvent* e) {
    QListWidget::focusInEvent(e);
    emit focused();
}

// The preview takes its mouse events: the panel under it would otherwise take a click for
// docking and a double click for hiding itself.
void PreviewBox::mousePressEvent(QMouseEvent* e) { e->accept(); }

void PreviewBox::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    emit mouseReleased(e->button(), e->modifiers());
}

// Qt delivers a double click as press, release, double click, release, so a receiver gets
// mouseReleased both before and after doubleClicked and must cope with the two releases.
void PreviewBox::mouseDoubleClickEvent(QMouseEvent* e) {
    e->accept();
    emit doubleClicked();
}

void Form1::buildLibraryPanels() {
    LibraryPanelControls& c = libraryPanels;

    FloatingPanel* lib = makePanel(PanelId::Library, QStringLiteral("元素及符号库"));
    // The controls the editor dresses on both panels (LibraryPanels); the template panel's
    // are moved there as its layout takes them.
    PanelWidgets made = PanelWidgets::make<LibraryPanels>(lib);
    // Their captions are the descriptor's.
    const auto label = [&made, &c](int i) { c.Label6[std::size_t(i)] = made.take<QLabel>(ControlName("Label6", i)); };
    // Fills one slot of Command2 from the shared set; a slot must be filled before a layout reads
    // it. Slots 1 and 2 go to the library panel, 0 and 3 to the template panel.
    const auto button = [&made, &c](int i) { c.Command2[std::size_t(i)] = made.take<QPushButton>(ControlName("Command2", i)); };
    auto* roots = new QHBoxLayout;
    auto* seleGroup = new QButtonGroup(lib);
    const QStringList rootCaptions{QStringLiteral("元素"), QStringLiteral("符号"), QStringLiteral("定额")};
    for (int i = 0; i < 3; ++i) {
        c.sele[std::size_t(i)] = named(new QRadioButton(rootCaptions[i], lib), QStringLiteral("sele_%1").arg(i));
        seleGroup->addButton(c.sele[std::size_t(i)], i);
        roots->addWidget(c.sele[std::size_t(i)]);
    }
    // An exclusive group starts with nothing checked, so the first root is chosen here.
    c.sele[0]->setChecked(true);
    lib->body()->addLayout(roots);
    c.Label6[9] = made.take<QLabel>(QStringLiteral("Label6_9"));
    c.Label6[9]->setStyleSheet(QStringLiteral("color:#a00000; font-weight:bold;"));
    // The panel keeps its size while the user aims at its buttons: the message line keeps
    // its room when empty or hidden, and the folder box does not widen with a long name.
    c.Label6[9]->setWordWrap(true);
    // Room for two wrapped lines and 2 spare pixels: a line spacing of 15 gives a height of 32.
    c.Label6[9]->setFixedSize(240, 2 * c.Label6[9]->fontMetrics().lineSpacing() + 2);
    // sizePolicy() returns a copy, so the changed policy has to be set back on the label to take
    // effect.
    QSizePolicy keepRoom = c.Label6[9]->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    c.Label6[9]->setSizePolicy(keepRoom);
    lib->body()->addWidget(c.Label6[9]);
    c.Com1_1 = named(new QComboBox(lib), QStringLiteral("Com1_1"));
    c.Com1_1->setEditable(true);
    // Typed text is a search key; without NoInsert, pressing Enter would add it to the folder
    // entries.
    c.Com1_1->setInsertPolicy(QComboBox::NoInsert);
    c.Com1_1->setToolTip(QStringLiteral("选择子目录，或输入名称的拼音首字母后按回车查找"));
    c.Com1_1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c.Com1_1->setFixedWidth(240);
    lib->body()->addWidget(c.Com1_1);
    c.File2 = named(new LibraryList(lib), QStringLiteral("File2"));
    c.filelist = named(new LibraryList(lib), QStringLiteral("filelist"));
    for (LibraryList* l : {c.File2, c.filelist}) {
        l->setFixedSize(240, 170);
        lib->body()->addWidget(l);
    }
    // Both lists have the same size and adjoining places in the layout, so swapping which one is
    // shown leaves the panel's height unchanged.
    c.filelist->hide();
    c.Pic2 = named(new PreviewBox(lib), QStringLiteral("Pic2"));
    // The same width of 240 as the message line, folder box and lists, so the column keeps one
    // width.
    c.Pic2->setFixedSize(240, 180);
    c.Pic2->setFrameShape(QFrame::Box);
    c.Pic2->setStyleSheet(QStringLiteral("background:white;"));
    lib->body()->addWidget(c.Pic2);
    auto* libButtons = new QHBoxLayout;
    button(1);
    button(2);
    libButtons->addWidget(c.Command2[1]);
    libButtons->addWidget(c.Command2[2]);
    lib->body()->addLayout(libButtons);
    // The calculators of a pipeline template, found without knowing the right click.
    c.civilCalculators = named(new QPushButton(QStringLiteral("人孔管沟计算"), lib), QStringLiteral("civilCalculators"));
    c.civilCalculators->setToolTip(QStringLiteral("打开「管道自动」模板的人孔、管沟参数计算（也可右击预览）"));
    lib->body()->addWidget(c.civilCalculators);

    FloatingPanel* tp = makePanel(PanelId::TemplateParameters, QStringLiteral("模板参数"));
    label(0);
    c.Label6[0]->setStyleSheet(QStringLiteral("font-weight:bold;"));
    tp->body()->addWidget(c.Label6[0]);
    auto* grid = new QGridLayout;
    label(2);
    c.Com1_0 = named(new QComboBox(tp), QStringLiteral("Com1_0"));
    label(1);
    c.ma1_0 = named(new QComboBox(tp), QStringLiteral("ma1_0"));
    c.ma1_0->setEditable(true);
    c.ma1_0->setInsertPolicy(QComboBox::NoInsert);
    label(3);
    label(4);
    for (QWidget* w : {static_cast<QWidget*>(c.Com1_0), static_cast<QWidget*>(c.ma1_0)}) w->setMinimumWidth(170);
    grid->addWidget(c.Label6[2], 0, 0);
    grid->addWidget(c.Com1_0, 0, 1);
    grid->addWidget(c.Label6[1], 1, 0);
    grid->addWidget(c.ma1_0, 1, 1);
    grid->addWidget(c.Label6[3], 2, 0);
    grid->addWidget(c.Label6[4], 2, 1);
    tp->body()->addLayout(grid);
    c.Check9 = made.take<QCheckBox>(QStringLiteral("Check9"));
    c.Check9->setText(QStringLiteral("块"));
    tp->body()->addWidget(c.Check9);
    auto* civil = new QHBoxLayout;
    auto* civilGroup = new QButtonGroup(tp);
    const QStringList civilCaptions{QStringLiteral("人孔"), QStringLiteral("手孔"), QStringLiteral("非管道"),
                                    QStringLiteral("管沟")};
    for (int i = 0; i < 4; ++i) {
        c.Option4[std::size_t(i)] = named(new QRadioButton(civilCaptions[i], tp), QStringLiteral("Option4_%1").arg(i));
        civilGroup->addButton(c.Option4[std::size_t(i)], i);
        // Hidden one by one, the buttons stay hidden when the panel opens, until each is shown
        // explicitly.
        c.Option4[std::size_t(i)]->hide();
        civil->addWidget(c.Option4[std::size_t(i)]);
    }
    tp->body()->addLayout(civil);
    // One parent for both material boxes, so that showing or hiding it acts on the two together.
    c.materialFrames = named(new QWidget(tp), QStringLiteral("materialFrames"));
    auto* frames = new QVBoxLayout(c.materialFrames);
    frames->setContentsMargins(0, 0, 0, 0);
    auto* joined = new QGroupBox(QStringLiteral("已连主材"), c.materialFrames);
    auto* added = new QGroupBox(QStringLiteral("添加主材"), c.materialFrames);
    c.Text21 = named(new QPlainTextEdit(joined), QStringLiteral("Text21"));
    c.Text22 = named(new QPlainTextEdit(added), QStringLiteral("Text22"));
    for (auto [box, text] : {std::pair{joined, c.Text21}, std::pair{added, c.Text22}}) {
        // With a fixed height a long list of materials scrolls inside its box instead of
        // stretching the panel.
        text->setFixedHeight(60);
        (new QVBoxLayout(box))->addWidget(text);
        frames->addWidget(box);
    }
    tp->body()->addWidget(c.materialFrames);
    auto* tpButtons = new QHBoxLayout;
    button(0);
    button(3);
    tpButtons->addWidget(c.Command2[0]);
    tpButtons->addWidget(c.Command2[3]);
    tp->body()->addLayout(tpButtons);
    // Must follow the last take from the set shared with the library panel. Controls of either
    // panel still untaken land at the foot of this one, so a new take belongs above this line.
    made.placeRest(tp->body());

    FloatingPanel* at = makePanel(PanelId::Attributes, QStringLiteral("模板元素处理"));
    // A separate set for this panel. No placeRest follows for it, so its controls are taken and
    // placed one by one below.
    PanelWidgets attributes = PanelWidgets::make<AttributePanelState>(at);
    c.Label49[0] = attributes.take<QLabel>(QStringLiteral("Label49_0"));
    at->body()->addWidget(c.Label49[0]);
    c.Grid1 = named(new QTableWidget(0, 5, at), QStringLiteral("Grid1"));
    c.Grid1->setHorizontalHeaderLabels({QStringLiteral("关键字"), QStringLiteral("属性"), QStringLiteral("线宽"),
                                        QStringLiteral("序号"), QStringLiteral("类型")});
    c.Grid1->verticalHeader()->hide();
    c.Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    c.Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // 2600 and 1400 twips; the other three columns are hidden.
    c.Grid1->setColumnWidth(0, 173);
    // At 15 twips to the pixel, 2600 / 15 gives 173 and 1400 / 15 gives 93, fractions dropped.
    c.Grid1->setColumnWidth(1, 93);
    // Hidden columns still hold their cells, so a row can carry its line width, number and type
    // unseen.
    for (int col = 2; col < 5; ++col) c.Grid1->setColumnHidden(col, true);
    // The two visible columns take 173 + 93 = 266 pixels; the other 24 leave room for the frame
    // and a scroll bar.
    c.Grid1->setFixedSize(290, 220);
    at->body()->addWidget(c.Grid1);
    // The role combo lies over the role cell it edits.
    c.sxxz = attributes.take<QComboBox>(QStringLiteral("sxxz"));
    // As a child of the viewport the combo shares the coordinates of the cell rectangles and is
    // clipped with the cells. No layout manages it, so its position has to be set to match the
    // cell being edited.
    c.sxxz->setParent(c.Grid1->viewport());
    auto* rename = new QHBoxLayout;
    c.Text24 = attributes.take<QLineEdit>(QStringLiteral("Text24"));
    c.Image6 = attributes.take<QPushButton>(QStringLiteral("Image6"));
    rename->addWidget(c.Text24);
    rename->addWidget(c.Image6);
    c.Picture2 = makeHelpPicture(at, QStringLiteral("Picture2"), QStringLiteral("以文本方式查看选定的模板文件"));
    rename->addWidget(c.Picture2);
    at->body()->addLayout(rename);
    auto* fileButtons = new QGridLayout;
    c.Command24 = attributes.take<QPushButton>(QStringLiteral("Command24"));
    c.Command25 = attributes.take<QPushButton>(QStringLiteral("Command25"));
    c.Command26 = attributes.take<QPushButton>(QStringLiteral("Command26"));
    c.Command27 = attributes.take<QPushButton>(QStringLiteral("Command27"));
    fileButtons->addWidget(c.Command24, 0, 0);
    fileButtons->addWidget(c.Command25, 0, 1);
    fileButtons->addWidget(c.Command26, 1, 0);
    fileButtons->addWidget(c.Command27, 1, 1);
    at->body()->addLayout(fileButtons);
    c.Label49[1] = attributes.take<QLabel>(QStringLiteral("Label49_1"));
    at->body()->addWidget(c.Label49[1]);
}
