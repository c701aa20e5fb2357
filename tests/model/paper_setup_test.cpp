// Invariant: the paper choice gives the ISO sheet size in the chosen orientation, the scale
// and the real length of one sheet width stay consistent (with the range questions and the
// rounding up to hundreds), and the frame lands with its reference point on the centre of the
// first sheet, once per page.
#include "model/paper_setup.h"
#include "support/scripted_prompts.h"
#include "support/page_door.h"

#include <gtest/gtest.h>

namespace {

// Checks the path from a paper choice to a framed page: sheet size, scale and real length, then
// the frame template put on the document. Sheet sizes are in hundredths of a millimetre, so A3
// landscape is 42000 by 29700, and real lengths are texts in metres. Questions to the user go
// through ScriptedPrompts, which hands out prepared answers and records what was shown, so a test
// must queue an answer before the call that asks. Placing a frame appends its records to the
// current page and raises the page count with them.
struct SizeCase {
    std::optional<int> paper, orientation;
    int width, height;
};

}  // namespace

TEST(PaperSize, IsoSizesInTheChosenOrientation) {
    const SizeCase cases[] = {
        {3, kLandscape, 42000, 29700}, {4, kPortrait, 21000, 29700}, {9, kLandscape, 141400, 100000},
        {0, kPortrait, 84100, 118900}, {17, kLandscape, 8800, 6200},
        {std::nullopt, kLandscape, 111, 222}, {3, std::nullopt, 111, 222},   // unchanged
    };
    for (const SizeCase& c : cases) {
        // The odd starting values make an untouched result visible: with the paper or the
        // orientation unset, both numbers must stay 111 and 222.
        int w = 111, h = 222;
        SetPaperSizeFromOptions(c.paper, c.orientation, w, h);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
    }
    // Without a choice the paper falls back to index 3, which is A3; index 9 is the first B size
    // in the captions.
    EXPECT_EQ(P3Num(std::nullopt), 3);
    EXPECT_EQ(P3Num(5), 5);
    EXPECT_EQ(PaperCaptions().size(), kPaperOptionCount);
    EXPECT_EQ(PaperCaptions()[9], QStringLiteral("B0"));
}

TEST(PaperScale, RealLengthAndRoundingUpToHundreds) {
    // 21000 is 210 mm, and 210 mm at 1:3000 is 630,000 mm, that is 630 m: width times scale
    // divided by 100,000.
    EXPECT_EQ(RealLengthText(21000, 3000), QStringLiteral("630"));
    EXPECT_EQ(RealLengthText(29700, 3000), QStringLiteral("891"));
    EXPECT_EQ(RoundScaleUp(2050), 2100);
    // A full hundred stays as it is; rounding up always would turn 2100 into 2200.
    EXPECT_EQ(RoundScaleUp(2100), 2100);
    EXPECT_EQ(RoundScaleUp(1234), 1300);
    EXPECT_EQ(ScaleChoices().size(), 16);
    EXPECT_EQ(ScaleChoices().first(), QStringLiteral("1500"));
}

TEST(PaperScale, TypedScaleIsCheckedConfirmedAndRounded) {
    struct Case { const char* typed; std::optional<Answer> answer; const char* result; };
    // 1234 lies below 1500 and is asked about, then rounded up to 1300; 5000 is asked about and
    // cancelled, which gives 3000. 2050 is in range and is rounded without a question. Text that
    // is no number, and zero or less, gives 3000 without a question.
    const Case cases[] = {
        {"1234", Answer::Ok, "1300"}, {"5000", Answer::Cancel, "3000"}, {"2050", std::nullopt, "2100"},
        {"abc", std::nullopt, "3000"}, {"-5", std::nullopt, "3000"}, {"0", std::nullopt, "3000"},
    };
    for (const Case& c : cases) {
        ScriptedPrompts prompts;
        if (c.answer) prompts.answers.push_back(*c.answer);
        EXPECT_EQ(ConfirmTypedScale(QString::fromUtf8(c.typed), prompts), QString::fromUtf8(c.result)) << c.typed;
        // The number of questions matters as much as the result: one where the case carries an
        // answer, none otherwise.
        EXPECT_EQ(prompts.shown.size(), c.answer ? 1u : 0u) << c.typed;
        if (c.answer) {
            EXPECT_EQ(prompts.shown[0].text,
                      QStringLiteral("输入比例超出正常使用比例范围1500－3000,使用输入比例(OK),取消(Cancel)"));
        }
    }
}

TEST(PaperScale, ScaleFromRealLengthAsksOutsideTheUsualRange) {
    ScriptedPrompts cancel;
    cancel.answers.push_back(Answer::Cancel);
    const ScaleFromLength c = ScaleFromRealLength(42000, QStringLiteral("1000"), cancel);
    ASSERT_EQ(cancel.shown.size(), 1u);
    EXPECT_EQ(cancel.shown[0].text, QStringLiteral("比例超出正常使用范围1500－3000,使用计算比例(OK),取消(Cancel)"));
    EXPECT_EQ(c.ScaleText, QStringLiteral("3000"));
    // Cancel falls back to 3000 and recalculates the length to match: 42000 * 3000 / 100,000 =
    // 1260, replacing the typed 1000.
    EXPECT_EQ(c.RealLengthText, QStringLiteral("1260"));

    ScriptedPrompts ok;
    ok.answers.push_back(Answer::Ok);
    EXPECT_EQ(ScaleFromRealLength(42000, QStringLiteral("1000"), ok).ScaleText, QStringLiteral("500"));

    // No answer is queued because these calls must not ask; the empty list of questions at the end
    // covers all five of them.
    ScriptedPrompts none;
    EXPECT_EQ(ScaleFromRealLength(42000, QStringLiteral("210"), none).ScaleText, QStringLiteral("2000"));
    EXPECT_EQ(ScaleFromRealLength(42000, QStringLiteral("205"), none).ScaleText, QStringLiteral("2100"));
    // A zero length, a text that is no number and a zero sheet width give no usable scale, so the
    // result is marked unchanged.
    EXPECT_FALSE(ScaleFromRealLength(42000, QStringLiteral("0"), none).Changed);
    EXPECT_FALSE(ScaleFromRealLength(42000, QStringLiteral("米"), none).Changed);
    EXPECT_FALSE(ScaleFromRealLength(0, QStringLiteral("100"), none).Changed);
    EXPECT_TRUE(none.shown.empty());
}

TEST(DrawingFrame, NameFollowsPaperAndOrientation) {
    EXPECT_EQ(FrameTemplateName(3, kLandscape), QStringLiteral("A3标准横放图框"));
    EXPECT_EQ(FrameTemplateName(3, kPortrait), QStringLiteral("A3标准竖放图框"));
    // Papers 0 and 9 are A0 and B0 and take the name of the A4 frame, with the orientation still
    // followed.
    EXPECT_EQ(FrameTemplateName(0, kLandscape), QStringLiteral("A4标准横放图框"));
    EXPECT_EQ(FrameTemplateName(9, kPortrait), QStringLiteral("A4标准竖放图框"));
}

TEST(DrawingFrame, ShippedA3FrameLandsOnTheFirstSheetOnce) {
    const auto frame = LoadSymbolTemplate(QStringLiteral(ZARN_SOURCE_DATA_DIR), QStringLiteral("A3标准横放图框"));
    ASSERT_TRUE(frame.has_value());
    ASSERT_GE(frame->Count, 3);
    DocumentState doc;
    // Appending through the test door leaves the page count alone, so it is set by hand on the
    // next line; the two must agree before PlaceFrame adds to them.
    TestPageRecords(doc).append(ElementRecord{});   // one record already on the page
    doc.PageCounts[0] = 1;
    EXPECT_EQ(PlaceFrame(doc, frame, 42000, 29700), FramePlacement::Placed);
    const int n = frame->Count;
    // The template's first record is its head and stays off the page: n records in the file add n
    // - 1 to the one already there.
    EXPECT_EQ(doc.PageCounts[0], 1 + n - 1);
    EXPECT_EQ(doc.PageElements.Count, 1 + n - 1);
    // Record 2 of the file (the block head) carries the same reference point as the head.
    const ElementRecord& block = doc.PageElements[2];
    EXPECT_EQ(block.Kind, ElementKind::BlockHead);
    // X is the middle of the sheet, 42000 / 2 = 21000.
    EXPECT_EQ(block.Points[3], (WorldPoint{21000, 107150}));
    // The frame's records share group 1, the number of records on the page before it was placed,
    // as with a paste.
    for (int i = 2; i <= doc.PageCounts[0]; ++i) EXPECT_EQ(doc.PageElements[i].GroupNo, 1);
    EXPECT_TRUE(PageHasFrame(doc));
    EXPECT_EQ(PlaceFrame(doc, frame, 42000, 29700), FramePlacement::AlreadyFramed);
    // The refused second frame added nothing: 1 + n - 1 is still n.
    EXPECT_EQ(doc.PageCounts[0], n);

    DocumentState empty;
    EXPECT_EQ(PlaceFrame(empty, std::nullopt, 42000, 29700), FramePlacement::TemplateMissing);
    EXPECT_EQ(empty.PageCounts[0], 0);
    // The template name is matched with its case, so a small a finds no frame.
    EXPECT_FALSE(LoadSymbolTemplate(QStringLiteral(ZARN_SOURCE_DATA_DIR), QStringLiteral("a3标准横放图框")).has_value());
}

// Every shipped frame keeps its texts' sizes and angles where it is placed: only the points
// that hold coordinates move (a title block whose sizes moved with the sheet showed blank).
TEST(DrawingFrame, PlacingMovesOnlyTheCoordinatesOfTexts) {
    for (const char* name : {"A3标准横放图框", "A3标准竖放图框", "A4标准横放图框", "A4标准竖放图框"}) {
        const auto frame = LoadSymbolTemplate(QStringLiteral(ZARN_SOURCE_DATA_DIR), QString::fromUtf8(name));
        ASSERT_TRUE(frame.has_value()) << name;
        DocumentState doc;
        ASSERT_EQ(PlaceFrame(doc, frame, 42000, 29700), FramePlacement::Placed) << name;
        int texts = 0;
        for (int i = 2; i <= frame->Count; ++i) {
            const ElementRecord& before = frame->Items[std::size_t(i)];
            // The page was empty and the head is left out, so record i of the file becomes record
            // i - 1 of the page.
            const ElementRecord& placed = doc.PageElements[i - 1];
            if (before.Kind != ElementKind::Text) continue;
            ++texts;
            ASSERT_EQ(placed.PointCount(), before.PointCount());
            // From point 5 on, a text's points hold sizes and angles, not places, so they must
            // come through the shift unchanged.
            for (int k = 5; k <= before.PointCount(); ++k)
                EXPECT_EQ(placed.Points[std::size_t(k)], before.Points[std::size_t(k)]) << name << " record " << i << " point " << k;
            // Without this check a frame that was not moved at all would pass the comparison
            // above.
            EXPECT_NE(placed.Points[1], before.Points[1]) << "the text itself moves with the frame";
        }
        // Guards the loop itself: a template with no texts would otherwise pass with nothing
        // compared.
        EXPECT_GT(texts, 5) << name << ": a title block has its captions";
    }
}
