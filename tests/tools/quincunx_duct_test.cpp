// Invariant: the quincunx duct is a centre hole of the typed diameter, five or six outer
// holes touching it and each other, and the duct around them, at the fixed origin; only
// diameters of 3 to 500 mm (rounded) are accepted.
#include "tools/duct_panel.h"
#include "tools/quincunx_duct.h"

#include <gtest/gtest.h>

namespace {

QuincunxDuct build(const char* d, int choice = 1, bool centre = true, bool duct = true) {
    QuincunxRequest r;
    r.diameterText = QString::fromUtf8(d);
    r.outerChoice = choice;
    r.centreHole = centre;
    r.enclosingDuct = duct;
    return BuildQuincunxDuct(r);
}

int radius(const ElementRecord& c) { return (c.Box.Right - c.Box.Left) / 2; }

TEST(QuincunxDuct, SixOuterHolesOfEight) {
    const QuincunxDuct d = build("8");
    ASSERT_TRUE(d.error.isEmpty());
    ASSERT_EQ(d.circles.Count, 8);
    const std::vector<WorldPoint> centres{{3000, 116000}, {3800, 116000}, {3400, 116693}, {2600, 116693},
                                          {2200, 116000}, {2600, 115307}, {3400, 115307}, {3000, 116000}};
    for (int i = 1; i <= 8; ++i) {
        const ElementRecord& c = d.circles[i];
        EXPECT_EQ(c.Points[0], centres[std::size_t(i - 1)]) << i;
        EXPECT_EQ(c.Kind, ElementKind::Circle);
        EXPECT_EQ(c.GroupNo, 1);
        EXPECT_EQ(c.SubGroupNo, i - 1);
        EXPECT_EQ(c.FillStyle, FillStyleCode::Transparent);
        EXPECT_EQ(c.LineWidth, 20);
        EXPECT_EQ(c.PointCount(), 2);
        EXPECT_EQ(radius(c), i == 8 ? 1200 : 400) << i;
    }
    EXPECT_EQ(d.frame, d.circles[8].Box);
}

TEST(QuincunxDuct, FiveOuterHolesRoundHalvesToEven) {
    const QuincunxDuct d = build("8", 0);
    ASSERT_EQ(d.circles.Count, 7);
    EXPECT_EQ(radius(d.circles[2]), 570);
    EXPECT_EQ(d.circles[2].Points[0], (WorldPoint{3970, 116000}));
    EXPECT_EQ(radius(d.circles[7]), 1540);
}

struct DiameterCase {
    const char* text;
    int accepted;        // 0: refused
    const char* error;
};
class DiameterTest : public ::testing::TestWithParam<DiameterCase> {};
TEST_P(DiameterTest, RoundsAndChecksTheRange) {
    const QuincunxDuct d = build(GetParam().text);
    EXPECT_EQ(d.diameter, GetParam().accepted);
    EXPECT_EQ(d.error, QString::fromUtf8(GetParam().error));
    EXPECT_EQ(d.circles.Count, GetParam().accepted ? 8 : 0);
}
INSTANTIATE_TEST_SUITE_P(Table, DiameterTest,
                         ::testing::Values(DiameterCase{"2.6", 3, ""}, DiameterCase{"500.4", 500, ""},
                                           DiameterCase{"-8", 8, ""}, DiameterCase{" 12 ", 12, ""},
                                           DiameterCase{"2.4", 0, "输入直径超出范围[3,500]"},
                                           DiameterCase{"501", 0, "输入直径超出范围[3,500]"},
                                           DiameterCase{"abc", 0, "输入直径不合法"}, DiameterCase{"", 0, "输入直径不合法"}));

TEST(QuincunxDuct, UntickedBoxesLeaveOnlyTheOuterHoles) {
    const QuincunxDuct d = build("8", 1, false, false);
    ASSERT_EQ(d.circles.Count, 6);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(d.circles[i].SubGroupNo, i);
    EXPECT_EQ(build("8", 1, false, true).circles.Count, 7);
}

}  // namespace

// What the duct panel shows is the duct its OK builds: the outer count chosen, the typed
// diameter and the two options, whatever the panel holds.
TEST(QuincunxDuct, ThePanelDescribesTheDuctItsOkBuilds) {
    struct Case {
        const char* outer;
        const char* diameter;
        bool centre, duct;
        int circles;   // centre hole + outer holes + enclosing duct
    };
    const Case cases[] = {
        {"5", "8", true, true, 7}, {"6", "8", true, true, 8}, {"6", "12", false, true, 7},
        {"5", "8", true, false, 6}, {"5", "8", false, false, 5}, {" 6 ", "8", true, true, 8},
    };
    for (const Case& c : cases) {
        DuctPanel panel;
        panel.wkgs.Caption = QString::fromUtf8(c.outer);
        panel.Text19_0.Caption = QString::fromUtf8(c.diameter);
        panel.kzt[0].Value = c.centre;
        panel.kzt[1].Value = c.duct;
        const QuincunxDuct d = BuildQuincunxDuct(panel.request());
        ASSERT_TRUE(d.error.isEmpty()) << c.outer << " " << c.diameter;
        EXPECT_EQ(d.circles.Count, c.circles) << c.outer << " " << c.centre << c.duct;
    }
    // A new panel builds the duct the window starts with: five holes of 8 mm inside the duct.
    const QuincunxDuct start = BuildQuincunxDuct(DuctPanel{}.request());
    EXPECT_EQ(start.circles.Count, 7);
}
