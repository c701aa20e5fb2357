// Invariant: borrowing reads the first page of another drawing and nothing else, never
// changes that file, lists its templates by name, shows a template's list in the adjust
// form's columns with the self-maintained rows told by their empty reference, and copies
// exactly the rows each button names.
#include "templates_fixture.h"

#include "model/drawing_file.h"
#include "model/page_store.h"
#include "templates/borrow_materials.h"

#include <QFileInfo>

namespace {

// Drawings are written to disk through the program's own encoders, so these tests read real files
// and not lists prepared in memory.
struct Borrowing : TemplatesFixture {
    // A drawing whose pages hold the records given.
    QString writeDrawing(const QString& name, const std::vector<std::vector<ElementRecord>>& pages) {
        DocumentState d;
        // LastPage is an index counted from 0, so three pages give 2.
        d.LastPage = int(pages.size()) - 1;
        std::vector<ElementList> lists(pages.size());
        for (std::size_t p = 0; p < pages.size(); ++p) {
            for (const ElementRecord& r : pages[p]) lists[p].append(r);
            // The counts must be complete before the head is encoded below, because the head is
            // built from this state and the pages follow it in the same byte stream.
            d.PageCounts[p] = lists[p].Count;
        }
        QByteArray bytes = EncodeDrawingHead(DrawingSettings{}, d, QStringLiteral("Zarn"));
        for (std::size_t p = 0; p < pages.size(); ++p) bytes += EncodePage(int(p), lists[p], lists[p].Count, d.RecordIo);
        writeBytes(QStringLiteral("图纸/") + name, bytes);
        return path(QStringLiteral("图纸/") + name);
    }
    // Plain line segments that take up places, so that a template head added afterwards lands on a
    // chosen element index.
    static std::vector<ElementRecord> filler(int n) {
        std::vector<ElementRecord> out;
        for (int i = 0; i < n; ++i) out.push_back(segment({i, 0}, {i + 10, 0}));
        return out;
    }
};

TEST_F(Borrowing, OnlyTheFirstPageIsReadAndTheFileStaysAsItWas) {
    // Each page holds a different template name, so whatever turns up in the records tells which
    // page it came from.
    const QString file = writeDrawing(QStringLiteral("三页.tz"),
                                      {{materialHead(QStringLiteral("Z-12,普通土,,GT007,1G,0"), 1)},
                                       {materialHead(QStringLiteral("NJ-12,普通土,,GT009,1G,0"), 1)},
                                       {materialHead(QStringLiteral("D-12,普通土,,GT010,1G,0"), 1)}});
    // Write permission is taken away before the read, so opening the file for writing would fail
    // for an ordinary user. Bytes and time are noted here as well, to catch a rewrite with equal
    // content.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    const QByteArray bytes = bytesOf(QStringLiteral("图纸/三页.tz"));
    const QDateTime modified = QFileInfo(file).lastModified();
    ElementList records;
    const BorrowRead r = ReadBorrowedDrawing(file, records);
    EXPECT_TRUE(r.read) << r.message.toStdString();
    ASSERT_EQ(records.Count, 1);
    EXPECT_TRUE(records[1].Text.startsWith(QStringLiteral("Z-12,")));
    // The query uses NJ-12, which stands on the second page. An empty sameName list therefore
    // shows that this page was not read, and Z-12 from the first page falls under the others. It
    // has no number text, so its entry is just name and index.
    const BorrowLists lists = ListBorrowedTemplates(records, QStringLiteral("NJ-12"), 0);
    EXPECT_TRUE(lists.sameName.isEmpty());
    EXPECT_EQ(lists.others, QStringList{QStringLiteral("Z-12 1")});
    EXPECT_EQ(QFile::permissions(file) & QFileDevice::WriteOwner, 0);
    EXPECT_EQ(bytesOf(QStringLiteral("图纸/三页.tz")), bytes);
    EXPECT_EQ(QFileInfo(file).lastModified(), modified);
}

TEST_F(Borrowing, AWrongSuffixOrAMissingFileKeepsWhatWasReadBefore) {
    ElementList records;
    // The list already holds a template when the failing reads start. A reader that cleared it
    // before checking the file would leave the form with nothing to show.
    records.append(materialHead(QStringLiteral("旧,普通土,,A,1,0"), 1));
    // This test does not create a.dwg, yet the message is about the suffix, so the suffix is
    // checked before the file is looked for.
    const BorrowRead wrong = ReadBorrowedDrawing(path(QStringLiteral("图纸/a.dwg")), records);
    EXPECT_EQ(wrong.message, QStringLiteral("文件后缀错误"));
    const BorrowRead missing = ReadBorrowedDrawing(path(QStringLiteral("图纸/无.tz")), records);
    EXPECT_EQ(missing.message, QStringLiteral("该文件已不存在,没有打开文件!"));
    EXPECT_EQ(missing.title, QStringLiteral("打开文件错误!"));
    // The third failure has the right suffix and exists, but its content cannot be decoded. The
    // old record must outlast this too, so the decoded page may replace the list only after it has
    // been read successfully.
    writeBytes(QStringLiteral("图纸/坏.tz"), QByteArray("not a drawing"));
    EXPECT_FALSE(ReadBorrowedDrawing(path(QStringLiteral("图纸/坏.tz")), records).read);
    ASSERT_EQ(records.Count, 1);
    EXPECT_TRUE(records[1].Text.startsWith(QStringLiteral("旧,")));
}

TEST_F(Borrowing, TemplatesOfTheAdjustedNameAreListedWithTheirNumbers) {
    // Elements count from 1: eleven segments fill 1 to 11, the first head is 12 and its number
    // text 13. Twenty-six more segments reach 39, which puts the second head at 40 and NJ-12 at
    // 42. Changing a filler length shifts every index expected below.
    std::vector<ElementRecord> page = filler(11);
    page.push_back(materialHead(QStringLiteral("Z-12,普通土,,GT007,1G,0,B1[-2G"), 2));   // 12
    page.push_back(text(QStringLiteral("N3"), {0, 0}, ElementRole::Number));
    for (const ElementRecord& r : filler(26)) page.push_back(r);
    page.push_back(materialHead(QStringLiteral("Z-12,普通土,,GT007,1G,0"), 2));          // 40
    page.push_back(text(QStringLiteral("N7"), {0, 0}, ElementRole::Number));
    page.push_back(materialHead(QStringLiteral("NJ-12,普通土,,GT009,1G,0"), 1));         // 42
    page.push_back(materialHead(QStringLiteral("NJ-12,普通土,,GT009,1G,0"), 1));         // listed once
    page.push_back(materialHead(QStringLiteral("YX1,普通土,,X,D1,0"), 1));               // a quota item
    page.push_back(materialHead(QStringLiteral("K-1,普通土,,X-1,1,0"), 1));              // a code with "-"
    ElementList records;
    ASSERT_TRUE(ReadBorrowedDrawing(writeDrawing(QStringLiteral("样.tz"), {page}), records).read);
    const BorrowLists lists = ListBorrowedTemplates(records, QStringLiteral("Z-12"), 0);
    // Both Z-12 heads are listed although the names are equal, because each label also carries the
    // number text and the element index. Other templates appear once per name with the first
    // index, so NJ-12 shows 42 and not 43.
    EXPECT_EQ(lists.sameName, (QStringList{QStringLiteral("Z-12 N3 12"), QStringLiteral("Z-12 N7 40")}));
    // The first template of the adjusted name is the one shown at the start, and its number text
    // N3 goes with it.
    EXPECT_EQ(lists.shown, 12);
    EXPECT_EQ(lists.number, QStringLiteral("N3"));
    // YX1 is left out for its quantity D1 and K-1 for the dash in its main code X-1, so NJ-12 is
    // the single remaining entry.
    EXPECT_EQ(lists.others, QStringList{QStringLiteral("NJ-12 42")});
    // The index is read back from the end of the label, after the last space. A label without a
    // space has no index, and the result is empty instead of 0, which could be taken for a
    // position.
    EXPECT_EQ(BorrowedIndexOf(QStringLiteral("Z-12 N7 40")), 40);
    EXPECT_EQ(BorrowedIndexOf(QStringLiteral("无空格")), std::nullopt);
    EXPECT_EQ(BorrowedNumberLabel(records, 40), QStringLiteral("N7"));
}

// Standard and material lookups are plain function members, so a test can swap one before calling
// show, as the test without a standard does.
struct BorrowedGrid : Borrowing {
    ElementList records;
    std::function<QString(const QString&)> standard = [](const QString& name) {
        return name == QStringLiteral("Z-12") ? QStringLiteral("Z-12,普通土,,GT007,2G,0,B1[1G,B2[-3M") : QString();
    };
    std::function<std::optional<MaterialNames>(const QString&)> material = [](const QString& code) -> std::optional<MaterialNames> {
        if (code == QStringLiteral("GT007")) return MaterialNames{QStringLiteral("水泥杆 Φ190×12m"), QStringLiteral("基")};
        if (code.startsWith(u'B')) return MaterialNames{QStringLiteral("材料 ") + code, QStringLiteral("个")};
        return std::nullopt;
    };
    BorrowedRows show(const QString& list) {
        // Clearing first puts the new head at index 1, which is the index passed on below. The
        // last argument is the adjusted template's own list; its unit 单 differs from the library's
        // 基, so a test can tell which source was used.
        records.clear();
        records.append(materialHead(list, 1));
        return ShowBorrowedTemplate(records, 1, standard, material, QStringLiteral("Z-12,普通土,单,GT007,1G,0"));
    }
};

TEST_F(BorrowedGrid, RowsShowQuantitiesMarksAndClasses) {
    using namespace BorrowColumn;
    // The standard has two entries, so B1 and B2 have a partner by position while B003 and Q9 lie
    // beyond it.
    const BorrowedRows g = show(QStringLiteral("Z-12,坚土,,GT007,1G,2.5,B1[1G,B2[-3M,B003[-4M,Q9[L*2"));
    ASSERT_TRUE(g.error.isEmpty());
    ASSERT_EQ(g.rows.size(), 6u);
    EXPECT_EQ(g.rows[0], BorrowCaptions());
    const BorrowRow& head = g.rows[1];
    EXPECT_EQ(head[NameSpec], QStringLiteral("水泥杆 Φ190×12m"));
    EXPECT_EQ(head[Unit], QStringLiteral("基"));
    // The head's reference comes from the standard (2G) and its quantity from the borrowed list
    // (1G). Both keep the class letter, unlike the entries, where -4M is split into 4, the mark
    // and 无工.
    EXPECT_EQ(head[Reference], QStringLiteral("2G"));
    EXPECT_EQ(head[Quantity], QStringLiteral("1G"));
    EXPECT_EQ(head[Soil], QStringLiteral("坚土"));
    EXPECT_EQ(head[Elevation], QStringLiteral("2.5"));
    EXPECT_EQ(head[TemplateName], QStringLiteral("Z-12"));
    const BorrowRow& b003 = g.rows[4];
    EXPECT_EQ(b003[Quantity], QStringLiteral("4"));
    EXPECT_EQ(b003[SelfMaintained], QStringLiteral("√"));
    EXPECT_EQ(b003[Class], QStringLiteral("无工"));
    EXPECT_TRUE(IsSelfMaintainedRow(b003));        // beyond the standard's two entries
    // The standard says -3M for this position; the reference drops the minus but keeps the letter.
    EXPECT_EQ(g.rows[3][Reference], QStringLiteral("3M"));
    EXPECT_FALSE(IsSelfMaintainedRow(g.rows[3]));
    const BorrowRow& unknown = g.rows[5];       // not in the library: its code names it
    EXPECT_EQ(unknown[NameSpec], QStringLiteral("Q9"));
    EXPECT_EQ(unknown[Quantity], QStringLiteral("L*2"));
    // Q9 has no partner in the standard either, but unlike B003 its reference repeats its own
    // quantity text. L*2 ends in a digit, so there is no class letter to split off.
    EXPECT_EQ(unknown[Reference], QStringLiteral("L*2"));
    EXPECT_EQ(unknown[Class], QString());
}

// Without a standard the head shows its code, although the material lookup knows GT007, and takes
// the unit 单 from the adjusted template's list. B1 has nothing to compare with, so its reference
// stays empty and it counts as self-maintained.
TEST_F(BorrowedGrid, WithoutAStandardTheOwnListNamesTheHead) {
    using namespace BorrowColumn;
    standard = [](const QString&) { return QString(); };
    const BorrowedRows g = show(QStringLiteral("Z-12,坚土,,GT007,1G,0,B1[1G"));
    EXPECT_EQ(g.rows[1][NameSpec], QStringLiteral("GT007"));
    EXPECT_EQ(g.rows[1][Unit], QStringLiteral("单"));
    EXPECT_TRUE(IsSelfMaintainedRow(g.rows[2]));
    // One record is loaded, so index 5 lies past the end and must give an error text instead of a
    // read outside the list.
    EXPECT_EQ(ShowBorrowedTemplate(records, 5, standard, material, {}).error, QStringLiteral("数据格式错误"));
}

TEST_F(BorrowedGrid, TheButtonsCopyTheRowsTheyName) {
    using namespace BorrowColumn;
    // B1 and B2 match the two standard entries; B5 and B6 lie beyond them and are the
    // self-maintained rows of the source.
    const BorrowedRows g = show(QStringLiteral("Z-12,坚土,,GT007,1G,0,B1[1G,B2[-3M,B5[-2G,B6[1M"));
    // Copying changes the target rows in place, so each button starts from a newly built set:
    // caption, blank head, a standard row B1 with a reference, and S1 without one.
    auto own = [&] {
        std::vector<BorrowRow> rows{BorrowCaptions(), BorrowRow{}};
        BorrowRow standardRow, selfRow;
        standardRow[Code] = QStringLiteral("B1");
        standardRow[Reference] = QStringLiteral("1G");
        selfRow[Code] = QStringLiteral("S1");
        rows.push_back(standardRow);
        rows.push_back(selfRow);
        return rows;
    };
    // The first two rows are caption and head, which the buttons leave alone, so the comparison
    // starts at row 2.
    const auto codes = [](const std::vector<BorrowRow>& rows) {
        QStringList out;
        for (std::size_t r = 2; r < rows.size(); ++r) out << rows[r][Code];
        return out;
    };
    std::vector<BorrowRow> rows = own();
    // Add appends the source's two self-maintained rows behind the existing ones, and S1 stays.
    // The result is the number of rows copied, not the new size.
    EXPECT_EQ(CopyBorrowedRows(BorrowCopy::Add, g.rows, rows), 2);
    EXPECT_EQ(codes(rows), (QStringList{QStringLiteral("B1"), QStringLiteral("S1"), QStringLiteral("B5"), QStringLiteral("B6")}));
    rows = own();
    // Replace first drops the target's own self-maintained row S1, then appends B5 and B6. The
    // standard row B1 has a reference and is kept.
    EXPECT_EQ(CopyBorrowedRows(BorrowCopy::Replace, g.rows, rows), 2);
    EXPECT_EQ(codes(rows), (QStringList{QStringLiteral("B1"), QStringLiteral("B5"), QStringLiteral("B6")}));
    rows = own();
    // ReplaceAll clears every entry of the target and takes all four from the source. The B1 in
    // the result is therefore the borrowed one, and it appears once.
    EXPECT_EQ(CopyBorrowedRows(BorrowCopy::ReplaceAll, g.rows, rows), 4);
    EXPECT_EQ(codes(rows), (QStringList{QStringLiteral("B1"), QStringLiteral("B2"), QStringLiteral("B5"), QStringLiteral("B6")}));
    EXPECT_EQ(BorrowQuestion(BorrowCopy::Add, QStringLiteral("Z-12")),
              QStringLiteral("确认将所有自维附材「蓝色字体」累加到「Z-12」吗?"));
    EXPECT_EQ(BorrowQuestion(BorrowCopy::ReplaceAll, QStringLiteral("Z-12")), QStringLiteral("确认将所有附材全替换到「Z-12」吗?"));
}

}  // namespace
