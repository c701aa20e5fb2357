// Invariant: the status sub-tool changes only what was clicked: a loose part and its run
// change their look (and their pole's list for "原有"/"新建"), "拆除" leaves one red cross
// that lines up with the previous one, a cross clicked goes, a template clicked changes its
// look, code and list once; every change is one Ctrl+Z.
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "tools/quick_route_fixture.h"
#include "tools/status_marking.h"

namespace {

struct StatusMarkingTest : QuickRouteFixture {
    StatusTagRules rules;
    WorldPoint removalAnchor;   // the quick-drawing state keeps it between clicks
    int head = 0, circle = 0, stay = 0;

    StatusMarkingTest() {
        rules.foundationCodes = [] { return QStringList{QStringLiteral("DP1")}; };
    }
    // A pole template head that owns nothing, then its loose circle and cross-arm in its group.
    void loosePole() {
        ElementRecord h = EditorFixture::head(ElementKind::TemplateHead, 1, QStringLiteral("P,S,,C,1G,0,DP1[1G,X[1G"));
        h.Box = {30000, 30000, 30100, 29900};
        head = add(h);
        ElementRecord c;
        c.Kind = ElementKind::Circle;
        c.LineWidth = 25;
        c.FillStyle = FillStyleCode::Transparent;
        c.Points = {{10000, 10000}, {9800, 10200}, {10200, 9800}};
        circle = add(c);
        ElementRecord arm = line({9500, 10000}, {9700, 10000});
        arm.LineWidth = 20;
        stay = add(arm);
        for (int i : {circle, stay}) page()[i].GroupNo = page()[head].GroupNo;
    }
    void click(WorldPoint at, const char* status, std::optional<WorldPoint> mouse = std::nullopt) {
        cursor(at);
        ed.LastMousePoint = mouse.value_or(at);
        ConstructionStatusClick(cx, ts, QString::fromUtf8(status), rules, removalAnchor);
    }
};

TEST_F(StatusMarkingTest, RemovedPartGetsItsLookAndACrossButKeepsItsList) {
    loosePole();
    const QString list = page()[head].Text;
    click({10200, 10000}, "拆除");
    const ElementRecord& c = page()[circle];
    EXPECT_EQ(c.LineWidth, 10);
    EXPECT_EQ(c.Text, QStringLiteral("25"));
    EXPECT_EQ(c.LineColor, 16744448u);
    EXPECT_EQ(c.FillStyle, FillStyleCode::Transparent);
    EXPECT_EQ(page()[stay].LineColor, 16744448u);   // the run beside it
    EXPECT_EQ(page()[head].Text, list);
    ASSERT_EQ(count(), 4);
    EXPECT_EQ(page()[4].Role, ElementRole::StatusMark);
    EXPECT_EQ(page()[4].Points[2], (WorldPoint{10200, 10000}));
}

TEST_F(StatusMarkingTest, ASecondCrossNearTheFirstLinesUpWithIt) {
    loosePole();
    click({10200, 10000}, "拆除");
    click({10000, 9800}, "拆除");   // 200 below, 200 left: a new anchor on both axes
    EXPECT_EQ(page()[count()].Points[2], (WorldPoint{10000, 9800}));
    cursor({9700, 10000});
    ed.LastMousePoint = {9920, 10050};   // 80 to the left of the last anchor, 250 above it
    ConstructionStatusClick(cx, ts, QStringLiteral("拆除"), rules, removalAnchor);
    EXPECT_EQ(page()[count()].Points[2], (WorldPoint{10000, 10050}));
}

TEST_F(StatusMarkingTest, ClickingACrossRemovesItAndNothingElse) {
    loosePole();
    click({10200, 10000}, "拆除", WorldPoint{20000, 20000});
    ASSERT_EQ(page()[count()].Role, ElementRole::StatusMark);
    const ElementRecord circleAfter = page()[circle];
    click({20000, 20000}, "原有");
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(page()[circle], circleAfter);
}

TEST_F(StatusMarkingTest, ExistingPartMarksItsPoleAndNewGivesItAllBack) {
    loosePole();
    const ElementRecord before = page()[circle];
    click({10200, 10000}, "原有");
    EXPECT_EQ(page()[head].Text, QStringLiteral("P,S,,C,Y1G,0,DP1[Y1G,X[1G"));
    EXPECT_EQ(page()[circle].FillStyle, FillStyleCode::Solid);
    EXPECT_EQ(page()[circle].LineColor, 4227200u);
    click({10200, 10000}, "原有");
    EXPECT_EQ(page()[head].Text, QStringLiteral("P,S,,C,Y1G,0,DP1[Y1G,X[1G"));
    EXPECT_EQ(page()[circle].Text, QStringLiteral("25"));
    click({10200, 10000}, "新建");
    EXPECT_EQ(page()[head].Text, QStringLiteral("P,S,,C,1G,0,DP1[1G,X[1G"));
    EXPECT_EQ(page()[circle], before);
}

TEST_F(StatusMarkingTest, ATemplateIsMarkedOnceAndUndoneByCtrlZ) {
    startAt({10000, 10000});
    route(QStringLiteral("50"));
    const ElementList routed = page();
    click({10150, 10000}, "拆除");   // the pole's circle: the pick takes its template
    const ElementRecord& h = page()[1];
    EXPECT_EQ(h.ObjectCode % 100, 11);
    EXPECT_TRUE(h.Text.contains(QStringLiteral(",C1G,"))) << h.Text.toStdString();
    for (int i = 2; i <= 4; ++i) {
        EXPECT_EQ(page()[i].ObjectCode, h.ObjectCode) << i;
        EXPECT_EQ(page()[i].LineColor, 16744448u) << i;
    }
    EXPECT_EQ(page()[3].LineStyle, TextStyleBits::Underline);   // its first text, the number
    EXPECT_EQ(page()[5].ObjectCode % 100, 12);                  // the line is a template of its own
    const ElementList marked = page();
    click({10150, 10000}, "拆除");
    for (int i = 1; i <= count(); ++i) EXPECT_EQ(page()[i], marked[i]) << i;
    ASSERT_TRUE(UndoLastEdit(cx));
    for (int i = 1; i <= count(); ++i) EXPECT_EQ(page()[i], routed[i]) << i;
}

TEST_F(StatusMarkingTest, AShortListIsNamedAndKeptWhileTheLookChanges) {
    startAt({10000, 10000});
    route(QStringLiteral("50"));
    page()[1].Text = QStringLiteral("短表,普通土,,GT007");
    click({10150, 10000}, "原有");
    EXPECT_EQ(page()[1].Text, QStringLiteral("短表,普通土,,GT007"));
    EXPECT_EQ(page()[1].ObjectCode % 100, 15);
    EXPECT_EQ(page()[2].LineColor, 4227200u);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_TRUE(prompts.shown[0].text.contains(QStringLiteral("短表")));
}

TEST_F(StatusMarkingTest, EmptyCanvasChangesNothing) {
    loosePole();
    const ElementList before = page();
    click({35000, 5000}, "拆除");
    EXPECT_EQ(count(), 3);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(page()[i], before[i]);
}

}  // namespace
