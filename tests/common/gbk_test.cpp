// Invariant: reading any byte string as GBK and writing the text back gives the same bytes:
// a byte that is no character (0x80, 0xFF, a lead byte cut off) is kept, never replaced by
// U+FFFD and never written as "?" ("?" separates fields of civil heads).
#include "common/gbk.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <iconv.h>

namespace {

QByteArray roundTrip(const QByteArray& bytes) {
    GbkCodec codec;
    return codec.encode(codec.decode(std::string_view(bytes.constData(), std::size_t(bytes.size()))));
}

struct RoundTripCase {
    const char* name;
    QByteArray bytes;
};

class GbkRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(GbkRoundTrip, GivesTheSameBytes) {
    const QByteArray& bytes = GetParam().bytes;
    EXPECT_EQ(roundTrip(bytes).toHex(' '), bytes.toHex(' '));
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, GbkRoundTrip,
    ::testing::Values(RoundTripCase{"lone_0x80", QByteArray("\x80")},
                      RoundTripCase{"0x80_between_words", QByteArray("\xB5\xE7\x80\xCF\xDF")},
                      RoundTripCase{"0xFF", QByteArray("a\xFF" "b")},
                      RoundTripCase{"lead_byte_at_end", QByteArray("\xB5\xE7\xB5")},
                      RoundTripCase{"lead_byte_before_quote", QByteArray("\xB5\"")},
                      // GB18030 four-byte forms of characters whose own form is two bytes.
                      RoundTripCase{"four_byte_alias", QByteArray("\x95\x32\x90\x31")},
                      RoundTripCase{"alias_between_words", QByteArray("\xB5\xE7\x95\x36\xB9\x37\xCF\xDF")},
                      RoundTripCase{"four_byte_character", QByteArray("\x81\x30\x81\x30")},
                      RoundTripCase{"plain_gbk", QByteArray("\xB5\xE7\xCF\xDF\xB8\xCB,JKLYJ-10/70")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Gbk, AKeptByteIsNeitherReplacementNorQuestionMark) {
    const QString text = fromGbk(QByteArray("x\x80y"));
    ASSERT_EQ(text.size(), 3);
    EXPECT_NE(text[1], QChar(0xFFFD));
    EXPECT_TRUE(isKeptByteCharacter(text[1].unicode()));
    EXPECT_EQ(toGbk(text), QByteArray("x\x80y"));
}

TEST(Gbk, AnUnpairedSurrogateThatIsNoKeptByteIsNeverWrittenAsQuestionMark) {
    const QString text = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b") + QChar(0xDC10);
    const QByteArray out = toGbk(text);
    EXPECT_FALSE(out.contains('?'));
    EXPECT_TRUE(out.startsWith('a'));
    EXPECT_EQ(fromGbk(out), QStringLiteral("a") + QChar(0xFFFD) + QStringLiteral("b") + QChar(0xFFFD));
}

// The codec looks two-byte characters up in rows it fills itself, a lead byte's row at a time;
// each of the 32,768 pairs must read as the converter reads that pair alone: its character (a
// few, as FE 51, lie beyond the BMP), or else its bytes kept (a second byte below 0x80 stands
// as itself).
TEST(Gbk, EveryTwoBytePairReadsAsTheConverterReadsItAlone) {
    iconv_t cd = iconv_open("UTF-16LE", "GB18030");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    GbkCodec codec;
    int characters = 0;
    for (int lead = 0x80; lead <= 0xFF; ++lead)
        for (int second = 0; second <= 0xFF; ++second) {
            char pair[2] = {char(lead), char(second)};
            char16_t units[4] = {};
            char* in = pair;
            std::size_t inLeft = 2;
            char* out = reinterpret_cast<char*>(units);
            std::size_t outLeft = sizeof units;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            const bool whole = iconv(cd, &in, &inLeft, &out, &outLeft) != std::size_t(-1) && inLeft == 0;
            const auto made = qsizetype((sizeof units - outLeft) / 2);
            const QString expected = whole ? QString::fromUtf16(units, made)
                                         : QString(QChar(keptByteCharacter(static_cast<unsigned char>(lead)))) +
                                               (second < 0x80 ? QChar(char16_t(second))
                                                              : QChar(keptByteCharacter(static_cast<unsigned char>(second))));
            characters += whole;
            ASSERT_EQ(codec.decode(std::string_view(pair, 2)), expected) << std::hex << lead << " " << second;
        }
    iconv_close(cd);
    // GBK's own characters and GB18030's user areas: every lead 0x81..0xFE with every trail byte.
    EXPECT_EQ(characters, 126 * 190);
}

TEST(Gbk, RandomBytesComeBackUnchanged) {
    QRandomGenerator random(25);
    GbkCodec codec;
    for (int n = 0; n < 3000; ++n) {
        QByteArray bytes(qsizetype(random.bounded(1, 24)), Qt::Uninitialized);
        for (char& c : bytes) {
            // Mostly high bytes, where the lead and trail bytes of GBK live.
            const int r = random.bounded(256);
            c = char(r < 64 ? random.bounded(0x20, 0x80) : random.bounded(0x80, 0x100));
        }
        const QString text = codec.decode(std::string_view(bytes.constData(), std::size_t(bytes.size())));
        ASSERT_EQ(codec.encode(text).toHex(' '), bytes.toHex(' '));
    }
}

}  // namespace
