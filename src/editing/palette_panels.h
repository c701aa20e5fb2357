// What the palette and the set-ups share when they dress the window's controls, and the
// frame's removal.
#pragma once

#include "editing/editor_context.h"
#include "editing/selection.h"
#include "editing/tool_palette.h"

namespace palette {

inline constexpr std::uint32_t kPressedColor = 16761087;    // &HFFC0FF
inline constexpr std::uint32_t kReleasedColor = 14737632;   // &HE0E0E0

inline void setCaption(Control& c, const QString& text) { c.Caption = text; }
inline void setVisible(Control& c, bool on) { c.Visible = on; }
inline void setVisible(Toggle& c, bool on) { c.Visible = on; }
inline void setEnabled(Control& c, bool on) { c.Enabled = on; }
inline void setEnabled(Toggle& c, bool on) { c.Enabled = on; }
inline void backToSubTool0(EditorContext& cx) { SelectSubToolButton(cx, 0); }
// The frame goes with a repaint: painted over in white, its handle dots would leave gaps
// in the outlines under them (a circle through a grip) until the next full repaint.
inline void eraseFrame(EditorContext& cx) {
    if (cx.FrameStyle() == 0) return;
    cx.FrameStyle() = 0;
    RedrawCanvas(cx);
}

}  // namespace palette
