// Replacing a placed template of the current page by another library template, keeping its
// place, size, turn and the user's data: group and sub-group number (re-marked for four
// wires), fill style, soil class and elevation; for line templates also the connecting
// line, the centred model text, the span label and the members between the two ends; and
// the number label. With "keep shape" on, only the material list and the model text change.
//
// A replacement is planned first and applied after: a name without a library file, or a
// head that is no template, leaves the page exactly as it was. Replacing many templates at
// once plans each against the page as it is and rebuilds the page in one pass.
#pragma once

#include "editing/editor_context.h"
#include "library/template_lookup.h"

#include <QString>

#include <vector>

// Connecting lines of 10 kV templates are drawn this wide; thinner ones are 400 V.
constexpr int kTenKvWidth = 21;
// How many records beyond a library template's own count the scans of a placed group see.
constexpr int kMemberScanSlack = 3;

enum class ReplaceOutcome {
    Replaced,
    SameName,        // the new name is the old one ("/" and "／" alike): nothing to do
    NotATemplate,    // no template head at that index
    NoOldTemplate,   // the library has no file of the placed template's name
    NoNewTemplate,   // the library has no file of the new name
};

// The template's name: its head text before the first ","; empty when it has no ",".
QString PlacedTemplateName(const QString& headText);
// Whether two template names are the same one, "/" and "／" alike, blanks around ignored.
bool SameTemplateName(const QString& a, const QString& b);

// The wire count of a span's main quantity: "3*L" (three wires) becomes "4*L" with
// fourWires, "4*L" becomes "3*L" without. Only the main quantity (field 4) changes, and
// only a whole factor: "13*L" and "0.3*L" stay as they are.
QString WithWireCount(const QString& materialList, bool fourWires);

// A planned replacement: the group at head (oldCount records) becomes records.
struct TemplateReplacement {
    int head = 0;
    int oldCount = 0;
    std::vector<ElementRecord> records;   // head first
    ElementList fitted;                   // the new library template as fitted (TemplateBuffer after)
    int delta() const { return int(records.size()) - oldCount; }
};

struct ReplaceRequest {
    int head = 0;
    QString oldName, newName;
    bool keepShape = false;   // KeepTemplateShape: only texts change
};

// Plans the replacement against the current page without changing it.
ReplaceOutcome PlanReplacement(EditorContext& cx, TemplateLookup& library, const ReplaceRequest& request,
                               TemplateReplacement& plan);
// Writes planned replacements (heads ascending, groups apart) into the current page in one
// pass; the records after each group move by its change in size. TemplateBuffer takes the
// last fitted template.
void ApplyReplacements(EditorContext& cx, std::vector<TemplateReplacement>& plans);

// ReplaceTemplate: plan and apply one. The selection, when it holds exactly this group, is
// renewed to the new group's records.
ReplaceOutcome ReplaceTemplate(EditorContext& cx, TemplateLookup& library, const ReplaceRequest& request);

// A page index kept across replacements (heads found before, a selection) moved as the
// records after each replaced group move.
int ShiftedIndex(int index, const std::vector<TemplateReplacement>& applied);
