/*
 * Connects the find panel's boxes and buttons, and the page clicks that fill them, with the
 * template search, replacement and counting. A clicked head supplies the find name and the list of
 * possible replacements, clicked numbers supply the range, and a band supplies the heads for a
 * limited replacement. The handlers pass these on as the panel's query. A count travels in two
 * steps: Image3_Click leaves its text in PendingLabelText, and PlacePendingLabel uses it up at the
 * next position given.
 */
#include "quantities/template_find_panel.h"

#include "common/string_helpers.h"
#include "common/template_file.h"
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "editing/transforms.h"
#include "model/document.h"
#include "model/geometry.h"
#include "quantities/template_count_label.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

QString headName(const QString& text) {
    const qsizetype comma = text.indexOf(u',');
    return FullWidthToSlash(comma < 0 ? text : text.left(comma));
}

// The pick-list tab for a pole or a line template: the first connecting line after the head
// (for a line, within its own group) tells 400 V (thinner than 21) from 10 kV.
int pickListTab(const EditorContext& cx, int head, const QString& folder) {
    const bool poles = folder.contains(QStringLiteral("杆型")), lines = folder.contains(QStringLiteral("线路"));
    // A folder that is neither of the two kinds has no tab, which -1 tells the caller.
    if (!poles && !lines) return -1;
    const ElementList& page = cx.doc.PageElements;
    bool lowVoltage = false;
    for (int j = head + 1; j <= cx.lastPageRecord(); ++j) {
        const ElementRecord& r = page[j];
        // A line template must not take its voltage from a neighbour, so its scan ends with its
        // own group or at the next head. For poles the scan goes on to the first connecting line
        // on the page after the head.
        if (lines && (r.Kind == ElementKind::TemplateHead || r.GroupNo != page[head].GroupNo)) break;
        if (r.Kind == ElementKind::Line && r.Role == ElementRole::ConnectingLine) {
            lowVoltage = r.LineWidth < kTenKvWidth;
            break;
        }
    }
    // Poles give 0 for 10 kV and 1 for 400 V, lines give 2 and 3. When no connecting line is
    // found, the 10 kV tab is taken.
    return (poles ? 0 : 2) + (lowVoltage ? 1 : 0);
}

TemplateLookup lookupFor(const FindPanelContext& f) { return TemplateLookup(f.appDir); }

}  // namespace

// Returns the number of templates replaced: 0 or 1 for a single replacement, the full count for a
// bulk one, and 0 for the buttons that only search.
int FindPanelButton_Click(FindPanelContext& f, int index) {
    TemplateFindPanel& p = f.panel;
    TemplateLookup library = lookupFor(f);
    switch (index) {
    case FindPanelButton::Find: FindNextTemplate(f.cx, library, p.find, p.query()); return 0;
    case FindPanelButton::Replace:
        if (SameTemplateName(p.Combo16.Text, p.Text4_3.Caption)) return 0;
        return ReplaceFoundTemplate(f.cx, library, p.find, p.query(), p.Combo16.Text, f.keepShape) == ReplaceOutcome::Replaced;
    case FindPanelButton::ReplaceAll: {
        // Leaving here for equal names also keeps the band's choice, which the code below would
        // end.
        if (SameTemplateName(p.Combo16.Text, p.Text4_3.Caption)) return 0;
        const ReplaceAllResult r = ReplaceAllTemplates(f.cx, library, p.find, p.query(), p.Combo16.Text, f.keepShape,
                                                       p.boxReplace ? &p.FoundHeadIndexes : nullptr);
        // Stopped, the band's choice still stands for another try.
        if (!r.stopped) p.chooseHeadsByBand(false);
        return r.replaced;
    }
    case FindPanelButton::StartOver: StartTemplateSearchOver(f.cx, p.find); return 0;
    default: return 0;
    }
}

void Option5_Click(TemplateFindPanel& panel, int index) {
    panel.chooseOption(index);
    if (index == 1) panel.chooseHeadsByBand(false);
}

void FindPanelBox_DblClick(TemplateFindPanel& panel, int index) {
    if (index == 3) {
        panel.Text4_3.Caption.clear();
        return;
    }
    // Any box but the name box clears both bounds together, because a single bound would let no
    // template through the range filter.
    panel.Text4_2.Caption.clear();
    panel.Text4_4.Caption.clear();
    panel.enableRange(false);
}

void Image3_Click(FindPanelContext& f, const ElementList& boxed) {
    TemplateFindPanel& p = f.panel;
    TemplateLookup library = lookupFor(f);
    const CountLabelResult r = BuildCountLabel(f.cx, library, {p.query(), p.option()}, boxed);
    // On a refusal, a label text still waiting to be placed is left as it was.
    if (!r.message.isEmpty()) {
        f.cx.prompts.showMessage(r.message, QString());
        return;
    }
    p.showCountName(p.Text4_3.Caption);
    f.cx.ed.PendingLabelText = r.label;
}

int FillFindPanelFromHead(FindPanelContext& f, int head) {
    TemplateFindPanel& p = f.panel;
    const ElementRecord& r = f.cx.doc.PageElements[head];
    // The name has to be in the box before the query is built, since the highlighting searches for
    // the name found there.
    p.Text4_3.Caption = headName(r.Text);
    TemplateLookup library = lookupFor(f);
    HighlightTemplatesByName(f.cx, library, p.query());
    const auto file = FindTemplateFile(f.appDir, p.Text4_3.Caption, 0);
    if (!file) {
        p.Text4_3.Caption.clear();
        p.Combo16.List.clear();
        p.Combo16.ItemData.clear();
        // This text doubles as a marker: ReplacePickedTemplate refuses to run while the box shows
        // it.
        p.Combo16.Text = kNoSuchTemplate;
        return -1;
    }
    const QString folder = QFileInfo(*file).absolutePath();
    // The replacements offered are the templates in the same library folder as the clicked one,
    // with that template preselected.
    p.Combo16.List.clear();
    p.Combo16.ItemData.clear();
    for (const QString& name : ListTemplateFiles(folder)) p.Combo16.List << TemplateDisplayName(name);
    p.Combo16.Enabled = true;
    p.Combo16.Text = p.Text4_3.Caption;
    p.find.FindFrom = 0;
    return pickListTab(f.cx, head, folder);
}

void FillFindPanelFromNumber(TemplateFindPanel& panel, const QString& number) {
    // The first number clicked becomes the lower bound and switches the range on, the second
    // becomes the upper bound. Clicking "N3" and then "N8" gives that range; further numbers are
    // ignored until a box is emptied.
    if (panel.Text4_2.Caption.isEmpty()) {
        panel.Text4_2.Caption = number;
        panel.enableRange(true);
    } else if (panel.Text4_4.Caption.isEmpty()) {
        panel.Text4_4.Caption = number;
    }
}

bool ReplacePickedTemplate(FindPanelContext& f, int head) {
    TemplateFindPanel& p = f.panel;
    const ElementRecord& r = f.cx.doc.PageElements[head];
    // Direct replacement needs a usable new name and the pick option, which has index 1; otherwise
    // the click changes nothing.
    if (p.Combo16.Text.isEmpty() || p.Combo16.Text == kNoSuchTemplate || p.option() != 1) return false;
    if (headName(r.Text) != FullWidthToSlash(p.Text4_3.Caption)) return false;
    TemplateLookup library = lookupFor(f);
    const bool replaced =
        ReplaceTemplate(f.cx, library, {head, p.Text4_3.Caption, p.Combo16.Text, f.keepShape}) == ReplaceOutcome::Replaced;
    HighlightTemplatesByName(f.cx, library, p.query());
    ClearSelection(f.cx.ed);
    // The search restarts at the top of the page, so the first template still bearing the find
    // name becomes the selection, wherever the replaced one stood.
    p.find.FindFrom = 0;
    moban_caza(f.cx, library, p.find, p.query());
    return replaced;
}

bool PlacePendingLabel(EditorContext& cx, WorldPoint at) {
    EditingState& ed = cx.ed;
    if (ed.PendingLabelText.isEmpty()) return false;
    const ElementList& page = cx.doc.PageElements;
    const int count = cx.lastPageRecord();
    ElementRecord label;
    // The first text on the page lends the label its appearance; the fields set further down
    // override what must differ.
    for (int i = 1; i <= count; ++i)
        if (page[i].Kind == ElementKind::Text) {
            label = page[i];
            break;
        }
    if (label.Kind != ElementKind::Text) {
        // A page without texts: the face and layout every label text gets.
        label.Kind = ElementKind::Text;
        label.AuxValue = QStringLiteral("宋体");
        label.FillStyle = FillStyleCode::Transparent;
        label.Points.assign(10, WorldPoint{});
        label.Points[1] = at;
        label.Points[6] = {0, 1};
        label.Points[8].X = 300;
        cx.services.measureText(label);
    }
    label.Text = ed.PendingLabelText;
    // The text is used up here, so one count places one label and the next call returns false.
    ed.PendingLabelText.clear();
    if (label.PointCount() < 9) label.setPointCount(9);
    // The whole record moves so that its third point lands on the given position: from (120, 80)
    // to a click at (500, 300) it shifts by (380, 220).
    ShiftElement(label, {at.X - label.Points[3].X, at.Y - label.Points[3].Y});
    label.Role = ElementRole::BetweenPoints;
    label.LineColor = 0;
    // The width taken over from the copied text is replaced before measuring, so the measurement
    // and the box that follows use the new value.
    label.Points[8].X = 200;
    cx.services.measureText(label);
    label.Box = ComputeElementBox(label, cx.doc.SheetExtent);
    cx.services.measureText(label);
    // A group of its own even after deletes, when the page count has fallen below the last
    // group's number: joined to the last pole's group, the label would go with that pole.
    label.GroupNo = GroupNoAfter(page, count, count + 1);
    label.ObjectCode = 0;
    // The step is opened before the page changes and committed after the append, so undo removes
    // the label as one edit.
    EditStep step(cx);
    AppendToPage(cx.doc, std::move(label));
    step.commit();
    RedrawCanvas(cx);
    return true;
}

void FindPanelBand(TemplateFindPanel& panel, const ElementList& page, const std::vector<int>& caught) {
    panel.chooseOption(2);
    panel.FoundHeadIndexes.clear();
    for (int i : caught)
        if (i >= 1 && i < int(page.Items.size()) && page[i].Kind == ElementKind::TemplateHead) panel.FoundHeadIndexes.push_back(i);
    // The choice depends on the band having caught any record at all, even when no template head
    // was among them.
    panel.chooseHeadsByBand(!caught.empty());
}
