// The library panel shzp(PanelId::Library): a root, its sub-folders (Com1(1)), the templates of the chosen
// sub-folder (File2) or the result of a search by pinyin initials (filelist), and a preview
// of the file last picked (Pic2). Picking a file loads it into PlaceBuffer; the confirm
// button Command2(1) hands the buffer to the tool that opened the panel, the second button
// Command2(2) deletes, replaces all, closes or leaves restore mode.
//
// Every tool opens the panel on its own root through one of the Open... functions; the
// handlers below are what the panel's controls do. None of them paints the canvas beyond
// what the Part asks (the preview is Pic2's own image).
#pragma once

#include "editing/editor_context.h"
#include "templates/templates_state.h"

// Add-element mode on "元素", "符号" or "定额" by library.sele (tianjiayuansu).
void tianjiayuansu(EditorContext& cx, TemplatesState& ts);
// The point tool (sub-tool 0, "添加点", "确定"/"删除") and the edit tool (sub-tool 0,
// "替换点", "单替"/"全替") on the root "点".
void OpenLibraryForPoints(EditorContext& cx, TemplatesState& ts, bool replace);
// The dimensions tool, sub-tools 0..2: "标注/其他标注" for 0, "标注/平直标注" for 1 and 2.
// The first file is picked, so that the tool has a template at once.
void OpenLibraryForAnnotation(EditorContext& cx, TemplatesState& ts, int subTool);
// "一杆多用" of the adjust form: "元素" with "1.杆型" shown.
void OpenLibraryForPoleUses(EditorContext& cx, TemplatesState& ts);
// The confirm hands the chosen pole to the adjust form: the panel was opened by "一杆多用"
// and the same tool is still on.
bool ConfirmsPoleUses(const EditorContext& cx, const TemplatesState& ts);

// Choosing a tool group: the search results go and the file list comes back, the
// preview is white.
void ClearLibrarySearch(TemplatesState& ts);

// Com1(1): choosing a sub-folder (index into library.Com1_1) shows its templates and
// remembers it in the root's "Default" file.
void Com1_1_Click(EditorContext& cx, TemplatesState& ts, int index);
// A key other than Enter typed into Com1(1).
void Com1_1_KeyOther(TemplatesState& ts);
// Enter in Com1(1) with the typed text in library.Com1_1Text.
void Com1_1_Enter(EditorContext& cx, TemplatesState& ts);
// The search itself: every template of every sub-folder whose pinyin initials hold all the
// words (blank-separated, letter case ignored) goes to filelist, in sub-folder order.
void SearchLibrary(EditorContext& cx, TemplatesState& ts, const QString& typed);
// What filelist shows for each result: its sub-folder, then its name ("1.杆型/10kV直线杆Z-12.mx"),
// for templates of one name stand in several sub-folders (an element and its installation
// drawing).
QStringList SearchResultCaptions(const EditorContext& cx, const TemplatesState& ts);

// The path of the file chosen in File2; empty when none is.
QString File2FilePath(const LibraryPanelState& lib);
// Picking a file of File2 or of filelist (index into the list).
void File2_Click(EditorContext& cx, TemplatesState& ts, int index);
void filelist_Click(EditorContext& cx, TemplatesState& ts, int index);
void File2_GotFocus(TemplatesState& ts);
// A plain left button release on File2, filelist or Pic2: the attribute panel goes away.
void LibraryList_LeftMouseUp(EditorContext& cx);

// Confirm and second button.
//
// What the placing tools find once a file is picked and confirmed: PlaceBuffer holds the
// file's records 1..Count (record 1 the file head, which placements drop), Boxes[1] its
// frame, TrackSlot::DragStart its insertion point (point 3 of the head, when it has one) and
// PageRecordCount / HeaderRecordCount its record count. The confirm then sets, by tool:
//   points (1): DragPhase 1 — the next clicks place copies (PlaceBufferCopy);
//   edit (5) "单替": DragPhase 2;
//   dimensions (7): sub-tool 0 DragPhase 1; sub-tools 1 and 2 DragPhase 0;
//   quick drawing (11) sub-tool 5: DragPhase 1, RestartArmed -1 and the turn-and-scale
//     panel; its press starts the drag, its click shows the element (DragPlaceBuffer) and
//     the finish adds it;
//   quick drawing 1 and 6 with "F)添加元素" (Check4(1)) ticked: the element is shown at the
//     pen TrackSlot::QuickPen (DragPhase 3); without it the quick-drawing panel is set up;
//   restore mode (group 100 and up): the backup goes back onto the page.
// In every case the choice is remembered for quick template mode.
void Command2_1_Click(EditorContext& cx, TemplatesState& ts, TemplateServices& services);
void Command2_2_Click(EditorContext& cx, TemplatesState& ts, TemplateServices& services);

// Double click on the preview: the template-making form, except for "符号" templates and
// without the material library.
void Pic2_DblClick(EditorContext& cx, TemplatesState& ts, TemplateServices& services);

// Restore mode over "dell/*.del": entering it (only with backups made, UndoDepth above 0;
// ToolGroup is raised by 100 when a backup file exists), restoring the picked backup onto
// the current page as one group, and leaving it.
void EnterRestoreMode(EditorContext& cx, TemplatesState& ts);
void RestoreDeletedElements(EditorContext& cx, TemplatesState& ts);
void ExitRestoreMode(EditorContext& cx, TemplatesState& ts);

// The library root the panel shows (EditorPanels::LibraryFolder, relative to the program
// folder) as a path ending in "/".
QString LibraryFolderPath(const EditorContext& cx, const TemplatesState& ts);
// The path shown in File2 for a sub-folder: "8.标注" shows "2.线路".
QString SubFolderFilePath(const QString& libraryFolder, const QString& subFolder);
// Keeps record 1 and, of the others, the template heads, span records (role 3) and centred
// main-model texts (role 5): the labels of a line template. Returns the new count.
int KeepLineLabels(ElementList& buffer, int count);
