// The construction status a quick route gives the records of a span as it appends them.
#include "tools/quick_route_spans.h"

#include "library/program_library.h"
#include "tools/multi_line_labels.h"

namespace {

// A 400 V head: its list names a 400 V material, or, for bare "LGJ-" conductor (which
// carries no voltage class), a thin connecting line (under 21 units) follows it before the
// next head. An LGJ head is given four wires or three accordingly.
bool lowVoltageHead(const ElementList& span, int i, const ProgramLibrary& library, QString& text) {
    if (!text.startsWith(QStringLiteral("LGJ-"))) return library.is400VMaterial(text);
    bool low = false;
    for (int j = i + 1; j <= span.Count && !span[j].isGroupHead(); ++j)
        if (span[j].Kind == ElementKind::Line && span[j].Role == ElementRole::ConnectingLine && span[j].LineWidth < 21)
            low = true;
    text = low ? text.replace(QStringLiteral("3*L"), QStringLiteral("4*L"))
               : text.replace(QStringLiteral("4*L"), QStringLiteral("3*L"));
    return low;
}

std::int16_t textStyleOf(StatusWord s) {
    switch (s) {
    case StatusWord::New: return 0;
    case StatusWord::Existing: return TextStyleBits::Italic;
    case StatusWord::Removed: return TextStyleBits::Underline;
    }
    return 0;
}

void appendAsIs(DocumentState& doc, ElementRecord r) { AppendToPage(doc, std::move(r)); }

void markShape(ElementRecord& r, StatusWord st) {
    if (st == StatusWord::New || !IsStatusShape(r)) return;
    if (st == StatusWord::Existing && r.Kind == ElementKind::Circle) r.FillStyle = FillStyleCode::Solid;
    KeepLineWidth(r);
}

}  // namespace

void AppendMarkedSpan(EditorContext& cx, const QString& status, const RouteServices& sv, ElementList& span) {
    const std::optional<StatusWord> st = StatusFromText(status);
    const int group = cx.pageCount();
    int sub = 0;
    bool textPending = true;
    for (int i = 1; i <= span.Count; ++i) {
        ElementRecord r = span[i];
        if (r.isGroupHead()) {
            // Every status keeps the four-wire mark of a 400 V line: the take-off counts a
            // removed or existing 400 V line as such too.
            if (st) {
                if (lowVoltageHead(span, i, cx.library, r.Text)) {
                    if (sub < kFourWireMark) sub += kFourWireMark;
                } else if (sub >= kFourWireMark) {
                    sub -= kFourWireMark;
                }
                ++sub;
                if (*st != StatusWord::New) r.Text = TagCodesByStatus(status, r.Text, cx.library, sv.tags);
            }
            textPending = true;
        }
        if (st) {
            r.ObjectCode = WithStatusCode(r.ObjectCode, *st);
            markShape(r, *st);
            if (r.Kind == ElementKind::Text && textPending) {
                r.LineStyle = textStyleOf(*st);
                textPending = false;
            }
            if (*st != StatusWord::New) r.LineColor = r.FillColor = *st == StatusWord::Removed ? kRemovedColor : kExistingColor;
        }
        r.GroupNo = group;
        r.SubGroupNo = std::int16_t(sub);
        appendAsIs(cx.doc, std::move(r));
    }
}
