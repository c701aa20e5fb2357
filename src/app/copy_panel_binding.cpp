/*
 * Connects the copy panel's buttons and number boxes to the editing handlers. Each signal runs its
 * handler on the shared editor context first and then calls show, so the window displays the state
 * the handler left. The number boxes go through a helper that takes the box indexes, so another
 * panel can reuse it.
 */
#include "app/panel_bindings.h"

#include "editing/copy_array.h"
#include "editing/copy_line_boxes.h"
#include "editing/editor_context.h"
#include "tools/lines_panel.h"
#include "window/form1.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <utility>

void ConnectCopyPanel(Form1& window, EditorContext& cx, LineParallels& parallel, QObject& context, std::function<void()> show) {
    const auto clicked = [&context, show](QAbstractButton* b, std::function<void()> run) {
        // Null buttons are skipped; the connection ends with context, so the captured references
        // must live at least as long.
        if (b) QObject::connect(b, &QAbstractButton::clicked, &context, [show, run = std::move(run)] {
            run();
            show();
        });
    };
    for (int i = 0; i < 3; ++i) clicked(window.SRB6[std::size_t(i)], [&cx, i] { SRB6_Click(cx, cx.ts, i); });
    for (int i = 0; i < 2; ++i) clicked(window.SCM5[std::size_t(i)], [&cx, i] { SCM5_Click(cx, cx.ts, i); });
    // The window title is read at each click, not at connection time.
    for (int i = 0; i < 4; ++i)
        clicked(window.Command6[std::size_t(i)],
                [&window, &cx, i] { Command6_Click(cx, i, window.windowTitle().contains(QStringLiteral("图框"))); });
    // The multi-line panel's boxes are that panel's group's.
    ConnectNumberBoxes(window, cx, parallel, CopyLineBoxes::kCopyBoxes, context, std::move(show));
}

void ConnectNumberBoxes(Form1& window, EditorContext& cx, LineParallels& parallel, const std::array<std::size_t, 4>& boxes,
                        QObject& context, std::function<void()> show) {
    // Values index Text3 directly, so 5 connects Text3[5] and passes 5 to the handler.
    for (std::size_t i : boxes)
        if (QLineEdit* box = window.Text3[i])
            QObject::connect(box, &QLineEdit::editingFinished, &context, [&cx, &parallel, show, i] {
                Text3_LostFocus(cx, cx.ts, parallel, int(i));
                show();
            });
}
