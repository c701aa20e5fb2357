#include "common/gbk.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <stdexcept>
#include <vector>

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

}  // namespace

GbkCodec::GbkCodec()
    : toUnicode_(openConverter("UTF-16LE", "GB18030")), fromUnicode_(openConverter("GB18030", "UTF-16LE")) {}

GbkCodec::~GbkCodec() {
    iconv_close(static_cast<iconv_t>(toUnicode_));
    iconv_close(static_cast<iconv_t>(fromUnicode_));
}

QString GbkCodec::decode(std::string_view bytes) {
    if (isAscii(bytes)) return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    iconv_t cd = static_cast<iconv_t>(toUnicode_);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    QString out(qsizetype(bytes.size()) + 4, Qt::Uninitialized);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char* dst = reinterpret_cast<char*>(out.data());
    size_t dstLeft = size_t(out.size()) * 2;
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &dst, &dstLeft) != size_t(-1)) break;
        if (errno == E2BIG) break;  // cannot happen: a GB18030 byte never yields more than one UTF-16 unit
        // An invalid or cut-off byte sequence: keep the byte's place with U+FFFD and go on.
        if (dstLeft < 2) break;
        const char16_t replacement = 0xFFFD;
        std::memcpy(dst, &replacement, 2);
        dst += 2;
        dstLeft -= 2;
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.truncate(qsizetype((reinterpret_cast<QChar*>(dst) - out.data())));
    return out;
}

QByteArray GbkCodec::encode(const QString& text) {
    bool ascii = true;
    for (QChar c : text)
        if (c.unicode() >= 0x80) { ascii = false; break; }
    if (ascii) return text.toLatin1();
    iconv_t cd = static_cast<iconv_t>(fromUnicode_);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // A lone surrogate cannot be encoded; U+FFFD stands in for it, never "?".
    std::u16string units(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
    for (size_t i = 0; i < units.size(); ++i) {
        char16_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            units[i] = 0xFFFD;
        }
    }
    QByteArray out(qsizetype(units.size()) * 4 + 4, Qt::Uninitialized);
    char* in = reinterpret_cast<char*>(units.data());
    size_t inLeft = units.size() * 2;
    char* dst = out.data();
    size_t dstLeft = size_t(out.size());
    iconv(cd, &in, &inLeft, &dst, &dstLeft);
    out.truncate(qsizetype(dst - out.data()));
    return out;
}

QString fromGbk(std::string_view bytes) {
    GbkCodec codec;
    return codec.decode(bytes);
}

QString fromGbk(const QByteArray& bytes) { return fromGbk(std::string_view(bytes.constData(), size_t(bytes.size()))); }

QByteArray toGbk(const QString& text) {
    GbkCodec codec;
    return codec.encode(text);
}
