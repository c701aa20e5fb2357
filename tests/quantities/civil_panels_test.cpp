// Invariant: the manhole and trench panels compute what their formulas give (cut to
// hundredths, a zero result leaving the field alone), fill from a picked head and store back
// into it exactly the layout a civil head keeps (type index, quantities, one suffix that a
// second update replaces, the label in the template's label text), refuse a type that is not
// in their list instead of storing a dangling index, and move the focus along their chains.
#include "quantities/civil_panels.h"

#include "civil_fixture.h"
#include "quantities/civil_calculators.h"

#include <gtest/gtest.h>

namespace {

// These tests run the civil calculators and the panel functions on plain CivilPanels values,
// without opening a window. Two small catalogues built in memory supply type names and quantities,
// and filledPanels lists the names in both combo boxes before a test chooses, fills or stores a
// type. From then on one CivilPanels value carries the state: field captions, combo choices and
// the remembered strings rkcs and gdcs. Those strings outlive a single head, so some tests run two
// fills or updates in a row on the same panel.
CivilCatalogue catalogue(std::initializer_list<const char*> names, int quantities) {
    CivilCatalogue c;
    c.opened = true;
    int n = 0;
    for (const char* name : names) {
        CivilCatalogueRecord r{QString::number(++n), QString::fromUtf8(name), {}};
        // A quantity encodes its origin, type number times 100 plus position, so 208 is quantity 8
        // of the second type. A wrong type or a shifted field shows up in the asserted number.
        for (int k = 0; k < quantities; ++k) r.quantities << QString::number(n * 100 + k);
        c.records.push_back(r);
    }
    return c;
}

// Nine quantities cover text13(0) to text13(8); the fourteen of the trench catalogue continue at
// text13(9) and end at text13(22).
const CivilCatalogue kManholes = catalogue({"砖砌人孔[小号]", "砖砌人孔[中号]", "砖砌手孔"}, 9);
const CivilCatalogue kTrenches = catalogue({"排管[2孔]", "排管[4孔]"}, 14);

CivilPanels filledPanels() {
    CivilPanels p;
    FillTypeBox(p.Combo10, kManholes);
    FillTypeBox(p.Combo11, kTrenches);
    return p;
}

TEST(CivilCalculators, ManholePitOfTwoMetres) {
    // With depth 2 and slope 0.5 the opening grows by 2 × 2 × 0.5 = 2 on both sides: 3 × 3.5 =
    // 10.5. The volume is that of a frustum, 2/3 × (1.5 + 10.5 + √15.75) = 10.6457, which must be
    // cut to 10.64 and not rounded to 10.65.
    const ManholeCalculation c = CalculateManhole("2", "1", "1.5", "0.5");
    EXPECT_EQ(c.roadArea, QString("10.5"));
    EXPECT_EQ(c.pitVolume, QString("10.64"));
    EXPECT_EQ(CalculateManhole("0", "0", "1", "0").roadArea, std::nullopt) << "a zero area leaves the field";
}

struct TrenchCase {
    const char *d, *w, *length, *k;
    // An empty optional stands for a zero result, which is different from the text "0": the panel
    // then has nothing to write.
    std::optional<QString> area, volume;
};

class TrenchCalculator : public ::testing::TestWithParam<TrenchCase> {};

TEST_P(TrenchCalculator, UsesTheLengthInWholeMetres) {
    const TrenchCase& t = GetParam();
    const TrenchCalculation c = CalculateTrench(t.d, t.w, t.length, t.k, "", "");
    EXPECT_EQ(c.roadArea, t.area);
    EXPECT_EQ(c.trenchVolume, t.volume);
}

// Area is length × (w + 2 × d × k) and volume is length × d × (w + d × k). The first case gives 10
// × 2 = 20 and 10 × 1.5 = 15. A length of 2.5 counts as 2 and 0.4 as 0, which leaves both results
// empty. The volume 5.265 of the sixth case is cut to 5.26.
INSTANTIATE_TEST_SUITE_P(Trenches, TrenchCalculator,
                         ::testing::Values(TrenchCase{"1", "1", "10", "0.5", QString("20"), QString("15")},
                                           TrenchCase{"1", ".3", "1", "0", QString(".3"), QString(".3")},
                                           TrenchCase{"1", "1", "2.5", "0", QString("2"), QString("2")},
                                           TrenchCase{"1", "1", "0.4", "0", std::nullopt, std::nullopt},
                                           // 1.1 × 10 × 0.7 is 7.70 by hand; in binary 7.6999…
                                           TrenchCase{"1.1", ".7", "10", "0", QString("7"), QString("7.7")},
                                           // 15 × (0.3 + 2 × 0.1 × 0.9) is 7.20 by hand
                                           TrenchCase{".9", ".3", "15", ".1", QString("7.2"), QString("5.26")},
                                           // the shipped 2-way bank: 1.18 × 100 × 1.315 = 155.17
                                           TrenchCase{"1.18", "1.02", "100", ".25", QString("161"), QString("155.17")}));

TEST(CivilCalculators, FoundationVolumeKeepsTheLengthAsTypedAndItsLeadingZero) {
    EXPECT_EQ(CalculateTrench("1", "1", "10", "0", ".5", ".1").foundationVolume, "0.5");
    // The foundation is length × width × thickness with the length unchanged, so 2.5 stays 2.5
    // here although area and volume would use 2.
    EXPECT_EQ(CalculateTrench("1", "1", "2.5", "0", "1", "1").foundationVolume, "2.5");
    // The second argument decides whether a fraction keeps the zero before its point; the area and
    // volume texts above go without it, as in ".3".
    EXPECT_EQ(CalculatorText(-0.25, false), "-.25");
    EXPECT_EQ(CalculatorText(0.25, true), "0.25");
}

TEST(CivilPanels, CalculateLeavesAFieldWhoseResultIsZero) {
    CivilPanels p;
    p.text13[CivilField::RoadArea].Caption = "old";
    p.text13[CivilField::PitVolume].Caption = "old";
    // The inputs are still empty, so both results are zero and the old captions must survive.
    CalculateManholePanel(p);
    EXPECT_EQ(p.text13[CivilField::RoadArea].Caption, "old");
    EXPECT_EQ(p.text13[CivilField::PitVolume].Caption, "old");
    p.text13[CivilField::TrenchDepth].Caption = "1.2";
    p.text13[CivilField::TrenchWidth].Caption = "0.8";
    p.text13[CivilField::TrenchLength].Caption = "100";
    p.text13[CivilField::TrenchSlope].Caption = "0.25";
    p.text13[CivilField::FoundationWidth].Caption = "0.8";
    p.text13[CivilField::FoundationThickness].Caption = "0.1";
    // Road area is 100 × (0.8 + 2 × 1.2 × 0.25) = 140, trench volume 100 × 1.2 × (0.8 + 0.3) = 132
    // and foundation 100 × 0.8 × 0.1 = 8.
    CalculateTrenchPanel(p);
    EXPECT_EQ(p.text13[CivilField::TrenchRoadArea].Caption, "140");
    EXPECT_EQ(p.text13[CivilField::TrenchVolume].Caption, "132");
    EXPECT_EQ(p.text13[CivilField::FoundationVolume].Caption, "8");
}

TEST(CivilPanels, ChoosingATypeLoadsItsQuantitiesAndAnIndexBeyondTheListChangesNothing) {
    CivilPanels p = filledPanels();
    ChooseManholeType(p, 1, kManholes);
    EXPECT_EQ(p.Combo10.Text, "砖砌人孔[中号]");
    EXPECT_EQ(p.text13[0].Caption, "200");
    EXPECT_EQ(p.text13[8].Caption, "208");
    // The list has three types, so index 7 clears the choice to -1, while the quantities of the
    // type chosen before stay in their fields.
    ChooseManholeType(p, 7, kManholes);
    EXPECT_EQ(p.Combo10.index(), -1);
    EXPECT_EQ(p.text13[0].Caption, "200");
    ChooseTrenchType(p, 0, kTrenches);
    EXPECT_EQ(p.text13[9].Caption, "100");
    EXPECT_EQ(p.text13[22].Caption, "113");
}

TEST(CivilPanels, APickedManholeHeadFillsThePanelAndGainsItsSuffix) {
    CivilPanels p = filledPanels();
    ElementRecord h = civil::manhole(2, {2.3, 10.6, 4.2, 1, 1.1, 1.1, 0.25, 0.6, 0.6}, "", {});
    EXPECT_EQ(FillFromPickedHead(p, h, kManholes, kTrenches), CivilKind::Manhole);
    // The head came without a suffix; filling adds one in the record itself, with one question
    // mark for each of the six elevation fields.
    EXPECT_TRUE(h.Text.endsWith(QStringLiteral(",0??????")));
    EXPECT_EQ(p.Combo10.Text, "砖砌手孔");
    EXPECT_EQ(p.text13[0].Caption, "2.3");
    EXPECT_EQ(p.text13[8].Caption, "0.6");

    // A head whose six fields are empty takes the elevations stored last.
    p.rkcs = "?12.5?10.1?10.2?12.6?12.3?9.8";
    ElementRecord empty = civil::manhole(0, {}, "??????", {});
    FillFromPickedHead(p, empty, kManholes, kTrenches);
    // In rkcs a question mark precedes each value, so the road elevation is the first value, the
    // roof the fifth and the floor the sixth.
    EXPECT_EQ(p.text13[CivilField::RoadElevation].Caption, "12.5");
    EXPECT_EQ(p.text13[CivilField::RoofElevation].Caption, "12.3");
    EXPECT_EQ(p.text13[CivilField::FloorElevation].Caption, "9.8");
}

TEST(CivilPanels, APickedTrenchHeadFillsItsAttributes) {
    CivilPanels p = filledPanels();
    // The keys are parameter numbers counted from 1: parameter 3 goes to text13(9) and parameter
    // 16, thirteen places on, to text13(22).
    ElementRecord t = civil::trench(1, {{3, 154.2}, {16, 5.8}}, "", {});
    EXPECT_EQ(FillFromPickedHead(p, t, kManholes, kTrenches), CivilKind::DuctTrench);
    EXPECT_TRUE(t.Text.endsWith(QStringLiteral("???")));
    EXPECT_EQ(p.text13[9].Caption, "154.2");
    EXPECT_EQ(p.text13[22].Caption, "5.8");
    EXPECT_EQ(p.Text17.Caption, "0.5") << "an empty thickness shows the default";
    // The three parts are road surface, soil and thickness. A head with empty parts takes them
    // from here, so the 0.5 default gives way to 0.6.
    p.gdcs = "?柏油路面?硬土?0.6";
    ElementRecord again = civil::trench(1, {}, "???", {});
    FillFromPickedHead(p, again, kManholes, kTrenches);
    EXPECT_EQ(p.Combo14[0].Text, "柏油路面");
    EXPECT_EQ(p.Combo14[1].Text, "硬土");
    EXPECT_EQ(p.Text17.Caption, "0.6");
}

TEST(CivilPanels, UpdateStoresOneSuffixAndRememberedElevations) {
    CivilPanels p = filledPanels();
    ChooseManholeType(p, 0, kManholes);
    ElementRecord h = civil::manhole(0, {}, "??????", {});
    HeadUpdateResult r = UpdatePickedHead(p, h);
    ASSERT_TRUE(r.update);
    EXPECT_TRUE(r.update->head.Text.endsWith(QStringLiteral(",0??????")));
    EXPECT_TRUE(p.rkcs.isEmpty());
    // The label is the part of the type name inside the square brackets.
    EXPECT_EQ(r.update->label, "小号");
    EXPECT_EQ(r.update->head.ParamCount(), 13);
    EXPECT_EQ(r.update->head.Params[2], 100.0) << "Params(3) from field 0";

    p.text13[CivilField::FloorElevation].Caption = "3.2";
    p.text13[CivilField::CoverElevation].Caption = "abc";
    // The head stored by the first update goes in again, so its suffix is already there; appending
    // instead of replacing would leave twelve question marks.
    r = UpdatePickedHead(p, r.update->head);
    ASSERT_TRUE(r.update);
    EXPECT_TRUE(r.update->head.Text.endsWith(QStringLiteral(",0??????3.2"))) << r.update->head.Text.toStdString();
    EXPECT_EQ(r.update->head.Text.count(u'?'), 6) << "a second update replaces the suffix";
    EXPECT_EQ(p.rkcs, "??????3.2");
    EXPECT_TRUE(p.text13[CivilField::CoverElevation].Caption.isEmpty()) << "a field that is no number is emptied";
}

TEST(CivilPanels, TrenchUpdateDropsAThicknessThatIsNoNumber) {
    CivilPanels p = filledPanels();
    ChooseTrenchType(p, 1, kTrenches);
    p.Combo14[0].Text = "柏油路面";
    p.Combo14[1].Text = "硬土";
    p.Text17.Caption = "abc";
    const HeadUpdateResult r = UpdatePickedHead(p, civil::trench(0, {}, "?x?y?1", {}));
    ASSERT_TRUE(r.update);
    // The old x, y and 1 are gone. The last question mark stays although no thickness follows it,
    // which keeps the suffix at three parts.
    EXPECT_TRUE(r.update->head.Text.endsWith(QStringLiteral(",0?柏油路面?硬土?")));
    EXPECT_EQ(p.gdcs, "?柏油路面?硬土?");
    EXPECT_EQ(r.update->head.ParamCount(), 18);
    EXPECT_EQ(r.update->head.Params[0], 1.0);
    EXPECT_EQ(r.update->label, "4孔");
}

TEST(CivilPanels, ATypedTypeThatIsNotInTheListIsRefusedNotStoredAsMinusOne) {
    CivilPanels p = filledPanels();
    p.Combo10.Text = "自定义人孔";
    const ElementRecord h = civil::manhole(1, {}, "??????", {});
    const HeadUpdateResult r = UpdatePickedHead(p, h);
    EXPECT_FALSE(r.update);
    // The refusal quotes the typed name, so the user can see which type was not found.
    EXPECT_TRUE(r.refusal.contains(QStringLiteral("自定义人孔")));
    p.Combo10.Text = "砖砌手孔";
    EXPECT_EQ(p.Combo10.index(), 2) << "typing a listed name chooses it";
}

TEST(CivilPanels, TheLabelGoesToTheFirstTextThatIsNoSpanText) {
    ElementList list;
    civil::place(list, 5, {civil::manhole(0, {}, "", {}, 4), civil::text("60", ElementRole::Span), civil::line(),
                           civil::text("小号"), civil::text("1#")});
    // Counting from 1, the span text is record 2 and is passed over; "小号" at 4 comes before the
    // number text at 5. A result of 0 means that no label text exists, since no record has that
    // index.
    EXPECT_EQ(LabelTextIndex(list, 1, list.Count), 4);
    ElementList none;
    civil::place(none, 5, {civil::manhole(0, {}, "", {}, 1), civil::line()});
    EXPECT_EQ(LabelTextIndex(none, 1, none.Count), 0);
}

TEST(CivilPanels, OpeningFromThePreviewFillsBothPanelsAndLeavesTheTemplateAlone) {
    CivilPanels p = filledPanels();
    p.text13[CivilField::FloorElevation].Caption = "9.1";
    ElementList buffer;
    // The blank record takes index 1, so the civil heads stand at 2 and 3 and the functions have
    // to find them.
    buffer.append(ElementRecord{});
    buffer.append(civil::manhole(1, {6.5, 10.6}, "", {}));
    buffer.append(civil::trench(0, {{3, 154.2}}, "?柏油路面?普通土?0.6", {}));
    // Filling from a picked head adds a suffix to that head, so the copy proves that opening from
    // the preview leaves the buffer's own records as they were.
    const ElementList before = buffer;
    OpenFromPreview(p, buffer, kManholes, kTrenches);
    EXPECT_EQ(buffer.Items, before.Items);
    EXPECT_EQ(p.Combo10.index(), 1);
    EXPECT_EQ(p.text13[0].Caption, "6.5");
    EXPECT_EQ(p.text13[2].Caption, "0");
    EXPECT_EQ(p.text13[9].Caption, "154.2");
    // The 9.1 typed earlier must not leak into the newly opened head, which has no elevations.
    EXPECT_TRUE(p.text13[CivilField::FloorElevation].Caption.isEmpty());
}

TEST(CivilPanels, BufferUpdateWritesEveryCivilHeadAndTheTrenchAttributes) {
    CivilPanels p = filledPanels();
    ChooseManholeType(p, 0, kManholes);
    ChooseTrenchType(p, 1, kTrenches);
    p.Combo14[0].Text = "混凝土路面";
    p.Combo14[1].Text = "普通土";
    p.Text17.Caption = "0.6";
    ElementList buffer;
    buffer.append(ElementRecord{});
    buffer.append(civil::manhole(2, {}, "", {}));
    buffer.append(civil::trench(0, {}, "?a?b?c", {}));
    buffer.append(civil::line());
    const BufferUpdateResult r = UpdateBufferHeads(p, buffer);
    EXPECT_EQ(r.updated, 2);
    EXPECT_EQ(buffer[2].Params[0], 0.0);
    // Quantities start at Params[2], so field 8 lands in Params[10]; type 1 gives it the value
    // 108.
    EXPECT_EQ(buffer[2].Params[10], 108.0);
    EXPECT_EQ(buffer[3].Params[0], 1.0);
    EXPECT_TRUE(buffer[3].Text.endsWith(QStringLiteral(",0?混凝土路面?普通土?0.6")));
    EXPECT_EQ(buffer[3].Text.count(u'?'), 3);
}

TEST(CivilPanels, EnterMovesAlongTheFixedChains) {
    // The order does not follow the field numbers: 6 leads to 23 and then 26, and 18 jumps to 22
    // before 19. An empty target means that Enter has no next field there.
    const std::vector<std::pair<QString, QString>> steps{
        {"text13(6)", "text13(23)"}, {"text13(23)", "text13(26)"}, {"text13(27)", "text13(25)"},
        {"text13(24)", "text13(28)"}, {"text13(28)", "text13(0)"}, {"text13(18)", "text13(22)"},
        {"text13(22)", "text13(19)"}, {"text13(21)", "Combo14(0)"}, {"Combo14(1)", "Text17"}, {"Text17", "text13(9)"},
        {"text13(7)", ""}, {"text13(8)", ""}, {"Combo10", ""}};
    for (const auto& [from, to] : steps) EXPECT_EQ(NextInEnterChain(from), to) << from.toStdString();
}

}  // namespace
