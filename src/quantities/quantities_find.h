// The quantities tool's canvas work for finding and replacing templates (sub-tool 2 "查替"):
// a band collects the template heads a replace-all is limited to, a click places a waiting
// count label, picks a number label for the range, or picks a template to fill the find
// panel (or, with "点选", replaces it at once). And the right click of sub-tool 5 on a
// template, which opens its installation drawing.
#pragma once

#include "editing/editor_context.h"
#include "templates/template_find_panel.h"
#include "templates/template_model_texts.h"

#include <functional>

// What the clicks need of the window: the pick-list tab to show for a picked template, the
// KeepTemplateShape toggle, and the viewer.
struct QuantitiesFindServices {
    QString appDir;
    std::function<bool()> keepShape;
    std::function<void(int tab)> showPickList;
    // Opens the installation drawing of a template name; false when it has none.
    std::function<bool(const QString& name)> openInstallationDrawing;
    // The set-up of "查替" puts the viewer away.
    std::function<void()> closeInstallationDrawing;
};

struct QuantitiesFindState {
    TemplateFindPanel panel;
    bool QuantityBandDragged = false;
    ModelTextQuery models;             // the model panel shzp(28) beside it
    QuantitiesFindServices services;   // set by the window that shows the panel
};

// Plugs "查替" (sub-tool 2) and the installation drawing of "模板材料" (sub-tool 5, right
// button) into the quantities group's row: set-up, drag and click.
void AddFindReplaceSubTools(ToolGroupHandlers& group, QuantitiesFindState& st);

// A move with the left button held in sub-tool 2: the band follows the cursor.
void FindReplaceMove(EditorContext& cx, QuantitiesFindState& st);
// A click (any button) in sub-tool 2.
void FindReplaceClick(EditorContext& cx, QuantitiesFindState& st, const QuantitiesFindServices& services);
// A right click in sub-tool 5: the picked template's installation drawing ("数据源不存在！"
// on the message line when it has none). True when it was a template.
bool InstallationDrawingClick(EditorContext& cx, const QuantitiesFindServices& services);
