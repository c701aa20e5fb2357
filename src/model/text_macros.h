// Text macros: a text record whose text asks for the drawing's name or today's date is written
// to the drawing file with the macro replaced, while the page keeps the macro so that every
// save fills in the current name and date.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

// The long date as the drawings have always shown it: "2024年3月5日".
QString LongDateText(const QDate& date);

// The drawing's name for its title block: the file name without folders and without any
// ".tz"; a name longer than 12 characters is broken after its 12th character when its length
// is even, after its 13th when odd.
QString DrawingNameText(const QString& currentFile);

// The whole replacement text for a text that holds a macro, or nullopt when it holds none:
// "&自动图纸名称" at the start gives DrawingNameText, "&自动日期" at the start the long date up to
// its first "月", "&自动全日期" anywhere the long date. The first that matches applies.
std::optional<QString> ExpandTextMacro(const QString& text, const QString& currentFile, const QDate& today);
