// Invariant: the current page's records are read-only to whoever holds the document; they
// change only through the doors the document names (an edit step, an append, the painter's
// scratch slot, the page count, and the page store's whole-page door). The whole-page door
// and the door to just-appended records hand out records without an undo keeping them, so
// every file that uses them is listed here: a new use is a decision, made in review.
#include "model/document.h"
#include "support/page_door.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <type_traits>

namespace {

static_assert(std::is_same_v<decltype((std::declval<DocumentState&>().PageElements)), const ElementList&>,
              "commands read the page; they write it through an edit step or a named door");
static_assert(!std::is_copy_assignable_v<DocumentState> && !std::is_move_assignable_v<DocumentState> &&
                  !std::is_copy_assignable_v<PageRecordsHome> && !std::is_move_assignable_v<PageRecordsHome>,
              "a document put in place goes through ReplaceDocument");
static_assert(std::is_copy_constructible_v<DocumentState> && !std::is_default_constructible_v<WholePageKey>,
              "a document is copied freely; the key to its whole page is not made by anyone");

ElementRecord textRecord(const char* text) {
    ElementRecord r;
    r.Kind = ElementKind::Text;
    r.Text = QString::fromUtf8(text);
    return r;
}

TEST(PageRecords, ACopiedDocumentOwnsItsRecords) {
    DocumentState a;
    AppendToPage(a, textRecord("甲"));
    DocumentState b = a;
    AppendToPage(b, textRecord("乙"));
    EXPECT_EQ(a.PageElements.Count, 1) << "the copy's append is not the original's";
    EXPECT_EQ(b.PageElements.Count, 2);
    EXPECT_EQ(&b.PageElements, &TestPageRecords(b)) << "a copy reads its own records";

    DocumentState c;
    ResetTestDocument(c, b);
    TestPageRecords(c)[1].Text = QStringLiteral("丙");
    EXPECT_EQ(b.PageElements[1].Text, QStringLiteral("甲"));
    EXPECT_EQ(c.PageElements[1].Text, QStringLiteral("丙"));
    EXPECT_EQ(c.PageElements.Count, 2) << "a document put in place brings its records";
    EXPECT_EQ(&c.PageElements, &TestPageRecords(c));

    DocumentState d = std::move(c);
    EXPECT_EQ(d.PageElements[1].Text, QStringLiteral("丙"));
    EXPECT_EQ(&d.PageElements, &TestPageRecords(d)) << "a moved document reads its own records";
}

TEST(PageRecords, AppendKeepsThePageCountAndTheListCountTogether) {
    DocumentState doc;
    doc.CurrentPage = 3;
    EXPECT_EQ(AppendToPage(doc, textRecord("一")), 1);
    EXPECT_EQ(AppendToPage(doc, textRecord("二")), 2);
    EXPECT_EQ(doc.PageCounts[3], 2);
    EXPECT_EQ(doc.PageElements.Count, 2);
    EXPECT_EQ(doc.PageElements[2].Text, QStringLiteral("二"));
    doc.PageCounts[3] = 1;   // an append taken back
    MatchListCount(doc);
    EXPECT_EQ(doc.PageElements.Count, 1);
    PainterScratch(doc) = textRecord("草");
    EXPECT_EQ(doc.PageElements[0].Text, QStringLiteral("草"));
    EXPECT_EQ(doc.PageElements.Count, 1) << "the scratch slot is not a record of the page";
}

// A command gives its group only to the records it appended after its mark; an index before
// the mark or past the page is refused and writes nothing on the page.
TEST(PageRecords, AppendedRecordsReachOnlyWhatWasAppendedAfterTheMark) {
#ifdef QT_NO_DEBUG
    DocumentState doc;
    for (const char* t : {"甲", "乙"}) AppendToPage(doc, textRecord(t));
    const AppendMark mark = MarkAppends(doc);
    EXPECT_EQ(mark.before(), 2);
    AppendToPage(doc, textRecord("丙"));
    AppendToPage(doc, textRecord("丁"));
    AppendedRecords appended(doc, mark);
    struct Case {
        int index;
        bool reached;
    };
    const Case cases[] = {{0, false}, {1, false}, {2, false}, {3, true}, {4, true}, {5, false}, {-1, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(appended.holds(c.index), c.reached) << c.index;
        appended[c.index].GroupNo = 40 + c.index;
    }
    const int groups[] = {0, 0, 40 + 3, 40 + 4};
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(doc.PageElements[i].GroupNo, groups[i - 1]) << "record " << i;
    EXPECT_EQ(doc.PageElements[0].GroupNo, 0) << "the scratch slot is no appended record";
#else
    GTEST_SKIP() << "a refused index stops a debug build";
#endif
}

// Source file (relative to src/) -> the doors it uses.
std::map<QString, std::set<QString>> doorUses() {
    const QString src = QDir::cleanPath(QStringLiteral(ZARN_SOURCE_DATA_DIR "/../src"));
    const QRegularExpression door(QStringLiteral("\\b(PageStoreDoor|UndoDoor|AppendedRecords)\\b"));
    std::map<QString, std::set<QString>> uses;
    QDirIterator it(src, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = door.globalMatch(text); m.hasNext();)
            uses[QDir(src).relativeFilePath(path)].insert(m.next().captured(1));
    }
    return uses;
}

TEST(PageRecords, OnlyTheListedFilesUseTheDoorsWithoutAStep) {
    const QString store = QStringLiteral("PageStoreDoor"), undo = QStringLiteral("UndoDoor"),
                  appended = QStringLiteral("AppendedRecords");
    // Why each may: it loads or replaces a page whole, restores what a backup or a step kept,
    // repairs a damaged page, or gives records it has just appended their group. A display
    // mark needs none: it lies beside the records (paint/display_marks.h).
    const std::map<QString, std::set<QString>> expected = {
        {QStringLiteral("model/document.h"), {store, undo, appended}},          // the doors
        {QStringLiteral("model/document.cpp"), {store, appended}},
        {QStringLiteral("model/page_store_door.h"), {store}},
        {QStringLiteral("editing/undo_door.h"), {undo}},
        {QStringLiteral("model/page_store.cpp"), {store}},                      // loading, saving, pasting
        {QStringLiteral("model/file_commands.cpp"), {store}},                   // open, new, close, save
        {QStringLiteral("model/drawing_file.cpp"), {store}},                    // a scratch document
        {QStringLiteral("model/page_check.cpp"), {store}},                      // repairs a damaged page
        {QStringLiteral("paint/painter.cpp"), {store}},                         // marks a broken record deleted
        {QStringLiteral("paint/printing_preview.cpp"), {store}},                // the preview's moved page
        {QStringLiteral("editing/edit_undo.cpp"), {undo}},                      // the step itself
        {QStringLiteral("editing/picking.cpp"), {store}},                       // mends a head without a count
        {QStringLiteral("editing/delete_undo.cpp"), {undo}},                    // a delete whose backup is written
        {QStringLiteral("templates/restore_deleted.cpp"), {undo}},              // puts a delete's backup back
        {QStringLiteral("templates/install_view.cpp"), {store}},                // its own document
        {QStringLiteral("quantities/page_picture.cpp"), {store}},               // its own document
        {QStringLiteral("window/form1_startup.cpp"), {store}},                  // the empty first page
        {QStringLiteral("tools/quick_route.cpp"), {undo}},                      // a quick-drawing step's own undo
        {QStringLiteral("tools/quickdraw_group_rows.cpp"), {appended}},
        {QStringLiteral("tools/dimension_builders.cpp"), {appended}},
        {QStringLiteral("tools/guy_wire.cpp"), {appended}},
        {QStringLiteral("tools/multi_line.cpp"), {appended}},
        {QStringLiteral("tools/multi_line_labels.cpp"), {appended}},
    };
    const auto uses = doorUses();
    ASSERT_FALSE(uses.empty()) << "the sources were not found";
    for (const auto& [file, doors] : uses) {
        const auto it = expected.find(file);
        EXPECT_TRUE(it != expected.end() && it->second == doors) << file.toStdString() << " uses a page door it is not listed for";
    }
    for (const auto& [file, doors] : expected)
        EXPECT_TRUE(uses.count(file)) << file.toStdString() << " is listed but uses no door any more";
}

}  // namespace
