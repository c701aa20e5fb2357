#include "common/gbk.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <stdexcept>

namespace {

iconv_t openConverter(const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv: GB18030 is not available");
    return cd;
}

bool isAscii(std::string_view bytes) {
    for (unsigned char c : bytes)
        if (c >= 0x80) return false;
    return true;
}

// Whether a GB18030 four-byte sequence occurs, walking the bytes as characters: only those can
// decode to a character whose own form is other bytes.
bool hasFourByteSequence(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        if (i + 1 < bytes.size() && bytes[i + 1] >= '0' && bytes[i + 1] <= '9') return true;
        i += 2;
    }
    return false;
}

// The characters of GB18030's two-byte sequences, by lead byte (0x80..0xFF) and second byte;
// 0 where the pair is no character. A lead byte's row is filled through the converter the
// first time a text uses it, so that every later text of such characters is looked up rather
// than converted; a drawing's texts use a few dozen lead bytes.
struct TwoByteCharacters {
    std::array<std::once_flag, 128> filled;
    std::array<std::array<char16_t, 256>, 128> characters{};
};

TwoByteCharacters& twoByteCharacters() {
    static TwoByteCharacters table;
    return table;
}

bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

GbkCodec::GbkCodec()
    : toUnicode_(openConverter("UTF-16LE", "GB18030")), fromUnicode_(openConverter("GB18030", "UTF-16LE")) {}

GbkCodec::~GbkCodec() {
    iconv_close(static_cast<iconv_t>(toUnicode_));
    iconv_close(static_cast<iconv_t>(fromUnicode_));
}

bool GbkCodec::decodeRun(std::string_view bytes, QString& out) {
    iconv_t cd = static_cast<iconv_t>(toUnicode_);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // A GB18030 byte never yields more than one UTF-16 unit.
    out = QString(qsizetype(bytes.size()) + 4, Qt::Uninitialized);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char* dst = reinterpret_cast<char*>(out.data());
    size_t dstLeft = size_t(out.size()) * 2;
    const bool whole = iconv(cd, &in, &inLeft, &dst, &dstLeft) != size_t(-1) && inLeft == 0;
    out.truncate(qsizetype(reinterpret_cast<QChar*>(dst) - out.data()));
    return whole;
}

bool GbkCodec::encodeRun(const char16_t* units, std::size_t count, QByteArray& out) {
    if (count == 0) return true;
    iconv_t cd = static_cast<iconv_t>(fromUnicode_);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const qsizetype start = out.size();
    out.resize(start + qsizetype(count) * 4 + 4);
    char* in = reinterpret_cast<char*>(const_cast<char16_t*>(units));
    size_t inLeft = count * 2;
    char* dst = out.data() + start;
    size_t dstLeft = size_t(out.size() - start);
    const bool whole = iconv(cd, &in, &inLeft, &dst, &dstLeft) != size_t(-1) && inLeft == 0;
    out.truncate(qsizetype(dst - out.data()));
    return whole;
}

// Character by character: a sequence of 1, 2 or 4 bytes is taken when it decodes whole and
// encodes back to itself; otherwise its first byte is kept as it is.
QString GbkCodec::decodeByCharacter(std::string_view bytes) {
    QString out;
    out.reserve(qsizetype(bytes.size()));
    QString one;
    QByteArray back;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            out += QLatin1Char(char(c));
            ++i;
            continue;
        }
        bool taken = false;
        for (std::size_t n : {std::size_t(2), std::size_t(4)}) {
            if (i + n > bytes.size()) break;
            const std::string_view seq = bytes.substr(i, n);
            if (!decodeRun(seq, one) || one.isEmpty()) continue;
            back.clear();
            if (!encodeRun(reinterpret_cast<const char16_t*>(one.utf16()), std::size_t(one.size()), back) ||
                back != QByteArrayView(seq.data(), qsizetype(n)))
                continue;
            out += one;
            i += n;
            taken = true;
            break;
        }
        if (taken) continue;
        out += QChar(keptByteCharacter(c));
        ++i;
    }
    return out;
}

// The row holds what the converter makes of each pair on its own: one character, or 0. Only a
// trail byte (0x40..0x7E, 0x80..0xFE) completes a two-byte character; any other second byte
// leaves the pair a stray byte or the start of a four-byte sequence, so its entry stays 0. The
// trail pairs go through the converter in one call rather than one call each: a start fills
// some forty rows, and a call per pair was a tenth of its time. Where a call stops at a pair
// that is no character, or gives other than one unit a pair, those pairs are converted alone.
void GbkCodec::fillTwoByteRow(unsigned char lead, std::array<char16_t, 256>& row) {
    constexpr std::size_t kTrails = 0xFE - 0x40;  // 0x40..0xFE without 0x7F
    std::array<unsigned char, kTrails> trails{};
    std::array<char, 2 * kTrails> in{};
    for (std::size_t k = 0, b = 0x40; b <= 0xFE; ++b) {
        if (b == 0x7F) continue;
        trails[k] = static_cast<unsigned char>(b);
        in[2 * k] = char(lead);
        in[2 * k + 1] = char(b);
        ++k;
    }
    QString one;
    const auto alone = [&](std::size_t k) {
        const char pair[2] = {char(lead), char(trails[k])};
        if (decodeRun(std::string_view(pair, 2), one) && one.size() == 1) row[trails[k]] = one[0].unicode();
    };
    iconv_t cd = static_cast<iconv_t>(toUnicode_);
    std::array<char16_t, kTrails> units{};
    for (std::size_t done = 0; done < kTrails;) {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char* src = in.data() + 2 * done;
        std::size_t srcLeft = 2 * (kTrails - done);
        char* dst = reinterpret_cast<char*>(units.data());
        std::size_t dstLeft = sizeof units;
        iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        const std::size_t bytes = std::size_t(src - (in.data() + 2 * done));
        const std::size_t pairs = bytes / 2;
        const std::size_t made = std::size_t(dst - reinterpret_cast<char*>(units.data())) / 2;
        if (made == pairs && bytes % 2 == 0) {
            for (std::size_t k = 0; k < pairs; ++k) row[trails[done + k]] = units[k];
        } else {
            for (std::size_t k = 0; k < (bytes + 1) / 2; ++k) alone(done + k);
        }
        done += (bytes + 1) / 2;
        // The call stopped short of the end at a pair it could not take whole.
        if (done < kTrails && bytes % 2 == 0) alone(done++);
    }
}

// bytes of single bytes and two-byte characters only, looked up; false (out unspecified) at the
// first byte that is neither, which leaves the text to the converter.
bool GbkCodec::decodeTwoByteText(std::string_view bytes, QString& out) {
    TwoByteCharacters& table = twoByteCharacters();
    out = QString(qsizetype(bytes.size()), Qt::Uninitialized);
    QChar* to = out.data();
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            *to++ = QLatin1Char(char(lead));
            ++i;
            continue;
        }
        if (i + 1 >= bytes.size()) return false;
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        std::array<char16_t, 256>& row = table.characters[lead - 0x80];
        std::call_once(table.filled[lead - 0x80], [&] { fillTwoByteRow(lead, row); });
        const char16_t c = row[second];
        if (c == 0) return false;
        *to++ = QChar(c);
        i += 2;
    }
    out.truncate(to - out.constData());
    return true;
}

QString GbkCodec::decode(std::string_view bytes) {
    if (isAscii(bytes)) return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    QString out;
    if (decodeTwoByteText(bytes, out)) return out;
    // The usual case in one call. A few GB18030 four-byte sequences decode to characters that
    // encode to other bytes, so where there are any the result is checked by writing it back.
    if (decodeRun(bytes, out)) {
        if (!hasFourByteSequence(bytes)) return out;
        QByteArray back;
        if (encodeRun(reinterpret_cast<const char16_t*>(out.utf16()), std::size_t(out.size()), back) &&
            back == QByteArrayView(bytes.data(), qsizetype(bytes.size())))
            return out;
    }
    return decodeByCharacter(bytes);
}

QByteArray GbkCodec::encode(const QString& text) {
    bool ascii = true;
    for (QChar c : text)
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) return text.toLatin1();
    const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
    const std::size_t n = std::size_t(text.size());
    QByteArray out;
    out.reserve(qsizetype(n) * 2);
    std::size_t runStart = 0;
    // Runs of characters go through the converter; a kept byte goes out as itself, and any
    // other unpaired surrogate (which no file can hold) as U+FFFD, never as "?".
    const auto flush = [&](std::size_t end) {
        encodeRun(units + runStart, end - runStart, out);
    };
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t u = units[i];
        if (isHighSurrogate(u) && i + 1 < n && isLowSurrogate(units[i + 1])) {
            ++i;
            continue;
        }
        if (!isHighSurrogate(u) && !isLowSurrogate(u)) continue;
        flush(i);
        if (isKeptByteCharacter(u)) {
            out += char(u - 0xDC00);
        } else {
            const char16_t replacement = 0xFFFD;
            encodeRun(&replacement, 1, out);
        }
        runStart = i + 1;
    }
    flush(n);
    return out;
}

QString fromGbk(std::string_view bytes) {
    GbkCodec codec;
    return codec.decode(bytes);
}

QString fromGbk(const QByteArray& bytes) { return fromGbk(std::string_view(bytes.constData(), size_t(bytes.size()))); }

void LoadGbkConverter() { GbkCodec codec; }

QByteArray toGbk(const QString& text) {
    GbkCodec codec;
    return codec.encode(text);
}
