// What the manhole panel shzp(PanelId::ManholeParams) and the trench panel shzp(PanelId::TrenchParams) hold and do, without a
// widget: the type boxes Combo10 and Combo11, the fields text13(0..28), the road-surface and
// soil boxes Combo14(0..1), the pipe thickness Text17, the buttons "计算" (Command13,
// Command14), "更新" (Command17, Command15) and "关闭" (Command16, Command18), and the last
// suffixes "更新" stored (rkcs, gdcs) that the pipeline tool offers for heads still without
// their own. The two panels are one unit: its descriptor lists every control of both.
//
// text13 fields 0..8 are the quantities of a manhole record, 9..22 those of a trench record,
// 23..28 the six design elevations of a manhole head's suffix in suffix order.
#pragma once

#include "common/element_record.h"
#include "editing/combo_model.h"
#include "editing/panel_fields.h"
#include "quantities/civil_catalogue.h"
#include "quantities/civil_heads.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace CivilField {
enum : int {
    RoadArea = 0, PitVolume = 1, ManholeVolume = 2, PitDepth = 3, PitShortSide = 4, PitLongSide = 5, PitSlope = 6,
    LeftEntryDepth = 7, RightEntryDepth = 8,
    TrenchRoadArea = 9, TrenchVolume = 10, DuctBankVolume = 11, TrenchDepth = 12, TrenchWidth = 13,
    TrenchLength = 14, TrenchSlope = 15, FoundationWidth = 16, FoundationThickness = 17, FoundationVolume = 18,
    EncasementThickness = 19, TopEncasementWidth = 20, SideEncasementHeight = 21, EncasementConcrete = 22,
    RoadElevation = 23, RearPipeElevation = 24, FrontPipeElevation = 25, CoverElevation = 26, RoofElevation = 27,
    FloorElevation = 28, Count = 29
};
}

// Captions of text13 at each index, as the panels show them.
QString CivilFieldCaption(int field);

// The road-surface types of Combo14(0) and the soils of Combo14(1); both accept typed text.
QStringList RoadSurfaceTypes();
QStringList SoilTypes();

inline const QString kManholePanelCaption = QStringLiteral("人孔参数");

// The manhole panel's caption for the manhole numbered `number` on the page ("人孔参数：2#"),
// or for one without a number.
QString ManholePanelCaption(const QString& number);

struct CivilPanels {
    std::array<Control, CivilField::Count> text13{};
    // The type boxes: a catalogue's types, the one chosen is the one the text names (a type
    // read from a head may name none).
    ComboModel Combo10, Combo11;
    // Surfaces and soils shown as a head writes them, listed or not.
    std::array<ComboModel, 2> Combo14{ComboModel{RoadSurfaceTypes()}, ComboModel{SoilTypes()}};
    Control Text17{QStringLiteral("0.5")};
    // Calculate, update and close on each panel.
    Control Command13{QStringLiteral("计算")}, Command14{QStringLiteral("计算")};
    Control Command17{QStringLiteral("更新")}, Command15{QStringLiteral("更新")};
    Control Command16{QStringLiteral("关闭")}, Command18{QStringLiteral("关闭")};
    QString rkcs, gdcs;
    // The manhole panel's caption strip: it names the manhole on the page whose values the
    // panel holds, so that "更新" never writes them into another one unseen.
    Control ManholeCaption{kManholePanelCaption};

    template <class F, class... P>
    static void describe(F&& f, P&... p) {
        f(QStringLiteral("Combo10"), ControlKind::Combo, p.Combo10...);
        f(QStringLiteral("Combo11"), ControlKind::Combo, p.Combo11...);
        for (std::size_t i = 0; i < CivilField::Count; ++i) f(ControlName("text13", int(i)), ControlKind::Box, p.text13[i]...);
        for (std::size_t i = 0; i < 2; ++i) f(ControlName("Combo14", int(i)), ControlKind::Combo, p.Combo14[i]...);
        f(QStringLiteral("Text17"), ControlKind::Box, p.Text17...);
        f(QStringLiteral("Command13"), ControlKind::Button, p.Command13...);
        f(QStringLiteral("Command17"), ControlKind::Button, p.Command17...);
        f(QStringLiteral("Command16"), ControlKind::Button, p.Command16...);
        f(QStringLiteral("Command14"), ControlKind::Button, p.Command14...);
        f(QStringLiteral("Command15"), ControlKind::Button, p.Command15...);
        f(QStringLiteral("Command18"), ControlKind::Button, p.Command18...);
        f(QStringLiteral("ManholeCaption"), ControlKind::Label, p.ManholeCaption...);
    }
};

// Fills a type box from its catalogue (cleared first).
void FillTypeBox(ComboModel& box, const CivilCatalogue& catalogue);

// A click on a type box: chooses entry index and loads its quantities into the panel's
// fields (0..8 from Combo10, 9..22 from Combo11). An index beyond the catalogue chooses
// nothing and leaves the fields as they were.
void ChooseManholeType(CivilPanels& p, int index, const CivilCatalogue& manholes);
void ChooseTrenchType(CivilPanels& p, int index, const CivilCatalogue& trenches);

// The "计算" buttons.
void CalculateManholePanel(CivilPanels& p);
void CalculateTrenchPanel(CivilPanels& p);

// Opening from the library preview (a right-click on a pipeline template): every civil head
// of the previewed template fills its panel (the last of a kind wins), the elevations are
// emptied. The buffer itself is left as it is; which panels show is the editor's panel state.
void OpenFromPreview(CivilPanels& p, const ElementList& buffer, const CivilCatalogue& manholes,
                     const CivilCatalogue& trenches);

// The pipeline tool's editing click on a civil head: fills the matching panel from the head
// (the caller shows it alone). A head text without its suffix gains the empty one in `head`, the
// caller's copy. Returns the kind filled (None for any other record: nothing changes).
CivilKind FillFromPickedHead(CivilPanels& p, ElementRecord& head, const CivilCatalogue& manholes,
                             const CivilCatalogue& trenches);

// "更新" into a head picked on the page: the head as the panel makes it, and the label its
// template's label text receives. nullopt with why when the panel cannot be stored (a type
// that is not in its list); nothing is changed then. rkcs or gdcs is updated on success.
struct HeadUpdate {
    ElementRecord head;
    QString label;
};
struct HeadUpdateResult {
    std::optional<HeadUpdate> update;
    QString refusal;
};
HeadUpdateResult UpdatePickedHead(CivilPanels& p, const ElementRecord& head);

// The page index of the member of the head's template that receives the label: its first
// text that is not a span text; 0 when it has none.
int LabelTextIndex(const ElementList& list, int head, int count);

// "更新" into the previewed template: every civil head of the buffer takes the panel's
// values. Returns the number of heads updated; 0 leaves the buffer as it was. refusal says why
// when a type box names no entry of its list.
struct BufferUpdateResult {
    int updated = 0;
    QString refusal;
};
BufferUpdateResult UpdateBufferHeads(CivilPanels& p, ElementList& buffer);

// The Enter key in a panel field moves the focus along a fixed chain of control names
// ("text13(0)" ... "Combo14(0)", "Combo14(1)", "Text17"); empty when the control keeps it.
QString NextInEnterChain(const QString& control);
