// Quantities in material lists are short arithmetic expressions in the span length "L"
// ("3*L", "2L", "(L+5)*2", "3/L"). They are evaluated here, in C++, and never handed to a
// database or a script engine: a drawing is user data and must not be able to run code.
//
// Grammar (blanks are ignored anywhere):
//   expression := term { ("+" | "-") term }
//   term       := unary { ("*" | "/") unary | implicit-factor }
//   unary      := { "+" | "-" } primary
//   primary    := number | "L" | "(" expression ")"
// A number is digits with at most one decimal point (".5" and "5." are numbers). "L" may be
// written "l". A factor written right after a number, "L" or ")" without an operator is
// multiplied ("2L", "2(L+1)", "(L+1)L"); a number right after "L" or ")" is not ("L2" is an
// error), since no writer produces it and it reads like a typing slip.
#pragma once

#include <QString>
#include <optional>

enum class QuantityError {
    None,
    Empty,            // nothing but blanks
    UnexpectedChar,   // a character outside the grammar
    Syntax,           // operator or parenthesis out of place, or text left over
    DivisionByZero,
    TooDeep,          // parentheses or signs nested beyond the limit
    NotFinite,        // the value overflowed
    // The stricter form typed into the coordinate panel (EvaluatePanelExpression):
    NoOperator,       // not a single operator in the text
    TrailingOperator, // the text ends in an operator
    BadOperator,      // an operator other than + - * / (a blank counts as one)
    BadOperand,       // an operand that is not a plain decimal number
};

struct QuantityResult {
    bool ok = false;
    double value = 0.0;
    QuantityError error = QuantityError::None;
    int position = -1;  // index into the text where the error was found, -1 when ok
};

// Nesting of parentheses and unary signs beyond this is refused rather than recursed into.
inline constexpr int kMaxQuantityNesting = 64;

QuantityResult EvaluateQuantity(const QString& expr, double L);

// The value, or nullopt for any error.
std::optional<double> EvalQuantity(const QString& expr, double L);

// The form typed into the coordinate boxes: plain decimal numbers joined by + - * /, a sign
// only in front of the first number, no blanks, no brackets, no "L". Every character from
// the second on that is neither a digit nor "." counts as an operator; the checks run in
// this order: no operator at all, an operator at the end, an operator that is not one of
// the four, an operand that is not a number. A well-formed text is then evaluated by the
// quantity grammar above, so "*" and "/" bind before "+" and "-", left to right, and a
// division by zero or an overflow is an error, never a number.
QuantityResult EvaluatePanelExpression(const QString& text);

// A short Chinese text for messages, e.g. "除数为零".
QString quantityErrorText(QuantityError error);
