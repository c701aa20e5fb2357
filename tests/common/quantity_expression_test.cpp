// Invariant: a quantity expression in the span length L evaluates to the arithmetic value a
// reader expects ("2L" is 2*L, "3/L" is 3 divided by L), and any text outside the grammar,
// and any division by zero, gives an error result instead of a number. The coordinate
// panel's stricter form (no blanks, no brackets, a sign only in front) is told apart by the
// first rule it breaks, and never yields a number for a malformed text.
#include "common/quantity_expression.h"

#include <gtest/gtest.h>

namespace {

// One accepted expression, the span length it is evaluated with and the expected value; L is 0
// where the text does not use it.
struct ValueCase {
    const char* text;
    double L;
    double expected;
};

TEST(QuantityExpression, EvaluatesNumbersOperatorsAndSpan) {
    // Equal operators group from the left: "10-4-3" is 3, not 9, and "12/3/2" is 2, not 8. A
    // leading sign binds to its operand alone, so "-L+10" with L = 4 is 6, not -14. Multiplication
    // may be left out before L or a bracket, as in "2(L+1)" and "(L+1)L".
    const ValueCase cases[] = {
        {"1", 50, 1},          {"2.5", 0, 2.5},       {".5", 0, 0.5},         {"5.", 0, 5},
        {"L", 42, 42},         {"l", 42, 42},         {"2L", 50, 100},        {"2*L", 50, 100},
        {"3*L", 12.5, 37.5},   {"3/L", 4, 0.75},      {"(L+5)*2", 10, 30},    {"2(L+1)", 3, 8},
        {"(L+1)L", 3, 12},     {"1+2*3", 0, 7},       {"(1+2)*3", 0, 9},      {"10-4-3", 0, 3},
        {"12/3/2", 0, 2},      {"-3", 0, -3},         {"-L+10", 4, 6},        {"--2", 0, 2},
        {"2*-L", 5, -10},      {" 3 * L + 1 ", 2, 7}, {"1.05*L", 100, 105},   {"((2))", 0, 2},
        {"0*L", 0, 0},         {"+4", 0, 4},
    };
    for (const ValueCase& c : cases) {
        const QuantityResult r = EvaluateQuantity(QString::fromUtf8(c.text), c.L);
        ASSERT_TRUE(r.ok) << c.text;
        EXPECT_DOUBLE_EQ(r.value, c.expected) << c.text;
        // The shorter form returns an optional holding the same value, compared exactly here.
        EXPECT_EQ(EvalQuantity(QString::fromUtf8(c.text), c.L), c.expected) << c.text;
    }
}

struct ErrorCase {
    const char* text;
    double L;
    QuantityError error;
};

TEST(QuantityExpression, RefusesBadInputAndDivisionByZero) {
    // "L2" is refused although "2L" is fine: a number may stand before the span but not after it.
    // "1e400" fails at the "e", as there is no exponent notation, and a class letter as in "2G"
    // must be removed before evaluation. "1/(L-L)" shows that a computed zero divisor is caught as
    // well.
    const ErrorCase cases[] = {
        {"", 1, QuantityError::Empty},
        {"   ", 1, QuantityError::Empty},
        {"3/L", 0, QuantityError::DivisionByZero},
        {"1/0", 5, QuantityError::DivisionByZero},
        {"1/(L-L)", 5, QuantityError::DivisionByZero},
        {"2*", 1, QuantityError::Syntax},
        {"*2", 1, QuantityError::Syntax},
        {"(1+2", 1, QuantityError::Syntax},
        {"1+2)", 1, QuantityError::Syntax},
        {"()", 1, QuantityError::Syntax},
        {"L2", 1, QuantityError::Syntax},
        {"1.2.3", 1, QuantityError::Syntax},
        {"2x", 1, QuantityError::UnexpectedChar},
        {"1;DROP TABLE ZCK", 1, QuantityError::UnexpectedChar},
        {"2G", 1, QuantityError::UnexpectedChar},
        {"1e400", 1, QuantityError::UnexpectedChar},
    };
    for (const ErrorCase& c : cases) {
        const QuantityResult r = EvaluateQuantity(QString::fromUtf8(c.text), c.L);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_EQ(r.error, c.error) << c.text;
        // A failure also has to report a position that is not negative, even for empty text.
        EXPECT_GE(r.position, 0) << c.text;
        EXPECT_FALSE(EvalQuantity(QString::fromUtf8(c.text), c.L).has_value()) << c.text;
    }
    EXPECT_FALSE(quantityErrorText(QuantityError::DivisionByZero).isEmpty());
}

// Recursing 100000 levels could exhaust the stack, so nesting is cut off at a limit, and a run of
// signs counts towards it like brackets do. Exactly kMaxQuantityNesting brackets are still
// accepted.
TEST(QuantityExpression, DeepNestingIsRefusedNotRecursedInto) {
    const QString deep = QString(100000, u'(') + u'1' + QString(100000, u')');
    EXPECT_EQ(EvaluateQuantity(deep, 1).error, QuantityError::TooDeep);
    const QString signs = QString(100000, u'-') + u'1';
    EXPECT_EQ(EvaluateQuantity(signs, 1).error, QuantityError::TooDeep);
    const QString fine = QString(kMaxQuantityNesting, u'(') + u'L' + QString(kMaxQuantityNesting, u')');
    EXPECT_EQ(EvalQuantity(fine, 7), 7.0);
}

TEST(QuantityExpression, OverflowIsAnErrorNotInfinity) {
    // Each factor is about 1e300 and fits a double, but the product of about 1e600 does not, so it
    // is the result that has to be checked.
    const QString huge = QString(300, u'9') + QStringLiteral("*") + QString(300, u'9');
    EXPECT_EQ(EvaluateQuantity(huge, 1).error, QuantityError::NotFinite);
}

// One panel input; value counts when ok is true and error when it is false, so the other field is
// just a filler.
struct PanelCase {
    const char* text;
    bool ok;
    double value;
    QuantityError error;
};

class PanelExpression : public ::testing::TestWithParam<PanelCase> {};

TEST_P(PanelExpression, EvaluatesOrNamesTheFirstRuleBroken) {
    const PanelCase& c = GetParam();
    const QuantityResult r = EvaluatePanelExpression(QString::fromUtf8(c.text));
    EXPECT_EQ(r.ok, c.ok) << c.text;
    if (c.ok) {
        EXPECT_DOUBLE_EQ(r.value, c.value) << c.text;
    } else {
        EXPECT_EQ(r.error, c.error) << c.text;
    }
}

// The panel form knows neither L nor brackets and reports them by where they stand: "2L" is a
// TrailingOperator, "L+2" a BadOperand. "3 * 2" fails at the blank, where an operator is expected.
// "5/(1-1)+2" breaks a form rule, so no division by zero is reported. Cases are named by index
// because test names cannot contain operator characters.
INSTANTIATE_TEST_SUITE_P(
    Panel, PanelExpression,
    ::testing::Values(PanelCase{"2+3*4", true, 14, QuantityError::None}, PanelCase{"8-2-1", true, 5, QuantityError::None},
                      PanelCase{"10/4/5", true, 0.5, QuantityError::None}, PanelCase{"-2*3", true, -6, QuantityError::None},
                      PanelCase{"100/4", true, 25, QuantityError::None}, PanelCase{"+1.5*2", true, 3, QuantityError::None},
                      PanelCase{".5+5.", true, 5.5, QuantityError::None},
                      PanelCase{"3+-2", false, 0, QuantityError::BadOperand},
                      PanelCase{"3 * 2", false, 0, QuantityError::BadOperator},
                      PanelCase{"3+", false, 0, QuantityError::TrailingOperator},
                      PanelCase{"a", false, 0, QuantityError::NoOperator},
                      PanelCase{"-", false, 0, QuantityError::NoOperator},
                      PanelCase{"(2+3)", false, 0, QuantityError::TrailingOperator},
                      PanelCase{"2L", false, 0, QuantityError::TrailingOperator},
                      PanelCase{"L+2", false, 0, QuantityError::BadOperand},
                      PanelCase{"2^3", false, 0, QuantityError::BadOperator},
                      PanelCase{"1.2.3+4", false, 0, QuantityError::BadOperand},
                      PanelCase{"5/0", false, 0, QuantityError::DivisionByZero},
                      PanelCase{"5/(1-1)+2", false, 0, QuantityError::BadOperator}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(PanelExpressionOverflow, IsAnErrorNotInfinity) {
    const QString huge = QString(300, u'9') + QStringLiteral("*") + QString(300, u'9');
    EXPECT_EQ(EvaluatePanelExpression(huge).error, QuantityError::NotFinite);
    // Here the 400-digit operand itself exceeds the range of a double. The test demands a refusal
    // but leaves open which error is given.
    const QString tooLong = QString(400, u'9') + QStringLiteral("+1");
    EXPECT_FALSE(EvaluatePanelExpression(tooLong).ok);
}

}  // namespace
