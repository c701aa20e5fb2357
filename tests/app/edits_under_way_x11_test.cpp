// Invariant: nothing the user did is lost. Point symbols replaced with "全替" come back with
// one Ctrl+Z, byte for byte in the saved drawing, and each copy is a group of its own; a
// corner dragged with the edit tool's vertices and a text changed in place with its "改字"
// are in the saved drawing however the edit ends: Enter, a click elsewhere, a save, a page
// turn or another tool. The keys and the clicks come from the X server (xdotool).
#include "editing/editing_state.h"
#include "library_window_fixture.h"

#include "support/scripted_prompts.h"
#include "x11_script.h"
#include "window/control_ids.h"
#include "window/in_canvas_text_box.h"

#include <QFile>

#include <set>

namespace {

// How an edit under way is ended.
enum class Ending { Enter, ClickElsewhere, Save, ToolChange, PageTurn };

const char* endingName(Ending e) {
    switch (e) {
    case Ending::Enter: return "Enter";
    case Ending::ClickElsewhere: return "a click elsewhere";
    case Ending::Save: return "a save";
    case Ending::ToolChange: return "another tool";
    case Ending::PageTurn: return "a page turn";
    }
    return "?";
}

class EditsUnderWay : public LibraryWindowFixture {
protected:
    void SetUp() override {
        LibraryWindowFixture::SetUp();
        form_->activateWindow();
        QApplication::processEvents();
    }
    QPoint global(QPoint canvasPixel) const { return pic_->mapToGlobal(canvasPixel); }
    QByteArray savedBytes() {
        QTest::mouseClick(form_->SCM1[ProjectButton::Save], Qt::LeftButton);
        QApplication::processEvents();
        QFile f(zarn_->Files.FileToOpen);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The steps that end the edit, with the real mouse and keyboard; `elsewhere` is a free
    // spot of the canvas (or the next text) for the click.
    void end(XScript& script, Ending e, QPoint elsewhere) {
        switch (e) {
        case Ending::Enter: script.key(QStringLiteral("Return")); break;
        case Ending::ClickElsewhere: script.clickAt(global(elsewhere)); break;
        case Ending::Save: script.click(form_->SCM1[ProjectButton::Save]); break;
        case Ending::ToolChange: script.click(form_->srb1[ToolGroupId::Lines]); break;
        case Ending::PageTurn:
            script.click(form_->Command3[BottomButton::PageForward]);
            script.click(form_->Command3[BottomButton::PageBack]);
            break;
        }
        script.run();
    }
    // The record of the saved drawing's first page whose first point is `first`.
    static const ElementRecord* savedWithFirstPoint(const ElementList& page, WorldPoint first) {
        for (int i = 1; i <= page.Count; ++i)
            if (page[i].PointCount() >= 1 && page[i].Points[1] == first) return &page[i];
        return nullptr;
    }
};

TEST_F(EditsUnderWay, ReplacedPointSymbolsComeBackWithOneCtrlZUnderX11) {
    REQUIRE_X11_SCRIPT();
    chooseTool(ToolGroupId::Points, 0);
    pick(lib().File2, QStringLiteral("水井.mx"));
    press(lib().Command2[1]);
    for (const QPoint at : {QPoint(500, 400), QPoint(620, 400), QPoint(740, 400)}) click(at);
    ASSERT_EQ(doc().PageElements[1].Kind, ElementKind::PointHead);
    const QByteArray before = savedBytes();
    ASSERT_FALSE(before.isEmpty());

    chooseTool(ToolGroupId::Edit, 0);
    pick(lib().File2, QStringLiteral("树木.mx"));
    press(lib().Command2[1]);
    press(lib().Command2[2]);   // 全替
    const ElementList replaced = saveAndRead();
    std::set<int> groups;
    int heads = 0;
    for (int i = 1; i <= replaced.Count; ++i) {
        if (replaced[i].Kind != ElementKind::PointHead) continue;
        ++heads;
        EXPECT_EQ(replaced[i].Text, ed().PlaceBuffer[1].Text) << i;
        groups.insert(replaced[i].GroupNo);
        // A symbol's records are one run of its own number.
        for (int j = i; j < i + replaced[i].LineStyle && j <= replaced.Count; ++j) {
            EXPECT_EQ(replaced[j].GroupNo, replaced[i].GroupNo) << j;
        }
        if (i > 1) {
            EXPECT_NE(replaced[i - 1].GroupNo, replaced[i].GroupNo) << "the copy at " << i << " joins the group before it";
        }
    }
    EXPECT_EQ(heads, 3);
    EXPECT_EQ(groups.size(), 3u) << "every copy a group of its own";

    XScript script;
    script.clickAt(global({300, 700}));   // the canvas takes the keys; nothing is there to replace
    script.key(QStringLiteral("ctrl+z"));
    script.run();
    shoot("edits-under-way-01-replace-undone.png");
    EXPECT_EQ(savedBytes(), before) << "one Ctrl+Z gives back the old symbols as they were";
}

// A line's corner dragged with the edit tool, then the edit ended in each way: the saved
// drawing holds the corner where it was dragged.
TEST_F(EditsUnderWay, ADraggedCornerIsKeptHoweverTheEditEndsUnderX11) {
    REQUIRE_X11_SCRIPT();
    const Ending endings[] = {Ending::Enter, Ending::ClickElsewhere, Ending::Save, Ending::ToolChange, Ending::PageTurn};
    std::vector<std::pair<WorldPoint, WorldPoint>> expected;   // each line's first point and dragged corner
    int y = 180;
    for (const Ending e : endings) {
        SCOPED_TRACE(endingName(e));
        const QPoint a{300, y}, b{520, y}, to{560, y + 50};
        putLooseLine(a, b);
        form_->Canvas->RedrawPage();
        chooseTool(ToolGroupId::Edit, 1);
        XScript script;
        script.clickAt(global({410, y}));   // picks the line
        script.drag(global(b), global(to));
        script.run();
        ASSERT_EQ(ed().DragPhase, 1) << "the line is being edited";
        end(script, e, {800, 660});
        expected.emplace_back(worldAt(a), worldAt(to));
        if (e == Ending::Enter) shoot("edits-under-way-02-corner-enter.png");
        y += 90;
    }
    const ElementList saved = saveAndRead();
    const double tolerance = 3 * std::max(zarn_->View.UnitsPerPixelX, zarn_->View.UnitsPerPixelY);
    for (std::size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE(endingName(endings[k]));
        const ElementRecord* line = savedWithFirstPoint(saved, expected[k].first);
        ASSERT_NE(line, nullptr);
        ASSERT_GE(line->PointCount(), 2);
        EXPECT_NEAR(line->Points[2].X, expected[k].second.X, tolerance);
        EXPECT_NEAR(line->Points[2].Y, expected[k].second.Y, tolerance);
    }
}

// Texts typed with the text tool, then each changed in place with the edit tool's "改字" and
// the edit ended in each way: the saved drawing holds the changed text. After Enter the box is
// gone and the text shows on the canvas.
TEST_F(EditsUnderWay, ATextChangedInPlaceIsKeptHoweverTheEditEndsUnderX11) {
    REQUIRE_X11_SCRIPT();
    const Ending endings[] = {Ending::Enter, Ending::ClickElsewhere, Ending::Save, Ending::ToolChange, Ending::PageTurn};
    const int n = int(std::size(endings));
    // The texts as the text tool leaves them, measured by the window's own metrics.
    for (int k = 0; k < n; ++k) {
        ElementRecord t;
        t.Kind = ElementKind::Text;
        t.Text = QStringLiteral("T%1").arg(k);
        t.AuxValue = QStringLiteral("宋体");
        t.FillStyle = FillStyleCode::Transparent;
        t.Points.assign(10, WorldPoint{});
        t.Points[1] = worldAt({400, 160 + 90 * k});
        t.Points[6] = {0, 1};
        t.Points[8].X = 500;
        editing_->measureText(t);
        doc().WorkElement = t;
        AddElementToPage(doc());
    }
    form_->Canvas->RedrawPage();
    XScript script;
    // The canvas pixel in the middle of text k.
    const auto textAt = [&](int k) {
        const ElementRecord& t = doc().PageElements[k + 1];
        const WorldPoint p = t.Points[1], q = t.Points[3];
        return zarn_->View.transform().toPixel((p.X + q.X) / 2.0, (p.Y + q.Y) / 2.0);
    };
    // The box is made when a text is first opened.
    const InCanvasTextBox* box = nullptr;
    for (int k = 0; k < n; ++k) {
        const Ending e = endings[k];
        SCOPED_TRACE(endingName(e));
        chooseTool(ToolGroupId::Edit, 6);
        script.clickAt(global(textAt(k)));
        script.run();
        box = form_->textPanels.Text2;
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isVisible()) << "the text opens in the box";
        EXPECT_EQ(box->toPlainText(), QStringLiteral("T%1").arg(k));
        script.type(QStringLiteral("x"));
        script.run();
        // A click elsewhere lands on the next text.
        end(script, e, textAt(std::min(k + 1, n - 1)));
        if (e == Ending::Enter) {
            EXPECT_FALSE(box->isVisible()) << "Enter ends the edit; no empty box stays over the text";
            shoot("edits-under-way-03-text-enter.png");
        }
    }
    const ElementList saved = saveAndRead();
    ASSERT_EQ(saved.Count, n);
    for (int k = 0; k < n; ++k) {
        SCOPED_TRACE(endingName(endings[k]));
        EXPECT_EQ(saved[k + 1].Text, QStringLiteral("T%1x").arg(k));
    }
}

}  // namespace
