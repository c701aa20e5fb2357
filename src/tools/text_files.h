// The text-file panel shzp(PanelId::TextFile) (text sub-tool 6): SCM4(0) saves the editor's text to a .txt
// file, SCM4(1) opens one as a new text, SCM4(2) closes it, SCM4(3) places it. Text files
// are plain GBK (GB18030 for what GBK lacks), CR LF, no header; a save goes through a
// temporary file renamed over the old one.
#pragma once

#include "editing/editor_context.h"
#include "tools/text_state.h"

#include <optional>

inline const QString kTextFileFilter = QStringLiteral("文本文件 *.txt (*.txt)");
// Files this large or larger are not opened as a text.
constexpr qint64 kTextFileLimit = 10000;

namespace TextFileButton {
enum : int { Save = 0, Open = 1, Close = 2, Place = 3 };
}

// Writes text as GBK through a temporary file; the error text when it failed.
std::optional<QString> WriteGbkTextFile(const QString& path, const QString& text);

void SCM4_Click(EditorContext& cx, TextState& ts, int Index);
