// Tool group 12, the roads: a road is a two-line multi-line run whose spacing is the road
// width. When it is finished, its two edges are cut into one pair of two-point edges per
// straight stretch (all with the text "道路" and the road colour), and every pair is
// trimmed against the roads already on the page.
#pragma once

#include "editing/editor_context.h"
#include "editing/transform_state.h"
#include "tools/multi_line_state.h"
#include "tools/road_panel.h"

#include <functional>

class EditStep;

// The roads' set-up (the road panel is the multi-line tool's, MultiLineState::road): a width box Text16 that is not a positive number becomes "4"; two
// lines at its width (when it lies within 0.5..100) into the multi-line boxes, the side of
// Option3 into Option1, pen width 40, sub-tool 8; the width box takes the focus.
void RoadsSetUp(EditorContext& cx, MultiLineState& ms);

// The width box lost the focus: a number within 0.5..100 becomes the parallels' spacing
// (x 100); another number puts "4" back with "距离不得小于0.5和大于100" (spacing 400); a text
// that is no number is emptied with "参数只能是数字!". Both messages are titled "参数错误!".
void Text16_LostFocus(EditorContext& cx, RoadPanel& road, LineParallels& parallel);

// Cuts the road just finished (the page's last two records: the drawn edge, then its
// parallel) into pairs: the two edges keep their first segment, and one new pair per further
// segment follows with GroupNo 2, 4, ... above the parallel edge's GroupNo, with the pen of
// the road. Each pair is trimmed against every road pair before it. Nothing happens when
// the last two records are not two lines of one group with the same number of points.
void SplitRoadEdges(EditStep& step);

// The roads' finish (double-click, Enter, the coordinate panel): the run is committed by
// finishRun (the lines group's finish), then split and trimmed, as one step that Ctrl+Z
// takes back.
void RoadsFinish(EditorContext& cx, const std::function<void(EditorContext&)>& finishRun);
