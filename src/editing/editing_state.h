// The whole editing state of one main window: what the dispatcher and the palette own
// (`EditingCore`, editing_core.h) and the values the tool groups pass to one another, which
// this header adds. One EditingState belongs to one main window; tests build their own.
// Nothing here paints or includes widgets. A source that reads only the core includes
// editing_core.h and works on `EditorContext::core`; only the users of the values below
// include this header, so that adding or moving one of them rebuilds those alone.
//
// Owned elsewhere, on purpose, so that each value has one home:
//   DocumentState  PageElements (slot 0 = scratch), CurrentPage, PageCounts, WorkElement,
//                  NextGroupNo, SheetExtent
//   ViewState      the visible window (Boxes item 0), UnitsPerPixelX/Y, PickTolerance,
//                  ViewCentrePoint, WheelZoomed, ZoomFactor, DrawingScale
//   PainterState   FrameStyle (the repaint draws the frame again), OverrideDraw, SnapMode,
//                  SnapPoints, SnapCount
//   LinesState     the parallels' count, side and spacing (LineParallels), which the
//                  multi-line tool and the roads are handed
//   TransformState TransformMode (what a lone composite turns about)
//   TemplatesState TemplateBuffer (the template loaded by name)
//   CivilState     pipelineHeadPick (the pipelines pick a head after their take-off)
// What stays here is quick drawing's and its templates': the tools, the templates, the
// app's panel binding and the text editor write it, and quick drawing's row and the
// templates reset it through the row's hooks, never the palette.
// The codes and slot names the groups share are in editing_codes.h, which a header that
// needs no field of this struct includes instead.
#pragma once

#include "common/element_record.h"
#include "editing/editing_codes.h"
#include "editing/editing_core.h"

#include <optional>
#include <vector>

struct EditingState : EditingCore {
    // The quick-drawing span template (what is being placed, PlaceBuffer, is the core's).
    ElementList AssemblyBuffer;
    // Where quick drawing last placed PlaceBuffer (its reference point): the finish never
    // puts another copy there.
    std::optional<WorldPoint> LastPlacedAt;

    // Where the library's last confirmed choice was made, for quick template mode to open it
    // again: quick drawing's set-up forgets the sub-tool, leaving quick drawing the group.
    int LastTemplateToolGroup = -1, LastTemplateSubTool = -1;

    // How many locating points TrackSlot::SnapStart.. the template writer writes into a new
    // template's head: the new-symbol and new-element clicks set 1, the quick template mode 0.
    int LocatingPointCount = 0;
    int QuickLineMidX = 0;                     // x of the middle of the span template's line
    // The pole-number counter of quick drawing; an edited number label sets it, "复位" and
    // the project buttons put it back to 0.
    int QuickDrawSteps = 0;
};
