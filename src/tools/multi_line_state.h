// State of the multi-line tool (lines sub-tool 8 and the roads): the parallel lines of the
// run under construction, their current corners, where a branch starts, the values of the
// multi-line and road panels the tool reads, and what of the run's ghost is on the canvas.
// The window shows the panel values and writes them back as the user edits them.
#pragma once

#include "common/element_record.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

struct MultiLineState {
    // Entry i (1..ParallelCount - 1) is parallel line i, with the main line's point count;
    // a point (0, 0) is not set yet. Entry 0 stands for the main line and stays unused.
    std::vector<ElementRecord> ParallelLines;
    std::vector<WorldPoint> ParallelStarts;    // start of line i's current segment
    std::vector<WorldPoint> ParallelCorners;   // its corner at the main line's last vertex
    std::vector<WorldPoint> ParallelEnds;      // the end of its current segment
    std::vector<WorldPoint> BranchStarts;      // its start after "分叉"
    int BranchPending = 0;                     // parallel point count of the run "分叉" ended
    double LineAngle = 0;                      // direction of the previous segment

    // Multi-line panel shzp(17).
    bool Check7 = false;                       // "按比例画线 1:"
    QString Text12 = QStringLiteral("2000");   // the scale after "1:"
    QString Text3_8 = QStringLiteral("50");    // Text3(8), "长度" in metres
    QString Combo9;                            // line model shown (its list below)
    QStringList Combo9Items;
    QString Combo7;                            // label style shown (its list below)
    QStringList Combo7Items;
    bool Check6 = false;                       // "节点加"
    QString Combo12 = QStringLiteral("虚线");  // node mark: "虚线" or "圆点"
    bool Command9Enabled = true;               // "标注"
    bool Command12Enabled = true;              // "分叉"
    BoxRect LabelFrame;                        // frame of the label template last loaded

    // What of the run's ghost is on the canvas, so that an erase draws exactly that again.
    std::vector<std::pair<WorldPoint, WorldPoint>> ghost;
};

// Road panel shzp(23): the width box "宽度" (display units). The side options Option3(0/1)
// are handled with the lines panel (Option3_Click).
struct RoadsState {
    QString Text16 = QStringLiteral("4");
};

// What the multi-line labels need of the element library (the template loaders live with
// the library panel); tests pass fakes.
struct LabelLibrary {
    QString appDir;   // the program folder: 元素\8.标注, 元素\2.线路 and 图标\主材.txt lie in it
    // DymxF1(name, libraryFlag): loads the template named `name` (shown form, "/" kept) from
    // the sub-folders of 元素 (flag 0) into `buffer`; the material list of its first template
    // head, or "" when it has none; nullopt (buffer untouched) when there is no such template.
    std::function<std::optional<QString>(const QString& name, int libraryFlag, ElementList& buffer)> DymxF1;
    // LoadTemplateFile(path, list, frame): reads a template file into list (records 1..n,
    // Count n) and its frame; n, or -1 when the file cannot be read.
    std::function<int(const QString& path, ElementList& list, BoxRect& frame)> LoadTemplateFile;
};
