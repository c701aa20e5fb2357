// What the quantities tool learns from the template the user clicks: its name, the pick-list
// tab the find-and-replace panel opens for it, and the blue materials label of a Shift-click.
#pragma once

#include "common/element_record.h"
#include "quantities/library_session.h"
#include "quantities/template_folders.h"
#include "quantities/template_find_panel.h"   // kNoSuchTemplate

#include <QString>
#include <QStringList>

#include <functional>

// The name of a placed template: its list up to the first "," (the whole text without one),
// "／" shown as "/".
QString ShownTemplateName(const QString& headText);

// The pick list tab of the find-and-replace panel for a template: poles 0 (10 kV) or 1
// (400 V), lines 2 (10 kV) or 3 (400 V); -1 for templates of any other folder.
namespace PickListTab {
enum : int { None = -1, Poles10kV = 0, Poles400V = 1, Lines10kV = 2, Lines400V = 3 };
}

// The Shift-click label: soil and reserved field, then the main material and every entry
// the library knows, one a line ("MC GG quantityDW"). The entries start after the elevation.
QString MaterialsLabelText(const QString& headText, MaterialSource& library);
