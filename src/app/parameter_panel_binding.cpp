/*
 * Turns clicks on the parameter panel into calls of the editor's click procedures, each given the
 * index of the control clicked. Each handler calls `show` last, so that it runs on the state the
 * command has just changed.
 */
#include "app/panel_bindings.h"
#include "app/widget_events.h"
#include "editing/property_panel.h"
#include "window/form1.h"
#include "window/swatch.h"

#include <QLineEdit>
#include <QPushButton>

// `show` is copied into the handlers, but `cx` and `tables` are held by reference and must outlive
// the connections, which end with the window.
void ConnectParameterPanel(Form1& window, EditorContext& cx, const ToolTables& tables, std::function<void()> show) {
    for (int i = 0; i < 4; ++i)
        if (QPushButton* b = window.SCM6[std::size_t(i)])
            QObject::connect(b, &QPushButton::clicked, &window, [&cx, show, i] {
                SCM6_Click(cx, i);
                show();
            });
    ParameterPanelControls& c = window.ParamPanel;
    for (int i = 0; i < 6; ++i)
        if (Swatch* s = c.shzp1[std::size_t(i)])
            QObject::connect(s, &Swatch::clicked, &window, [&cx, &tables, show, i] {
                shzp1_Click(cx, tables, i);
                show();
            });
    for (int k = 0; k < 8; ++k)
        if (Swatch* s = c.shzp2[std::size_t(k)])
            QObject::connect(s, &Swatch::clicked, &window, [&cx, &tables, show, k] {
                shzp2_Click(cx, tables, k);
                show();
            });
    // Textsh(0) takes its custom value on a double click.
    OnDoubleClick(c.Textsh0, [&cx, show] {
        Textsh_DblClick(cx, 0);
        show();
    });
}
