/*
 * Translates single keys into commands, box text or angles, changing only the entry and text
 * passed in. The caller keeps one QuickEntry between keys: a box letter points it at a box with
 * appending off, and the next number key then overwrites that box's text and turns appending on.
 */
#include "tools/quick_keys.h"

#include "editing/key_binding.h"

#include <Qt>

QuickCommand QuickLetterCommand(QChar ch, int subTool, QuickEntry& entry) {
    switch (ch.toLower().unicode()) {
    case u'a':
        entry = {QuickEntry::Scale, false};
        return QuickCommand::ScaleBox;
    case u's':
        entry = {QuickEntry::Span, false};
        return QuickCommand::SpanBox;
    case u'c':
        // Leaving before entry is set keeps numbers going to the box chosen earlier.
        if (subTool != 1) return QuickCommand::None;
        entry = {QuickEntry::Angle, false};
        return QuickCommand::AngleBox;
    case u'd': return QuickCommand::ToggleNotToScale;
    case u'e': return QuickCommand::ToggleMarkBranch;
    case u'f': return QuickCommand::ToggleAddElements;
    case u'g': return QuickCommand::ToggleMarkAngle;
    case u'h': return QuickCommand::Finish;
    case u'i': return QuickCommand::Branch;
    case u'j': return QuickCommand::Reselect;
    case u'k': return QuickCommand::Undo;
    case u'x': return QuickCommand::ToggleFlip;
    default: return QuickCommand::None;
    }
}

bool QuickNumberKey(QuickEntry& entry, QChar ch, QString& boxText) {
    const bool digitOrPoint = ch.isDigit() || ch == u'.';
    if (entry.appending && digitOrPoint) {
        boxText += ch;
        return true;
    }
    // The first key replaces the old text, so "-", "4", "5" over "3000" gives "-45"; a further "-"
    // is refused and the text stays.
    if (!entry.appending && (digitOrPoint || ch == u'-')) {
        entry.appending = true;
        boxText = QString(ch);
        return true;
    }
    return false;
}

bool IsPanelHotLetter(QChar ch) {
    // x is absent although QuickLetterCommand maps it, so this test does not pass it on as a hot
    // key.
    return QStringLiteral("acdefghijks").contains(ch.toLower());
}

QString ArrowAngleText(int qtKey, bool ctrl) {
    switch (qtKey) {
    case Qt::Key_Up: return QStringLiteral("[90 ");
    case Qt::Key_Down: return QStringLiteral("[-90 ");
    case Qt::Key_Left: return ctrl ? QStringLiteral("[180 ") : QString();
    case Qt::Key_Right: return ctrl ? QStringLiteral("[0 ") : QString();
    default: return {};
    }
}

QString ArrowAngle(int keyCode) {
    switch (keyCode) {
    case KeyCode::Left: return QStringLiteral("180");
    case KeyCode::Up: return QStringLiteral("90");
    case KeyCode::Right: return QStringLiteral("0");
    case KeyCode::Down: return QStringLiteral("-90");
    default: return {};
    }
}
