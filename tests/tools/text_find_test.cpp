// Invariant: find and replace touch ordinary texts only, count what they really changed,
// never leave a text empty or turn an empty search into a change, delete only loose texts
// (with a backup), and say what they did in the messages the user reads.
#include "editing/delete_undo.h"
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "editing/tool_palette.h"
#include "tools/text_find.h"
#include "tools/text_fixture.h"
#include "support/page_door.h"

namespace {

// The tests drive the panel as a user does: find fills its fields, press runs a button, and
// lastMessage reads the result. The constructor selects the find tool first, so each test starts
// with it active.
struct TextFindTest : TextFixture {
    TextFindTest() { subTool(TextSubTool::FindReplace); }
    // Only fills the fields; nothing is searched until a button is pressed. The defaults matter: a
    // call with one argument also clears the replacement and unticks whole-text matching left by
    // an earlier call.
    void find(const QString& f, const QString& r = {}, bool whole = false) {
        ts.Find.Text4[0].Caption = f;
        ts.Find.Text4[1].Caption = r;
        ts.Find.Check3[0].Value = whole;
    }
    void press(int button) { Command1_Click(cx, tr, ts, button); }
    QString lastMessage() const { return prompts.shown.empty() ? QString() : prompts.shown.back().text; }
};

// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores. The replaced field counts changed texts, not occurrences: "A-A" has two hits and
// counts 1.
struct ReplaceCase {
    const char* name;
    QString text, find, replacement;
    bool whole;
    QString expected;
    int replaced;
};
class ReplaceTest : public TextFindTest, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(ReplaceTest, ReplacesInTheCurrentHit) {
    const ReplaceCase& c = GetParam();
    const int a = addText(c.text, {500, 3500});
    find(c.find, c.replacement, c.whole);
    // The hit is set by hand, so the replacement is tested without a search before it.
    ts.FindHit = a;
    danbutihuan(cx, ts, c.find, c.replacement, 1);
    EXPECT_EQ(page(a).Text, c.expected);
    EXPECT_EQ(ts.ReplacedCount, c.replaced);
    EXPECT_EQ(page(a).Kind, ElementKind::Text);
    // Measuring a copy again must give the same points, which shows that the stored text was
    // measured anew after its characters changed.
    ElementRecord remeasured = page(a);
    MeasureTextElement(remeasured, *ts.Metrics, view.transform());
    EXPECT_EQ(remeasured.Points, page(a).Points);
}
// In each_once the replacement contains the search text, so inserted characters must not be
// searched again, or "A-A" would keep growing. In never_blank a lone space would remain, which is
// refused like an empty text. With whole ticked and no replacement, "abcd" still loses "abc",
// though the two are not equal.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceTest,
    ::testing::Values(ReplaceCase{"each_once", "A-A", "A", "AA", false, "AA-AA", 1},
                      ReplaceCase{"never_empty", "abc", "abc", "", false, "abc", 0},
                      ReplaceCase{"never_blank", "abc ", "abc", "", false, "abc ", 0},
                      ReplaceCase{"removes_part", "abcd", "abc", "", false, "d", 1},
                      ReplaceCase{"whole_equal", "abc", "abc", "x", true, "x", 1},
                      ReplaceCase{"whole_with_empty_acts_as_part", "abcd", "abc", "", true, "d", 1},
                      ReplaceCase{"same_text", "abc", "b", "b", false, "abc", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The head counts two records, itself and the text added after it, and closeGroup is not called,
// so its box is out of date until the tool is left.
TEST_F(TextFindTest, LeavingMendsGroupBoxesAsOneUndoStep) {
    const int h = add(head(ElementKind::TemplateHead, 2, QStringLiteral("模板")));
    addText(QStringLiteral("abc"), {500, 3500});
    const ElementRecord stale = page(h);   // its box is not yet its member's
    qingchu_pingmu(cx);                    // another tool is chosen
    EXPECT_EQ(page(h).Box, page(h + 1).Box) << "the head's box is its member's";
    ASSERT_TRUE(UndoLastEdit(cx)) << "the mend is a change of the page like any other";
    EXPECT_EQ(page(h), stale);
}

TEST_F(TextFindTest, OtherRolesAreNeverFoundOrReplaced) {
    // The number label contains the search text and comes first on the page, so a search that
    // ignored roles would stop at it.
    const int number = addText(QStringLiteral("abc1"), {500, 3500}, ElementRole::Number);
    const int plain = addText(QStringLiteral("xabc"), {500, 1500});
    find(QStringLiteral("abc"), QStringLiteral("Z"));
    press(FindButton::FindNext);
    EXPECT_EQ(ts.FindHit, plain);
    press(FindButton::ReplaceAll);
    EXPECT_EQ(page(number).Text, QStringLiteral("abc1"));
    EXPECT_EQ(page(plain).Text, QStringLiteral("xZ"));
    EXPECT_EQ(lastMessage(), QStringLiteral("共替换了 1 处"));
}

TEST_F(TextFindTest, NoHitMessagesCountTheHitsAndReplacements) {
    find(QStringLiteral("无"));
    press(FindButton::FindNext);
    EXPECT_EQ(lastMessage(), QStringLiteral("已经搜索全部页面,没有发现!"));
    EXPECT_EQ(prompts.shown.back().title, QStringLiteral("完成搜索!"));

    for (int i = 0; i < 3; ++i) addText(QStringLiteral("甲") + QString::number(i), {500, 3500 - 1000 * i});
    find(QStringLiteral("甲"), QStringLiteral("乙"));
    press(FindButton::FindNext);
    // The count runs 1 for the first find, 2 for the hit found after this replacement, 3 for the
    // next find. The fourth search finds nothing, reports 3 and 1, and resets the hit to 0. The
    // second text was found but passed over, so it keeps its old character.
    press(FindButton::Replace);   // replaces the first, finds the second
    press(FindButton::FindNext);
    EXPECT_EQ(ts.FindCount, 3);
    press(FindButton::FindNext);
    EXPECT_EQ(lastMessage(), QStringLiteral("共查找到 3 处,替换了 1 处"));
    EXPECT_EQ(ts.FindHit, 0);
    EXPECT_EQ(page(1).Text, QStringLiteral("乙0"));
    EXPECT_EQ(page(2).Text, QStringLiteral("甲1"));
}

TEST_F(TextFindTest, AnEmptySearchOrReplacementChangesNothing) {
    const int a = addText(QStringLiteral("abc"), {500, 3500});
    const ElementRecord before = page(a);
    find(QString(), QStringLiteral("x"));
    for (int b : {0, 1, 2, 3, 4}) press(b);
    find(QStringLiteral("abc"), QString());
    press(FindButton::ReplaceAll);   // nothing, not even a message
    EXPECT_TRUE(prompts.shown.empty());
    // These calls go past the panel's buttons, so the replacing functions must refuse an empty
    // search themselves. The whole record is compared, so even a new measurement that altered it
    // would show.
    ts.FindHit = a;
    danbutihuan(cx, ts, QString(), QString(), 1);
    quanbutihuan(cx, ts, QString(), QStringLiteral("x"), 2);
    EXPECT_EQ(page(a), before);
    EXPECT_EQ(count(), 1);
}

TEST_F(TextFindTest, ReplaceAllIsOneUndoStep) {
    const int a = addText(QStringLiteral("旧一"), {500, 3500});
    const int b = addText(QStringLiteral("旧二"), {500, 1500});
    const ElementRecord ra = page(a), rb = page(b);
    find(QStringLiteral("旧"), QStringLiteral("新"));
    press(FindButton::ReplaceAll);
    EXPECT_EQ(page(a).Text, QStringLiteral("新一"));
    EXPECT_EQ(page(b).Text, QStringLiteral("新二"));
    // A single undo must bring back both texts, and the full records are compared, so their
    // geometry has to return along with the characters.
    ASSERT_TRUE(UndoLastEdit(cx));
    EXPECT_EQ(page(a), ra);
    EXPECT_EQ(page(b), rb);
}

// Five records shrink to three: the loose texts at 1 and 5 go, and the head, its member and "删除"
// move up to 1, 2 and 3. "删除" stays although whole-text matching is off, because deletion takes
// only texts equal to the search.
TEST_F(TextFindTest, DeleteAllRemovesLooseEqualTextsWithABackupAndLeavesTemplateMembers) {
    addText(QStringLiteral("删"), {500, 3500});
    const int h = add(head(ElementKind::TemplateHead, 2, QStringLiteral("模板")));
    const int member = addText(QStringLiteral("删"), {500, 2500});
    TestPageRecords(doc)[member].GroupNo = TestPageRecords(doc)[h].GroupNo;
    closeGroup(h);
    addText(QStringLiteral("删除"), {500, 1500});
    addText(QStringLiteral("删"), {500, 500});
    find(QStringLiteral("删"));
    press(FindButton::DeleteAll);
    ASSERT_EQ(count(), 3);
    EXPECT_EQ(page(1).Kind, ElementKind::TemplateHead);
    EXPECT_EQ(page(2).Text, QStringLiteral("删"));
    EXPECT_EQ(page(3).Text, QStringLiteral("删除"));
    EXPECT_TRUE(QFile::exists(DeleteBackupPath(appDir.path(), 1)));
    EXPECT_TRUE(cx.panels.shzp[PanelId::FindText]);
}

TEST_F(TextFindTest, PanelKeysPressTheButtonsAndCtrlFSwitchesToTextFindAndBack) {
    const int a = addText(QStringLiteral("甲"), {500, 3500});
    find(QStringLiteral("甲"), QStringLiteral("乙"));
    EXPECT_TRUE(FindPanel_KeyPress(cx, tr, ts, 'c'));
    EXPECT_EQ(ts.FindHit, a);
    EXPECT_TRUE(FindPanel_KeyPress(cx, tr, ts, 'F'));
    EXPECT_TRUE(ts.Find.Check3[0].Value);
    EXPECT_FALSE(FindPanel_KeyPress(cx, tr, ts, 'q'));
    // Enter replaces the hit that 'c' found. Whole-text matching is on since 'F', and the text
    // equals the search, so it is still changed.
    EXPECT_TRUE(FindPanel_KeyPress(cx, tr, ts, 13));
    EXPECT_EQ(page(a).Text, QStringLiteral("乙"));

    // The panel is hidden, another tool is active and the title is a different one, so the first
    // toggle has to set all of these. The second must return to the tool group and the sub-tool 3
    // chosen here.
    cx.panels.shzp[PanelId::FindText] = false;
    ed.ToolGroup = ToolGroupId::Lines;
    ed.SubTool = 3;
    ts.Find.Label7.Caption = QStringLiteral("查找、替换模板");
    ToggleFindPanel(cx, ts);
    EXPECT_TRUE(cx.panels.shzp[PanelId::FindText]);
    EXPECT_EQ(ed.ToolGroup, ToolGroupId::Text);
    EXPECT_EQ(ed.SubTool, TextSubTool::FindReplace);
    EXPECT_EQ(ts.Find.Label7.Caption, kFindPanelTitle);
    EXPECT_TRUE(ts.Find.Text4[0].Caption.isEmpty());
    ToggleFindPanel(cx, ts);
    EXPECT_FALSE(cx.panels.shzp[PanelId::FindText]);
    EXPECT_EQ(ed.ToolGroup, ToolGroupId::Lines);
    EXPECT_EQ(ed.SubTool, 3);
}

}  // namespace
