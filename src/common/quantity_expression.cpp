/*
 * Evaluates arithmetic text in one left-to-right walk, computing values as it reads instead of
 * building a tree. Each grammar level calls the next tighter one, from expression() through term()
 * and unary() to primary(), which goes back to expression() for a bracket. They share the read
 * position, the bracket depth and the first error. EvaluateQuantity() then refuses leftover text
 * and values that are not finite. The panel form first checks the text with a stricter scan and
 * then uses the same evaluator.
 */
#include "common/quantity_expression.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace {

// A recursive-descent parser over the text; the first error sticks and ends the walk.
struct QuantityParser {
    // Held by reference, so the text must outlive the parser.
    const QString& text;
    double L;
    int pos = 0;
    int depth = 0;
    QuantityError error = QuantityError::None;
    int errorPos = -1;

    bool failed() const { return error != QuantityError::None; }

    // Only the first error is kept. After a failure the methods return 0.0 and their callers may
    // run on a little before they notice, so a later failure must not replace the position that is
    // reported.
    void fail(QuantityError e, int at) {
        if (failed()) return;
        error = e;
        errorPos = at;
    }

    void skipBlanks() {
        while (pos < text.size() && text[pos].isSpace()) ++pos;
    }

    // Moves pos past blanks before looking, so that afterwards pos is the index of the returned
    // character and callers can step over it or report it. The end of the text gives a null QChar.
    QChar peek() {
        skipBlanks();
        return pos < text.size() ? text[pos] : QChar();
    }

    static bool isLength(QChar c) { return c == u'L' || c == u'l'; }
    static bool isNumberStart(QChar c) { return (c >= u'0' && c <= u'9') || c == u'.'; }

    // A second point ends the number instead of failing here: in "1.2.3" this reads 1.2, and
    // term() then reports a syntax error at index 3, where another number would start.
    double number() {
        const int start = pos;
        bool point = false;
        bool digits = false;
        while (pos < text.size()) {
            const QChar c = text[pos];
            if (c >= u'0' && c <= u'9') {
                digits = true;
            } else if (c == u'.' && !point) {
                point = true;
            } else {
                break;
            }
            ++pos;
        }
        if (!digits) {
            fail(QuantityError::Syntax, start);
            return 0.0;
        }
        return decimalValue(QStringView(text).mid(start, pos - start));
    }

    // The digits and point of a number, read as Qt reads them: both give the double nearest
    // the decimal, so the short usual case is read without Qt's locale machinery.
    static double decimalValue(QStringView digits) {
        char ascii[32];
        // number() passes only ASCII digits and a point, so narrowing to char loses nothing.
        // Longer text, or a value from_chars reports as out of range, goes to Qt's conversion
        // below.
        if (digits.size() <= qsizetype(sizeof ascii)) {
            for (qsizetype i = 0; i < digits.size(); ++i) ascii[i] = char(digits[i].unicode());
            double v = 0;
            const auto [end, ec] = std::from_chars(ascii, ascii + digits.size(), v);
            if (ec == std::errc() && end == ascii + digits.size()) return v;
        }
        return digits.toDouble();
    }

    double primary() {
        const QChar c = peek();
        if (c.isNull()) {
            fail(QuantityError::Syntax, pos);
            return 0.0;
        }
        if (isNumberStart(c)) return number();
        if (isLength(c)) {
            ++pos;
            return L;
        }
        if (c == u'(') {
            const int open = pos++;
            // 64 open brackets pass and the 65th fails, reported at its own index. The limit
            // bounds the recursion, and with it the stack a long run of "(" can use.
            if (++depth > kMaxQuantityNesting) {
                fail(QuantityError::TooDeep, open);
                return 0.0;
            }
            const double v = expression();
            --depth;
            if (failed()) return 0.0;
            // expression() stops at ")" without taking it, so it must be found here. For "(L+1"
            // the error position is 4, the end of the text.
            if (peek() != u')') {
                fail(QuantityError::Syntax, pos);
                return 0.0;
            }
            ++pos;
            return v;
        }
        if (c == u'+' || c == u'-' || c == u'*' || c == u'/' || c == u')') {
            fail(QuantityError::Syntax, pos);
        } else {
            fail(QuantityError::UnexpectedChar, pos);
        }
        return 0.0;
    }

    // Signs are taken in a loop and each "-" flips the result, so "--3" gives 3. The sign belongs
    // to the factor alone, which is why "2*-3" is accepted.
    double unary() {
        int signs = 0;
        bool negative = false;
        for (QChar c = peek(); c == u'+' || c == u'-'; c = peek()) {
            if (++signs > kMaxQuantityNesting) {
                fail(QuantityError::TooDeep, pos);
                return 0.0;
            }
            if (c == u'-') negative = !negative;
            ++pos;
        }
        const double v = primary();
        return negative ? -v : v;
    }

    // at is the index of the "/", so the message points to the operator and not to the divisor.
    double divide(double a, double b, int at) {
        if (b == 0.0) {
            fail(QuantityError::DivisionByZero, at);
            return 0.0;
        }
        return a / b;
    }

    double term() {
        double v = unary();
        while (!failed()) {
            const QChar c = peek();
            const int at = pos;
            if (c == u'*') {
                ++pos;
                v *= unary();
            } else if (c == u'/') {
                ++pos;
                const double d = unary();
                // A divisor that failed to parse comes back as 0.0 and must not be taken for a
                // real zero.
                if (!failed()) v = divide(v, d, at);
            } else if (isLength(c) || c == u'(') {
                // An implied product has the same rank as "*" and "/" and is applied left to
                // right: "3/2L" with L = 4 is 1.5 * 4 = 6, not 3/8.
                v *= primary();
            } else if (isNumberStart(c)) {
                fail(QuantityError::Syntax, at);
            } else {
                break;
            }
        }
        return v;
    }

    // Folding into v as it goes makes the operators group to the left: "10-4-3" is 6 - 3 = 3.
    double expression() {
        double v = term();
        while (!failed()) {
            const QChar c = peek();
            if (c == u'+') {
                ++pos;
                v += term();
            } else if (c == u'-') {
                ++pos;
                v -= term();
            } else {
                break;
            }
        }
        return v;
    }
};

}  // namespace

QuantityResult EvaluateQuantity(const QString& expr, double L) {
    QuantityResult result;
    // Checked before parsing, since the parser would report blank text as a syntax error.
    if (expr.trimmed().isEmpty()) {
        result.error = QuantityError::Empty;
        result.position = 0;
        return result;
    }
    QuantityParser p{expr, L};
    const double v = p.expression();
    if (!p.failed() && !p.peek().isNull()) {
        // Something is left after a complete expression: a stray ")" or a number glued to
        // "L" is a syntax slip, anything else is a character the grammar does not know.
        const QChar c = p.peek();
        const bool known = c == u')' || QuantityParser::isNumberStart(c);
        p.fail(known ? QuantityError::Syntax : QuantityError::UnexpectedChar, p.pos);
    }
    // Overflow can arise at any step, or come in with L, so the finished value is tested once and
    // the position is simply the start.
    if (!p.failed() && !std::isfinite(v)) p.fail(QuantityError::NotFinite, 0);
    if (p.failed()) {
        result.error = p.error;
        result.position = p.errorPos;
        return result;
    }
    result.ok = true;
    result.value = v == 0.0 ? 0.0 : v;  // no "-0" in written quantities
    return result;
}

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A plain decimal number: digits with at most one point, at least one digit.
bool isDecimal(QStringView s) {
    int points = 0, digits = 0;
    for (const QChar c : s) {
        if (isDigit(c)) ++digits;
        else if (c == u'.') ++points;
        else return false;
    }
    return digits > 0 && points <= 1;
}

QuantityResult panelError(QuantityError e, int at) {
    QuantityResult r;
    r.error = e;
    r.position = at;
    return r;
}

}  // namespace

QuantityResult EvaluatePanelExpression(const QString& text) {
    std::vector<int> ops;
    // Starts at 1, so a leading sign is not counted as an operator: "-5+3" gives the single index
    // 2, while "-5" alone, like an empty text, ends in NoOperator.
    for (int i = 1; i < text.size(); ++i)
        if (!isDigit(text[i]) && text[i] != u'.') ops.push_back(i);
    if (ops.empty()) return panelError(QuantityError::NoOperator, 0);
    if (ops.back() == text.size() - 1) return panelError(QuantityError::TrailingOperator, ops.back());
    for (const int at : ops) {
        const QChar c = text[at];
        if (c != u'+' && c != u'-' && c != u'*' && c != u'/') return panelError(QuantityError::BadOperator, at);
    }
    // The operands lie between the operators; a sign in the first place belongs to the first.
    int start = 0;
    // There is one operand more than there are operators; the last runs to the end of the text.
    // Adjacent operators leave an empty operand, so "5*-3" fails with BadOperand at index 2.
    for (std::size_t k = 0; k <= ops.size(); ++k) {
        const int end = k < ops.size() ? ops[k] : int(text.size());
        QStringView operand = QStringView(text).mid(start, end - start);
        if (k == 0 && !operand.isEmpty() && (operand[0] == u'+' || operand[0] == u'-')) operand = operand.mid(1);
        if (!isDecimal(operand)) return panelError(QuantityError::BadOperand, start);
        start = end + 1;
    }
    // The checks above let no "L" through, so the length passed here has no effect.
    return EvaluateQuantity(text, 0);
}

std::optional<double> EvalQuantity(const QString& expr, double L) {
    const QuantityResult r = EvaluateQuantity(expr, L);
    if (!r.ok) return std::nullopt;
    return r.value;
}

QString quantityErrorText(QuantityError error) {
    // With no default case, compilers can warn about an enumerator that has no text; the last
    // return covers a value outside the enum.
    switch (error) {
    case QuantityError::None: return {};
    case QuantityError::Empty: return QStringLiteral("数量为空");
    case QuantityError::UnexpectedChar: return QStringLiteral("数量中有无法识别的字符");
    case QuantityError::Syntax: return QStringLiteral("数量表达式格式错误");
    case QuantityError::DivisionByZero: return QStringLiteral("数量表达式除数为零");
    case QuantityError::TooDeep: return QStringLiteral("数量表达式嵌套过深");
    case QuantityError::NotFinite: return QStringLiteral("数量超出范围");
    case QuantityError::NoOperator: return QStringLiteral("没有数字");
    case QuantityError::TrailingOperator: return QStringLiteral("表达式以运算符结尾");
    case QuantityError::BadOperator: return QStringLiteral("运算符只能是+,-,*,/");
    case QuantityError::BadOperand: return QStringLiteral("运算数不是数字");
    }
    return {};
}
