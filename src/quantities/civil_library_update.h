// "更新" of the civil panels when they were opened from the library preview: the panel's
// values go into every civil head of the previewed template, which is then written over its
// library file. Only a template that holds a civil head is ever written, only after the user
// agreed, and only through a temporary file renamed over the old one.
#pragma once

#include "common/element_record.h"
#include "quantities/civil_panels.h"

#include <QString>

class Prompts;

enum class LibraryUpdateOutcome { Written, NoCivilHead, Refused, Declined, WriteFailed };

// path is the template file chosen in the library list; buffer is the previewed template
// (PlaceBuffer), updated in place only when the file was written.
LibraryUpdateOutcome UpdateLibraryTemplate(CivilPanels& panels, ElementList& buffer, const QString& path,
                                           Prompts& prompts);
