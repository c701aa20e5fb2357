// The interface font of all three programs.
#pragma once

class QGuiApplication;

// The interface font must carry the CJK glyphs itself: falling back glyph by glyph mixes
// two faces and sizes in one caption.
void useCjkInterfaceFont(QGuiApplication& app);
