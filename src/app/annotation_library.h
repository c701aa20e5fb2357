// The annotation library "标注" of the program folder as the dimension tools read it: one
// template file of a sub-folder, or the sub-folder's first one, read whole or not at all.
#pragma once

#include "common/element_record.h"

#include <QString>

// The template fileName of folder ("标注/平直标注/", from appDir), head first, Count = the
// head's record count; with fileName empty the folder's first ".mx" file by name. Only
// files inside "标注" are read: a folder outside it, a name with a path in it, a missing
// or damaged file give an empty list.
ElementList LoadAnnotationTemplate(const QString& appDir, const QString& folder, const QString& fileName);
