/*
 * Writes the new points behind the kept ones, or from slot 1 when the bound would be passed,
 * leaving slot 0 alone.
 */
#include "editing/snap_list.h"

#include "paint/painter.h"

#include <algorithm>

void MergeSnapPoints(PainterState& st, std::span<const WorldPoint> points, int replaceAbove) {
    const int n = int(points.size());
    const int kept = std::clamp(st.SnapCount, 0, int(st.SnapPoints.size()) - 1);
    // 395 kept and 10 new points exceed 400, so just the 10 remain.
    const bool replace = kept + n > std::min(replaceAbove, kSnapCapacity);
    const int first = replace ? 0 : kept;
    const int taken = std::min(n, kSnapCapacity - first);
    st.SnapPoints.resize(std::size_t(first + taken) + 1);
    std::copy_n(points.begin(), taken, st.SnapPoints.begin() + first + 1);
    st.SnapCount = first + taken;
}
