#include "common/ini_file.h"

#include "common/gbk.h"
#include "common/whole_file.h"

#include <QFile>
#include <vector>

namespace {

enum class LineType { Other, Section, Key };

struct IniLine {
    qsizetype begin = 0;    // offset of the line in the file's bytes
    qsizetype end = 0;      // offset past the line's text, before its CR LF or LF
    qsizetype next = 0;     // offset of the following line
    LineType type = LineType::Other;
    QString name;           // section or key name, trimmed
    QString value;          // key value, trimmed and unquoted
};

QString unquoted(const QString& value) {
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == u'"' || first == u'\'') && value.back() == first) return value.mid(1, value.size() - 2);
    }
    return value;
}

// GBK trail bytes include "[", "]", "=" and ";", so lines are classified after decoding.
// A line feed byte never occurs inside a GBK character, so splitting the bytes is safe.
void classify(IniLine& line, const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(u';')) return;
    if (trimmed.startsWith(u'[')) {
        const qsizetype close = trimmed.lastIndexOf(u']');
        if (close > 0) {
            line.type = LineType::Section;
            line.name = trimmed.mid(1, close - 1).trimmed();
        }
        return;
    }
    const qsizetype eq = trimmed.indexOf(u'=');
    if (eq <= 0) return;
    const QString name = trimmed.left(eq).trimmed();
    if (name.isEmpty()) return;
    line.type = LineType::Key;
    line.name = name;
    line.value = unquoted(trimmed.mid(eq + 1).trimmed());
}

std::vector<IniLine> parse(const QByteArray& bytes) {
    std::vector<IniLine> lines;
    GbkCodec codec;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        IniLine line;
        line.begin = pos;
        qsizetype lf = bytes.indexOf('\n', pos);
        line.next = lf < 0 ? bytes.size() : lf + 1;
        line.end = lf < 0 ? bytes.size() : lf;
        if (line.end > line.begin && bytes[line.end - 1] == '\r') --line.end;
        QByteArray raw = bytes.mid(line.begin, line.end - line.begin);
        raw.replace('\0', QByteArray());
        classify(line, codec.decode(std::string_view(raw.constData(), size_t(raw.size()))));
        pos = line.next;
        lines.push_back(std::move(line));
    }
    return lines;
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The first section of that name: its header line and the index past its last line.
struct SectionSpan {
    size_t header = 0;
    size_t end = 0;
};

std::optional<SectionSpan> findSection(const std::vector<IniLine>& lines, const QString& section) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].type != LineType::Section || !sameName(lines[i].name, section)) continue;
        size_t end = i + 1;
        while (end < lines.size() && lines[end].type != LineType::Section) ++end;
        return SectionSpan{i, end};
    }
    return std::nullopt;
}

bool hasLineBreak(const QString& s) { return s.contains(u'\n') || s.contains(u'\r'); }

}  // namespace

std::optional<QString> findIniValue(const QByteArray& gbkBytes, const QString& section, const QString& key) {
    const QString wantedSection = section.trimmed();
    const QString wantedKey = key.trimmed();
    if (wantedKey.isEmpty()) return std::nullopt;
    const std::vector<IniLine> lines = parse(gbkBytes);
    const auto span = findSection(lines, wantedSection);
    if (!span) return std::nullopt;
    for (size_t i = span->header + 1; i < span->end; ++i)
        if (lines[i].type == LineType::Key && sameName(lines[i].name, wantedKey)) return lines[i].value;
    return std::nullopt;
}

QString readIniValue(const QString& path, const QString& section, const QString& key, const QString& defaultValue) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return defaultValue;
    return findIniValue(file.readAll(), section, key).value_or(defaultValue);
}

std::optional<QByteArray> withIniValue(const QByteArray& gbkBytes, const QString& section, const QString& key,
                                       const QString& value) {
    const QString wantedSection = section.trimmed();
    const QString wantedKey = key.trimmed();
    if (wantedSection.isEmpty() || wantedKey.isEmpty()) return std::nullopt;
    if (hasLineBreak(wantedSection) || hasLineBreak(wantedKey) || hasLineBreak(value)) return std::nullopt;

    // New lines follow the file's own line ends; a new file gets CR LF.
    const QByteArray eol = (gbkBytes.contains('\n') && !gbkBytes.contains("\r\n")) ? "\n" : "\r\n";
    GbkCodec codec;
    const std::vector<IniLine> lines = parse(gbkBytes);
    const auto span = findSection(lines, wantedSection);
    QByteArray out = gbkBytes;
    // A last line without its line end gets one first; one that ends in a lone CR only lacks the LF.
    const QByteArray lastLineEnd = out.endsWith('\r') ? QByteArray("\n") : eol;
    if (!span) {
        if (!out.isEmpty() && !out.endsWith('\n')) out += lastLineEnd;
        out += codec.encode(u'[' + wantedSection + u']') + eol;
        out += codec.encode(wantedKey + u'=' + value) + eol;
        return out;
    }
    for (size_t i = span->header + 1; i < span->end; ++i) {
        const IniLine& line = lines[i];
        if (line.type != LineType::Key || !sameName(line.name, wantedKey)) continue;
        // The key keeps the spelling it has in the file; only the value changes.
        out.replace(line.begin, line.end - line.begin, codec.encode(line.name + u'=' + value));
        return out;
    }
    // Insert after the section's last non-blank line, so blank lines between sections stay.
    size_t after = span->header;
    for (size_t i = span->header + 1; i < span->end; ++i)
        if (!gbkBytes.mid(lines[i].begin, lines[i].end - lines[i].begin).trimmed().isEmpty()) after = i;
    const IniLine& anchor = lines[after];
    QByteArray insertion = codec.encode(wantedKey + u'=' + value) + eol;
    if (anchor.next == gbkBytes.size() && !gbkBytes.endsWith('\n')) insertion.prepend(lastLineEnd);
    out.insert(anchor.next, insertion);
    return out;
}

bool WriteIniValue(const QString& section, const QString& key, const QString& value, const QString& path) {
    QByteArray old;
    {
        QFile file(path);
        if (file.exists()) {
            if (!file.open(QIODevice::ReadOnly)) return false;
            old = file.readAll();
        }
    }
    const auto updated = withIniValue(old, section, key, value);
    if (!updated) return false;
    return ReplaceFileWhole(path, *updated);
}
