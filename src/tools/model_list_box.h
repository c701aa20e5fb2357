// The model list Combo2 that the text editor lays on the canvas over a placed template's model
// label: the other templates of the label's library folder, the label's own chosen. The text
// group keeps it (TextState::Models): the editor opens, widens and puts it away; choosing an
// entry replaces the placed template (templates/template_change.h). It lies at a world point,
// so where it lies is the unit's own data and the window places it at the current view.
#pragma once

#include "editing/combo_model.h"
#include "editing/panel_fields.h"

struct ModelListBox {
    ComboModel Combo2{{}, {}, {}, false, true};   // hidden until a model label opens
    int Left = 0, Top = 0, Width = 0;              // world units

    template <class F, class... P>
    static void describe(F&& f, P&... p) {
        f(QStringLiteral("Combo2"), ControlKind::Combo, p.Combo2...);
    }
};
