// Look-ups in the material library (table ZCK of "常用材料库\通用.pck"), the quota
// database (table deb of "DEK\国家能源局2009预算\dek.mdb" under the install root) and the
// installation bills (table CLB of Tolm.mdb). The main program only reads them.
//
// Each look-up opens its own connection and closes it before returning, so a library that
// the user replaces while the program runs is seen at the next look-up. Every value reaches
// the query as a bound parameter; "contains" is a LIKE with %, _ and \ escaped. A database
// that cannot be opened gives ok == false and a message; the callers report it and go on.
// The quota database has no password: SQLite files carry none.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class Prompts;

inline const QString kMaterialLibraryFolder = QStringLiteral("常用材料库");
inline const QString kMaterialLibraryRelative = QStringLiteral("常用材料库\\通用.pck");
inline const QString kQuotaDatabaseRelative = QStringLiteral("DEK\\国家能源局2009预算\\dek.mdb");
inline const QString kCompanionDatabaseFile = QStringLiteral("Tolm.mdb");
inline const QString kMaterialPhotoFile = QStringLiteral("Temp.jpg");

struct LibraryLocations {
    QString MaterialLibraryPath;   // the library the program uses
    QString InstalledLibraryPath;  // the library under the install root
};

// installRoot is the stored install root (empty means appDir). MaterialLibraryPath is
// appDir's "通用.pck" when present, else the installed library, else appDir's
// "常用材料库\通用.pck" when present; otherwise it stays the installed path (which
// does not exist, and callers say so).
LibraryLocations locateMaterialLibrary(const QString& appDir, const QString& installRoot);
// The same with the install root stored in the user's registry file.
LibraryLocations locateMaterialLibrary(const QString& appDir);

// The quota database: the text of InstalledLibraryPath before "常用材料库" followed by the
// quota file's relative path; empty when the path holds no "常用材料库".
QString quotaDatabasePath(const QString& InstalledLibraryPath);

// A typed search text: lower-cased, then split at its first blank into two words (a second
// blank stays in the second word); no blank gives one word.
QStringList splitSearchWords(const QString& typed);

struct MaterialRow {
    QString BM, MC, GG, DW, YSFL, ZJF;
    QString Ini;  // the parameter text, read only by the look-ups that select it
};

struct QuotaRow {
    QString BH, XM, DW;
};

// A library row from a query that selected some of BM, MC, GG, DW, YSFL, ZJF, Ini; the
// columns not selected stay empty.
struct QueryResult;
MaterialRow materialOf(const QueryResult& r, int i);

template <class Row>
struct LookupResult {
    bool ok = false;
    QString error;
    std::vector<Row> rows;
};

using MaterialLookup = LookupResult<MaterialRow>;
using QuotaLookup = LookupResult<QuotaRow>;

// BM, MC, GG, DW of the rows whose BM equals code.
MaterialLookup materialByCode(const QString& libraryPath, const QString& code);
// BM, MC, YSFL of the rows whose BM equals code; the first row gives name and class.
MaterialLookup classOfCode(const QString& libraryPath, const QString& code);
// BM, MC, GG, DW, YSFL of the rows whose MC equals name.
MaterialLookup materialsOfName(const QString& libraryPath, const QString& name);
// The same fields of the rows whose YSFL equals materialClass, or of every row when empty.
MaterialLookup materialsOfClass(const QString& libraryPath, const QString& materialClass);
// BM, MC, GG, DW, ZJF of the rows whose ZJF contains the typed word (both words when two).
MaterialLookup searchMaterials(const QString& libraryPath, const QString& typed);

QuotaLookup quotaList(const QString& quotaPath);
QuotaLookup searchQuota(const QString& quotaPath, const QString& typed);

// The installation bill of a drawing name: a caption row "序号", "名称", "规格", "单位",
// "数量", then XH, MC, GG, DW, SL of the CLB rows whose BH equals the name.
using BillRow = std::array<QString, 5>;
LookupResult<BillRow> installationBill(const QString& companionPath, const QString& drawingName);

// The start-up reads of the library: the sizes (规格) of "钢绞线" in PX order, and the
// foundation part codes (base plates "底盘", then chucks "卡盘", then other names holding
// "卡盘"), with the counts of the first two groups.
struct StartupLibraryData {
    bool ok = false;
    QString error;
    QStringList strandSpecs;
    QStringList FoundationPartCodes;
    int basePlateCount = 0;
    int chuckCount = 0;
};
StartupLibraryData readStartupLibraryData(const QString& libraryPath);

// The code BM of the first "钢绞线" row whose GG equals size; empty when none.
LookupResult<QString> strandCode(const QString& libraryPath, const QString& size);

// The photo of a material.
enum class PhotoOutcome {
    Shown,     // TP held bytes: written to Temp.jpg and loaded into image
    Cleared,   // the row has no photo: the caller clears its picture
    NotFound,  // no row with that code: the message was shown, nothing changes
    Failed,    // the library could not be read or Temp.jpg not written: reported
};
struct MaterialPhoto {
    PhotoOutcome outcome = PhotoOutcome::Failed;
    QImage image;  // may be null when the bytes are not a picture Qt reads
    QString photoPath;
};
// Looks up BM, TP; writes TP's bytes unchanged to appDir's "Temp.jpg" (replacing it) and
// loads the picture from there. A missing code shows "编码为：<code>--不存在！".
MaterialPhoto showMaterialPhoto(const QString& libraryPath, const QString& code, const QString& appDir,
                                Prompts& prompts);

// The text for a database that could not be opened or read; pick lists and photos show it
// and stay usable.
QString databaseFailureText(const QString& what, const QString& error);
