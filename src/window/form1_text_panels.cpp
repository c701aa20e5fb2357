// The text tools' in-canvas editor of the main window. The text group's find, style and
// text-file panels are its registered panels, which the window's group of the text panels
// builds.
#include "window/form1.h"
#include "window/in_canvas_text_box.h"
#include "window/panel_widgets.h"
#include "tools/model_list_box.h"

#include <QComboBox>

void Form1::buildCanvasEditor() {
    // On the canvas, the model list above the editor (made after it).
    TextPanelControls& t = textPanels;
    t.Text2 = new InCanvasTextBox(Pic1);
    t.Combo2 = PanelWidgets::make<ModelListBox>(Pic1).take<QComboBox>(QStringLiteral("Combo2"));
}
