#include "common/string_helpers.h"

#include "common/app_paths.h"
#include "common/gbk.h"
#include "common/ini_file.h"

#include <QStringView>
#include <array>
#include <cstdint>

namespace {

constexpr QChar kFullWidthSlash = u'／';

// The normal file the path names, ignoring the letter case of its file name; empty if none.
QString findNormalFile(const QString& path) {
    QString normalised = path;
    normalised.replace(u'\\', u'/');
    const qsizetype slash = normalised.lastIndexOf(u'/');
    const QString name = normalised.mid(slash + 1);
    if (name.isEmpty() || name.contains(u'*') || name.contains(u'?')) return {};
    const QString folder = slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : normalised.left(slash);
    const QString found = matchNameInFolder(folder, name, QDir::Files);
    return found.isEmpty() ? QString() : QDir(folder).filePath(found);
}

// First-level GB2312 characters are ordered by pinyin, so each initial covers one range
// of codes (lead byte * 256 + trail byte, as a signed 16-bit number). No syllable starts
// with i, u or v.
struct InitialRange {
    std::int16_t first;
    std::int16_t last;
    char16_t initial;
};

constexpr std::array<InitialRange, 23> kInitialRanges{{
    {-20319, -20284, u'a'}, {-20283, -19776, u'b'}, {-19775, -19219, u'c'}, {-19218, -18711, u'd'},
    {-18710, -18527, u'e'}, {-18526, -18240, u'f'}, {-18239, -17923, u'g'}, {-17922, -17418, u'h'},
    {-17417, -16475, u'j'}, {-16474, -16213, u'k'}, {-16212, -15641, u'l'}, {-15640, -15166, u'm'},
    {-15165, -14923, u'n'}, {-14922, -14915, u'o'}, {-14914, -14631, u'p'}, {-14630, -14150, u'q'},
    {-14149, -14091, u'r'}, {-14090, -13319, u's'}, {-13318, -12839, u't'}, {-12838, -12557, u'w'},
    {-12556, -11848, u'x'}, {-11847, -11056, u'y'}, {-11055, -10247, u'z'},
}};

char16_t initialOf(std::int16_t code) {
    for (const InitialRange& range : kInitialRanges)
        if (code >= range.first && code <= range.last) return range.initial;
    return 0;
}

}  // namespace

QString ReplaceAll(const QString& text, const QString& find, const QString& replacement) {
    if (find.isEmpty()) return text;
    QString result = text;
    return result.replace(find, replacement, Qt::CaseSensitive);
}

QString SlashToFullWidth(const QString& name) { return ReplaceAll(name, QStringLiteral("/"), kFullWidthSlash); }

QString FullWidthToSlash(const QString& name) { return ReplaceAll(name, kFullWidthSlash, QStringLiteral("/")); }

bool FileExists(const QString& path) { return !findNormalFile(path).isEmpty(); }

// Only ASCII digits count: callers read the result with an ASCII decimal conversion,
// which would stop at a full-width digit and give a wrong number without any error.
bool LooksBinary(const QByteArray& bytes) {
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f' && b != 0x1A) return true;
    }
    return false;
}

QString ExtractFirstNumber(const QString& text) {
    auto isNumberChar = [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'.'; };
    qsizetype start = 0;
    while (start < text.size() && !isNumberChar(text[start])) ++start;
    qsizetype end = start;
    while (end < text.size() && isNumberChar(text[end])) ++end;
    return text.mid(start, end - start);
}

QString PinyinInitials(const QString& text) {
    GbkCodec codec;
    return PinyinInitials(text, codec);
}

QString PinyinInitials(const QString& text, GbkCodec& codec) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        // One character at a time, a surrogate pair included, as the code page sees it.
        const qsizetype length = (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
        const QString character = text.mid(i, length);
        i += length;
        if (length == 1 && character[0].unicode() < 0x80) {
            result += character;
            continue;
        }
        const QByteArray bytes = codec.encode(character);
        char16_t initial = 0;
        if (bytes.size() == 2)
            initial = initialOf(std::int16_t(std::uint16_t((std::uint8_t(bytes[0]) << 8) | std::uint8_t(bytes[1]))));
        if (initial) result += QChar(initial);
        else result += character;
    }
    return result;
}
