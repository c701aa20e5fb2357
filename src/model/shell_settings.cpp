/*
 * Loads and saves the small settings files, finds the material library and reads look-ups from it.
 * Readers take in a whole file, check its text and fall back to defaults; writers build the
 * complete bytes and pass them to WriteSettingsFile, which leaves a file with the same content
 * alone. FindMaterialLibrary uses the same helpers to remember a path in "cl.ini". The look-ups
 * are separate: they open the library at the first get() and stay cached until setLibrary is
 * called.
 */
#include "model/shell_settings.h"

#include "common/app_paths.h"
#include "common/database.h"
#include "common/element_record_text.h"
#include "common/gbk.h"
#include "common/vb_numeric.h"
#include "common/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

namespace {

// nullopt means the file could not be opened; an empty file gives an empty array instead.
std::optional<QByteArray> readBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return f.readAll();
}

QByteArray quotedLine(const QStringList& items) {
    QByteArray out;
    GbkCodec codec;
    for (int i = 0; i < items.size(); ++i) {
        if (i) out.append(',');
        appendQuoted(out, items[i], codec);
    }
    out.append("\r\n");
    return out;
}

// A number as the old Print # wrote it: a blank (or the minus sign), the digits, a blank.
QByteArray printedNumber(double v) {
    QByteArray out(v < 0 ? "-" : " ");
    // The sign is already written, so only the magnitude follows. Each number brings its own
    // blanks, which keeps neighbours apart when they are joined.
    out.append(numberText(std::abs(v)).toLatin1());
    out.append(' ');
    return out;
}

bool isNumberText(const QString& s) {
    // Takes forms such as "5", "5.", ".5" and "-1e3", and refuses empty text, a lone "." or
    // "12abc". Callers test with it before Val so that damaged text leads to a default and not to
    // a stray number.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    return number.match(s.trimmed()).hasMatch();
}

bool existsFile(const QString& path) {
    // A folder of that name does not count as found.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

}  // namespace

bool WriteSettingsFile(const QString& path, const QByteArray& bytes) {
    // Every start keeps the library path found; rewriting an unchanged file would cost the
    // start a flush to disk for nothing.
    if (const auto old = readBytes(path); old && *old == bytes) return true;
    return ReplaceFileWhole(path, bytes);
}

std::optional<int> ReadCircleOption(const QString& path) {
    const auto bytes = readBytes(path);
    if (!bytes) return std::nullopt;
    // Skipping empty sections lets a leading blank pass: " 2 " gives "2".
    const QString text = fromGbk(*bytes).section(QRegularExpression(QStringLiteral("[\\s,]+")), 0, 0,
                                                 QString::SectionSkipEmpty);
    if (!isNumberText(text)) return std::nullopt;
    return int(vbRound(Val(text)));
}

AdjustFormGeometry ReadAdjustForm(const QString& path, double screenHeightTwips) {
    // A screen 16200 twips high gives a height of 16200 − 355 = 15845. One bad number among the
    // three discards the other two as well, so file values and defaults are not mixed.
    const AdjustFormGeometry defaults{screenHeightTwips - 355, 0, 0};
    const auto bytes = readBytes(path);
    if (!bytes) return defaults;
    const QStringList parts =
        fromGbk(*bytes).split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
    if (parts.size() < 3) return defaults;
    for (int i = 0; i < 3; ++i)
        if (!isNumberText(parts[i])) return defaults;
    return {Val(parts[0]), Val(parts[1]), Val(parts[2])};
}

QByteArray EncodeAdjustForm(const AdjustFormGeometry& g) {
    // 8000, 0, 0 becomes " 8000  0  0 "; the double blanks do no harm because the reader splits on
    // runs of white space.
    return printedNumber(g.Height) + printedNumber(g.Top) + printedNumber(g.Left) + "\r\n";
}

bool WriteAdjustForm(const QString& path, const AdjustFormGeometry& g) {
    return WriteSettingsFile(path, EncodeAdjustForm(g));
}

TitleBlockData ReadTitleBlock(const QString& path) {
    TitleBlockData data;
    const auto bytes = readBytes(path);
    if (!bytes) return data;
    QStringList lines = fromGbk(*bytes).split(QLatin1Char('\n'));
    // Drops the piece after the final line break. An empty file ends up with no lines, so
    // LinesRead is 0 as for a missing one.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (int i = 0; i < lines.size() && i < 9; ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (i < 8) data.Text8[std::size_t(i)] = line;
        else data.Stage = line;
        data.LinesRead = i + 1;
    }
    return data;
}

bool WriteTitleBlock(const QString& path, const std::array<QString, 8>& fields, const QString& stage) {
    QString text;
    // The order must match ReadTitleBlock, which knows a field only by its line number.
    for (const QString& f : fields) text += f + QStringLiteral("\r\n");
    text += stage + QStringLiteral("\r\n");
    return WriteSettingsFile(path, toGbk(text));
}

std::pair<QString, QString> ReadScreenCorrection(const QString& path) {
    const auto bytes = readBytes(path);
    if (!bytes) return {QStringLiteral("0"), QStringLiteral("0")};
    const QStringList items = ReadTextItems(*bytes, 2);
    if (items.size() < 2) return {QStringLiteral("0"), QStringLiteral("0")};
    // Each value is checked by itself: "abc" and "5" give "0" and "5", while a file with fewer
    // than two items gives "0" for both.
    auto clean = [](const QString& s) { return isNumberText(s) ? s.trimmed() : QStringLiteral("0"); };
    return {clean(items[0]), clean(items[1])};
}

bool WriteScreenCorrection(const QString& path, const QString& extraWidth, const QString& extraHeight) {
    return WriteSettingsFile(path, quotedLine({extraWidth, extraHeight}));
}

QString ReadCaptionPrefix(const QString& path) {
    const auto bytes = readBytes(path);
    const QStringList items = bytes ? ReadTextItems(*bytes, 4) : QStringList();
    // Up to four items are asked for, but three are enough, as items[2] is the last one used.
    if (items.size() < 3) return QStringLiteral("配电网工程设计绘图系统----");
    return items[1] + items[2] + QStringLiteral("----");
}

QString ReadLibraryPathFile(const QString& path) {
    const auto bytes = readBytes(path);
    if (!bytes) return {};
    const QStringList items = ReadTextItems(*bytes, 1);
    return items.isEmpty() ? QString() : items.first();
}

bool WriteLibraryPathFile(const QString& path, const QString& libraryPath) {
    return WriteSettingsFile(path, quotedLine({libraryPath}));
}

LibrarySearch FindMaterialLibrary(const QString& appDir, const QString& installRoot) {
    const QString relative = QStringLiteral("常用材料库/通用.pck");
    const QString root = installRoot.isEmpty() ? appDir : installRoot;
    LibrarySearch r;
    r.MaterialLibraryPath = resolveShippedPath(appDir, QStringLiteral("通用.pck"));
    r.InstalledLibraryPath = resolveShippedPath(root, relative);
    // The copy in the program folder wins; InstalledLibraryPath keeps the install root's place
    // either way.
    if (!existsFile(r.MaterialLibraryPath)) r.MaterialLibraryPath = r.InstalledLibraryPath;
    if (!existsFile(r.MaterialLibraryPath)) {
        const QString clIni = resolveShippedPath(appDir, QStringLiteral("cl.ini"));
        // "cl.ini" is consulted once both usual places have failed. The path it holds may be out
        // of date, so it is tested again before the sibling folder is tried.
        if (existsFile(clIni)) r.MaterialLibraryPath = ReadLibraryPathFile(clIni);
        if (!existsFile(r.MaterialLibraryPath)) {
            QDir parent(appDir);
            // From "X/app" this goes to "X", giving "X/QLB20/常用材料库/通用.pck".
            parent.cdUp();
            r.MaterialLibraryPath = resolveShippedPath(parent.absolutePath(), QStringLiteral("QLB20/") + relative);
        }
        // With no file at the install root, both paths end up the same, even if the last place
        // tried has no library either.
        if (!existsFile(r.InstalledLibraryPath)) r.InstalledLibraryPath = r.MaterialLibraryPath;
    }
    r.Found = existsFile(r.MaterialLibraryPath);
    // Found does not depend on this write; if it fails, the library is still reported.
    if (r.Found) WriteLibraryPathFile(resolveShippedPath(appDir, QStringLiteral("cl.ini")), r.MaterialLibraryPath);
    return r;
}

LibraryLookups ReadLibraryLookups(const QString& libraryPath) {
    LibraryLookups out;
    DatabaseConnection db(libraryPath, OpenMode::ReadOnly);
    if (!db.isOpen()) return out;
    // Tells a library that opened but has no matching rows from one that could not be opened.
    out.Opened = true;
    const QueryResult strands =
        runQuery(db, QStringLiteral("select MC,GG from ZCK where MC = ? order by px"), {QStringLiteral("钢绞线")});
    for (int i = 0; i < strands.rowCount(); ++i) out.SteelStrands << strands.value(i, QStringLiteral("GG")).toString();
    // Appends the codes found to the shared list and returns how many there were. The order of the
    // three calls therefore fixes the layout: with 3 base plates and 2 chucks, indexes 0 to 2 are
    // base plates, 3 and 4 chucks, and other parts start at 5.
    auto codes = [&](const QString& sql, const QVariantList& params) {
        const QueryResult q = runQuery(db, sql, params);
        for (int i = 0; i < q.rowCount(); ++i) out.FoundationPartCodes << q.value(i, QStringLiteral("BM")).toString();
        return q.rowCount();
    };
    out.BasePlateCount = codes(QStringLiteral("select BM from ZCK where MC = ?"), {QStringLiteral("底盘")});
    out.ChuckCount = codes(QStringLiteral("select BM from ZCK where MC = ?"), {QStringLiteral("卡盘")});
    // The exact name is excluded because the call before has already added those rows.
    const int others = codes(QStringLiteral("select BM from ZCK where MC <> ? and instr(MC, ?) > 0"),
                             {QStringLiteral("卡盘"), QStringLiteral("卡盘")});
    out.FoundationPartCount = out.BasePlateCount + out.ChuckCount + others;
    return out;
}

void LibraryLookupsOnDemand::setLibrary(const QString& libraryPath) {
    path_ = libraryPath;
    // Without this, get() would go on returning the previous library's data.
    read_.reset();
}

const LibraryLookups& LibraryLookupsOnDemand::get() const {
    // An empty path gives empty look-ups without opening a database. A failed open is cached too,
    // so it is not tried again until setLibrary. The returned reference is good until then.
    if (!read_) read_ = path_.isEmpty() ? LibraryLookups{} : ReadLibraryLookups(path_);
    return *read_;
}
