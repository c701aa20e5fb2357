// Small helpers the text tools share: the records of the current page they may touch, and
// writing a changed text back as an undoable change.
#pragma once

#include "editing/edit_undo.h"
#include "editing/editor_context.h"
#include "model/geometry.h"
#include "tools/text_state.h"
#include "tools/text_style.h"

#include <algorithm>

// The last record of the current page that exists in memory.
inline int LastPageRecord(const EditorContext& cx) {
    return std::min(cx.pageCount(), int(cx.doc.PageElements.Items.size()) - 1);
}

inline bool IsPageIndex(const EditorContext& cx, int index) { return index >= 1 && index <= LastPageRecord(cx); }

inline bool IsOrdinaryText(const ElementRecord& r) {
    return r.Kind == ElementKind::Text && r.Role == ElementRole::Ordinary;
}
// Heads that own the records after them (templates, blocks, annotations, points). A
// drawing-number link keeps style bits in LineStyle and a deleted record has no group.
inline bool IsCompositeHead(const ElementRecord& r) {
    return r.Kind == ElementKind::TemplateHead || r.Kind == ElementKind::BlockHead ||
           r.Kind == ElementKind::AnnotationHead || r.Kind == ElementKind::PointHead;
}
inline bool IsModelLabel(const ElementRecord& r) {
    return r.Role == ElementRole::MainModel || r.Role == ElementRole::CentredMainModel;
}

// Measures a text at the canvas view and computes its box.
inline void RemeasureText(EditorContext& cx, TextState& ts, ElementRecord& text) {
    MeasureTextElement(text, *ts.Metrics, cx.view.transform());
    text.Box = ComputeElementBox(text, cx.doc.SheetExtent);
}

// Replaces page record index with record, keeping its old form in the command's open step.
// False (and nothing written) for an index outside the page.
inline bool StorePageRecord(EditStep& step, int index, const ElementRecord& record) {
    const EditorContext& cx = step.context();
    if (!IsPageIndex(cx, index)) return false;
    if (cx.doc.PageElements[index] == record) return true;
    step.change(index) = record;
    return true;
}
