// The count/sum label of the template find panel: how many templates of the find name the
// page holds (in the number range, or among those a band caught), or for line templates the
// sum of their span lengths, as a label text that the next click of the quantities tool
// places ("N1~N13" CR LF "JKLYJ-10/70-530.5m").
//
// The count reads the page and never changes it: where the range's first number must be
// lowered for the spans that start at it, the lowered number is looked up in place of the
// label's own text, so a count that stops halfway cannot leave a changed label behind.
#pragma once

#include "editing/editor_context.h"
#include "quantities/template_find.h"

#include <QString>

// Which of the panel's options is chosen.
namespace FindOption {
enum : int { None = -1, ByNumber = 0, ByPick = 1, ByBox = 2 };
}

struct CountLabelQuery {
    TemplateFindQuery find;       // name, range boxes and whether the range applies
    int option = FindOption::None;
};

struct CountLabelResult {
    QString message;   // a refusal to show ("请选择查找模板！", "请正确设置编号范围!"); then nothing else
    QString label;     // the label text (PendingLabelText)
    double total = 0;
    bool spans = false;   // line templates: the total is a length in metres
};

// boxed: the copies of the records the last band caught (QuantitiesState::banded), for "框选".
CountLabelResult BuildCountLabel(const EditorContext& cx, TemplateLookup& library, const CountLabelQuery& query,
                                 const ElementList& boxed);
