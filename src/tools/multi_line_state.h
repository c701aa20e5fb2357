// State of the multi-line tool (lines sub-tool 8 and the roads): the parallel lines of the
// run under construction, their current corners, where a branch starts, what of the run's
// ghost is on the canvas, and the two panel units the tool owns: "多线" (fixed length, line
// model, label style, node marks and the buttons) and "道路参数" (the road's width and side).
// The line count and spacing boxes Text3/Label3 are EditorPanels' (CopyLineBoxes), shared
// with the copy panel.
#pragma once

#include "common/element_record.h"
#include "model/document.h"
#include "tools/lines_state.h"
#include "tools/multi_line_panel.h"
#include "tools/road_panel.h"

#include <optional>
#include <utility>
#include <vector>

// The TrackPoints slots the multi-line run keeps for itself.
namespace MultiLineSlot {
enum : int {
    SegmentStart = 10,   // the run's last committed segment (after a label, from the gap's far end)
    SegmentEnd = 11,
};
}  // namespace MultiLineSlot

struct MultiLineState {
    explicit MultiLineState(LineParallels& lineParallels) : parallel(lineParallels) {}
    MultiLineState(const MultiLineState&) = delete;
    MultiLineState& operator=(const MultiLineState&) = delete;

    // The lines group's count, side and spacing of the parallels, which the run draws.
    LineParallels& parallel;
    MultiLinePanel panel;   // "多线" shzp(PanelId::MultiLine)
    RoadPanel road;         // "道路参数" shzp(PanelId::Roads)

    // Entry i (1..parallel.count - 1) is parallel line i, with the main line's point count;
    // a point (0, 0) is not set yet. Entry 0 stands for the main line and stays unused.
    std::vector<ElementRecord> ParallelLines;
    // The line count the parallels were last built for: a count typed since rebuilds them.
    int OldParallelCount = 1;
    std::vector<WorldPoint> ParallelStarts;    // start of line i's current segment
    std::vector<WorldPoint> ParallelCorners;   // its corner at the main line's last vertex
    std::vector<WorldPoint> ParallelEnds;      // the end of its current segment
    std::vector<WorldPoint> BranchStarts;      // its start after "分叉"
    int BranchPending = 0;                     // parallel point count of the run "分叉" ended
    // The run goes on from a label's gap: its first point is no vertex, so a branch from
    // there starts at the vertex before the label.
    bool RunFromGap = false;
    // Where the records of the run's group begin: the page's end when the run began, or
    // before its last label; the group numbers of the records after it are the run's to give. NextGroupNo holds the group's
    // number, which is not always that index (see GroupNoAfter).
    std::optional<AppendMark> GroupStart;
    double LineAngle = 0;                      // direction of the previous segment
    // The run has a committed first vertex: the preview goes on from the parallels' corners.
    bool CornerSet = false;

    // What of the run's ghost is on the canvas, so that an erase draws exactly that again.
    std::vector<std::pair<WorldPoint, WorldPoint>> ghost;
};
