#include "quantities/template_picks.h"

#include "common/string_helpers.h"
#include "quantities/crossing_marks.h"

namespace {

// The first connecting line from h on that still belongs to h's group; sameTemplate stops at
// the next template head as well.
const ElementRecord* connectingLineOf(const ElementList& page, int count, int h, bool sameTemplate) {
    for (int j = h + 1; j <= count && page[j].GroupNo == page[h].GroupNo; ++j) {
        if (sameTemplate && IsTemplateHead(page[j])) break;
        if (IsConnectingLine(page[j])) return &page[j];
    }
    return nullptr;
}

void translateText(ElementRecord& r, WorldPoint d) {
    for (int k = 0; k <= std::min(4, r.PointCount()); ++k) {
        r.Points[std::size_t(k)].X += d.X;
        r.Points[std::size_t(k)].Y += d.Y;
    }
    r.Box = {r.Box.Left + d.X, r.Box.Top + d.Y, r.Box.Right + d.X, r.Box.Bottom + d.Y};
}

}  // namespace

QString ShownTemplateName(const QString& headText) {
    const qsizetype comma = headText.indexOf(u',');
    return FullWidthToSlash(comma < 0 ? headText : headText.left(comma));
}

FindReplacePick PickTemplateToFind(const ElementList& page, int count, int h, const TemplateFolders& folders) {
    FindReplacePick pick;
    const QString name = ShownTemplateName(page[h].Text);
    const TemplateFolders::Lookup file = folders.find(name);
    if (!file.found) return pick;
    pick.name = name;
    pick.found = true;
    pick.names = folders.templateNames(file.folder);
    const bool pole = file.folder.contains(QStringLiteral("杆型"));
    const bool line = file.folder.contains(QStringLiteral("线路"));
    if (!pole && !line) return pick;
    const ElementRecord* l = connectingLineOf(page, count, h, line);
    const bool is400V = l && l->LineWidth < 21;
    if (pole) pick.tab = is400V ? PickListTab::Poles400V : PickListTab::Poles10kV;
    else pick.tab = is400V ? PickListTab::Lines400V : PickListTab::Lines10kV;
    return pick;
}

ElementRecord PendingLabelRecord(const ElementList& page, int count, const QString& text, WorldPoint click,
                                 const std::function<void(ElementRecord&)>& measure) {
    ElementRecord r = LabelTextRecord(text, click);
    for (int i = 1; i <= count; ++i)
        if (page[i].Kind == ElementKind::Text && page[i].PointCount() >= 9) {
            r = page[i];
            break;
        }
    r.Text = text;
    r.Role = 1;
    r.LineColor = 0;
    r.ObjectCode = 0;
    r.Points[8].X = 200;
    if (measure) measure(r);
    if (r.PointCount() >= 3) translateText(r, {click.X - r.Points[3].X, click.Y - r.Points[3].Y});
    return r;
}

QString MaterialsLabelText(const QString& headText, MaterialSource& library) {
    const QString crlf = QStringLiteral("\r\n");
    const QStringList f = headText.split(u',');
    if (f.size() < 5) return QStringLiteral(" ") + crlf;
    QString label = f[1] + u' ' + f[2] + crlf;
    const auto line = [&](const QString& code, const QString& quantity) {
        if (const std::optional<MaterialRow> row = library.byCode(code))
            label += row->MC + u' ' + row->GG + u' ' + quantity + row->DW + crlf;
    };
    line(f[3], f[4]);
    // Entries follow the elevation (field 5); a list written without one has them from 5.
    qsizetype first = f.size() > 5 && !f[5].contains(u'[') ? 6 : 5;
    for (qsizetype k = first; k < f.size(); ++k) {
        const qsizetype bracket = f[k].indexOf(u'[');
        if (bracket < 0) break;
        line(f[k].left(bracket), f[k].mid(bracket + 1));
    }
    return label;
}
