// Invariant: reading any byte string as GBK and writing the text back gives the same bytes:
// a byte that is no character (0x80, 0xFF, a lead byte cut off) is kept, never replaced by
// U+FFFD and never written as "?" ("?" separates fields of civil heads).
#include "common/gbk.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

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
