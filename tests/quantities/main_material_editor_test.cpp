// Invariant: the main-material editor's commands change exactly the rows they name (insert
// doubles the current row below itself, delete removes it or empties the only row keeping
// its flag), the same-name check finds only rows with equal name and model, values that
// would break the file are refused, and merged cells follow the left-to-right rule.
#include "quantities/main_material_editor.h"

#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

namespace {

MainMaterialRow row(const char* type, const char* voltage, const char* name, const char* model,
                    const char* flag = "0") {
    return {QString::fromUtf8(type), QString::fromUtf8(voltage), QString::fromUtf8(name), QString::fromUtf8(model),
            QString::fromUtf8(flag)};
}

std::vector<MainMaterialRow> sample() {
    return {row("杆塔", "10kV", "Φ190×12m", "Z-12", "1"), row("杆塔", "10kV", "Φ190×12m", "NJ-12"),
            row("杆塔", "400V", "Φ190×12m", "Z4-12"), row("缆线", "10kV", "架空绝缘导线", "JKLYJ-10/70")};
}

TEST(MainMaterialEditor, InsertDoublesTheCurrentRowAndMovesToItsVoltage) {
    MainMaterialEditor e;
    e.load(sample());
    e.setCurrentCell(2, ColModel);
    e.insertRow();
    ASSERT_EQ(e.rowCount(), 5);
    EXPECT_EQ(e.rows()[1], e.rows()[2]);
    EXPECT_EQ(e.cell(2, ColModel), "NJ-12");
    EXPECT_EQ(e.cell(4, ColModel), "Z4-12");
    EXPECT_EQ(e.currentRow(), 2);
    EXPECT_EQ(e.currentColumn(), ColVoltage);

    e.setCurrentCell(5, ColName);  // the last row stands twice at the end
    e.insertRow();
    ASSERT_EQ(e.rowCount(), 6);
    EXPECT_EQ(e.rows()[4], e.rows()[5]);
    EXPECT_EQ(e.currentRow(), 5);
}

TEST(MainMaterialEditor, DeleteRemovesOrEmptiesTheOnlyRow) {
    MainMaterialEditor e;
    e.load(sample());
    e.setCurrentCell(2, ColModel);
    e.deleteRow();
    ASSERT_EQ(e.rowCount(), 3);
    EXPECT_EQ(e.cell(2, ColModel), "Z4-12");
    EXPECT_EQ(e.currentRow(), 2);
    e.setCurrentCell(3, ColModel);
    e.deleteRow();
    EXPECT_EQ(e.rowCount(), 2);
    EXPECT_EQ(e.currentRow(), 2) << "the last row was removed: the new last row is current";

    MainMaterialEditor one;
    one.load({row("杆塔", "10kV", "A", "B", "1")});
    one.deleteRow();
    ASSERT_EQ(one.rowCount(), 1);
    EXPECT_EQ(one.rows()[0], row("", "", "", "", "1"));
}

TEST(MainMaterialEditor, SameNameCheckAsksOnlyForEqualNameAndModel) {
    MainMaterialEditor e;
    e.load(sample());
    ScriptedPrompts prompts;
    e.setCurrentCell(1, ColModel);
    EXPECT_EQ(e.sameNameCheck(prompts), SameNameResult::NoDuplicate);  // same name, other models
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("无重复型号!"));
    EXPECT_EQ(prompts.shown[0].title, QStringLiteral("提示"));

    std::vector<MainMaterialRow> rows = sample();
    rows.push_back(rows[1]);
    e.load(rows);
    e.setCurrentCell(5, ColName);
    prompts.shown.clear();
    prompts.answers = {Answer::No, Answer::Yes};
    EXPECT_EQ(e.sameNameCheck(prompts), SameNameResult::DuplicateDeclined);
    EXPECT_EQ(e.currentRow(), 5);
    EXPECT_EQ(e.sameNameCheck(prompts), SameNameResult::MovedToDuplicate);
    EXPECT_EQ(e.currentRow(), 2);
    ASSERT_EQ(prompts.shown.size(), 2u);
    EXPECT_EQ(prompts.shown[1].text, QStringLiteral("型号重复!是否转向同名型号?"));
    EXPECT_EQ(prompts.shown[1].title, QStringLiteral("请选择"));
}

TEST(MainMaterialEditor, RefusesCommasAndQuotes) {
    MainMaterialEditor e;
    e.load(sample());
    EXPECT_FALSE(e.setCell(1, ColName, "a,b"));
    EXPECT_FALSE(e.setCell(1, ColModel, "a\"b"));
    EXPECT_EQ(e.cell(1, ColName), QStringLiteral("Φ190×12m"));
    EXPECT_TRUE(e.setCell(1, ColName, "  X"));
    EXPECT_FALSE(e.setCell(9, ColName, "X"));
}

TEST(MainMaterialEditor, MergedCellsJoinOnlyWhereTheLeftColumnJoins) {
    MainMaterialEditor e;
    e.load(sample());
    // Type merges rows 1-3; voltage rows 1-2 (row 3 is 400V); the name runs through rows 1-3
    // but only rows 1-2 merge, since row 3's voltage does not join.
    EXPECT_EQ(e.mergeSpans(), (std::vector<MergeSpan>{{1, ColType, 3}, {1, ColVoltage, 2}, {1, ColName, 2}}));
    e.load({});
    EXPECT_TRUE(e.mergeSpans().empty());
}

}  // namespace
