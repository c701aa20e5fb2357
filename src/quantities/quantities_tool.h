// The clicks and drags of the quantities tool group: the project overview, dissolving a
// composite, the reference template and band of the batch commands, the page picture, the
// materials label, the pole status menu and the running sum. Every change of the page is
// one edit step that Ctrl+Z takes back.
#pragma once

#include "editing/editor_context.h"
#include "quantities/quantities_state.h"

void QuantitiesToolClick(EditorContext& cx, QuantitiesState& qs);
void QuantitiesToolMove(EditorContext& cx, QuantitiesState& qs);
// Sub-tool 2 "查替" and sub-tools 5 and 6 "模板材料" and "图块材料".
void FindReplaceClick(EditorContext& cx, QuantitiesState& qs);
void MaterialsClick(EditorContext& cx, QuantitiesState& qs);

// The items of the pop-up menus.
void RunPoleStatusCommand(EditorContext& cx, QuantitiesState& qs, PoleStatusCommand command);
void RunBatchMenuCommand(EditorContext& cx, QuantitiesState& qs, BatchCommand command);

// What sub-tools 5 and 6 say while the adjust form and the installation viewer are not
// part of this version.
inline const QString kAdjustFormMissing =
    QStringLiteral("本版本未提供模板调整窗体；已将此模板设为「模板材料处理」的基准模板");
// A template whose installation drawing is in no library folder.
inline const QString kNoInstallationDrawing = QStringLiteral("数据源不存在！");
