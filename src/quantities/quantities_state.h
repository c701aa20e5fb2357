// What the quantities tool group keeps between mouse events, and what it asks of the window
// that holds it: the program folder, the material library, the paper of the print set-up
// and the two pop-up menus it opens at the cursor.
#pragma once

#include "quantities/batch_commands.h"
#include "quantities/running_sum.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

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

    // ---- Between mouse events ----
    bool bandDragged = false;                         // QuantityBandDragged
    std::vector<FoundHead> found;                     // FoundHeadIndexes of the last band
    std::optional<FoundHead> batchHead;               // BatchHeadIndex: the reference template
    QString findName;                                 // the name of the reference (the find box)
    int statusCircle = 0;                             // the circle the status menu works on
    std::optional<std::vector<int>> overviewScope;    // the selection a band took for the overview
    RunningSum sum;
};
