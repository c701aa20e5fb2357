// The guy-wire panel "拉线" shzp(PanelId::GuyWire), which quick drawing's guy wires (sub-tool 3)
// and construction status (sub-tool 9) share: the guy-wire type or the status Combo18, and
// for the guy wires the caption "钢绞线规格" Label20(0) and the steel strands Combo6(0..1),
// whose lists are the library's strands. The quick drawing group holds it
// (QuickDrawToolState::guyWirePanel); a guy wire or a status click takes what it shows.
#pragma once

#include "editing/combo_model.h"
#include "editing/panel_fields.h"

#include <QStringList>

#include <array>

// The statuses a status click marks with.
inline const QStringList kConstructionStatuses{QStringLiteral("新建"), QStringLiteral("拆除"), QStringLiteral("原有")};

struct GuyWirePanel {
    ComboModel Combo18;
    Control Label20_0{QStringLiteral("钢绞线规格")};
    std::array<ComboModel, 2> Combo6{};

    template <class F, class... P>
    static void describe(F&& f, P&... p) {
        f(QStringLiteral("Combo18"), ControlKind::Combo, p.Combo18...);
        f(QStringLiteral("Label20_0"), ControlKind::Label, p.Label20_0...);
        for (std::size_t i = 0; i < 2; ++i) f(ControlName("Combo6", int(i)), ControlKind::Combo, p.Combo6[i]...);
    }
};

// The panel as a sub-tool opens it: the guy-wire types with "普通拉线" chosen and the strands,
// or (status) the statuses with "原有" chosen and no strands.
void SetUpGuyWirePanel(GuyWirePanel& p, bool status);
// A type (or status) chosen: the second strand serves the two-strand types only.
void GuyWireTypeChosen(GuyWirePanel& p, const QString& type);
// The library's steel strands, the first chosen in both boxes.
void FillSteelStrands(GuyWirePanel& p, const QStringList& strands);
