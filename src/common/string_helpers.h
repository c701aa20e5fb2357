// Small text and file routines used throughout the program. They keep no state.
#pragma once

#include <QByteArray>
#include <QString>

class GbkCodec;

// text with every occurrence of find replaced, left to right, without overlap and without
// searching a replacement again. An empty find returns text unchanged.
QString ReplaceAll(const QString& text, const QString& find, const QString& replacement);

// Template and file names keep the "/" of a material model as the full-width "／", so
// that the name can be a file name; lists and the display use "/".
QString SlashToFullWidth(const QString& name);
QString FullWidthToSlash(const QString& name);

// True when a normal file of that name exists: the file name (after the last "\" or "/")
// is compared ignoring letter case within its folder (the current folder when the path has
// none). Folders, hidden (dot) files and names with wildcards are never found.
bool FileExists(const QString& path);

// True when bytes cannot be one of the suite's text files: they hold a NUL or another control
// byte no text file holds (anything below 0x20 but tab, line feed, carriage return, form feed
// and the old end-of-file mark 0x1A).
bool LooksBinary(const QByteArray& bytes);

// The first run of ASCII digits and points of text ("L=12.5m" gives "12.5", "V2.0.1" gives
// "2.0.1"), or empty.
QString ExtractFirstNumber(const QString& text);


// text with every first-level GB2312 character replaced by the lower-case initial of its
// pinyin; everything else, ASCII letters included, is copied unchanged.
QString PinyinInitials(const QString& text);
QString PinyinInitials(const QString& text, GbkCodec& codec);
