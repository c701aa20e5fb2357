// Invariant: every dimension a user draws is appended as one group (one new group number,
// ObjectCode 0, a head naming it where the kind has one) whose value text reads the
// measure; a linear dimension takes the template variant its length calls for; leaders are
// straightened near the axes and chain without arrowheads; and an arc too small for an
// arrowhead gets none instead of a domain error.
#include "common/template_file.h"
#include "editing/editing_state.h"
#include "library/program_library.h"
#include "model/geometry.h"
#include "support/shape_records.h"
#include "tools/dimensions_tool.h"
#include "tools/shipped_dimension_templates.h"
#include "tools/tool_group_fixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>

namespace {

// Every character a cell half the height wide: value texts get a width one can reckon with.
struct HalfCellMetrics final : TextMetrics {
    // Makes widths independent of the installed fonts: four characters at height 300 measure 600
    // by 300.
    QSizeF extent(const FontSpec& f, const QString& text) override { return {text.size() * f.Height / 2.0, double(f.Height)}; }
};

// A linear dimension template as the library holds it: the head names the file and carries
// the nominal line (points 3 and 4, the extension lines' feet); extension lines rise from
// the feet, the dimension line runs between them, "a" is the value's place.
ElementList linearTemplate(const QString& fileName) {
    ElementList t;
    ElementRecord head;
    head.Text = fileName;
    // Slots 3 and 4 give a nominal length of 1000, which the tool stretches or shrinks to the
    // measured length. The tests later find the two measured points in the same slots of the
    // placed head.
    head.Points = {{0, 0}, {0, 800}, {1000, 0}, {0, 0}, {1000, 0}};
    head.Box = {0, 1200, 1000, 0};
    t.append(head);
    const auto line = [](WorldPoint a, WorldPoint b) {
        ElementRecord r = EditorFixture::line(a, b);
        r.Box = ComputeElementBox(r, kSheetSide);
        return r;
    };
    t.append(line({0, 0}, {0, 700}));
    t.append(line({1000, 0}, {1000, 700}));
    t.append(line({0, 500}, {1000, 500}));
    ElementRecord a;
    a.Kind = ElementKind::Text;
    a.Text = QStringLiteral("a");
    a.AuxValue = QStringLiteral("宋体");
    // All ten slots are made first, since indices 6 and 8 are written below.
    a.Points.assign(10, WorldPoint{});
    a.Points[1] = {400, 900};
    a.Points[6] = {0, 1};
    a.Points[8].X = 300;
    a.Box = {400, 900, 500, 600};
    t.append(a);
    // The head, record 1, carries the number of records in its group, itself included, so this
    // must come after the last append. Here it is 5.
    t[1].LineStyle = std::int16_t(t.Count);
    return t;
}

// Sets up the dimensions group with a temporary program folder, a reckonable text width and a
// distance that the tests can read back. Most tests queue the answers and inputs for the tool's
// questions first and then click, as the questions come up during the clicks.
struct DimensionsTest : ToolGroupFixture {
    QString distance = QStringLiteral("5");
    HalfCellMetrics metrics;
    // Declared after distance and metrics because members are initialised in that order and ds is
    // built from both. The tool works on this same distance, which is why a test can change it
    // beforehand and read the tool's value afterwards.
    DimensionsState ds{distance, metrics};
    QTemporaryDir app;   // a program folder whose "标注/平直标注/" holds the length templates

    DimensionsTest() {
        install(ToolGroupId::Dimensions, DimensionsToolGroup(ds));
        writeLinear(QStringLiteral("长.mx"));   // the list's first file
        writeLinear(QStringLiteral("长c.mx"));
        // Comes after both templates are written, so they are in the folder whenever the library
        // looks there.
        cx.library = ProgramLibrary(app.path());
    }
    QString lengthFolder() const { return app.filePath(QStringLiteral("标注/平直标注/")); }
    // The head is given the file name with its extension, so a test can tell from the placed head
    // which file was used. The return type is void because ASSERT_TRUE leaves with a bare return;
    // a failure ends this helper and not the test that called it.
    void writeLinear(const QString& fileName) const {
        const ElementList t = linearTemplate(fileName);
        ASSERT_TRUE(WriteTemplateFile(lengthFolder() + fileName, t, t.Count, false)) << fileName.toStdString();
    }
    void copyShipped(const QString& fileName) const {
        // QFile::copy does not overwrite and fails if the target exists, so each shipped file can
        // be copied only once into a test's folder.
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZARN_SOURCE_DATA_DIR "/标注/平直标注/") + fileName, lengthFolder() + fileName));
    }
    // Selecting the sub-tool may ask questions or load a template, so a test that needs particular
    // answers, or a template of its own in ed.PlaceBuffer, has to mind the order: answers before
    // this call, the buffer after it.
    void sub(int s) {
        ed.SubTool = s;
        bbz_7(cx, ds);
    }
    int addLine(WorldPoint a, WorldPoint b) { return add(line(a, b)); }
    int addCircle(WorldPoint c, int r) { return add(shapes::circle(c, r, 10)); }
    // The records of the group that starts at page index first.
    void expectOneGroup(int first) {
        // Runs to the last record on the page, so it must be called before anything else is added.
        // The number expected is first - 1: a group that begins at record 3, after two single
        // lines, carries 2.
        for (int i = first; i <= count(); ++i) {
            EXPECT_EQ(rec(i).GroupNo, first - 1) << "record " << i;
            EXPECT_EQ(rec(i).ObjectCode, 0) << "record " << i;
        }
    }
    // Searches from the end, so with several dimensions on the page it reads the newest value.
    // Without any text it returns an empty string.
    QString lastText() const {
        for (int i = count(); i >= 1; --i)
            if (rec(i).Kind == ElementKind::Text) return rec(i).Text;
        return {};
    }
    // Counts from first to the end of the page, which lets a test leave out the shapes it drew
    // before the dimension.
    int countKind(int first, int kind) const {
        int n = 0;
        for (int i = first; i <= count(); ++i) n += rec(i).Kind == kind;
        return n;
    }
};

// --- linear dimensions ----------------------------------------------------------------------

struct VariantCase {
    // The field wanted is the file to load instead, or empty when the head's own template already
    // suits the length.
    const char* name;
    const char16_t* head;
    int length;
    const char16_t* wanted;
};
class TemplateVariant : public ::testing::TestWithParam<VariantCase> {};
TEST_P(TemplateVariant, ShortLengthsTakeTheCVariant) {
    const VariantCase& c = GetParam();
    EXPECT_EQ(DimensionTemplateVariant(QString::fromUtf16(c.head), c.length), QString::fromUtf16(c.wanted));
}
// The limit is 500 units, and 500 itself counts as long. At 450 a plain head asks for the c file,
// at 500 a c head asks for the plain one, and the other two pairings answer with nothing. A head
// without an extension still gets a file name ending in .mx.
INSTANTIATE_TEST_SUITE_P(Cases, TemplateVariant,
                         ::testing::Values(VariantCase{"short_plain", u"长.mx", 450, u"长c.mx"},
                                           VariantCase{"head_without_extension", u"尺寸标注", 450, u"尺寸标注c.mx"},
                                           VariantCase{"long_c_without_extension", u"尺寸标注c", 500, u"尺寸标注.mx"},
                                           VariantCase{"short_c", u"长c.mx", 450, u""},
                                           VariantCase{"long_c", u"长c.mx", 500, u"长.mx"},
                                           VariantCase{"long_plain", u"长.mx", 500, u""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The value is the length in millimetres as the text shows it, 100 units to one: 450 reads 4.5 and
// 2000 reads 20.
struct LengthCase {
    const char* name;
    int length;
    const char16_t* templateName;
    const char16_t* value;
};
class LengthDimension : public DimensionsTest, public ::testing::WithParamInterface<LengthCase> {};
TEST_P(LengthDimension, TwoClicksStretchTheTemplateToTheLength) {
    const LengthCase& c = GetParam();
    sub(2);
    // The library panel opens on the length templates (the library dresses it).
    EXPECT_EQ(services.libraryFolders, std::vector<QString>{QStringLiteral("标注/平直标注/")});
    ASSERT_EQ(ed.PlaceBuffer.Count, 5) << "the list's first file is loaded";
    EXPECT_EQ(ed.PlaceBuffer[1].Text, QStringLiteral("长.mx"));
    // The distance is queued before the clicks because the tool asks for it while the second one
    // is handled.
    prompts.inputs.push_back(QStringLiteral("5"));
    const WorldPoint a{10000, 10000}, b{10000 + c.length, 10000};
    tap(a);
    tap(b);
    ASSERT_EQ(count(), 5);
    expectOneGroup(1);
    const ElementRecord& head = rec(1);
    EXPECT_EQ(head.Kind, ElementKind::AnnotationHead);
    EXPECT_EQ(head.Text, QString::fromUtf16(c.templateName));
    EXPECT_EQ(head.AuxValue, AuxVariant(QStringLiteral("长")));
    EXPECT_EQ(head.LineStyle, 5);
    EXPECT_EQ(head.Points[3], a) << "the reference point lands on the first point";
    EXPECT_EQ(head.Points[4], b) << "the nominal line has the measured length";
    // The extension lines start 2 mm from the measured points; the rest stands 5 mm off.
    EXPECT_EQ(rec(2).Points[1], (WorldPoint{10000, 10200}));
    // Three parts add up here: the measured point at 10000, the dimension line's own height of 500
    // in the template and the typed 5 mm, another 500.
    EXPECT_EQ(rec(4).Points[1].Y, 10000 + 500 + 500);
    EXPECT_EQ(rec(5).Text, QString::fromUtf16(c.value));
    // The distance typed last is kept as the next default.
    EXPECT_EQ(distance, QStringLiteral("5"));
    EXPECT_EQ(ed.DragPhase, 0);
    EXPECT_TRUE(canvasMatchesRepaint());
}
INSTANTIATE_TEST_SUITE_P(Cases, LengthDimension,
                         ::testing::Values(LengthCase{"short", 450, u"长c.mx", u"4.5"},
                                           LengthCase{"long", 2000, u"长.mx", u"20"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DimensionsTest, ShippedTemplatesTakeTheShortVariantBelowFiveMillimetres) {
    // Both variants are needed in the folder, because the short length makes the tool change from
    // the plain template in the buffer to the c file.
    copyShipped(QStringLiteral("尺寸标注.mx"));
    copyShipped(QStringLiteral("尺寸标注c.mx"));
    sub(2);
    // Replaces what sub() loaded, so the head starts out with the shipped name, which has no
    // extension.
    ed.PlaceBuffer = ShippedLengthTemplate(false);
    prompts.inputs.push_back(QStringLiteral("5"));
    tap({10000, 10000});
    tap({10450, 10000});
    ASSERT_EQ(count(), 7);
    expectOneGroup(1);
    // The placed head keeps the name without .mx, although the file was looked up with it.
    EXPECT_EQ(rec(1).Text, QStringLiteral("尺寸标注c"));
    EXPECT_EQ(rec(1).AuxValue, AuxVariant(QStringLiteral("长")));
    EXPECT_EQ(rec(1).Points[3], (WorldPoint{10000, 10000}));
    EXPECT_EQ(rec(1).Points[4], (WorldPoint{10450, 10000}));
    EXPECT_EQ(rec(2).Points[1], (WorldPoint{10000, 10220})) << "the extension line keeps its gap";
    EXPECT_EQ(rec(5).Points[1], (WorldPoint{10000, 10700})) << "the outside arrowhead points at the first point";
    EXPECT_EQ(rec(7).Text, QStringLiteral("4.5"));
    // Now the opposite change: the buffer holds the c template and 2000 units call for the plain
    // one. The first dimension took records 1 to 7, so this one has its head at 8 and its text at
    // 14.
    ed.PlaceBuffer = ShippedLengthTemplate(true);
    prompts.inputs.push_back(QStringLiteral("5"));
    tap({20000, 10000});
    tap({22000, 10000});
    EXPECT_EQ(rec(8).Text, QStringLiteral("尺寸标注")) << "2000 units take the plain one back";
    EXPECT_EQ(rec(14).Text, QStringLiteral("20"));
}

TEST_F(DimensionsTest, LengthValueTextIsCentredOnTheDimension) {
    sub(2);
    ed.PlaceBuffer = linearTemplate(QStringLiteral("长.mx"));
    prompts.inputs.push_back(QStringLiteral("5"));
    tap({10000, 10000});
    tap({12000, 10000});
    ASSERT_EQ(count(), 5);
    const ElementRecord& t = rec(5);
    // Points 1 and 2 mark the text's extent along the line, so their middle is compared with
    // 11000, halfway between the clicks. The 2 units leave room for rounding to whole units.
    const int middle = (t.Points[1].X + t.Points[2].X) / 2;
    EXPECT_NEAR(middle, 11000, 2);
}

TEST_F(DimensionsTest, ShortMeasureOrCancelledDistanceAddsNothing) {
    sub(2);
    ed.PlaceBuffer = linearTemplate(QStringLiteral("长.mx"));
    tap({10000, 10000});
    // 40 units apart, below the limit of 50.
    tap({10040, 10000});
    EXPECT_EQ(count(), 0) << "under 50 units";
    // An empty optional stands for the cancelled box. The distance is set to 8 first, because if
    // it were already 5 the return to the default could not be seen.
    prompts.inputs.push_back(std::nullopt);
    distance = QStringLiteral("8");
    tap({10000, 10000});
    tap({12000, 10000});
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(distance, QStringLiteral("5")) << "a cancelled distance box puts the default back";
    EXPECT_TRUE(canvasMatchesRepaint()) << "and the marks of the measured points go";
}

TEST_F(DimensionsTest, WidthOfAPickedLineBelowIt) {
    addLine({10000, 10000}, {13000, 10000});
    RedrawCanvas(cx);
    sub(1);
    ed.PlaceBuffer = linearTemplate(QStringLiteral("宽.mx"));
    prompts.answers.push_back(Answer::Yes);
    prompts.inputs.push_back(QStringLiteral("-5"));
    // One tap is enough, since the picked line supplies both measured points.
    tap({11500, 10000});
    ASSERT_EQ(count(), 6);
    const ElementRecord& head = rec(2);
    EXPECT_EQ(head.AuxValue, AuxVariant(QStringLiteral("宽")));
    // The sign of the distance decides the direction. With -5 the measure runs from 13000 back to
    // 10000, and this half turn puts the template's upper side below the line.
    EXPECT_EQ(head.Points[3], (WorldPoint{13000, 10000})) << "a negative distance measures from the right";
    EXPECT_EQ(head.Points[4], (WorldPoint{10000, 10000})) << "and runs leftward, turned half a turn";
    EXPECT_EQ(rec(6).Text, QStringLiteral("30"));
    // Record 1 is the picked line and 2 the head, then come two extension lines, so 5 is the
    // dimension line and 6 the value.
    EXPECT_LT(rec(5).Points[1].Y, 10000) << "the dimension line stands below";
}

// --- radius and diameter ------------------------------------------------------------------

TEST_F(DimensionsTest, RadiusFromOutsideTheCircle) {
    addCircle({20000, 20000}, 1000);
    RedrawCanvas(cx);
    // Style 6 asks for a radius with one arrowhead; style 7, in the next test, asks for a diameter
    // with two.
    ds.arrowStyle = 6;
    ds.leaderMode = true;
    sub(3);
    // Answers the question that picking the circle brings up: Yes places the dimension outside, No
    // inside.
    prompts.answers.push_back(Answer::Yes);
    tap({21000, 20000});
    ASSERT_EQ(ed.DragPhase, 1);
    press({22000, 21000});
    // Moves away and back before the release, so more than one preview is drawn and has to be
    // erased; the canvas check at the end would show any remains.
    drag({22000, 21100});
    drag({22000, 21000});
    release({22000, 21000});
    ASSERT_GT(count(), 1);
    expectOneGroup(2);
    EXPECT_EQ(rec(2).Kind, ElementKind::AnnotationHead);
    EXPECT_EQ(rec(2).Text, QStringLiteral("R"));
    // The circle is record 1 and not part of the group, hence one less than the page holds.
    EXPECT_EQ(rec(2).LineStyle, count() - 1);
    EXPECT_EQ(lastText(), QStringLiteral("R10"));
    EXPECT_EQ(countKind(3, ElementKind::Box), 1) << "one arrowhead, on the circle";
    EXPECT_TRUE(canvasMatchesRepaint());
}

TEST_F(DimensionsTest, DiameterFromInsideRunsThroughTheCentre) {
    addCircle({20000, 20000}, 1000);
    RedrawCanvas(cx);
    ds.arrowStyle = 7;
    sub(3);
    prompts.answers.push_back(Answer::No);
    tap({20000, 21000});
    // The drag covers only 20300 to 20500, inside the circle. It gives the direction; the line is
    // then drawn across the full diameter from 19000 to 21000, and the value is 2000 units, or 20
    // mm.
    press({20300, 20000});
    drag({20400, 20000});
    drag({20500, 20000});
    release({20500, 20000});
    ASSERT_GT(count(), 1);
    expectOneGroup(2);
    EXPECT_EQ(rec(2).Text, QStringLiteral("Φ"));
    EXPECT_EQ(lastText(), QStringLiteral("Φ20"));
    const ElementRecord& l = rec(3);
    EXPECT_EQ(l.Kind, ElementKind::Line);
    EXPECT_EQ(l.Points[1], (WorldPoint{19000, 20000}));
    EXPECT_EQ(l.Points[2], (WorldPoint{21000, 20000}));
    EXPECT_EQ(countKind(3, ElementKind::Box), 2) << "arrowheads at both ends";
}

// --- angles ---------------------------------------------------------------------------------

struct AngleCase {
    // The distance is the typed one in millimetres, and its sign chooses the angle; the radius is
    // that of the dimension arc in world units.
    const char* name;
    const char16_t* distance;
    const char16_t* value;
    int radius;
};
class AngleOfTwoLines : public DimensionsTest, public ::testing::WithParamInterface<AngleCase> {};
TEST_P(AngleOfTwoLines, ValueArcAndHead) {
    const AngleCase& c = GetParam();
    // The two lines meet at a right angle in 10000, 10000, which is therefore the centre expected
    // of the dimension arc.
    addLine({10000, 10000}, {14000, 10000});
    addLine({10000, 10000}, {10000, 14000});
    RedrawCanvas(cx);
    sub(4);
    tap({12000, 10000});
    // The first tap has only picked a line; the second line completes the pair and brings up the
    // distance.
    ASSERT_EQ(ed.DragPhase, 1);
    prompts.inputs.push_back(QString::fromUtf16(c.distance));
    tap({10000, 12000});
    ASSERT_GT(count(), 2);
    expectOneGroup(3);
    const ElementRecord& head = rec(3);
    EXPECT_EQ(head.Kind, ElementKind::AnnotationHead);
    EXPECT_EQ(head.Text, QStringLiteral("角"));
    EXPECT_EQ(head.LineStyle, count() - 2);
    const ElementRecord& arc = rec(4);
    EXPECT_EQ(arc.Kind, ElementKind::Arc);
    // In an arc record slot 0 is the centre, not a copy of the first point as in a line. Slots 1
    // and 2 are opposite corners of the circle's box, from which the radius is worked out.
    EXPECT_EQ(arc.Points[0], (WorldPoint{10000, 10000}));
    EXPECT_EQ(RadiusFromCorners(arc.Points[1], arc.Points[2]), c.radius);
    EXPECT_EQ(countKind(4, ElementKind::Box), 2) << "arrowheads at both ends";
    EXPECT_EQ(lastText(), QString::fromUtf16(c.value));
}
// A distance of 10 gives radius 1000 and the 90 degrees between the lines. With -10 the radius is
// the same but the arc takes the rest of the circle, 360 - 90 = 270. A distance of 2 would mean
// radius 200 and is raised to 500.
INSTANTIATE_TEST_SUITE_P(Cases, AngleOfTwoLines,
                         ::testing::Values(AngleCase{"smaller_angle", u"10", u"90°", 1000},
                                           AngleCase{"larger_angle", u"-10", u"270°", 1000},
                                           AngleCase{"at_least_five_mm", u"2", u"90°", 500}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DimensionsTest, ParallelLinesHaveNoAngle) {
    addLine({10000, 10000}, {14000, 10000});
    addLine({10000, 12000}, {14000, 12000});
    // Rises 100 over 4000, about 1.4 degrees, so it is not parallel to the first line but stays
    // under the 5 degree limit.
    addLine({10000, 14000}, {14000, 14100});
    RedrawCanvas(cx);
    sub(4);
    tap({12000, 10000});
    prompts.inputs.push_back(QStringLiteral("10"));
    tap({12000, 12000});
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(prompts.texts().back(), QStringLiteral("平行线，无角"));
    EXPECT_EQ(ed.DragPhase, 0);
    // The refusal went back to phase 0, so the first line has to be picked again.
    tap({12000, 10000});
    prompts.inputs.push_back(QStringLiteral("10"));
    tap({12000, 14050});
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(prompts.texts().back(), QStringLiteral("角度小于5度!"));
}

TEST_F(DimensionsTest, ArcAngleCloserThanAnArrowheadNeedsGetsNone) {
    ElementRecord arc;
    arc.Kind = ElementKind::Arc;
    arc.LineWidth = 10;
    arc.FillStyle = FillStyleCode::Transparent;
    // Centre, two box corners, then start and end: a quarter circle of radius 1000 from the right
    // to the top.
    arc.Points = {{20000, 20000}, {19000, 21000}, {21000, 19000}, {21000, 20000}, {20000, 21000}};
    add(arc);
    RedrawCanvas(cx);
    sub(4);
    // For an arc a negative distance moves the dimension inward instead of choosing the larger
    // angle: 1000 - 950 leaves a radius of 50. One tap is enough, since an arc has both of its
    // ends.
    prompts.inputs.push_back(QStringLiteral("-9.5"));
    tap({21000, 20000});
    ASSERT_EQ(count(), 6) << "head, arc, two radial lines, text";
    EXPECT_EQ(RadiusFromCorners(rec(3).Points[1], rec(3).Points[2]), 50);
    EXPECT_EQ(countKind(2, ElementKind::Box), 0);
    EXPECT_EQ(lastText(), QStringLiteral("90°"));
    // 1000 - 1000 leaves radius 0, so nothing may be added.
    prompts.inputs.push_back(QStringLiteral("-10"));
    tap({21000, 20000});
    EXPECT_EQ(count(), 6) << "a dimension arc through the centre is no dimension";
}

// The field records counts what ends up in the selection: 1 is the arc alone, 3 the arc with an
// arrowhead at each end.
struct ArcArrowCase {
    const char* name;
    int radius;
    int records;
};
class ArcArrows : public DimensionsTest, public ::testing::WithParamInterface<ArcArrowCase> {};
TEST_P(ArcArrows, SmallArcsGetNoArrowheads) {
    const ArcArrowCase& c = GetParam();
    const int r = c.radius;
    ElementRecord arc;
    arc.Kind = ElementKind::Arc;
    arc.Points = {{5000, 5000}, {5000 - r, 5000 + r}, {5000 + r, 5000 - r}, {5000 + r, 5000}, {5000, 5000 + r}};
    // The result goes to ed.Selection and not to the page, so the checks read it there. The arc is
    // record 1 and arrowheads start at 2.
    MakeArcArrows(cx, arc, arc.Points[4], 77);
    ASSERT_EQ(ed.Selection.Count, c.records);
    for (int i = 2; i <= ed.Selection.Count; ++i) {
        const ElementRecord& h = ed.Selection[i];
        // An arrowhead is 200 long and 50 to each side, so its slanted edge measures about 206;
        // 210 leaves some room for rounding. For a lone arc the loop does not run.
        EXPECT_LE(PointDistance(h.Points[2], h.Points[1]), 210) << "a whole arrowhead, not a domain error";
    }
}
// Radius 100 is the last without arrowheads and 101 the first with them. At 100 a chord of 200
// units, the length of an arrowhead, already spans the whole circle.
INSTANTIATE_TEST_SUITE_P(Cases, ArcArrows,
                         ::testing::Values(ArcArrowCase{"zero", 0, 1}, ArcArrowCase{"fifty", 50, 1},
                                           ArcArrowCase{"hundred", 100, 1}, ArcArrowCase{"hundred_one", 101, 3},
                                           ArcArrowCase{"thousand", 1000, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- leaders ----------------------------------------------------------------------------------

TEST_F(DimensionsTest, LeaderIsStraightenedAndChainsWithoutArrowheads) {
    // With the default pending, sub(5) takes style 6 without a question, so no answer is queued
    // here.
    ds.defaultArrowPending = true;
    sub(5);
    EXPECT_EQ(ds.arrowStyle, 6);
    EXPECT_TRUE(ds.leaderMode);
    stroke({10000, 10000}, {10100, 10010});
    ASSERT_EQ(count(), 2);
    expectOneGroup(1);
    EXPECT_EQ(rec(1).Points, (std::vector<WorldPoint>{{10000, 10000}, {10000, 10000}, {10100, 10000}}))
        << "10 < 0.13 x 100: made horizontal";
    const ElementRecord& h = rec(2);
    EXPECT_EQ(h.Kind, ElementKind::Box);
    EXPECT_EQ(h.FillStyle, FillStyleCode::Solid);
    EXPECT_EQ(h.FillColor, 0u);
    EXPECT_EQ(h.LineWidth, 1);
    EXPECT_EQ(h.AuxValue, AuxVariant(1.0));
    // The tip is the leader's start. The base lies 200 units along the straightened line with 50
    // to each side, and the last point repeats the tip to close the outline.
    EXPECT_EQ(h.Points,
              (std::vector<WorldPoint>{{10000, 10000}, {10000, 10000}, {10200, 10050}, {10200, 9950}, {10000, 10000}}));
    // The press at 15000, 15000 is ignored while a leader is being continued: the segment starts
    // at 10100, 10000, the straightened end of the one before.
    stroke({15000, 15000}, {10100, 12000});
    ASSERT_EQ(count(), 3) << "the next segment chains on, without an arrowhead";
    EXPECT_EQ(rec(3).Points[1], (WorldPoint{10100, 10000}));
    EXPECT_EQ(rec(3).Points[2], (WorldPoint{10100, 12000}));
    EXPECT_TRUE(canvasMatchesRepaint());
    Pic1_DblClick(cx);
    EXPECT_TRUE(ds.leaderMode) << "a double-click starts a new leader";
    // About 36 units long, so it is refused.
    stroke({15000, 15000}, {15030, 15020});
    EXPECT_EQ(count(), 3) << "49 units or less add nothing";
    // The refused stroke must not use up the new leader's arrowhead: line and arrowhead together
    // take the count from 3 to 5.
    stroke({15000, 15000}, {15000, 16000});
    ASSERT_EQ(count(), 5) << "the new leader has its arrowhead again";
    EXPECT_EQ(rec(4).Points[1], (WorldPoint{15000, 15000}));
}

TEST_F(DimensionsTest, DoubleLeaderGetsBothArrowheads) {
    // Two questions decide the style. Yes to the first is not needed here: No and then Yes gives
    // 7, and No twice gives 77 in the test after this one.
    prompts.answers = {Answer::No, Answer::Yes};
    sub(5);
    EXPECT_EQ(ds.arrowStyle, 7);
    stroke({10000, 10000}, {12000, 10000});
    ASSERT_EQ(count(), 3);
    // Record 3 is the second arrowhead, with its tip on the leader's end.
    EXPECT_EQ(rec(3).Points[1], (WorldPoint{12000, 10000}));
}

TEST_F(DimensionsTest, ArcArrowAlongADraggedArc) {
    prompts.answers = {Answer::No, Answer::No};
    sub(5);
    EXPECT_EQ(ds.arrowStyle, 77);
    EXPECT_FALSE(cx.panels.shzp[PanelId::Coordinates]);
    stroke({10000, 10000}, {12000, 10000});
    // The stroke alone appends nothing yet; the tool waits in phase 2 for a further click, which
    // places the arc.
    ASSERT_EQ(ed.DragPhase, 2);
    tap({20000, 20000});
    ASSERT_EQ(count(), 3);
    EXPECT_EQ(rec(1).Kind, ElementKind::Arc);
    // Checked before the second stroke, while the page holds this one group.
    expectOneGroup(1);
    EXPECT_TRUE(canvasMatchesRepaint());
    stroke({10000, 10000}, {10600, 10000});
    tap({20000, 20000});
    EXPECT_EQ(count(), 3) << "an arc under 400 units in radius gets no arrow";
}

// --- the wave-and-leaf mark ------------------------------------------------------------------

TEST_F(DimensionsTest, WaveAndLeafAreTwoGroups) {
    sub(7);
    tap({10000, 10000});
    // 30 and 40 units off along the axes, which is 50 in a straight line, and still too near. The
    // pair is dropped, so the next tap counts as a first click again.
    tap({10030, 10040});
    EXPECT_EQ(count(), 0) << "within 49 units of the first click";
    tap({10000, 10000});
    // The 1600 units are shared in halves: the wave runs from 10000 to 10800, with its control
    // points 200 to one side, and the leaf's far tip, at index 4, falls on the second click.
    tap({11600, 10000});
    ASSERT_EQ(count(), 2);
    EXPECT_EQ(rec(1).Kind, ElementKind::Curve);
    EXPECT_EQ(rec(1).Points, (std::vector<WorldPoint>{{10000, 10000}, {10000, 10000}, {10200, 9800}, {10600, 9800}, {10800, 10000}}));
    EXPECT_EQ(rec(2).Kind, ElementKind::Ellipse);
    EXPECT_EQ(rec(2).FillStyle, 4);
    EXPECT_EQ(rec(2).PointCount(), 7);
    EXPECT_EQ(rec(2).Points[4], (WorldPoint{11600, 10000}));
    EXPECT_NE(rec(1).GroupNo, rec(2).GroupNo);
}

TEST_F(DimensionsTest, WaveAndLeafTurnWithTheDirection) {
    sub(7);
    tap({10000, 10000});
    // The same 1600 units straight up, so the wave has to end at y 10800 and the leaf at 11600,
    // with x unchanged.
    tap({10000, 11600});
    ASSERT_EQ(count(), 2);
    EXPECT_EQ(rec(1).Points[4], (WorldPoint{10000, 10800}));
    EXPECT_EQ(rec(2).Points[4], (WorldPoint{10000, 11600}));
}

}  // namespace
