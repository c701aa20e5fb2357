// Deleting the selection from the current page, with a backup file of the deleted records
// ("dell/dell<n>.del" in the program folder) that the library panel can show and put back,
// and the undo commands, which delete the last records of the page the same way.
//
// Backup numbers never reuse a file that is still there: a page turn or a new drawing sets
// the running number back, and reusing its names would overwrite backups the user can
// still restore. The folder is emptied when the user quits.
#pragma once

#include "editing/editor_context.h"
#include "editing/transform_state.h"

// "<appDir>/dell/dell<n>.del"
QString DeleteBackupPath(const QString& appDir, int n);
// The backup file's head "删除", built from the first deleted record and the frame; the
// deleted records follow it in the file. It counts the file's records (the deleted ones and
// itself) in its 16-bit LineStyle, or holds 0 there when they are more than that can count
// (the reader then takes every record of the file), so any delete can be restored.
ElementRecord DeleteBackupHead(const ElementRecord& first, int deleted, const BoxRect& frame);

// noBackup 0: writes the backup and empties the selection; otherwise deletes without a
// backup and leaves the selection list as it was. Throws ToolError when the backup cannot
// be written, before the page changes.
void DeleteSelection(EditorContext& cx, TransformState& ts, int noBackup);

// Ctrl+A and Ctrl+Z: delete (with backup) the run of records at the end of the page that
// shares the last record's group (and sub-group). "已不能执行此操作!" on an empty page or
// a failure, which leaves the page unchanged.
void UndoLastGroup(EditorContext& cx, TransformState& ts);
void UndoLastSubGroup(EditorContext& cx, TransformState& ts);

