// The elevation profile of a selection as one command: the checks and messages around the
// rows, the frame and the records, ending with the records for the caller to append to the
// page in one step (nothing when any check failed; the page is never left half drawn).
#pragma once

#include "common/element_record.h"
#include "quantities/profile_drawing.h"

#include <QString>
#include <QStringList>

#include <vector>

class Prompts;

// The group number after every one records 1..count of the page use.
std::int32_t NextFreeGroupNo(const ElementList& page, int count);

// The question asked before a profile is drawn from manholes without elevations or without
// numbers of their own, listing them one a line.
QString ProfileMissingDataQuestion(const QStringList& lines);

// The profile of records 1..count of selection. Manholes without elevations or numbers are
// listed in a Yes/No question first; No draws nothing. scaleText is the quick-drawing scale box,
// appDir holds the manhole catalogue and the factor file. Empty after a message.
std::vector<ElementRecord> MakeElevationProfile(const ElementList& selection, int count, std::int32_t firstGroupNo,
                                                const QString& scaleText, const QString& appDir,
                                                ProfileTextMeasure& measure, Prompts& prompts);
