/*
 * Holds the canvas with its rulers, scroll bars, zoom list and scale controls, and keeps them in
 * step with one shared ViewState. A change is written to the view state first, then the surface
 * takes its transform from there, and only then are rulers and page redrawn. Zooming by list,
 * button, wheel or a resize of the canvas area ends in Combo1_Click, while scrolling ends in vh_1.
 * The callbacks to the rest of the program may be empty and are tested before they are called.
 */
#include "window/canvas_panel.h"

#include "common/app_paths.h"
#include "common/string_helpers.h"
#include "common/vb_numeric.h"
#include "paint/rulers.h"

#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr int kRulerThickness = 28;

// YHXY(0) above the canvas, YHXY(1) to its left.
class RulerBar final : public QWidget {
public:
    RulerBar(int index, ViewState& view, CanvasPanel& panel, QWidget* parent)
        : QWidget(parent), index_(index), view_(view), panel_(panel) {
        setObjectName(QStringLiteral("YHXY_%1").arg(index));
        // Without tracking, Qt sends moves only while a button is held.
        setMouseTracking(true);
        // The left ruler is 36 pixels wide, the top one 28 high.
        if (index == 0) setFixedHeight(kRulerThickness);
        else setFixedWidth(kRulerThickness + 8);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QColor face = palette().color(QPalette::Button);
        if (index_ == 0) PaintHorizontalRuler(p, view_, size(), face);
        else PaintVerticalRuler(p, view_, size(), face);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!panel_.RulerMouseMoved) return;
        // The ruler's own pixel serves as a canvas pixel because both start at the same edge of
        // their shared grid row or column. Only the coordinate along the ruler is passed on; the
        // other is 0.
        const WorldPoint w = view_.transform().toWorld(e->position().toPoint());
        panel_.RulerMouseMoved(index_, index_ == 0 ? w.X : 0, index_ == 1 ? w.Y : 0);
    }

private:
    int index_;
    ViewState& view_;
    CanvasPanel& panel_;
};

}  // namespace

CanvasPanel::CanvasPanel(DocumentState& doc, ViewState& view, Prompts& prompts, QWidget* parent)
    : QWidget(parent), doc_(doc), view_(view), prompts_(prompts) {
    setObjectName(QStringLiteral("CanvasPanel"));
    buildControls();
    // The indexes from the view state are clamped to the lists' entries, so a stored value out of
    // range selects the nearest one.
    Combo1[0]->setCurrentIndex(std::clamp(view_.ZoomIndex, 0, kZoomEntryCount - 1));
    Combo1[1]->setCurrentIndex(std::clamp(view_.RulerRatioIndex, 0, 2));
    Com3->setCurrentIndex(std::clamp(view_.UnitIndex, 0, 6));
    Text5->setText(numberText(view_.DrawingScale));
    ScaleLabel->setText(ScaleCaption(view_.DrawingScale, view_.UnitIndex));
}

void CanvasPanel::buildControls() {
    auto* top = new QHBoxLayout;
    top->setContentsMargins(2, 2, 2, 2);
    Combo1[0] = new QComboBox(this);
    Combo1[0]->setObjectName(QStringLiteral("Combo1_0"));
    Combo1[0]->addItems(ZoomListTexts());
    Combo1[0]->setToolTip(QStringLiteral("显示比例"));
    Combo1[1] = new QComboBox(this);
    Combo1[1]->setObjectName(QStringLiteral("Combo1_1"));
    Combo1[1]->addItems(RulerRatioTexts());
    Combo1[1]->setToolTip(QStringLiteral("标尺比例"));
    const char* captions[2] = {"放大", "缩小"};
    for (int i = 0; i < 2; ++i) {
        Command19[std::size_t(i)] = new QPushButton(QString::fromUtf8(captions[i]), this);
        Command19[std::size_t(i)]->setObjectName(QStringLiteral("Command19_%1").arg(i));
        connect(Command19[std::size_t(i)], &QPushButton::clicked, this, [this, i] { Command19_Click(i); });
    }
    Text5 = new QLineEdit(this);
    Text5->setObjectName(QStringLiteral("Text5"));
    Text5->setMaximumWidth(60);
    Com3 = new QComboBox(this);
    Com3->setObjectName(QStringLiteral("Com3"));
    Com3->addItems(UnitTexts());
    ScaleLabel = new QLabel(this);
    ScaleLabel->setObjectName(QStringLiteral("Label1_2"));
    for (QWidget* w : std::initializer_list<QWidget*>{Combo1[0], Command19[0], Command19[1], Combo1[1]})
        top->addWidget(w);
    top->addSpacing(12);
    for (QWidget* w : std::initializer_list<QWidget*>{Text5, Com3, ScaleLabel}) top->addWidget(w);
    top->addStretch(1);
    // Qt sends activated only for a user's choice, so setting an index in code runs no handler.
    connect(Combo1[0], &QComboBox::activated, this, [this] { Combo1_Click(0); });
    connect(Combo1[1], &QComboBox::activated, this, [this] { Combo1_Click(1); });
    connect(Text5, &QLineEdit::editingFinished, this, [this] { Text5_LostFocus(); });
    connect(Com3, &QComboBox::activated, this, [this] { Com3_LostFocus(); });

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addLayout(top);
    v->addLayout(buildCanvasGrid(), 1);
}

QGridLayout* CanvasPanel::buildCanvasGrid() {
    auto* grid = new QGridLayout;
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    YHXY[0] = new RulerBar(0, view_, *this, this);
    YHXY[1] = new RulerBar(1, view_, *this, this);
    CanvasArea = new QWidget(this);
    CanvasArea->setObjectName(QStringLiteral("CanvasArea"));
    CanvasArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    CanvasArea->setMinimumSize(50, 50);
    // The area is watched, not the panel, because its size is what remains for the canvas beside
    // the rulers and scroll bars.
    CanvasArea->installEventFilter(this);
    // The canvas is a child of the area but in no layout; layoutCanvas gives it its size.
    Pic1 = new CanvasWidget(surface_, CanvasArea);
    Pic1->move(0, 0);
    connect(Pic1, &CanvasWidget::wheelTurned, this, &CanvasPanel::ProcMouseWheel);
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    for (QScrollBar* bar : {VScroll1, HScroll1}) {
        bar->setRange(0, kScrollSteps);
        bar->setSingleStep(1);
        bar->setPageStep(30);
    }
    // valueChanged also comes when code calls setValue, hence the Work2 guard in syncScrollBars.
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
    grid->addWidget(YHXY[0], 0, 1);
    grid->addWidget(YHXY[1], 1, 0);
    grid->addWidget(CanvasArea, 1, 1);
    grid->addWidget(VScroll1, 1, 2);
    grid->addWidget(HScroll1, 2, 1);
    return grid;
}

bool CanvasPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == CanvasArea && event->type() == QEvent::Resize) {
        // The new size must be in the view state before the zoom is applied again.
        SetContainerPixels(view_, CanvasArea->size());
        Combo1_Click(0);
    }
    return QWidget::eventFilter(watched, event);
}

void CanvasPanel::layoutCanvas() {
    // The widget's size and the surface's transform both come from the view state and are set
    // together, before anything is drawn.
    Pic1->setCanvasSize(view_.CanvasPixels);
    surface_.transform = view_.transform();
}

void CanvasPanel::syncScrollBars() {
    const int saved = Work2;
    // While Work2 is 100 both scroll handlers return at once. Without it, setting a bar to 40
    // would scroll and repaint a view that is already in place. The earlier value is put back
    // afterwards.
    Work2 = 100;
    VScroll1->setEnabled(view_.ScrollBarsEnabled);
    HScroll1->setEnabled(view_.ScrollBarsEnabled);
    VScroll1->setValue(view_.VScrollValue);
    HScroll1->setValue(view_.HScrollValue);
    Work2 = saved;
}

void CanvasPanel::movePointerTo(QPoint canvasPx) {
    // Only a window the user is working in may have its pointer moved.
    if (Pic1->isVisible() && window()->isActiveWindow()) QCursor::setPos(Pic1->mapToGlobal(canvasPx));
}

void CanvasPanel::Combo1_Click(int Index) {
    // A new ruler ratio changes the sheet extent first, then goes on through the zoom below, which
    // works from that extent.
    if (Index == 1) {
        view_.RulerRatioIndex = Combo1[1]->currentIndex();
        doc_.SheetExtent = SheetExtentForRatioIndex(view_.RulerRatioIndex);
    }
    view_.ZoomIndex = Combo1[0]->currentIndex();
    // When ApplyZoom returns false there is no layout, no repaint and no callback.
    if (!ApplyZoom(view_, doc_.SheetExtent)) return;
    layoutCanvas();
    syncScrollBars();
    DrawRulers();
    RedrawPage();
    if (FollowTextEditor) FollowTextEditor();
    if (RemarkAfterRepaint) RemarkAfterRepaint();
}

void CanvasPanel::selectZoomIndex(int index) {
    // Combo1_Click reads the zoom from the list, so the list is set first and the handler called
    // by hand. An index of -1 becomes 0.
    Combo1[0]->setCurrentIndex(std::clamp(index, 0, kZoomEntryCount - 1));
    Combo1_Click(0);
}

void CanvasPanel::Command19_Click(int Index) {
    const bool zoomIn = Index == 0;
    // ScaleSelection gets the click first; when it returns true the view's zoom stays as it is.
    // Otherwise the next zoom is looked up, and no target means no change.
    if (!(ScaleSelection && ScaleSelection(zoomIn))) {
        const std::optional<int> to = ZoomButtonTarget(view_.ZoomFactor, zoomIn);
        if (to) selectZoomIndex(ZoomListIndexOf(*to));
    }
    // Any index but 0 counts as 1, which keeps the array access in range.
    QPushButton* b = Command19[std::size_t(Index == 0 ? 0 : 1)];
    if (b->isVisible() && window()->isActiveWindow()) QCursor::setPos(b->mapToGlobal(b->rect().center()));
    b->setFocus();
}

void CanvasPanel::VScroll1_Change() {
    // At zoom factor 1 the bars move nothing, and a value of 100 in Work2 means syncScrollBars is
    // setting them.
    if (view_.ZoomFactor == 1 || Work2 == 100) return;
    ScrollVertical(view_, doc_.SheetExtent, VScroll1->value());
    // Only the transform is renewed; the canvas keeps its size, so layoutCanvas is not needed.
    surface_.transform = view_.transform();
    vh_1();
}

void CanvasPanel::HScroll1_Change() {
    if (view_.ZoomFactor == 1 || Work2 == 100) return;
    ScrollHorizontal(view_, doc_.SheetExtent, HScroll1->value());
    surface_.transform = view_.transform();
    vh_1();
}

// The common end of both scroll handlers, to be called once the surface has the new transform.
// RemarkAfterRepaint comes after the page is redrawn, as it does after a zoom.
void CanvasPanel::vh_1() {
    if (FollowTextEditor) FollowTextEditor();
    DrawRulers();
    RedrawPage();
    if (RemarkAfterRepaint) RemarkAfterRepaint();
}

void CanvasPanel::ScrollToPoint() {
    // The leading :: names the free function, which takes the view and returns the pixel for the
    // pointer. Nothing is redrawn here, as the guard in syncScrollBars also keeps the bars'
    // handlers quiet.
    const QPoint px = ::ScrollToPoint(view_, doc_.SheetExtent);
    surface_.transform = view_.transform();
    syncScrollBars();
    movePointerTo(px);
}

void CanvasPanel::RedrawPage() {
    PaintContext cx = paintContext();
    ::RedrawPage(cx);
    Pic1->update();
    // The page check may delete records: it runs only now that no paint is in progress.
    if (painter_.RepairPending) {
        // The flag is cleared before the call, so a page check that redraws the page does not
        // start itself again.
        painter_.RepairPending = false;
        if (RunPageCheck) RunPageCheck();
    }
}

void CanvasPanel::DrawRulers() {
    // The rulers run along the canvas area and draw their ticks over the part the canvas
    // shows. Their length is never fixed to the canvas: a canvas that grew while the
    // sub-tool column was away would then hold the window wider than the screen when the
    // column comes back.
    YHXY[0]->update();
    YHXY[1]->update();
}

void CanvasPanel::Text5_LostFocus() {
    view_.DrawingScale = AcceptDrawingScale(Text5->text());
    // The box is rewritten with the accepted value, so it shows the scale in force and not what
    // was typed.
    Text5->setText(numberText(view_.DrawingScale));
    Com3_LostFocus();
}

void CanvasPanel::Com3_LostFocus() {
    view_.UnitIndex = Com3->currentIndex();
    // The caption depends on both scale and unit, so Text5_LostFocus ends here too.
    ScaleLabel->setText(ScaleCaption(view_.DrawingScale, view_.UnitIndex));
    DrawRulers();
}

void CanvasPanel::GJP1_DblClick() {
    const QString folder = AppDir.isEmpty() ? resolveAppDir() : AppDir;
    const QString path = resolveShippedPath(folder, QStringLiteral("GIS.jpg"));
    if (!FileExists(path)) {
        prompts_.showMessage(QStringLiteral("背景图片不存在,请把图片存为程序目录中的GIS.jpg:\n") + folder,
                             QStringLiteral("背景图片"));
        return;
    }
    // Each double click switches the picture on or off. An image that cannot be read stays null,
    // so the next double click tries to load it again.
    if (!surface_.background.isNull()) surface_.background = QImage();
    else surface_.background = QImage(path).convertToFormat(QImage::Format_RGB32);
    RedrawPage();
}

void CanvasPanel::ProcMouseWheel(int delta, QPoint px) {
    // A pick list that takes the wheel keeps it from zooming.
    if (WheelToPickList && WheelToPickList(delta)) return;
    // The view stays centred on the point under the pointer.
    view_.ViewCentrePoint = view_.transform().toWorld(px);
    selectZoomIndex(WheelZoomIndex(Combo1[0]->currentIndex(), delta));
    view_.WheelZoomed = -1;
    // The transform is read again after the zoom, so the pointer lands where the same drawing
    // point now lies. At factor 1 or below it is not moved.
    if (view_.ZoomFactor > 1) movePointerTo(view_.transform().toPixel(view_.ViewCentrePoint));
}
