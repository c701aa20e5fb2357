/*
 * Turns one menu command into a list of new record texts without touching the page itself.
 * RunBatchCommand splits the reference head's text into fields, walks the resolved targets, lets
 * takes() decide on each, swaps one field and reports a target only when its text really changes.
 * The soil command branches off to unifySoil, which works with three fields instead of six.
 * HeadOrdinals and CollectFoundHeads serve the step before: they note heads by index, group and
 * ordinal, so that a later run can be given their present indexes.
 */
#include "quantities/batch_commands.h"

#include "common/material_list.h"

#include <algorithm>

namespace {

// "D1" counts and "D-1" does not; the test is case-sensitive.
bool isDName(const QString& name) { return name.startsWith(u'D') && !name.startsWith(QStringLiteral("D-")); }

struct Reference {
    QStringList fields;   // at most six
    QString folder;
    bool line = false;
    int width = 40;
    std::int16_t role = 0;
};

QString joined(const QStringList& f) { return f.join(u','); }

bool goingAt(const BatchRun& run, std::size_t k) { return !run.going || run.going(int(k)); }

std::vector<ListChange> unifySoil(const BatchRun& run) {
    std::vector<ListChange> out;
    const QStringList r = splitFieldsAtMost(run.page[run.reference].Text, 3);
    if (r.size() < 3) return out;
    // One question covers the whole selection, unlike AllItems and AllMain, which ask target by
    // target.
    if (!run.confirm(QStringLiteral("确认将框选杆塔土质统一设置为「") + r[1] + QStringLiteral("」吗?"))) return out;
    for (std::size_t k = 0; k < run.targets.size(); ++k) {
        // A stop gives back an empty list and drops the changes gathered so far, so the caller
        // never receives half a command.
        if (!goingAt(run, k)) return {};
        const int t = run.targets[k];
        if (t == 0) continue;
        const ElementRecord& h = run.page[t];
        QStringList f = splitFieldsAtMost(h.Text, 3);
        // The name in field 0 decides the folder, and only pole folders have a soil class to set
        // here; the circuit commands use the same SubGroupNo limit but want a line folder.
        if (f.size() < 3 || h.SubGroupNo >= 1000 || !IsPoleFolder(run.folders.find(f[0]).folder)) continue;
        f[1] = r[1];
        if (joined(f) != h.Text) out.push_back({t, joined(f)});
    }
    return out;
}

// Three conductors a circuit: 6, 9, and 12 for QuadrupleCircuit, which reaches the default branch.
int circuitCount(BatchCommand c) {
    switch (c) {
    case BatchCommand::DoubleCircuit: return 6;
    case BatchCommand::TripleCircuit: return 9;
    default: return 12;
    }
}

// Whether the target at t takes the reference's values, asking where the Part asks.
bool takes(const BatchRun& run, const Reference& ref, BatchCommand command, int t, const QStringList& f) {
    const ElementRecord& h = run.page[t];
    // The width counts only for a line reference. A target without a connecting line reads as 40
    // and therefore matches a reference of width 40.
    const bool lineWidthOk = !ref.line || ConnectingLineWidth(run.page, run.count, t) == ref.width;
    switch (command) {
    case BatchCommand::SameItems:
    case BatchCommand::SameMain: return f[0] == ref.fields[0] && lineWidthOk;
    case BatchCommand::AllItems:
    case BatchCommand::AllMain: {
        if (run.folders.find(f[0]).folder != ref.folder || h.Role != ref.role) return false;
        // Lines are compared by width, other templates by their D name: a reference "D1" passes
        // over "D-1" even in the same folder and role.
        if (ref.line ? !lineWidthOk : isDName(f[0]) != isDName(ref.fields[0])) return false;
        // The same name needs no question. For another name, No skips this target alone and the
        // run goes on.
        if (f[0] == ref.fields[0]) return true;
        const QString what = command == BatchCommand::AllItems ? QStringLiteral("的附材统一吗?") : QStringLiteral("的主材数量统一吗?");
        return run.confirm(QStringLiteral("确认将模板「") + f[0] + QStringLiteral("」与「") + ref.fields[0] + QStringLiteral("」") + what);
    }
    // The circuit commands compare nothing with the reference; it only has to be a complete head
    // for the run to start.
    default: return h.SubGroupNo < 1000 && IsLineFolder(run.folders.find(f[0]).folder);
    }
}

}  // namespace

// Slot i stands for page index i and slot 0 stays -1; count is cut to the last item. The page is
// held by reference and must outlive this object, and the ordinals describe it as it was at
// construction.
HeadOrdinals::HeadOrdinals(const ElementList& page, int count)
    : page_(page), ordinal_(std::size_t(std::clamp(count, 0, int(page.Items.size()) - 1)) + 1, -1) {
    QHash<int, int> seen;
    for (int i = 1; i < int(ordinal_.size()); ++i) {
        if (!IsTemplateHead(page[i])) continue;
        // Heads of one group at indexes 3, 9 and 12 get the ordinals 0, 1 and 2.
        const int ordinal = seen[page[i].GroupNo]++;
        ordinal_[std::size_t(i)] = ordinal;
        byGroup_.insert({page[i].GroupNo, ordinal}, i);
    }
}

int HeadOrdinals::ordinalOf(int index) const {
    return index >= 1 && index < int(ordinal_.size()) ? ordinal_[std::size_t(index)] : -1;
}

int HeadOrdinals::resolve(const FoundHead& head) const {
    // With {9, group 7, ordinal 1} and a record since inserted before it, index 9 no longer fits
    // and the lookup of (7, 1) gives 10. Ordinals of found heads are never negative, so a match
    // also proves the index is in range before the page is read.
    if (ordinalOf(head.index) == head.ordinal && page_[head.index].GroupNo == head.groupNo) return head.index;
    return byGroup_.value({head.groupNo, head.ordinal}, 0);
}

std::vector<FoundHead> CollectFoundHeads(const ElementList& page, int count, const std::vector<int>& selected) {
    std::vector<FoundHead> out;
    if (selected.empty()) return out;
    const HeadOrdinals heads(page, count);
    for (int i : selected)
        if (const int ordinal = heads.ordinalOf(i); ordinal >= 0) out.push_back({i, page[i].GroupNo, ordinal});
    return out;
}

QString WithConductorCount(const QString& quantity, int n) {
    const QString q = quantity.toUpper();
    const qsizetype at = q.indexOf(QStringLiteral("*L"));
    if (at < 0) return quantity;
    // Walks back over digits and points: "d3*l" with n = 6 becomes "D6*L". Without digits there, n
    // is simply inserted before "*L".
    qsizetype start = at;
    while (start > 0 && (q[start - 1].isDigit() || q[start - 1] == u'.')) --start;
    return q.left(start) + QString::number(n) + q.mid(at);
}

int ConnectingLineWidth(const ElementList& page, int count, int h) {
    for (int j = h + 1; j <= count && !IsTemplateHead(page[j]); ++j)
        if (page[j].Kind == ElementKind::Line && page[j].Role == ElementRole::ConnectingLine) return page[j].LineWidth;
    return 40;
}

std::vector<ListChange> RunBatchCommand(const BatchRun& run, BatchCommand command) {
    if (run.reference < 1 || run.reference > run.count || !IsTemplateHead(run.page[run.reference])) return {};
    if (command == BatchCommand::UnifySoil) return unifySoil(run);
    Reference ref;
    ref.fields = splitFieldsAtMost(run.page[run.reference].Text, 6);
    if (ref.fields.size() < 6) return {};
    ref.folder = run.folders.find(ref.fields[0]).folder;
    ref.line = IsLineFolder(ref.folder);
    if (ref.line) ref.width = ConnectingLineWidth(run.page, run.count, run.reference);
    ref.role = run.page[run.reference].Role;
    std::vector<ListChange> out;
    for (std::size_t k = 0; k < run.targets.size(); ++k) {
        if (!goingAt(run, k)) return {};
        const int t = run.targets[k];
        if (t == 0) continue;
        QStringList f = splitFieldsAtMost(run.page[t].Text, 6);
        if (f.size() < 6 || !takes(run, ref, command, t, f)) continue;
        switch (command) {
        case BatchCommand::SameItems:
        case BatchCommand::AllItems: f[5] = ref.fields[5]; break;
        case BatchCommand::SameMain:
        case BatchCommand::AllMain: f[4] = ref.fields[4]; break;
        // A quantity without "*L" comes back as it was, so such a target yields no change.
        default: f[4] = WithConductorCount(f[4], circuitCount(command)); break;
        }
        if (joined(f) != run.page[t].Text) out.push_back({t, joined(f)});
    }
    return out;
}

const std::vector<BatchMenuItem>& BatchMenuItems() {
    static const std::vector<BatchMenuItem> items{
        {BatchCommand::UnifySoil, "cd_tytz", "框选-统一土质"},
        {BatchCommand::SameItems, "cd_fcty", "框选-相同模板-附材统一"},
        {BatchCommand::SameMain, "cd_zcty", "框选-相同模板-主材量统一"},
        {BatchCommand::AllItems, "cd_syfcty", "框选-所有模板-附材统一"},
        {BatchCommand::AllMain, "cd_syzcty", "框选-所有模板-主材量统一"},
        {BatchCommand::DoubleCircuit, "cd_zcshuangh", "框选-相同模板-主材量双回"},
        {BatchCommand::TripleCircuit, "cd_zcsanh", "框选-相同模板-主材量三回"},
        {BatchCommand::QuadrupleCircuit, "cd_zcsih", "框选-相同模板-主材量四回"},
    };
    return items;
}
