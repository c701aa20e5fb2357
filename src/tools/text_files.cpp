/*
 * Moves text between the in-canvas editor and GBK text files. SCM4_Click picks the step by button
 * index: opening a file starts a new editor text and fills it, saving writes what the editor
 * holds, closing drops it, and placing hands it to the normal commit, TEXT2_END. The steps meet in
 * TextState, where Text2 holds the text itself.
 */
#include "tools/text_files.h"

#include "common/gbk.h"
#include "editing/editing_state.h"
#include "tools/text_editor.h"
#include "editing/text_element.h"
#include "tools/text_support.h"
#include "common/whole_file.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr int kOpenedTextFontPixels = 12;   // 9 points

void saveEditorText(EditorContext& cx, TextState& ts) {
    if (ts.Text2.Text.isEmpty()) return;
    const std::optional<QString> chosen =
        cx.prompts.chooseSaveFile(QStringLiteral("存盘 *.TXT 文件"), ts.SubLibraryFolder + ts.TextFilePath, kTextFileFilter);
    if (!chosen || chosen->isEmpty()) return;
    QString path = *chosen;
    // A name typed without an extension gets one: "notes" is saved as "notes.txt", while
    // "notes.dat" stays as it is.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".txt");
    if (const std::optional<QString> error = WriteGbkTextFile(path, ts.Text2.Text)) {
        cx.prompts.showMessage(QStringLiteral("文件“") + path + QStringLiteral("”没有存盘：") + *error,
                               QStringLiteral("存盘 *.TXT 文件"), Icon::Warning);
        return;
    }
    ts.TextFilePath = path;
}

void openTextFile(EditorContext& cx, TextState& ts) {
    const std::optional<QString> chosen =
        cx.prompts.chooseOpenFile(QStringLiteral("打开 *.TXT 文件"), ts.SubLibraryFolder + ts.TextFilePath, kTextFileFilter);
    if (!chosen || chosen->isEmpty()) return;
    const QFileInfo info(*chosen);
    ts.TextFilePath = info.fileName();
    ts.SubLibraryFolder = info.absolutePath() + QStringLiteral("/");
    // The limit counts bytes on disk, not characters: 9999 bytes still open, 10000 are refused.
    // Folder and name are already remembered by then, so a refused file still moves the next
    // dialog to its folder.
    if (info.size() >= kTextFileLimit) {
        cx.prompts.showMessage(QStringLiteral("文件超长，不能打开！"), QStringLiteral("打开TXT文件错误"));
        return;
    }
    QFile in(*chosen);
    if (!in.open(QIODevice::ReadOnly)) {
        cx.prompts.showMessage(QStringLiteral("文件“") + *chosen + QStringLiteral("”不能打开：") + in.errorString(),
                               QStringLiteral("打开TXT文件错误"));
        return;
    }
    const QString content = fromGbk(in.readAll());
    const BoxRect& window = cx.view.Window;
    // OpenNewText opens the editor empty, so it has to run before the content is filled in below.
    OpenNewText(cx, ts, {window.Left, window.Top});
    ts.EditorOpen = false;   // opened by a button, not by a canvas click: the next click commits
    cx.doc.WorkElement.Text = content;
    ts.CanvasFont.Height = kOpenedTextFontPixels;
    ts.Text2.Text = content;
    ts.Text2.SelStart = int(content.size());
    Text2_Change(cx, ts);
    ts.EditorTextBefore.clear();
}

void closeTextFile(EditorContext& cx, TextState& ts) {
    cx.ed.DragPhase = 0;
    ts.Text2.Text.clear();
    ts.Text2.Visible = false;
    ts.Text2.HasFocus = false;
    cx.doc.WorkElement.Text.clear();
    cx.doc.WorkElement.Kind = 0;
    ts.EditingExistingText = false;
    RedrawCanvas(cx);
}

}  // namespace

// No value means success; a value is the reason of the failure, so callers treat a filled result
// as the error case.
std::optional<QString> WriteGbkTextFile(const QString& path, const QString& text) {
    if (QString why; !ReplaceFileWhole(path, toGbk(text), &why)) return why;
    return std::nullopt;
}

void SCM4_Click(EditorContext& cx, TextState& ts, int Index) {
    try {
        switch (Index) {
        case TextFileButton::Save: saveEditorText(cx, ts); break;
        case TextFileButton::Open: openTextFile(cx, ts); break;
        case TextFileButton::Close: closeTextFile(cx, ts); break;
        case TextFileButton::Place:
            // A text of the page open in the editor is not placed again as a new one.
            if (!ts.EditingExistingText) TEXT2_END(cx, ts);
            break;
        default: break;
        }
    } catch (const std::exception&) {
        RedrawCanvas(cx);
    }
}
