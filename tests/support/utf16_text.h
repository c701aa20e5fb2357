// Texts of the tests written as UTF-16 literals (u"…").
#pragma once

#include <QString>

inline QString u(const char16_t* s) { return QString::fromUtf16(s); }
