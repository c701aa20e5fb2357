// The text tools without a window: the editor fixture zoomed in to 10 world units a pixel
// (texts are large enough to hit by their pixels), a text state measuring with the real
// mapped faces, a transform state with a temporary program folder, and helpers that play a
// click on the canvas as the window delivers it (the release, then the click event).
#pragma once

#include "editing/canvas_input.h"
#include "editing/editing_fixture.h"
#include "editing/editing_state.h"
#include "model/geometry.h"
#include "paint/painter_test_support.h"
#include "tools/text_editor.h"
#include "tools/text_style.h"
#include "tools/text_group.h"
#include "tools/text_tool.h"
#include "support/page_door.h"

#include <QTemporaryDir>

struct TextFixture : EditorFixture {
    painter_test::GuiAppScope app;
    QTemporaryDir appDir;
    TextState ts;
    TransformState tr;

    TextFixture() {
        view.Window = {0, 4000, 4000, 0};
        view.UnitsPerPixelX = view.UnitsPerPixelY = 10;
        view.PickTolerance = 30;
        view.ZoomFactor = 20;
        canvas.transform = view.transform();
        ts.AppDir = tr.AppDir = appDir.path();
        wenben_shezhi(ts, {});
        ed.ToolGroup = ToolGroupId::Text;
        ed.StepSize = 1;
        ed.RestartArmed = -1;
        cx.groups[ToolGroupId::Text] = TextToolGroup(tr, ts);
        RedrawCanvas(cx);
    }

    void subTool(int s) {
        ed.SubTool = s;
        TextSetUp(cx, ts);
    }
    // A measured text of the page; the black square fills its cells, so any point inside
    // the glyph hits it.
    ElementRecord measured(const QString& s, WorldPoint anchor, int height = 500, double angle = 0) {
        doc.WorkElement = {};
        MakeText(cx, *ts.Metrics, s, angle, anchor);
        ElementRecord e = doc.WorkElement;
        if (height != 300) {
            e.Points[8].X = height;
            MeasureTextElement(e, *ts.Metrics, view.transform());
            e.Box = ComputeElementBox(e, doc.SheetExtent);
        }
        doc.WorkElement = {};
        return e;
    }
    int addText(const QString& s, WorldPoint anchor, int role = 0, int height = 500) {
        ElementRecord e = measured(s, anchor, height);
        e.Role = std::int16_t(role);
        const int at = add(e);
        TestPageRecords(doc)[at].Role = e.Role;
        return at;
    }
    // The middle of a text's first cell: on the glyph of a "■".
    WorldPoint onFirstGlyph(int index) const {
        const ElementRecord& r = doc.PageElements[index];
        const int h = r.Points[8].X;
        return {r.Points[1].X + h / 2, r.Points[1].Y - h / 2 - 50};
    }
    // Press and release at p, then the click event that follows a release.
    void click(WorldPoint p, int shift = 0) {
        Pic1_MouseDown(cx, MouseButtonCode::Left, shift, p.X, p.Y);
        Pic1_MouseUp(cx, MouseButtonCode::Left, shift, p.X, p.Y);
        Pic1_Click(cx, ts);
    }
    void drag(WorldPoint from, WorldPoint to) {
        Pic1_MouseDown(cx, MouseButtonCode::Left, 0, from.X, from.Y);
        Pic1_MouseMove(cx, MouseButtonCode::Left, 0, (from.X + to.X) / 2, (from.Y + to.Y) / 2);
        Pic1_MouseMove(cx, MouseButtonCode::Left, 0, to.X, to.Y);
        Pic1_MouseUp(cx, MouseButtonCode::Left, 0, to.X, to.Y);
        Pic1_Click(cx, ts);
    }
    // Characters typed on the canvas while the editor is shown (Enter commits there).
    void typeOnCanvas(const QString& s) {
        for (QChar c : s) {
            Text2_CanvasKeyPress(cx, ts, c.unicode());
            if (c != u'\r' && ts.Text2.Visible) Text2_KeyUp(cx, ts, 0, 0);
        }
    }
    // Characters typed into the editor box itself: the box inserts them at its caret (Enter
    // as CR LF), reports the change, then the key's release.
    void typeInEditor(const QString& s, int shift = 0) {
        for (QChar c : s) {
            const QString piece = c == u'\r' ? QStringLiteral("\r\n") : QString(c);
            const int at = std::clamp(ts.Text2.SelStart, 0, int(ts.Text2.Text.size()));
            ts.Text2.Text.insert(at, piece);
            ts.Text2.SelStart = at + int(piece.size());
            Text2_Change(cx, ts);
            Text2_KeyUp(cx, ts, c == u'\r' ? int(TextKey::Enter) : int(c.toUpper().unicode()), shift);
        }
    }
    int count() const { return cx.pageCount(); }
    const ElementRecord& page(int i) const { return doc.PageElements[i]; }
};
