// The pole table's take-off: every pole template gives a pole row with its auxiliary rows,
// every line template a line row with its auxiliary rows, every crossing template a crossing;
// span labels give the line rows their span, pole-number texts the poles their numbers.
// The pass runs in memory (PoleTakeOff) and its rows go into GXXX and KY in one batch; the
// main-material list is reloaded into ZC first, the material library joined in after.
#pragma once

#include "common/element_record.h"
#include "common/prompts.h"
#include "common/whole_file.h"
#include "companions/companion_base.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

class DatabaseConnection;
struct CompanionContext;

struct PoleRow {
    QString ZLID, FLID, GTXH, ZT, DH;
    QVariant SL;       // a number, or null (line rows before their span is known)
    int ZH = 0, fzZH = 1;
    QString XLCD, GH;
};

struct CrossingRow {
    QString GH1, GH2, KY;
};

struct PoleFailure {
    QString statement;
    QString error;
};

struct PoleTakeOff {
    QSet<QString> PoleModels;   // DH of the ZC rows of type "杆塔"
    int RowCounter = 0;
    std::optional<int> PreviousGroup;
    QString SpanText = QStringLiteral("0");
    std::optional<int> SpanGroup;   // the group whose label gave SpanText; none before a label
    QString OwnerId;
    int Branch = 1;
    int Page = 0;                   // the page being taken off
    int GroupOffset = 0;

    std::vector<PoleRow> Rows;
    QHash<int, std::vector<std::size_t>> RowsByGroup;
    std::vector<CrossingRow> Crossings;
    std::vector<PoleFailure> Failures;
    std::vector<UnspannedGroup> GroupsWithoutSpan;
};

// The code and quantity of an entry: code before the first "[", quantity after it with every
// "-", "Y", "C", "M", "G", "V", "K", "T" removed (either case), "0" when that is no number.
QString SplitSubItem(const QString& entry, int which);
bool IsPoleCode(const PoleTakeOff& t, const QString& code);
// "电力\r\n线路", "公路", … for the words of a crossing template's field 3; empty for none.
QString crossingKind(const QString& field);

// Takes off page pageIndex; its group numbers are offset by pageIndex * kPageGroupStride.
// False when steps said stop: the page is then taken off only in part.
bool takeOffPolePage(PoleTakeOff& t, const ElementList& page, int pageIndex, const TakeOffSteps& steps = {});
// The same take-off with the page in runs as they are read: beginPolePage, then every run in
// order, records 1..Count of run being the page's records first..; steps are told the page's
// record numbers.
void beginPolePage(PoleTakeOff& t, int pageIndex);
bool takeOffPoleRecords(PoleTakeOff& t, const ElementList& run, int first, const TakeOffSteps& steps = {});
// Reads the drawing at path and takes off every page of it into t (its PoleModels set before),
// showing its progress over the drawing's records. Each run of records is taken off as it is
// read, so the read too shows its progress and can be stopped. False with error set when the drawing
// cannot be read; false with *stopped set and error empty when the user stopped it: t is then
// taken off only in part.
bool takeOffPoleDrawing(const QString& path, PoleTakeOff& t, ProgressScope& progress, QString* error, bool* stopped);
// The end of a page. Its last group gets a span only from a label of its own, never the span
// of a group before it; line groups left without a span are noted in GroupsWithoutSpan.
void finishPoleGroup(PoleTakeOff& t);
// The message naming the line groups without a span; empty when there are none.
QString poleSpanMessage(const std::vector<UnspannedGroup>& groups);

// The lines of "图标\主材.txt" (GBK) as (ZL, DL, LX, DH); empty when the file is missing.
std::vector<std::array<QString, 4>> readMainMaterialLines(const QString& appDir);
// Reloads ZC from the main-material list when the file has at least one line.
void LoadMainMaterials(DatabaseConnection& db, Prompts& ui, const QString& appDir);
QSet<QString> loadPoleModels(DatabaseConnection& db);

// The burial depth from a material's parameter text: key "坑深" of section "土石方量".
std::optional<double> burialDepth(const QString& iniText);

// Gives the connection its own GXXX, KY and ZC (ZC starting as the shared one), so that two
// copies of Tolm on one program folder each lay out their own drawing.
bool useOwnPoleTables(DatabaseConnection& db, QString* error);

// The workbook of a build: where it goes, what becomes of a file already there, and its title.
struct PoleReport {
    QString path;
    IfPresent ifPresent = IfPresent::Replace;
    QString baseName;
    QDate date;
};
// The build and its workbook under one progress box, the shared tables written with the
// workbook: they hold the build once the workbook is in place (writtenTo gets its name). false
// with error set when the build or the workbook failed, the shared tables then as they were;
// stopped by the user anywhere it is false with *stopped set and error empty, no workbook
// written or changed and every table as it was. A failed copy into the shared tables alone
// is told once the box has gone, and the workbook written all the same.
bool BuildPoleReport(const CompanionContext& ctx, DatabaseConnection& db, const PoleReport& report, QString* writtenTo,
                     QString* error, bool* stopped);
