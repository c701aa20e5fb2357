// Invariant: a save writes the bytes it has always written. The save keeps what the page store
// knows of its own page files instead of reading each again; whatever it knows or not, the
// drawing file must equal, byte for byte, what reading every page file and re-encoding each
// page that is not already in the drawing file's form gives (that older way is kept here as
// the reference).
#include "drawing_fixture.h"

#include "model/drawing_file.h"
#include "model/text_macros.h"
#include "support/page_door.h"

namespace {

// The drawing file as reading every page file back gives it: a page file that starts with the
// page's own page line, ends a line and holds no text macro goes as it is; any other page is
// read and written again with its macros filled in.
QByteArray savedByReadingEveryPage(const DocumentState& shown, const FileState& files) {
    DocumentState doc = shown;
    std::vector<QByteArray> pages;
    for (int i = 0; i <= doc.LastPage; ++i) {
        const QByteArray bytes = readBytes(PageTempFile(doc.PageFolder, i));
        const QByteArray pageLine = QByteArray::number(i) + ',' + QByteArray::number(doc.PageCounts[size_t(i)]) + ",\r\n";
        if (bytes.startsWith(pageLine) && bytes.endsWith('\n') && !bytes.contains(toGbk(QStringLiteral("&自动")))) {
            pages.push_back(bytes);
            continue;
        }
        doc.IoPage = i;
        if (LoadPage(doc) != 0) return {};
        for (int k = 1; k <= doc.PageCounts[size_t(i)]; ++k) {
            ElementRecord& r = TestPageRecords(doc)[k];
            if (r.Kind != ElementKind::Text) continue;
            if (auto text = ExpandTextMacro(r.Text, files.Recent.CurrentFile, files.Today())) r.Text = *text;
        }
        doc.IoPage = i + kMaxPages;
        pages.emplace_back();
        if (SavePage(doc, &pages.back()) != 0) return {};
    }
    QByteArray out = EncodeDrawingHead(files.Settings, doc, files.CaptionPrefix);
    for (const QByteArray& p : pages) out += p;
    return out;
}

class SaveBytes : public DrawingFixture {
protected:
    QString path;

    // Five pages: texts with and without macros, records of several kinds, page 2 shown.
    void SetUp() override {
        DrawingFixture::SetUp();
        files.CaptionPrefix = QStringLiteral("Zarn 绘图 - ");
        path = drawingPath(QStringLiteral("多页.tz"));
        std::vector<std::vector<ElementRecord>> pages(5);
        for (int p = 0; p < 5; ++p)
            for (int k = 0; k < 3 + p; ++k) {
                pages[size_t(p)].push_back(lineRecord(p * 1000 + k, k, p * 1000 + k + 500, k * 3));
                pages[size_t(p)].push_back(textRecord(QStringLiteral("第%1页 %2号杆").arg(p + 1).arg(k), k * 10, p));
            }
        pages[1].push_back(textRecord(QStringLiteral("&自动日期"), 0, 0));
        pages[3].push_back(textRecord(QStringLiteral("&自动图纸名称"), 0, 0));
        makeDrawing(path, pages);
        fanye(doc, 0);
        fanye(doc, 0);
        ASSERT_EQ(doc.CurrentPage, 2);
    }

    void saveAndCompare(const char* what) {
        int result = 0;
        SAVE_FILL(session, result);
        ASSERT_EQ(result, 0) << what;
        const QByteArray expected = savedByReadingEveryPage(doc, files);
        ASSERT_FALSE(expected.isEmpty()) << what;
        EXPECT_EQ(readBytes(path), expected) << what;
    }
};

TEST_F(SaveBytes, EverySaveWritesWhatReadingEveryPageGives) {
    saveAndCompare("saved twice in a row");
    const QByteArray first = readBytes(path);
    EXPECT_TRUE(first.contains(toGbk(QStringLiteral("2024年3月"))));   // the macros are filled in
    EXPECT_TRUE(first.contains(toGbk(QStringLiteral("多页"))));

    addToPage(lineRecord(1, 2, 3, 4));
    saveAndCompare("an edit of the page shown");

    fanye(doc, 1);
    addToPage(textRecord(QStringLiteral("&自动全日期 竣工"), 5, 5));
    fanye(doc, 1);
    saveAndCompare("a macro added to another page, a third page shown");

    files.Today = [] { return QDate(2025, 1, 9); };
    saveAndCompare("another day fills the macros anew");
    EXPECT_TRUE(readBytes(path).contains(toGbk(QStringLiteral("2025年1月9日"))));
}

TEST_F(SaveBytes, OpenedAndChangedPageFilesAreSavedAsBefore) {
    int result = 0;
    SAVE_FILL(session, result);
    // A drawing whose page 3 carries another page number in its page line, as older files can:
    // the page is written anew, in the form the drawing file gives it.
    QByteArray bytes = readBytes(path);
    const QByteArray pageLine = "3," + QByteArray::number(doc.PageCounts[3]) + ",\r\n";
    const qsizetype at = bytes.indexOf("\n" + pageLine);
    ASSERT_GT(at, 0);
    bytes.replace(at + 1, 1, "7");
    const QString other = drawingPath(QStringLiteral("旧图.tz"));
    ASSERT_TRUE(writeBytes(other, bytes));
    prompts.answers.push_back(Answer::No);
    prompts.files.push_back(other);
    open_file(session);
    ASSERT_EQ(files.FileToOpen, other);
    path = other;
    saveAndCompare("an opened drawing with an odd page line");

    // A page file that someone else has replaced is read again, not taken for the one written.
    const QString page4 = PageTempFile(doc.PageFolder, 4);
    QByteArray replaced = readBytes(PageTempFile(doc.PageFolder, 0));
    replaced.replace(0, 1, "4");
    ASSERT_TRUE(writeBytes(page4, replaced));
    doc.PageCounts[4] = doc.PageCounts[0];
    saveAndCompare("a page file replaced behind the page store");
    EXPECT_EQ(readBytes(path).count(replaced), 1);
}

}  // namespace
