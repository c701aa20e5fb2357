// The pole/tower detail table: one landscape A4 sheet "杆塔明细表" with a double row per pole
// (main line first, then each branch), the span, conductors and crossing of every section
// between the two poles it joins, one narrow column per pole-side material, and a total row.
#pragma once

#include "common/whole_file.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

class DatabaseConnection;
class WorkSheet;

struct GxxxRecord {
    int ID = 0;
    QString ZLID, FLID, GTXH, ZT, DH, GH, GX, MC, GG, DW;
    double SL = 0;
    int ZH = 0, fzZH = 0;
    double DGMS = 0;
};

struct KyRecord {
    QString GH1, GH2, KY;
};

struct PoleTableData {
    std::vector<GxxxRecord> Rows;   // in ID order
    std::vector<KyRecord> Crossings;
};

// The text with a line break between every two characters, and its character count.
std::pair<QString, int> VerticalText(const QString& text);

bool loadPoleTableData(DatabaseConnection& db, PoleTableData& out, QString* error);

// Lays the sheet out; returns the row (0-based) of the "合计" row.
int layoutPoleSheet(WorkSheet& sheet, const PoleTableData& data, const QString& baseName, const QDate& date);

// Reads GXXX and KY and writes the workbook to path. ifPresent says what becomes of a file
// already at path; writtenTo, when given, gets the name written.
bool WritePoleSheet(DatabaseConnection& db, const QString& path, const QString& baseName, const QDate& date,
                    QString* error, IfPresent ifPresent = IfPresent::Replace, QString* writtenTo = nullptr);
