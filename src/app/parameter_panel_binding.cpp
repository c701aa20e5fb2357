#include "app/panel_bindings.h"
#include "editing/property_panel.h"
#include "window/form1.h"
#include "window/swatch.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Textsh(0) takes its custom value on a double click.
class CustomBoxEvents : public QObject {
public:
    CustomBoxEvents(QObject* parent, std::function<void()> onDoubleClick)
        : QObject(parent), onDoubleClick_(std::move(onDoubleClick)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonDblClick) onDoubleClick_();
        return false;
    }

private:
    std::function<void()> onDoubleClick_;
};

}  // namespace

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
    if (c.Textsh0)
        c.Textsh0->installEventFilter(new CustomBoxEvents(&window, [&cx, show] {
            Textsh_DblClick(cx, 0);
            show();
        }));
}
