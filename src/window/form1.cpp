#include "editing/group_descriptor.h"
#include "window/form1.h"

#include "common/app_paths.h"
#include "common/colorref.h"
#include "common/png_image.h"
#include "window/floating_panel.h"
#include "window/in_canvas_text_box.h"
#include "editing/window_buttons.h"
#include "window/pick_lists_panel.h"
#include "window/print_panel.h"
#include "model/page_store.h"
#include "window/text_window.h"

#if __has_include("window/canvas_panel.h")
#include "window/canvas_panel.h"
#include "window/panel_widgets.h"
#include "editing/commit.h"
#include "editing/editor_panels.h"
#define ZARN_HAS_CANVAS_PANEL 1
#endif

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <utility>

namespace {

QToolButton* makeButton(PngReadAhead& icons, QWidget* parent, const QString& name, const QString& tip,
                        const QString& iconPath, const QString& caption = {}) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    // A missing or unreadable file reads as no picture: the button shows its caption alone.
    if (const QImage picture = iconPath.isEmpty() ? QImage() : icons.read(iconPath); !picture.isNull()) {
        b->setIcon(QIcon(QPixmap::fromImage(picture)));
        b->setIconSize(QSize(28, 28));
    }
    if (!caption.isEmpty()) b->setText(caption);
    b->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly
                                            : (b->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextUnderIcon));
    b->setAutoRaise(false);
    return b;
}

// The buttons' icons, named as in the folder 图标, and where that folder is in the program's.
QString iconFile(const QString& name) { return QStringLiteral("图标/") + name; }
QString projectIcon(int i) { return QStringLiteral("scm1_%1.png").arg(i); }
QString sideIcon(int i) {
    return i == SideButton::KeepTemplateShape ? QStringLiteral("TB.png") : QStringLiteral("scm3_%1.png").arg(i);
}
// The pictures of the palette's groups as shipped, read ahead before the groups are registered.
QString paletteIcon(int group) { return QStringLiteral("tg%1.png").arg(group, 2, 10, QLatin1Char('0')); }
constexpr int kPaletteGroups = 13;
// As wide as the narrow panels need (the text-file panel, the widest of them, is 339 px).
constexpr int kPanelColumnWidth = 340;
const char kHandIcon[] = "hand.png";
const char kHelpIcon[] = "help.png";

}  // namespace

QStringList Form1::StartIcons() {
    QStringList names;
    for (int i = 0; i < ProjectButton::Count; ++i) names << projectIcon(i);
    for (int i = 0; i < SideButton::Count; ++i) names << sideIcon(i);
    for (int g = 0; g < kPaletteGroups; ++g) names << paletteIcon(g);
    names << QLatin1String(kHandIcon) << QLatin1String(kHelpIcon);
    return names;
}

Form1::Form1(ZarnContext& cx, Prompts& prompts, QWidget* parent) : QMainWindow(parent), cx_(cx), prompts_(prompts) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Zarn"));
    StartProcess = [](const QString& program, const QStringList& args) {
        return QProcess::startDetached(program, args);
    };
    OpenTextFile = [this](const QString& path) {
        auto* w = new GbkTextWindow(path, this);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
    };

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("central"));
    auto* grid = new QGridLayout(central);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(2);
    auto* left = new QWidget(central);
    left->setObjectName(QStringLiteral("GJP0"));
    buildLeftButtons(left);
    auto* canvasHost = new QWidget(central);
    // The canvas's boxes measure the window's first text: fontconfig must have its
    // configuration by then. What came before needs no font.
    if (cx_.Ahead.FontConfig.joinable()) cx_.Ahead.FontConfig.join();
    pickLists_ = std::make_unique<PickListsPanel>(cx_, prompts_);
    pickLists_->CloseClicked = [this] { runEditor(ShowPickLists, false); };
    pickLists_->Revealed = [this] { runEditor(PickListsRevealed); };
    pickLists_->QuickPanelsShown = [this] {
        return (shzp[PanelId::QuickDraw] && !shzp[PanelId::QuickDraw]->isHidden()) ||
               (shzp[PanelId::TemplateFind] && !shzp[PanelId::TemplateFind]->isHidden());
    };
    buildCanvas(canvasHost);
    auto* subTools = new QWidget(central);
    buildSubToolPanel(subTools);
    auto* palette = new QWidget(central);
    palette->setObjectName(QStringLiteral("GJP1"));
    palette->installEventFilter(this);
    buildPalette(palette);
    auto* bottom = new QWidget(central);
    bottom->setObjectName(QStringLiteral("bottomBar"));
    buildBottomButtons(bottom);
    grid->addWidget(left, 0, 0);
    grid->addWidget(canvasHost, 0, 1);
    grid->addWidget(subTools, 0, 2);
    grid->addWidget(palette, 0, 3);
    grid->addWidget(bottom, 1, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(0, 1);
    setCentralWidget(central);

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });
    buildMenus();
    buildParameterPanel();
    // The groups' panels built with the window (the guy-wire panel) stand here in the Tab order.
    for (const GroupDescriptor& group : cx_.Groups.groups())
        for (const PanelDescriptor& p : group.panels)
            if (p.withWindow && p.builtWith < 0) ensureRegisteredPanel(p.id);
    buildArrayCopyPanel();
    buildPlacePanel();
    // Those built with the window after a panel of its own (the numbering panel after the
    // place panel), once the window's own are all there.
    for (const GroupDescriptor& group : cx_.Groups.groups())
        for (const PanelDescriptor& p : group.panels)
            if (p.withWindow && p.builtWith >= 0) ensureRegisteredPanel(p.id);
    // The page's record count on the status line follows every add and delete of the editor.
    cx_.Doc.ShowPageStatus = [this] { showPageStatus(); };
}

Form1::~Form1() {
    // Hidden while its members are whole: the focus leaving a box as the window goes makes
    // the editor's binding show the palette, which reads the window's button lists.
    hide();
}

EditorPort& Form1::editor() const {
    if (!editor_) throw std::logic_error("the main window has no editor attached");
    return *editor_;
}

QString Form1::shippedPath(const QString& relative) const {
    return resolveShippedPath(cx_.appDir(), relative);
}

QLabel* Form1::makeHelpPicture(QWidget* parent, const QString& name, const QString& tip) {
    auto* picture = named(new QLabel(parent), name);
    picture->setToolTip(tip);
    picture->setFrameShape(QFrame::Box);
    picture->setAlignment(Qt::AlignCenter);
    picture->setCursor(Qt::PointingHandCursor);
    if (const QImage help = cx_.Ahead.Icons.read(shippedPath(iconFile(QLatin1String(kHelpIcon)))); !help.isNull())
        picture->setPixmap(QPixmap::fromImage(help.scaled(18, 18, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    // No taller than a text box: the row it ends keeps its height.
    picture->setFixedSize(22, 22);
    return picture;
}

void Form1::setButtonColor(QWidget* button, unsigned colorRef) {
    if (!button) return;
    button->setProperty("backColor", colorRef);
    button->setStyleSheet(QStringLiteral("background-color:%1;").arg(colorFromRef(colorRef).name()));
}

void Form1::buildLeftButtons(QWidget* host) {
    auto* v = new QVBoxLayout(host);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(3);
    const QStringList projectTips{QStringLiteral("新建或打开工程"), QStringLiteral("打开工程"), QStringLiteral("保存工程"),
                                  QStringLiteral("打印输出")};
    for (int i = 0; i < ProjectButton::Count; ++i) {
        SCM1[std::size_t(i)] = makeButton(cx_.Ahead.Icons, host, QStringLiteral("SCM1_%1").arg(i), projectTips[i],
                                          shippedPath(iconFile(projectIcon(i))));
        v->addWidget(SCM1[std::size_t(i)]);
        connect(SCM1[std::size_t(i)], &QToolButton::clicked, this, [this, i] { SCM1_Click(i); });
    }
    auto* line = new QFrame(host);
    line->setFrameShape(QFrame::HLine);
    v->addWidget(line);
    const QStringList sideTips{QStringLiteral("打印设置及预览"), QStringLiteral("恢复删除元素"),
                               QStringLiteral("设置绘图参数"), QStringLiteral("检查修改错误"),
                               QStringLiteral("画和修改模板时图形是否改变"), QStringLiteral("统计主要材料")};
    for (int i = 0; i < SideButton::Count; ++i) {
        SCM3[std::size_t(i)] = makeButton(cx_.Ahead.Icons, host, QStringLiteral("SCM3_%1").arg(i), sideTips[i],
                                          shippedPath(iconFile(sideIcon(i))));
        setButtonColor(SCM3[std::size_t(i)], kSideReleased);
        v->addWidget(SCM3[std::size_t(i)]);
        connect(SCM3[std::size_t(i)], &QToolButton::clicked, this, [this, i] { SCM3_Click(i); });
    }
    v->addStretch(1);
}

void Form1::buildBottomButtons(QWidget* host) {
    auto* h = new QHBoxLayout(host);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(3);
    const QStringList captions{QStringLiteral("坐标"), QStringLiteral("捕捉"), QStringLiteral("页+"),
                               QStringLiteral("页-"), QStringLiteral("参数"), QString()};
    const QStringList tips{QStringLiteral("手动输入"), QStringLiteral("捕捉坐标点"), QStringLiteral("下一页"),
                           QStringLiteral("上一页"), QStringLiteral("参数显示开关"), QStringLiteral("帮助")};
    for (int i = 0; i < BottomButton::Count; ++i) {
        Command3[std::size_t(i)] = makeButton(cx_.Ahead.Icons, host, QStringLiteral("Command3_%1").arg(i), tips[i],
                                              i == BottomButton::ToolHint ? shippedPath(iconFile(QLatin1String(kHelpIcon))) : QString(),
                                              captions[i]);
        Command3[std::size_t(i)]->setMinimumWidth(44);
        h->addWidget(Command3[std::size_t(i)]);
        connect(Command3[std::size_t(i)], &QToolButton::clicked, this, [this, i] { Command3_Click(i); });
    }
    // The read-outs are the status line's unit.
    PanelWidgets status = PanelWidgets::make<StatusLine>(host);
    for (int i = 0; i < 3; ++i) Label5[std::size_t(i)] = status.take<QLabel>(ControlName("Label5", i));
    Label5[0]->setMinimumWidth(160);
    h->addWidget(Label5[0]);
    Label5[2]->setMinimumWidth(220);
    Label5[2]->setStyleSheet(QStringLiteral("color:#204080;"));
    h->addWidget(Label5[2]);
    // The running sum of 求和 stands in the status line beside the hint, clear of the buttons.
    h->addWidget(Label5[1]);
    Label5[1]->hide();
    PageStatus = new QLabel(host);
    PageStatus->setObjectName(QStringLiteral("Label1"));
    h->addWidget(PageStatus);
    Label1_4 = new QLabel(host);
    Label1_4->setObjectName(QStringLiteral("Label1_4"));
    Label1_4->setMinimumWidth(40);
    h->addWidget(Label1_4);
    for (int i = 0; i < 2; ++i) {
        Label2[std::size_t(i)] = status.take<QLabel>(ControlName("Label2", i));
        Label2[std::size_t(i)]->setMinimumWidth(90);
        h->addWidget(Label2[std::size_t(i)]);
    }
    Label22 = new QLabel(host);
    Label22->setObjectName(QStringLiteral("Label22"));
    // A long message must not widen the window: the window would grow after the event that
    // wrote it and the canvas move under the user's next click. It shows what fits.
    Label22->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    h->addWidget(Label22, 1);
}

void Form1::buildPalette(QWidget* host) {
    auto* v = new QVBoxLayout(host);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    srb1Group_ = new QButtonGroup(this);
    srb1Group_->setExclusive(true);
    // One button per registered group, as its descriptor dresses it.
    for (const GroupDescriptor& group : cx_.Groups.groups()) {
        auto* b = makeButton(cx_.Ahead.Icons, host, QStringLiteral("srb1_%1").arg(group.slot), group.tip,
                             group.icon.isEmpty() ? QString() : shippedPath(iconFile(group.icon)), group.caption);
        b->setCheckable(true);
        srb1.push_back(b);
        srb1Group_->addButton(b, group.slot);
        v->addWidget(b);
    }
    connect(srb1Group_, &QButtonGroup::idClicked, this, [this](int id) { SRb1_Click(id); });
    hand = makeButton(cx_.Ahead.Icons, host, QStringLiteral("hand"), QStringLiteral("图纸移动"),
                      shippedPath(iconFile(QLatin1String(kHandIcon))));
    hand->setCheckable(true);
    v->addSpacing(6);
    v->addWidget(hand);
    v->addStretch(1);
}

void Form1::buildSubToolPanel(QWidget* host) {
    host->setObjectName(QStringLiteral("shzp14"));
    auto* v = new QVBoxLayout(host);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    srb3Group_ = new QButtonGroup(this);
    srb3Group_->setExclusive(true);
    for (int s = 0; s < 12; ++s) {
        auto* b = new QToolButton(host);
        b->setObjectName(QStringLiteral("SRB3_%1").arg(s));
        b->setCheckable(true);
        b->setIconSize(QSize(24, 24));
        b->setMinimumSize(32, 32);
        SRB3[std::size_t(s)] = b;
        srb3Group_->addButton(b, s);
        v->addWidget(b);
    }
    connect(srb3Group_, &QButtonGroup::idClicked, this, [this](int id) { SRb3_Click(id); });
    v->addStretch(1);
}

void Form1::buildCanvas(QWidget* host) {
    auto* v = new QVBoxLayout(host);
    v->setContentsMargins(0, 0, 0, 0);
    Pic0 = new QWidget(host);
    Pic0->setObjectName(QStringLiteral("Pic0"));
    auto* inner = new QHBoxLayout(Pic0);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);
#ifdef ZARN_HAS_CANVAS_PANEL
    Canvas = new CanvasPanel(cx_.Doc, cx_.View, prompts_, Pic0);
    Canvas->AppDir = cx_.appDir();
    Canvas->RunPageCheck = [this] { checkPageAfterRepair(); };
    Canvas->RulerMouseMoved = [this](int index, double x, double y) { pickLists_->YHXY_MouseMove(index, x, y); };
    Canvas->WheelToPickList = [this](int delta) { return pickLists_->scrollByWheel(delta); };
    inner->addWidget(Canvas);
    Pic1 = Canvas->canvas();
#else
    auto* placeholder = new QFrame(Pic0);
    placeholder->setFrameShape(QFrame::StyledPanel);
    placeholder->setStyleSheet(QStringLiteral("background:white;"));
    Pic1 = placeholder;
    Pic1->setObjectName(QStringLiteral("Pic1"));
    inner->addWidget(Pic1);
#endif
    // The panels stand in a column of their own, as wide as the widest of them, so that
    // opening one never covers the drawing, the scroll bars or the zoom list, and never
    // resizes the canvas under the pointer.
    PanelSide = new QWidget(Pic0);
    PanelSide->setObjectName(QStringLiteral("PanelSide"));
    PanelSide->setFixedWidth(kPanelColumnWidth);
    inner->addWidget(PanelSide);
    v->addWidget(Pic0);
    Pic0->installEventFilter(this);
}

namespace {

// A panel box that is disabled keeps the keys off the canvas. A click on it, or its being
// disabled while it had the focus, would otherwise leave the focus on (or hand it to) the
// canvas, whose keys put typed digits into the tool's entry (S)档距 and the like) while the
// user means them for the box. The focus goes to the box's panel instead, where the digits
// are dropped and Esc still works.
class DisabledBoxKeys : public QObject {
public:
    DisabledBoxKeys(QWidget* canvas, QObject* parent) : QObject(parent), canvas_(canvas) {}

    void watch(QWidget* box) {
        box->installEventFilter(this);
        if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->lineEdit())
            combo->lineEdit()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* e) override {
        auto* box = static_cast<QWidget*>(watched);
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (!box->isEnabled()) holder(box)->setFocus(Qt::MouseFocusReason);
            break;
        case QEvent::FocusOut:
            // Disabling the focused box moves the focus on before the box hears of it.
            if (!box->isEnabled()) lostWhenDisabled_ = box;
            break;
        case QEvent::EnabledChange:
            if (lostWhenDisabled_ == box && !box->isEnabled()) {
                lostWhenDisabled_ = nullptr;
                QWidget* now = QApplication::focusWidget();
                if (!now || now == canvas_) holder(box)->setFocus(Qt::OtherFocusReason);
            }
            break;
        default: break;
        }
        return false;
    }

private:
    static QWidget* holder(QWidget* box) {
        for (QWidget* w = box->parentWidget(); w; w = w->parentWidget())
            if (qobject_cast<FloatingPanel*>(w)) return w;
        return box->window();
    }

    QWidget* canvas_;
    QObject* lostWhenDisabled_ = nullptr;
};

}  // namespace

FloatingPanel* Form1::panel(int i) {
    if (i < 0 || i >= kPanelSlots) return nullptr;
    if (const PanelGroupBuild* group = panelGroupOf(i)) ensurePanels(group->group);
    else ensureRegisteredPanel(i);
    return shzp[std::size_t(i)];
}

void Form1::ensureRegisteredPanel(int id) {
    const PanelDescriptor* described = cx_.Groups.panel(id);
    if (!described || shzp[std::size_t(id)]) return;
    // One a group of the window's names is built with that group, in its place in the Tab order.
    if (const PanelGroupBuild* group = panelGroupOf(id)) {
        ensurePanels(group->group);
        return;
    }
    // One built with a panel of the window's groups is built when that group is; one built
    // with a panel the window builds itself, right after it.
    if (described->builtWith >= 0) {
        panel(described->builtWith);
        if (shzp[std::size_t(id)]) return;
    }
    buildRegisteredPanel(*described);
}

void Form1::buildRegisteredPanel(const PanelDescriptor& described) {
    const int id = described.id;
    FloatingPanel* p = makePanel(id, described.caption);
    const std::unique_ptr<PanelUnitHandle> unit = described.unit();
    PanelWidgets made = PanelWidgets::make(*unit, p);
    QHash<QString, const ControlDress*> dressed;
    for (const ControlDress& d : described.dress) {
        QWidget* w = p->findChild<QWidget*>(d.name);
        if (!w) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && !d.caption.isEmpty()) b->setText(d.caption);
        if (!d.tip.isEmpty()) w->setToolTip(d.tip);
        if (d.maxWidth > 0) w->setMaximumWidth(d.maxWidth);
        if (d.minWidth > 0) w->setMinimumWidth(d.minWidth);
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            if (d.editable) {
                c->setEditable(true);
                c->setInsertPolicy(QComboBox::NoInsert);
            }
            c->addItems(d.entries);
        }
        dressed.insert(d.name, &d);
    }
    for (const PanelRows& rows : described.rows) {
        // The cells in order, a dressed label's before its control's, each with the cells it fills.
        QList<std::pair<QWidget*, int>> cells;
        for (const QString& name : rows.names) {
            const ControlDress* d = dressed.value(name);
            if (d && d->intoBlanks > 0) {
                QLabel* caption = d->intoCaptionOf.isEmpty() ? new QLabel(d->label, p) : made.take<QLabel>(d->intoCaptionOf);
                cells.append({BoxInCaption(p, caption, made.take<QLineEdit>(name), d->intoWords, d->intoBlanks), std::max(d->span, 1)});
                continue;
            }
            if (d && !d->label.isEmpty()) cells.append({new QLabel(d->label, p), 1});
            cells.append({made.take<QWidget>(name), d ? std::max(d->span, 1) : 1});
        }
        if (cells.size() == 1 && rows.columns == 0) {
            // One control stands in the column as an unnamed one does: a fixed-size row (a
            // box set into its caption) at the left, not centred in a row of its own.
            p->body()->addWidget(cells.front().first);
        } else if (rows.columns > 0) {
            auto* grid = new QGridLayout;
            int at = 0;
            for (const auto& [w, span] : std::as_const(cells)) {
                grid->addWidget(w, at / rows.columns, at % rows.columns, 1, span);
                at += span;
            }
            p->body()->addLayout(grid);
        } else {
            auto* line = new QHBoxLayout;
            for (const auto& cell : std::as_const(cells)) line->addWidget(cell.first);
            p->body()->addLayout(line);
        }
    }
    made.placeRest(p->body());
    if (described.placedAt) p->move(*described.placedAt);
    if (described.builtWith >= 0) {
        // Made after the whole of its group, its controls move to follow (or go before) the
        // panel's it is built with, where a builder making them in between would have put them.
        FloatingPanel* with = shzp[std::size_t(described.builtWith)];
        QWidget *first = nullptr, *last = nullptr;
        QList<QWidget*> own;
        for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
            if (!(w->focusPolicy() & Qt::TabFocus)) continue;
            if (with && with->isAncestorOf(w)) {
                if (!first) first = w;
                last = w;
            } else if (p->isAncestorOf(w)) {
                own << w;
            }
        }
        if (described.beforeBuiltWith) {
            if (first) moveIntoFocusPlace(own, first);
            if (with) p->stackUnder(with);
        } else if (last) {
            for (QWidget* w : std::as_const(own)) {
                QWidget::setTabOrder(last, w);
                last = w;
            }
        }
    }
    if (!disabledBoxKeys_) disabledBoxKeys_ = new DisabledBoxKeys(Pic1, this);
    for (QWidget* w : p->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w))
            static_cast<DisabledBoxKeys*>(disabledBoxKeys_)->watch(w);
    if (RegisteredPanelBuilt) RegisteredPanelBuilt(id);
}

void Form1::ensurePanels(PanelGroup group) {
    if (std::size_t(group) >= panelGroups().size()) return;
    bool& built = panelsBuilt_[std::size_t(group)];
    if (built) return;
    built = true;
    // The window closes its focus chain: the widget before it is the chain's last. The last Tab
    // reaches is taken, so that what a registered panel built with the group puts before the
    // group's own (right after that one) is counted as made too.
    QWidget* lastBefore = previousInFocusChain();
    while (lastBefore != this && !(lastBefore->focusPolicy() & Qt::TabFocus)) lastBefore = lastBefore->previousInFocusChain();
    const PanelGroupBuild& row = panelGroups()[std::size_t(group)];
    if (row.build) (this->*row.build)();
    // The registered panels the row names, then those built with one of the group's, are the
    // group's from here on.
    for (const int id : row.panels)
        if (const PanelDescriptor* described = id >= 0 ? cx_.Groups.panel(id) : nullptr; described && !shzp[std::size_t(id)])
            buildRegisteredPanel(*described);
    for (const GroupDescriptor& g : cx_.Groups.groups())
        for (const PanelDescriptor& p : g.panels)
            if (p.builtWith >= 0 && std::ranges::find(row.panels, p.builtWith) != row.panels.end() && !shzp[std::size_t(p.id)])
                buildRegisteredPanel(p);
    // What the build made stands at the end of the chain, in the order it was made.
    QList<QWidget*> made;
    for (QWidget* w = lastBefore->nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus) made << w;
    if (!disabledBoxKeys_) disabledBoxKeys_ = new DisabledBoxKeys(Pic1, this);
    for (QWidget* w : std::as_const(made))
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w))
            static_cast<DisabledBoxKeys*>(disabledBoxKeys_)->watch(w);
    if (row.placeMade) (this->*row.placeMade)(made);
    if (!made.isEmpty()) firstMade_[std::size_t(group)] = made.front();
    if (QWidget* next = focusPlaceOf(group)) moveIntoFocusPlace(made, next);
    if (PanelsBuilt) PanelsBuilt(group);
}

namespace {

// The groups built when first needed and the panels built with the window between them, in
// the order the window once built them all. Tab walks them in this order however late each
// group is built.
struct FocusSlot {
    std::optional<PanelGroup> group;
    int panel = -1;   // a panel built with the window, when no group
};
const FocusSlot kBuildOrder[] = {
    {PanelGroup::Coordinates},
    {PanelGroup::TitleBlock}, {PanelGroup::InitialSettings}, {std::nullopt, PanelId::GuyWire},
    {PanelGroup::Library},    {PanelGroup::MultiLine},             {PanelGroup::Resize},
    {PanelGroup::TextPanels}, {PanelGroup::CanvasEditor},      {std::nullopt, PanelId::NumberNext},
    {PanelGroup::TemplateFind}, {PanelGroup::QuickDraw},       {PanelGroup::Civil},
    {PanelGroup::PickLists}};

}  // namespace

QWidget* Form1::focusPlaceOf(PanelGroup group) const {
    // The first of what follows the group in the build order and exists; none when all that
    // follows is still unbuilt, and the group's place is then the end of the chain.
    const auto* slot = std::find_if(std::begin(kBuildOrder), std::end(kBuildOrder),
                                    [group](const FocusSlot& s) { return s.group == group; });
    if (slot == std::end(kBuildOrder)) return nullptr;
    for (++slot; slot != std::end(kBuildOrder); ++slot) {
        if (!slot->group) return shzp[std::size_t(slot->panel)];
        if (QWidget* first = firstMade_[std::size_t(*slot->group)]) return first;
    }
    return nullptr;
}

void Form1::moveIntoFocusPlace(const QList<QWidget*>& made, QWidget* next) {
    QWidget* before = next->previousInFocusChain();
    while (before && before != this && !(before->focusPolicy() & Qt::TabFocus)) before = before->previousInFocusChain();
    if (!before || before == this) return;
    for (QWidget* w : made) {
        QWidget::setTabOrder(before, w);
        before = w;
    }
}

void Form1::placeSharedBoxes(QList<QWidget*>& made) {
    // The window once made the whole control array before the array-copy panel: the line
    // boxes stood before and after its count boxes and the sides after its copy modes.
    const QList<QWidget*> spacing{Text3[0], Text3[1]}, counts{Text3[6], Text3[8]}, sides{Option1[2], Option1[3]};
    moveIntoFocusPlace(spacing, Text3[2]);
    moveIntoFocusPlace(counts, Check1);
    moveIntoFocusPlace(sides, SCM5[0]);
    for (const QList<QWidget*>& shared : {spacing, counts, sides})
        for (QWidget* w : shared) made.removeAll(w);
}

void Form1::buildAllPanels() {
    for (const PanelGroupBuild& row : panelGroups()) ensurePanels(row.group);
    for (const GroupDescriptor& group : cx_.Groups.groups())
        for (const PanelDescriptor& p : group.panels) ensureRegisteredPanel(p.id);
}

FloatingPanel* Form1::makePanel(int index, const QString& caption) {
    auto* p = new FloatingPanel(index, caption, Pic0);
    shzp[std::size_t(index)] = p;
    return p;
}

QString Form1::companionProgram(const QString& name) const {
    const QString beside = QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
    if (QFileInfo(beside).isExecutable()) return beside;
    const QString inAppDir = shippedPath(name);
    if (QFileInfo(inAppDir).isExecutable()) return inAppDir;
    return {};
}

PrintController& Form1::printing() {
    // Made on first use, so that the printer hook can be set before anything prints.
    if (!printing_) printing_ = std::make_unique<PrintController>(*this, cx_, prompts_, MakePrinter ? MakePrinter() : nullptr);
    return *printing_;
}

FileSession Form1::fileSession() {
    // Every file command starts here: a save during the print preview would write the page
    // as fitted for paper, so the preview ends first.
    if (printing_) printing_->leavePreviewBeforeSave();
    keepEditUnderWay();
    settlePageRepairs();
    return FileSession{cx_.Doc, cx_.Files, prompts_, *this};
}

void Form1::keepEditUnderWay() {
    // A corner being dragged or a text being changed in place is part of the page the user
    // sees: a save or a page turn writes it rather than the page without it.
    if (editor_) runEditor(KeepOpenChange);
}

void Form1::settlePageRepairs() {
    // A repaint by a tool marks records it cannot draw as broken; the check that takes them
    // out runs at the window's next repaint. The page must not be written, to its page file
    // or to the drawing, before that.
    PainterState& painter = Canvas->painterState();
    if (!painter.RepairPending) return;
    painter.RepairPending = false;
    checkPageAfterRepair();
}

void Form1::showPageStatus() {
    const PageStatusTexts t = ShowPageStatus(cx_.Doc);
    PageStatus->setText(t.pages + QStringLiteral("  ") + t.recordCount);
}

void Form1::redrawPage() {
#ifdef ZARN_HAS_CANVAS_PANEL
    if (Canvas) {
        Canvas->RedrawPage();
        return;
    }
#endif
    if (Pic1) Pic1->update();
}

void Form1::selectZoomEntry(int index) {
#ifdef ZARN_HAS_CANVAS_PANEL
    if (Canvas) Canvas->selectZoomIndex(index);
#else
    (void)index;
#endif
}

void Form1::updateCaptions(const RecentCaptions& captions) {
    for (int i = 0; i < 4 && i < captions.menuItems.size(); ++i)
        if (f1[std::size_t(FileMenu::FirstRecent + i)]) f1[std::size_t(FileMenu::FirstRecent + i)]->setText(captions.menuItems[i]);
    setWindowTitle(captions.windowCaption);
}

void Form1::closeEvent(QCloseEvent* event) {
    FileSession s = fileSession();
    if (!QUIT(s)) {
        event->ignore();   // Cancel, or a save that failed: everything stays as it was
        return;
    }
    Form1_Unload();
    event->accept();
    // The windows this one opened (the main-material editor, text windows) close with it:
    // a program whose main window is gone must not go on running behind a side window.
    for (QWidget* w : findChildren<QWidget*>())
        if (w->isWindow() && w->isVisible()) w->close();
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}
