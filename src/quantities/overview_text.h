// The project overview's prose: the 10 kV and 400 V paragraphs, the transformer-district
// text, and the overview template "图标\gcgk.txt" filled with them, its items renumbered
// so that an item with nothing to say leaves no gap.
#pragma once

#include "quantities/overview_records.h"

#include <QString>

inline const QString kOverviewTemplateFile = QStringLiteral("图标\\gcgk.txt");

// Metres as kilometres in the form "0.###": at least one integer digit, at most three
// decimals, no trailing zeros.
QString KilometresText(double metres);

struct OverviewParagraphs {
    QString kv10, v400;
    QString transformers, distributionBoxes;
};
OverviewParagraphs BuildOverviewParagraphs(const OverviewTally& tally);

// The template with its macros replaced and its items "1、" to "4、" renumbered.
QString FillOverviewTemplate(const QString& templateText, const OverviewParagraphs& paragraphs,
                             const QString& crossingText, int guyWires);

// The template file's lines, each followed by CR LF; nullopt when it cannot be read as text.
std::optional<QString> ReadOverviewTemplate(const QString& path);
