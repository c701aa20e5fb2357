// The catalogue of civil structures: the two hand-kept files of "定额手册附录" that list the
// manhole and hand-hole types ("人孔参数.txt", 13 items a record) and the duct-trench types
// ("管道沟参数.txt", 18 items a record), each with its default quantities.
//
// A type is known by its position in its file (the type index a placed civil head keeps in
// Params(1)); the record number in item 1 plays no part. The files are GBK, one record a line,
// items separated by commas, the name in double quotes. They are edited by hand, so every
// line that does not hold a whole record is reported with the file and line: a blank line
// never hides the types behind it, and a short line keeps its place (its missing quantities
// read as 0) so that the types after it keep their indexes.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

enum class CivilCatalogueKind { Manholes, Trenches };

// The files, relative to the program folder.
inline const QString kManholeParamFile = QStringLiteral("定额手册附录/人孔参数.txt");
inline const QString kTrenchParamFile = QStringLiteral("定额手册附录/管道沟参数.txt");

QString CatalogueRelativePath(CivilCatalogueKind kind);
// 13 for manholes, 18 for trenches.
int CatalogueItemCount(CivilCatalogueKind kind);
// The quantities a record carries after its number and name: 9 for manholes (items 3..11),
// 14 for trenches (items 3..16).
int CatalogueQuantityCount(CivilCatalogueKind kind);

struct CivilCatalogueRecord {
    QString number;          // item 1 as written
    QString name;            // item 2, the type name, brackets and all
    QStringList quantities;  // the quantity items as written; a missing one is empty
};

struct CivilCatalogue {
    bool opened = false;                     // false: the file is missing or unreadable
    std::vector<CivilCatalogueRecord> records;
    QStringList problems;                    // one message per line that is not a whole record

    QStringList names() const;
    const CivilCatalogueRecord* at(int index) const;
};

// Reads the catalogue of kind from its file under appDir.
CivilCatalogue ReadCivilCatalogue(const QString& appDir, CivilCatalogueKind kind);
// The same from the file's bytes; fileLabel names the file in the problem messages.
CivilCatalogue ParseCivilCatalogue(const QByteArray& bytes, CivilCatalogueKind kind, const QString& fileLabel);

// "参数文件「定额手册附录\人孔参数.txt」不存在或无法读取。"
QString CatalogueMissingMessage(CivilCatalogueKind kind);

// A type name may end in a short label in square brackets: "砖砌人孔[小号]". The label is
// what follows the first "[" with every "]" removed ("小号"); the size text is what
// stands before it ("砖砌人孔"). A name without "[" is used whole for both.
QString CivilTypeLabel(const QString& name);
QString CivilTypeSize(const QString& name);
