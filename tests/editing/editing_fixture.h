// An editor without a window: a page, a 400 x 400 pixel canvas showing world 0..40000 on
// both axes (100 units per pixel, pick tolerance 3 pixels), scripted prompts and stand-in
// window services. No tool group is installed: a test installs what it exercises.
#pragma once

#include "editing/canvas_input.h"
#include "editing/commit.h"
#include "editing/editing_state.h"
#include "editing/editor_context.h"
#include "headless_services.h"
#include "support/record_printers.h"
#include "support/scripted_prompts.h"
#include "support/page_door.h"

#include <gtest/gtest.h>

struct EditorFixture : ::testing::Test {
    DocumentState doc;
    ViewState view;
    ImageSurface canvas{QSize(400, 400)};
    PainterState painter;
    ScriptedPrompts prompts;
    EditingState ed;
    TransformState ts;
    HeadlessServices services;
    EditorContext cx{doc, view, canvas, painter, prompts, ed, ts, services};

    EditorFixture() {
        view.ZoomFactor = 8;
        view.Window = {0, 40000, 40000, 0};
        view.UnitsPerPixelX = view.UnitsPerPixelY = 100;
        view.PickTolerance = 300;
        view.CanvasPixels = QSize(400, 400);
        canvas.transform = view.transform();
    }

    static ElementRecord line(WorldPoint a, WorldPoint b, std::uint32_t color = 0) {
        ElementRecord r;
        r.Kind = ElementKind::Line;
        r.FillStyle = FillStyleCode::Transparent;
        r.LineWidth = 10;
        r.LineColor = color;
        r.Points = {a, a, b};
        return r;
    }
    static ElementRecord head(int kind, int count, QString text = {}) {
        ElementRecord r;
        r.Kind = std::int16_t(kind);
        r.LineStyle = std::int16_t(count);
        r.Text = std::move(text);
        r.Points.assign(4, WorldPoint{});
        return r;
    }
    // Appends a record as the page store does; returns its index.
    int add(const ElementRecord& r) {
        doc.WorkElement = r;
        const int at = AddElementToPage(doc);
        TestPageRecords(doc)[at].ObjectCode = r.ObjectCode;
        TestPageRecords(doc)[at].Kind = r.Kind;
        return at;
    }
    // A head's box is the extent of its members.
    void closeGroup(int h) {
        BoxRect b{1 << 30, -(1 << 30), -(1 << 30), 1 << 30};
        for (int j = h + 1; j < h + doc.PageElements[h].LineStyle; ++j) {
            const BoxRect& m = doc.PageElements[j].Box;
            b = {std::min(b.Left, m.Left), std::max(b.Top, m.Top), std::max(b.Right, m.Right), std::min(b.Bottom, m.Bottom)};
        }
        TestPageRecords(doc)[h].Box = b;
    }
    void cursor(WorldPoint p) { ed.TrackPoints[0] = p; }
    // The left button as the canvas delivers it: pressed, moved while held, released.
    void press(WorldPoint p) { Pic1_MouseDown(cx, MouseButtonCode::Left, 0, p.X, p.Y); }
    void drag(WorldPoint p) { Pic1_MouseMove(cx, MouseButtonCode::Left, 0, p.X, p.Y); }
    void release(WorldPoint p) { Pic1_MouseUp(cx, MouseButtonCode::Left, 0, p.X, p.Y); }
    // A press at a, moves along the way (by a point off the straight way, as a hand moves),
    // a release at b.
    void stroke(WorldPoint a, WorldPoint b) {
        press(a);
        drag({(a.X + b.X) / 2 + 333, (a.Y + b.Y) / 2 - 777});
        drag(b);
        release(b);
    }
    // The finish as the dispatcher runs it, with no button held.
    void finish() {
        ed.PressButton = MouseButtonCode::None;
        FinishCommand(cx);
    }
    const ElementRecord& rec(int i) const { return doc.PageElements[i]; }
    int count() const { return doc.PageCounts[0]; }
    bool canvasIsWhite() const {
        const QImage& img = canvas.constImage();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return false;
        return true;
    }
};
