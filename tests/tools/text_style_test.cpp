// Invariant: the style panel's entries land in the record as the stored values other
// programs read back, and size the in-canvas editor in the canvas font.
#include "editing/editing_fixture.h"
#include "editing/text_test_support.h"
#include "model/geometry.h"
#include "tools/text_style.h"

namespace {

using text_test::ByteCellMetrics;
using text_test::textAt;

// The panel: its entries, its defaults and what each choice stores.
struct StyleTest : EditorFixture {
    // Holds the panel's four lists in Style.Com2 (face, size, colour, width ratio), its style
    // check boxes in SSR1 and the in-canvas editor Text2. ApplyTextStyle reads the choices from
    // here.
    TextState ts;
    ByteCellMetrics m;
    StyleTest() {
        // 黑体 is passed in as an installed font although the panel offers it as a drawing face
        // anyway, which lets the first test catch a duplicate entry.
        wenben_shezhi(ts, {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("黑体")});
        // ApplyTextStyle writes into the work element, so an empty text has to be there before any
        // test applies a style.
        doc.WorkElement = textAt(QString(), {0, 0});
    }
};

TEST_F(StyleTest, StartUpOffersTheDrawingFacesAndChoosesFiveMillimetreBlackSongti) {
    EXPECT_EQ(ts.Style.Com2[0].Text, QStringLiteral("宋体"));
    EXPECT_EQ(ts.Style.Com2[0].List.count(QStringLiteral("黑体")), 1);
    EXPECT_TRUE(ts.Style.Com2[0].List.contains(QStringLiteral("Noto Serif CJK SC")));
    ASSERT_EQ(ts.Style.Com2[1].List.size(), 30);
    EXPECT_EQ(ts.Style.Com2[1].List.first(), QStringLiteral("2"));
    EXPECT_EQ(ts.Style.Com2[1].List.last(), QStringLiteral("100"));
    // Index 3 is the entry "5", which is stored below as a height of 500.
    EXPECT_EQ(ts.Style.Com2[1].index(), 3);
    EXPECT_EQ(ts.Style.Com2[2].Text, QStringLiteral("黑"));
    EXPECT_EQ(ts.Style.Com2[2].List.size(), 14);
    EXPECT_EQ(ts.Style.Com2[3].Text, QStringLiteral("默认宽"));
    ApplyTextStyle(cx, ts, m);
    EXPECT_EQ(doc.WorkElement.Points[8].X, 500);
    // The default width is stored as 0 rather than as a ratio of 100.
    EXPECT_EQ(doc.WorkElement.Points[8].Y, 0);
    EXPECT_EQ(std::get<QString>(doc.WorkElement.AuxValue), QStringLiteral("宋体"));
    EXPECT_EQ(doc.WorkElement.LineColor, 0u);
    EXPECT_EQ(doc.WorkElement.LineStyle, 0);
}

// The same work element is restyled for each entry, so every pass must overwrite the height left
// by the one before. The list runs from "2", stored as 200, to "100", stored as 10000.
TEST_F(StyleTest, EverySizeEntryStoresHundredTimesItsMillimetres) {
    for (int i = 0; i < ts.Style.Com2[1].List.size(); ++i) {
        ts.Style.Com2[1].choose(i);
        ApplyTextStyle(cx, ts, m);
        EXPECT_EQ(doc.WorkElement.Points[8].X, 100 * ts.Style.Com2[1].List[i].toInt()) << i;
    }
}

TEST_F(StyleTest, ColourWidthAndStyleChoicesReachTheRecordAndTheEditor) {
    // Entries are looked up by their text, so the test does not depend on their order in the list.
    ts.Style.Com2[2].choose(int(ts.Style.Com2[2].List.indexOf(QStringLiteral("红"))));
    ts.Style.Com2[3].choose(int(ts.Style.Com2[3].List.indexOf(QStringLiteral("宽高比0.8"))));
    ts.Style.Com2[0].choose(int(ts.Style.Com2[0].List.indexOf(QStringLiteral("黑体"))));
    // Each check box is one bit of LineStyle: boxes 0 and 2 give 1 + 4 = 5, which the canvas font
    // shows as weight 700 and underline.
    for (std::size_t bit : {0u, 2u}) ts.Style.SSR1[bit].Value = true;
    ts.Text2.Text = QStringLiteral("abc");
    ApplyTextStyle(cx, ts, m);
    const ElementRecord& w = doc.WorkElement;
    EXPECT_EQ(w.LineColor, 255u);
    EXPECT_EQ(ts.Text2.ForeColor, 255u);
    // The ratio 0.8 is stored as a whole percentage. It reaches the record only, as the editor's
    // font keeps Width 0 below.
    EXPECT_EQ(w.Points[8].Y, 80);
    EXPECT_EQ(w.LineStyle, 5);
    EXPECT_EQ(std::get<QString>(w.AuxValue), QStringLiteral("黑体"));
    // Restyling resizes the editor around what is already typed and must not alter it.
    EXPECT_EQ(ts.Text2.Text, QStringLiteral("abc"));
    // 5 pixels a cell: "a" is 2.5 pixels, the box 4 + 3 of them; one line high.
    EXPECT_EQ(ts.Text2.Width, roundToLong(250.0 * 7));
    EXPECT_EQ(ts.Text2.Height, 500);
    EXPECT_EQ(ts.CanvasFont.Weight, 700);
    EXPECT_TRUE(ts.CanvasFont.Underline);
    EXPECT_EQ(ts.CanvasFont.Width, 0);
}

}  // namespace
