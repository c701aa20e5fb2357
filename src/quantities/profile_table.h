// The eleven-row table under the elevation profile: per manhole its number and type, road
// surface, cover, roof, floor, front-pipe and rear-pipe elevations; per pipe between two
// manholes its length, slope, road-surface type and soil. One group of value texts, title
// texts, title boxes and row boxes.
#pragma once

#include "common/element_record.h"
#include "quantities/profile_drawing.h"

#include <QString>

#include <vector>

// "Fixed"/"0.00": two decimals of the single value's shortest text ("12.30", "-0.50");
// "0.00%": the value times 100 the same way with a percent sign ("0.50%").
QString ProfileNumber(float value);
QString ProfilePercent(float value);

// The value of row j (1..11) for manhole r, or for the pipe leaving manhole r in rows 8..11.
QString ProfileTableValue(const ProfileRow& row, int j);
// The titles of the eleven rows.
QString ProfileTableTitle(int j);

// Appends the table's 11 n + 29 records (group P) to out.
void BuildProfileTable(const std::vector<ProfileRow>& rows, const ProfileFrame& f, std::int32_t P,
                       ProfileTextMeasure& m, std::vector<ElementRecord>& out);
