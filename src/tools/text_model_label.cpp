// The model label of a placed template opened in the editor: the list Combo2 of the other
// templates of its library folder (so that the user can swap the model), and the pick list
// of main materials for poles and lines.
#include "common/app_paths.h"
#include "common/string_helpers.h"
#include "tools/text_editor.h"
#include "tools/text_support.h"

#include <QDir>

namespace {

// The library folder under "元素" (in list order) that holds "<name>.mx"; empty when none.
QString folderHolding(const QString& appDir, const QString& name) {
    const QString library = resolveShippedPath(appDir, QStringLiteral("元素"));
    const QDir root(library);
    if (!root.exists()) return {};
    for (const QString& sub : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString folder = root.filePath(sub);
        if (!matchNameInFolder(folder, name + QStringLiteral(".mx"), QDir::Files).isEmpty()) return folder;
    }
    return {};
}

// The first connecting line after the head, up to `last`; 0 when there is none.
int connectingLineAfter(const EditorContext& cx, int head, bool withinGroup) {
    const ElementList& page = cx.doc.PageElements;
    const int last = LastPageRecord(cx);
    for (int j = head + 1; j <= last; ++j) {
        const ElementRecord& r = page[j];
        if (withinGroup && (r.isGroupHead() || r.GroupNo != page[head].GroupNo)) return 0;
        if (r.Kind == ElementKind::Line && r.Role == ElementRole::ConnectingLine) return j;
    }
    return 0;
}

}  // namespace

void OpenModelLabelChoices(EditorContext& cx, TextState& ts, int labelIndex) {
    const ElementRecord& label = cx.doc.WorkElement;
    ts.EditTemplateText = label.Text;
    const ElementList& page = cx.doc.PageElements;
    int head = 0;
    for (int i = std::min(labelIndex, LastPageRecord(cx)); i >= 1; --i)
        if (page[i].Kind == ElementKind::TemplateHead && page[i].GroupNo == label.GroupNo) {
            head = i;
            break;
        }
    ts.EditTemplateHead = head;
    QString name = label.Text;
    if (head > 0 && page[head].Text.contains(u',')) name = page[head].Text.section(u',', 0, 0);
    name = SlashToFullWidth(name.trimmed());
    const QString folder = folderHolding(ts.AppDir, name);
    if (folder.isEmpty()) return;
    ts.EditTemplateName = name;

    ModelListBox& models = ts.Models;
    ComboModel& list = models.Combo2;
    list.List.clear();
    list.ItemData.clear();
    list.Text.clear();
    if (!folder.contains(QStringLiteral("3.设备"))) {
        const QStringList files = QDir(folder).entryList({QStringLiteral("*.mx"), QStringLiteral("*.MX")}, QDir::Files, QDir::Name);
        int chosen = -1;
        for (const QString& f : files) {
            const QString base = f.left(f.size() - 3);
            if (base.compare(name, Qt::CaseInsensitive) == 0) chosen = int(list.List.size());
            list.add(FullWidthToSlash(base));
        }
        if (!files.isEmpty()) {
            models.Width = std::max(models.Width, ts.Text2.Width);
            ts.Text2.Width = models.Width;
            models.Left = label.Points[1].X;
            models.Top = label.Points[1].Y - ts.Text2.Height;
            list.choose(chosen);
            list.Visible = true;
            ts.Text2.Text = label.Text;
        }
    }
    ts.PickList.Tab = -1;
    if (head == 0) return;
    const bool poles = folder.contains(QStringLiteral("杆型")), lines = folder.contains(QStringLiteral("线路"));
    if (!poles && !lines) return;
    const int line = connectingLineAfter(cx, head, lines);
    // A connecting line under 21 units wide is a 400 V line.
    const bool lowVoltage = line > 0 && page[line].LineWidth < 21;
    ts.PickList.Tab = (poles ? 0 : 2) + (lowVoltage ? 1 : 0);
}
