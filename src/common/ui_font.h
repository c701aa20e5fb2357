// The fonts of all three programs: Windows face names mapped to installed CJK fonts; and
// Qt's own texts in Chinese.
#pragma once

#include <QString>
#include <QStringList>

#include <thread>

class QGuiApplication;

// Installed families to try for a Windows face name, the face itself first.
QStringList FontFamiliesFor(const QString& faceName);
// Registers the same mapping with Qt, for widgets that ask for a face by its Windows name.
// Safe to call more than once.
void InstallFontSubstitutions();

// Starts fontconfig reading its configuration and its font caches on a thread of its own.
// Started first thing in main, that runs while QApplication is made, instead of inside the
// window's first measured text. Join it before the first text is measured: fontconfig is safe
// on any thread, but a text measured earlier would load the configuration a second time.
std::jthread LoadFontConfigAhead();

// Installs the face substitutions and sets the interface font. That font must carry the
// CJK glyphs itself: falling back glyph by glyph mixes two faces and sizes in one caption.
void useCjkInterfaceFont(QGuiApplication& app);
// Loads Qt's own Chinese texts, so the system's dialogs (files, printing, OK/Cancel) speak
// the language of the rest of the program. False when they are not installed.
bool useChineseQtTexts(QGuiApplication& app);
