// Invariant: a material list re-marked for a construction status changes only the status
// letters of its quantities: the main quantity and every entry for "新建"/"拆除", the pole's
// foundation parts for "原有"; codes are compared whole, quota items and modules keep their
// marker, and short lists come back unchanged.
#include "tools/status_tags.h"

#include "common/main_material_list.h"
#include "library/program_library.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

StatusTagRules rules() {
    StatusTagRules r;
    r.foundationCodes = [] { return QStringList{QStringLiteral("DP1"), QStringLiteral("B1")}; };
    return r;
}

// A program folder whose main-material list has the pole type "n" (and a conductor of that
// voltage, which is no pole).
struct PoleListFolder {
    QTemporaryDir dir;
    PoleListFolder() {
        QDir(dir.path()).mkpath(QStringLiteral("图标"));
        const std::vector<MainMaterialRow> rows = {
            {QStringLiteral("杆塔"), QStringLiteral("10kV"), QStringLiteral("Φ190×12m"), QStringLiteral("n"), "1"},
            {QStringLiteral("缆线"), QStringLiteral("10kV"), QStringLiteral("架空绝缘导线"), QStringLiteral("w"), "1"},
        };
        EXPECT_TRUE(writeMainMaterialList(dir.filePath(QStringLiteral("图标/主材.txt")), rows, FlagStyle::Bare));
    }
};

struct TagCase {
    const char* status;
    bool poleList;   // the library is the folder above; otherwise it is on no folder and has no list
    const char* list;
    const char* expected;
};
class TagCodesTest : public ::testing::TestWithParam<TagCase> {};

TEST_P(TagCodesTest, ReMarksTheQuantities) {
    const TagCase& c = GetParam();
    const PoleListFolder folder;
    const ProgramLibrary library = c.poleList ? ProgramLibrary(folder.dir.path()) : ProgramLibrary();
    EXPECT_EQ(TagCodesByStatus(QString::fromUtf8(c.status), QString::fromUtf8(c.list), library, rules()),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, TagCodesTest,
    ::testing::Values(
        TagCase{"拆除", false, "name,soil,,code,1G,0,B1[2G,B2[-1M", "name,soil,,code,C1G,0,B1[C2G,B2[-C1M"},
        TagCase{"新建", false, "n,s,,c,C2G,0,X[-Y1M", "n,s,,c,2G,0,X[-1M"},
        TagCase{"拆除", false, "n,s,,c,2G,0,X[L*3G", "n,s,,c,C2G,0,X[CL*3G"},
        TagCase{"拆除", false, "n,s,,c,Y2G,0", "n,s,,c,C2G,0"},
        TagCase{"原有", true, "n,s,,c,1G,0,DP1[1G,X[C2G", "n,s,,c,Y1G,0,DP1[Y1G,X[2G"},
        TagCase{"原有", false, "n,s,,c,1G,0,DP1[1G,X[C2G", "n,s,,c,Y1G,0,DP1[Y1G,X[Y2G"},
        // Only a name the list has as a pole type is a pole's list: not another name, not a conductor.
        TagCase{"原有", true, "m,s,,c,1G,0,DP1[1G,X[C2G", "m,s,,c,Y1G,0,DP1[Y1G,X[Y2G"},
        TagCase{"原有", true, "w,s,,c,1G,0,DP1[1G,X[C2G", "w,s,,c,Y1G,0,DP1[Y1G,X[Y2G"},
        // Codes compare whole: AB1 is not the foundation part B1.
        TagCase{"原有", true, "n,s,,c,1G,0,AB1[1G,B1[1G", "n,s,,c,Y1G,0,AB1[1G,B1[Y1G"},
        // Quota items and modules keep their marker.
        TagCase{"拆除", false, "n,s,,c,1G,0,YX1-1[D1G,A[M1", "n,s,,c,C1G,0,YX1-1[D1G,A[M1"},
        TagCase{"新建", false, "n,s,,c,C1G,0,YX1-1[-D2G", "n,s,,c,1G,0,YX1-1[-D2G"},
        // Four commas are enough; fewer come back as they were.
        TagCase{"拆除", false, "a,b,c,d,1G", "a,b,c,d,C1G"}, TagCase{"拆除", false, "a,b,c,1G", "a,b,c,1G"},
        TagCase{"x", false, "n,s,,c,1G,0", ""}));

TEST(StatusTags, PolePartsBecomeExistingAndNewAgain) {
    const QStringList codes{QStringLiteral("DP1")};
    const QString list = QStringLiteral("P,S,,C,1G,0,DP1[1G,X[1G");
    const QString existing = MarkPoleListExisting(list, codes);
    EXPECT_EQ(existing, QStringLiteral("P,S,,C,Y1G,0,DP1[Y1G,X[1G"));
    EXPECT_EQ(MarkPoleListExisting(existing, codes), existing);   // its main quantity already says so
    EXPECT_EQ(MarkPoleListNew(existing, codes), list);
    EXPECT_EQ(MarkPoleListNew(QStringLiteral("P,S,,C,Y1G,0,DP1[-Y1G"), codes), QStringLiteral("P,S,,C,1G,0,DP1[-1G"));
    EXPECT_EQ(MarkPoleListExisting(QStringLiteral("P,S,,C,1G,0,DP1[-1G"), codes),
              QStringLiteral("P,S,,C,Y1G,0,DP1[-Y1G"));
    // A longer code that contains the foundation code is not one of its entries.
    EXPECT_EQ(MarkPoleListExisting(QStringLiteral("P,S,,C,1G,0,XDP1[1G"), codes), QStringLiteral("P,S,,C,Y1G,0,XDP1[1G"));
    EXPECT_EQ(MarkPoleListExisting(QStringLiteral("P,S,,C"), codes), QStringLiteral("P,S,,C"));
}

TEST(StatusTags, KeptWidthComesBack) {
    ElementRecord c;
    c.Kind = ElementKind::Circle;
    c.LineWidth = 25;
    KeepLineWidth(c);
    EXPECT_EQ(c.LineWidth, 10);
    EXPECT_EQ(c.Text, QStringLiteral("25"));
    KeepLineWidth(c);   // a second mark keeps the first width
    EXPECT_EQ(c.Text, QStringLiteral("25"));
    RestoreLineWidth(c);
    EXPECT_EQ(c.LineWidth, 25);
    EXPECT_TRUE(c.Text.isEmpty());
}

TEST(StatusTags, StatusShapesAreLinesCirclesAndBoxesOnly) {
    for (int kind = 0; kind <= 60; ++kind) {
        ElementRecord r;
        r.Kind = std::int16_t(kind);
        EXPECT_EQ(IsStatusShape(r), kind == 1 || kind == 2 || kind == 7) << kind;
    }
}

TEST(StatusTags, RemovalMarkIsARedCrossAroundItsAnchor) {
    const ElementRecord m = RemovalMark({1000, 2000});
    EXPECT_EQ(m.Kind, ElementKind::Line);
    EXPECT_EQ(m.Role, ElementRole::StatusMark);
    EXPECT_EQ(m.LineColor, 255u);
    EXPECT_EQ(m.LineWidth, 15);
    EXPECT_EQ(m.FillStyle, FillStyleCode::Transparent);
    const std::vector<WorldPoint> expected{{914, 1915}, {914, 1915}, {1000, 2000}, {914, 2085},
                                           {1000, 2000}, {1086, 2085}, {1000, 2000}, {1086, 1915}};
    EXPECT_EQ(m.Points, expected);
}

TEST(StatusTags, StatusCodesKeepTheHundreds) {
    EXPECT_EQ(WithStatusCode(212, StatusWord::Removed), 211);
    EXPECT_EQ(WithStatusCode(0, StatusWord::Existing), 15);
    EXPECT_EQ(StatusFromText(QStringLiteral("新建")), StatusWord::New);
    EXPECT_FALSE(StatusFromText(QStringLiteral("扩建")).has_value());
}

}  // namespace
