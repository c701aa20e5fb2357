// What the palette and the set-ups share when they dress the window's controls: captions,
// visibility and enabled state by control name in PanelState, and the frame erase.
#pragma once

#include "editing/editor_context.h"
#include "editing/selection.h"
#include "editing/tool_palette.h"

namespace palette {

inline const QString kPressedColor = QStringLiteral("16761087");
inline const QString kReleasedColor = QStringLiteral("14737632");

inline void caption(EditorContext& cx, const QString& control, const QString& text) { cx.panels.captions[control] = text; }
inline void show(EditorContext& cx, const QString& control, bool on) { cx.panels.shown[control] = on; }
inline void enable(EditorContext& cx, const QString& control, bool on) { cx.panels.enabled[control] = on; }
inline QString tex(int i) { return QStringLiteral("TEX(%1)").arg(i); }
inline void backToSubTool0(EditorContext& cx) { SelectSubToolButton(cx, 0); }
inline void eraseFrame(EditorContext& cx) {
    int style = FrameStyleCode::EraseOffset + FrameStyleCode::AllHandles;
    DrawSelectionFrame(cx, style, DrawModeCode::Mask);
}

}  // namespace palette
