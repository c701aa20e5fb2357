/*
 * Runs two commands over a folder's template files along one path: a question, a list of files,
 * and a function that turns a head's text into its new text, or gives nullopt to leave that head
 * alone. rewriteFiles does the work, holding the old bytes of each rewritten file in memory so
 * that a stop can undo the run. FolderOfTemplate comes first, since both commands take the folder
 * and its file list from the BatchFolder they are given. BatchReport then words the outcome, whose
 * counts change meaning after a stop.
 */
#include "templates/library_batch.h"

#include "common/material_list.h"
#include "common/prompts.h"
#include "common/template_file.h"
#include "templates/making_grid.h"
#include "templates/page_material_commands.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <functional>
#include <optional>
#include <vector>

namespace {

using HeadChange = std::function<std::optional<QString>(const QString& text)>;

const QString kBatchProgress = QStringLiteral("正在修改模板文件，请稍等...");

// A file as it was before the command rewrote it, for putting back after a stop.
struct KeptFile {
    QString path;
    QByteArray bytes;
};

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QSaveFile replaces the target only in commit, and commit fails after a failed write, so a
// put-back that does not succeed leaves the file as the run wrote it.
bool putBack(const KeptFile& kept) {
    QSaveFile f(kept.path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(kept.bytes);
    return f.commit();
}

// Every head of every listed file passed through change; a file is written back only when a
// head's text changed. It shows its progress file by file; stopped, it puts back every file
// it rewrote.
BatchOutcome rewriteFiles(const QString& folder, const QStringList& files, const HeadChange& change, Prompts& prompts) {
    BatchOutcome out;
    // Set before the loop, so a confirmed run over no files still differs from a refused one,
    // which returns a default outcome.
    out.started = true;
    std::vector<KeptFile> rewritten;
    ProgressScope progress(prompts, kBatchProgress, int(files.size()));
    for (qsizetype n = 0; n < files.size(); ++n) {
        // Asked before file n is touched, so a stop falls between files and never halfway through
        // one.
        if (!progress.step(int(n))) {
            out.stopped = true;
            out.changedFiles = 0;
            // Files that failed to load or write were never changed, so their names go. If three
            // files were rewritten and one resists the put-back, the outcome holds a count of 1
            // and that one name.
            out.failedFiles.clear();
            // A file that cannot be put back stays changed: the user is told which.
            for (auto kept = rewritten.rbegin(); kept != rewritten.rend(); ++kept)
                if (!putBack(*kept)) {
                    ++out.changedFiles;
                    out.failedFiles << QFileInfo(kept->path).fileName();
                }
            return out;
        }
        const QString& name = files[n];
        const QString path = QDir(folder).filePath(name);
        LoadedTemplate t = LoadTemplateFile(path);
        if (!t.ok) {
            out.failedFiles << name;
            continue;
        }
        bool changed = false;
        for (int k = 1; k <= t.records.Count; ++k) {
            ElementRecord& r = t.records[k];
            if (r.Kind != ElementKind::TemplateHead) continue;
            const std::optional<QString> text = change(r.Text);
            if (!text || *text == r.Text) continue;
            r.Text = *text;
            changed = true;
        }
        if (!changed) continue;
        // The old bytes must be read before the write replaces them; t.records already carries the
        // new texts. They are kept only once the write has succeeded.
        KeptFile kept{path, fileBytes(path)};
        if (WriteTemplateFile(path, t.records, t.records.Count, true)) {
            ++out.changedFiles;
            rewritten.push_back(std::move(kept));
        } else {
            out.failedFiles << name;
        }
    }
    return out;
}

bool confirmed(Prompts& prompts, const BatchFolder& folder, const QString& question) {
    const QString named = question + QStringLiteral("\n模板文件夹：") + folder.shownName;
    return prompts.ask(named, QStringLiteral("请选择")) == Answer::Yes;
}

}  // namespace

BatchFolder FolderOfTemplate(const QString& templatePath, const QString& appDir) {
    const QFileInfo file(templatePath);
    BatchFolder f;
    f.path = file.absolutePath();
    f.files = ListTemplateFiles(f.path);
    f.selectedFile = file.fileName();
    // With appDir "/app", the folder "/app/lib/a" is shown as "lib/a", while "/data/a" gives
    // "../data/a" and is shown as its full path.
    const QString inProgram = QDir(appDir).relativeFilePath(f.path);
    f.shownName = appDir.isEmpty() || inProgram.startsWith(QStringLiteral("..")) ? QDir::toNativeSeparators(f.path)
                                                                                   : inProgram;
    return f;
}

int TemplateFileClass(const QString& fileName) {
    if (fileName.isEmpty()) return 0;
    const QChar c = fileName.front();
    // "1a.mx" and "12.mx" are both class 1, "0a.mx" is class 0. The range test also keeps out
    // digits of other scripts, which digitValue would accept.
    return c >= u'1' && c <= u'9' ? c.digitValue() : 0;
}

BatchOutcome UnifyEntryInFolder(const BatchFolder& folder, const QString& code, const QString& q,
                                const QString& itemName, Prompts& prompts) {
    if (code.isEmpty()) return {};
    if (q == kDeletedQuantity) {
        prompts.showMessage(QStringLiteral("附材「%1」已标为删除，不能用它统一数量。").arg(itemName), QString());
        return {};
    }
    const QString question =
        QStringLiteral("确认将同类所有模板中的附材[%1]数量统一设置为「%2」吗?").arg(itemName, q);
    if (!confirmed(prompts, folder, question)) return {};
    const int cls = TemplateFileClass(folder.selectedFile);
    QStringList same;
    for (const QString& f : folder.files)
        if (TemplateFileClass(f) == cls) same << f;
    return rewriteFiles(
        folder.path, same, [&](const QString& text) { return WithEntryQuantity(text, code, q); }, prompts);
}

BatchOutcome UnifySoilInFolder(const BatchFolder& folder, const QString& soil, Prompts& prompts) {
    if (!confirmed(prompts, folder, UnifySoilQuestion(soil))) return {};
    return rewriteFiles(folder.path, folder.files, [&](const QString& text) -> std::optional<QString> {
        QStringList f = splitFieldsAtMost(text, 3);
        // A head with fewer than three fields has its text left untouched.
        if (f.size() < 3) return std::nullopt;
        f[1] = soil;
        return f.join(u',');
    }, prompts);
}

// Does not look at started: a refused run would read as 0 files changed, so the caller has to test
// started first.
QString BatchReport(const BatchOutcome& outcome) {
    if (outcome.stopped)
        return outcome.failedFiles.isEmpty()
                   ? QString()
                   : QStringLiteral("已取消，以下模板文件未能恢复原样：\n") + outcome.failedFiles.join(u'\n');
    QString text = QStringLiteral("已修改 %1 个模板文件。").arg(outcome.changedFiles);
    if (!outcome.failedFiles.isEmpty())
        text += QStringLiteral("\n以下文件未能读取或写入，没有修改：\n") + outcome.failedFiles.join(u'\n');
    return text;
}
