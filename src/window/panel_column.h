// The panel column PanelSide beside the canvas holds the floating panels one under another.
// When a panel a tool needs finds no room there, the pen panels (参数选择, then 绘图参数)
// fold away for it: they stay open for the editor (their shzp is still on) but are hidden
// until the column has room for them again.
#pragma once

class FloatingPanel;
class Form1;

bool IsFolded(const FloatingPanel& panel);
// Folding hides the panel; unfolding only clears the mark (the caller shows or hides it).
void SetFolded(FloatingPanel& panel, bool folded);
// The folded pen panels that fit again come back where the column has room.
void UnfoldPanels(Form1& window);
