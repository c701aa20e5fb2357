/*
 * Gives the quantities state the callbacks through which it reads settings and reaches the window,
 * and builds its two pop-up menus once. The tool calls `openMenu`, the item chosen runs its
 * command on the page, and `show` follows. The callbacks keep references and menu pointers, so
 * `qs` must not call them once the window or the contexts are gone.
 */
#include "app/quantities_menus.h"

#include "quantities/quantities_tool.h"
#include "window/form1.h"
#include "editing/editor_context.h"
#include "window/zarn_context.h"
#include "window/pick_lists_panel.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QTabWidget>

namespace {

QMenu* popupMenu(Form1& window, const char* name, const QString& title) {
    auto* menu = new QMenu(title, &window);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

void addItem(QMenu* menu, const char* name, const QString& caption, std::function<void()> run) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    QObject::connect(a, &QAction::triggered, menu, std::move(run));
}

}  // namespace

void ConnectQuantitiesTool(Form1& window, ZarnContext& zarn, EditorContext& cx, QuantitiesState& qs,
                           std::function<void()> show) {
    qs.AppDir = zarn.appDir();
    // The folder above is copied once, while these are asked at each call and so follow later
    // changes of the settings.
    qs.materialLibraryPath = [&zarn] { return zarn.Settings.MaterialLibraryPath; };
    qs.foundationCodes = [&zarn] { return zarn.Settings.Lookups.get().FoundationPartCodes; };
    qs.frameName = [&cx] { return ChosenFrameTemplate(cx.panels.InitialSettings); };
    qs.drawingPath = [&zarn] { return zarn.Files.FileToOpen; };

    QMenu* status = popupMenu(window, "cd_ywcl", QStringLiteral("移位处理"));
    const struct {
        const char* name;
        const char* caption;
        PoleStatusCommand command;
    } statusItems[] = {{"cd_xj", "新建", PoleStatusCommand::New},
                       {"cd_yw", "移位", PoleStatusCommand::Relocated},
                       {"cd_yy", "原有", PoleStatusCommand::Existing}};
    // The command is copied into the handler as `c`, because the table is local and gone when an
    // item is clicked.
    for (const auto& item : statusItems)
        addItem(status, item.name, QString::fromUtf8(item.caption), [&cx, &qs, show, c = item.command] {
            RunPoleStatusCommand(cx, qs, c);
            show();
        });

    QMenu* batch = popupMenu(window, "cd_mbclcl", QStringLiteral("模板材料处理"));
    for (const BatchMenuItem& item : BatchMenuItems())
        addItem(batch, item.control, QString::fromUtf8(item.caption), [&cx, &qs, show, c = item.command] {
            RunBatchMenuCommand(cx, qs, c);
            show();
        });

    qs.showPickList = [&window](int tab) {
        // The lists must be built before their tab widget is tested. A negative tab builds nothing
        // and returns below; with four tabs, 3 is the last accepted, and 4 returns with the lists
        // built but the tab unchanged.
        if (tab >= 0) window.ensurePanels(PanelGroup::PickLists);
        if (!window.pickLists().SSTAB1 || tab < 0 || tab >= window.pickLists().SSTAB1->count()) return;
        window.pickLists().SSTAB1->setCurrentIndex(tab);
        if (QWidget* grid = window.pickLists().SSTAB1->widget(tab)) grid->setFocus();
    };
    // popup returns at once, so the command runs later, from the item's triggered signal, and not
    // before `openMenu` returns.
    qs.openMenu = [status, batch](QuantityMenu which) {
        (which == QuantityMenu::PoleStatus ? status : batch)->popup(QCursor::pos());
    };
}
