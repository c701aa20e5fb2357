/*
 * Turns a drawing's element records into pole, line and crossing rows held in memory. A template
 * head adds rows under its group; number and span texts then fill in rows of that group, found
 * through RowsByGroup. A span is stamped only when the next group begins or the page ends, so each
 * page needs beginPolePage, its runs in order, then finishPoleGroup. PoleModels must be filled
 * beforehand, because it decides which heads are poles. The remaining functions reload the
 * main-material list into ZC and read a burial depth.
 */
#include "companions/poletable/pole_build.h"

#include "common/app_paths.h"
#include "common/database.h"
#include "common/gbk.h"
#include "common/ini_file.h"
#include "common/main_material_list.h"
#include "common/material_list.h"
#include "common/prompts.h"
#include "common/quantity_expression.h"
#include "companions/companion_base.h"
#include "common/drawing_reader.h"

#include <QFile>
#include <cstdlib>

namespace {

// Pads to five digits: 12 gives "00012". A longer number is not cut.
QString numbered(int n) { return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')); }

// Empty fields are kept, so each field stays at its fixed position for the callers.
QStringList materialFields(const QString& headText) {
    QString text = headText;
    const qsizetype q = text.indexOf(u'?');  // civil heads carry parameters after the list
    if (q >= 0) text.truncate(q);
    text.remove(u' ');
    return text.split(u',');
}

// The index is stored before the row is appended, and row.ZH is read before the move. Rows are
// only ever appended, so stored indexes stay valid.
void addRow(PoleTakeOff& t, PoleRow row) {
    t.RowsByGroup[row.ZH].push_back(t.Rows.size());
    t.Rows.push_back(std::move(row));
}

// A quantity that should be a number and is not fails its row, as a failed insertion would.
std::optional<double> quantityValue(PoleTakeOff& t, const QString& text, const PoleRow& row) {
    // A text containing L is refused even when it evaluates.
    const QuantityResult r = EvaluateQuantity(text, 0);
    if (r.ok && !text.contains(u'L', Qt::CaseInsensitive)) return r.value;
    // This statement is only text for the failure message; nothing is sent to the database here.
    t.Failures.push_back({describeStatement(QStringLiteral("INSERT INTO GXXX(ZLID,FLID,GTXH,ZT,DH,SL,ZH,fzZH)"),
                                            {row.ZLID, row.FLID, row.GTXH, row.ZT, row.DH, text, row.ZH, row.fzZH}),
                          QStringLiteral("数量“%1”不是数字").arg(text)});
    return std::nullopt;
}

// "拆除" for an entry marked for removal, "原有" for an existing one: such entries are listed
// but never count as material to buy. Other entries carry no status.
QString entryStatus(const QString& entry) {
    // The mark counts only directly after "[" or "[-": "A[C2" is a removal, "A[2C" has no status.
    // Removal is tested first.
    const QString e = entry.toUpper();
    if (e.contains(QStringLiteral("[C")) || e.contains(QStringLiteral("[-C"))) return QStringLiteral("拆除");
    if (e.contains(QStringLiteral("[Y")) || e.contains(QStringLiteral("[-Y"))) return QStringLiteral("原有");
    return {};
}

// Items begin at field 6. They hang on t.OwnerId, so the caller must set it to the pole's or
// line's ZLID first.
void addEntries(PoleTakeOff& t, const QStringList& fields, int group) {
    for (qsizetype i = 6; i < fields.size(); ++i) {
        if (fields[i].isEmpty()) continue;  // a list that ends with "," names no item
        PoleRow aux;
        aux.ZLID = numbered(++t.RowCounter);
        aux.FLID = t.OwnerId;
        aux.ZT = entryStatus(fields[i]);
        aux.DH = SplitSubItem(fields[i], 0);
        aux.SL = SplitSubItem(fields[i], 1).toDouble();
        aux.ZH = group;
        aux.fzZH = t.Branch;
        addRow(t, std::move(aux));
    }
}

// Field 0 is compared with the pole codes, field 3 gives DH or the crossing words, field 4 the
// main quantity. The pole test comes first; after it, an L in the quantity means a line and a D
// without L a crossing.
void takeOffHead(PoleTakeOff& t, const ElementRecord& head, int group) {
    const QStringList fields = materialFields(head.Text);
    if (fields.size() <= 5) return;
    QString main = fields[4];
    // L and D are not stripped, since they pick the case below: "-C3" becomes "3", "YL" becomes
    // "L".
    for (QChar c : QStringLiteral("-YMGVKTC")) main.remove(c, Qt::CaseInsensitive);
    const QString status = statusText(head.ObjectCode);
    if (IsPoleCode(t, fields[0])) {
        PoleRow pole;
        // Poles, lines and auxiliary rows share one counter, so a pole counted third is "G00003".
        // The letters G and X are how later steps tell pole rows from line rows.
        pole.ZLID = pole.FLID = QStringLiteral("G") + numbered(++t.RowCounter);
        pole.GTXH = fields[0];
        pole.ZT = status;
        pole.DH = fields[3];
        pole.ZH = group;
        pole.fzZH = t.Branch;
        t.OwnerId = pole.ZLID;
        // OwnerId is already set, so the entries are listed under this ID even when the quantity
        // fails and the pole row is left out.
        if (auto v = quantityValue(t, main, pole)) {
            pole.SL = *v;
            addRow(t, std::move(pole));
        }
        addEntries(t, fields, group);
    } else if (!main.contains(u'L', Qt::CaseInsensitive)) {
        if (!main.contains(u'D', Qt::CaseInsensitive)) return;
        const QString kind = crossingKind(fields[3]);
        if (kind.isEmpty()) return;
        const auto [from, to] = CrossingPoleNumbers(fields);
        t.Crossings.push_back({from, to, kind});
    } else {
        PoleRow line;
        line.ZLID = line.FLID = QStringLiteral("X") + numbered(++t.RowCounter);
        line.DH = fields[3];
        line.ZT = status;
        // The expression is kept as text with its L; SL stays null until stampSpan writes the
        // span.
        line.XLCD = main;
        line.ZH = group;
        line.fzZH = t.Branch;
        t.OwnerId = line.ZLID;
        addRow(t, std::move(line));
        addEntries(t, fields, group);
    }
}

// Writes the span into the line rows of group. ownOnly: only a span label of the group itself
// counts; without one the rows keep no span and the group is noted.
void stampSpan(PoleTakeOff& t, int group, bool ownOnly) {
    auto it = t.RowsByGroup.constFind(group);
    if (it == t.RowsByGroup.constEnd()) return;
    // Without ownOnly the last label read on the page serves. With "50m" in group 3 and none in
    // group 4, group 4 gets 50 if another group follows it, but is noted as unspanned if it ends
    // the page.
    const bool hasSpan = ownOnly ? t.SpanGroup == group : t.SpanGroup.has_value();
    std::optional<double> span;
    bool reported = false;
    for (std::size_t i : *it) {
        PoleRow& row = t.Rows[i];
        if (!row.ZLID.startsWith(u'X')) continue;
        if (!hasSpan) {
            // Taking the offset off again gives the group number as on the page. t.Page and
            // t.GroupOffset must therefore still be those of this group's page.
            if (!reported) t.GroupsWithoutSpan.push_back({t.Page, group - t.GroupOffset, row.DH});
            reported = true;
            continue;
        }
        // Evaluated only once a line row is met, so a bad label on a group without lines raises no
        // failure; otherwise it is reported once per group.
        if (!span) span = EvalQuantity(t.SpanText, 0);
        if (span) {
            row.SL = *span;
        } else if (!reported) {
            reported = true;
            t.Failures.push_back({describeStatement(QStringLiteral("UPDATE GXXX SET SL=? WHERE ZH=? AND ZLID LIKE 'X%'"),
                                                    {t.SpanText, group}),
                                  QStringLiteral("档距“%1”不是数字").arg(t.SpanText)});
        }
    }
}

}  // namespace

// "A[-C2" gives "A" and "2". Without "[" the code is empty and the whole entry is tried as the
// quantity.
QString SplitSubItem(const QString& entry, int which) {
    const qsizetype b = entry.indexOf(u'[');
    if (which == 0) return b < 0 ? QString() : entry.left(b);
    QString qty = b < 0 ? entry : entry.mid(b + 1);
    for (QChar c : QStringLiteral("-YCMGVKT")) qty.remove(c, Qt::CaseInsensitive);
    bool ok = false;
    qty.toDouble(&ok);
    return IsNumber(qty) && ok ? qty : QStringLiteral("0");
}

bool IsPoleCode(const PoleTakeOff& t, const QString& code) { return t.PoleModels.contains(code); }

// The first match wins, so a field naming both 电力 and 公路 counts as 电力.
QString crossingKind(const QString& field) {
    if (field.contains(QStringLiteral("电力"))) return QStringLiteral("电力\r\n线路");
    if (field.contains(QStringLiteral("公路"))) return QStringLiteral("公路");
    if (field.contains(QStringLiteral("河流"))) return QStringLiteral("河流");
    if (field.contains(QStringLiteral("作物"))) return QStringLiteral("经济\r\n作物");
    if (field.contains(QStringLiteral("桥梁"))) return QStringLiteral("桥梁");
    if (field.contains(QStringLiteral("铁路"))) return QStringLiteral("铁路");
    if (field.contains(QStringLiteral("通信"))) return QStringLiteral("通信\r\n线路");
    return {};
}

// Does not close the last group: the caller must call finishPoleGroup before the next page, or
// that group is stamped only after its span label has been dropped.
bool takeOffPolePage(PoleTakeOff& t, const ElementList& page, int pageIndex, const TakeOffSteps& steps) {
    beginPolePage(t, pageIndex);
    return takeOffPoleRecords(t, page, 1, steps);
}

void beginPolePage(PoleTakeOff& t, int pageIndex) {
    t.Page = pageIndex;
    // Keeps equal group numbers on different pages apart: group 12 of page index 1 becomes
    // kPageGroupStride + 12.
    t.GroupOffset = pageIndex * kPageGroupStride;
    // A span label never reaches over to the next page.
    t.SpanText = QStringLiteral("0");
    t.SpanGroup.reset();
}

bool takeOffPoleRecords(PoleTakeOff& t, const ElementList& run, int first, const TakeOffSteps& steps) {
    const int groupOffset = t.GroupOffset;
    for (int k = 1; k <= run.Count; ++k) {
        // Turns the position in the run into the page's record number: with first = 1025, k = 1 is
        // record 1025. Steps are thus told at 1024, 2048 and so on, however the page is split.
        const int i = first - 1 + k;
        if (steps && i % kTakeOffStepRecords == 0 && !steps(i)) return false;
        const ElementRecord& r = run[k];
        const int group = r.GroupNo + groupOffset;
        // The group just left is stamped before this record is looked at, so a label in the new
        // group cannot reach back to it.
        if (t.PreviousGroup && *t.PreviousGroup != group) stampSpan(t, *t.PreviousGroup, false);
        t.PreviousGroup = group;
        // Templates placed by hand carry no branch; they belong to the main line.
        const int branch = std::abs(int(r.FillStyle));
        // The sign is ignored, and 0 and 1 both mean the main line. Other branches get the page
        // offset, as groups do.
        t.Branch = branch <= 1 ? 1 : branch + groupOffset;
        if (r.Kind == ElementKind::TemplateHead) {
            takeOffHead(t, r, group);
        } else if (r.Kind == ElementKind::Text && r.Role == ElementRole::Number) {
            // Reaches only poles already taken off in this group; a number text read before its
            // pole's head has no effect.
            auto it = t.RowsByGroup.constFind(group);
            if (it == t.RowsByGroup.constEnd()) continue;
            for (std::size_t n : *it)
                if (t.Rows[n].ZLID.startsWith(u'G')) t.Rows[n].GH = r.Text;
        } else if (r.Kind == ElementKind::Text && r.Role == ElementRole::Span) {
            // "50m" is kept as "50". Nothing is stamped yet, so the label also serves line
            // templates of its group that are read after it.
            t.SpanText = r.Text;
            t.SpanText.remove(QChar(u'm'), Qt::CaseInsensitive);
            t.SpanGroup = group;
        }
    }
    return true;
}

bool takeOffPoleDrawing(const QString& path, PoleTakeOff& t, ProgressScope& progress, QString* error, bool* stopped) {
    *stopped = false;
    PlotData plot;
    int done = 0;   // the records of the pages before
    // Every page of the drawing, in page order, a step's worth of records at a time as they
    // are read; each page's last group gets its span too.
    const PlotReadResult read = ReadPlotFile(path, plot, kTakeOffStepRecords, [&](const PlotRun& run, ElementList& records) {
        if (run.first == 1) {
            // The total is set once, on the first run of the first page, before any progress is
            // told.
            if (run.page == 0) progress.setTotal(PlotRecordCount(plot));
            if (!progress.step(done)) return false;
            beginPolePage(t, run.page);
        }
        if (!takeOffPoleRecords(t, records, run.first, [&](int record) { return progress.step(done + record); }))
            return false;
        if (run.endsPage) {
            finishPoleGroup(t);
            // The last run gives the page's size: first = 2049 with 100 records makes 2148. Later
            // pages count on from there.
            done += run.first - 1 + records.Count;
        }
        return true;
    });
    // Checked ahead of read.ok so that a stop leaves error untouched, which is how the caller
    // tells it from a failed read.
    if (read.stopped) {
        *stopped = true;
        return false;
    }
    if (!read.ok) *error = read.error;
    return read.ok;
}

// Clearing PreviousGroup keeps the next page's first record from stamping this group again; a
// second call does nothing.
void finishPoleGroup(PoleTakeOff& t) {
    if (t.PreviousGroup) stampSpan(t, *t.PreviousGroup, true);
    t.PreviousGroup.reset();
}

QString poleSpanMessage(const std::vector<UnspannedGroup>& groups) {
    if (groups.empty()) return {};
    return QStringLiteral("以下各组的线路没有档距标注，档距空缺：\n") + unspannedGroupLines(groups).join(u'\n');
}

std::vector<std::array<QString, 4>> readMainMaterialLines(const QString& appDir) {
    std::vector<std::array<QString, 4>> out;
    QFile file(mainMaterialListPath(appDir));
    if (!file.open(QIODevice::ReadOnly)) return out;
    GbkCodec codec;
    const QByteArray bytes = file.readAll();
    for (const QByteArray& raw : bytes.split('\n')) {
        // Every reader of the list splits at commas: no field may hold one, and the flag is
        // written bare by one writer and quoted by the other.
        QString line = codec.decode(raw.trimmed().constData());
        if (line.trimmed().isEmpty()) continue;
        line.remove(u'"');
        const QStringList f = line.split(u',');
        // A short line gives empty strings for its missing fields, and fields after the fourth are
        // ignored.
        out.push_back({f.value(0).trimmed(), f.value(1).trimmed(), f.value(2).trimmed(), f.value(3).trimmed()});
    }
    return out;
}

void LoadMainMaterials(DatabaseConnection& db, Prompts& ui, const QString& appDir) {
    QString error;
    // Must come before ZC is emptied, so that the connection's own copy is cleared and not the
    // shared table.
    if (!useOwnPoleTables(db, &error)) {
        ui.showMessage(QStringLiteral("杆塔明细表无法建立：") + error, QStringLiteral("提示"), Icon::Warning);
        return;
    }
    // A list that is no text would fill the table with garbage rows: the table stays as it was.
    if (const QString problem = mainMaterialListProblem(mainMaterialListPath(appDir)); !problem.isEmpty()) {
        ui.showMessage(problem, QStringLiteral("提示"), Icon::Warning);
        return;
    }
    const auto lines = readMainMaterialLines(appDir);
    if (lines.empty()) return;
    // One transaction covers the emptying and all inserts. A line that fails is shown by ExecSql,
    // and the others are still committed.
    db.database().transaction();
    emptyTable(db, ui, QStringLiteral("ZC"));
    for (const auto& f : lines)
        ExecSql(db, ui, QStringLiteral("INSERT INTO ZC(ZL,DL,LX,DH) VALUES(?,?,?,?)"), {f[0], f[1], f[2], f[3]});
    db.database().commit();
}

// Call after LoadMainMaterials, so that the codes come from the reloaded list, and before the
// take-off, which tests heads against them.
QSet<QString> loadPoleModels(DatabaseConnection& db) {
    QSet<QString> models;
    QueryResult q = runQuery(db, QStringLiteral("SELECT DH FROM ZC WHERE ZL=?"), {QStringLiteral("杆塔")});
    for (const QVariantList& row : q.rows) models.insert(row.value(0).toString());
    return models;
}

std::optional<double> burialDepth(const QString& iniText) {
    const auto value = findIniValue(toGbk(iniText), QStringLiteral("土石方量"), QStringLiteral("坑深"));
    // A missing key counts as depth 0, while a value that is no number gives nullopt, so the
    // caller can tell the two apart.
    const QString v = value.value_or(QStringLiteral("0")).trimmed();
    if (!IsNumber(v)) return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) return std::nullopt;
    return d;
}
