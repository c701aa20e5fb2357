// The keys of quick drawing: the letters that work as the panel's commands ("H)完成",
// "I)分叉", ...) on the canvas and in the panel, the numbers typed on the canvas that go
// into the scale, span or angle box, and the arrow keys that write angles into the span box.
#pragma once

#include <QChar>
#include <QString>

enum class QuickCommand {
    None,
    ScaleBox,          // a: numbers go to "A)比例"
    SpanBox,           // s: numbers go to "S)档距"
    AngleBox,          // c: numbers go to "C)角度" (typed routes only)
    ToggleNotToScale,  // d
    ToggleMarkBranch,  // e
    ToggleAddElements, // f
    ToggleMarkAngle,   // g
    Finish,            // h: "H)完成"
    Branch,            // i: "I)分叉"
    Reselect,          // j: "J)再选"
    Undo,              // k: "K)恢复"
    ToggleFlip,        // x: cable boxes and marker stones turned half round
};

// The box typed numbers go to and whether the next digit starts it afresh.
struct QuickEntry {
    enum Box : int { Scale = 0, Span = 1, Angle = 2 };
    int box = Span;
    bool appending = false;
};

// The command of a letter typed on the canvas in quick drawing (either case), for the
// sub-tool it is typed in (1 typed routes, 6 routes by mouse). The box letters also set
// where numbers go.
QuickCommand QuickLetterCommand(QChar ch, int subTool, QuickEntry& entry);

// A digit, "." or "-" typed on the canvas: into the chosen box, replacing its text when
// the entry starts, appended after that ("-" only starts). False for any other key.
bool QuickNumberKey(QuickEntry& entry, QChar ch, QString& boxText);

// The letters the panel's boxes do not take as text: they are sent to the panel as its
// hot keys (a c d e f g h i j k s). Other letters are dropped.
bool IsPanelHotLetter(QChar ch);

// The angle an arrow key writes into the span box ("[90 " for Up), or "" for other keys.
// left and right need Ctrl.
QString ArrowAngleText(int qtKey, bool ctrl);
// The angle box's text an arrow key on the canvas sets ("180", "90", "0", "-90"), by the
// canvas key code (KeyCode::Left .. KeyCode::Down); "" for other keys.
QString ArrowAngle(int keyCode);
