// Every file the suite reads or writes is GBK on disk. We convert with GB18030, a superset
// of GBK, so that no character is ever replaced by "?": "?" separates the fields of civil
// template heads and cuts template texts, so a stray one would corrupt data.
//
// Bytes that are no GB18030 character (a stray 0x80, a lead byte cut off at the end of a
// field, a sequence that would come back as other bytes) are kept, not replaced: each stands
// in the text as one unpaired low surrogate U+DC80..U+DCFF and is written back as the same
// byte. So reading any byte string and writing it again gives the same bytes.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <string_view>

class GbkCodec {
public:
    GbkCodec();
    ~GbkCodec();
    GbkCodec(const GbkCodec&) = delete;
    GbkCodec& operator=(const GbkCodec&) = delete;

    QString decode(std::string_view bytes);
    QByteArray encode(const QString& text);

private:
    // The conversion of one run without kept bytes; false when the run holds a byte that
    // is not part of a GB18030 character.
    bool decodeRun(std::string_view bytes, QString& out);
    bool encodeRun(const char16_t* units, std::size_t count, QByteArray& out);
    QString decodeByCharacter(std::string_view bytes);
    bool decodeTwoByteText(std::string_view bytes, QString& out);
    void fillTwoByteRow(unsigned char lead, std::array<char16_t, 256>& row);

    void* toUnicode_;
    void* fromUnicode_;
};

// The character that keeps an undecodable byte (0x80..0xFF) in a text, and back.
inline char16_t keptByteCharacter(unsigned char byte) { return char16_t(0xDC00 + byte); }
inline bool isKeptByteCharacter(char16_t c) { return c >= 0xDC80 && c <= 0xDCFF; }

// One-shot conversions; a loop should keep one GbkCodec instead.
QString fromGbk(std::string_view bytes);
QString fromGbk(const QByteArray& bytes);
QByteArray toGbk(const QString& text);

// Loads the system's GB18030 converter, as the first GbkCodec otherwise does, which takes about
// a millisecond: a start calls this on a thread of its own before its first settings file is read.
void LoadGbkConverter();
