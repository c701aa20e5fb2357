/*
 * Turns a GBK text of comma-separated lines into records that are fetched by position.
 * ReadCivilCatalogue opens the file and hands its bytes to ParseCivilCatalogue, which splits each
 * line and collects a message for each one of the wrong length without giving up on the rest.
 * Failure to open shows only in opened being false; CatalogueMissingMessage supplies the words for
 * it.
 */
#include "quantities/civil_catalogue.h"

#include "common/app_paths.h"
#include "common/gbk.h"

#include <QFile>

namespace {

// The items of one line: commas outside double quotes separate them; a quoted item is taken
// without its quotes and unquoted items without surrounding blanks.
QStringList splitItems(const QString& line) {
    QStringList items;
    QString current;
    bool quoted = false, wasQuoted = false;
    for (QChar c : line) {
        // Quotes only switch the state and are dropped, so 1,"A, B",5 gives three items with the
        // comma kept in the second. An unclosed quote takes the rest of the line into one item.
        if (c == u'"') {
            quoted = !quoted;
            wasQuoted = true;
            continue;
        }
        if (c == u',' && !quoted) {
            items << (wasQuoted ? current : current.trimmed());
            current.clear();
            wasQuoted = false;
            continue;
        }
        current += c;
    }
    // The last item has no comma behind it and is added here; a line ending in a comma thus gains
    // an empty item.
    items << (wasQuoted ? current : current.trimmed());
    return items;
}

QString windowsPath(const QString& relative) {
    QString p = relative;
    return p.replace(u'/', u'\\');
}

QString fileLabelOf(CivilCatalogueKind kind) { return windowsPath(CatalogueRelativePath(kind)); }

}  // namespace

QString CatalogueRelativePath(CivilCatalogueKind kind) {
    return kind == CivilCatalogueKind::Manholes ? kManholeParamFile : kTrenchParamFile;
}

int CatalogueItemCount(CivilCatalogueKind kind) { return kind == CivilCatalogueKind::Manholes ? 13 : 18; }

int CatalogueQuantityCount(CivilCatalogueKind kind) { return kind == CivilCatalogueKind::Manholes ? 9 : 14; }

QStringList CivilCatalogue::names() const {
    QStringList out;
    for (const CivilCatalogueRecord& r : records) out << r.name;
    return out;
}

// The pointer leads into records and holds only while the catalogue lives and its records stay
// unchanged.
const CivilCatalogueRecord* CivilCatalogue::at(int index) const {
    if (index < 0 || index >= int(records.size())) return nullptr;
    return &records[std::size_t(index)];
}

CivilCatalogue ParseCivilCatalogue(const QByteArray& bytes, CivilCatalogueKind kind, const QString& fileLabel) {
    CivilCatalogue cat;
    cat.opened = true;
    const int items = CatalogueItemCount(kind);
    const int quantities = CatalogueQuantityCount(kind);
    QStringList lines = fromGbk(bytes).split(u'\n');
    // Blank lines at the end of the file are only the end of the list.
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty()) lines.removeLast();
    for (int i = 0; i < int(lines.size()); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r')) line.chop(1);
        const QString where = QStringLiteral("参数文件「%1」第%2行").arg(fileLabel).arg(i + 1);
        if (line.trimmed().isEmpty()) {
            cat.problems << where + QStringLiteral("是空行，已跳过；其后的类型照常列出。");
            continue;
        }
        const QStringList f = splitItems(line);
        if (int(f.size()) < items) {
            cat.problems << where + QStringLiteral("只有%1项，应为%2项；缺少的数量按0计。").arg(f.size()).arg(items);
        } else if (int(f.size()) > items) {
            cat.problems << where + QStringLiteral("有%1项，应为%2项；多出的项未读。").arg(f.size()).arg(items);
        }
        CivilCatalogueRecord r;
        r.number = f.value(0);
        r.name = f.value(1);
        // value() gives an empty text past the end, so each record carries exactly 9 or 14
        // quantities. Items behind these count towards the expected length but are not stored.
        for (int k = 0; k < quantities; ++k) r.quantities << f.value(2 + k);
        cat.records.push_back(std::move(r));
    }
    return cat;
}

CivilCatalogue ReadCivilCatalogue(const QString& appDir, CivilCatalogueKind kind) {
    QFile f(resolveShippedPath(appDir, CatalogueRelativePath(kind)));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return ParseCivilCatalogue(f.readAll(), kind, fileLabelOf(kind));
}

QString CatalogueMissingMessage(CivilCatalogueKind kind) {
    return QStringLiteral("参数文件「%1」不存在或无法读取。").arg(fileLabelOf(kind));
}

QString CivilTypeLabel(const QString& name) {
    const qsizetype open = name.indexOf(u'[');
    if (open < 0) return name;
    // Only "]" is removed, so "A[1][2]" gives "1[2".
    QString label = name.mid(open + 1);
    label.remove(u']');
    return label;
}

QString CivilTypeSize(const QString& name) {
    const qsizetype open = name.indexOf(u'[');
    return open < 0 ? name : name.left(open);
}
