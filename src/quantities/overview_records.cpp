/*
 * Turns the template heads of a scanned page into overview records and sums the new ones into
 * lengths, pole tables and counts. Reader walks the list once, building records from each head's
 * comma-separated text and the material library, then runs five passes that settle the voltages.
 * Their order matters: the later ones mostly touch only a voltage still at 0, while the last one
 * overwrites. A missing library entry ends either stage early with a stop message, so a caller has
 * to look at stopMessage before using the figures. The tally needs settled voltages, since it
 * splits lines and poles by 10 and 400.
 */
#include "quantities/overview_records.h"

#include "common/string_helpers.h"
#include "common/vb_numeric.h"

#include <algorithm>
#include <cmath>

namespace {

// One past the last member of head h: members follow it up to the first template head or
// the first record of another group.
int membersEnd(const ElementList& l, int n, int h) {
    // The result is exclusive: a head without members gives h + 1, and loops from h + 1 up to it
    // do nothing.
    int j = h + 1;
    while (j <= n && !IsTemplateHead(l[j]) && l[j].GroupNo == l[h].GroupNo) ++j;
    return j;
}

// Width is only the fallback evidence of a line's voltage: 21 and wider reads as 10 kV, 20 as 400
// V.
int voltageOfWidth(int width) { return width >= 21 ? 10 : 400; }

// The class letter at the end of a quantity: "K" 10 kV, "V" 400 V, otherwise 0.
int classLetterVoltage(const QString& quantity) {
    // back() must not be called on an empty string.
    if (quantity.isEmpty()) return 0;
    const QChar c = quantity.back().toUpper();
    if (c == u'K') return 10;
    if (c == u'V') return 400;
    return 0;
}

bool isSpanText(const ElementRecord& r) { return r.Kind == ElementKind::Text && r.Role == ElementRole::Span; }

// The span of head h: its first span label, else the first one met going back from the head
// while the records still belong to its group.
double spanOf(const ElementList& l, int h, int end) {
    // Only the first span label among the members counts. If it reads 0, the search turns back
    // from the head instead of trying the next label.
    for (int j = h + 1; j < end; ++j)
        if (isSpanText(l[j])) {
            const double v = std::abs(LeadingNumber(l[j].Text));
            if (v != 0) return v;
            break;
        }
    // Going back, the first label met is final, even when it reads 0. A head that follows another
    // head of its group can so take a label lying between the two.
    for (int j = h - 1; j >= 1; --j) {
        if (IsTemplateHead(l[j]) || l[j].GroupNo != l[h].GroupNo) break;
        if (isSpanText(l[j])) return std::abs(LeadingNumber(l[j].Text));
    }
    return 0;
}

// The pole length a concrete pole's size text gives: after "×" (or "X"), else the
// digits before its "M".
QString poleLengthText(const QString& sizeText) {
    const QString u = sizeText.toUpper();
    // "190×12M" gives "12M", from which LeadingNumber takes 12. The text is upper case by now, so
    // a small "x" is found too.
    for (const QChar mark : {QChar(u'×'), QChar(u'X')}) {
        const qsizetype at = u.indexOf(mark);
        if (at >= 0) return u.mid(at + 1);
    }
    // Without a mark, the walk goes from the end past the "M" to the first character that is not a
    // digit: "A-12M" gives "12M". If none turns up, the whole text is returned.
    bool passedM = false;
    for (qsizetype k = u.size() - 1; k >= 0; --k) {
        if (u[k] == u'M') {
            passedM = true;
            continue;
        }
        if (passedM && !u[k].isDigit()) return u.mid(k + 1);
    }
    return u;
}

// The length a pole's name gives: the number after its first "-", 0 without one.
double lengthOfName(const QString& name) {
    // "Z-12" gives 12, the form in which derivedPoles names its poles.
    const qsizetype dash = name.indexOf(u'-');
    return dash < 0 ? 0 : LeadingNumber(name.mid(dash + 1));
}

// Ties a record made from a head to that head's own quantity and name text, for the class letter
// pass. The record is held by index because the vector of records may reallocate while it grows.
struct OwnRecord {
    std::size_t record = 0;
    QString quantity, name;
};

// Serves one call of run, which moves the result out. It holds references to the list and the
// sources, so both must outlive it.
class Reader {
public:
    Reader(const ScanCopy& copy, OverviewSources& sources) : l_(copy.list), n_(copy.count()), src_(sources) {}

    OverviewReading run() {
        // A head's LineStyle is used as the step to the next record to examine, so the records it
        // spans are not taken for heads. The minimum of 1 keeps the loop moving.
        for (int i = 1; i <= n_;) {
            if (!IsTemplateHead(l_[i])) {
                ++i;
                continue;
            }
            // A stop hands back the records read so far without running the voltage passes.
            if (!readHead(i)) return std::move(out_);
            i += std::max<int>(l_[i].LineStyle, 1);
        }
        // Poles look ahead in their group, then back, then at what lies at their point. Guy wires
        // copy their neighbour only after that, because the neighbour may be a pole that has just
        // been settled.
        forwardPass();
        backwardPass();
        positionPass();
        sidewaysPass();
        classLetterPass();
        return std::move(out_);
    }

private:
    // Returns false so that a caller can write "return stop(...)" and pass the halt up to run.
    bool stop(const QString& message) {
        out_.stopMessage = message;
        return false;
    }

    bool readHead(int i) {
        const ElementRecord& h = l_[i];
        // Field 0 is the name, 3 the main code, 4 the quantity, and material entries start at 6. A
        // head with fewer than six fields is no error: it gives no record and the reading goes on.
        const QStringList fields = h.Text.split(u',');
        if (fields.size() < 6) return true;
        OverviewRecord r;
        r.Quantity = std::abs(LeadingNumber(fields[4]));
        r.GroupNo = h.GroupNo;
        // The last two digits of the object code are the status: 1312 gives 12.
        r.Status = h.ObjectCode % 100;
        r.SourceIndex = i;
        r.MainCode = fields[3];
        r.Name = fields[0];
        const TemplateFolders::Lookup file = src_.folders.find(fields[0]);
        r.Category = CategoryOfPath(file.relative);
        const int end = membersEnd(l_, n_, i);
        if (r.Category == OverviewCategory::Line && !lineVoltage(r, i, end, fields, file)) return false;
        const double span = spanOf(l_, i, end);
        // A line is measured by its span, so the number from field 4 is dropped. The text of that
        // field is still kept in own_, because its last letter can decide the voltage.
        if (r.Category == OverviewCategory::Line) r.Quantity = span;
        out_.records.push_back(r);
        own_.push_back({out_.records.size() - 1, fields[4], fields[0]});
        // Poles carried by a guy wire are appended straight after its own record, which lets the
        // sideways pass copy a pole's voltage to the guy wire in front of it.
        return derivedPoles(fields, r);
    }

    bool lineVoltage(OverviewRecord& r, int i, int end, const QStringList& fields, const TemplateFolders::Lookup& file) {
        r.LineWork = LineWorkKind::NewLine;
        // One dotted line among the members is enough to make the whole template rebuilt work.
        for (int j = i + 1; j < end; ++j)
            if (l_[j].Kind == ElementKind::Line && l_[j].LineStyle == LineStyleCode::Dot) r.LineWork = LineWorkKind::Rebuilt;
        const std::optional<MaterialRow> row = src_.library.byCode(fields[3]);
        if (!row) {
            const QString shown = file.relative.section(u'/', -1).chopped(kMxLength);
            return stop(QStringLiteral("编码为：") + fields[3] + QStringLiteral("--") + shown + QStringLiteral("--不存在！"));
        }
        // The path is read after the library's size text, so it wins when both name a voltage.
        // "1kV" stands for the 400 V class.
        for (const QString& text : {row->GG, file.relative}) {
            if (text.contains(QStringLiteral("10kV"), Qt::CaseInsensitive)) r.Voltage = 10;
            else if (text.contains(QStringLiteral("1kV"), Qt::CaseInsensitive)) r.Voltage = 400;
        }
        // Width is asked only when neither text names a voltage, and a class letter then overrides
        // it: width 21 gives 10, but a quantity "3V" turns that into 400.
        if (r.Voltage == 0) {
            for (int j = i + 1; j < end; ++j)
                if (IsConnectingLine(l_[j])) {
                    r.Voltage = voltageOfWidth(l_[j].LineWidth);
                    break;
                }
            if (const int v = classLetterVoltage(fields[4])) r.Voltage = v;
        }
        return true;
    }

    // Adds records for the concrete poles listed in a guy wire head. Only names with both "拉线" and
    // "水平", or starting with "GJ-", qualify; other heads return true with nothing added. False
    // means the reading must stop.
    bool derivedPoles(const QStringList& fields, const OverviewRecord& head) {
        const QString name = fields[0].trimmed();
        const bool horizontalGuy = name.contains(QStringLiteral("拉线")) && name.contains(QStringLiteral("水平"));
        if (!horizontalGuy && !name.startsWith(QStringLiteral("GJ-"))) return true;
        const std::vector<MaterialRow>& poles = src_.library.concretePoles();
        if (poles.empty()) return stop(QStringLiteral("分类：砼杆不存在！"));
        bool appended = false;
        for (qsizetype f = 6; f < fields.size(); ++f) {
            // An entry "A1[2]" gives code "A1" and quantity 2. The first field without a bracket
            // ends the list, while a code that is not a concrete pole is just passed over.
            const qsizetype bracket = fields[f].indexOf(u'[');
            if (bracket < 0) break;
            const QString code = fields[f].left(bracket);
            const bool isPole = std::any_of(poles.begin(), poles.end(), [&](const MaterialRow& p) { return p.BM == code; });
            if (!isPole) continue;
            OverviewRecord r;
            r.MainCode = code;
            r.Quantity = std::abs(LeadingNumber(fields[f].mid(bracket + 1)));
            r.GroupNo = head.GroupNo;
            r.Status = head.Status;
            r.SourceIndex = head.SourceIndex;
            out_.records.push_back(r);
            appended = true;
        }
        if (!appended) return true;
        OverviewRecord& last = out_.records.back();
        const std::optional<MaterialRow> row = src_.library.byCode(last.MainCode);
        if (!row) return stop(MissingCodeMessage(last.MainCode));
        // A size text "190×12M" becomes "Z-12", so that lengthOfName can read the length back
        // during the tally.
        last.Name = QStringLiteral("Z-") + numberText(LeadingNumber(poleLengthText(row->GG))).remove(u' ');
        last.Category = OverviewCategory::Pole;
        // Base plates go into no record, yet a library without them stops the reading once a pole
        // has been derived.
        if (src_.library.basePlates().empty()) return stop(QStringLiteral("库中缺少底盘！"));
        return true;
    }

    std::vector<OverviewRecord>& recs() { return out_.records; }

    // Gives each pole the voltage and line work of the nearest later record of its group that has
    // 10 or 400. It relies on the records of a group standing together, as the search ends at the
    // first other group number.
    void forwardPass() {
        auto& rs = recs();
        for (std::size_t a = 0; a < rs.size(); ++a) {
            if (rs[a].Category != OverviewCategory::Pole) continue;
            for (std::size_t b = a + 1; b < rs.size() && rs[b].GroupNo == rs[a].GroupNo; ++b)
                if (rs[b].Voltage == 10 || rs[b].Voltage == 400) {
                    rs[a].Voltage = rs[b].Voltage;
                    rs[a].LineWork = rs[b].LineWork;
                    break;
                }
        }
    }

    // For poles still at 0, searches the run of records before them twice, first for 10 and then
    // for 400. A 10 kV record therefore wins even when a 400 V one stands nearer.
    void backwardPass() {
        auto& rs = recs();
        for (std::size_t a = 1; a < rs.size(); ++a) {
            OverviewRecord& r = rs[a];
            if (r.Category != OverviewCategory::Pole || r.Voltage != 0) continue;
            const int g = rs[a - 1].GroupNo;
            // The test comes before the decrement, so b runs from a - 1 down to 0 without the
            // unsigned index wrapping.
            for (std::size_t b = a; b-- > 0 && rs[b].GroupNo == g;)
                if (rs[b].Voltage == 10) {
                    r.Voltage = 10;
                    r.LineWork = rs[b].LineWork;
                    break;
                }
            // After a 10 kV find this loop leaves the voltage alone, but it can still supply the
            // line work if that record had none.
            for (std::size_t b = a; b-- > 0 && rs[b].GroupNo == g;)
                if (rs[b].Voltage == 400) {
                    if (r.Voltage == 0) r.Voltage = 400;
                    if (r.LineWork == 0) r.LineWork = rs[b].LineWork;
                    break;
                }
        }
    }

    // For poles whose group told nothing, asks what lies at the head's point 3 and copies from the
    // first record of that group, even if its voltage is 0. Without a groupAt callback the pass
    // does nothing.
    void positionPass() {
        auto& rs = recs();
        for (OverviewRecord& r : rs) {
            if (r.Category != OverviewCategory::Pole || r.Voltage != 0 || !src_.groupAt) continue;
            const ElementRecord& h = l_[r.SourceIndex];
            if (h.PointCount() < 3) continue;
            const std::optional<int> g = src_.groupAt(h.Points[3]);
            if (!g) continue;
            for (const OverviewRecord& other : rs)
                if (other.GroupNo == *g) {
                    r.Voltage = other.Voltage;
                    r.LineWork = other.LineWork;
                    break;
                }
        }
    }

    // Runs from the last but one record to the first so that a voltage travels back through
    // several guy wires: in guy, guy, pole at 10, the second guy gets 10 first and hands it to the
    // first.
    void sidewaysPass() {
        auto& rs = recs();
        // With fewer than two records the counter starts at 0 and the body never runs; size() - 1
        // would wrap on an empty vector.
        for (std::size_t a = rs.size() >= 2 ? rs.size() - 1 : 0; a-- > 0;) {
            OverviewRecord& r = rs[a];
            const bool guyOrOther = r.Category == OverviewCategory::GuyWire || r.Category == OverviewCategory::Other;
            if (!guyOrOther || r.Voltage != 0 || rs[a + 1].GroupNo != r.GroupNo) continue;
            r.Voltage = rs[a + 1].Voltage;
            r.LineWork = rs[a + 1].LineWork;
        }
    }

    // Overrides what the earlier passes found. The main-material list comes second and so beats
    // the class letter, and a 0 from either changes nothing. Running last, it does not spread its
    // changes to neighbouring records.
    void classLetterPass() {
        for (const OwnRecord& own : own_) {
            OverviewRecord& r = recs()[own.record];
            if (const int v = classLetterVoltage(own.quantity)) r.Voltage = v;
            QString name = own.name.trimmed();
            if (const int v = src_.mainMaterials.voltage(name)) r.Voltage = v;
        }
    }

    static constexpr int kMxLength = 3;   // ".mx"

    const ElementList& l_;
    const int n_;
    OverviewSources& src_;
    OverviewReading out_;
    std::vector<OwnRecord> own_;
};

// The count is rounded at every addition, not once at the end: two quantities of 1.4 go 1, then
// 2.4, and end as 2. Lengths match only when exactly equal.
void addPoleLength(std::vector<LengthCount>& table, double length, double quantity) {
    LengthCount* entry = nullptr;
    for (LengthCount& e : table)
        if (e.length == length) entry = &e;
    if (!entry) {
        table.push_back({length, 0});
        entry = &table.back();
    }
    entry->count = int(vbRound(entry->count + quantity));
}

// Entries keep the order in which names first appear, and the paragraphs list them in that order.
void addNamed(std::vector<NamedCount>& table, const QString& name, double quantity) {
    for (NamedCount& e : table)
        if (e.name == name) {
            e.count = int(vbRound(e.count + quantity));
            return;
        }
    table.push_back({name, int(vbRound(quantity))});
}

// The All sums include new work, so the text later gets the rebuilt length as All minus New. A
// line at neither voltage is left out.
void tallyLine(OverviewTally& t, const OverviewRecord& r) {
    const bool isNew = r.LineWork == LineWorkKind::NewLine;
    const bool rebuilt = r.LineWork == LineWorkKind::Rebuilt;
    if (r.Voltage == 10) {
        t.L10All += r.Quantity;
        if (isNew) t.L10New += r.Quantity;
        t.NewLine10 = t.NewLine10 || isNew;
        t.RebuiltLine10 = t.RebuiltLine10 || rebuilt;
    } else if (r.Voltage == 400) {
        t.L400All += r.Quantity;
        if (isNew) t.L400New += r.Quantity;
        t.NewLine400 = t.NewLine400 || isNew;
        t.RebuiltLine400 = t.RebuiltLine400 || rebuilt;
    }
}

// Pall takes poles of every voltage and P10 only those at 10 kV. A pole whose voltage stayed 0 is
// therefore counted with the 400 V ones.
void tallyPole(OverviewTally& t, const OverviewRecord& r) {
    if (r.Voltage == 10) t.P10 += r.Quantity;
    t.Pall = int(vbRound(t.Pall + r.Quantity));
    if (r.Voltage == 10) {
        // A name starting with "T" is a tower and counts once per record, whatever its quantity,
        // though the quantity has already gone into P10.
        if (r.Name.startsWith(u'T')) ++t.Towers;
        else addPoleLength(t.Poles10, lengthOfName(r.Name), r.Quantity);
        return;
    }
    // The 400 V table keeps whole metres: a length is looked up as it is stored, so that
    // poles of one length never make two entries.
    addPoleLength(t.Poles400, double(vbRound(lengthOfName(r.Name))), r.Quantity);
}

}  // namespace

// Reads "-2.5m" as -2.5 and "1.2.3" as 1.2, since a second point ends the number.
double LeadingNumber(const QString& text) {
    qsizetype k = 0;
    while (k < text.size() && (text[k] == u' ' || text[k] == u'\t')) ++k;
    const qsizetype start = k;
    if (k < text.size() && (text[k] == u'-' || text[k] == u'+')) ++k;
    bool digits = false, point = false;
    for (; k < text.size(); ++k) {
        if (text[k].isDigit() && text[k].unicode() < 128) digits = true;
        else if (text[k] == u'.' && !point) point = true;
        else break;
    }
    // A lone sign or point is not a number.
    if (!digits) return 0;
    return text.mid(start, k - start).toDouble();
}

QString MissingCodeMessage(const QString& code) {
    return QStringLiteral("编码为：") + code + QStringLiteral("--不存在！");
}

OverviewReading ReadOverviewRecords(const ScanCopy& copy, OverviewSources& sources) {
    return Reader(copy, sources).run();
}

OverviewTally TallyOverview(const std::vector<OverviewRecord>& records, MaterialSource& library) {
    OverviewTally t;
    for (const OverviewRecord& r : records) {
        // A template placed straight from the library carries no status yet: it is new work,
        // as the take-off counts its materials.
        if (r.Status != ConstructionStatus::New && r.Status != 0) continue;
        switch (r.Category) {
        case OverviewCategory::Line: tallyLine(t, r); break;
        case OverviewCategory::Pole: tallyPole(t, r); break;
        case OverviewCategory::Equipment: {
            const std::optional<MaterialRow> row = library.byCode(r.MainCode);
            // The tally returned here holds only the records before the missing code.
            if (!row) {
                t.stopMessage = MissingCodeMessage(r.MainCode);
                return t;
            }
            // Transformers are tabled under the template's name, distribution boxes under the
            // library's size text.
            if (row->MC.contains(QStringLiteral("变压器"))) addNamed(t.Transformers, r.Name, r.Quantity);
            else if (row->MC.contains(QStringLiteral("配电箱"))) addNamed(t.DistributionBoxes, row->GG, r.Quantity);
            break;
        }
        case OverviewCategory::GuyWire: ++t.GuyWires; break;
        case OverviewCategory::Other:
            // Guy wires kept outside the guy-wire folder are known by their strand name.
            if (r.Name.startsWith(QStringLiteral("GJ-"))) ++t.GuyWires;
            break;
        default: break;
        }
    }
    return t;
}
