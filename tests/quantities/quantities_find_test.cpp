// Invariant: in the quantities tool's "查替", a click on a pole's number label fills the range
// (lower bound first), a click on a template fills the find panel, a click with "点选" and a
// model replaces the template, a waiting count label is placed by the next click, and a band
// collects the heads replace-all is then limited to. A right click of "模板材料" on a
// template opens its installation drawing, or says there is none.
#include "placed_templates_fixture.h"

#include "editing/editing_state.h"
#include "quantities/quantities_tool.h"
#include "support/page_door.h"

namespace {

struct FindClicks : PlacedTemplatesFixture {
    QuantitiesState st;
    std::vector<int> tabs;
    QStringList opened;
    std::vector<int> poles;
    FindClicks() {
        writeLibrary();
        st.AppDir = dir.path();
        st.keepShape = [] { return false; };
        st.showPickList = [this](int t) { tabs.push_back(t); };
        st.openInstallationDrawing = [this](const QString& n) {
            opened << n;
            return n == QStringLiteral("Z-12");
        };
        ed.ToolGroup = ToolGroupId::Quantities;
        ed.SubTool = 2;
        TemplateLookup library(dir.path());
        for (int k = 0; k < 3; ++k) {
            const int h = place(library.find(QStringLiteral("Z-12"))->records, {5000 + k * 8000, 20000});
            TestPageRecords(doc)[h + 2].Text = QStringLiteral("N%1").arg(k + 1);
            // Labels moved clear of their circles, as users leave them, so a click picks one.
            ShiftElement(TestPageRecords(doc)[h + 2], {1500, 0});
            TestPageRecords(doc)[h].Box = CompositeMembersBox(TestPageRecords(doc), h, doc.SheetExtent);
            poles.push_back(h);
        }
    }
    void clickOn(WorldPoint p, int button = MouseButtonCode::Left) {
        cursor(p);
        ed.MouseButton = button;
        QuantitiesToolClick(cx, st);
    }
    WorldPoint onNumber(int h) const { return centreOf(at(h + 2).Box); }
    // A point on the pole's circle line.
    WorldPoint onCircle(int h) const { return {at(h + 1).Points[0].X + 150, at(h + 1).Points[0].Y}; }
};

TEST_F(FindClicks, NumberLabelsFillTheRangeAndAPoleFillsTheName) {
    clickOn(onNumber(poles[0]));
    clickOn(onNumber(poles[2]));
    EXPECT_EQ(st.panel.Text4_2.Caption, QStringLiteral("N1"));
    EXPECT_EQ(st.panel.Text4_4.Caption, QStringLiteral("N3"));
    EXPECT_TRUE(st.panel.rangeEnabled());
    clickOn(onCircle(poles[1]));
    EXPECT_EQ(st.panel.Text4_3.Caption, QStringLiteral("Z-12"));
    EXPECT_EQ(st.panel.Combo16.List.size(), 3);
    EXPECT_EQ(tabs, std::vector<int>{0});
}

TEST_F(FindClicks, PointPickReplacesThePickedTemplate) {
    clickOn(onCircle(poles[0]));
    st.panel.Combo16.Text = QStringLiteral("NJ-12");
    Option5_Click(st.panel, 1);
    clickOn(onCircle(poles[1]));
    EXPECT_TRUE(at(poles[1]).Text.startsWith(QStringLiteral("NJ-12,")));
    EXPECT_TRUE(at(poles[0]).Text.startsWith(QStringLiteral("Z-12,")));
}

TEST_F(FindClicks, AWaitingLabelIsPlacedByTheNextClickWhereverItFalls) {
    ed.PendingLabelText = QStringLiteral("Z-12-3");
    const int before = pageCount();
    clickOn(onCircle(poles[0]));
    ASSERT_EQ(pageCount(), before + 1);
    EXPECT_EQ(at(before + 1).Text, QStringLiteral("Z-12-3"));
    EXPECT_TRUE(st.panel.Text4_3.Caption.isEmpty());
}

TEST_F(FindClicks, ABandCollectsTheHeadsItCaught) {
    cursor({12000, 25000});
    ed.track(TrackSlot::Press) = {12000, 25000};
    ed.MouseButton = MouseButtonCode::Left;
    cursor({40000, 15000});
    QuantitiesToolMove(cx, st);
    clickOn({40000, 15000});
    EXPECT_EQ(st.panel.FoundHeadIndexes, (std::vector<int>{poles[1], poles[2]}));
    EXPECT_EQ(st.panel.replaceAllCaption(), QStringLiteral("框选替换(A"));
    EXPECT_EQ(st.banded.Count, 8);
    EXPECT_FALSE(st.bandDragged);
    EXPECT_EQ(st.found.size(), 2u);
}

TEST_F(FindClicks, ARightClickOpensTheInstallationDrawing) {
    ed.SubTool = 5;
    clickOn(onNumber(poles[0]), MouseButtonCode::Right);
    EXPECT_EQ(opened, QStringList{QStringLiteral("Z-12")});
    EXPECT_TRUE(ed.Label22.isEmpty());
    TestPageRecords(doc)[poles[1]].Text = QStringLiteral("无图杆,普通土,,A,1,0");
    clickOn(onNumber(poles[1]), MouseButtonCode::Right);
    EXPECT_EQ(ed.Label22, kNoInstallationDrawing);
    ed.Label22.clear();
    clickOn({100, 39000}, MouseButtonCode::Right);
    EXPECT_EQ(opened.size(), 2);
    EXPECT_TRUE(ed.Label22.isEmpty());
}

}  // namespace
