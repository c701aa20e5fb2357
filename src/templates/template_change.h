// Changing a placed template from the library: the model list Combo2 that the canvas text
// editor lays over a main-model text (the text group's unit, which the panel binding lends
// as a ModelLabelEdit) replaces the placed template by the chosen model; and
// the look-up of a template by name (DymxF1) that the adjust, replace, guy-wire and
// quantity tools call.
#pragma once

#include "editing/editor_context.h"
#include "templates/templates_state.h"

#include <QString>

#include <optional>

// DymxF1: loads the template named TempFileName from the sub-folders of "元素" (ysfh 0)
// or "符号" into TemplateBuffer and returns its material list (the Text of its first kind-10
// record; empty when it has none). An unknown name, or a damaged file (which is reported
// naming the file), returns nothing and leaves TemplateBuffer as it was. The loaded
// template's frame goes to Boxes[2], the extent of a loaded template, so that the selection
// frame Boxes[1] stays.
std::optional<QString> DymxF1(EditorContext& cx, TemplatesState& ts, const QString& TempFileName, int ysfh);


// The model label the canvas text editor holds open, as the text group keeps it and lends
// it for one click of its model list: the model chosen in the list, the editor's text and
// caret, and the placed template the label is edited for (its name in file-name form, the
// label's text when the editor opened, its head on the page, 0 none).
struct ModelLabelEdit {
    QString chosen;
    QString& label;
    int& caret;
    QString& templateName;
    QString& templateText;
    int templateHead = 0;
};

// Click of Combo2: the model its text names. The editor's text becomes the new template's
// model text (the chosen name when the template has none), and the label being edited is
// the new template's: the editor writes back to it. A label of a text picked alone takes the
// name only.
void Combo2_Click(EditorContext& cx, TemplatesState& ts, const ModelLabelEdit& edit, TemplateServices& services);
