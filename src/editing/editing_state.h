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
//   QuickDrawState the pole-number counter QuickDrawSteps (the text editor is lent it) and
//                  QuickPlacing: the span template AssemblyBuffer and QuickLineMidX,
//                  LastPlacedAt, LastTemplateToolGroup/SubTool (the templates are built
//                  with a reference to it)
// The template panel's locating-point count is the library panel state's
// (LibraryPanels::LocatingPointCount), beside the caption that shows the point. Nothing is
// left here beyond the core.
// The codes and slot names the groups share are in editing_codes.h, which a header that
// needs no field of this struct includes instead.
#pragma once

#include "common/element_record.h"
#include "editing/editing_codes.h"
#include "editing/editing_core.h"

#include <optional>
#include <vector>

struct EditingState : EditingCore {};
