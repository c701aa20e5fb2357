/*
 * Plans a pole's change of status first and writes it later. PlanPoleStatus reads the page and
 * collects the circle's new fill style and the rewritten template lists; PoleStatusRecords names
 * the records concerned, and ApplyPoleStatus puts the planned values into them. The rewriting
 * treats a list as comma-separated fields, where the fifth and the foundation entries within the
 * sixth carry the mark.
 */
#include "quantities/pole_status.h"

#include "common/material_list.h"

namespace {

// Where code + mark stands in rest as an entry of its own: at the start or after a comma.
qsizetype findEntry(const QString& rest, const QString& entry, qsizetype from) {
    // A hit inside a longer code, such as "DP1[" in "XDP1[", is passed over and the search goes on
    // one character later.
    for (qsizetype at = rest.indexOf(entry, from); at >= 0; at = rest.indexOf(entry, at + 1))
        if (at == 0 || rest[at - 1] == u',') return at;
    return -1;
}

bool hasEntry(const QString& rest, const QString& entry) { return findEntry(rest, entry, 0) >= 0; }

// Every entry beginning code + from begins code + to instead.
QString replaceEntries(QString rest, const QString& code, const QString& from, const QString& to) {
    const QString was = code + from, now = code + to;
    // The search resumes behind the new text. When "[" becomes "[Y", the result still begins with
    // the searched text, so starting again at the same place would never end.
    for (qsizetype at = findEntry(rest, was, 0); at >= 0; at = findEntry(rest, was, at + now.size()))
        rest.replace(at, was.size(), now);
    return rest;
}

QString joinFields(const QStringList& f) { return f.join(u','); }

}  // namespace

QString WithoutExistingMarks(const QString& list, const QStringList& foundationCodes) {
    QStringList f = splitFieldsAtMost(list, 6);
    if (f.size() < 6) return list;
    // Both tests run in turn: "Y2" becomes "2" and "-Y2" becomes "-2", so the sign survives.
    if (f[4].startsWith(u'Y', Qt::CaseInsensitive)) f[4].remove(0, 1);
    if (f[4].startsWith(QStringLiteral("-Y"), Qt::CaseInsensitive)) f[4].replace(0, 2, QStringLiteral("-"));
    for (const QString& c : foundationCodes) {
        f[5] = replaceEntries(f[5], c, QStringLiteral("[-Y"), QStringLiteral("[-"));
        f[5] = replaceEntries(f[5], c, QStringLiteral("[Y"), QStringLiteral("["));
    }
    return joinFields(f);
}

QString WithExistingMarks(const QString& list, const QStringList& foundationCodes) {
    QStringList f = splitFieldsAtMost(list, 6);
    if (f.size() < 6 || f[4].startsWith(u'Y', Qt::CaseInsensitive)) return list;
    for (const QString& c : foundationCodes) {
        // Negative entries go first, so that the mark lands behind the minus: "DP1[-1" becomes
        // "DP1[-Y1".
        if (hasEntry(f[5], c + QStringLiteral("[-")) && !hasEntry(f[5], c + QStringLiteral("[-Y")))
            f[5] = replaceEntries(f[5], c, QStringLiteral("[-"), QStringLiteral("[-Y"));
        // The plain "[" also begins "[-Y", so without the second test an entry just marked above
        // would turn into "DP1[Y-Y1".
        if (!hasEntry(f[5], c + QStringLiteral("[Y")) && !hasEntry(f[5], c + QStringLiteral("[-Y")))
            f[5] = replaceEntries(f[5], c, QStringLiteral("["), QStringLiteral("[Y"));
    }
    // This leading "Y" is also what the check at the top looks for, so a second call leaves the
    // list alone.
    f[4].prepend(u'Y');
    return joinFields(f);
}

std::optional<PoleStatusChange> PlanPoleStatus(const ElementList& page, int count, int circle, PoleStatusCommand command,
                                               const QStringList& foundationCodes) {
    if (circle < 1 || circle > count || page[circle].Kind != ElementKind::Circle) return std::nullopt;
    PoleStatusChange change;
    change.circle = circle;
    switch (command) {
    case PoleStatusCommand::New: change.fillStyle = FillStyleCode::Transparent; break;
    case PoleStatusCommand::Relocated: change.fillStyle = FillStyleCode::DiagonalCross; break;
    case PoleStatusCommand::Existing: change.fillStyle = FillStyleCode::Solid; break;
    }
    const int group = page[circle].GroupNo;
    // The walk goes on to record 1 instead of stopping at the first head, since several templates
    // can share the group.
    for (int i = circle - 1; i >= 1; --i) {
        const ElementRecord& r = page[i];
        if (r.Kind != ElementKind::TemplateHead || r.GroupNo != group) continue;
        const QString text = command == PoleStatusCommand::Existing ? WithExistingMarks(r.Text, foundationCodes)
                                                                    : WithoutExistingMarks(r.Text, foundationCodes);
        if (text != r.Text) change.lists.push_back({i, text});
    }
    return change;
}

std::vector<int> PoleStatusRecords(const PoleStatusChange& change) {
    std::vector<int> records{change.circle};
    for (const ListChange& c : change.lists) records.push_back(c.index);
    return records;
}

// Texts are replaced whole without comparing the old ones, so the plan must come from the same
// state of the page.
void ApplyPoleStatus(KeptRecords&& records, const PoleStatusChange& change) {
    records[change.circle].FillStyle = change.fillStyle;
    for (const ListChange& c : change.lists) records[c.index].Text = c.text;
}
