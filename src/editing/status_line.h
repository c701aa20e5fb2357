// The read-outs of the status line under the canvas, as the tools set them: Label5(0) the
// cursor label (x/y, or what a drag measures: "R=", "宽=", an angle), Label5(1) the running
// sum, Label5(2) the tool hint, Label2(0/1) the cursor in drawing units. The message line
// Label22 is the editing state's (the file commands write there too); Label10 has no
// widget (the palette hides it as the tools did).
#pragma once

#include "editing/panel_fields.h"

#include <array>

struct StatusLine {
    std::array<Control, 3> Label5;
    std::array<Control, 2> Label2;
    Control Label10;

    template <class F, class... P>
    static void describe(F&& f, P&... p) {
        for (std::size_t i = 0; i < 3; ++i) f(ControlName("Label5", int(i)), ControlKind::Label, p.Label5[i]...);
        for (std::size_t i = 0; i < 2; ++i) f(ControlName("Label2", int(i)), ControlKind::Label, p.Label2[i]...);
    }
};
