// Invariant: a measured text's corners, extent, line count and angle fields are what the
// record layout promises (label texts from MakeText included), whatever the metric.
#include "editing/editing_fixture.h"
#include "editing/text_test_support.h"
#include "model/geometry.h"
#include "paint/painter_test_support.h"
#include "editing/text_element.h"

#include "common/gbk.h"

#include <QFontMetricsF>

#include <cmath>

namespace {

using text_test::ByteCellMetrics;
using text_test::textAt;

// A fixed extent, as the checks of the corner arithmetic state it.
struct FixedMetrics final : TextMetrics {
    QSizeF size;
    explicit FixedMetrics(QSizeF s) : size(s) {}
    QSizeF extent(const FontSpec&, const QString&) override { return size; }
};

// A proportional face: "i" is narrow, everything else a full cell.
struct ProportionalMetrics final : TextMetrics {
    QSizeF extent(const FontSpec& f, const QString& text) override {
        double w = 0;
        for (QChar c : text) w += c == u'i' ? f.Height / 4.0 : f.Height;
        return {w, double(f.Height)};
    }
};

using TextElementTest = EditorFixture;

TEST_F(TextElementTest, MakeTextBuildsAMeasuredThreeMillimetreLabel) {
    ByteCellMetrics m;
    doc.WorkElement.Role = ElementRole::Number;   // what the caller had there stays its business
    MakeText(cx, m, QStringLiteral("A"), kHalfPi, {1000, 2000});
    const ElementRecord& w = doc.WorkElement;
    EXPECT_EQ(w.Kind, ElementKind::Text);
    EXPECT_EQ(std::get<QString>(w.AuxValue), QStringLiteral("宋体"));
    EXPECT_EQ(w.FillStyle, FillStyleCode::Transparent);
    EXPECT_EQ(w.LineColor, 0u);
    EXPECT_EQ(w.LineStyle, 0);
    ASSERT_EQ(w.PointCount(), 9);
    EXPECT_EQ(w.Points[1], (WorldPoint{1000, 2000}));
    EXPECT_EQ(w.Points[0], w.Points[1]);
    EXPECT_EQ(w.Points[8].X, 300);
    EXPECT_EQ(w.Points[6], (WorldPoint{157080, 1}));
    EXPECT_EQ(w.Points[9].X, -900);
    EXPECT_EQ(w.LineWidth, 1);
    EXPECT_EQ(w.Box, ComputeElementBox(w, doc.SheetExtent));
    EXPECT_EQ(w.Role, ElementRole::Number);
}

TEST_F(TextElementTest, TwoLinesOfMixedWidthMeasureTheLongerLineInBytes) {
    ByteCellMetrics m;
    ElementRecord e = textAt(QStringLiteral("ab\r\n中文字"), {1000, 5000});
    MeasureTextElement(e, m, view.transform());
    EXPECT_EQ(e.LineWidth, 2);
    // 3 pixels a cell at 100 units a pixel: six bytes of 1.5 pixels.
    EXPECT_EQ(e.Points[5].X, 900);
    EXPECT_EQ(e.Points[5].Y, 2 * -300 - 100);
    EXPECT_EQ(e.Points[3], (WorldPoint{1900, 5000 - 700}));
    EXPECT_EQ(e.Text, QStringLiteral("ab\r\n中文字"));
}

TEST_F(TextElementTest, AProportionalFaceGetsItsWidestLineEvenWhenItIsNotTheFirst) {
    ProportionalMetrics m;
    ElementRecord e = textAt(QStringLiteral("iiiiii\r\nWWW"), {0, 5000});
    MeasureTextElement(e, m, view.transform());
    // Line 2 is 9 pixels wide, line 1 only 4.5.
    EXPECT_EQ(e.Points[5].X, 900);
}

struct CornerCase {
    const char* name;
    double angle;
    WorldPoint p2, p3, p4;
};
class MeasuredCornersTest : public EditorFixture, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(MeasuredCornersTest, CornersTurnAboutTheAnchor) {
    const CornerCase& c = GetParam();
    FixedMetrics m(QSizeF(6, 3));   // w = 600; one line: H = 300 + 100 = 400
    ElementRecord e = textAt(QStringLiteral("x"), {1000, 1000});
    e.Points[6].X = roundToLong(c.angle * 100000);
    MeasureTextElement(e, m, view.transform());
    EXPECT_EQ(e.Points[5], (WorldPoint{600, -400}));
    EXPECT_EQ(e.Points[1], (WorldPoint{1000, 1000}));
    EXPECT_EQ(e.Points[0], e.Points[1]);
    EXPECT_EQ(e.Points[2], c.p2);
    EXPECT_EQ(e.Points[3], c.p3);
    EXPECT_EQ(e.Points[4], c.p4);
    EXPECT_EQ(e.Points[6].Y, 1);
}
INSTANTIATE_TEST_SUITE_P(Angles, MeasuredCornersTest,
                         ::testing::Values(CornerCase{"upright", 0, {1600, 1000}, {1600, 600}, {1000, 600}},
                                           CornerCase{"quarter_turn", kHalfPi, {1000, 1600}, {1400, 1600}, {1400, 1000}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextElementTest, QuotesCurlInTurnAndBlankTextsBecomeThreeBlanks) {
    ByteCellMetrics m;
    ElementRecord e = textAt(QStringLiteral("说\"高压\"和\"低压\""), {0, 5000});
    MeasureTextElement(e, m, view.transform());
    EXPECT_EQ(e.Text, QStringLiteral("说“高压”和“低压”"));
    MeasureTextElement(e, m, view.transform());   // measuring again changes nothing
    EXPECT_EQ(e.Text, QStringLiteral("说“高压”和“低压”"));
    for (const QString& blank : {QString(), QStringLiteral(" "), QStringLiteral(" \r\n \r\n")}) {
        ElementRecord b = textAt(blank, {0, 5000});
        MeasureTextElement(b, m, view.transform());
        EXPECT_EQ(b.Text, QStringLiteral("   "));
        EXPECT_EQ(b.LineWidth, 1);
    }
}

TEST(TextFontSpecTest, StyleBitsGiveWeightAndFlags) {
    ElementRecord e = textAt(QStringLiteral("x"), {0, 0});
    e.LineStyle = 5;
    FontSpec f = TextFontSpec(e, 30);
    EXPECT_EQ(f.Weight, 700);
    EXPECT_TRUE(f.Underline);
    EXPECT_FALSE(f.Italic);
    EXPECT_FALSE(f.StrikeOut);
    e.LineStyle = 0;
    EXPECT_EQ(TextFontSpec(e, 30).Weight, 100);
    e.Points[8].Y = 80;
    EXPECT_EQ(TextFontSpec(e, 30).Width, 24);
}

// A real mapped face: ideographs are one em wide in both mapped faces, so the box of a GBK
// text at a known size and angle is known to the unit.
TEST_F(TextElementTest, RealFaceGivesTheBoxOfAGbkTextAtSizeAndAngle) {
    painter_test::GuiAppScope app;
    QtTextMetrics m;
    view.UnitsPerPixelX = view.UnitsPerPixelY = 10;
    for (const QString& face : {QStringLiteral("宋体"), QStringLiteral("黑体")}) {
        ElementRecord e = textAt(QStringLiteral("线路杆"), {10000, 20000}, 500);
        e.AuxValue = face;
        const double angle = kPi / 6;
        e.Points[6].X = roundToLong(angle * 100000);
        MeasureTextElement(e, m, view.transform());
        EXPECT_EQ(e.Points[5], (WorldPoint{1500, -600})) << face.toStdString();
        EXPECT_EQ(e.Points[2], (WorldPoint{roundToLong(10000 + 1500 * std::cos(angle)), roundToLong(20000 + 1500 * std::sin(angle))}));
        EXPECT_EQ(e.Points[4], (WorldPoint{roundToLong(10000 + 600 * std::sin(angle)), roundToLong(20000 - 600 * std::cos(angle))}));
    }
}

}  // namespace
