// Invariant: a template head's material list is read field by field and entry by entry
// exactly as written, and writing it back gives the same text; markers and class letters are
// told apart by position (marker first, class last), and single-field rewrites touch only
// the field they name.
#include "common/material_list.h"

#include <gtest/gtest.h>

namespace {

// Six comma-separated head fields, the third of them empty, followed by four entries of the form
// code[quantity. The four entries differ in marker, class letter and the dash after the bracket.
const QString kExample = QStringLiteral("T-12,普通土,,A001,1G,0,B002[2G,B003[-4M,X7[D1G,M-1[M1");

TEST(MaterialList, WorkedExampleParsesFieldByFieldAndRebuildsUnchanged) {
    const MaterialListText m = MaterialListText::parse(kExample);
    EXPECT_TRUE(m.isComplete());
    EXPECT_EQ(m.templateName, "T-12");
    EXPECT_EQ(m.soilClass, QStringLiteral("普通土"));
    EXPECT_EQ(m.reserved, "");
    EXPECT_EQ(m.mainCode, "A001");
    EXPECT_EQ(m.mainQuantity, "1G");
    EXPECT_EQ(m.elevation, "0");
    // Fatal, because the loop below indexes four entries.
    ASSERT_EQ(m.entries.size(), 4u);
    EXPECT_TRUE(m.trailing.isEmpty());

    struct Expect {
        const char* code;
        bool self;
        const char* quantity;
        QuantityMarker marker;
        const char* amount;
        MaterialClass cls;
    };
    // For B003[-4M the dash after the bracket becomes the self flag and is not part of the
    // quantity, which reads "4M". In X7[D1G the D is taken off the front and the G off the end,
    // leaving "1". In M-1[M1 the M stands in front, so it is a marker and the class is None.
    const Expect expected[] = {
        {"B002", false, "2G", QuantityMarker::None, "2", MaterialClass::Labour},
        {"B003", true, "4M", QuantityMarker::None, "4", MaterialClass::NoLabour},
        {"X7", false, "D1G", QuantityMarker::Quota, "1", MaterialClass::Labour},
        {"M-1", false, "M1", QuantityMarker::Module, "1", MaterialClass::None},
    };
    for (size_t i = 0; i < 4; ++i) {
        const MaterialEntry& e = m.entries[i];
        EXPECT_EQ(e.code, expected[i].code);
        EXPECT_EQ(e.selfMaintained, expected[i].self) << e.code.toStdString();
        EXPECT_EQ(e.quantity, expected[i].quantity);
        EXPECT_EQ(e.marker(), expected[i].marker) << e.code.toStdString();
        EXPECT_EQ(e.amount(), expected[i].amount);
        EXPECT_EQ(e.materialClass(), expected[i].cls) << e.code.toStdString();
    }
    // Rebuilding has to put back what parsing took apart, such as the dash of B003 and the empty
    // third field.
    EXPECT_EQ(m.toText(), kExample);
    const QuantityParts main = QuantityParts::parse(m.mainQuantity);
    EXPECT_EQ(main.amount, "1");
    EXPECT_EQ(main.materialClass, MaterialClass::Labour);
}

TEST(MaterialList, MarkerAndClassTable) {
    struct Case {
        const char* quantity;
        QuantityMarker marker;
        const char* amount;
        MaterialClass cls;
        bool dashBefore;
        bool dashAfter;
    };
    // Letters outside the two sets stay in the amount: the L of "3*L" is the span and the X of
    // "1X" is unknown. "C3*LK" loses C and K and keeps "3*L". A lone "G" is a class with an empty
    // amount. "-Y1G" and "Y-1G" differ just in where the dash stands, which is why there are two
    // dash flags.
    const Case cases[] = {
        {"M1", QuantityMarker::Module, "1", MaterialClass::None, false, false},
        {"2M", QuantityMarker::None, "2", MaterialClass::NoLabour, false, false},
        {"G", QuantityMarker::None, "", MaterialClass::Labour, false, false},
        {"D1G", QuantityMarker::Quota, "1", MaterialClass::Labour, false, false},
        {"Y2G", QuantityMarker::Existing, "2", MaterialClass::Labour, false, false},
        {"C3*LK", QuantityMarker::Removed, "3*L", MaterialClass::Kv10, false, false},
        {"3*L", QuantityMarker::None, "3*L", MaterialClass::None, false, false},
        {"L", QuantityMarker::None, "L", MaterialClass::None, false, false},
        {"1T", QuantityMarker::None, "1", MaterialClass::TransformerDistrict, false, false},
        {"1v", QuantityMarker::None, "1", MaterialClass::V400, false, false},
        {"5g", QuantityMarker::None, "5", MaterialClass::Labour, false, false},
        {"-Y1G", QuantityMarker::Existing, "1", MaterialClass::Labour, true, false},
        {"Y-1G", QuantityMarker::Existing, "1", MaterialClass::Labour, false, true},
        {"", QuantityMarker::None, "", MaterialClass::None, false, false},
        {"1X", QuantityMarker::None, "1X", MaterialClass::None, false, false},
    };
    for (const Case& c : cases) {
        const QString q = QString::fromUtf8(c.quantity);
        const QuantityParts p = QuantityParts::parse(q);
        EXPECT_EQ(p.marker, c.marker) << c.quantity;
        EXPECT_EQ(p.amount, c.amount) << c.quantity;
        EXPECT_EQ(p.materialClass, c.cls) << c.quantity;
        EXPECT_EQ(p.dashBeforeMarker, c.dashBefore) << c.quantity;
        EXPECT_EQ(p.dashAfterMarker, c.dashAfter) << c.quantity;
        // Composing must return the original spelling, so "1v" and "5g" keep their lower-case
        // letter although the class is recognised in either case.
        EXPECT_EQ(p.compose(), q) << c.quantity;
    }
    const struct {
        QChar letter;
        MaterialClass cls;
        const char* name;
    } classes[] = {{u'M', MaterialClass::NoLabour, "无工"},   {u'G', MaterialClass::Labour, "计工"},
                   {u'T', MaterialClass::TransformerDistrict, "台区"}, {u'K', MaterialClass::Kv10, "10kV"},
                   {u'V', MaterialClass::V400, "400V"}};
    // Class letters are read in both cases, but a class is turned back into its upper-case letter.
    for (const auto& c : classes) {
        EXPECT_EQ(materialClassFromLetter(c.letter), c.cls);
        EXPECT_EQ(materialClassFromLetter(c.letter.toLower()), c.cls);
        EXPECT_EQ(materialClassLetter(c.cls), c.letter);
        EXPECT_EQ(materialClassName(c.cls), QString::fromUtf8(c.name));
    }
    EXPECT_EQ(materialClassFromLetter(u'D'), MaterialClass::None);
    // Marker letters are case-sensitive, unlike class letters: "y" is no marker.
    EXPECT_EQ(quantityMarkerFromLetter(u'y'), QuantityMarker::None);
}

TEST(MaterialList, StatusMarkerIsAddedAndRemovedOnSelfMaintainedEntries) {
    MaterialListText m = MaterialListText::parse(QStringLiteral("T,,,A,1,0,B003[-Y4M"));
    ASSERT_EQ(m.entries.size(), 1u);
    EXPECT_TRUE(m.entries[0].selfMaintained);
    EXPECT_EQ(m.entries[0].marker(), QuantityMarker::Existing);
    // The self flag lives outside the quantity, so replacing "Y4M" by "4M" leaves the dash after
    // the bracket in place when the text is rebuilt.
    m.entries[0].quantity = withQuantityMarker(m.entries[0].quantity, QuantityMarker::None);
    EXPECT_EQ(m.toText(), "T,,,A,1,0,B003[-4M");
    EXPECT_EQ(withQuantityMarker("2G", QuantityMarker::Removed), "C2G");
    // A new marker replaces the old one instead of being put in front of it, and removing a marker
    // keeps the dash that followed it.
    EXPECT_EQ(withQuantityMarker("Y2G", QuantityMarker::Removed), "C2G");
    EXPECT_EQ(withQuantityMarker("Y-1G", QuantityMarker::None), "-1G");
}

TEST(MaterialList, EntriesEndAtTheFirstFieldWithoutBracket) {
    const MaterialListText trailingComma = MaterialListText::parse(QStringLiteral("T,,,A,1,0,B[1,"));
    EXPECT_EQ(trailingComma.entries.size(), 1u);
    // The comma at the end opens one more field, which is empty. It is kept in trailing so that
    // the rebuilt text still ends with the comma.
    EXPECT_EQ(trailingComma.trailing, QStringList{""});
    EXPECT_EQ(trailingComma.toText(), "T,,,A,1,0,B[1,");

    const QString civil = QStringLiteral("RK,,,A,1,0,B[1G,plain,C[2?1?2");
    const MaterialListText c = MaterialListText::parse(civil);
    EXPECT_EQ(c.entries.size(), 1u);
    // Once a field without a bracket has ended the entries, later fields stay in trailing even if
    // they contain one, as "C[2?1?2" does.
    EXPECT_EQ(c.trailing, (QStringList{"plain", "C[2?1?2"}));
    EXPECT_EQ(c.toText(), civil);
}

TEST(MaterialList, ShortHeadsAreIncompleteAndKeptAsWritten) {
    // The longest of these has five fields, one short of the six a complete head needs. Nothing is
    // padded, so the text can be written back unchanged.
    for (const QString& text : {QString(), QStringLiteral("T-12"), QStringLiteral("T-12,普通土,,A001,1")}) {
        const MaterialListText m = MaterialListText::parse(text);
        EXPECT_FALSE(m.isComplete()) << text.toStdString();
        EXPECT_TRUE(m.entries.empty());
        EXPECT_EQ(m.toText(), text);
    }
}

TEST(MaterialList, InstallationDrawingNameComesFromTheBracketedPart) {
    MaterialListText m = MaterialListText::parse(QStringLiteral("Z-12[安装图A],,,A,1,0"));
    EXPECT_EQ(m.templateName, QStringLiteral("Z-12[安装图A]"));
    EXPECT_EQ(m.installationDrawingName(), QStringLiteral("安装图A"));
    m.templateName = "Z-12";
    EXPECT_EQ(m.installationDrawingName(), "Z-12");
    // The name is what follows the first "[" with each "]" dropped, not the text up to the first
    // "]": "B]]C" becomes "BC". Without a bracket the whole template name is used, as above.
    m.templateName = "A[B]]C";
    EXPECT_EQ(m.installationDrawingName(), "BC");
}

TEST(MaterialList, InPlaceRewriteAndBoundedSplit) {
    const QString text = QStringLiteral("T,,,A,1,0,B002[2G,B003[-4M");
    EXPECT_EQ(rewriteEntryQuantity(text, "B002", "5"), QStringLiteral("T,,,A,1,0,B002[5,B003[-4M"));
    // The new value replaces everything after the bracket, the self-maintained dash included, so a
    // caller who wants to keep the dash must pass it along.
    EXPECT_EQ(rewriteEntryQuantity(text, "B003", "Y4M"), QStringLiteral("T,,,A,1,0,B002[2G,B003[Y4M"));
    // Codes are compared whole, so the prefix "B00" matches neither entry. No match gives an empty
    // optional rather than the unchanged text.
    EXPECT_FALSE(rewriteEntryQuantity(text, "B00", "1").has_value());
    EXPECT_FALSE(rewriteEntryQuantity(text, "A", "1").has_value());  // the main code is no entry

    // The last part takes the unsplit remainder. With a limit of three it begins with a comma,
    // because the empty third field is the first thing left over; with six it holds the elevation
    // and the entries together.
    EXPECT_EQ(splitFieldsAtMost(kExample, 3),
              (QStringList{"T-12", QStringLiteral("普通土"), ",A001,1G,0,B002[2G,B003[-4M,X7[D1G,M-1[M1"}));
    EXPECT_EQ(splitFieldsAtMost(kExample, 6).size(), 6);
    EXPECT_EQ(splitFieldsAtMost(kExample, 6)[5], "0,B002[2G,B003[-4M,X7[D1G,M-1[M1");
    // A text with fewer fields than the limit is not filled up with empty ones.
    EXPECT_EQ(splitFieldsAtMost("a,b", 6), (QStringList{"a", "b"}));
}

TEST(MaterialList, ValuesThatWouldBreakTheListAreRecognised) {
    EXPECT_TRUE(isValidMaterialListValue(QStringLiteral("JKLYJ-10/240")));
    // A comma would start a new field and "[" would split a code from its quantity, so a value
    // containing either could not be read back. Dashes and slashes are harmless.
    EXPECT_FALSE(isValidMaterialListValue("a,b"));
    EXPECT_FALSE(isValidMaterialListValue("a[b"));
    EXPECT_EQ(soilClassNames().size(), 9);
    EXPECT_EQ(soilClassNames().front(), QStringLiteral("普通土"));
}

}  // namespace
