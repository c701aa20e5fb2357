// The substitution list "图标/文字替换.txt": one "old,new" pair a line (GBK, CR LF), and
// the command that gives every text of the current page that equals an old text its new
// text. A full-width "，" counts as ","; the file is only read (the user may keep it as written).
#pragma once

#include "editing/editor_context.h"
#include "tools/text_state.h"

#include <vector>

inline const QString kSubstitutionListFile = QStringLiteral("图标/文字替换.txt");
// Only so much of the file is read.
constexpr int kSubstitutionReadLimit = 64000;

struct SubstitutionPair {
    QString oldText, newText;
    bool operator==(const SubstitutionPair&) const = default;
};

// The pairs of the file's text in file order: only lines ended by CR LF; a line without a
// comma, or whose new text holds another, is skipped; both sides are trimmed of blanks and
// a pair with an empty side is dropped.
std::vector<SubstitutionPair> ParseTextSubstitutionList(const QString& text);

void SubstituteTexts(EditorContext& cx, TextState& ts);
