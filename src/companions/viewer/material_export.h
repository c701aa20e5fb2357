// What the viewer shows and exports: the summary (CLHZ) of one project class and the detail
// rows (CLMX) behind one summary row, and the workbook with one sheet per class that has rows.
#pragma once

#include "common/database.h"
#include "common/whole_file.h"
#include "companions/workbook.h"

#include <QString>
#include <array>

struct GridColumn {
    const char* field;
    QString title;
    int width;            // pixels
    HAlign align;
    bool emphasised;      // bold maroon
    QString displayFormat;  // shows zeros as blanks; empty for text
};

const std::array<GridColumn, 9>& summaryColumns();
const std::array<GridColumn, 8>& detailColumns();

// Project class 1 10 kV, 2 400 V, 3 transformer district; tabs 0..2.
QString sheetNameOfClass(int gclx);

QueryResult summaryRows(DatabaseConnection& db, int gclx);
QueryResult detailRows(DatabaseConnection& db, int gclx, const QVariant& bm, const QVariant& zt);

// The text a grid shows for a value under a display format such as "0.000;;  ": positives
// with that many decimals, zeros as two blanks, negatives as nothing.
QString displayText(const QVariant& value, const QString& format);

// The first characters of text whose GBK bytes fit into maxBytes.
QString leftGbkBytes(const QString& text, int maxBytes);

// Writes the summaries of the three classes to path, one sheet per class with rows (one empty
// sheet when none has any). pixelsPerInch turns grid widths into sheet widths. ifPresent says
// what becomes of a file already at path; writtenTo, when given, gets the name written.
// projectName follows "工程名称:" in the second row of every sheet.
bool ExportMaterials(DatabaseConnection& db, const QString& path, double pixelsPerInch, QString* error,
                     IfPresent ifPresent = IfPresent::Replace, QString* writtenTo = nullptr,
                     const QString& projectName = {});

// The project name of the title block, line 8 of "cs.txt" in the program folder (the field
// 工程名称 the drawing program writes there); empty when the file or the line is missing.
QString TitleBlockProjectName(const QString& appDir);
