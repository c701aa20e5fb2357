// The drawing frames of "符号/1.常用" are generated from the frame masters in "图框": the
// title-block macros of a master ("&DWMC", "&SDR" ...) are replaced by the project data of
// the title-block panel shzp(PanelId::TitleBlock) and the finished frames are written under the masters'
// names. The data themselves are kept in "cs.txt".
#pragma once

#include "editing/editor_context.h"
#include "templates/templates_state.h"

#include <array>

// The nine fields of the panel: Text8(0..7) and the stage Combo17(0).
struct TitleBlockFields {
    std::array<QString, 8> Text8;
    QString Stage;
};

// The macro a text holds, in the order they are tested: "&DWMC" in any letter case, then
// "&SDR", "&SHR", "&ZYR", "&HDR", "&ZTR", "&SJH", "&PCMC" exactly, then "&GCJD". Returns the
// index 0..7 of the Text8 field, 8 for the stage, -1 for none.
int TitleBlockMacroOf(const QString& text);

// Fills the macros of records 1..count of a master: a field macro's text becomes the field,
// re-measured and centred 6 units left of where the macro stood; "&GCJD" is replaced in
// place. measure is MeasureTextElement.
void FillTitleBlockMacros(ElementList& master, int count, const TitleBlockFields& fields, TemplateServices& services,
                          int SheetExtent);

struct FrameGeneration {
    int written = 0;
    QStringList failed;   // masters that could not be read or frames not written
    bool cancelled = false;
};
// Every "图框/*图框*.mx" becomes "符号/1.常用/<same name>". When frames of those names are
// there already, the user is asked before they are replaced.
FrameGeneration GenerateTitleBlockFrames(const QString& appDir, const TitleBlockFields& fields,
                                         TemplateServices& services, Prompts& prompts, int SheetExtent);

// The frames already on the current page follow: with fields, every title-block text of a
// frame becomes that of the finished frame of the same size in "符号/1.常用"; the value beside
// "比    例" reads "1:" and scale (nothing changes there for an empty scale). One edit step,
// then a repaint. Returns the number of frames changed.
int UpdateFramesOnPage(EditorContext& cx, TemplatesState& ts, TemplateServices& services,
                       const TitleBlockFields* fields, const QString& scale);

// Command5 "确定" of the title-block panel: the frames, then "cs.txt" in the program
// folder, then the frames on the page (with the drawing's scale). Returns false when the
// user kept the old frames (the panel stays open).
bool Command5_Click(EditorContext& cx, TemplatesState& ts, TemplateServices& services, const TitleBlockFields& fields,
                    const QString& scale);
