// The snap list (PainterState::SnapPoints 1..SnapCount) takes new points by one rule: they
// are appended while the list then holds no more than `replaceAbove` entries; otherwise
// they replace it, at most kSnapCapacity of them. The commands differ only in that bound:
// collected key points 400, trim crossings 398, circle crossings 390.
#pragma once

#include "common/element_record.h"

#include <span>

struct PainterState;

constexpr int kSnapCapacity = 400;

void MergeSnapPoints(PainterState& st, std::span<const WorldPoint> points, int replaceAbove);
