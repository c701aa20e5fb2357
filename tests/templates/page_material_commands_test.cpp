// Invariant: the page-wide material commands change exactly the heads they name and only
// the field they set: each head keeps its own construction status, the "[-" and class letter
// of its entries, its civil fields, and the whole of its list when its library template is
// missing; jointly erected heads are found in pairs; each command steps its progress head by
// head and, once stopped, gives no change at all.
#include "templates/page_material_commands.h"

#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Checks commands that rewrite template heads across a whole page. Page builds the element list in
// memory, and the commands leave it alone and return a list of index and text pairs, which apply()
// writes back; a test that skips apply() still has the original page. Head texts are
// comma-separated: name, soil, a third field, main material code, main quantity, elevation, then
// entries of the form code[quantity, with civil fields after a "?". The expected texts show which
// of these parts each command may touch.
struct Page {
    ElementList list;
    int head(const QString& text, int connectingLines = 0, int role = ElementRole::Ordinary) {
        ElementRecord h;
        h.Kind = ElementKind::TemplateHead;
        h.Role = std::int16_t(role);
        h.Text = text;
        // Taken before the append, so the group number equals the index the head is about to get;
        // the connecting lines reuse it and so belong to this head.
        h.GroupNo = list.Count + 1;
        list.append(h);
        // Read before the lines are added, because afterwards the count would point at the last
        // line and not at the head.
        const int at = list.Count;
        for (int i = 0; i < connectingLines; ++i) {
            ElementRecord l;
            l.Kind = ElementKind::Line;
            l.Role = ElementRole::ConnectingLine;
            l.GroupNo = h.GroupNo;
            list.append(l);
        }
        return at;
    }
    QString text(int i) const { return list[i].Text; }
    void apply(const PageTextChanges& changes) {
        // Only texts are replaced, so indexes stay valid from one change to the next and for later
        // commands on the same page.
        for (const PageTextChange& c : changes) list[c.index].Text = c.text;
    }
};

// Row 0 stands for the captions and row 1 for the main material with quantity 3 and class 计工,
// which MainQuantityValue joins to "3G". The given entries start at row 2.
AdjustGrid gridOf(std::vector<std::array<QString, 4>> entries) {   // reference, code, quantity, class
    using namespace AdjustColumn;
    AdjustGrid g;
    g.rows.assign(2, AdjustRow{});
    g.at(1, Quantity) = "3";
    g.at(1, Class) = QStringLiteral("计工");
    for (const auto& e : entries) {
        AdjustRow r{};
        r[Reference] = e[0];
        r[Code] = e[1];
        r[Quantity] = e[2];
        r[Class] = e[3];
        g.rows.push_back(r);
    }
    return g;
}

TEST(PageMaterialCommands, MainQuantityKeepsEachHeadsStatus) {
    // The five heads cover a plain quantity, a status letter, a minus with status and civil
    // fields, a name that merely begins with T-12, and a head too short to have a quantity field.
    Page p;
    const int a = p.head("T-12,,,A001,1G,0,B1[1");
    const int b = p.head("T-12,,,A001,Y1G,0");
    const int c = p.head("T-12,,,A001,-Y2M,0?1?2");
    const int d = p.head("T-120,,,A001,1G,0");
    const int e = p.head("T-12,,,A001");
    const QString Q = MainQuantityValue(gridOf({}));
    EXPECT_EQ(Q, "3G");
    EXPECT_EQ(UnifyMainQuestion("T-12", Q), QStringLiteral("确认将所有模板「T-12」主材数量统一设置为「3G」吗?"));
    p.apply(UnifyMainQuantity(p.list, p.list.Count, "T-12", Q));
    EXPECT_EQ(p.text(a), "T-12,,,A001,3G,0,B1[1");
    EXPECT_EQ(p.text(b), "T-12,,,A001,Y3G,0");
    // "-Y2M" becomes "-Y3G": the minus and Y stay, number and class letter are replaced, and the
    // civil fields behind the elevation are not touched.
    EXPECT_EQ(p.text(c), "T-12,,,A001,-Y3G,0?1?2");
    EXPECT_EQ(p.text(d), "T-120,,,A001,1G,0");
    EXPECT_EQ(p.text(e), "T-12,,,A001");
    // The adjusted head's own status does not travel.
    EXPECT_EQ(WithMainQuantity("T,,,A,1G,0", "Y3G"), "T,,,A,3G,0");
    // The rule differs for C and D: the head's C is not kept and the D of the new value is, so
    // "C1G" with "D2" gives "D2".
    EXPECT_EQ(WithMainQuantity("T,,,A,C1G,0", "D2"), "T,,,A,D2,0");
}

TEST(PageMaterialCommands, OwnItemListTakesAddedRowsAndQuotaRowsAfterThem) {
    // An empty reference marks an added row. X7 has a reference of 1 and still gets in, because
    // the added row B9 stands before it; every item is written with the "[-" mark.
    EXPECT_EQ(OwnItemsList(gridOf({{"", "B9", "2", QStringLiteral("计工")},
                                   {"1", "X7", "D2", ""},
                                   {"", "B8", "1", QStringLiteral("无工")}})),
              "B9[-2G,X7[-D2,B8[-1M");
    // The same two rows in the other order: X7 now comes before any added row and is left out.
    EXPECT_EQ(OwnItemsList(gridOf({{"1", "X7", "D2", ""}, {"", "B9", "2", QStringLiteral("计工")}})), "B9[-2G");
    EXPECT_EQ(OwnItemsList(gridOf({{"2", "B2", "2", ""}})), QString());
}

TEST(PageMaterialCommands, OwnItemsReplaceWhatFollowsTheStandard) {
    Page p;
    // With a standard length of 7, "B2[2G" is the seventh field and the last one of the standard;
    // "B7[-1" is the own item to be replaced.
    const int a = p.head("T-12,,,A001,1G,0,B2[2G,B7[-1");
    // This list is exactly as long as the standard, so nothing is cut and the new items are simply
    // added.
    const int b = p.head("T-12,,,A001,Y1G,0,B2[Y2G");
    const int gone = p.head("T-12X,,,A001,1G,0,B2[2G,B7[-1");
    // Five fields are fewer than the standard's seven, so the head is left as it is.
    const int shorter = p.head("T-12,,,A001,1G");
    // Stands in for reading the library template. No value means the template is missing, which is
    // different from a length of 0: without a length there is no telling where the own items
    // begin.
    const StandardLength standard = [](const QString& name) -> std::optional<int> {
        if (name == "T-12") return 7;
        return std::nullopt;
    };
    p.apply(UnifyOwnItems(p.list, p.list.Count, "T-12", "B9[-2G", standard));
    EXPECT_EQ(p.text(a), "T-12,,,A001,1G,0,B2[2G,B9[-2G");
    EXPECT_EQ(p.text(b), "T-12,,,A001,Y1G,0,B2[Y2G,B9[-2G");
    EXPECT_EQ(p.text(shorter), "T-12,,,A001,1G");
    // An empty item list removes the own items: the head is cut back to its seven standard fields,
    // without a trailing comma.
    p.apply(UnifyOwnItems(p.list, p.list.Count, "T-12", QString(), standard));
    EXPECT_EQ(p.text(a), "T-12,,,A001,1G,0,B2[2G");
    EXPECT_EQ(UnifyOwnItemsQuestion("T-12", ""), QStringLiteral("确认将所有模板「T-12」自维附材去掉吗?"));
    // A head whose library template is missing keeps its whole list.
    p.apply(UnifyOwnItems(p.list, p.list.Count, "T-12X", QString(), standard));
    EXPECT_EQ(p.text(gone), "T-12X,,,A001,1G,0,B2[2G,B7[-1");
}

TEST(PageMaterialCommands, JointlyErectedHeadsComeInPairs) {
    Page p;
    // The connecting lines behind this head tie it to the next ordinary head, so the pair is a and
    // b; C has no lines of its own and is not part of it.
    const int a = p.head("A,,,x,1,0", 2);
    const int b = p.head("B,,,x,1,0");
    p.head("C,,,x,1,0");
    p.head("L,,,x,1,0", 0, ElementRole::MainModel);   // not an ordinary head: not visited
    EXPECT_EQ(JointlyErectedHeads(p.list, p.list.Count, QString()), (std::vector<int>{a, b}));

    Page q;
    // The name filter works on members of pairs: the first S is paired with X and is returned
    // alone, X fails the name, and the second S has the name but no pair.
    const int s1 = q.head("S,,,x,1,0", 2);
    q.head("X,,,x,1,0");
    const int s2 = q.head("S,,,x,1,0");
    EXPECT_EQ(JointlyErectedHeads(q.list, q.list.Count, "S"), (std::vector<int>{s1}));

    // A standard of six fields means no standard entries, so the own item goes right behind the
    // elevation.
    const StandardLength six = [](const QString&) { return std::optional<int>(6); };
    q.apply(UnifyJointOwnItems(q.list, q.list.Count, "S", "B9[-1", six));
    EXPECT_EQ(q.text(s1), "S,,,x,1,0,B9[-1");
    EXPECT_EQ(q.text(s2), "S,,,x,1,0");
    EXPECT_EQ(UnifyJointQuestion(""), QStringLiteral("确认将所有同杆架设模板自维附材统一设置为当前标准吗?"));
}

TEST(PageMaterialCommands, OneEntryQuantityKeepsMarksAndClass) {
    // The rows show in turn that other codes are left alone, that the entry's place does not
    // matter, that only the first of two equal codes changes, that civil fields stay, and that a
    // code must match as a whole: XB002 is not B002.
    const struct {
        const char* in;
        const char* q;
        const char* out;
    } cases[] = {
        {"T,,,A,1,0,B002[2G,B003[-4M", "5", "T,,,A,1,0,B002[5G,B003[-4M"},
        {"T,,,A,1,0,B003[-4M,B002[2G", "5", "T,,,A,1,0,B003[-4M,B002[5G"},
        {"T,,,A,1,0,B002[-Y2G,B002[7", "5", "T,,,A,1,0,B002[-Y5G,B002[7"},
        {"T,,,A,1,0,B002[2?1?2", "5", "T,,,A,1,0,B002[5?1?2"},
        {"T,,,A,1,0,XB002[2", "5", "T,,,A,1,0,XB002[2"},
    };
    // An empty result means nothing to change, so the input itself is then the expected text.
    for (const auto& c : cases)
        EXPECT_EQ(WithEntryQuantity(c.in, "B002", c.q).value_or(c.in), QString::fromUtf8(c.out)) << c.in;

    Page p;
    const int a = p.head("T,,,A,1,0,B002[2G");
    const int b = p.head("U,,,A,1,0,B002[1");
    const int c = p.head("U,,,A,1,0,B003[1");
    // An empty template name takes in every template, so T and U both change; the head without a
    // B002 entry keeps its text.
    p.apply(UnifyEntryQuantity(p.list, p.list.Count, QString(), "B002", "5"));
    EXPECT_EQ(p.text(a), "T,,,A,1,0,B002[5G");
    EXPECT_EQ(p.text(b), "U,,,A,1,0,B002[5");
    EXPECT_EQ(p.text(c), "U,,,A,1,0,B003[1");
    EXPECT_EQ(UnifyEntryQuestion("", QStringLiteral("横担"), "5"),
              QStringLiteral("确认将所有模板中的附材[横担]数量统一设置为「5」吗?"));
    EXPECT_EQ(UnifyEntryQuestion("T", QStringLiteral("横担"), "5"),
              QStringLiteral("确认将所有模板「T」中的附材[横担]数量统一设置为「5」吗?"));
}

TEST(PageMaterialCommands, SoilGoesIntoEveryHeadWithThreeFields) {
    Page p;
    // The soil is the second field. "L,,x" has the three fields needed and gets one, while "Q,"
    // has only two and is skipped.
    const int a = p.head(QStringLiteral("T,普通土,,A,1,0"));
    const int b = p.head("L,,x");
    const int c = p.head("Q,");
    p.apply(UnifySoil(p.list, p.list.Count, QStringLiteral("坚土")));
    EXPECT_EQ(p.text(a), QStringLiteral("T,坚土,,A,1,0"));
    EXPECT_EQ(p.text(b), QStringLiteral("L,坚土,x"));
    EXPECT_EQ(p.text(c), "Q,");
    EXPECT_EQ(UnifySoilQuestion(QStringLiteral("坚土")), QStringLiteral("确认将所有杆塔土质统一设置为「坚土」吗?"));
}

// Every command over the same page: with its progress left alone it gives what it gives
// without one, the progress counting the heads it visits; stopped at the second head it
// gives nothing, though the first head it visited would have changed.
TEST(PageMaterialCommands, AStoppedCommandGivesNoChange) {
    // Four equal heads, the first and third with connecting lines, form two pairs. The joint
    // command therefore visits as many heads as the others, and each command has something to
    // change in every head.
    Page p;
    p.head(QStringLiteral("T,普通土,,A,1G,0,B002[2G,B7[-1"), 2);
    p.head(QStringLiteral("T,普通土,,A,1G,0,B002[2G,B7[-1"));
    p.head(QStringLiteral("T,普通土,,A,1G,0,B002[2G,B7[-1"), 2);
    p.head(QStringLiteral("T,普通土,,A,1G,0,B002[2G,B7[-1"));
    const StandardLength seven = [](const QString&) { return std::optional<int>(7); };
    using Command = std::function<PageTextChanges(ProgressScope*)>;
    // The commands read the page by reference and their changes are never applied, so each one
    // starts from the same texts.
    const struct {
        const char* name;
        Command run;
        // Serves twice: as the number of changes expected and as the total the progress must
        // report.
        int heads;
    } commands[] = {
        {"main", [&](ProgressScope* s) { return UnifyMainQuantity(p.list, p.list.Count, "T", "3G", s); }, 4},
        {"own", [&](ProgressScope* s) { return UnifyOwnItems(p.list, p.list.Count, "T", "B9[-2G", seven, s); }, 4},
        {"joint", [&](ProgressScope* s) { return UnifyJointOwnItems(p.list, p.list.Count, "", "B9[-2G", seven, s); }, 4},
        {"entry", [&](ProgressScope* s) { return UnifyEntryQuantity(p.list, p.list.Count, "", "B002", "5", s); }, 4},
        {"soil", [&](ProgressScope* s) { return UnifySoil(p.list, p.list.Count, QStringLiteral("坚土"), s); }, 4},
    };
    for (const auto& c : commands) {
        // The run without progress is the yardstick for the run with it.
        const PageTextChanges whole = c.run(nullptr);
        ASSERT_EQ(int(whole.size()), c.heads) << c.name;
        ScriptedPrompts going;
        {
            // The inner block ends the scope before the checks below, since the end of the
            // progress is counted when the scope is destroyed.
            ProgressScope progress(going, kPageTemplatesProgress, 0);
            EXPECT_EQ(c.run(&progress), whole) << c.name;
        }
        ASSERT_FALSE(going.progress.empty());
        EXPECT_EQ(going.progress.back().what, QStringLiteral("正在修改模板，请稍等..."));
        EXPECT_EQ(going.progress.back().total, c.heads) << c.name;
        // Progress is reported ahead of each head, with the number already finished, so the last
        // report for four heads reads 3 of 4.
        EXPECT_EQ(going.progress.back().done, c.heads - 1) << c.name;
        EXPECT_EQ(going.progressEnded, 1);

        ScriptedPrompts stopping;
        // Stops at the report with done equal to 1, when one head has been handled and the second
        // is about to start.
        stopping.stopProgressAt = 1;
        ProgressScope progress(stopping, kPageTemplatesProgress, 0);
        // The change already worked out for the first head must be dropped too; returning it would
        // leave the page half converted.
        EXPECT_TRUE(c.run(&progress).empty()) << c.name;
        EXPECT_EQ(stopping.progress.back().done, 1) << c.name;
        EXPECT_FALSE(progress.going());
    }
}

}  // namespace
