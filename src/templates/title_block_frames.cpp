#include "templates/title_block_frames.h"

#include "common/string_helpers.h"
#include "common/vb_numeric.h"
#include "editing/transforms.h"
#include "shell/geometry.h"
#include "shell/shell_settings.h"
#include "common/template_file.h"

#include <QDir>
#include <QFileInfo>


namespace {

const QString kStageMacro = QStringLiteral("&GCJD");
const QString kFieldMacros[8] = {QStringLiteral("&DWMC"), QStringLiteral("&SDR"), QStringLiteral("&SHR"),
                                 QStringLiteral("&ZYR"),  QStringLiteral("&HDR"), QStringLiteral("&ZTR"),
                                 QStringLiteral("&SJH"),  QStringLiteral("&PCMC")};

QString framesFolder(const QString& appDir) {
    return QDir(QDir(appDir).filePath(LibraryRoot::Symbols)).filePath(QStringLiteral("1.常用"));
}

WorldPoint boxCentre(const BoxRect& b) {
    return {std::int32_t(vbRound((double(b.Left) + b.Right) / 2)), std::int32_t(vbRound((double(b.Top) + b.Bottom) / 2))};
}

void remeasure(ElementRecord& text, TemplateServices& services, int SheetExtent) {
    services.MeasureTextElement(text);
    text.Box = ComputeElementBox(text, SheetExtent);
}

}  // namespace

int TitleBlockMacroOf(const QString& text) {
    if (text.contains(kFieldMacros[0], Qt::CaseInsensitive)) return 0;
    for (int i = 1; i < 8; ++i)
        if (text.contains(kFieldMacros[i])) return i;
    if (text.contains(kStageMacro)) return 8;
    return -1;
}

void FillTitleBlockMacros(ElementList& master, int count, const TitleBlockFields& fields, TemplateServices& services,
                          int SheetExtent) {
    for (int i = 1; i <= count && i < int(master.Items.size()); ++i) {
        ElementRecord& r = master[i];
        if (r.Kind != ElementKind::Text) continue;
        const BoxRect before = r.Box;
        const WorldPoint target{std::int32_t(vbRound((double(before.Left) + before.Right) / 2 - 6)),
                                std::int32_t(vbRound((double(before.Top) + before.Bottom) / 2))};
        const int macro = TitleBlockMacroOf(r.Text);
        if (macro < 0) continue;
        if (macro == 8) {
            r.Text = ReplaceAll(r.Text, kStageMacro, fields.Stage);
            remeasure(r, services, SheetExtent);
            continue;
        }
        r.Text = fields.Text8[std::size_t(macro)];
        remeasure(r, services, SheetExtent);
        const WorldPoint from = boxCentre(r.Box);
        ShiftElement(r, {target.X - from.X, target.Y - from.Y});
    }
}

FrameGeneration GenerateTitleBlockFrames(const QString& appDir, const TitleBlockFields& fields,
                                         TemplateServices& services, Prompts& prompts, int SheetExtent) {
    FrameGeneration out;
    const QString masters = QDir(appDir).filePath(LibraryRoot::FrameMasters);
    const QString target = framesFolder(appDir);
    QStringList names;
    for (const QString& f : ListTemplateFiles(masters, QStringLiteral("*图框*.mx"))) names << f;
    bool replacing = false;
    for (const QString& f : std::as_const(names)) replacing = replacing || QFileInfo(QDir(target).filePath(f)).exists();
    // A frame edited by hand in "符号\1.常用" would be lost without a word.
    if (replacing && prompts.ask(QStringLiteral("确认用新的图框数据替换「符号\\1.常用」中的同名图框吗?"), QStringLiteral("请慎重!"),
                                 AskButtons::OkCancel) != Answer::Ok) {
        out.cancelled = true;
        return out;
    }
    for (const QString& f : std::as_const(names)) {
        LoadedTemplate master = LoadTemplateFile(QDir(masters).filePath(f));
        if (!master.ok) {
            out.failed << f;
            continue;
        }
        FillTitleBlockMacros(master.records, master.count(), fields, services, SheetExtent);
        if (WriteTemplateFile(QDir(target).filePath(f), master.records, master.count(), false)) ++out.written;
        else out.failed << f;
    }
    return out;
}

bool Command5_Click(EditorContext& cx, TemplatesState& ts, TemplateServices& services, const TitleBlockFields& fields) {
    const FrameGeneration g = GenerateTitleBlockFrames(ts.AppDir, fields, services, cx.prompts, cx.doc.SheetExtent);
    if (g.cancelled) return false;
    if (!g.failed.isEmpty())
        cx.prompts.showMessage(QStringLiteral("下列图框不能生成：") + g.failed.join(QStringLiteral("、")), QStringLiteral("错误!"),
                               Icon::Warning);
    if (!WriteTitleBlock(QDir(ts.AppDir).filePath(QStringLiteral("cs.txt")), fields.Text8, fields.Stage))
        cx.prompts.showMessage(QStringLiteral("图框数据文件cs.txt不能写入!"), QString(), Icon::Warning);
    return true;
}
