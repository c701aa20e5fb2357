// The vocabulary every panel is written in. A panel is a struct of the controls the editor
// dresses (a Control for a label, box, button, combo or swatch; a Toggle for a check box or
// option button) and one descriptor, its static `describe`, that lists each control once
// with the window's widget name and kind:
//
//     template <class F, class... P> static void describe(F&& f, P&... p) {
//         f(QStringLiteral("Text7_0"), ControlKind::Box, p.Text7[0]...);
//     }
//
// `describe` walks the controls in one order for any number of the panel's instances at once
// (none for the builder, which makes the widgets from the names and kinds; one to read the
// window; the state and what the window shows to show a change). The window's builder, its
// showing and its reading all take the list from there, so a control added to a panel is
// added to its struct and its descriptor and nowhere else.
#pragma once

#include <QString>

// A label, text box or button: its text or caption, and whether it is shown and usable.
struct Control {
    QString Caption;
    bool Visible = true;
    bool Enabled = true;
    bool operator==(const Control&) const = default;
};

// A check box or option button.
struct Toggle {
    bool Value = false;
    bool Visible = true;
    bool Enabled = true;
    bool operator==(const Toggle&) const = default;
};

// The widget that shows a control. Label, Box, Button, Sign, Combo and Swatch hold a Control;
// Check and Option a Toggle. What the user types into a Box or chooses in a Combo, and
// whether he ticks a Check or an Option, goes back into the state at once. A Sign is a small
// square button showing a sign for its caption (the count button's "Σ").
enum class ControlKind { Label, Box, Button, Sign, Combo, Swatch, Check, Option };

// The widget name of member i of a control array ("Text7" 0: "Text7_0").
inline QString ControlName(const char* array, int i) { return QStringLiteral("%1_%2").arg(QLatin1String(array)).arg(i); }
