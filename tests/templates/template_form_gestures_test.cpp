// Invariant: a press on a grid cell of either template form does what the cell offers and
// nothing else: pictures of the head rows act, the pop-up menu follows a right press except
// where the cell itself acted, the caption row never acts, and no cell takes a text that
// would break the material list.
#include "templates/template_form_gestures.h"

#include <gtest/gtest.h>

namespace {

// A press on a cell, and what the form should answer.
struct PressCase {
    int row, column;
    bool right;
    CellAction action;
    bool menu;
};

template <typename Grid, std::size_t N>
void expectPresses(const Grid& g, const PressCase (&cases)[N], PressAnswer (*press)(const Grid&, int, int, bool)) {
    for (const PressCase& c : cases) {
        const PressAnswer a = press(g, c.row, c.column, c.right);
        EXPECT_EQ(a.action, c.action) << c.row << "," << c.column;
        EXPECT_EQ(a.menu, c.menu) << c.row << "," << c.column;
    }
}

AdjustGrid adjustGrid() {
    using namespace AdjustColumn;
    AdjustGrid g;
    g.rows.assign(4, AdjustRow{});
    g.rows[0] = AdjustCaptions();
    g.at(1, Template) = "T-12";
    g.at(1, Name) = QStringLiteral("水泥杆");
    g.at(1, Quantity) = "1";
    g.at(3, Template) = "M-1";   // a module picked since loading
    return g;
}

TEST(TemplateFormGestures, AdjustPressTable) {
    using namespace AdjustColumn;
    const AdjustGrid g = adjustGrid();
    const PressCase cases[] = {
        {1, Picture, true, CellAction::InstallationDrawing, false},
        {3, Picture, false, CellAction::InstallationDrawing, false},
        {2, Picture, true, CellAction::Photo, true},
        {1, Save, true, CellAction::Save, false},
        {2, Save, true, CellAction::None, true},
        {1, Replace, false, CellAction::ReplacementList, false},
        {3, Replace, true, CellAction::None, true},
        {1, Soil, true, CellAction::SoilCombo, true},
        {2, Soil, false, CellAction::None, false},
        {2, Class, false, CellAction::ClassCombo, false},
        {2, Name, true, CellAction::None, true},
        {0, Save, true, CellAction::None, false},
    };
    expectPresses(g, cases, AdjustPress);
    AdjustGrid quota = g;
    quota.at(1, Quantity) = "D1";
    EXPECT_EQ(AdjustPress(quota, 1, Replace, true).action, CellAction::None);   // a quota template stays
    EXPECT_TRUE(AdjustPress(quota, 1, Replace, true).menu);
    EXPECT_TRUE(AdjustEditorOpens(g, 2, Quantity));
    EXPECT_FALSE(AdjustEditorOpens(g, 0, Quantity));
    EXPECT_FALSE(AdjustEditorOpens(g, 2, Name));
}

TEST(TemplateFormGestures, MakingPressTable) {
    using namespace MakingColumn;
    MakingGrid g;
    g.appendRow(MakingCaptions());
    MakingRow main{}, entry{};
    main[MainFlag] = "1";
    main[Name] = QStringLiteral("水泥杆");
    entry[MainFlag] = "0";
    g.appendRow(main);
    g.appendRow(entry);
    const PressCase cases[] = {
        {1, Picture, true, CellAction::InstallationDrawing, false},
        {2, Picture, true, CellAction::None, true},
        {1, Save, true, CellAction::Save, false},
        {1, Replace, true, CellAction::MainPickList, false},
        {2, Replace, true, CellAction::ToggleDeleted, false},
        {2, Own, true, CellAction::ToggleOwn, true},
        {1, Own, false, CellAction::None, false},
        {1, Soil, true, CellAction::SoilCombo, true},
        {2, Class, false, CellAction::ClassCombo, false},
        {0, Replace, true, CellAction::None, false},
    };
    expectPresses(g, cases, MakingPress);
    EXPECT_TRUE(MakingEditorOpens(g, 1, TemplateName));
    EXPECT_FALSE(MakingEditorOpens(g, 2, TemplateName));
    EXPECT_TRUE(MakingEditorOpens(g, 2, Quantity));
}

TEST(TemplateFormGestures, CellTextsAndReplacement) {
    EXPECT_FALSE(CellTextProblem("2*L").has_value());
    EXPECT_TRUE(CellTextProblem("2,3").has_value());
    EXPECT_TRUE(CellTextProblem("A[1").has_value());
    EXPECT_TRUE(CellTextProblem("1?2").has_value());
    const ReplacementChoice same = ChooseReplacement(QStringLiteral("JKLYJ-10／70.mx"), "JKLYJ-10/70");
    EXPECT_EQ(same.question, QStringLiteral("确认将模板替换为「JKLYJ-10/70」吗?"));
    EXPECT_FALSE(same.differs);
    EXPECT_TRUE(ChooseReplacement(QStringLiteral("Z-15.mx"), "Z-12").differs);
}

}  // namespace
