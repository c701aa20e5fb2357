// Invariant: the count label counts the point templates of the find name, or sums the spans
// of the line templates, over the number range (the span that starts at the range's last
// pole left out) or over what a band caught; and counting never changes the page, even when
// it stops halfway.
#include "placed_templates_fixture.h"

#include "quantities/template_count_label.h"
#include "support/page_door.h"

namespace {

struct Counting : PlacedTemplatesFixture {
    TemplateLookup library{QString()};
    Counting() {
        writeLibrary();
        library = TemplateLookup(dir.path());
    }
    const QString spanName = QStringLiteral("JKLYJ-10/70");
    // One route entry: a pole numbered number and, unless spanValue is empty, the span that
    // starts at it, in one group as quick drawing appends them.
    void entry(const QString& number, const QString& spanValue, int k, int spanFill = 0) {
        const int g = pageCount();
        if (!number.isEmpty()) {
            const int p = place(library.find(QStringLiteral("Z-12"))->records, {k * 5000, 0}, -1, g);
            TestPageRecords(doc)[p + 2].Text = number;
        }
        if (spanValue.isEmpty()) return;
        const int s = place(library.find(spanName)->records, {k * 5000, 0}, -1, g);
        TestPageRecords(doc)[s].FillStyle = std::int16_t(spanFill);
        TestPageRecords(doc)[s + 3].Text = spanValue;
    }
    CountLabelResult count(const QString& name, QString lower = {}, QString upper = {}, int option = FindOption::ByNumber,
                           const ElementList& boxed = {}) {
        return BuildCountLabel(cx, library, {{name, std::move(lower), std::move(upper), true}, option}, boxed);
    }
};

TEST_F(Counting, RefusesWithoutAFindNameOrWithHalfARange) {
    EXPECT_EQ(count(QString()).message, QStringLiteral("请选择查找模板！"));
    EXPECT_EQ(count(spanName, QStringLiteral("N1")).message, QStringLiteral("请正确设置编号范围!"));
    EXPECT_EQ(count(spanName, QString(), QStringLiteral("N4")).message, QStringLiteral("请正确设置编号范围!"));
    EXPECT_TRUE(count(spanName, QStringLiteral("N1"), QString(), FindOption::ByPick).message.isEmpty());
}

TEST_F(Counting, PointTemplatesWithoutARangeAreCounted) {
    for (int k = 0; k < 3; ++k) entry(QStringLiteral("N%1").arg(k + 1), QString(), k);
    const CountLabelResult r = count(QStringLiteral("Z-12"));
    EXPECT_TRUE(r.message.isEmpty());
    EXPECT_FALSE(r.spans);
    EXPECT_EQ(r.label, QStringLiteral("Z-12-3"));
}

TEST_F(Counting, SpansOverANumberRangeLeaveOutTheSpanFromTheLastPole) {
    for (int k = 0; k < 13; ++k)
        entry(QStringLiteral("N%1").arg(k + 1), k == 12 ? QStringLiteral("99") : k == 5 ? QStringLiteral("46.5") : QStringLiteral("44"), k);
    EXPECT_EQ(count(spanName, QStringLiteral("N1"), QStringLiteral("N13")).label,
              QStringLiteral("N1~N13\r\nJKLYJ-10/70-530.5m"));
    EXPECT_EQ(count(spanName, QStringLiteral("N1"), QStringLiteral("N5")).label, QStringLiteral("N1~N5\r\nJKLYJ-10/70-176m"));
    EXPECT_EQ(count(spanName).label, QStringLiteral("JKLYJ-10/70-629.5m"));
}

TEST_F(Counting, ABandCountsOnlyWhatItCaught) {
    for (int k = 0; k < 4; ++k) entry(QStringLiteral("N%1").arg(k + 1), QStringLiteral("50"), k);
    ElementList boxed;
    for (int i = 1; i <= 9; ++i) boxed.append(at(i));          // the first entry: pole and span
    for (int i = 19; i <= 27; ++i) boxed.append(at(i));        // the third
    const CountLabelResult spans = count(spanName, {}, {}, FindOption::ByBox, boxed);
    EXPECT_EQ(spans.label, QStringLiteral("JKLYJ-10/70-100m"));
    EXPECT_EQ(count(QStringLiteral("Z-12"), {}, {}, FindOption::ByBox, boxed).label, QStringLiteral("Z-12-2"));
}

TEST_F(Counting, ALoweredFirstNumberIsReadWithoutChangingThePage) {
    entry(QString(), QStringLiteral("30"), 0, -1);   // a route begun away from any pole
    entry(QStringLiteral("N2"), QStringLiteral("40"), 1);
    entry(QStringLiteral("N3"), QStringLiteral("50"), 2);
    const ElementList before = doc.PageElements;
    EXPECT_EQ(count(spanName, QStringLiteral("N1"), QStringLiteral("N3")).label, QStringLiteral("N1~N3\r\nJKLYJ-10/70-40m"));
    EXPECT_EQ(doc.PageElements.Items, before.Items);
}

TEST_F(Counting, ACountThatStopsHalfwayLeavesThePageAsItWas) {
    for (int k = 0; k < 3; ++k) entry(QStringLiteral("N%1").arg(k + 1), QStringLiteral("50"), k);
    writeBytes(QStringLiteral("元素/2.线路/坏.mx"), QByteArray("0,0,0,0,0,0,\"坏\",,1,1,9"));
    TemplateLookup failing(dir.path(), [](const QString&) { throw ToolError(53, "damaged library file"); });
    const ElementList before = doc.PageElements;
    EXPECT_THROW(BuildCountLabel(cx, failing, {{QStringLiteral("坏"), QStringLiteral("N1"), QStringLiteral("N3"), true}, 0}, {}),
                 ToolError);
    EXPECT_EQ(doc.PageElements.Items, before.Items);
}

}  // namespace
