// Invariant: the template search finds exactly the placed templates of the find name whose
// number lies in the range (same prefix and suffix, both bounds inclusive), one after the
// other without wrapping round; replacing all of them leaves none of the name, loses no
// record, reads each library file once, and a band limits it to the heads it caught.
#include "editing/editing_state.h"
#include "placed_templates_fixture.h"

#include "model/page_store.h"
#include "quantities/template_find.h"
#include "support/page_door.h"

#include <functional>

namespace {

// Checks the splitting of a number label first, then a search, mark and replace cycle run on a
// page laid out by the Finding fixture. Its poleLine places numbered poles with spans between them
// and keeps the pole heads' record indexes in poles, which the tests compare with what the search
// returns. The search position lives in the shared state, so the order of calls within a test
// matters. A replacement can lengthen a template, so indexes noted earlier may have to be shifted
// before they are used again.
TEST(LabelNumbers, SplitIntoPrefixValueAndSuffix) {
    const struct {
        QString text, prefix, suffix;
        double value;
    } cases[] = {
        {QStringLiteral("N12"), QStringLiteral("N"), QString(), 12},
        {QStringLiteral("J5-1"), QStringLiteral("J"), QStringLiteral("-1"), 5},
        {QStringLiteral("17#"), QString(), QStringLiteral("#"), 17},
        {QStringLiteral("无号"), QString(), QString(), 0},
        {QStringLiteral("8"), QString(), QString(), 8},
    };
    // The number is the first run of digits: J5-1 gives 5 and leaves -1 as the suffix. A text
    // without digits yields an empty prefix and the value 0, not its own text as the prefix.
    for (const auto& c : cases) {
        const LabelNumber n = SplitLabelNumber(c.text);
        EXPECT_EQ(n.prefix, c.prefix) << c.text.toStdString();
        EXPECT_EQ(n.suffix, c.suffix) << c.text.toStdString();
        EXPECT_EQ(n.value, c.value) << c.text.toStdString();
    }
}

// Page records count from 1 and a template's records stand together, its head first. A Z-12 pole
// takes four records and the span five, so neighbouring pole heads start out nine records apart.
struct Finding : PlacedTemplatesFixture {
    TemplateLookup library{QString()};
    TemplateFindState state;
    std::vector<int> poles;
    Finding() {
        writeLibrary();
        // The lookup is set up again here because the library files are written in the
        // constructor's body, after the members were initialised.
        library = TemplateLookup(dir.path());
    }
    // Poles numbered by the texts given, each 3000 units to the right of the last, with a
    // span template between every two.
    void poleLine(const QStringList& numbers) {
        const ElementList z = library.find(QStringLiteral("Z-12"))->records;
        const ElementList s = library.find(QStringLiteral("JKLYJ-10/70"))->records;
        for (int k = 0; k < numbers.size(); ++k) {
            const int h = place(z, {10000 + k * 3000, 20000});
            // Every pole is placed from the same template, so its number is written in afterwards:
            // h is the head, h + 1 the circle and h + 2 the number text.
            TestPageRecords(doc)[h + 2].Text = numbers[k];
            poles.push_back(h);
            // No span follows the last pole, so n poles give n - 1 spans and 2n - 1 heads.
            if (k + 1 < numbers.size()) place(s, {10000 + k * 3000, 23000});
        }
    }
    TemplateFindQuery query(QString lower = {}, QString upper = {}) const {
        // The closing true is rangeApplies. With both bounds left empty the range still lets every
        // number through.
        return {QStringLiteral("Z-12"), std::move(lower), std::move(upper), true};
    }
};

// From N3 to N8, N9 fails by its value and J5 by its prefix, although 5 lies between the bounds.
// Bounds whose own prefixes differ, as N3 and P8 or N3 and an empty one, match nothing; an empty
// bound is therefore not an open end.
TEST_F(Finding, TheNumberRangeFilter) {
    poleLine({QStringLiteral("N5"), QStringLiteral("N3"), QStringLiteral("N8"), QStringLiteral("N9"), QStringLiteral("J5")});
    const struct {
        QString lower, upper;
        std::vector<bool> pass;   // N5, N3, N8, N9, J5
    } cases[] = {
        {QStringLiteral("N3"), QStringLiteral("N8"), {true, true, true, false, false}},
        {QStringLiteral("N3"), QStringLiteral("P8"), {false, false, false, false, false}},
        {QStringLiteral("N3"), QString(), {false, false, false, false, false}},
        {QString(), QString(), {true, true, true, true, true}},
    };
    for (const auto& c : cases)
        for (std::size_t k = 0; k < poles.size(); ++k)
            EXPECT_EQ(IsTemplateInNumberRange(cx, library, query(c.lower, c.upper), poles[k]), c.pass[k])
                << c.lower.toStdString() << ".." << c.upper.toStdString() << " #" << k;
    TemplateFindQuery off = query(QStringLiteral("N3"), QStringLiteral("N4"));
    off.rangeApplies = false;   // "点选", or no number label picked yet
    // poles[3] is N9, outside N3 to N4, so it can pass only because the range is switched off.
    EXPECT_TRUE(IsTemplateInNumberRange(cx, library, off, poles[3]));
    TemplateFindQuery unknown = query(QStringLiteral("N3"), QStringLiteral("N8"));
    unknown.name = QStringLiteral("无此模板");
    // poles[0] is N5, inside the range, so the unknown name alone must make it fail.
    EXPECT_FALSE(IsTemplateInNumberRange(cx, library, unknown, poles[0]));
}

TEST_F(Finding, FindsOneAfterTheOtherUntilStartedOver) {
    poleLine({QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3")});
    const TemplateFindQuery q = query();
    for (int h : poles) {
        EXPECT_EQ(FindNextTemplate(cx, library, state, q), h);
        // The whole pole is selected, its head and three more records, with the head as the first
        // selected index.
        EXPECT_EQ(ed.Selection.Count, 4);
        EXPECT_EQ(ed.SelectedIndexes[1], h);
        EXPECT_EQ(view.ViewCentrePoint, at(h).Points[3]);
    }
    // 0 can stand for "none left" because records count from 1. The failed search also clears the
    // selection, and a further call stays at 0 until the search is started over.
    EXPECT_EQ(FindNextTemplate(cx, library, state, q), 0);
    EXPECT_EQ(ed.Selection.Count, 0);
    EXPECT_EQ(FindNextTemplate(cx, library, state, q), 0);
    StartTemplateSearchOver(cx, state);
    EXPECT_EQ(FindNextTemplate(cx, library, state, q), poles[0]);
}

TEST_F(Finding, TheFoundTemplateIsPaintedGreen) {
    poleLine({QStringLiteral("N1")});
    ASSERT_EQ(FindNextTemplate(cx, library, state, query()), poles[0]);
    const QPoint c = view.transform().toPixel(at(poles[0] + 1).Points[0]);
    // Counts over a block of 9 by 9 pixels round the circle's first point, so a pixel of rounding
    // does not matter. The mask drops the alpha byte that QImage::pixel returns above the colour.
    int green = 0;
    for (int dx = -4; dx <= 4; ++dx)
        for (int dy = -4; dy <= 4; ++dy) green += (canvas.constImage().pixel(c + QPoint(dx, dy)) & 0xFFFFFF) == 0x00FF00u;
    EXPECT_GT(green, 0);
}

// The found template (green), the templates of the find name (red) and the quantities tool's
// templates with the one adjusted (green) are display marks: a repaint after a zoom shows them
// again where the template now stands, and the page saves as it was before any mark.
TEST_F(Finding, MarksComeBackAfterAZoomAndAreNeverSaved) {
    poleLine({QStringLiteral("N1"), QStringLiteral("N2")});
    const ElementList before = doc.PageElements;
    // Both the records and their encoded bytes are kept, to show that a mark changes neither the
    // page in memory nor what would be saved.
    const QByteArray saved = EncodePage(0, TestPageRecords(doc), pageCount(), doc.RecordIo);
    const auto shownIn = [&](int record, std::uint32_t rgb) {
        const QPoint c = view.transform().toPixel(at(record).Points[0]);
        int n = 0;
        for (int dx = -4; dx <= 4; ++dx)
            for (int dy = -4; dy <= 4; ++dy) n += (canvas.constImage().pixel(c + QPoint(dx, dy)) & 0xFFFFFF) == rgb;
        return n;
    };
    // The adjusted template's green is 00FE00 and the found one's 00FF00, so an exact comparison
    // tells the two marks apart. A second colour of 0 means that the second pole must stay without
    // the green.
    const struct {
        const char* name;
        std::function<void()> mark;
        std::uint32_t first, second;   // the colour of the first and the second pole's circle
    } cases[] = {
        {"found", [&] { FindNextTemplate(cx, library, state, query()); }, 0x00FF00, 0},
        {"named", [&] { HighlightTemplatesByName(cx, library, query()); }, 0xFF0000, 0xFF0000},
        {"counted",
         [&] {
             PaintContext pc = cx.paint();
             HighlightComposites(pc, ElementKind::TemplateHead, poles[0]);
         },
         0x00FE00, 0xFF0000},
    };
    for (const auto& c : cases) {
        // Marks and search position outlive a case, so both are reset; otherwise an earlier case's
        // colours could satisfy a later one.
        painter.Marks.liftAll();
        state = TemplateFindState{};
        view.Window = {0, 40000, 40000, 0};
        view.UnitsPerPixelX = view.UnitsPerPixelY = 100;
        c.mark();
        EXPECT_GT(shownIn(poles[0] + 1, c.first), 0) << c.name;
        // Zoomed in twice about the poles: the repaint lays the marks again.
        view.Window = {5000, 30000, 25000, 10000};
        // Both windows span 400 pixels: 40000 / 100 and 20000 / 50. The first pole's placing point
        // stays at x = 100, but the second's moves from 130 to 160, so its mark must be laid anew
        // from the records.
        view.UnitsPerPixelX = view.UnitsPerPixelY = 50;
        RedrawCanvas(cx);
        EXPECT_GT(shownIn(poles[0] + 1, c.first), 0) << c.name << " after the zoom";
        if (c.second) EXPECT_GT(shownIn(poles[1] + 1, c.second), 0) << c.name << " after the zoom";
        else EXPECT_EQ(shownIn(poles[1] + 1, 0x00FF00), 0) << c.name << " after the zoom";
        EXPECT_EQ(EncodePage(0, TestPageRecords(doc), pageCount(), doc.RecordIo), saved) << c.name;
        for (int i = 1; i <= before.Count; ++i) EXPECT_TRUE(at(i) == before[i]) << c.name << " record " << i;
    }
    StartTemplateSearchOver(cx, state);
    painter.Marks.lift(MarkOwner::CountedTemplates);
    EXPECT_TRUE(painter.Marks.empty()) << "starting the search over lifts the find's marks";
}

TEST_F(Finding, ReplaceFindsTheSameTemplateAgainAndGoesOnFromIt) {
    poleLine({QStringLiteral("N1"), QStringLiteral("N2")});
    ASSERT_EQ(FindNextTemplate(cx, library, state, query()), poles[0]);
    EXPECT_EQ(ReplaceFoundTemplate(cx, library, state, query(), QStringLiteral("NJ-12"), false), ReplaceOutcome::Replaced);
    EXPECT_EQ(at(poles[0]).Text.section(u',', 0, 0), QStringLiteral("NJ-12"));
    // The position stays on the replaced head, so the next search goes on behind it. The second
    // pole was nine records further on and is now ten, as the new pole has five records instead of
    // four.
    EXPECT_EQ(state.FindFrom, poles[0]);
    EXPECT_EQ(ed.Selection.Count, 0);
    EXPECT_EQ(FindNextTemplate(cx, library, state, query()), poles[1] + 1);   // moved by the new pole's extra record
}

TEST_F(Finding, ReplaceAllLeavesNoneOfTheNameAndKeepsEveryOtherRecord) {
    poleLine({QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3"), QStringLiteral("N4")});
    const int before = pageCount();
    std::vector<ElementRecord> spans;
    // Spans are compared by content and order, not by index, since each replacement before them
    // pushes them one record down.
    for (int i = 1; i <= before; ++i)
        if (at(i).Role == ElementRole::Span) spans.push_back(at(i));
    const ReplaceAllResult r = ReplaceAllTemplates(cx, library, state, query(), QStringLiteral("NJ-12"), false, nullptr);
    EXPECT_EQ(r.replaced, 4);
    EXPECT_EQ(pageCount(), before + 4);
    int z = 0, nj = 0;
    std::vector<ElementRecord> spansAfter;
    for (int i = 1; i <= pageCount(); ++i) {
        if (at(i).Kind == ElementKind::TemplateHead) {
            // The comma ends the name in the head's text, so a longer name that merely begins with
            // Z-12 is not counted.
            z += at(i).Text.startsWith(QStringLiteral("Z-12,"));
            nj += at(i).Text.startsWith(QStringLiteral("NJ-12,"));
        }
        if (at(i).Role == ElementRole::Span) spansAfter.push_back(at(i));
    }
    EXPECT_EQ(z, 0);
    EXPECT_EQ(nj, 4);
    EXPECT_EQ(spansAfter, spans);
    // The count includes the two files poleLine had already looked up; reading again for each of
    // the four replacements would push it past 3.
    EXPECT_EQ(library.filesRead(), 3);   // Z-12, NJ-12 and the span the fixture placed
}

TEST_F(Finding, ReplaceAllInTheRangeAndToTheSameNameOrAMissingOne) {
    poleLine({QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3"), QStringLiteral("N4")});
    const ElementList before = doc.PageElements;
    EXPECT_EQ(ReplaceAllTemplates(cx, library, state, query(), QStringLiteral("Z-12"), false, nullptr).replaced, 0);
    const ReplaceAllResult missing = ReplaceAllTemplates(cx, library, state, query(), QStringLiteral("无此模板"), false, nullptr);
    EXPECT_EQ(missing.replaced, 0);
    EXPECT_EQ(missing.stoppedBy, ReplaceOutcome::NoNewTemplate);
    // Neither replacing a name by itself nor asking for a missing template may have touched a
    // record, so the ranged call below starts from the original page.
    EXPECT_EQ(doc.PageElements.Items, before.Items);
    EXPECT_EQ(ReplaceAllTemplates(cx, library, state, query(QStringLiteral("N2"), QStringLiteral("N3")), QStringLiteral("NJ-12"),
                                  false, nullptr)
                  .replaced,
              2);
    EXPECT_TRUE(at(heads()[0]).Text.startsWith(QStringLiteral("Z-12,")));
    // Four poles and three spans make seven heads in page order, so index 0 is N1 and index 6 is
    // N4, the two outside N2 to N3.
    EXPECT_TRUE(at(heads()[6]).Text.startsWith(QStringLiteral("Z-12,")));
}

TEST_F(Finding, ABandLimitsReplaceAllToTheHeadsItCaught) {
    poleLine({QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3")});
    std::vector<int> caught{poles[1], poles[2]};
    const int spanBetween = poles[1] - 5;   // a head the band caught that is not of the find name
    // Put in front, the span's head keeps the caught list in ascending page order.
    caught.insert(caught.begin(), spanBetween);
    const ReplaceAllResult r = ReplaceAllTemplates(cx, library, state, query(), QStringLiteral("NJ-12"), false, &caught);
    EXPECT_EQ(r.replaced, 2);
    EXPECT_TRUE(at(poles[0]).Text.startsWith(QStringLiteral("Z-12,")));
    // The caught list is updated in place: replacing poles[1] leaves its own head where it was but
    // moves poles[2] down by one. The span's head stays listed though it was not replaced.
    EXPECT_EQ(caught, (std::vector<int>{spanBetween, poles[1], poles[2] + 1}));
    EXPECT_TRUE(at(caught[1]).Text.startsWith(QStringLiteral("NJ-12,")));
    EXPECT_TRUE(at(caught[2]).Text.startsWith(QStringLiteral("NJ-12,")));
}

}  // namespace
