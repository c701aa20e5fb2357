// Reading templates of the element library (元素) and the symbol library (符号) from the
// program folder: a template file by its path, and a template by its name. The editor
// reaches them through its services; a path outside the two libraries is never read.
#pragma once

#include "common/element_record.h"

#include <QString>

#include <optional>

// Reads the template file at `path` into `list` (records 1..n, Count n, n from its head)
// and its frame (the head's box). Returns n, or -1 when the file lies outside appDir's
// 元素 and 符号 folders, cannot be opened or is cut short; `list` is then untouched.
int ReadTemplateFile(const QString& appDir, const QString& path, ElementList& list, BoxRect& frame);
// The same for a file inside `folder` (the annotation library, say) instead of the two.
int ReadTemplateFileInside(const QString& folder, const QString& path, ElementList& list, BoxRect& frame);

// The template named `name` ("/" as shown, "／" in the file name): the first sub-folder of
// 元素 (libraryFlag 0) or 符号 (otherwise), in name order, that holds a file spelt exactly
// "<name>.mx" is read into `buffer`. Returns the text of its first template head (kind 10),
// "" when it has none; nullopt, with the buffer untouched, when no such file can be read.
std::optional<QString> FindTemplateByName(const QString& appDir, const QString& name, int libraryFlag, ElementList& buffer);
