// Invariant: the shipped civil catalogues are whole and agree with their own calculators (the
// road area and pit volume of a manhole, the road area, volume and foundation of a trench are
// what "计算" gives for its dimensions; the soil a structure displaces is less than the pit
// dug for it), and every pipeline template carries a valid type of its kind with exactly its
// catalogue quantities, a label and number text (manholes) or a span text and the bank's
// height (trenches), in a library folder the preview opens the civil panels for.
#include "common/shipped_data_fixture.h"

#include "common/vb_numeric.h"
#include "quantities/civil_calculators.h"
#include "quantities/civil_catalogue.h"
#include "quantities/civil_heads.h"
#include "quantities/civil_panels.h"

#include <QDir>

namespace {

using namespace shipped;

const QString kCivilFolder = QStringLiteral("元素/6.管道自动");

// A catalogue number of at most two decimals as whole hundredths, read digit by digit so that
// no binary fraction enters ("155.17" gives 15517); -1 for anything else.
long long hundredths(const QString& text) {
    // A bare whole number is accepted, so "3" gives 300. A missing side of the point or a third
    // decimal is refused: ".5", "1." and "1.234" all give -1.
    const QStringList parts = text.split(u'.');
    if (parts.size() > 2 || parts[0].isEmpty() || (parts.size() == 2 && (parts[1].isEmpty() || parts[1].size() > 2))) return -1;
    // fraction starts true because a number without a point never reaches the second conversion,
    // which would otherwise have to set it.
    bool whole = false, fraction = true;
    long long v = parts[0].toLongLong(&whole) * 100;
    // The fraction is padded on the right to two digits before it is read: "2.5" becomes 200 + 50
    // = 250. Without the padding it would come out as 205.
    if (parts.size() == 2) v += parts[1].leftJustified(2, u'0').toLongLong(&fraction);
    return whole && fraction ? v : -1;
}

class ShippedCivilData : public ShippedDataTest {
protected:
    static CivilCatalogue manholes() { return ReadCivilCatalogue(kData, CivilCatalogueKind::Manholes); }
    static CivilCatalogue trenches() { return ReadCivilCatalogue(kData, CivilCatalogueKind::Trenches); }
    static double q(const CivilCatalogueRecord& r, int field, int first) { return Val(r.quantities.value(field - first)); }
};

TEST_F(ShippedCivilData, CataloguesAreWholeWithUniqueNamesAndLabels) {
    for (const CivilCatalogue& c : {manholes(), trenches()}) {
        ASSERT_TRUE(c.opened);
        EXPECT_TRUE(c.problems.isEmpty()) << c.problems.join('\n').toStdString();
        EXPECT_GE(c.records.size(), 6u);
        // removeDuplicates shortens the list when a name repeats, so comparing its size with the
        // record count proves the names unique.
        QStringList names = c.names();
        names.removeDuplicates();
        EXPECT_EQ(names.size(), qsizetype(c.records.size()));
        for (const CivilCatalogueRecord& r : c.records) {
            EXPECT_FALSE(CivilTypeLabel(r.name).isEmpty());
            // A label equal to the whole name means that no bracketed part was found, which counts
            // as a failure even though the label is not empty.
            EXPECT_NE(CivilTypeLabel(r.name), r.name) << r.name.toStdString() << " has no bracketed label";
            for (const QString& v : r.quantities) EXPECT_TRUE(IsPlainNumber(v)) << r.name.toStdString();
        }
    }
    const QStringList names = manholes().names();
    EXPECT_TRUE(names.filter(QStringLiteral("人孔")).size() >= 4);
    EXPECT_TRUE(names.filter(QStringLiteral("手孔")).size() >= 3);
}

TEST_F(ShippedCivilData, ManholeQuantitiesAreWhatTheCalculatorGives) {
    // The loop runs over a member of the returned temporary, which keeps the whole catalogue alive
    // until the loop ends, so r stays valid throughout.
    for (const CivilCatalogueRecord& r : manholes().records) {
        const std::string what = r.name.toStdString();
        const QStringList& f = r.quantities;
        // Manhole fields index the quantities directly, from 0. The trench fields do not, and need
        // an offset taken off first.
        const ManholeCalculation c = CalculateManhole(f[CivilField::PitDepth], f[CivilField::PitShortSide],
                                                      f[CivilField::PitLongSide], f[CivilField::PitSlope]);
        // The calculator's results are optional, so this must stop the test before they are
        // dereferenced below.
        ASSERT_TRUE(c.roadArea && c.pitVolume) << what;
        // Both sides are compared as numbers, so "3.0" and "3" agree, but with no tolerance: a
        // catalogue value that differs in its last decimal fails.
        EXPECT_EQ(Val(*c.roadArea), Val(f[CivilField::RoadArea])) << what;
        EXPECT_EQ(Val(*c.pitVolume), Val(f[CivilField::PitVolume])) << what;
        EXPECT_LT(Val(f[CivilField::ManholeVolume]), Val(f[CivilField::PitVolume])) << what << ": backfill below zero";
        EXPECT_LT(Val(f[CivilField::LeftEntryDepth]), Val(f[CivilField::PitDepth])) << what;
        EXPECT_LE(Val(f[CivilField::PitShortSide]), Val(f[CivilField::PitLongSide])) << what;
    }
}

TEST_F(ShippedCivilData, TrenchQuantitiesArePerHundredMetresAsTheCalculatorGivesThem) {
    // Trench field numbers continue from an offset, and TrenchRoadArea is the field stored at
    // position 0 of the quantities. Each lookup subtracts it; a field used without that would read
    // the wrong column.
    constexpr int first = CivilField::TrenchRoadArea;
    for (const CivilCatalogueRecord& r : trenches().records) {
        const std::string what = r.name.toStdString();
        const auto f = [&](int field) { return r.quantities[field - first]; };
        // The catalogue gives its quantities for a length of 100 m. The factor of 100 in the duct
        // bank check below relies on this.
        EXPECT_EQ(Val(f(CivilField::TrenchLength)), 100.0) << what;
        const TrenchCalculation c = CalculateTrench(f(CivilField::TrenchDepth), f(CivilField::TrenchWidth),
                                                    f(CivilField::TrenchLength), f(CivilField::TrenchSlope),
                                                    f(CivilField::FoundationWidth), f(CivilField::FoundationThickness));
        ASSERT_TRUE(c.roadArea && c.trenchVolume) << what;
        EXPECT_EQ(Val(*c.roadArea), Val(f(CivilField::TrenchRoadArea))) << what;
        EXPECT_EQ(Val(*c.trenchVolume), Val(f(CivilField::TrenchVolume))) << what;
        EXPECT_EQ(Val(c.foundationVolume), Val(f(CivilField::FoundationVolume))) << what;
        const double bank = Val(f(CivilField::DuctBankVolume));
        EXPECT_LT(Val(f(CivilField::EncasementConcrete)), bank) << what;
        EXPECT_LT(bank + Val(f(CivilField::FoundationVolume)), Val(f(CivilField::TrenchVolume))) << what;
        // This product is formed from binary fractions, hence the tolerance of 0.01. A bank 0.50
        // wide and 0.40 high gives 0.50 * 0.40 * 100 = 20 m³.
        EXPECT_NEAR(Val(f(CivilField::TopEncasementWidth)) * Val(f(CivilField::SideEncasementHeight)) * 100, bank, 0.01)
            << what;
    }
}

// Every trench row again in whole numbers: with the sizes in hundredths, the road area and
// the trench volume are exact integers of 10⁻⁶ m² and m³ per metre, cut to hundredths.
TEST_F(ShippedCivilData, TrenchRowsAreTheirFormulasCutInDecimal) {
    constexpr int first = CivilField::TrenchRoadArea;
    for (const CivilCatalogueRecord& r : trenches().records) {
        const std::string what = r.name.toStdString();
        // A malformed field is reported here but does not end the test: h still returns -1 and the
        // formulas below go on with it, so a bad field can bring further failures for the same
        // row.
        const auto h = [&](int field) {
            const long long v = hundredths(r.quantities[field - first]);
            EXPECT_GE(v, 0) << what << ": field " << field << " is not a plain decimal of two places";
            return v;
        };
        // For a depth of 1.00, a width of 0.60 and a slope of 0.25 these are 100, 60 and 25. Over
        // 100 m the road area is 100 * (6000 + 5000) / 100 = 11000 hundredths, or 110.00 m².
        const long long d = h(CivilField::TrenchDepth), w = h(CivilField::TrenchWidth), k = h(CivilField::TrenchSlope);
        const long long length = h(CivilField::TrenchLength) / 100;
        // The division above drops any part of a metre. Multiplying back shows whether something
        // was lost, as 99.50 m would return as 99.00, and the formulas below would then be
        // computed for the wrong length.
        ASSERT_EQ(length * 100, h(CivilField::TrenchLength)) << what << ": a whole number of metres";
        // L (w + 2kd) and d L (w + kd), both in units of 10⁻⁴ m² and 10⁻⁶ m³.
        EXPECT_EQ(length * (100 * w + 2 * k * d) / 100, h(CivilField::TrenchRoadArea)) << what;
        // With the same sizes the volume is 100 * 100 * (6000 + 2500) / 10000 = 8500 hundredths,
        // or 85.00 m³. The division comes last so that the cut to hundredths happens once, on the
        // full product.
        EXPECT_EQ(d * length * (100 * w + k * d) / 10000, h(CivilField::TrenchVolume)) << what;
        // Width and thickness in hundredths multiply to 10⁻⁴ m², so dividing by 100 brings the
        // volume back to hundredths: 80 * 10 * 100 / 100 = 800, or 8.00 m³.
        EXPECT_EQ(h(CivilField::FoundationWidth) * h(CivilField::FoundationThickness) * length / 100,
                  h(CivilField::FoundationVolume))
            << what;
    }
}

TEST_F(ShippedCivilData, PipelineTemplatesCarryTheirCatalogueTypes) {
    // Both catalogues are read once and held for the whole test, since c below refers to one of
    // them and each call to manholes() or trenches() reads its catalogue again.
    const CivilCatalogue m = manholes(), t = trenches();
    int manholeHeads = 0, handHoleHeads = 0, trenchHeads = 0;
    for (const TemplateFile& file : data().templates) {
        // The slash is part of the prefix so that a sibling folder whose name merely begins the
        // same way is not taken in.
        if (!file.relative.startsWith(kCivilFolder + u'/')) continue;
        const std::string where = file.relative.toStdString();
        ASSERT_TRUE(file.loaded.ok) << where;
        const ElementList& r = file.loaded.records;
        int heads = 0;
        // Record 1 is not examined, so a civil head there would not count towards the one head
        // that each file must hold.
        for (int i = 2; i <= r.Count; ++i) {
            const CivilKind kind = CivilKindOf(r[i]);
            if (kind == CivilKind::None) continue;
            ++heads;
            const bool trench = kind == CivilKind::DuctTrench;
            const CivilCatalogue& c = trench ? t : m;
            EXPECT_EQ(r[i].ParamCount(), trench ? kTrenchParamCount : kManholeParamCount) << where;
            // Params(1) holds the type's index in the catalogue of its kind, rounded to a whole
            // number first. An index without a record gives a null pointer, which must end the
            // test before type is used.
            const CivilCatalogueRecord* type = c.at(int(vbRound(ParamAt(r[i], 1))));
            ASSERT_NE(type, nullptr) << where << ": type index " << ParamAt(r[i], 1);
            // Quantity k is stored in Params(3 + k), so the first quantity is in Params(3). The
            // same shift holds for manholes and trenches.
            for (int k = 0; k < int(type->quantities.size()); ++k)
                EXPECT_EQ(ParamAt(r[i], 3 + k), Val(type->quantities[k])) << where << " Params(" << 3 + k << ")";
            const int label = LabelTextIndex(r, i, r.Count);
            ASSERT_GT(label, 0) << where;
            EXPECT_EQ(r[label].Text, CivilTypeLabel(type->name)) << where;
            if (trench) {
                ++trenchHeads;
                const QStringList suffix = SuffixFields(r[i].Text);
                ASSERT_EQ(suffix.size(), 3) << where;
                EXPECT_TRUE(RoadSurfaceTypes().contains(suffix[0])) << where;
                EXPECT_TRUE(SoilTypes().contains(suffix[1])) << where;
                // The third suffix field repeats the bank's height, which is also among the
                // Params. The two copies must agree with the catalogue, so a change of type has to
                // update both.
                EXPECT_EQ(Val(suffix[2]), Val(type->quantities[CivilField::SideEncasementHeight - CivilField::TrenchRoadArea]))
                    << where;
                bool span = false;
                // The search ends at the head's last member, so the span text of another group
                // cannot satisfy the check for this one.
                for (int j = i + 1; j <= LastMemberOf(r, i, r.Count); ++j)
                    span = span || (r[j].Kind == ElementKind::Text && r[j].Role == ElementRole::Span);
                EXPECT_TRUE(span) << where << ": a trench needs its span text";
            } else {
                const bool hand = kind == CivilKind::HandHole;
                (hand ? handHoleHeads : manholeHeads)++;
                // The check works both ways: a hand hole's type must have 手孔 in its name, and a
                // manhole's type must not.
                EXPECT_EQ(type->name.contains(QStringLiteral("手孔")), hand) << where;
                bool number = false;
                for (int j = i + 1; j <= LastMemberOf(r, i, r.Count); ++j)
                    number = number || (r[j].Kind == ElementKind::Text && r[j].Text.endsWith(u'#'));
                EXPECT_TRUE(number) << where << ": a manhole needs its number text";
            }
        }
        EXPECT_GE(heads, 1) << where << " holds no civil head";
    }
    // The totals keep the test from passing on nothing: with no matching template the loop body
    // never runs and none of its checks could fail.
    EXPECT_GE(manholeHeads, 5);
    EXPECT_GE(handHoleHeads, 3);
    EXPECT_GE(trenchHeads, 5);
    EXPECT_TRUE(kCivilFolder.contains(QStringLiteral("管道自动")))
        << "the preview opens the civil panels only for a pipeline folder";
}

}  // namespace
