// The one table of tool groups: each group's handlers, registered by one line each. A new
// group brings its own files, a member here if it keeps state of its own, and its line in
// InstallToolGroups.
#pragma once

#include "editing/edit_state.h"
#include "editing/editor_context.h"
#include "editing/trim_state.h"
#include "model/shell_settings.h"
#include "paint/text_metrics.h"
#include "quantities/civil_tool.h"
#include "tools/circles_state.h"
#include "tools/curves_state.h"
#include "tools/dimensions_state.h"
#include "templates/templates_state.h"
#include "quantities/quantities_state.h"
#include "tools/lines_state.h"
#include "tools/multi_line_state.h"
#include "tools/quick_draw_tools.h"
#include "tools/text_state.h"

// State the tool groups keep beside the editing state, one per main window. Values whose
// home is the settings (the fillet and chamfer defaults, the dimensions' distance) are
// referred to, not copied.
struct ToolGroupStates {
    explicit ToolGroupStates(ShellSettings& settings)
        : multiLine(lines.parallel),
          trim(settings.InputDefaults),
          dimensions(settings.InputDefaults[4], textMetrics),
          templates(quickDraw.route.placing) {}
    ToolGroupStates(const ToolGroupStates&) = delete;
    ToolGroupStates& operator=(const ToolGroupStates&) = delete;

    QtTextMetrics textMetrics;   // the dimensions' value texts are measured as the canvas paints them
    LinesState lines;
    MultiLineState multiLine;   // lines sub-tool 8 and the roads
    TrimState trim;
    PointsState points;
    EditState edit;
    CirclesState circles;
    CurvesState curves;
    DimensionsState dimensions;
    QuickDrawToolState quickDraw;   // routes, guy wires, status, crossings and span texts
    TemplatesState templates;   // the library panels the tools open and the window's library commands
    TextState text;
    CivilState civil;           // the calculators shzp(PanelId::ManholeParams), shzp(PanelId::TrenchParams) and the pipeline tools
    QuantitiesState quantities;   // the bands, reference template and running sum of the quantities tool
};

// Every group's handlers, the canvas keys of the coordinate panel all groups share and the
// text tools' keys.
void InstallToolGroups(EditorContext& cx, ToolGroupStates& states);
