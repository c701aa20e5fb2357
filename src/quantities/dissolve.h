// Sub-tool "分解" of the quantities tool: a composite under the cursor loses its head, its
// members stay on the page as single elements. A template's head carries its material list,
// so dissolving a template asks first, and the tool runs it inside one edit step that undo
// takes back whole.
#pragma once

#include "common/element_record.h"
#include "editing/edit_undo.h"

#include <QString>

#include <optional>
#include <vector>

struct DissolvePlan {
    int head = 0;                 // page index of the head to delete
    bool isTemplate = false;      // a template head: its members are thinned first
    std::vector<int> thinned;     // members that get line width 1 and no fill
    WorldPoint dot;               // where the red dot marks the dissolved composite
};

// picked: the page indexes of what the pick took (a composite whole, head first), click the
// clicked point. nullopt when the first picked record is no head of a composite.
std::optional<DissolvePlan> PlanDissolve(const ElementList& page, int count, const std::vector<int>& picked,
                                         WorldPoint click);

// The question asked before a template is dissolved.
QString DissolveQuestion(const QString& templateName);

// Thins the members and takes the head out; the records after it move up by one. `fromHead`
// is what the command's step kept from the head on.
void ApplyDissolve(KeptTail&& fromHead, const DissolvePlan& plan);
