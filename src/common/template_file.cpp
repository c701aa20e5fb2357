#include "common/template_file.h"

#include "common/element_record_text.h"
#include "common/gbk.h"
#include "common/string_helpers.h"
#include "common/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace {

QStringList sortedEntries(const QString& folder, const QStringList& patterns, QDir::Filters filters) {
    QDir dir(folder);
    if (!dir.exists()) return {};
    return dir.entryList(patterns, filters, QDir::Name | QDir::IgnoreCase);
}

// The new contents go to a temporary file in the same folder that replaces the old file
// only once it is complete and on disk: a failed write leaves the old file whole.
bool replaceFile(const QString& path, const QByteArray& bytes) {
    return ReplaceFileWhole(path, bytes);
}

}  // namespace

QString TemplateFileName(const QString& templateName) { return SlashToFullWidth(templateName) + kTemplateExtension; }

QString TemplateDisplayName(const QString& fileName) {
    return FullWidthToSlash(ReplaceAll(fileName, kTemplateExtension, QString()));
}

namespace {

// The slots of storage emptied, its capacity kept for the records to come.
ElementList emptied(ElementList storage) {
    storage.clear();
    return storage;
}

// A delete backup too large for its head's count: the head and every record after it, read
// in one pass until the file ends (a backup holds tens of thousands of records; reading them
// one call each rebuilt the read's diagnostic text for every record).
LoadedTemplate parseWholeBackup(const QByteArray& bytes, GbkCodec& codec, ElementList storage) {
    LoadedTemplate out;
    RecordFileState state;
    ItemReader in(bytes);
    ElementList list = emptied(std::move(storage));
    const int e = ReadElementRecordsInParts(in, list, std::numeric_limits<int>::max(), state, codec);
    list.Count = int(state.RecordsRead);
    // Only a file that ends where a record would begin, or in blanks, is whole.
    if (e != RecordReadError::EndOfFile || !bytes.sliced(in.position()).trimmed().isEmpty() || list.Count < 1) {
        out.error = QStringLiteral("文件中第%1个记录不完整").arg(list.Count + 1);
        return out;
    }
    list.Items.resize(std::size_t(list.Count) + 1);   // the slot of the read that found the end
    out.frame = list[1].Box;
    out.records = std::move(list);
    out.ok = true;
    return out;
}

}  // namespace

LoadedTemplate ParseTemplateFile(const QByteArray& bytes, GbkCodec& codec, ElementList storage) {
    LoadedTemplate out;
    RecordFileState state;
    ItemReader first(bytes);
    ElementList head;
    if (ReadElementRecords(first, head, 1, state, codec) != RecordReadError::None) {
        out.error = QStringLiteral("文件头记录不完整");
        return out;
    }
    const int n = head[1].LineStyle;
    if (n == 0 && head[1].Kind == ElementKind::HeaderRecord && head[1].Text == kDeleteBackupHeadText)
        return parseWholeBackup(bytes, codec, std::move(storage));
    if (n < 1) {
        out.error = QStringLiteral("文件头记录数为%1").arg(n);
        return out;
    }
    ItemReader in(bytes);
    ElementList list = emptied(std::move(storage));
    // Room for the records the head announces, made once rather than doubled again and again
    // as they arrive; a damaged count gets no more than the file's bytes could hold (no
    // record is shorter than its 18 header items and their commas).
    constexpr qsizetype kShortestRecord = 18;
    list.Items.reserve(std::size_t(std::min<qsizetype>(n, bytes.size() / kShortestRecord + 1)) + 1);
    if (ReadElementRecordsInParts(in, list, n, state, codec) != RecordReadError::None) {
        out.error = QStringLiteral("文件头记录数为%1,文件中只有%2个完整记录").arg(n).arg(int(state.RecordsRead));
        return out;
    }
    list.Count = n;
    out.frame = list[1].Box;
    out.records = std::move(list);
    out.ok = true;
    return out;
}

namespace {

std::optional<LoadedTemplate> openFailure(QFile& f) {
    LoadedTemplate out;
    if (!f.exists()) {
        out.error = QStringLiteral("文件不存在");
        return out;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        out.error = QStringLiteral("文件不能读取");
        return out;
    }
    return std::nullopt;
}

// The whole file into bytes, whose memory is reused when it is large enough: the size is
// only where reading starts, a file that changes meanwhile is read to its end all the same.
void readWholeInto(QFile& f, QByteArray& bytes) {
    const qsizetype expected = qsizetype(std::max<qint64>(f.size(), 0));
    bytes.resize(expected);
    qsizetype got = 0;
    while (got < expected) {
        const qint64 n = f.read(bytes.data() + got, expected - got);
        if (n <= 0) break;
        got += qsizetype(n);
    }
    bytes.resize(got);
    if (got == expected) bytes += f.readAll();   // whatever the file has grown by since
}

}  // namespace

LoadedTemplate LoadTemplateFile(const QString& path, GbkCodec& codec) {
    QFile f(path);
    if (auto failed = openFailure(f)) return std::move(*failed);
    return ParseTemplateFile(f.readAll(), codec);
}

LoadedTemplate LoadTemplateFile(const QString& path, GbkCodec& codec, QByteArray& bytes, ElementList storage) {
    QFile f(path);
    if (auto failed = openFailure(f)) return std::move(*failed);
    readWholeInto(f, bytes);
    return ParseTemplateFile(bytes, codec, std::move(storage));
}

LoadedTemplate LoadTemplateFile(const QString& path) {
    GbkCodec codec;
    return LoadTemplateFile(path, codec);
}

QString TemplateFileProblem(const QString& path, const LoadedTemplate& loaded) {
    return QStringLiteral("模板文件「%1」不能使用：%2").arg(QDir::toNativeSeparators(path), loaded.error);
}

QByteArray EncodeTemplateRecords(const ElementList& list, int count, bool cutCivilTexts) {
    ElementList copy = list;
    for (int i = 1; i <= count && i < int(copy.Items.size()); ++i) {
        ElementRecord& r = copy[i];
        if (!cutCivilTexts || (r.ParamCount() != 13 && r.ParamCount() != 18)) continue;
        const qsizetype q = r.Text.indexOf(QLatin1Char('?'));
        if (q >= 0) r.Text.truncate(q);
    }
    QByteArray out;
    RecordFileState state;
    GbkCodec codec;
    WriteElementRecords(out, copy, std::min(count, int(copy.Items.size()) - 1), state, codec);
    return out;
}

bool WriteTemplateFile(const QString& path, const ElementList& list, int count, bool cutCivilTexts) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    return replaceFile(path, EncodeTemplateRecords(list, count, cutCivilTexts));
}

QStringList ListSubfolders(const QString& root) {
    if (!QDir(root).exists()) {
        QDir().mkpath(root);
        return {};
    }
    QStringList subs = sortedEntries(root, {}, QDir::Dirs | QDir::NoDotAndDotDot);
    subs.removeAll(kDefaultFileName);
    return subs;
}

QStringList ListTemplateFiles(const QString& folder, const QString& pattern) {
    return sortedEntries(folder, {pattern}, QDir::Files);
}

QString ReadDefaultFile(const QString& root) {
    QFile f(QDir(root).filePath(kDefaultFileName));
    if (!f.open(QIODevice::ReadOnly)) return {};
    GbkCodec codec;
    ItemReader in(f.readAll());
    const auto value = in.nextString(codec);
    return value ? value->trimmed() : QString();
}

bool WriteDefaultFile(const QString& root, const QString& subFolder) {
    if (!QDir().mkpath(root)) return false;
    return replaceFile(QDir(root).filePath(kDefaultFileName), toGbk(subFolder + QStringLiteral("\r\n")));
}

std::optional<QString> FindTemplateFile(const QString& appDir, const QString& name, int ysfh) {
    const QString root = QDir(appDir).filePath(ysfh == 0 ? LibraryRoot::Elements : LibraryRoot::Symbols);
    const QString fileName = TemplateFileName(name);
    for (const QString& sub : sortedEntries(root, {}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString path = QDir(QDir(root).filePath(sub)).filePath(fileName);
        // Exact spelling only: a file that differs in letter case is another template.
        if (QFileInfo(path).isFile() && QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files).contains(fileName))
            return path;
    }
    return std::nullopt;
}

std::optional<NamedTemplate> LoadTemplateByName(const QString& appDir, const QString& name, int ysfh) {
    const auto path = FindTemplateFile(appDir, name, ysfh);
    if (!path) return std::nullopt;
    NamedTemplate t;
    t.path = *path;
    t.loaded = LoadTemplateFile(*path);
    for (int i = 1; t.loaded.ok && i <= t.loaded.count(); ++i)
        if (t.loaded.records[i].Kind == ElementKind::TemplateHead) {
            t.materialList = t.loaded.records[i].Text;
            break;
        }
    return t;
}

bool PathIsInside(const QString& path, const QString& folder) {
    const QString p = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString f = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    return p.startsWith(f + QLatin1Char('/'));
}

QString TemplateNameProblem(const QString& name) {
    const QString t = name.trimmed();
    if (t.isEmpty()) return QStringLiteral("名称是空的");
    if (t.startsWith(QLatin1Char('.'))) return QStringLiteral("名称不能以“.”开头");
    for (QChar c : t) {
        if (c == QLatin1Char('\\')) return QStringLiteral("名称中不能有“\\”");
        if (c == QLatin1Char(',')) return QStringLiteral("名称中不能有“,”");
        if (c.unicode() < 0x20) return QStringLiteral("名称中不能有控制字符");
    }
    return {};
}

bool IsUsableTemplateName(const QString& name) { return TemplateNameProblem(name).isEmpty(); }
