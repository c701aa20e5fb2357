// Invariant: a guy wire is the template of its type and strand turned into the drag and
// hung on the pole circle's rim; a generic template takes the strand as main material with
// the pole's guy length times the strand's factor, its quota heads the quota item of the
// strand's section; a missing row, strand or file is named and nothing is placed.
#include "common/template_file.h"
#include "editing/editing_fixture.h"
#include "library/program_library.h"
#include "tools/guy_wire.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

// The text between the brackets is the short spec, whether they are ASCII or full-width, and a
// name without brackets comes back whole. The quota item then follows from guy type and strand
// section, with 70 still in the lower band: GJ-35, GJ-50 and GJ-70 share one item and GJ-100 takes
// the next. A type without an item gives an empty string, not a neighbour's item.
TEST(GuyWireData, ShortSpecAndQuotaItem) {
    EXPECT_EQ(ShortStrandSpec(QStringLiteral("钢绞线(GJ-50)")), QStringLiteral("GJ-50"));
    EXPECT_EQ(ShortStrandSpec(QStringLiteral("钢绞线（GJ-70）")), QStringLiteral("GJ-70"));
    EXPECT_EQ(ShortStrandSpec(QStringLiteral("1×7-3.0")), QStringLiteral("1×7-3.0"));
    const QString up70 = QStringLiteral("PX4-53,,根,普通拉线 截面70mm2以内,D1,0");
    const QString above = QStringLiteral("PX4-54,,根,普通拉线 截面120mm2以内,D1,0");
    EXPECT_EQ(GuyWireQuotaItem(QStringLiteral("普通拉线"), QStringLiteral("GJ-50")), up70);
    EXPECT_EQ(GuyWireQuotaItem(QStringLiteral("普通拉线"), QStringLiteral("GJ-35")), up70);
    EXPECT_EQ(GuyWireQuotaItem(QStringLiteral("普通拉线"), QStringLiteral("GJ-70")), up70);
    EXPECT_EQ(GuyWireQuotaItem(QStringLiteral("普通拉线"), QStringLiteral("GJ-100")), above);
    EXPECT_EQ(GuyWireQuotaItem(QStringLiteral("弓型拉线"), QStringLiteral("GJ-25")),
              QStringLiteral("PX4-56,,根,弓型拉线 截面70mm2以内,D1,0"));
    EXPECT_TRUE(GuyWireQuotaItem(QStringLiteral("水平拉线Ⅱ"), QStringLiteral("GJ-50")).isEmpty());
    EXPECT_TRUE(UsesSecondStrand(QStringLiteral("V型拉线")));
    EXPECT_TRUE(UsesSecondStrand(QStringLiteral("水平拉线Ⅱ")));
    EXPECT_FALSE(UsesSecondStrand(QStringLiteral("弓型拉线")));
}

// The pole key picks the row and the guy type picks the column: key 12 with the ordinary type
// reads 8.5 from column 1, key 15 with the horizontal type reads 7 from column 4. The strand's
// factor is joined on as text, so the list keeps 8.5*1.05 rather than a product.
TEST(GuyWireData, GenericListTakesLengthTimesFactor) {
    GuyWireTables t;
    t.guyRows = {QStringLiteral("12,8.5,9,7,6"), QStringLiteral("15,10,11,8,7")};
    t.strandRows = {QStringLiteral("GJ-50,1.05"), QStringLiteral("GJ-70,1.2")};
    QString message;
    const auto m = GenericGuyWireMaterials(QStringLiteral("N,S,,X,1G,0,A[1G"), QStringLiteral("普通拉线"), 12,
                                           QStringLiteral("GJ-50"), QStringLiteral("GJ050"), t, message);
    ASSERT_TRUE(m.has_value());
    // Fields four and five are replaced by position, so the 1G inside the last field stays as it
    // was.
    EXPECT_EQ(m->headList, QStringLiteral("N,S,,GJ050,8.5*1.05,0,A[1G"));
    EXPECT_EQ(m->quotaList, QStringLiteral("PX4-53,,根,普通拉线 截面70mm2以内,D1,0"));
    // The strand arrives with its long name here but must still find the row keyed GJ-70.
    const auto v = GenericGuyWireMaterials(QStringLiteral("N,S,,X,1G,0"), QStringLiteral("水平拉线"), 15,
                                           QStringLiteral("钢绞线(GJ-70)"), QStringLiteral("GJ070"), t, message);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->headList, QStringLiteral("N,S,,GJ070,7*1.2,0"));
}

TEST(GuyWireData, MissingRowsAreNamedNeverTheLastLine) {
    GuyWireTables t;
    t.guyRows = {QStringLiteral("12,8.5,9,7,6"), QStringLiteral("112,1,1,1,1")};
    t.strandRows = {QStringLiteral("GJ-50,1.05")};
    QString message;
    // Key 11 has no row, and the message has to name both the key and the table file so that the
    // user knows what to add.
    EXPECT_FALSE(GenericGuyWireMaterials(QStringLiteral("N,S,,X,1G,0"), QStringLiteral("普通拉线"), 11,
                                         QStringLiteral("GJ-50"), QStringLiteral("c"), t, message));
    EXPECT_TRUE(message.contains(QStringLiteral("11"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("拉线.txt")));
    // Cleared before each call, so a text left by the previous refusal cannot satisfy the next
    // check.
    message.clear();
    EXPECT_FALSE(GenericGuyWireMaterials(QStringLiteral("N,S,,X,1G,0"), QStringLiteral("普通拉线"), 12,
                                         QStringLiteral("GJ-35"), QStringLiteral("c"), t, message));
    EXPECT_TRUE(message.contains(QStringLiteral("GJ-35"))) << message.toStdString();
    message.clear();
    // Key and strand both exist this time; the head list is what is refused, having five fields
    // where the accepted ones have six or more.
    EXPECT_FALSE(GenericGuyWireMaterials(QStringLiteral("N,S,,X,1G"), QStringLiteral("普通拉线"), 12,
                                         QStringLiteral("GJ-50"), QStringLiteral("c"), t, message));
    EXPECT_FALSE(message.isEmpty());
    // A key is compared whole: 12 is not the row of 112, nor 1 of 12.
    EXPECT_EQ(TableRow(t.guyRows, QStringLiteral("112"))->value(1), QStringLiteral("1"));
    EXPECT_FALSE(TableRow(t.guyRows, QStringLiteral("1")).has_value());
}

// Works on a private copy of the templates and tables, so a test may delete a file without
// touching the source data. The default request is an ordinary guy dragged from the pole's centre,
// 1000 to the right and 50 up, about 3 degrees off the horizontal.
struct GuyWireTest : EditorFixture {
    QTemporaryDir appDir;
    GuyWireServices sv;
    GuyWireRequest req;

    GuyWireTest() {
        const QString src = QStringLiteral(ZARN_SOURCE_DATA_DIR);
        QDir().mkpath(appDir.filePath(QStringLiteral("元素/4.拉线")));
        QDir().mkpath(appDir.filePath(QStringLiteral("图标")));
        for (const QString& f : QDir(src + QStringLiteral("/元素/4.拉线")).entryList(QDir::Files))
            QFile::copy(src + QStringLiteral("/元素/4.拉线/") + f, appDir.filePath(QStringLiteral("元素/4.拉线/") + f));
        for (const char* f : {"拉线.txt", "钢绞线.txt"})
            QFile::copy(src + QStringLiteral("/图标/") + QString::fromUtf8(f),
                        appDir.filePath(QStringLiteral("图标/") + QString::fromUtf8(f)));
        sv.appDir = appDir.path();
        // Knows GJ-25 and nothing else, so any other code found in a placed record came from its
        // template.
        sv.strandCode = [](const QString& strand, QString&) -> std::optional<QString> {
            if (strand == QStringLiteral("GJ-25")) return QStringLiteral("GY001");
            return std::nullopt;
        };
        cx.library = ProgramLibrary(appDir.path());
        req.type = QStringLiteral("普通拉线");
        req.strand = QStringLiteral("GJ-25");
        req.poleCircle.Kind = ElementKind::Circle;
        // The centre comes first, then two opposite corners: a circle of radius 200 around (10000,
        // 10000).
        req.poleCircle.Points = {{10000, 10000}, {9800, 10200}, {10200, 9800}};
        req.poleCircle.Box = {9800, 10200, 10200, 9800};
        req.poleGroup = 3;
        req.poleSubGroup = 2;
        req.poleKey = 12;
        req.press = {10000, 10000};
        req.release = {11000, 10050};
    }
    GuyWireOutcome place() { return PlaceGuyWire(cx, req, sv); }
};

TEST_F(GuyWireTest, AGenericGuyHangsOnTheRimWithItsStrand) {
    // One record already on the page shows that the guy is appended behind it, its head at index
    // 2; on an empty page the head is at 1.
    add(line({0, 0}, {10, 10}));
    ASSERT_EQ(place(), GuyWireOutcome::Placed);
    ASSERT_EQ(cx.pageCount(), 6);   // the template's five records after its file head
    const ElementRecord& head = doc.PageElements[2];
    EXPECT_EQ(head.Kind, ElementKind::TemplateHead);
    // Sections 3 and 4, counted from zero, are the strand code and the length expression that were
    // filled in.
    EXPECT_EQ(head.Text.section(u',', 3, 4), QStringLiteral("GY001,14.5*0.212"));
    EXPECT_EQ(head.FillStyle, 3);
    for (int i = 2; i <= 6; ++i) {
        EXPECT_EQ(doc.PageElements[i].GroupNo, 1) << i;
        EXPECT_EQ(doc.PageElements[i].SubGroupNo, 2) << i;
    }
    // The drag snapped horizontal: the guy starts at the rim to the right, (10200, 10000).
    EXPECT_EQ(doc.PageElements[3].Points[1], (WorldPoint{10200, 10000}));
}

// GJ-50 has a template of its own, so neither the code lookup nor the length table is used: GY003
// and 6.5G stand in the template, while strandCode would have returned nothing.
TEST_F(GuyWireTest, AStrandTemplateIsPlacedAsItIs) {
    req.strand = QStringLiteral("GJ-50");
    ASSERT_EQ(place(), GuyWireOutcome::Placed);
    EXPECT_TRUE(doc.PageElements[1].Text.startsWith(QStringLiteral("普通拉线GJ-50,普通土,,GY003,6.5G,")));
    EXPECT_EQ(GuyWireTemplateName(sv.appDir, req), QStringLiteral("普通拉线GJ-50"));
}

// No template carries this strand's name, so the generic one needs a code; strandCode has none,
// and the request is refused before anything reaches the page.
TEST_F(GuyWireTest, AStrandMissingFromTheLibraryPlacesNothing) {
    req.strand = QStringLiteral("GJ-100");
    EXPECT_EQ(place(), GuyWireOutcome::Refused);
    EXPECT_EQ(cx.pageCount(), 0);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("钢绞线：GJ-100--不存在！")});
}

TEST_F(GuyWireTest, AMissingTableIsNamed) {
    // Removed after the fixture has built the library, so the refusal shows that the table is
    // looked for when the guy is placed.
    QFile::remove(appDir.filePath(QStringLiteral("图标/拉线.txt")));
    EXPECT_EQ(place(), GuyWireOutcome::Refused);
    EXPECT_EQ(cx.pageCount(), 0);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_TRUE(prompts.shown[0].text.contains(QStringLiteral("拉线.txt")));
}

TEST_F(GuyWireTest, ShortDragsPlaceNothingAndNearVerticalDragsSnap) {
    // 40 across and 30 up is a drag of 50 units, which does not even leave the circle of radius
    // 200.
    req.release = {10040, 10030};
    EXPECT_EQ(place(), GuyWireOutcome::TooShort);
    EXPECT_EQ(cx.pageCount(), 0);
    req.release = {10087, 11000};   // 5 degrees off the vertical
    ASSERT_EQ(place(), GuyWireOutcome::Placed);
    // Snapped to the vertical, the guy starts at the top of the rim, 200 above the centre.
    EXPECT_EQ(doc.PageElements[2].Points[1], (WorldPoint{10000, 10200}));
}

// The drag first snaps to the horizontal, then each leg meets the rim 30 degrees off it: 200 * cos
// 30 = 173 across and 200 * sin 30 = 100 up or down. Both legs are one record of three points,
// with the rim points at its ends.
TEST_F(GuyWireTest, VTypeLegsSpreadThirtyDegreesEachSide) {
    req.type = QStringLiteral("V型拉线");
    ASSERT_EQ(place(), GuyWireOutcome::Placed);
    const ElementRecord& legs = doc.PageElements[2];
    ASSERT_EQ(legs.PointCount(), 3);
    EXPECT_EQ(legs.Points[1], (WorldPoint{10173, 10100}));
    EXPECT_EQ(legs.Points[3], (WorldPoint{10173, 9900}));
}

TEST_F(GuyWireTest, TheSecondHorizontalTypeUsesThePlainTemplateUnchanged) {
    req.type = QStringLiteral("水平拉线Ⅱ");
    EXPECT_EQ(GuyWireTemplateName(sv.appDir, req), QStringLiteral("水平拉线"));
    ASSERT_EQ(place(), GuyWireOutcome::Placed);
    // GY003 is the template's own code; filling in the requested GJ-25 would have put GY001 there.
    EXPECT_TRUE(doc.PageElements[1].Text.startsWith(QStringLiteral("水平拉线,普通土,,GY003,")));
}

// Type and strand are joined into a file name, so a strand with path parts would point outside the
// template folder; the bare type name is used instead.
TEST_F(GuyWireTest, NamesThatWouldLeaveTheFolderFallBackToTheType) {
    req.strand = QStringLiteral("/../../x");
    EXPECT_EQ(GuyWireTemplateName(sv.appDir, req), QStringLiteral("普通拉线"));
}

}  // namespace
