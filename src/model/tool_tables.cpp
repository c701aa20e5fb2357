#include "model/tool_tables.h"

#include "common/app_paths.h"
#include "common/element_record_text.h"

#include <QFile>

namespace {

bool inRange(int group, int subTool) {
    return group >= 0 && group < kToolGroupSlots && subTool >= 0 && subTool < kSubToolSlots;
}

// Reads up to count items of a shipped file; the reason it fell short goes to problems.
// Items past `required` are read when the file holds them and missed without a word.
QStringList readShippedItems(const QString& appDir, const QString& name, int count, QStringList& problems,
                             int required = -1) {
    QFile f(resolveShippedPath(appDir, name));
    if (!f.open(QIODevice::ReadOnly)) {
        problems << QStringLiteral("缺少文件: ") + name;
        return {};
    }
    QStringList items = ReadTextItems(f.readAll(), count);
    if (items.size() < (required < 0 ? count : required))
        problems << QStringLiteral("文件不完整: %1 (%2/%3)").arg(name).arg(items.size()).arg(count);
    return items;
}

}  // namespace

QString ToolTables::InputLabels(int group, int subTool, int box) const {
    if (!inRange(group, subTool) || box < 0 || box >= kInputLabelSlots) return {};
    return InputLabelTable[std::size_t((group * kSubToolSlots + subTool) * kInputLabelSlots + box)];
}

QString ToolTables::SubToolTip(int group, int subTool) const {
    return inRange(group, subTool) ? SubToolTips[std::size_t(group)][std::size_t(subTool)] : QString();
}

QString ToolTables::ToolHint(int group, int subTool) const {
    return inRange(group, subTool) ? ToolHints[std::size_t(group)][std::size_t(subTool)] : QString();
}

QStringList LoadToolTables(const QString& appDir, ToolTables& t) {
    QStringList problems;
    const QStringList tips = readShippedItems(appDir, QStringLiteral("图标/sr30.txt"),
                                              kToolGroupSlots * kSubToolSlots, problems);
    for (int i = 0; i < tips.size(); ++i)
        t.SubToolTips[std::size_t(i / kSubToolSlots)][std::size_t(i % kSubToolSlots)] = tips[i];
    const QStringList icons = readShippedItems(appDir, QStringLiteral("图标/pc30.txt"), kToolGroupSlots, problems);
    for (int g = 0; g < kToolGroupSlots; ++g)
        t.ToolIconFiles[std::size_t(g)] =
            g < icons.size() ? resolveShippedPath(appDir, QStringLiteral("图标/") + icons[g]) : QString();
    const QStringList labels = readShippedItems(appDir, QStringLiteral("图标/sdlab.txt"),
                                                int(t.InputLabelTable.size()), problems);
    for (int i = 0; i < labels.size(); ++i) t.InputLabelTable[std::size_t(i)] = labels[i];
    // Groups 0..11 are the file's own; the roads' row after them is read when it is there, so
    // that a hint file of an older installation still loads whole.
    const QStringList hints = readShippedItems(appDir, QStringLiteral("图标/帮助.txt"), kHintGroups * kSubToolSlots, problems,
                                               12 * kSubToolSlots);
    for (int i = 0; i < hints.size(); ++i)
        t.ToolHints[std::size_t(i / kSubToolSlots)][std::size_t(i % kSubToolSlots)] = hints[i];
    return problems;
}
