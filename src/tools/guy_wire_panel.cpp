/*
 * Sets up the panel's lists and choices for guy wires or for construction statuses, and keeps the
 * second strand box in step with the type.
 */
#include "tools/guy_wire_panel.h"

#include "tools/guy_wire.h"

void SetUpGuyWirePanel(GuyWirePanel& p, bool status) {
    p.Combo18.List = status ? kConstructionStatuses : kGuyWireTypes;
    p.Combo18.ItemData.clear();
    p.Combo18.choose(status ? 2 : 0);
    p.Label20_0.Visible = !status;
    for (ComboModel& c : p.Combo6) c.Visible = !status;
    // Runs after the choice, because it reads the text just chosen.
    GuyWireTypeChosen(p, p.Combo18.Text);
}

void GuyWireTypeChosen(GuyWirePanel& p, const QString& type) {
    p.Combo18.Text = type;
    p.Combo6[1].Enabled = UsesSecondStrand(type);
}

void FillSteelStrands(GuyWirePanel& p, const QStringList& strands) {
    for (ComboModel& c : p.Combo6) {
        c.List = strands;
        c.ItemData.clear();
        c.choose(0);
    }
}
