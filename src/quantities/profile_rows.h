// The rows of an elevation profile: one per selected manhole or hand-hole template group, in
// the order the groups stand in the selection, with the manhole's number and type, its six
// design elevations, its chainage along the route, and the length, thickness, slope,
// road-surface type and soil of the pipe that leaves it.
//
// A pipe is described by the duct-trench head and the span text of the manhole's own group;
// a duct-trench template placed on its own (a group without a manhole) describes the pipe
// between the two consecutive manholes it lies nearest to, where that pipe has no data of its
// own group. Such a group is never a manhole of its own.
#pragma once

#include "common/element_record.h"
#include "common/prompts.h"

#include <QString>

#include <functional>
#include <vector>

struct ProfileRow {
    QString ManholeLabel;
    QString SpecName;
    float RoadElevation = 0;
    std::int32_t Chainage = 0;
    std::int32_t BaseY = 0;
    float CoverElevation = 0, RoofElevation = 0;
    float InPipeThickness = 0, OutPipeThickness = 0;
    float RearPipeElevation = 0, FrontPipeElevation = 0, FloorElevation = 0;
    float PipeLength = 0, PipeSlope = 0;
    QString RoadSurface, Soil;
    // Whether the manhole's head holds any typed elevation: one without reads as all zeros.
    bool ElevationsTyped = false;
};

// The size text of the manhole type at a catalogue index ("" when the catalogue has no
// such type).
using ManholeSpecLookup = std::function<QString(int typeIndex)>;

// Rows from records 1..count of list. False after a message box on bad data ("文件有丢失",
// "管道长度不能为0", "参数错误！"); rows are then not to be used.
bool CollectManholeRows(const ElementList& list, int count, const ManholeSpecLookup& specOf,
                        std::vector<ProfileRow>& rows, Prompts& prompts);
