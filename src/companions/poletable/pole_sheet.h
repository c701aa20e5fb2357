// The pole/tower detail table: one landscape A4 sheet "杆塔明细表" with a double row per pole
// (main line first, then each branch), the span, conductors and crossing of every section
// between the two poles it joins, one narrow column per pole-side material, and a total row.
#pragma once

#include "common/whole_file.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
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

// step(k), when given, is told every so many rows that k rows are read; false stops the read,
// which is then false with error untouched.
bool loadPoleTableData(DatabaseConnection& db, PoleTableData& out, QString* error,
                       const std::function<bool(int)>& step = {});

// Lays the sheet out; returns the row (0-based) of the "合计" row. step(k, n), when given, is
// told that k of the table's n poles are laid out; false stops the layout, which returns -1.
int layoutPoleSheet(WorkSheet& sheet, const PoleTableData& data, const QString& baseName, const QDate& date,
                    const std::function<bool(qint64, qint64)>& step = {});

// What a long write of the workbook tells and asks on its way.
struct SheetSteps {
    // done of total parts of the write (the read of the table, the layout, the file) are done;
    // false stops it, and nothing is written.
    std::function<bool(qint64 done, qint64 total)> step;
    // The workbook is whole and about to take its name; false: it never does.
    std::function<bool()> beforePlacing;
};

// Reads GXXX and KY and writes the workbook to path. ifPresent says what becomes of a file
// already at path; writtenTo, when given, gets the name written. Stopped by steps it is false,
// error untouched and no file written or changed.
bool WritePoleSheet(DatabaseConnection& db, const QString& path, const QString& baseName, const QDate& date,
                    QString* error, IfPresent ifPresent = IfPresent::Replace, QString* writtenTo = nullptr,
                    const SheetSteps& steps = {});
