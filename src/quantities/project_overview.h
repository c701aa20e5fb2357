// BuildProjectOverview: the project overview written into the drawing frame of the current
// page. It reads the template heads of the page (or of a band's selection), adds the
// standard frame when the page has none, fills the overview template with the line lengths,
// poles, transformers, crossings and guy wires of the new work, writes the text into the
// page's overview slots (object code 10000) at their place in the sheet under the click,
// marks the crossings and rewrites the reserve-length list.
//
// It works on the page it is given and asks its environment for everything else, so that
// the tool group runs it inside one edit step and tests run it on a plain list.
#pragma once

#include "common/element_record.h"
#include "common/main_material_list.h"
#include "quantities/crossing_marks.h"
#include "quantities/library_session.h"
#include "quantities/overview_records.h"
#include "quantities/overview_text.h"
#include "quantities/template_folders.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

struct OverviewPage {
    ElementList& page;   // records 1..count of the current page; slot 0 untouched
    int& count;
    int SheetExtent = 0;
    int& SheetWidth;
    int& SheetHeight;
};

struct OverviewRequest {
    WorldPoint click;                         // the clicked point: which sheet the text goes to
    std::optional<std::vector<int>> scope;    // page indexes of a band's selection; none: the page
    QString frameName;                        // "A3标准横放图框" ...: the frame a page without one gets
};

struct OverviewEnvironment {
    const TemplateFolders& folders;
    MaterialSource& library;
    const MainMaterialLines& mainMaterials;
    QString templateText;                     // gcgk.txt, each line ending in CR LF
    // The frame template by name from the symbol library (records 1..m), nullopt when none.
    std::function<std::optional<ElementList>(const QString& name)> loadFrame;
    // MeasureTextElement and ComputeElementBox of a text.
    std::function<void(ElementRecord&)> measure;
};

struct OverviewResult {
    QString stopMessage;       // the message the run stopped with; empty when it ran through
    bool frameAdded = false;
    int slotsFilled = 0;
    QString text;              // the filled template
    int reserveListIndex = 0;  // page index of the reserve-length list
};

// The sheet cell (column, row) of a point and its centre.
struct SheetCell {
    int column = 0, row = 0;
};
SheetCell SheetCellAt(WorldPoint p, int SheetWidth, int SheetHeight, int SheetExtent);

// True when a record of the page names a drawing frame ("图框" in its text).
bool PageHasDrawingFrame(const ElementList& page, int count);

// The group of the first element at a world point, a composite taken whole (its members'
// boxes are tested): the overview's pick of the line a pole stands on.
std::optional<int> GroupAtPoint(const ElementList& page, int count, WorldPoint p);

OverviewResult BuildProjectOverview(OverviewPage& target, const OverviewRequest& request, OverviewEnvironment& env);

// The messages of the run.
inline const QString kConfirmOverview = QStringLiteral("确认更新工程概况吗?");
inline const QString kNoFrameTemplate = QStringLiteral("请先在维护中进行「图框设置」!");
