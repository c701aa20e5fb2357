// Small rules about the names a template file carries inside itself: the file head's Text
// is the template name, and field 0 of its template head's material list names it too.
#pragma once

#include "common/element_record.h"

#include <QString>

// The Text of the first template head (kind 10) of records 1..Count, or empty.
QString FirstMaterialList(const ElementList& records);
// Renames the template inside its records: the file head's Text and field 0 of the first
// template head when they hold oldName. True when anything changed.
bool RenameTemplateRecords(ElementList& records, const QString& oldName, const QString& newName);
