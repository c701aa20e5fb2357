// Invariant: the elevation profile is built to the quick-drawing scale and the vertical
// factor alone (never the display zoom): its grid spacing, metre scale, band from the highest
// cover to the lowest floor, record counts and group numbers are those of its formulas, and
// the table under it formats its values as the design tables do.
#include "quantities/profile_drawing.h"

#include "quantities/profile_table.h"

#include <gtest/gtest.h>

namespace {

// Every character 100 units wide and 300 high, so that each extent is known.
struct FixedMeasure final : ProfileTextMeasure {
    double width(const QString& t) override { return 100.0 * double(t.size()); }
    double height(const QString&) override { return 300.0; }
};

// The roof lies 0.3 m under the cover and both pipes 0.4 m above the floor, so with the values
// used here cover and floor stay the extremes that decide the band.
ProfileRow row(std::int32_t chainage, float cover, float floor) {
    ProfileRow r;
    r.Chainage = chainage;
    r.BaseY = 50000;
    r.CoverElevation = cover;
    r.RoofElevation = cover - 0.3f;
    r.FloorElevation = floor;
    r.FrontPipeElevation = r.RearPipeElevation = floor + 0.4f;
    r.RoadElevation = cover;
    return r;
}

struct ProfileTest : ::testing::Test {
    FixedMeasure m;
    static int count(const std::vector<ElementRecord>& out, std::int16_t kind) {
        return int(std::count_if(out.begin(), out.end(), [&](const ElementRecord& r) { return r.Kind == kind; }));
    }
};

// A metre is 100000 x 20 / 3000 = 666.67 units, held in U as 667, while the 0.2 m grid step g
// keeps its fraction, 133.333. Factor 10 halves both. Y0 lies five text heights of 300 under
// BaseY.
TEST_F(ProfileTest, AtOneToThreeThousandAMetreIs667UnitsHigh) {
    const ProfileFrame f = MakeProfileFrame({row(10000, 12.3f, 10.2f)}, 3000, 20, m);
    EXPECT_EQ(f.U, 667);
    EXPECT_NEAR(f.g, 133.333, 0.001);
    EXPECT_EQ(f.Left, 10000 - 833);
    EXPECT_EQ(f.Right, 10000 + 833);
    EXPECT_DOUBLE_EQ(f.Y0, 50000 - 5 * 300);
    const ProfileFrame flat = MakeProfileFrame({row(10000, 12.3f, 10.2f)}, 3000, 10, m);
    EXPECT_NEAR(flat.g, 66.667, 0.001);
    EXPECT_EQ(flat.U, 333);
}

// The highest cover, 12.6, rounds to 13 and one metre is added, giving 14. The lowest floor, 9.6,
// rounds to 10 and one is taken off, giving 9. The band is therefore 5 metres high.
TEST_F(ProfileTest, TwoManholesSpanTheBandFromTheHighestCoverToTheLowestFloor) {
    const std::vector<ProfileRow> rows{row(0, 12.3f, 10.2f), row(6000, 12.6f, 9.6f)};
    const std::vector<ElementRecord> out = BuildElevationProfile(rows, 3000, 20, 100, m);
    const ProfileFrame f = MakeProfileFrame(rows, 3000, 20, m);
    EXPECT_EQ(f.Top, 14);
    EXPECT_EQ(f.Bot, 9);
    const int metres = 5, n = 2;
    // Each metre brings five grid lines and a label, and one more line and label close the band:
    // 32 records. Then come 10 for the first manhole, 12 for the second with its pipe, the
    // cover-top line and 51 for the table, 106 in all.
    ASSERT_EQ(int(out.size()), 6 * metres + 23 * n + 29 + 1);
    // 26 grid lines of group 100, then the labels " 14.000" down to " 9.000".
    for (int k = 0; k <= 25; ++k) {
        EXPECT_EQ(out[std::size_t(k)].Kind, ElementKind::Line);
        EXPECT_EQ(out[std::size_t(k)].GroupNo, 100);
        EXPECT_EQ(out[std::size_t(k)].SubGroupNo, k);
    }
    // A positive label begins with a space where a negative one has its minus.
    EXPECT_EQ(out[26].Text, " 14.000");
    EXPECT_EQ(out[26].GroupNo, 126);
    EXPECT_EQ(out[31].Text, " 9.000");
    EXPECT_EQ(out[31].GroupNo, 131);
    // Labels are spaced by the rounded U, so five metres are 5 x 667 = 3335 units.
    EXPECT_EQ(out[31].Box.Top, out[26].Box.Top - 5 * f.U);
    // Manhole 1 (10 lines) from group 131 + 5 + 1, manhole 2 with its pipe 10 later.
    EXPECT_EQ(out[32].GroupNo, 137);
    EXPECT_EQ(out[42].GroupNo, 147);
    EXPECT_EQ(out[53].SubGroupNo, 12);
    // The cover-top line leads the table's group.
    const ElementRecord& coverLine = out[54];
    EXPECT_EQ(coverLine.GroupNo, 159);
    EXPECT_EQ(coverLine.PointCount(), 2);
    // Points count from 1 here, so Points[2] is the line's end at the second manhole's chainage
    // and cover.
    EXPECT_EQ(coverLine.Points[2], (WorldPoint{6000, f.yOf(12.6f)}));
    EXPECT_EQ(out.back().GroupNo, 159);
    EXPECT_EQ(out.back().SubGroupNo, 10);
}

TEST_F(ProfileTest, ASingleManholeDrawsItsOutlineAlone) {
    const std::vector<ElementRecord> out = BuildElevationProfile({row(0, 12.3f, 10.2f)}, 3000, 20, 1, m);
    const int metres = 13 - 9;   // Top: 12.3 rounds to 12, plus 1; Bot: 10 less 1
    // With one manhole there is no pipe and no cover-top line: 2 closing grid records, 10 for the
    // outline and 40 for the table make the 52.
    EXPECT_EQ(int(out.size()), 6 * metres + 52);
    EXPECT_EQ(count(out, ElementKind::Box), 22);
    // The grid and its labels take the first 6 x 4 + 2 = 26 records, so index 35 is the manhole's
    // tenth. Its subgroup is 10 because a manhole's subgroups start at 1, while those of the grid
    // start at 0.
    const ElementRecord& floorLine = out[std::size_t(6 * metres + 2 + 9)];
    EXPECT_EQ(floorLine.SubGroupNo, 10);
    EXPECT_EQ(floorLine.LineColor, 0xFF0000u);
    EXPECT_EQ(floorLine.LineWidth, 10);
    const ProfileFrame f = MakeProfileFrame({row(0, 12.3f, 10.2f)}, 3000, 20, m);
    EXPECT_EQ(floorLine.Points[0].Y, f.yOf(10.2f));
}

TEST_F(ProfileTest, CoversBelowZeroLabelTheirMetresWithAMinus) {
    const std::vector<ElementRecord> out = BuildElevationProfile({row(0, -2.6f, -5.2f)}, 3000, 20, 1, m);
    const ProfileFrame f = MakeProfileFrame({row(0, -2.6f, -5.2f)}, 3000, 20, m);
    // The top is one metre above -2, not above -3: -2.6 + 0.5 = -2.1, and cutting the fraction
    // leaves -2.
    EXPECT_EQ(f.Top, -1);
    const auto label = std::find_if(out.begin(), out.end(), [](const ElementRecord& r) { return r.Kind == ElementKind::Text; });
    ASSERT_NE(label, out.end());
    EXPECT_EQ(label->Text, "-1.000");
}

// Codes 200 and 212 are refused even together, and 312 alone is enough. The heads carry nothing
// but kind and code, so the answer can't rest on their text or parameters.
TEST_F(ProfileTest, OnlyManholeAndHandHoleHeadsOfferAProfile) {
    const auto head = [](int code) {
        ElementRecord h;
        h.Kind = ElementKind::TemplateHead;
        h.ObjectCode = std::int16_t(code);
        return h;
    };
    ElementList trenches, handHoles;
    trenches.append(head(200));
    trenches.append(head(212));
    handHoles.append(head(312));
    EXPECT_FALSE(HoldsManholeHead(trenches, trenches.Count));
    EXPECT_TRUE(HoldsManholeHead(handHoles, handHoles.Count));
}

// The two inputs treat bad text differently. A factor that is zero, negative or no number falls
// back to 20 without a word, whereas a bad scale leaves S empty and gives a problem text. A factor
// is read up to the comma, and a scale of 2999.5 rounds to 3000.
TEST(ProfileSettings, TheFactorFileAndTheScaleBox) {
    EXPECT_EQ(ParseProfileFactor("10\r\n"), 10.0);
    EXPECT_EQ(ParseProfileFactor("12.5,3"), 12.5);
    for (const char* ignored : {"0", "-1", "abc", ""}) EXPECT_EQ(ParseProfileFactor(ignored), 20.0) << ignored;
    EXPECT_EQ(ProfileScaleFromText("3000").S, 3000);
    EXPECT_EQ(ProfileScaleFromText("2999.5").S, 3000);
    for (const char* refused : {"0", "-500", "40000", "abc"}) {
        const ProfileScale s = ProfileScaleFromText(refused);
        EXPECT_FALSE(s.S) << refused;
        EXPECT_FALSE(s.problem.isEmpty());
    }
}

TEST(ProfileTable, FormatsAsTheDesignTablesDo) {
    EXPECT_EQ(ProfilePercent(0.005f), "0.50%");
    EXPECT_EQ(ProfilePercent(-0.005f), "-0.50%");
    EXPECT_EQ(ProfileNumber(12.3f), "12.30");
    EXPECT_EQ(ProfileNumber(12.0f), "12.00");
    // As a float 2.345 is slightly more than its decimal value, about 2.34500003, so it rounds up.
    EXPECT_EQ(ProfileNumber(2.345f), "2.35");
    EXPECT_EQ(ProfileNumber(-0.5f), "-0.50");
    EXPECT_EQ(ProfileNumber(0.0f), "0.00");
    ProfileRow r;
    r.ManholeLabel = "3#";
    r.SpecName = "砖砌人孔";
    EXPECT_EQ(ProfileTableValue(r, 1), "3#砖砌人孔");
    r.ManholeLabel.clear();
    EXPECT_EQ(ProfileTableValue(r, 1), "砖砌人孔");
    // Empty road and soil cells still yield blanks, three for row 10 and one for row 11, and not
    // an empty string.
    EXPECT_EQ(ProfileTableValue(r, 10), "   ");
    EXPECT_EQ(ProfileTableValue(r, 11), " ");
    // The surface is held with a leading comma, which the table value drops.
    r.RoadSurface = ",柏油路面";
    EXPECT_EQ(ProfileTableValue(r, 10), "柏油路面");
    EXPECT_EQ(ProfileTableTitle(11), "土质  ");
}

// Each of the eleven rows has a title, a title box and a row box, 33 records. Seven rows add a
// cell text for the manhole, which makes 40; the other four describe the pipe between two manholes
// and stay without one.
TEST(ProfileTable, OneManholeHasFortyRecordsAndTitlesOnlyInThePipeRows) {
    FixedMeasure m;
    std::vector<ProfileRow> rows{row(0, 12, 10)};
    rows[0].SpecName = "砖砌人孔";
    const ProfileFrame f = MakeProfileFrame(rows, 3000, 20, m);
    std::vector<ElementRecord> out;
    BuildProfileTable(rows, f, 7, m, out);
    ASSERT_EQ(out.size(), 40u);
    EXPECT_EQ(out[0].Text, "砖砌人孔");
    // Row 8: title, title box, row box only.
    const auto row8 = std::find_if(out.begin(), out.end(), [](const ElementRecord& r) { return r.SubGroupNo == 7; });
    ASSERT_NE(row8, out.end());
    EXPECT_EQ(row8->Text, "孔间段长");
    // The table hangs one text height under the bottom grid line, rows 1.4 texts high.
    const std::int32_t gridBottom = f.yOf(f.Bot);
    const ElementRecord& rowBox = out[3];
    EXPECT_EQ(rowBox.Kind, ElementKind::Box);
    EXPECT_NEAR(rowBox.Box.Top, gridBottom - 300, 1);
    // 1.4 x 300 = 420, and the text height checked below is 420 x 5 / 7 = 300.
    EXPECT_EQ(rowBox.Box.Top - rowBox.Box.Bottom, 420);
    EXPECT_EQ(rowBox.Box.Left, f.Left - 200);
    EXPECT_EQ(out[2].Box.Left, f.Left - 200 - 1000) << "the title column is as wide as its longest title";
    // A cell text is five sevenths of its row high.
    EXPECT_EQ(out[0].Points[8].X, 300);
}

}  // namespace
