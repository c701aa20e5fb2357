/*
 * Drawing runs as a callback inside inCopyPen, which sets the pen and the view for it, while a
 * group's handlers are wrapped so that the window is told after each run.
 */
#include "tools/tool_marks.h"

#include "editing/editor_services.h"
#include "paint/painter.h"

#include <functional>
#include <utility>

namespace {

// Runs f with the canvas in the copy pen and the view's transform, then puts the mode back.
template <class F>
void inCopyPen(EditorContext& cx, F f) {
    Surface& s = cx.canvas;
    s.transform = cx.view.transform();
    // Only the draw mode is put back; the view's transform stays on the canvas.
    const int mode = s.DrawMode;
    s.DrawMode = DrawModeCode::CopyPen;
    f(s);
    s.DrawMode = mode;
}

}  // namespace

void MarkDot(EditorContext& cx, WorldPoint p, std::uint32_t colour) {
    inCopyPen(cx, [&](Surface& s) { DrawDot(s, p, colour); });
}

void PaintRecord(EditorContext& cx, const ElementRecord& r, std::optional<std::uint32_t> colour) {
    inCopyPen(cx, [&](Surface&) {
        PaintContext pc = cx.paint();
        if (colour) {
            DrawElementInColor(pc, r, *colour);
        } else {
            // Overwrites whatever scratch slot 0 held, then paints the range 0 to 0.
            PainterScratch(cx.doc) = r;
            DrawElementRange(pc, 0, 0);
        }
    });
}

void ShowCanvasAfterHandlers(ToolGroupHandlers& h) {
    for (std::function<void(EditorContext&)>* handler : {&h.setUp, &h.move, &h.click, &h.finish}) {
        // An empty handler stays empty, since a wrapper would make it look present.
        if (!*handler) continue;
        *handler = [run = std::move(*handler)](EditorContext& c) {
            run(c);
            c.services.canvasChanged();
        };
    }
}
