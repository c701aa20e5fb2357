// Number handling that must behave as the files and formulas of the suite expect:
// rounding half to even, integer division on rounded operands, the lenient leading-number
// parse that reads numbers out of texts, and the shortest decimal text written back to files.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// Round half to even; NaN gives 0 and values beyond the 64-bit range are clamped.
std::int64_t vbRound(double value);

// Round half to even, then check the 16/32-bit range; overflow or NaN gives nullopt.
std::optional<std::int16_t> toInt16Checked(double value);
std::optional<std::int32_t> toInt32Checked(double value);

// Integer division "a \ b": both operands rounded half to even first, quotient truncated
// toward zero. A divisor that rounds to 0, or a quotient outside 64 bits, gives nullopt.
std::optional<std::int64_t> vbIntDiv(double a, double b);

// The leading number of a text: blanks, tabs and line feeds are skipped wherever they are,
// then an optional sign, digits with at most one point, and an exponent (E or D, optional
// sign). "&H" and "&O" prefixes read hexadecimal and octal. No number gives 0.
double Val(const QString& text);

// The shortest decimal text that reads back to the same double: "1", "0.5", "1E-05",
// "1E+20". Negative zero, NaN and infinities give "0".
QString numberText(double value);

// The text a number is shown with in a box or a read-out: rounded to 15 significant digits
// first, as the program always showed its numbers, so that 0.1 x 3 shows "0.3", then
// written as numberText writes it.
QString vbNumberText(double value);
