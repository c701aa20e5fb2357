// Invariant: a label cuts a gap as wide as the label into the last segment of every line,
// commits the run up to the gap, sets the label (line model, length, material list with its
// conductor mark) into each gap reading from left to right, gives all of it one GroupNo =
// the index of its first record, and lets the run go on after the gap; a missing label
// template says "文件丢失" with its path and changes nothing.
#include "editing/editing_state.h"
#include "tools/multi_line_labels.h"

#include "common/gbk.h"
#include "common/main_material_list.h"
#include "common/template_file.h"
#include "library/program_library.h"
#include "model/geometry.h"
#include "paint/painter_test_support.h"
#include "support/template_records.h"
#include "tools/multi_line_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>

namespace {

// Commas separate the fields: the first is the line model, the fifth the conductor factor ("3*L")
// that a four-conductor label rewrites to "4*L".
const QString kMaterial = QStringLiteral("JKLYJ-10/70,普通土,,B001,3*L,0");

// Lays out a text record by hand. Points 1 to 4 are the corners from the top left round to the
// bottom left (Y grows upwards, so the bottom is at.Y - h), point 0 repeats point 1, and point 5
// holds the size.
ElementRecord text(const QString& t, int role, WorldPoint at, int w, int h) {
    ElementRecord r;
    r.Kind = ElementKind::Text;
    r.Role = std::int16_t(role);
    r.Text = t;
    r.AuxValue = QStringLiteral("宋体");
    r.LineWidth = 1;   // a text's line count
    r.Points.assign(10, WorldPoint{});
    r.Points[0] = r.Points[1] = at;
    r.Points[2] = {at.X + w, at.Y};
    r.Points[3] = {at.X + w, at.Y - h};
    r.Points[4] = {at.X, at.Y - h};
    r.Points[5] = {w, h};
    // X is the text's angle in 1/100000 radian, as the direction test reads it back; 0 means the
    // text lies level.
    r.Points[6] = {0, 1};
    r.Points[8] = {h, 0};
    r.Box = {at.X, at.Y, at.X + w, at.Y - h};
    return r;
}

// The label style as its file holds it: the file head, the template head with the material
// list, the line model, the length "50m" (also the span text) and a connecting line.
ElementList labelTemplate(int connectingWidth) {
    // The heads are records 1 and 2, so with the three records appended below the list holds the 5
    // passed here. {500, 300} is the insertion point that the setup test finds in TrackPoints[9].
    ElementList l = TemplateFileHeads({0, 600, 1000, 0}, {500, 300}, QStringLiteral("旧的"), 5);
    // Eleven characters over a width of 1000 give the character width 1000/11 on which
    // labelWidth() and the centring check rest. Another text or width here changes both.
    l.append(text(QStringLiteral("JKLYJ-10/70"), ElementRole::CentredMainModel, {0, 600}, 1000, 250));
    l.append(text(QStringLiteral("50m"), ElementRole::Span, {0, 300}, 300, 250));
    l.append(ConnectingLine(1000, connectingWidth));
    return l;
}

// The missing folders are made first, since QFile does not create them. A failed ASSERT_TRUE
// leaves only this helper, and the caller runs on.
void touch(const QString& path, const QByteArray& bytes = "x") {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Gives each test its own library in a temporary folder, removed with the fixture. A test that
// needs another label or line template changes connectingWidth or material and calls
// writeLibrary() again before it draws.
struct LabelsTest : MultiLineFixture {
    painter_test::GuiAppScope app;   // the labels' texts are painted
    QTemporaryDir dir;
    int connectingWidth = 30;
    QString material = kMaterial;

    LabelsTest() {
        const QString app = dir.path();
        // A file name cannot hold "/", so the model's slash is stored full-width; the list shows
        // it as "LGJ-50/8" again. The content is a single byte because the tests use only the
        // name.
        touch(app + QStringLiteral("/元素/2.线路/LGJ-50／8.mx"));
        ts.AppDir = app;
        cx.library = ProgramLibrary(app);
        // The styles must be on disk before MultiLineSetUp runs, because it lists them and loads
        // the first one into the place buffer.
        writeLibrary();
        // The main-material list names one 400 V conductor.
        const MainMaterialRow lowVoltage{QStringLiteral("缆线"), QStringLiteral("400V"), QStringLiteral("JKLYJ-1/70"),
                                         QStringLiteral("JKLYJ-1/70"), QStringLiteral("0")};
        QDir().mkpath(app + QStringLiteral("/图标"));
        // This list is what makes "JKLYJ-1/70" a 400 V model in the tests below. EXPECT_TRUE is
        // used because a constructor cannot contain gtest's ASSERT macros.
        EXPECT_TRUE(writeMainMaterialList(app + QStringLiteral("/图标/主材.txt"), {lowVoltage}, FlagStyle::Quoted));
        MultiLineSetUp(cx, ls, ms);
        // Set once more after the setup, so that the widths checked below start from 40 whatever
        // the setup leaves.
        ed.CurrentLineWidth = 40;
    }
    // The label styles of "元素/8.标注" (each the label with connectingWidth) and the line
    // template "JKLYJ-10/70" whose template head carries material.
    void writeLibrary() const {
        // Rewriting the files does not touch a label already in the place buffer: after a change
        // of connectingWidth a test must call Combo7_Click to load it again. The line's material
        // list needs no such reload, as the 400 V test shows.
        const QString app = dir.path();
        const ElementList label = labelTemplate(connectingWidth);
        // Only names that begin with "标注" count as styles, and they are listed without that prefix
        // and the extension. The third file is there to be left out.
        for (const char* style : {"标注常规.mx", "标注A／B.mx", "其它.mx"})
            EXPECT_TRUE(WriteTemplateFile(app + QStringLiteral("/元素/8.标注/") + QString::fromUtf8(style), label, label.Count, false));
        ElementList line = TemplateFileHeads({0, 100, 100, 0}, {50, 50}, material, 3);
        // The model is written with the full-width slash here, yet the label is expected to show
        // "JKLYJ-10/70".
        line.append(text(QStringLiteral("JKLYJ-10／70"), ElementRole::CentredMainModel, {0, 0}, 100, 100));
        EXPECT_TRUE(WriteTemplateFile(app + QStringLiteral("/元素/2.线路/JKLYJ-10／70.mx"), line, line.Count, false));
    }
    // The label's width W as the label computes it: the model's characters at the width of
    // one character of the template's first text, plus 100.
    int labelWidth() const { return int(std::lround(11 * (1000.0 / 11))) + 100; }
};

TEST_F(LabelsTest, SetUpListsLabelStylesAndLoadsTheFirst) {
    EXPECT_EQ(ms.panel.Combo7.List, (QStringList{QStringLiteral("A/B"), QStringLiteral("常规")}));
    EXPECT_EQ(ms.panel.Combo7.Text, QStringLiteral("A/B"));
    ASSERT_EQ(ed.PlaceBuffer.Count, 4) << "the label without its file head";
    EXPECT_EQ(ed.PlaceBuffer[1].Kind, ElementKind::TemplateHead);
    EXPECT_EQ(ed.TrackPoints[9], (WorldPoint{500, 300}));
    EXPECT_EQ(ls.LastLineType, QStringLiteral("JKLYJ-10/70"));
    EXPECT_EQ(ms.panel.Combo9.List, (QStringList{QStringLiteral("JKLYJ-10/70"), QStringLiteral("LGJ-50/8")}));
    EXPECT_EQ(ms.panel.Combo9.Text, QStringLiteral("JKLYJ-10/70"));
    EXPECT_TRUE(ms.panel.Command9.Enabled);
    EXPECT_TRUE(ms.panel.Command12.Enabled);
    EXPECT_EQ(ls.parallel.spacing, 400);
}

TEST_F(LabelsTest, MissingLabelStyleSaysFileLostAndChangesNothing) {
    // A copy, so that the records can be compared one by one after the failed load.
    const ElementList before = ed.PlaceBuffer;
    ms.panel.Combo7.Text = QStringLiteral("不存在");
    Combo7_Click(cx, ls, ms);
    ASSERT_EQ(prompts.shown.size(), 1u);
    // The path follows the message with no separator, and the style name gets its "标注" prefix and
    // ".mx" back.
    const QString expected = QStringLiteral("文件丢失") + dir.path() + QStringLiteral("/元素/8.标注/标注不存在.mx");
    EXPECT_EQ(prompts.shown[0].text, expected);
    EXPECT_EQ(ed.PlaceBuffer.Count, before.Count);
    EXPECT_EQ(ed.PlaceBuffer.Items, before.Items);
}

TEST_F(LabelsTest, PreviewShowsTheTemplateAndItsInsertionPoint) {
    Combo7_Click(cx, ls, ms);
    const QImage& img = services.labelPreview.constImage();
    int black = 0, red = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // The mask drops the alpha byte. Only pure black and pure red are counted, so blended
            // edge pixels add to neither sum.
            const QRgb c = img.pixel(x, y) & 0xFFFFFF;
            black += c == 0;
            red += c == 0xFF0000;
        }
    EXPECT_GT(black, 50);
    EXPECT_GT(red, 0);
}

TEST_F(LabelsTest, LabelCutsTheGapSetsTheTextsAndTheRunGoesOn) {
    run({{10000, 10000}, {20000, 10000}});
    Command9_Click(cx, ts, ls, ms);
    EXPECT_FALSE(ms.panel.Command9.Enabled) << "until the next move";
    // W is 1100 and B is (10000 - 1100) / 2 = 4450, so the gap runs from X = 14450 to 15550.
    const int W = labelWidth(), B = (10000 - W) / 2;
    ASSERT_EQ(count(), 5) << "the main line up to the gap and the label's four records";
    // A line record holds its first point twice, at index 0 and 1; the vertices proper count from
    // 1.
    EXPECT_EQ(pts(rec(1)), (std::vector<WorldPoint>{{10000, 10000}, {10000, 10000}, {10000 + B, 10000}}));
    EXPECT_EQ(rec(2).Text, kMaterial) << "the line model's material list";
    EXPECT_EQ(rec(3).Text, QStringLiteral("JKLYJ-10/70"));
    EXPECT_EQ(rec(4).Text, QStringLiteral("50")) << "\"50m\" becomes the length";
    // Centred: half the label less half of "50" at the template's character width.
    EXPECT_EQ(rec(4).Points[1].X, 10000 + B + 50 + std::lround((W - 100) / 2.0 - 2 * (1000.0 / 11) / 2));
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(rec(i).GroupNo, 1) << "one group: the index of the first record";
        if (i > 1) {
            EXPECT_EQ(rec(i).SubGroupNo, 0) << "a three-conductor 10 kV label";
        }
    }
    EXPECT_EQ(doc.NextGroupNo, 1);
    // The run starts afresh at the far edge of the gap, 15550, and keeps the end of the segment,
    // so the next stroke carries on from (20000, 10000).
    EXPECT_EQ(pts(doc.WorkElement), (std::vector<WorldPoint>{{10000 + B + W, 10000}, {10000 + B + W, 10000}, {20000, 10000}}));
    EXPECT_EQ(doc.WorkElement.Role, 0) << "nothing of the label leaks into the run";
    // Still in mid-run: the label commits a part but does not finish the command.
    EXPECT_EQ(ed.DragPhase, 1);
    stroke({20000, 10000}, {20000, 20000});
    EXPECT_TRUE(ms.panel.Command9.Enabled);
    doubleClick({20000, 20000});
    ASSERT_EQ(count(), 6);
    EXPECT_EQ(pts(rec(6)), (std::vector<WorldPoint>{{10000 + B + W, 10000}, {10000 + B + W, 10000}, {20000, 10000}, {20000, 20000}}));
    // The rest of the run is a finish of its own, so it takes its own first index rather than the
    // label's group 1.
    EXPECT_EQ(rec(6).GroupNo, 6);
    // The canvas drawn step by step must match a full repaint pixel for pixel, which shows that no
    // preview is left behind.
    EXPECT_EQ(canvas.constImage(), repainted());
}

TEST_F(LabelsTest, NoteReplacesTheSpanTextAndFourConductorsMarkTheLabel) {
    material = QStringLiteral("LGJ-50/8,普通土,,B002,3*L+0.5,0");
    connectingWidth = 10;   // a thin connecting line: four conductors
    writeLibrary();
    // The thin connecting line belongs to the label style, so the style has to be loaded again
    // before it takes effect.
    Combo7_Click(cx, ls, ms);
    panels().CopyLine.Text3[8].Caption = QStringLiteral(" 120 ");
    run({{10000, 10000}, {20000, 10000}});
    Command23_Click(cx, ts, ls, ms);
    EXPECT_TRUE(ms.panel.Command9.Enabled) << "注释 leaves the label button as it was";
    ASSERT_EQ(count(), 5);
    // Only the factor changes from 3 to 4; the "+0.5" behind it and the other fields stay.
    EXPECT_EQ(rec(2).Text, QStringLiteral("LGJ-50/8,普通土,,B002,4*L+0.5,0"));
    // The blanks around the typed note are trimmed.
    EXPECT_EQ(rec(4).Text, QStringLiteral("120"));
    for (int i = 2; i <= 5; ++i) EXPECT_EQ(rec(i).SubGroupNo, 1000) << i;
}

TEST_F(LabelsTest, FourHundredVoltLabelsAreMarked) {
    material = QStringLiteral("JKLYJ-1/70,普通土,,B003,4*L,0");
    writeLibrary();
    run({{10000, 10000}, {20000, 10000}});
    Command9_Click(cx, ts, ls, ms);
    ASSERT_EQ(count(), 5);
    // The connecting line is still 30 wide here, the width of a three-conductor label, so the mark
    // comes from the 400 V entry in the main-material list.
    EXPECT_EQ(rec(2).SubGroupNo, 1000);
    EXPECT_EQ(rec(2).Text, material) << "only LGJ lists change their conductor count";
}

struct Direction {
    const char* name;
    WorldPoint from, to;
    bool turned;   // the label turned by half a turn to read from left to right
};
class LabelDirection : public LabelsTest, public ::testing::WithParamInterface<Direction> {};
// Checks position and angle apart: the label's boxes must lie within the gap, and its text angle
// must be that of the segment, or half a turn from it where the text would otherwise read
// backwards.
TEST_P(LabelDirection, LabelLiesInTheGapReadingFromLeftToRight) {
    const Direction& d = GetParam();
    run({d.from, d.to});
    Command9_Click(cx, ts, ls, ms);
    ASSERT_EQ(count(), 5);
    const double theta = DirectionAngle(d.from, d.to);
    // Every direction listed is 10000 long (the slanted ones are 8000 by 6000), so B is 4450 each
    // time.
    const int W = labelWidth(), B = int(std::lround((PointDistance(d.from, d.to) - W) / 2));
    const double gx = d.from.X + B * std::cos(theta), gy = d.from.Y + B * std::sin(theta);
    // Starts at 3 because record 2 is the template head, which is not part of the drawn label.
    for (int i = 3; i <= 5; ++i) {
        const BoxRect& b = rec(i).Box;
        const double cxm = (b.Left + b.Right) / 2.0 - gx, cym = (b.Top + b.Bottom) / 2.0 - gy;
        // Turns the box centre into the segment's own axes, measured from the start of the gap:
        // along must fall within 0 to W, across within 400 of the main line.
        const double along = cxm * std::cos(theta) + cym * std::sin(theta);
        const double across = -cxm * std::sin(theta) + cym * std::cos(theta);
        EXPECT_GE(along, 0) << i;
        EXPECT_LE(along, W) << i;
        EXPECT_LE(std::abs(across), 400) << i;
    }
    const double alpha = rec(3).Points[6].X / 100000.0;
    // West has theta = pi and becomes 0; down has 3*pi/2 and becomes pi/2, so upright labels read
    // upwards whichever way the segment was drawn.
    const double expected = d.turned ? (theta >= kPi ? theta - kPi : theta + kPi) : theta;
    // Both angles are brought into 0 to 2*pi first, so that a full turn more or less does not
    // count as a difference.
    EXPECT_NEAR(std::fmod(alpha + kTwoPi, kTwoPi), std::fmod(expected + kTwoPi, kTwoPi), 1e-4);
}
// The names become part of the test names, where gtest allows only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Labels, LabelDirection, ::testing::Values(
    Direction{"east", {10000, 10000}, {20000, 10000}, false},
    Direction{"west", {20000, 10000}, {10000, 10000}, true},
    Direction{"down", {10000, 20000}, {10000, 10000}, true},
    Direction{"up", {10000, 10000}, {10000, 20000}, false},
    Direction{"up_left", {20000, 10000}, {12000, 16000}, true},
    Direction{"down_right", {10000, 20000}, {18000, 14000}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LabelsTest, ParallelLinesGetGapsStraightAcrossNodeMarksAndOneLabel) {
    ls.parallel.count = 2;
    ms.panel.Check6.Value = true;
    ms.panel.Combo12.Caption = QStringLiteral("虚线");
    run({{10000, 10000}, {20000, 10000}, {30000, 10000}});
    Command9_Click(cx, ts, ls, ms);
    const int W = labelWidth(), B = (10000 - W) / 2;
    ASSERT_EQ(count(), 7) << "main, one dotted mark, line 1 and one label of four";
    // Only the last segment, from X = 20000, is cut: 20000 + 4450 = 24450.
    EXPECT_EQ(rec(1).Points.back(), (WorldPoint{20000 + B, 10000}));
    const ElementRecord& mark = rec(2);
    EXPECT_EQ(mark.LineStyle, LineStyleCode::Dot);
    EXPECT_EQ(mark.LineWidth, 20);
    EXPECT_EQ(pts(mark), (std::vector<WorldPoint>{{20000, 10800}, {20000, 10800}, {20000, 9600}}));
    EXPECT_EQ(rec(3).SubGroupNo, 1);
    EXPECT_EQ(rec(3).Points.back(), (WorldPoint{20000 + B, 10400}));
    EXPECT_EQ(rec(4).Kind, ElementKind::TemplateHead) << "the label's head, once";
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(rec(i).GroupNo, 1) << i;
    // The branch start is the vertex before the label, not the edge of the gap where the run now
    // begins.
    EXPECT_EQ(ms.BranchStarts[1], (WorldPoint{20000, 10400}));

    // "分叉" right after the label: the branch point and starts the label kept.
    Command12_Click(cx, ts, ms);
    ASSERT_EQ(count(), 11) << "the run after the gap and two node dots";
    EXPECT_EQ(rec(10).Points[0], (WorldPoint{20000, 10000}));
    EXPECT_EQ(rec(11).Points[0], (WorldPoint{20000, 10400}));
    // What the branch commits joins the label's group, unlike an ordinary finish after a label.
    for (int i = 8; i <= 11; ++i) EXPECT_EQ(rec(i).GroupNo, 1) << i;
}

TEST_F(LabelsTest, AroundACornerTheGapsLieStraightAcrossAndABranchAfterTheLabelStartsAtTheVertex) {
    ls.parallel.count = 3;
    run({{10000, 10000}, {20000, 10000}, {20000, 20000}});
    Command9_Click(cx, ts, ls, ms);
    // The upright segment: the main line from (20000, 10000) up, lines 1 and 2 to its left,
    // each turned at its mitred corner.
    const WorldPoint gapStart = rec(1).Points.back();
    ASSERT_EQ(gapStart.X, 20000);
    EXPECT_EQ(rec(2).Points.back(), (WorldPoint{19200, gapStart.Y})) << "line 2's gap beside the main line's";
    EXPECT_EQ(rec(3).Points.back(), (WorldPoint{19600, gapStart.Y})) << "line 1's";
    int heads = 0;
    for (int i = 1; i <= count(); ++i) heads += rec(i).Kind == ElementKind::TemplateHead;
    EXPECT_EQ(heads, 1) << "the span is taken off once";

    // The run goes on from the gap (the band moves on); "分叉" before another vertex starts
    // the branch at the corner before the label, its parallels at their corners, never at
    // the gap.
    press({20000, 20000});
    drag({20000, 23000});
    // The drag is the move that releases the label button again.
    ASSERT_TRUE(ms.panel.Command9.Enabled);
    Command12_Click(cx, ts, ms);
    EXPECT_EQ(ts.SavedHandles[8], (WorldPoint{20000, 10000}));
    EXPECT_EQ(ms.BranchStarts[1], (WorldPoint{19600, 10400}));
    EXPECT_EQ(ms.BranchStarts[2], (WorldPoint{19200, 10800}));
    for (int i = 1; i <= count(); ++i) {
        if (rec(i).Kind == ElementKind::Line) {
            EXPECT_TRUE(rec(i).Text.isEmpty()) << "a line carries no text, " << i;
        }
    }
}

TEST_F(LabelsTest, RoundNodeMarksOnEveryLine) {
    ls.parallel.count = 3;
    ms.panel.Check6.Value = true;
    ms.panel.Combo12.Caption = QStringLiteral("圆点");
    run({{10000, 10000}, {20000, 10000}, {20000, 20000}});
    Command9_Click(cx, ts, ls, ms);
    ASSERT_GE(count(), 4);
    // The marks come straight after the main line and count upwards from it, whereas the parallel
    // lines are appended from the highest down.
    for (int i = 2; i <= 4; ++i) EXPECT_EQ(rec(i).Kind, ElementKind::Circle) << i;
    EXPECT_EQ(rec(2).Points[0], (WorldPoint{20000, 10000}));
    EXPECT_EQ(rec(3).Points[0], (WorldPoint{19600, 10400}));
    EXPECT_EQ(rec(4).Points[0], (WorldPoint{19200, 10800}));
}

TEST_F(LabelsTest, ThreeConductorRunWithABranchAndLabelsAsRendered) {
    ls.parallel.count = 3;
    ms.panel.Check6.Value = true;
    ms.panel.Combo12.Caption = QStringLiteral("圆点");
    run({{5000, 10000}, {20000, 10000}, {20000, 25000}});
    Command9_Click(cx, ts, ls, ms);
    stroke({20000, 25000}, {32000, 30000});
    Command12_Click(cx, ts, ms);
    // The press at (0, 0) has no effect on the start: the branch begins at the kept branch point.
    run({{0, 0}, {30000, 12000}});
    doubleClick({30000, 12000});
    ImageSurface image(QSize(800, 800));
    ViewState v = view;
    v.UnitsPerPixelX = v.UnitsPerPixelY = 50;
    PaintContext pc{doc, v, image, painter};
    RedrawPage(pc);
    // Saved for looking at only; the checks below read the images in memory, and the result of the
    // save is not tested.
    image.constImage().save(QDir::temp().filePath(QStringLiteral("zarn_multi_line_branch.png")));
    ImageSurface closeUp(QSize(400, 400));   // the labels, 8 units to the pixel
    ViewState near = view;
    near.Window = {17000, 19600, 20200, 16400};
    near.UnitsPerPixelX = near.UnitsPerPixelY = 8;
    PaintContext nc{doc, near, closeUp, painter};
    RedrawPage(nc);
    closeUp.constImage().save(QDir::temp().filePath(QStringLiteral("zarn_multi_line_labels.png")));
    const QPoint label = ViewTransform{0, 40000, 50, 50}.toPixel(WorldPoint{20000, 17500});
    int dark = 0;
    // The gap spans Y = 16950 to 18050, and ten pixels of 50 units reach 500 either way, from
    // 17000 to 18000. The cut lines stay outside this square, so dark pixels in it come from the
    // label.
    for (int dy = -10; dy <= 10; ++dy)
        for (int dx = -10; dx <= 10; ++dx) dark += (image.constImage().pixel(label + QPoint(dx, dy)) & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_GT(dark, 0) << "the label stands in the gap";
    int lines = 0;
    // The test on Role keeps the label's own connecting line out of the count.
    for (int i = 1; i <= count(); ++i) lines += rec(i).Kind == ElementKind::Line && rec(i).Role == 0;
    EXPECT_EQ(lines, 9) << "three runs of three lines: up to the label, up to the branch, the branch";
}

TEST_F(LabelsTest, ConductorMarkCountsConductorsOfSteelCoredLinesOnly) {
    // Record 2 is the template head with the material list and record 5 the connecting line, whose
    // width 10 stands for four conductors.
    ElementList l = labelTemplate(10);
    l[2].Text = QStringLiteral("LGJ-70/10,,,X,3*L,3*L");
    EXPECT_EQ(ConductorMark(cx, l, 2), ConductorKind::FourWire);
    // Each "3*L" in the list is rewritten in place, not just the first.
    EXPECT_EQ(l[2].Text, QStringLiteral("LGJ-70/10,,,X,4*L,4*L"));
    // A wider connecting line turns the same list back to three conductors, so the rewriting works
    // both ways.
    l[5].LineWidth = 21;
    EXPECT_EQ(ConductorMark(cx, l, 2), ConductorKind::ThreeWire);
    EXPECT_EQ(l[2].Text, QStringLiteral("LGJ-70/10,,,X,3*L,3*L"));
    l[2].Text = QStringLiteral("JKLYJ-10/70,,,X,4*L");
    EXPECT_EQ(ConductorMark(cx, l, 2), ConductorKind::Other);
    EXPECT_EQ(l[2].Text, QStringLiteral("JKLYJ-10/70,,,X,4*L"));
    // No LGJ model, but named in the main-material list as 400 V, which sets it apart from the 10
    // kV model above.
    l[2].Text = QStringLiteral("JKLYJ-1/70,,,X,4*L");
    EXPECT_EQ(ConductorMark(cx, l, 2), ConductorKind::LowVoltage);
}

}  // namespace
