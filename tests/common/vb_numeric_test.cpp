// Invariant: numbers round half to even, integer division works on rounded operands,
// the leading-number parse reads what a lenient reader of hand-written texts expects, and
// every finite double written with numberText reads back to exactly the same value; a
// number shown in a box has at most 15 significant digits.
#include "common/vb_numeric.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace {

// Pins the number conversions by example, mostly as tables of inputs and expected results walked
// by one loop, so that a wrong row does not hide the others. The rounding rule tested first
// carries over to the checked conversions and the integer division, which round before they test a
// range or divide. Val and numberText are tested apart and then against each other, as reader and
// writer of the same texts. NaN and infinity run through most of the tests because each function
// needs a defined answer for them.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(VbRound, RoundsHalfToEvenAndClampsTheUnrepresentable) {
    // Ties go to the even neighbour: 1.5 and 2.5 both give 2. At 1e15 a double still holds the
    // half exactly, so that row is a true tie as well. Beyond the 64-bit range the result sticks
    // at the nearest limit, and NaN gives 0.
    const struct { double in; std::int64_t out; } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {2.4999, 2},
        {2.5000001, 3}, {-7.6, -8}, {1e15 + 0.5, 1000000000000000}, {kNaN, 0},
        {1e300, std::numeric_limits<std::int64_t>::max()}, {-kInf, std::numeric_limits<std::int64_t>::min()},
    };
    for (const auto& c : cases) EXPECT_EQ(vbRound(c.in), c.out) << c.in;
}

TEST(CheckedConversion, RoundsFirstThenChecksTheRange) {
    EXPECT_EQ(toInt16Checked(32767.4), std::optional<std::int16_t>(32767));
    EXPECT_EQ(toInt16Checked(32767.5), std::nullopt);  // rounds to 32768
    // Below the minimum as it stands, but the tie rounds to the even -32768, which fits; 32767.5
    // rounds away from its limit to 32768 and does not.
    EXPECT_EQ(toInt16Checked(-32768.5), std::optional<std::int16_t>(-32768));
    EXPECT_EQ(toInt16Checked(-32769), std::nullopt);
    EXPECT_EQ(toInt16Checked(2.5), std::optional<std::int16_t>(2));
    EXPECT_EQ(toInt16Checked(kNaN), std::nullopt);
    EXPECT_EQ(toInt32Checked(2147483647.4), std::optional<std::int32_t>(2147483647));
    EXPECT_EQ(toInt32Checked(2147483647.5), std::nullopt);
    // Written as a subtraction because 2147483648 does not fit an int before the minus sign is
    // applied.
    EXPECT_EQ(toInt32Checked(-2147483648.5), std::optional<std::int32_t>(-2147483647 - 1));
    EXPECT_EQ(toInt32Checked(kInf), std::nullopt);
}

TEST(VbIntDiv, RoundsOperandsThenTruncatesAndRefusesZeroDivisors) {
    // 7.5 / 2 becomes 8 / 2 = 4, while 6.5 / 2 becomes 6 / 2 = 3. Quotients are cut towards zero,
    // so -7 / 2 is -3. Divisors 0.4 and -0.5 round to 0 and are refused. The last row divides the
    // smallest 64-bit integer by -1, whose quotient does not fit.
    const struct { double a, b; std::optional<std::int64_t> q; } cases[] = {
        {7, 2, 3}, {7.5, 2, 4}, {6.5, 2, 3}, {-7, 2, -3}, {7, -2, -3}, {-7, -2, 3},
        {2.5, 1.5, 1},  // 2 \ 2
        {7, 0, std::nullopt}, {7, 0.4, std::nullopt}, {7, -0.5, std::nullopt}, {kNaN, 2, std::nullopt},
        {-9.2233720368547758e18, -1, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(vbIntDiv(c.a, c.b), c.q) << c.a << " \\ " << c.b;
}

TEST(Val, ReadsTheLeadingNumberOfAText) {
    // Blanks, tabs and line breaks are skipped even between digits. Hex values that fit 16 bits
    // are signed, so FFFF is -1, while FFC0FF is positive and FFFFFFFF is -1 again as 32 bits. An
    // exponent without digits is dropped, and a number too large for a double gives 0.
    const struct { const char16_t* text; double value; } cases[] = {
        {u"  12.5abc", 12.5}, {u"1 2 3", 123}, {u"\t-\n4", -4}, {u"&H10", 16}, {u"&h1f", 31},
        {u"&O17", 15}, {u"&O8", 0}, {u"&HFFFF", -1}, {u"&H8000", -32768}, {u"&HFFC0FF", 16761087},
        {u"&HFFFFFFFF", -1}, {u"&H100000000", 0}, {u"&X1", 0}, {u"abc", 0}, {u"", 0}, {u".5", 0.5},
        {u"5.", 5}, {u".", 0}, {u"-.5E+1", -5}, {u"1e3", 1000}, {u"2D2", 200}, {u"1E", 1}, {u"1E+", 1},
        {u"12.5.6", 12.5}, {u"+3", 3}, {u"--3", 0}, {u"3,000", 3}, {u"１２", 0}, {u"4\r5", 4},
        {u"1e999", 0}, {u"0.1", 0.1}, {u"-0", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Val(QString::fromUtf16(c.text)), c.value) << QString::fromUtf16(c.text).toStdString();
}

TEST(NumberText, WritesShortestTextInTheFileStyle) {
    // Exponents take a capital E, a sign and at least two digits. Negative zero loses its sign,
    // and NaN and the infinities are written as 0.
    const struct { double value; const char* text; } cases[] = {
        {1, "1"}, {0.5, "0.5"}, {-3.25, "-3.25"}, {1e-5, "1E-05"}, {1e20, "1E+20"}, {1.5e300, "1.5E+300"},
        {0.1, "0.1"}, {123456789012.0, "123456789012"}, {-0.0, "0"}, {0.0, "0"}, {kNaN, "0"}, {kInf, "0"},
        {-kInf, "0"}, {100, "100"},
    };
    for (const auto& c : cases) EXPECT_EQ(numberText(c.value), QString::fromLatin1(c.text)) << c.value;
}

TEST(NumberText, EveryFiniteDoubleReadsBackExactly) {
    // The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    std::mt19937_64 random(20080601);
    std::uniform_real_distribution<double> plain(-1e7, 1e7);
    for (int i = 0; i < 20000; ++i) {
        // Half plain drawing-sized values, half arbitrary bit patterns over the whole range.
        double value = plain(random);
        if (i % 2) value = std::bit_cast<double>(random());
        // NaN and the infinities are written as 0 and cannot read back.
        if (!std::isfinite(value) || value == 0.0) continue;
        const QString text = numberText(value);
        // Compares exactly, without a tolerance; ASSERT stops at the first bad value.
        ASSERT_EQ(Val(text), value) << text.toStdString();
        ASSERT_FALSE(text.contains(u'e'));
    }
}

TEST(VbNumberText, ShowsFifteenSignificantDigits) {
    // 0.1 * 3 is 0.30000000000000004 as a double; fifteen digits hide the tail. Such text is for
    // display: unlike numberText's, it need not read back to the same value, as 1.0 / 3 below
    // shows.
    EXPECT_EQ(vbNumberText(0.1 * 3), QStringLiteral("0.3"));
    EXPECT_EQ(vbNumberText(0.3 * 122000 / 100), QStringLiteral("366"));
    EXPECT_EQ(vbNumberText(1220), QStringLiteral("1220"));
    EXPECT_EQ(vbNumberText(-2.5), QStringLiteral("-2.5"));
    EXPECT_EQ(vbNumberText(1.0 / 3), QStringLiteral("0.333333333333333"));
    EXPECT_EQ(vbNumberText(std::numeric_limits<double>::infinity()), QStringLiteral("0"));
}

}  // namespace
