// The 绘图 menu's "圆的处理": its items are the select group's commands on a selected circle,
// so whether they can be chosen is asked of the editor each time a menu opens.
#include "app/panel_bindings.h"

#include "editing/editor_context.h"
#include "tools/circle_menu.h"
#include "window/form1.h"

#include <QAction>
#include <QMenu>

void ConnectCircleMenu(Form1& window, EditorContext& cx, QObject& context, std::function<void()> show) {
    QObject::connect(window.huitu, &QMenu::aboutToShow, &context,
                     [&window, &cx] { window.gtggg->setEnabled(CircleMenuEnabled(cx)); });
    QObject::connect(window.gtggg, &QMenu::aboutToShow, &context, [&window, &cx] {
        for (int i = 0; i < CircleMenuItem::Count; ++i)
            window.gtgggItems[std::size_t(i)]->setEnabled(CircleMenuItemEnabled(cx, i));
    });
    for (int i = 0; i < CircleMenuItem::Count; ++i)
        QObject::connect(window.gtgggItems[std::size_t(i)], &QAction::triggered, &context, [&window, &cx, show, i] {
            RunCircleMenuCommand(cx, i);
            show();
            window.Pic1->update();   // the fill and the added shapes show at once
        });
}
