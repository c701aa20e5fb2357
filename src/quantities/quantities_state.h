// What the quantities tool group keeps between mouse events, and what it asks of the window
// that holds it: the program folder, the material library, the paper of the print set-up
// and the two pop-up menus it opens at the cursor.
#pragma once

#include "quantities/batch_commands.h"
#include "quantities/model_text_panel.h"
#include "quantities/running_sum.h"
#include "quantities/template_find_panel.h"
#include "quantities/template_model_texts.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// The TrackPoints slot the quantities tool keeps for itself.
namespace QuantitiesSlot {
enum : int {
    MaterialsLabel = 15,   // where a clicked head's materials label goes: above its frame's top-left
};
}  // namespace QuantitiesSlot

// The pop-up menus of the quantities tool.
enum class QuantityMenu {
    PoleStatus,   // cd_ywcl "移位处理": 新建, 移位, 原有
    Batch,        // cd_mbclcl "模板材料处理": the batch commands
};

struct QuantitiesState {
    QuantitiesState() = default;
    QuantitiesState(const QuantitiesState&) = delete;
    QuantitiesState& operator=(const QuantitiesState&) = delete;

    // ---- What the window provides ----
    QString AppDir;
    std::function<QString()> materialLibraryPath;     // "通用.pck" as start-up found it
    std::function<QStringList()> foundationCodes;     // base plates, chucks and chuck parts
    std::function<QString()> frameName;               // the frame the print set-up chooses
    std::function<QString()> drawingPath;             // the open drawing's file ("" unsaved)
    // Opens a pop-up menu at the pointer; its items run the commands below.
    std::function<void(QuantityMenu)> openMenu;
    // Turns the main-material pick lists to a tab (PickListTab) and gives its grid the focus.
    std::function<void(int tab)> showPickList;
    // Opens the adjust form on a template head the user clicked with "模板材料".
    std::function<void(int head)> openAdjustForm;
    // KeepTemplateShape: a replacement changes only the texts of the placed template.
    std::function<bool()> keepShape;
    // Opens the installation drawing of a template name; false when it has none.
    std::function<bool(const QString& name)> openInstallationDrawing;
    // The set-up of "查替" puts the adjust form, the making form and the viewer away.
    std::function<void()> closeTemplateForms;

    // ---- Between mouse events ----
    bool bandDragged = false;                         // QuantityBandDragged
    std::vector<FoundHead> found;                     // FoundHeadIndexes of the last band
    ElementList banded;                               // the records the last band caught ("查替"'s 框选)
    std::optional<FoundHead> batchHead;               // BatchHeadIndex: the reference template
    TemplateFindPanel panel;                          // "查替"'s panel shzp(PanelId::TemplateFind): Text4(3) holds the reference's name
    ModelTextPanel models;                            // the model panel shzp(PanelId::ModelTexts) beside it
    int statusCircle = 0;                             // the circle the status menu works on
    std::optional<std::vector<int>> overviewScope;    // the selection a band took for the overview
    // Sub-tool 0: what the next click takes off. A press starts afresh (the page) unless a
    // band's selection waits; a band dragged is ended by the click that follows it.
    enum class OverviewStep { Page, BandDragged, SelectionWaits };
    OverviewStep overviewStep = OverviewStep::Page;
    RunningSum sum;
};
