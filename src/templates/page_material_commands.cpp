/*
 * Works out new texts for template heads of a page and returns them as index and text pairs,
 * without touching the page. Each command first collects the heads it concerns, by name or by the
 * joint-erection rule, then overHeads passes their texts through a small rewriting function. That
 * function returns nullopt, or the same text, for a head to be left alone. The grid functions at
 * the top supply the values the commands spread, and the question functions at the end word the
 * confirmation for the same arguments.
 */
#include "templates/page_material_commands.h"

#include "common/material_list.h"

#include <map>
#include <vector>

namespace {

// Only these two markers are a construction status that belongs to the head; other markers are
// part of the amount and may be replaced.
bool isStatus(QuantityMarker m) { return m == QuantityMarker::Existing || m == QuantityMarker::Removed; }

// Bounds the loops by the stored items as well as by count. An empty page gives -1, so loops
// starting at 1 do not run.
int lastIndex(const ElementList& page, int count) { return std::min(count, int(page.Items.size()) - 1); }

// The comma closes the name, so "T1" does not match a head beginning "T10,".
bool sameTemplate(const QString& text, const QString& name) { return text.startsWith(name + u','); }

// The new texts of the given heads, in order, the progress stepped head by head; nothing
// at all once the user stopped it, so a stopped command leaves every head as it was.
template <class Change>
PageTextChanges overHeads(const ElementList& page, const std::vector<int>& heads, ProgressScope* progress, Change change) {
    if (progress) progress->setTotal(int(heads.size()));
    PageTextChanges out;
    for (std::size_t k = 0; k < heads.size(); ++k) {
        // Returning an empty result here also drops the changes gathered so far, which makes a
        // stopped command all or nothing.
        if (progress && !progress->step(int(k))) return {};
        const QString& text = page[heads[k]].Text;
        const std::optional<QString> changed = change(text);
        // Heads whose text comes out the same are left out, so an empty result means there is
        // nothing to apply.
        if (changed && *changed != text) out.push_back({heads[k], *changed});
    }
    return out;
}

// Heads of the page a command visits, in order; name empty means every template head.
template <class Change>
PageTextChanges eachHead(const ElementList& page, int count, const QString& name, ProgressScope* progress, Change change) {
    // The heads are gathered before any is changed because the progress needs their number as its
    // total.
    std::vector<int> heads;
    for (int i = 1; i <= lastIndex(page, count); ++i) {
        const ElementRecord& r = page[i];
        if (r.Kind != ElementKind::TemplateHead) continue;
        if (!name.isEmpty() && !sameTemplate(r.Text, name)) continue;
        heads.push_back(i);
    }
    return overHeads(page, heads, progress, change);
}

// The library standard of each name looked up once per command.
class StandardCache {
public:
    // Only a reference to the function is kept, so it must outlive the cache; the commands create
    // the cache locally for that reason.
    explicit StandardCache(const StandardLength& lookUp) : lookUp_(lookUp) {}
    std::optional<int> of(const QString& headText) {
        const QString name = headText.section(u',', 0, 0).trimmed();
        auto it = known_.find(name);
        // A missing template is remembered as nullopt too, so it is not looked up again for each
        // head. An empty function counts as finding nothing.
        if (it == known_.end()) it = known_.emplace(name, lookUp_ ? lookUp_(name) : std::nullopt).first;
        return it->second;
    }

private:
    const StandardLength& lookUp_;
    std::map<QString, std::optional<int>> known_;
};

int connectingLines(const ElementList& page, int count, int head) {
    int lines = 0;
    const std::int32_t group = page[head].GroupNo;
    // Members are the records directly behind the head with its group number; the first record of
    // another group ends the count, even if the number returns later.
    for (int i = head + 1; i <= lastIndex(page, count) && page[i].GroupNo == group; ++i)
        if (page[i].Kind == ElementKind::Line && page[i].Role == ElementRole::ConnectingLine) ++lines;
    return lines;
}

}  // namespace

QString MainQuantityValue(const AdjustGrid& grid) {
    using namespace AdjustColumn;
    if (grid.rowCount() < 2) return {};
    return grid.at(1, Quantity) + ClassLetterOfName(grid.at(1, Class));
}

QString OwnItemsList(const AdjustGrid& grid) {
    using namespace AdjustColumn;
    QStringList items;
    for (int r = 2; r < grid.rowCount(); ++r) {
        const bool added = grid.at(r, Reference).isEmpty();
        const bool quota = grid.at(r, Quantity).startsWith(u'D', Qt::CaseInsensitive);
        // A row with a reference is skipped unless it is a quota row and the list has begun. A
        // quota row "D1" with a reference is thus left out as the first entry but taken after an
        // added item.
        if (!added && !(quota && !items.isEmpty())) continue;
        items << grid.at(r, Code) + QStringLiteral("[-") + grid.at(r, Quantity) + ClassLetterOfName(grid.at(r, Class));
    }
    return items.join(u',');
}

std::vector<int> JointlyErectedHeads(const ElementList& page, int count, const QString& sameName) {
    std::vector<int> out;
    // The counter is 2 only right after a head with two lines, and any other ordinary head moves
    // it away. Line counts 2, 0, 0 give the first two heads: the second sees 2 and sets -2, so the
    // third fails. Counts 2, 1, 0 give only the first, as the middle head lowers the counter to 1.
    int counter = 0;
    for (int i = 1; i <= lastIndex(page, count); ++i) {
        const ElementRecord& r = page[i];
        // Heads of another role are passed over without lowering the counter, so they do not break
        // a pair.
        if (r.Kind != ElementKind::TemplateHead || r.Role != ElementRole::Ordinary) continue;
        if (!sameName.isEmpty() && !sameTemplate(r.Text, sameName)) {
            --counter;
            continue;
        }
        const int lines = connectingLines(page, count, i);
        if (lines == 2 || (lines == 0 && counter == 2)) {
            out.push_back(i);
            counter = lines == 2 ? 2 : -2;
        } else {
            --counter;
        }
    }
    return out;
}

QString WithMainQuantity(const QString& headText, const QString& Q) {
    QStringList f = splitFieldsAtMost(headText, 6);
    if (f.size() < 6) return headText;
    const QuantityParts old = QuantityParts::parse(f[4]);
    QuantityParts p = QuantityParts::parse(Q);
    // A status carried by Q belongs to the adjusted template, so it is dropped before the head's
    // own is considered.
    if (isStatus(p.marker)) {
        p.marker = QuantityMarker::None;
        p.dashBeforeMarker = p.dashAfterMarker = false;
    }
    // The old status returns with its dashes, but only if Q has no other marker left. A head
    // marked "Y" given a plain 5 stays "Y" with amount 5, and the same holds when Q came marked
    // "C".
    if (isStatus(old.marker) && p.marker == QuantityMarker::None) {
        p.marker = old.marker;
        p.dashBeforeMarker = old.dashBeforeMarker;
        p.dashAfterMarker = old.dashAfterMarker;
    }
    f[4] = p.compose();
    return f.join(u',');
}

std::optional<QString> WithItemList(const QString& headText, int standardLength, const QString& S) {
    // The suffix is set aside before counting, so its text can't be taken for list fields, and it
    // is put back unchanged at the end.
    const auto [list, suffix] = SplitCivilSuffix(headText);
    const QStringList fields = list.split(u',');
    if (standardLength < 1 || fields.size() < standardLength) return std::nullopt;
    // With a standard length of 3 and S "x[-2", the list "T,a,b,old" becomes "T,a,b,x[-2"; with S
    // empty it becomes "T,a,b".
    QString text = fields.mid(0, standardLength).join(u',');
    if (!S.isEmpty()) text += u',' + S;
    return text + suffix;
}

std::optional<QString> WithEntryQuantity(const QString& headText, const QString& code, const QString& Q) {
    // The comma and bracket make the code match whole: "12" finds neither ",112[" nor ",123[".
    // Field 0 has no comma before it and so is never taken for an entry.
    const QString key = u',' + code + u'[';
    const qsizetype at = headText.indexOf(key);
    if (at < 0) return std::nullopt;
    const qsizetype start = at + key.size();
    // The amount ends at the next comma, at "?" or at the end of the text, so whatever follows
    // stays out of the replacement.
    qsizetype end = start;
    while (end < headText.size() && headText[end] != u',' && headText[end] != u'?') ++end;
    const QString old = headText.mid(start, end - start);
    const bool own = old.startsWith(u'-');
    const QString body = own ? old.mid(1) : old;
    const auto [amount, className] = SplitClassLetter(body);
    const QString letter = className.isEmpty() ? QString() : body.right(1);
    // Q loses its own leading dash and status first, because both are taken from the existing
    // entry.
    QString value = Q.startsWith(u'-') ? Q.mid(1) : Q;
    if (!value.isEmpty() && isStatus(quantityMarkerFromLetter(value.front()))) value.remove(0, 1);
    const QuantityMarker oldMarker = amount.isEmpty() ? QuantityMarker::None : quantityMarkerFromLetter(amount.front());
    const bool valueHasMarker = !value.isEmpty() && quantityMarkerFromLetter(value.front()) != QuantityMarker::None;
    // The entry's status returns unless the new amount has another marker. For ",A[-Y3" and Q "5"
    // the dash is set aside, "Y" is put before 5, and the entry becomes ",A[-Y5".
    if (isStatus(oldMarker) && !valueHasMarker) value.prepend(quantityMarkerLetter(oldMarker));
    QString out = headText;
    out.replace(start, end - start, (own ? QStringLiteral("-") : QString()) + value + letter);
    return out;
}

PageTextChanges UnifyMainQuantity(const ElementList& page, int count, const QString& name, const QString& Q,
                                  ProgressScope* progress) {
    return eachHead(page, count, name, progress,
                    [&](const QString& t) { return std::optional<QString>(WithMainQuantity(t, Q)); });
}

PageTextChanges UnifyOwnItems(const ElementList& page, int count, const QString& name, const QString& S,
                              const StandardLength& standardLength, ProgressScope* progress) {
    StandardCache standard(standardLength);
    return eachHead(page, count, name, progress, [&](const QString& t) -> std::optional<QString> {
        const std::optional<int> n = standard.of(t);
        // Without the standard length there is no telling where the added items begin, so the head
        // is left as it is.
        if (!n) return std::nullopt;
        return WithItemList(t, *n, S);
    });
}

PageTextChanges UnifyJointOwnItems(const ElementList& page, int count, const QString& sameName, const QString& S,
                                   const StandardLength& standardLength, ProgressScope* progress) {
    StandardCache standard(standardLength);
    // With sameName empty the heads can belong to different templates, so the length is looked up
    // by each head's own name.
    return overHeads(page, JointlyErectedHeads(page, count, sameName), progress, [&](const QString& t) -> std::optional<QString> {
        const std::optional<int> n = standard.of(t);
        if (!n) return std::nullopt;
        return WithItemList(t, *n, S);
    });
}

PageTextChanges UnifyEntryQuantity(const ElementList& page, int count, const QString& name, const QString& code,
                                   const QString& Q, ProgressScope* progress) {
    return eachHead(page, count, name, progress, [&](const QString& t) { return WithEntryQuantity(t, code, Q); });
}

PageTextChanges UnifySoil(const ElementList& page, int count, const QString& soil, ProgressScope* progress) {
    // The empty name selects every template head. Field 1 is replaced only if the text splits into
    // three parts: "T,old,rest" becomes "T,new,rest".
    return eachHead(page, count, QString(), progress, [&](const QString& t) -> std::optional<QString> {
        QStringList f = splitFieldsAtMost(t, 3);
        if (f.size() < 3) return std::nullopt;
        f[1] = soil;
        return f.join(u',');
    });
}

QString UnifyMainQuestion(const QString& name, const QString& Q) {
    // Both values go into one arg call, so a "%2" inside the name is not taken for the second
    // placeholder.
    return QStringLiteral("确认将所有模板「%1」主材数量统一设置为「%2」吗?").arg(name, Q);
}

QString UnifyOwnItemsQuestion(const QString& name, const QString& S) {
    // An empty S makes WithItemList cut the added items off, so the question speaks of removing
    // them.
    if (S.isEmpty()) return QStringLiteral("确认将所有模板「%1」自维附材去掉吗?").arg(name);
    return QStringLiteral("确认将所有模板「%1」自维附材统一设置为当前标准吗?").arg(name);
}

QString UnifyJointQuestion(const QString& sameName) {
    if (sameName.isEmpty()) return QStringLiteral("确认将所有同杆架设模板自维附材统一设置为当前标准吗?");
    return QStringLiteral("确认将所有同杆架设模板「%1」自维附材统一设置为当前标准吗?").arg(sameName);
}

QString UnifyEntryQuestion(const QString& name, const QString& itemName, const QString& Q) {
    if (name.isEmpty()) return QStringLiteral("确认将所有模板中的附材[%1]数量统一设置为「%2」吗?").arg(itemName, Q);
    return QStringLiteral("确认将所有模板「%1」中的附材[%2]数量统一设置为「%3」吗?").arg(name, itemName, Q);
}

QString UnifySoilQuestion(const QString& soil) {
    return QStringLiteral("确认将所有杆塔土质统一设置为「%1」吗?").arg(soil);
}
