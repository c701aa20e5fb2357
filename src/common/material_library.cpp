/*
 * Finds the material library and quota database and answers queries on them and on a drawing's
 * companion database. Most queries run through lookUp, which opens a connection for the call and
 * turns the result into typed rows. Callers must tell two outcomes apart: ok with no rows means
 * nothing matched, while a failed query carries an error text. readStartupLibraryData instead runs
 * its four queries on one connection, and showMaterialPhoto also writes a file and reports to the
 * user.
 */
#include "common/material_library.h"

#include "common/app_paths.h"
#include "common/database.h"
#include "common/prompts.h"
#include "common/registry.h"
#include "common/vb_numeric.h"
#include "common/whole_file.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool isFile(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString text(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

// Runs one query on a fresh read-only connection and maps each row.
template <class Row, class Map>
LookupResult<Row> lookUp(const QString& path, const QString& sql, const QVariantList& params, Map map) {
    // ok is set after the last row is mapped, so a failed query returns its error and no rows. The
    // connection is not tested separately; the result of runQuery is what decides.
    LookupResult<Row> out;
    DatabaseConnection c(path);
    const QueryResult r = runQuery(c, sql, params);
    if (!r.ok) {
        out.error = r.error;
        return out;
    }
    out.rows.reserve(r.rows.size());
    for (int i = 0; i < r.rowCount(); ++i) out.rows.push_back(map(r, i));
    out.ok = true;
    return out;
}

}  // namespace

// Shared by queries that select different columns. A field is meaningful only if its query
// selected that column: materialByCode, for one, does not select YSFL, ZJF or Ini.
MaterialRow materialOf(const QueryResult& r, int i) {
    MaterialRow m;
    m.BM = text(r.value(i, "BM"));
    m.MC = text(r.value(i, "MC"));
    m.GG = text(r.value(i, "GG"));
    m.DW = text(r.value(i, "DW"));
    m.YSFL = text(r.value(i, "YSFL"));
    m.ZJF = text(r.value(i, "ZJF"));
    m.Ini = text(r.value(i, "Ini"));
    return m;
}

namespace {

QuotaRow quotaOf(const QueryResult& r, int i) {
    return {text(r.value(i, "BH")), text(r.value(i, "XM")), text(r.value(i, "DW"))};
}

// " WHERE ZJF LIKE ? ESCAPE '\' [AND ZJF LIKE ? ESCAPE '\']" with its parameters.
QString zjfCondition(const QString& typed, QVariantList& params) {
    // splitSearchWords returns at least one word, so WHERE is always followed by a condition. For
    // "ab 12" there are two conditions joined by AND and two parameters, added in the order of
    // their question marks.
    const QStringList words = splitSearchWords(typed);
    QStringList parts;
    for (const QString& w : words) {
        parts << QStringLiteral("ZJF LIKE ? ESCAPE '\\'");
        params << likeContainsPattern(w);
    }
    return QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

}  // namespace

// Without an install root, appDir takes its place, and the second and third candidates are then
// the same path. InstalledLibraryPath is filled whichever candidate wins, because
// quotaDatabasePath derives the quota database from it.
LibraryLocations locateMaterialLibrary(const QString& appDir, const QString& installRoot) {
    const QString root = installRoot.trimmed().isEmpty() ? appDir : installRoot;
    LibraryLocations loc;
    loc.InstalledLibraryPath = resolveShippedPath(root, kMaterialLibraryRelative);
    // The order is the priority: 通用.pck in the program's folder comes before the installed
    // library, and the copy under the program's folder comes last.
    const QString candidates[] = {resolveShippedPath(appDir, QStringLiteral("通用.pck")), loc.InstalledLibraryPath,
                                  resolveShippedPath(appDir, kMaterialLibraryRelative)};
    // If no candidate exists, this path stays, so the absence shows up when the library is queried
    // and not here.
    loc.MaterialLibraryPath = loc.InstalledLibraryPath;
    for (const QString& c : candidates) {
        if (isFile(c)) {
            loc.MaterialLibraryPath = c;
            break;
        }
    }
    return loc;
}

LibraryLocations locateMaterialLibrary(const QString& appDir) {
    return locateMaterialLibrary(appDir, readInstallRoot());
}

// Cuts the path before the first occurrence of the library folder to get the root, then looks for
// the quota database below it. The search is case-sensitive, and a path without that folder gives
// an empty result.
QString quotaDatabasePath(const QString& InstalledLibraryPath) {
    const qsizetype at = InstalledLibraryPath.indexOf(kMaterialLibraryFolder);
    if (at < 0) return {};
    return resolveShippedPath(InstalledLibraryPath.left(at), kQuotaDatabaseRelative);
}

// Splits at the first blank only, so "AB 12 x" gives "ab" and "12 x". Text without a blank, even
// empty text, gives one word.
QStringList splitSearchWords(const QString& typed) {
    const QString lower = typed.toLower();
    const qsizetype blank = lower.indexOf(u' ');
    if (blank < 0) return {lower};
    return {lower.left(blank), lower.mid(blank + 1)};
}

MaterialLookup materialByCode(const QString& libraryPath, const QString& code) {
    return lookUp<MaterialRow>(libraryPath, QStringLiteral("SELECT BM, MC, GG, DW FROM ZCK WHERE BM = ?"), {code},
                               materialOf);
}

MaterialLookup classOfCode(const QString& libraryPath, const QString& code) {
    return lookUp<MaterialRow>(libraryPath, QStringLiteral("SELECT BM, MC, YSFL FROM ZCK WHERE BM = ?"), {code},
                               materialOf);
}

MaterialLookup materialsOfName(const QString& libraryPath, const QString& name) {
    return lookUp<MaterialRow>(libraryPath, QStringLiteral("SELECT BM, MC, GG, DW, YSFL FROM ZCK WHERE MC = ?"),
                               {name}, materialOf);
}

// An empty class means no filter: it returns the whole table, not the materials whose YSFL is
// empty.
MaterialLookup materialsOfClass(const QString& libraryPath, const QString& materialClass) {
    if (materialClass.isEmpty())
        return lookUp<MaterialRow>(libraryPath, QStringLiteral("SELECT BM, MC, GG, DW, YSFL FROM ZCK"), {}, materialOf);
    return lookUp<MaterialRow>(libraryPath, QStringLiteral("SELECT BM, MC, GG, DW, YSFL FROM ZCK WHERE YSFL = ?"),
                               {materialClass}, materialOf);
}

MaterialLookup searchMaterials(const QString& libraryPath, const QString& typed) {
    QVariantList params;
    const QString where = zjfCondition(typed, params);
    return lookUp<MaterialRow>(libraryPath, QStringLiteral("SELECT BM, MC, GG, DW, ZJF FROM ZCK") + where, params,
                               materialOf);
}

QuotaLookup quotaList(const QString& quotaPath) {
    return lookUp<QuotaRow>(quotaPath, QStringLiteral("SELECT BH, XM, DW FROM deb"), {}, quotaOf);
}

QuotaLookup searchQuota(const QString& quotaPath, const QString& typed) {
    QVariantList params;
    const QString where = zjfCondition(typed, params);
    return lookUp<QuotaRow>(quotaPath, QStringLiteral("SELECT BH, XM, DW FROM deb") + where, params, quotaOf);
}

// Cells are taken by position, so the column order of the SELECT must agree with the heading row
// below.
LookupResult<BillRow> installationBill(const QString& companionPath, const QString& drawingName) {
    LookupResult<BillRow> bill = lookUp<BillRow>(
        companionPath, QStringLiteral("SELECT XH, MC, GG, DW, SL FROM CLB WHERE BH = ?"), {drawingName},
        [](const QueryResult& r, int i) {
            BillRow row;
            for (int c = 0; c < 5; ++c) {
                const QVariant v = r.rows[i].value(c);
                // The type is checked for each value, not for each column, so a quantity stored as
                // text passes through unchanged while a numeric one is formatted by numberText.
                const bool number = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong ||
                                    v.typeId() == QMetaType::Int;
                row[c] = number ? numberText(v.toDouble()) : text(v);
            }
            return row;
        });
    // The heading goes in only after a successful query. A drawing without materials therefore
    // gives one row, not none, and the materials start at index 1.
    if (bill.ok)
        bill.rows.insert(bill.rows.begin(), BillRow{QStringLiteral("序号"), QStringLiteral("名称"),
                                                    QStringLiteral("规格"), QStringLiteral("单位"),
                                                    QStringLiteral("数量")});
    return bill;
}

StartupLibraryData readStartupLibraryData(const QString& libraryPath) {
    StartupLibraryData d;
    DatabaseConnection c(libraryPath);
    const QString strand = QStringLiteral("钢绞线");
    const QString chuck = QStringLiteral("卡盘");
    const QueryResult strands = runQuery(c, QStringLiteral("SELECT MC, GG FROM ZCK WHERE MC = ? ORDER BY PX"), {strand});
    const QueryResult plates = runQuery(c, QStringLiteral("SELECT BM FROM ZCK WHERE MC = ?"), {QStringLiteral("底盘")});
    const QueryResult chucks = runQuery(c, QStringLiteral("SELECT BM FROM ZCK WHERE MC = ?"), {chuck});
    // Names that merely contain 卡盘 are fetched here; the exact name is excluded because the query
    // before already returns it.
    const QueryResult others =
        runQuery(c, QStringLiteral("SELECT BM FROM ZCK WHERE MC <> ? AND instr(MC, ?) > 0"), {chuck, chuck});
    // All four results are checked before anything is filled in, so a failure returns the first
    // error and no partial lists.
    for (const QueryResult* r : {&strands, &plates, &chucks, &others}) {
        if (!r->ok) {
            d.error = r->error;
            return d;
        }
    }
    for (int i = 0; i < strands.rowCount(); ++i) d.strandSpecs << text(strands.value(i, "GG"));
    // The order of this loop gives the two counts below their meaning. With 3 base plates and 2
    // chucks, codes 0 to 2 are base plates, 3 and 4 are chucks, and the rest, from 5 on, are the
    // others.
    for (const QueryResult* r : {&plates, &chucks, &others})
        for (int i = 0; i < r->rowCount(); ++i) d.FoundationPartCodes << text(r->value(i, "BM"));
    d.basePlateCount = plates.rowCount();
    d.chuckCount = chucks.rowCount();
    d.ok = true;
    return d;
}

LookupResult<QString> strandCode(const QString& libraryPath, const QString& size) {
    LookupResult<QString> all = lookUp<QString>(
        libraryPath, QStringLiteral("SELECT BM FROM ZCK WHERE MC = ? AND GG = ?"), {QStringLiteral("钢绞线"), size},
        [](const QueryResult& r, int i) { return text(r.value(i, "BM")); });
    // Several rows may share a size; the first is kept. The query has no ORDER BY, so which one
    // comes first is up to the database. An unknown size gives ok with no rows.
    if (all.rows.size() > 1) all.rows.resize(1);
    return all;
}

QString databaseFailureText(const QString& what, const QString& error) {
    return QStringLiteral("无法读取%1：%2").arg(what, error);
}

// A failed query or a failed write shows a message and returns with the outcome that MaterialPhoto
// starts with; the other paths set their own.
MaterialPhoto showMaterialPhoto(const QString& libraryPath, const QString& code, const QString& appDir,
                                Prompts& prompts) {
    MaterialPhoto photo;
    const LookupResult<QByteArray> found = lookUp<QByteArray>(
        libraryPath, QStringLiteral("SELECT BM, TP FROM ZCK WHERE BM = ?"), {code},
        [](const QueryResult& r, int i) { return r.value(i, "TP").toByteArray(); });
    if (!found.ok) {
        prompts.showMessage(databaseFailureText(QStringLiteral("材料库"), found.error), QStringLiteral("错误!"),
                            Icon::Critical);
        return photo;
    }
    if (found.rows.empty()) {
        prompts.showMessage(QStringLiteral("编码为：") + code + QStringLiteral("--不存在！"), QString());
        photo.outcome = PhotoOutcome::NotFound;
        return photo;
    }
    const QByteArray& bytes = found.rows.front();
    // The material exists but has no picture: no message appears, and a photo file from an earlier
    // call stays on disk.
    if (bytes.isEmpty()) {
        photo.outcome = PhotoOutcome::Cleared;
        return photo;
    }
    // The file name is fixed, so each photo shown replaces the one before it.
    photo.photoPath = QDir(appDir).filePath(kMaterialPhotoFile);
    if (QString why; !ReplaceFileWhole(photo.photoPath, bytes, &why)) {
        prompts.showMessage(QStringLiteral("无法写入照片文件 ") + QDir::toNativeSeparators(photo.photoPath) +
                                QStringLiteral("：") + why,
                            QStringLiteral("错误!"), Icon::Critical);
        return photo;
    }
    // The image is loaded from the file just written, so the write has to come first.
    photo.image.load(photo.photoPath);
    photo.outcome = PhotoOutcome::Shown;
    return photo;
}
