/*
 * Converts between doubles, integers and number texts, reporting trouble through the return value
 * rather than by throwing. The integer conversions and the integer division share one rounding
 * step, which yields nothing for NaN or a value outside 64 bits, so each caller decides what that
 * means. Text parsing first squeezes out ignorable characters, then reads either a radix literal
 * or a decimal number rebuilt in a form std::from_chars accepts. Writing goes the other way
 * through std::to_chars. No state is kept between calls.
 */
#include "common/vb_numeric.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace {

// 2^63 as a double: the first value past the int64 range.
constexpr double kInt64Limit = 9223372036854775808.0;

// nearbyint follows the current rounding mode, by default half to even: 2.5 gives 2 and 3.5 gives
// 4. The bounds are uneven because -2^63 fits an int64 while 2^63 does not; casting a double
// outside them would be undefined.
std::optional<std::int64_t> roundedInt64(double value) {
    if (std::isnan(value)) return std::nullopt;
    const double r = std::nearbyint(value);
    if (r >= kInt64Limit || r < -kInt64Limit) return std::nullopt;
    return static_cast<std::int64_t>(r);
}

// The text with the characters that the leading-number parse ignores taken out.
std::string compactAscii(const QString& text) {
    std::string out;
    out.reserve(size_t(text.size()));
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u' ' || u == u'\t' || u == u'\n') continue;
        if (u >= 0x80) break;  // nothing beyond ASCII can belong to a number
        out.push_back(char(u));
    }
    return out;
}

// Hex and octal literals read as the 16-bit or 32-bit integer their bits make, so
// "&HFFFF" is -1 while "&HFFC0FF" keeps its colour value.
double radixValue(const std::string& s, size_t pos, int base) {
    std::uint64_t value = 0;
    bool any = false;
    for (; pos < s.size(); ++pos) {
        const char c = s[pos];
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0 || digit >= base) break;
        value = value * std::uint64_t(base) + std::uint64_t(digit);
        // Checked after each digit, so value stays below 2^36 and the 64-bit sum cannot wrap,
        // however long the literal.
        if (value > 0xFFFFFFFFull) return 0.0;  // too large for any integer type: overflow
        any = true;
    }
    if (!any) return 0.0;
    // The size of the value decides, not the number of digits: "&H8000" gives -32768, and
    // "&H0000FFFF" gives -1 just as "&HFFFF" does.
    if (value <= 0xFFFFu) return double(std::int16_t(std::uint16_t(value)));
    return double(std::int32_t(std::uint32_t(value)));
}

// Appends the run of digits at pos to out and returns the position after it; an unchanged position
// means there were none.
size_t takeDigits(const std::string& s, size_t pos, std::string& out) {
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') out.push_back(s[pos++]);
    return pos;
}

}  // namespace

std::int64_t vbRound(double value) {
    if (std::isnan(value)) return 0;
    if (auto r = roundedInt64(value)) return *r;
    // NaN is already gone, so an empty result can only mean out of range, and the sign picks the
    // end to clamp to.
    return value > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

std::optional<std::int16_t> toInt16Checked(double value) {
    const auto r = roundedInt64(value);
    // The range is tested after rounding: 32767.4 passes as 32767, 32767.5 becomes 32768 and
    // fails, while -32768.5 rounds to -32768 and passes.
    if (!r || *r < std::numeric_limits<std::int16_t>::min() || *r > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(*r);
}

std::optional<std::int32_t> toInt32Checked(double value) {
    const auto r = roundedInt64(value);
    if (!r || *r < std::numeric_limits<std::int32_t>::min() || *r > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*r);
}

std::optional<std::int64_t> vbIntDiv(double a, double b) {
    const auto x = roundedInt64(a);
    const auto y = roundedInt64(b);
    if (!x || !y || *y == 0) return std::nullopt;
    // The one quotient that overflows: 2^63 has no int64 value, and the division would be
    // undefined.
    if (*x == std::numeric_limits<std::int64_t>::min() && *y == -1) return std::nullopt;
    return *x / *y;
}

double Val(const QString& text) {
    const std::string s = compactAscii(text);
    if (s.size() >= 2 && s[0] == '&') {
        if (s[1] == 'H' || s[1] == 'h') return radixValue(s, 2, 16);
        if (s[1] == 'O' || s[1] == 'o') return radixValue(s, 2, 8);
        return 0.0;
    }
    std::string number;
    size_t pos = 0;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
        // A plus is dropped because from_chars rejects a leading one.
        if (s[pos] == '-') number.push_back('-');
        ++pos;
    }
    const size_t mantissaStart = number.size();
    pos = takeDigits(s, pos, number);
    if (pos < s.size() && s[pos] == '.') {
        number.push_back('.');
        pos = takeDigits(s, pos + 1, number);
    }
    // Searching past the sign catches "-", "." and "abc", which hold no digit, yet lets ".5" and
    // "5." through.
    if (number.find_first_of("0123456789", mantissaStart) == std::string::npos) return 0.0;
    if (pos < s.size() && (s[pos] == 'E' || s[pos] == 'e' || s[pos] == 'D' || s[pos] == 'd')) {
        // D becomes "e", the only exponent letter passed on: "1.5D3" is parsed as "1.5e3", giving
        // 1500.
        std::string exponent = "e";
        size_t p = pos + 1;
        if (p < s.size() && (s[p] == '+' || s[p] == '-')) exponent.push_back(s[p++]);
        if (takeDigits(s, p, exponent) > p) number += exponent;  // "1E" alone is just 1
    }
    double value = 0.0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    // Out of range is an overflow (or an underflow to nothing): neither gives a usable number.
    if (ec != std::errc() || !std::isfinite(value)) return 0.0;
    return value;
}

QString numberText(double value) {
    if (!std::isfinite(value) || value == 0.0) return QStringLiteral("0");
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    const size_t e = text.find('e');
    if (e != std::string::npos) text[e] = 'E';
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QString vbNumberText(double value) {
    if (!std::isfinite(value)) return QStringLiteral("0");
    // The 15-digit text is read back to a double so that numberText alone sets the final form:
    // 0.30000000000000004 becomes 0.3.
    return numberText(QString::number(value, 'g', 15).toDouble());
}
