// What the quantities tool learns from the template the user clicks: the find-and-replace
// panel's name, replacement list and main-material pick list, the blue materials label of a
// Shift-click, and the number label the find-and-replace panel prepared for the next click.
#pragma once

#include "common/element_record.h"
#include "quantities/library_session.h"
#include "quantities/template_folders.h"
#include "templates/template_find_panel.h"   // kNoSuchTemplate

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

struct FindReplacePick {
    QString name;          // Text4(3); empty when the template is in no library folder
    bool found = false;    // false: Combo16 shows "无此模板"
    QStringList names;     // Combo16: the templates of the folder holding it
    int tab = PickListTab::None;
};

// The click on a template head h with an empty find box. A pole's voltage comes from the
// first connecting line after it within its group (the span line drawn with it); a line's
// from its own members.
FindReplacePick PickTemplateToFind(const ElementList& page, int count, int h, const TemplateFolders& folders);

// The label the find-and-replace panel prepared: a copy of the style of the page's first
// text (a 宋体 text when the page has none), height 200, black, role 1, its point 3 on the
// click. measure sets the corners and the box. Not yet on the page.
ElementRecord PendingLabelRecord(const ElementList& page, int count, const QString& text, WorldPoint click,
                                 const std::function<void(ElementRecord&)>& measure);

// The Shift-click label: soil and reserved field, then the main material and every entry
// the library knows, one a line ("MC GG quantityDW"). The entries start after the elevation.
QString MaterialsLabelText(const QString& headText, MaterialSource& library);
