// The material take-off of the viewer: every template head of the drawing gives a row for its
// main material and one per auxiliary entry of its material list; span labels supply "L",
// pole-number texts the pole numbers, reserve-length notes extra conductor rows. The rows go
// into CLMX, are completed from the material library and summed into CLHZ.
//
// The take-off itself runs in memory (MaterialTakeOff) so that it is tested without a
// database; the library is joined and the summary summed in memory too, and the rows reach
// SQLite once each, in one transaction.
#pragma once

#include "common/drawing_read_ahead.h"
#include "common/element_record.h"
#include "companions/companion_base.h"

#include <QHash>
#include <QString>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

class DatabaseConnection;
struct CompanionContext;

// Rows of the material library counted by length: unit "千米"/"km", or name "钢芯铝绞线".
struct LengthLookup {
    struct Entry {
        QString BM, GG, DW;
    };
    QHash<QString, Entry> ByCode;   // BM
    QHash<QString, Entry> BySize;   // GG, upper case

    void add(const QString& bm, const QString& gg, const QString& dw);
    // True when code names a material counted in kilometres.
    bool codeInKilometres(const QString& code) const;
};

// One row of the take-off (named apart from the material library's MaterialRow: both are
// linked into one program, and two classes of one name would be one class to the linker).
struct TakeoffRow {
    QString ZLID, FLID, GTXH, ZT, DH;
    double SL = 0;
    std::optional<int> ZH;
    int GCLX = 1, CLLX = 1;
    QString GH;
};

// A row whose quantity could not be computed: where in the drawing it came from, the text
// as it was, and why it was left out.
struct MaterialRowFailure {
    QString Template;    // the template's name
    int Page = 0;        // counted from 0
    int GroupNo = 0;     // as on the page
    QString Code;        // the material or quota code
    QString Quantity;
    QString Reason;
};

// One message for all failures: a line each (template, group, code and the quantity cut to a
// readable length), at most `shown` lines and then how many more there are.
QString materialFailuresMessage(const std::vector<MaterialRowFailure>& failures, int shown = 12);

// The texts that many rows of a take-off repeat (material codes, template names), each kept
// once: a row holds a share of it instead of a copy of its own.
class SharedTexts {
public:
    const QString& of(QStringView text);

private:
    // Keyed by the characters of the kept text itself, which no one changes while it is kept.
    std::unordered_map<std::u16string_view, QString> texts_;
};

struct MaterialTakeOff {
    struct Pending {
        TakeoffRow row;
        QString quantity;   // expression in L
        bool kilometres = false;
    };

    int FlCounter = 0;
    int ZlCounter = 0;
    QString TemplateStatus;
    int TemplateClass = 1;
    QString CurrentTemplateName;
    // The span label met last on the current page; none before the page's first label.
    std::optional<QString> Span;
    // The span of every group that has a span label: a line quantity belongs to its group's.
    QHash<int, QString> SpanByGroup;
    // Main and entry rows of line templates waiting for a span, in the order they were met.
    std::vector<Pending> PendingList;

    std::vector<TakeoffRow> Rows;
    // The rows of each group as a chain through Rows, so that no list is made per group: the
    // group's last row, and for every row the row of its group before it (kNoRow for none).
    static constexpr std::size_t kNoRow = std::size_t(-1);
    QHash<int, std::size_t> LastRowOfGroup;
    std::vector<std::size_t> EarlierRowOfGroup;
    std::vector<MaterialRowFailure> Failures;
    std::vector<UnspannedGroup> GroupsWithoutSpan;
    SharedTexts Texts;
};

// The code of an entry (text before the first "[") and its quantity (after it, every "C"
// removed, either case). Without "[" the code is empty and the whole text is the quantity.
QString SplitItemCode(const QString& entry, int which);
// Blanks trimmed, "M", "T", "K", "V", "G" removed (either case), then the leading run of
// "-", "." and digits; "0" when there is none.
QString NumericPrefix(QString text);

// Takes off one page; groupOffset makes its group numbers unique in the drawing. False when
// steps said stop: the page is then taken off only in part.
bool takeOffPage(MaterialTakeOff& t, const ElementList& page, int groupOffset, const LengthLookup& lengths,
                 const TakeOffSteps& steps = {});
// Stores the waiting rows that have a span: their own group's when it has a label, else the
// span label met last on the page (a second circuit shares the span of the line before it).
void flushPending(MaterialTakeOff& t);
// The end of page pageIndex: rows still waiting take their own group's span when it has one;
// the others are counted with a span of 0 and their groups noted in GroupsWithoutSpan. They
// never take the span of another group.
void finishTakeOffPage(MaterialTakeOff& t, int pageIndex);
// The message naming the groups without a span label; empty when there are none.
QString unspannedGroupsMessage(const std::vector<UnspannedGroup>& groups);
void AddReservedLengths(MaterialTakeOff& t, const QString& text, const LengthLookup& lengths);

// The material library as the two joins read it: the first row of every code.
struct LibraryRow {
    QString BM, MC, GG, DW, CLYT;
    std::optional<double> SCJG, PX;
};

struct MaterialLibrary {
    QHash<QString, LibraryRow> rows;   // by code
    LengthLookup lengths;
};

// The library installRoot names ("常用材料库\通用.pck"), read through a connection of its own,
// so on any thread once the application object exists. nullopt when it cannot be read: the
// take-off then reads it itself and tells why.
std::optional<MaterialLibrary> ReadMaterialLibrary(const QString& installRoot);

// What a start may have read while the window was being made: the drawing's first pages and
// the material library. The take-off uses each once and reads what is missing itself; pages
// begun on another drawing than the context's are not used.
struct TakeOffAhead {
    std::unique_ptr<PlotPagesAhead> drawing;
    std::future<std::optional<MaterialLibrary>> library;
};

// Reads the length lookup from the attached library (schema "lib").
bool loadLengthLookup(DatabaseConnection& db, LengthLookup& out, QString* error);

// The whole build into this run's own CLMX and CLHZ of db (useOwnTables), in one
// transaction, then copied into the shared tables of the file. The tables are emptied first:
// false (after telling the user) when the drawing cannot be read, the material library cannot
// be used or the rows cannot be stored, and the tables then hold nothing. It shows its
// progress over the drawing's records; stopped by the user it is false without a message,
// its own tables empty and the file's as they were.
//
// A window that shows the stored tables does so under the same box, before they are copied
// into the file (MaterialsShown): stopped there, the build is stopped as above.
struct MaterialsShown {
    std::function<int()> rows;   // how many rows fill will show
    // Shows them, calling step(k) once k are shown; false as soon as a step is.
    std::function<bool(const std::function<bool(int)>& step)> fill;
};
bool BuildMaterials(const CompanionContext& ctx, DatabaseConnection& db);
bool BuildMaterials(const CompanionContext& ctx, DatabaseConnection& db, TakeOffAhead& ahead,
                    const MaterialsShown* shown = nullptr);
