/*
 * Fills a copy of the previewed template from the panels, writes it to the file and hands it to
 * the caller's buffer only once the write succeeded. The order matters: a civil head must exist
 * and the types must be valid before the user is asked to overwrite anything.
 */
#include "quantities/civil_library_update.h"

#include "common/prompts.h"
#include "common/template_file.h"

#include <QFileInfo>

namespace {

const QString kTitle = QStringLiteral("请选择");

bool holdsCivilHead(const ElementList& buffer) {
    for (int i = 1; i <= buffer.Count; ++i)
        if (IsCivilHead(buffer[i])) return true;
    return false;
}

}  // namespace

LibraryUpdateOutcome UpdateLibraryTemplate(CivilPanels& panels, ElementList& buffer, const QString& path,
                                           Prompts& prompts) {
    const QString file = QFileInfo(path).fileName();
    // An empty path ends here too, even with a civil head in the buffer; the message then leaves
    // out the file name.
    if (path.isEmpty() || !holdsCivilHead(buffer)) {
        prompts.showMessage(QStringLiteral("预览的模板%1中没有人孔、手孔或管沟，模板文件未改动。")
                                .arg(file.isEmpty() ? QString() : QStringLiteral("「%1」").arg(file)),
                            QStringLiteral("提示"), Icon::Information);
        return LibraryUpdateOutcome::NoCivilHead;
    }
    // UpdateBufferHeads changes records in place, so the copy keeps the preview as it was after a
    // No or a failed write.
    ElementList updated = buffer;
    const BufferUpdateResult r = UpdateBufferHeads(panels, updated);
    if (!r.refusal.isEmpty()) {
        prompts.showMessage(r.refusal, QStringLiteral("提示"), Icon::Warning);
        return LibraryUpdateOutcome::Refused;
    }
    const QString question = QStringLiteral("用面板中的参数更新模板文件「%1」吗？\n原文件将被覆盖。(Y)更新 (N)放弃").arg(file);
    if (prompts.ask(question, kTitle, AskButtons::YesNo, Icon::Question) != Answer::Yes)
        return LibraryUpdateOutcome::Declined;
    if (!WriteTemplateFile(path, updated, updated.Count, false)) {
        prompts.showMessage(QStringLiteral("模板文件「%1」写入失败，原文件未改动。").arg(file), QStringLiteral("提示"),
                            Icon::Critical);
        return LibraryUpdateOutcome::WriteFailed;
    }
    buffer = std::move(updated);
    return LibraryUpdateOutcome::Written;
}
