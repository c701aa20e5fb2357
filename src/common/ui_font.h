// The fonts of all three programs: Windows face names mapped to installed CJK fonts.
#pragma once

#include <QString>
#include <QStringList>

class QGuiApplication;

// Installed families to try for a Windows face name, the face itself first.
QStringList FontFamiliesFor(const QString& faceName);
// Registers the same mapping with Qt, for widgets that ask for a face by its Windows name.
// Safe to call more than once.
void InstallFontSubstitutions();

// Installs the face substitutions and sets the interface font. That font must carry the
// CJK glyphs itself: falling back glyph by glyph mixes two faces and sizes in one caption.
void useCjkInterfaceFont(QGuiApplication& app);
