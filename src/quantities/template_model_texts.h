// The model text written inside placed templates, found, replaced or deleted without
// touching their material lists (the panel "查找替换模板中的型号 " the quantities group holds).
#pragma once

#include "editing/editor_context.h"

#include <QString>

// The template text box Text7(3) (a head's whole text), the model box Text7(2) and the
// replacement model box Text7(4).
struct ModelTextQuery {
    QString templateText, model, replacement;
};

// The buttons Command7(1..4).
namespace ModelTextButton {
enum : int { FindReplace = 1, DeleteAll = 2, FindDelete = 3, ReplaceAll = 4 };
}

// The hits of one template: its head's whole text equals templateText; its members are read
// in order, records that are no texts passed over, a text equal to model is a hit and the
// first text that differs ends the reading.
std::vector<int> ModelTextHits(const ElementList& page, int count, int h, const ModelTextQuery& q);

// Click of Command7 with index 1..4. Nothing happens unless the model and the template text
// are both filled. Returns how many model texts were replaced or templates deleted.
int ModelTextCommand(EditorContext& cx, const ModelTextQuery& q, int index);
