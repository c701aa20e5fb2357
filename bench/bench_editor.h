// An editor without a window for the benchmarks: a page, a 1220 x 800 pixel canvas, silent
// prompts and stand-in window services, the same parts the editor runs with.
#pragma once

#include "bench_support.h"
#include "editing/editing_state.h"
#include "editing/editor_context.h"
#include "headless_services.h"
#include "templates/templates_state.h"

struct BenchEditorParts {
    DocumentState doc;
    ViewState view;
    ImageSurface canvas{QSize(1220, 800)};
    PainterState painter;
    SilentPrompts prompts;
    EditingState ed;
    TransformState transforms;
    HeadlessServices editorServices;
    EditorContext cx{doc, view, canvas, painter, prompts, ed, transforms, editorServices};

    // The canvas shows world 0..122000 across and 0..80000 up at zoom 8, 100 units a pixel.
    void showSheet() {
        view.ZoomFactor = 8;
        view.Window = {0, 80000, 122000, 0};
        view.UnitsPerPixelX = view.UnitsPerPixelY = 100;
    }
};

// What the templates group asks of the window, answered with nothing.
struct NoTemplateServices final : TemplateServices {
    void MeasureTextElement(ElementRecord&) override {}
    bool ReplaceTemplate(EditorContext&, int, const QString&, const QString&) override { return false; }
    void ReplaceSymbols(EditorContext&, int, int) override {}
    void SelectSubTool(EditorContext&, int) override {}
    void OpenTemplateMakingForm(EditorContext&) override {}
};
