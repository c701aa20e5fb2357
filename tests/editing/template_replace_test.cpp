// Invariant: replacing a placed template puts the new library template where the old one
// stood (reference point, size, turn), keeps the group, sub-group, fill style, soil class
// and elevation and, for spans, the wire, the centred model text and the span label; every
// record after the group survives, moved by the change in size; and a replacement that
// cannot be made leaves the page exactly as it was.
#include "editing/editing_state.h"
#include "placed_templates_fixture.h"

#include "editing/edit_undo.h"
#include "editing/template_replace.h"
#include "support/page_door.h"

#include <cmath>

namespace {

// Writes a small template library, places templates from it on a page and replaces them through
// ReplaceTemplate, or through PlanReplacement followed by ApplyReplacements when several go at
// once. A placed template is a head record and its members in one run, with the head's LineStyle
// as the record count, so a template of another size shifts what follows. The head's Text is a
// comma-separated list that mixes values kept from the placed template with values taken from the
// library. Expected indexes therefore depend on the order of placing and on the sizes of both
// templates.
struct Replacing : PlacedTemplatesFixture {
    // Members are set up before the constructor body writes the library files, so this starts on
    // an empty path and is assigned again once the files exist.
    TemplateLookup library{QString()};
    Replacing() {
        writeLibrary();
        library = TemplateLookup(dir.path());
    }
    ReplaceOutcome replace(int h, const QString& oldName, const QString& newName, bool keepShape = false) {
        return ReplaceTemplate(cx, library, {h, oldName, newName, keepShape});
    }
    ElementList libraryTemplate(const QString& name) { return library.find(name)->records; }
};

TEST_F(Replacing, TheSameNameInEitherSlashFormChangesNothing) {
    const int h = place(libraryTemplate(QStringLiteral("JKLYJ-10/70")), {10000, 10000});
    const ElementList before = doc.PageElements;
    EXPECT_EQ(replace(h, QStringLiteral("JKLYJ-10/70"), QStringLiteral("JKLYJ-10/70")), ReplaceOutcome::SameName);
    // The first name uses the full-width slash, the form the template file names take because a
    // plain slash would separate directories. Both forms have to compare as one name.
    EXPECT_EQ(replace(h, QStringLiteral("JKLYJ-10／70"), QStringLiteral("JKLYJ-10/70")), ReplaceOutcome::SameName);
    EXPECT_EQ(doc.PageElements.Items, before.Items);
}

TEST_F(Replacing, APointTemplateTakesTheNewModelWhereTheOldOneStood) {
    // The template's reference point is {2000, 500} in the library, so this shift puts it at
    // {12000, 20500}.
    const int h = place(libraryTemplate(QStringLiteral("Z-12")), {10000, 20000});
    // The new list keeps the second, third, fifth and sixth fields (soil class 坚石, an empty field,
    // 1G and elevation 3.5). The model name, the code in the fourth field and the materials after
    // the sixth come from the library.
    TestPageRecords(doc)[h].Text = QStringLiteral("Z-12,坚石,,GT007,1G,3.5,TJ001[1G");
    TestPageRecords(doc)[h].SubGroupNo = 4;
    TestPageRecords(doc)[h].FillStyle = -17;
    // The number label is edited by hand here, to show that the placed text wins over the
    // library's. It is record h + 2 in the old template and h + 3 in the new one.
    TestPageRecords(doc)[h + 2].Text = QStringLiteral("N7");
    const int g = at(h).GroupNo;
    const int after = sentinel(QStringLiteral("后"));
    ASSERT_EQ(replace(h, QStringLiteral("Z-12"), QStringLiteral("NJ-12")), ReplaceOutcome::Replaced);
    EXPECT_EQ(at(h).Text, QStringLiteral("NJ-12,坚石,,GT009,1G,3.5,TJ008[2G,JY001[3G"));
    // The head's count must follow the new template, five records instead of four, or the group
    // would end one record too early.
    EXPECT_EQ(at(h).LineStyle, 5);
    EXPECT_EQ(at(h).Points[3], (WorldPoint{12000, 20500}));
    EXPECT_EQ(at(h).FillStyle, -17);
    for (int i = h; i < h + 5; ++i) {
        EXPECT_EQ(at(i).GroupNo, g);
        EXPECT_EQ(at(i).SubGroupNo, 4);
    }
    EXPECT_EQ(at(h + 1).Points[0], (WorldPoint{12000, 20500}));    // the new pole's circle on the old one
    EXPECT_EQ(at(h + 3).Text, QStringLiteral("N7"));                 // the number label kept
    EXPECT_EQ(at(h + 4).Text, QStringLiteral("NJ-12"));
    EXPECT_EQ(at(after + 1).Text, QStringLiteral("后"));             // one record more: the rest moved up
    EXPECT_EQ(pageCount(), after + 1);
}

TEST_F(Replacing, TheRecordsAfterTheGroupMoveEitherWayAndNoneIsLostOrDoubled) {
    const int first = place(libraryTemplate(QStringLiteral("NJ-12")), {0, 0});
    const int second = place(libraryTemplate(QStringLiteral("Z-12")), {8000, 0});
    std::vector<ElementRecord> tail;
    // at() is copied into the vector, so these stay as they were placed while the page records
    // move.
    for (int i = 0; i < 3; ++i) tail.push_back(at(sentinel(QString::number(i))));
    ASSERT_EQ(replace(first, QStringLiteral("NJ-12"), QStringLiteral("Z-12")), ReplaceOutcome::Replaced);
    // The first replacement went from five records to four, so the second head moved from 6 to 5.
    // This one grows from four to five, and the tail ends up back at record 10.
    ASSERT_EQ(replace(second - 1, QStringLiteral("Z-12"), QStringLiteral("NJ-12")), ReplaceOutcome::Replaced);
    ASSERT_EQ(pageCount(), 4 + 5 + 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(at(10 + i), tail[std::size_t(i)]);
    EXPECT_EQ(heads(), (std::vector<int>{1, 5}));
}

TEST_F(Replacing, ANameTheLibraryLacksLeavesThePageAsItWas) {
    const int h = place(libraryTemplate(QStringLiteral("LGJ-70/10")), {0, 0});
    TestPageRecords(doc)[h + 1].LineWidth = 20;   // a four-wire span: the toggle would apply
    const ElementList before = doc.PageElements;
    EXPECT_EQ(replace(h, QStringLiteral("LGJ-70/10"), QStringLiteral("LGJ-95/15")), ReplaceOutcome::NoNewTemplate);
    EXPECT_EQ(replace(h, QStringLiteral("无此模板"), QStringLiteral("LGJ-70/10")), ReplaceOutcome::NoOldTemplate);
    EXPECT_EQ(doc.PageElements.Items, before.Items);
    // Record h + 1 is a member, not a head, and the call refuses it before the names can matter.
    EXPECT_EQ(replace(h + 1, QStringLiteral("LGJ-70/10"), QStringLiteral("Z-12")), ReplaceOutcome::NotATemplate);
}

TEST_F(Replacing, TheModelTextsHeightRatioScalesTheNewTemplateByAWholeFactor) {
    struct Case {
        int placedHeight, factor;
    };
    // The new model text is 300 high at factor 1. Measured against 300 the placed heights give 2,
    // 1.4, 2.5 and 0.3, which become 2, 1, 2 and 1: fractions are not carried over, and the factor
    // does not fall below 1.
    for (const Case c : {Case{600, 2}, Case{420, 1}, Case{750, 2}, Case{90, 1}}) {
        // The records and the page count are held separately, so both are reset before the next
        // case places its template.
        TestPageRecords(doc).clear();
        doc.PageCounts[0] = 0;
        const int h = place(libraryTemplate(QStringLiteral("Z-12")), {0, 0});
        TestPageRecords(doc)[h + 3].Points[8].X = c.placedHeight;
        ASSERT_EQ(replace(h, QStringLiteral("Z-12"), QStringLiteral("NJ-12")), ReplaceOutcome::Replaced);
        const BoxRect& outer = at(h + 1).Box;
        EXPECT_EQ(outer.Right - outer.Left, 300 * c.factor) << c.placedHeight;
        EXPECT_EQ(at(h + 4).Points[8].X, 300 * c.factor) << c.placedHeight;
        // The reference point does not move at factor 2 either, so the scaling is done about that
        // point and not about the origin.
        EXPECT_EQ(at(h).Points[3], (WorldPoint{2000, 500})) << c.placedHeight;
    }
}

// A span placed turned by 30 degrees about its insertion point, then shifted.
struct TurnedSpan : Replacing {
    static constexpr double kTurn = 30 * 3.1415926535 / 180;
    // The rotation runs on a copy of the library records, from record 1 to Count, about {2000,
    // 500}, which is the centre of the wire. A skipRole other than -1 leaves the record with that
    // role out of the placed group.
    int place30(const QString& name, WorldPoint shift, int skipRole = -1) {
        ElementList t = libraryTemplate(name);
        WorldPoint c{2000, 500};
        RotateElements(cx, nullptr, t, 1, t.Count, {}, kTurn, c);
        return place(t, shift, skipRole);
    }
};

TEST_F(TurnedSpan, MembersBetweenThePointsKeepTheirTurnedOffsetFromThePlacedWire) {
    const int h = place30(QStringLiteral("JKLYJ-10/70"), {30000, 40000});
    // This confirms that the setup really is turned: the field holds tenths of a degree with the
    // sign reversed, so 30 degrees reads -300.
    ASSERT_EQ(at(h + 2).Points[9].X, -300);
    // The centre has to be read before the replacement, because afterwards record h + 1 is the new
    // wire.
    const WorldPoint wire = centreOf(at(h + 1).Box);
    ASSERT_EQ(replace(h, QStringLiteral("JKLYJ-10/70"), QStringLiteral("JKLYJ-10/95")), ReplaceOutcome::Replaced);
    ASSERT_EQ(at(h).LineStyle, 6);
    EXPECT_EQ(centreOf(at(h + 1).Box), wire);
    EXPECT_EQ(at(h + 2).Text, QStringLiteral("JKLYJ-10/95"));
    EXPECT_EQ(at(h + 3).Text, QStringLiteral("50"));
    // The library offsets from the wire's centre (2000, 500): straight up 300, and (1000, -200).
    const struct {
        int index;
        double dx, dy;
    } members[] = {{h + 4, 0, 300}, {h + 5, 1000, -200}};
    // Each offset is turned by 30 degrees and added to the placed wire's centre. For {0, 300} that
    // is about {-150, 260}, and for {1000, -200} about {966, 327}. The tolerance of 2 units covers
    // rounding to whole coordinates.
    for (const auto& m : members) {
        const double x = wire.X + m.dx * std::cos(kTurn) - m.dy * std::sin(kTurn);
        const double y = wire.Y + m.dx * std::sin(kTurn) + m.dy * std::cos(kTurn);
        const WorldPoint got = centreOf(at(m.index).Box);
        EXPECT_NEAR(got.X, x, 2) << m.index;
        EXPECT_NEAR(got.Y, y, 2) << m.index;
    }
}

TEST_F(TurnedSpan, ASpanWithoutItsSpanLabelLeavesTheNewLabelOut) {
    const int h = place30(QStringLiteral("JKLYJ-10/95"), {30000, 40000}, ElementRole::Span);
    const int after = sentinel(QStringLiteral("后"));
    // The library template has six records; leaving out the label makes five, and the placed head
    // already counts them so.
    ASSERT_EQ(at(h).LineStyle, 5);
    ASSERT_EQ(replace(h, QStringLiteral("JKLYJ-10/95"), QStringLiteral("JKLYJ-10/70")), ReplaceOutcome::Replaced);
    EXPECT_EQ(at(h).LineStyle, 4);   // the file's five records less the span label
    for (int i = h; i < h + 4; ++i) EXPECT_NE(at(i).Role, ElementRole::Span) << i;
    // The group shrinks from five records to four, which brings the sentinel down by one.
    EXPECT_EQ(at(after - 1).Text, QStringLiteral("后"));
}

TEST_F(Replacing, LgjSpansCountTheirWiresByTheWidthOfThePlacedWire) {
    const struct {
        int width;
        int subGroup;
        QString quantity;
        int expectedSubGroup;
        QString expectedQuantity;
    } cases[] = {
        {20, 5, QStringLiteral("3*L"), 1005, QStringLiteral("4*L")},
        {21, 1005, QStringLiteral("4*L"), 5, QStringLiteral("3*L")},
    };
    for (const auto& c : cases) {
        TestPageRecords(doc).clear();
        doc.PageCounts[0] = 0;
        const int h = place(libraryTemplate(QStringLiteral("JKLYJ-10/70")), {0, 0});
        // The old material Q1[13*L must vanish with the old template, and the new materials
        // B1[13*L and B2[0.3*L must come through untouched by the wire count.
        TestPageRecords(doc)[h].Text = QStringLiteral("JKLYJ-10/70,坚土,,DX010,") + c.quantity + QStringLiteral(",12.5,Q1[13*L");
        TestPageRecords(doc)[h].SubGroupNo = std::int16_t(c.subGroup);
        TestPageRecords(doc)[h + 1].LineWidth = std::int16_t(c.width);
        ASSERT_EQ(replace(h, QStringLiteral("JKLYJ-10/70"), QStringLiteral("LGJ-70/10")), ReplaceOutcome::Replaced);
        EXPECT_EQ(at(h).Text, QStringLiteral("LGJ-70/10,坚土,,W2,%1,12.5,B1[13*L,B2[0.3*L").arg(c.expectedQuantity))
            << c.width;
        EXPECT_EQ(at(h).SubGroupNo, c.expectedSubGroup) << c.width;
    }
}

TEST_F(Replacing, TheWireCountChangesOnlyTheMainQuantitysWholeFactor) {
    // Only the fifth field is changed; the same 3*L among the materials stays.
    EXPECT_EQ(WithWireCount(QStringLiteral("A,s,,C,3*LK,0,X[3*L"), true), QStringLiteral("A,s,,C,4*LK,0,X[3*L"));
    // The 3 in 13*L and in 0.3*L is part of a longer number, so neither becomes 4. A letter in
    // front, as in Y4*LV, does not prevent the change.
    EXPECT_EQ(WithWireCount(QStringLiteral("A,s,,C,13*L,0"), true), QStringLiteral("A,s,,C,13*L,0"));
    EXPECT_EQ(WithWireCount(QStringLiteral("A,s,,C,0.3*L,0"), true), QStringLiteral("A,s,,C,0.3*L,0"));
    EXPECT_EQ(WithWireCount(QStringLiteral("A,s,,C,Y4*LV,0"), false), QStringLiteral("A,s,,C,Y3*LV,0"));
    // A list too short to have a fifth field comes back as it was.
    EXPECT_EQ(WithWireCount(QStringLiteral("A,s"), true), QStringLiteral("A,s"));
}

TEST_F(Replacing, ALowVoltageModelMarksTheGroupFourWire) {
    writeTemplate(QStringLiteral("元素/2.线路/JKLYJ-1／70.mx"),
                  span(QStringLiteral("JKLYJ-1/70"), QStringLiteral("JKLYJ-1/70,普通土,,DX020,4*LV,0"), {}));
    const int h = place(libraryTemplate(QStringLiteral("JKLYJ-10/70")), {0, 0});
    TestPageRecords(doc)[h].SubGroupNo = 3;
    ASSERT_EQ(replace(h, QStringLiteral("JKLYJ-10/70"), QStringLiteral("JKLYJ-1/70")), ReplaceOutcome::Replaced);
    // The sub-group number 3 is kept and 1000 is added to it as the four-wire mark.
    EXPECT_EQ(at(h).SubGroupNo, 1003);
}

TEST_F(Replacing, AShortNewListGetsEmptyCodeFieldsAndOneOfIt) {
    const int h = place(libraryTemplate(QStringLiteral("Z-12")), {0, 0});
    TestPageRecords(doc)[h].Text = QStringLiteral("Z-12,松砂石,,GT007,1G,7");
    ASSERT_EQ(replace(h, QStringLiteral("Z-12"), QStringLiteral("D-12")), ReplaceOutcome::Replaced);
    // The kept soil class and elevation still land in the second and sixth fields, so the missing
    // ones in between have to be filled. The code is left empty, and the quantity is 1 rather than
    // the old 1G.
    EXPECT_EQ(at(h).Text, QStringLiteral("D-12,松砂石,,,1,7"));
}

TEST_F(Replacing, KeepingTheShapeChangesOnlyTheListAndTheModelText) {
    const int h = place(libraryTemplate(QStringLiteral("Z-12")), {5000, 5000});
    TestPageRecords(doc)[h].Text = QStringLiteral("Z-12,坚石,x,GT007,2G,9.5,TJ001[1G");
    const ElementList before = doc.PageElements;
    // With the last argument true the placed records stay: the list and the model text change, but
    // NJ-12's fifth record is not brought in.
    ASSERT_EQ(replace(h, QStringLiteral("Z-12"), QStringLiteral("NJ-12"), true), ReplaceOutcome::Replaced);
    EXPECT_EQ(at(h).Text, QStringLiteral("NJ-12,坚石,x,GT009,2G,9.5,TJ008[2G,JY001[3G"));
    EXPECT_EQ(at(h + 3).Text, QStringLiteral("NJ-12"));
    // The model text changes its wording while its anchor stays where it was placed.
    EXPECT_EQ(at(h + 3).Points[1], before[h + 3].Points[1]);
    EXPECT_EQ(at(h + 1), before[h + 1]);
    EXPECT_EQ(pageCount(), before.Count);
}

TEST_F(Replacing, AStaleLargerSelectionNeverOverwritesTheRecordsAfterTheGroup) {
    const int h = place(libraryTemplate(QStringLiteral("Z-12")), {0, 0});
    const int after = sentinel(QStringLiteral("后"));
    ClearSelection(ed);
    for (int i = 1; i <= pageCount(); ++i) {
        ed.Selection.append(at(i));
        // The selection holds five records, one more than the old group, and its indexes point
        // elsewhere. Writing it back over the group would reach the sentinel.
        ed.SelectedIndexes.push_back(i + 100);   // a selection of other records
    }
    ASSERT_EQ(replace(h, QStringLiteral("Z-12"), QStringLiteral("NJ-12")), ReplaceOutcome::Replaced);
    EXPECT_EQ(at(after + 1).Text, QStringLiteral("后"));
}

TEST_F(Replacing, ASelectionOfTheGroupHoldsTheNewGroupAfterwards) {
    const int h = place(libraryTemplate(QStringLiteral("Z-12")), {0, 0});
    sentinel(QStringLiteral("后"));
    ClearSelection(ed);
    for (int i = h; i < h + 4; ++i) {
        ed.Selection.append(at(i));
        ed.SelectedIndexes.push_back(i);
    }
    ASSERT_EQ(replace(h, QStringLiteral("Z-12"), QStringLiteral("NJ-12")), ReplaceOutcome::Replaced);
    // Four records were selected and five must be now. The copies and their indexes are checked
    // slot by slot from 1, since later edits pair the two by position.
    ASSERT_EQ(ed.Selection.Count, 5);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(ed.SelectedIndexes[std::size_t(k)], h + k - 1);
        EXPECT_EQ(ed.Selection[k], at(h + k - 1));
    }
}

TEST_F(Replacing, ManyReplacementsAtOnceShiftKeptIndexesLikeTheRecords) {
    std::vector<int> placed;
    for (int k = 0; k < 4; ++k) placed.push_back(place(libraryTemplate(QStringLiteral("Z-12")), {k * 5000, 0}));
    std::vector<TemplateReplacement> plans;
    // Both plans are made while the page is unchanged, so their head indexes refer to the same
    // numbering; ApplyReplacements has to allow for the shift the first one causes.
    for (int h : {placed[0], placed[2]}) {
        TemplateReplacement p;
        ASSERT_EQ(PlanReplacement(cx, library, {h, QStringLiteral("Z-12"), QStringLiteral("NJ-12"), false}, p),
                  ReplaceOutcome::Replaced);
        plans.push_back(std::move(p));
    }
    ApplyReplacements(cx, plans);
    // The heads stood at 1, 5, 9 and 13. Replacing the first and third adds one record each, so
    // the second moves by 1 and the fourth by 2.
    EXPECT_EQ(heads(), (std::vector<int>{1, 6, 10, 15}));
    EXPECT_EQ(ShiftedIndex(placed[1], plans), 6);
    EXPECT_EQ(ShiftedIndex(placed[3], plans), 15);
    // Index 11 lies inside a replaced group, where old and new members do not match one to one, so
    // it maps to the new head, 9 + 1 = 10.
    EXPECT_EQ(ShiftedIndex(placed[2] + 2, plans), 10);
    // Two names are looked up many times but each file is read once.
    EXPECT_EQ(library.filesRead(), 2);
}

// Ctrl+Z puts the page back as it was, whether the new template is larger or smaller, and
// one replace of many templates at once is one step.
TEST_F(Replacing, OneUndoStepTakesAReplacementBackEitherWay) {
    const struct {
        const char *from, *to;
    } cases[] = {{"Z-12", "NJ-12"}, {"NJ-12", "Z-12"}};
    for (const auto& c : cases) {
        TestPageRecords(doc).clear();
        doc.PageCounts[0] = 0;
        // The last check expects no undo step to be left, so each case starts with an empty list
        // of steps.
        ed.EditSteps.clear();
        const QString from = QString::fromUtf8(c.from), to = QString::fromUtf8(c.to);
        const int h = place(libraryTemplate(from), {0, 0});
        const int h2 = place(libraryTemplate(from), {8000, 0});
        sentinel(QStringLiteral("后"));
        const ElementList before = doc.PageElements;
        const int countBefore = pageCount();
        std::vector<TemplateReplacement> plans(2);
        ASSERT_EQ(PlanReplacement(cx, library, {h, from, to}, plans[0]), ReplaceOutcome::Replaced);
        ASSERT_EQ(PlanReplacement(cx, library, {h2, from, to}, plans[1]), ReplaceOutcome::Replaced);
        ApplyReplacements(cx, plans);
        // If the record count did not change, the undo below would not be tested on shifted
        // records.
        ASSERT_NE(pageCount(), countBefore) << c.from;
        ASSERT_TRUE(UndoLastEdit(cx)) << c.from;
        ASSERT_EQ(pageCount(), countBefore);
        for (int i = 1; i <= countBefore; ++i) EXPECT_EQ(at(i), before[i]) << c.from << " record " << i;
        // Nothing is left to undo, which shows that both replacements were stored as a single
        // step.
        EXPECT_FALSE(UndoLastEdit(cx));
    }
}

}  // namespace
