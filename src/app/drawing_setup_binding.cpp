// The drawing's set-up panels, "初始化图框数据" and "初始化设置": their units, the handlers
// of their controls and the 维护 menu's items that open them. What the panels show is the
// editor's already when a handler runs: each reads it there; what only the window does (the
// page redrawn, a panel put away, the zoom
// list, the page status) it asks of the window.
#include "app/panel_group_binding.h"
#include "app/widget_events.h"

#include "common/app_paths.h"
#include "editing/drawing_setup_panels.h"
#include "editing/editor_context.h"
#include "paint/view.h"
#include "window/floating_panel.h"
#include "window/form1.h"
#include "window/zarn_context.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

void addTitleBlockUnits(PanelGroupUnits& units, EditorContext& cx, ToolGroupStates&) { units.add(cx.panels.TitleBlock); }

void addInitialSettingsUnits(PanelGroupUnits& units, EditorContext& cx, ToolGroupStates&) {
    units.add(cx.panels.InitialSettings);
}

// The stage typed or chosen on one panel is the other's too.
void connectStage(const PanelBindingParts& p, int from) {
    QObject::connect(p.window.Combo17[std::size_t(from)], &QComboBox::activated, &p.context, [&cx = p.cx, show = p.show, from] {
        CopyStage(cx.panels, from);
        show();
    });
}

// "图框设置" of the 维护 menu, built with the window: the fields a user emptied get their
// samples, then the panel opens.
void connectTitleBlockMenu(const PanelBindingParts& p) {
    QObject::connect(p.window.csh, &QAction::triggered, &p.context, [&w = p.window, &cx = p.cx, show = p.show] {
        TitleBlockOpened(cx.panels.TitleBlock);
        show();
        w.openPanel(PanelId::TitleBlock);
    });
}

void connectTitleBlock(const PanelBindingParts& p) {
    Form1& w = p.window;
    // A double click in the design unit or the project name fills in a sample.
    for (int i = 0; i < 8; ++i)
        OnDoubleClick(w.Text8[std::size_t(i)], [&cx = p.cx, show = p.show, i] {
            TitleBlockFieldDoubleClicked(cx.panels.TitleBlock, i);
            show();
        });
    connectStage(p, 0);
    // The frames and "cs.txt" are the template library's; the editor takes the fields.
    QObject::connect(w.builtPanel(PanelId::TitleBlock)->findChild<QPushButton*>(QStringLiteral("Command5")), &QPushButton::clicked, &p.context, [&w] {
        if (!w.editor().titleBlockConfirmed()) return;
        if (FloatingPanel* panel = w.builtPanel(PanelId::TitleBlock)) panel->hide();
    });
}

// 确认: the scale the drawing takes, and the frame of the paper ticked placed on an empty page.
void confirmInitialSettings(Form1& w, ZarnContext& zarn, EditorContext& cx) {
    const QString scale = ConfirmedScale(cx.panels.InitialSettings);
    w.editor().routeScaleSet(scale);
    w.builtPanel(PanelId::InitialSettings)->hide();
    const InitialFrame frame =
        ConfirmInitialSettings(cx, resolveShippedPath(zarn.appDir(), QStringLiteral("cs.txt")), zarn.appDir());
    w.editor().refresh();
    if (frame.placement == FramePlacement::TemplateMissing) return;
    if (frame.placement == FramePlacement::Placed) w.showPageStatus();
    w.editor().drawingScaleConfirmed(scale);
    if (frame.placement != FramePlacement::Placed) return;
    // The new frame whole in view: the first sheet, where it was placed.
    zarn.View.ViewCentrePoint = {frame.SheetWidth / 2, zarn.Doc.SheetExtent - frame.SheetHeight / 2};
    const BoxRect sheet{0, zarn.Doc.SheetExtent, frame.SheetWidth, zarn.Doc.SheetExtent - frame.SheetHeight};
    w.selectZoomEntry(ZoomIndexShowing(zarn.View, zarn.Doc.SheetExtent, sheet));
    w.redrawPage();
}

// "比例初始化" of the 维护 menu: the panel opens on the drawing's paper and scale.
void connectInitialSettingsMenu(const PanelBindingParts& p) {
    QObject::connect(p.window.blcsh, &QAction::triggered, &p.context, [&w = p.window, &cx = p.cx, show = p.show] {
        w.openPanel(PanelId::InitialSettings);
        InitialSettingsOpened(cx);
        show();
        w.redrawPage();
    });
}

void connectInitialSettings(const PanelBindingParts& p) {
    Form1& w = p.window;
    EditorContext& cx = p.cx;
    const auto run = [&cx, show = p.show](void (*command)(EditorContext&)) {
        command(cx);
        show();
    };
    // A paper or an orientation ticked: the sheet changes size at once.
    const auto sheetChanged = [&w, run] {
        run(SheetOptionClicked);
        w.redrawPage();
    };
    for (QRadioButton* r : w.PaperOptions) QObject::connect(r, &QRadioButton::clicked, &p.context, sheetChanged);
    for (QRadioButton* r : w.OrientationOptions) QObject::connect(r, &QRadioButton::clicked, &p.context, sheetChanged);
    QObject::connect(w.Combo13, &QComboBox::activated, &p.context, [run] { run(ScaleChosen); });
    OnEnterKey(w.Combo13, [run] { run(ScaleTyped); });
    OnEnterKey(w.RealLength, [run] { run(RealLengthTyped); });
    connectStage(p, 1);
    QObject::connect(w.Check8, &QCheckBox::clicked, &p.context, [&w, run] {
        run(ApplyPageLines);
        w.redrawPage();
    });
    QObject::connect(w.builtPanel(PanelId::InitialSettings)->findChild<QPushButton*>(QStringLiteral("InitConfirm")), &QPushButton::clicked, &p.context,
                     [&w, &zarn = p.zarn, &cx] { confirmInitialSettings(w, zarn, cx); });
}

}  // namespace

const PanelGroupBinding TitleBlockPanelBinding{.group = PanelGroup::TitleBlock, .addUnits = addTitleBlockUnits,
                                               .make = connectTitleBlockMenu, .connect = connectTitleBlock};
const PanelGroupBinding InitialSettingsPanelBinding{.group = PanelGroup::InitialSettings, .addUnits = addInitialSettingsUnits,
                                                    .make = connectInitialSettingsMenu, .connect = connectInitialSettings};
