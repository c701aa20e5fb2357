#include "companions/poletable/pole_sheet.h"

#include "common/database.h"
#include "companions/workbook.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace {

const QString kWhole = QStringLiteral("0;;  ");   // whole numbers; negatives and zeros blank
const QString kText = QStringLiteral("@");
const QString kBlank = QStringLiteral(" ");
constexpr int kFirstMaterialCol = 8;                // column I

using MaterialKey = std::tuple<QString, QString, QString>;   // name, size (GG), unit

// A row without a library name is shown under its code, so that its column is not headed blank.
MaterialKey materialKey(const GxxxRecord& r) { return {r.MC.isEmpty() ? r.DH : r.MC, r.GG, r.DW}; }

// The material columns count what is to be bought: a pole or part that is to be removed or
// already stands is listed with its status but adds nothing.
bool countsAsNew(const GxxxRecord& r) { return r.ZT != QStringLiteral("拆除") && r.ZT != QStringLiteral("原有"); }

class Layout {
public:
    Layout(WorkSheet& sheet, const PoleTableData& data) : sheet_(sheet), data_(data) {
        // Rows by group and poles by branch, so that the sheet grows with the table.
        for (const GxxxRecord& r : data_.Rows) {
            byGroup_[r.ZH].push_back(&r);
            if (r.ZLID.startsWith(u'G')) polesByBranch_[r.fzZH].push_back(&r);
            // A branch's first section is its line group of the lowest number.
            if (r.ZLID.startsWith(u'X')) {
                const auto [it, added] = firstSection_.try_emplace(r.fzZH, r.ZH);
                if (!added && r.ZH < it->second) it->second = r.ZH;
            }
        }
        // The first crossing listed between two poles is theirs.
        for (const KyRecord& k : data_.Crossings)
            if (!crossings_.contains({k.GH1, k.GH2})) crossings_.insert({k.GH1, k.GH2}, k.KY);
    }

    int run(const QString& baseName, const QDate& date, const std::function<bool(qint64, qint64)>& step);

private:
    CellStyle style(const QString& format, VAlign v = VAlign::Center, HAlign h = HAlign::Center) const {
        CellStyle s;
        s.NumberFormat = format;
        s.Vertical = v;
        s.Horizontal = h;
        return s;
    }
    // Rows and columns as a person reads them: row 1 and column 0 (A) is the first cell.
    void set(int r1, int c1, int r2, int c2, const CellValue& v, const QString& format = kText,
             VAlign va = VAlign::Center, HAlign ha = HAlign::Center) {
        sheet_.setCell({r1 - 1, c1, r2 - 1, c2}, v, style(format, va, ha));
    }
    void text(int r1, int c, int r2, const QString& t) { set(r1, c, r2, c, t.isEmpty() ? kBlank : t); }
    void number(int r1, int c, int r2, double v) { set(r1, c, r2, c, v, kWhole); }

    void findMaterials();
    void writeHeadings(const QString& baseName, const QDate& date);
    void writePole(const GxxxRecord& pole, const GxxxRecord* next, bool alwaysSection);
    void writeSection(int r, const std::vector<const GxxxRecord*>& lines, const QString& crossing, bool last,
                      bool always);
    void writeBranchBlock(int n);
    void writeTotals();

    std::vector<const GxxxRecord*> lineRows(int group) const;
    std::vector<const GxxxRecord*> poleRows(int branch) const;
    QString crossingBetween(const QString& gh1, const QString& gh2) const;

    const std::vector<const GxxxRecord*>& groupRows(int group) const {
        static const std::vector<const GxxxRecord*> none;
        const auto it = byGroup_.find(group);
        return it == byGroup_.end() ? none : it->second;
    }

    WorkSheet& sheet_;
    const PoleTableData& data_;
    std::map<int, std::vector<const GxxxRecord*>> byGroup_;
    std::map<int, std::vector<const GxxxRecord*>> polesByBranch_;
    std::map<int, int> firstSection_;
    QHash<std::pair<QString, QString>, QString> crossings_;
    std::function<bool(qint64, qint64)> step_;
    qint64 polesLaid_ = 0, poles_ = 0;
    bool going_ = true;
    std::map<MaterialKey, std::size_t> materialColumn_;
    std::vector<MaterialKey> materials_;
    std::vector<double> materialTotals_;
    double spanTotal_ = 0;
    int row_ = 6;
    int nameChars_ = 0, sizeChars_ = 0;
};

void Layout::findMaterials() {
    std::map<MaterialKey, double> sums;
    for (const GxxxRecord& r : data_.Rows)
        if (r.FLID.startsWith(u'G') && countsAsNew(r)) sums[materialKey(r)] += r.SL;
    for (const auto& [key, sum] : sums)
        if (sum > 0) {
            materialColumn_[key] = materials_.size();
            materials_.push_back(key);
        }
    materialTotals_.assign(materials_.size(), 0.0);
}

void Layout::writeHeadings(const QString& baseName, const QDate& date) {
    text(3, 0, 5, QStringLiteral("杆\r\n号"));
    text(3, 1, 5, QStringLiteral("杆\r\n塔\r\n型\r\n号"));
    text(3, 2, 5, QStringLiteral("杆\r\n型"));
    text(3, 3, 5, QStringLiteral("状\r\n态"));
    text(3, 4, 4, QStringLiteral("档\r\n距"));
    text(5, 4, 5, QStringLiteral("(m)"));
    text(3, 5, 4, QStringLiteral("导\r\n线"));
    text(5, 5, 5, kBlank);
    text(3, 6, 4, QStringLiteral("跨\r\n越"));
    text(5, 6, 5, kBlank);
    text(3, 7, 4, QStringLiteral("电\r\n杆\r\n埋\r\n深"));
    text(5, 7, 5, QStringLiteral("(m)"));
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        const int c = kFirstMaterialCol + int(i);
        const auto& [name, size, unit] = materials_[i];
        const auto [vertical, count] = VerticalText(name);
        nameChars_ = std::max(nameChars_, count);
        sizeChars_ = std::max(sizeChars_, int((u' ' + size).size()));
        text(3, c, 3, vertical);
        CellStyle turned = style(kText, VAlign::Top, HAlign::Center);
        turned.Rotation = -90;
        sheet_.setCell(CellRange::cell(3, c), QString(u' ' + size), turned);
        text(5, c, 5, unit);
    }
    const int lastCol = materials_.empty() ? 7 : kFirstMaterialCol + int(materials_.size()) - 1;
    CellStyle title;
    title.FontName = QStringLiteral("黑体");
    title.FontSize = 18;
    title.Bold = true;
    title.Borders = false;
    title.Wrap = false;
    sheet_.setCell({0, 0, 0, lastCol}, QStringLiteral("杆塔明细表"), title);
    CellStyle plain;
    plain.Borders = false;
    plain.Wrap = false;
    plain.Horizontal = HAlign::Left;
    sheet_.setCell({1, 0, 1, 6}, QStringLiteral(" 工程名称：") + baseName, plain);
    plain.Horizontal = HAlign::Right;
    sheet_.setCell({1, 7, 1, 7 + int(materials_.size())},
                   QStringLiteral("填写时间：") + date.toString(QStringLiteral("yyyy年MM月dd日 ")), plain);

    sheet_.setRowHeightInches(0, 0.5);
    sheet_.setRowHeightInches(1, 0.25);
    // The fixed headings need some height even when no material column asks for it.
    sheet_.setRowHeightInches(2, 0.22 * std::max(nameChars_, 2));
    sheet_.setRowHeightInches(3, 0.1 * std::max(sizeChars_, 4));
    sheet_.setRowHeightInches(4, 0.25);
    const double widths[] = {0.5, 0.62, 1.1, 0.45, 0.45, 1.5, 0.45, 0.39};
    for (int c = 0; c < 8; ++c) sheet_.setColumnWidthInches(c, widths[c]);
    for (std::size_t i = 0; i < materials_.size(); ++i) sheet_.setColumnWidthInches(kFirstMaterialCol + int(i), 0.39);
}

std::vector<const GxxxRecord*> Layout::lineRows(int group) const {
    std::vector<const GxxxRecord*> out;
    for (const GxxxRecord* r : groupRows(group))
        if (r->ZLID.startsWith(u'X')) out.push_back(r);
    return out;
}

std::vector<const GxxxRecord*> Layout::poleRows(int branch) const {
    const auto it = polesByBranch_.find(branch);
    return it == polesByBranch_.end() ? std::vector<const GxxxRecord*>{} : it->second;
}

QString Layout::crossingBetween(const QString& gh1, const QString& gh2) const {
    return crossings_.value({gh1, gh2});
}

// The span, conductors and crossing of the section after the pole at row r. It lies across
// the pole's second row and the next pole's first; after the last pole it has one row only,
// so that it never runs into the row below.
void Layout::writeSection(int r, const std::vector<const GxxxRecord*>& lines, const QString& crossing, bool last,
                          bool always) {
    const int end = last ? r + 1 : r + 2;
    if (lines.empty() && !always) {
        for (int c = 4; c <= 6; ++c) text(r + 1, c, end, kBlank);
        return;
    }
    const double span = lines.empty() ? 0.0 : lines.front()->SL;
    spanTotal_ += span;
    number(r + 1, 4, end, span);
    QStringList conductors;
    for (const GxxxRecord* l : lines) conductors << l->GG;
    text(r + 1, 5, end, conductors.join(QStringLiteral("\r\n")));
    text(r + 1, 6, end, last ? QString() : crossing);
}

void Layout::writePole(const GxxxRecord& pole, const GxxxRecord* next, bool alwaysSection) {
    const int r = row_;
    text(r, 0, r + 1, pole.GH);
    text(r, 1, r + 1, pole.GTXH);
    text(r, 2, r + 1, pole.GX);
    text(r, 3, r + 1, pole.ZT);
    writeSection(r, lineRows(pole.ZH), next ? crossingBetween(pole.GH, next->GH) : QString(), next == nullptr,
                 alwaysSection);
    number(r, 7, r + 1, pole.DGMS);
    // Every row of the pole's group counts, so a material listed twice shows its sum.
    std::vector<double> values(materials_.size(), 0.0);
    for (const GxxxRecord* m : groupRows(pole.ZH)) {
        if (!m->FLID.startsWith(u'G') || !countsAsNew(*m)) continue;
        if (const auto c = materialColumn_.find(materialKey(*m)); c != materialColumn_.end()) values[c->second] += m->SL;
    }
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        materialTotals_[i] += values[i];
        number(r, kFirstMaterialCol + int(i), r + 1, values[i]);
    }
    sheet_.setRowHeightInches(r - 1, 0.18);
    sheet_.setRowHeightInches(r, 0.18);
    row_ += 2;
    ++polesLaid_;
    if (step_ && polesLaid_ % 256 == 0 && !step_(polesLaid_, poles_)) going_ = false;
}

void Layout::writeBranchBlock(int n) {
    const auto first = firstSection_.find(n);
    if (first == firstSection_.end()) return;
    const int firstSection = first->second;
    const GxxxRecord* from = nullptr;
    for (const GxxxRecord* r : groupRows(n))
        if (r->ZLID.startsWith(u'G')) {
            from = r;
            break;
        }
    const std::vector<const GxxxRecord*> poles = poleRows(n);
    const int r = row_;
    text(r, 0, r + 1, from ? from->GH : QString());
    text(r, 1, r + 1, from ? from->GTXH : QString());
    text(r, 2, r + 1, QStringLiteral("分支"));
    text(r, 3, r + 1, from ? from->ZT : QString());
    for (int c = 4; c <= 6; ++c) text(r, c, r, kBlank);
    const QString crossing = (from && !poles.empty()) ? crossingBetween(from->GH, poles.front()->GH) : QString();
    writeSection(r, lineRows(firstSection), crossing, poles.empty(), true);
    number(r, 7, r + 1, from ? from->DGMS : 0.0);
    for (std::size_t i = 0; i < materials_.size(); ++i) number(r, kFirstMaterialCol + int(i), r + 1, 0.0);
    sheet_.setRowHeightInches(r - 1, 0.18);
    sheet_.setRowHeightInches(r, 0.18);
    row_ += 2;
    for (std::size_t i = 0; going_ && i < poles.size(); ++i)
        writePole(*poles[i], i + 1 < poles.size() ? poles[i + 1] : nullptr, true);
}

void Layout::writeTotals() {
    const int r = row_;
    text(r, 0, r, QStringLiteral("合计"));
    for (int c : {1, 2, 3}) text(r, c, r, kBlank);
    number(r, 4, r, spanTotal_);
    for (int c : {5, 6, 7}) text(r, c, r, kBlank);
    for (std::size_t i = 0; i < materials_.size(); ++i) number(r, kFirstMaterialCol + int(i), r, materialTotals_[i]);
    sheet_.setRowHeightInches(r - 1, 0.25);
}

int Layout::run(const QString& baseName, const QDate& date, const std::function<bool(qint64, qint64)>& step) {
    step_ = step;
    for (const auto& [branch, poles] : polesByBranch_) poles_ += qint64(poles.size());
    PageSetup page;
    page.Landscape = true;
    page.MarginLeft = 0.001;
    page.MarginRight = 0.2;
    page.MarginTop = 0.5;
    page.MarginBottom = 0.5;
    sheet_.setPage(page);
    findMaterials();
    writeHeadings(baseName, date);
    for (int c = 4; c <= 6; ++c) text(6, c, 6, kBlank);
    const std::vector<const GxxxRecord*> main = poleRows(1);
    for (std::size_t i = 0; going_ && i < main.size(); ++i)
        writePole(*main[i], i + 1 < main.size() ? main[i + 1] : nullptr, false);
    std::set<int> branches;
    for (const GxxxRecord& r : data_.Rows)
        if (r.ZLID.startsWith(u'G') && r.fzZH > 1) branches.insert(r.fzZH);
    for (auto n = branches.begin(); going_ && n != branches.end(); ++n) writeBranchBlock(*n);
    if (!going_) return -1;
    writeTotals();
    return row_ - 1;
}

}  // namespace

std::pair<QString, int> VerticalText(const QString& text) {
    const QList<uint> chars = text.toUcs4();
    QStringList parts;
    for (uint c : chars) parts << QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
    return {parts.join(QStringLiteral("\r\n")), int(chars.size())};
}

bool loadPoleTableData(DatabaseConnection& db, PoleTableData& out, QString* error, const std::function<bool(int)>& step) {
    // The rows are read straight from SQLite into their records, not first into rows of
    // values: the table of a large drawing has over a million of them.
    BulkStatement rows(db, QStringLiteral("SELECT ID,ZLID,FLID,GTXH,ZT,DH,GH,GX,MC,GG,DW,SL,ZH,fzZH,DGMS FROM GXXX ORDER BY ID"));
    BulkStatement crossings(db, QStringLiteral("SELECT GH1,GH2,KY FROM KY ORDER BY ID"));
    const auto failed = [&](const BulkStatement& q) {
        if (error) *error = q.errorText();
        return false;
    };
    if (!rows.isValid()) return failed(rows);
    if (!crossings.isValid()) return failed(crossings);
    PoleTableData data;
    // Texts repeat from row to row (codes, names, sizes, units): each is kept once, so the
    // records share them. Row numbers and pole numbers are each a row's own.
    QSet<QString> texts;
    const auto shared = [&](QString t) {
        if (t.isNull()) return t;
        auto it = texts.constFind(t);
        if (it == texts.constEnd()) it = texts.insert(t);
        return *it;
    };
    while (rows.next()) {
        GxxxRecord r;
        r.ID = int(rows.integer(0));
        QString* columns[] = {&r.ZLID, &r.FLID, &r.GTXH, &r.ZT, &r.DH, &r.GH, &r.GX, &r.MC, &r.GG, &r.DW};
        for (int i = 0; i < 10; ++i) *columns[i] = i == 0 || i == 5 ? rows.text(1 + i) : shared(rows.text(1 + i));
        r.SL = rows.real(11);
        r.ZH = int(rows.integer(12));
        r.fzZH = int(rows.integer(13));
        r.DGMS = rows.real(14);
        data.Rows.push_back(std::move(r));
        if (step && data.Rows.size() % 1024 == 0 && !step(int(data.Rows.size()))) return false;
    }
    if (!rows.errorText().isEmpty()) return failed(rows);
    while (crossings.next()) data.Crossings.push_back({crossings.text(0), crossings.text(1), crossings.text(2)});
    if (!crossings.errorText().isEmpty()) return failed(crossings);
    out = std::move(data);
    return true;
}

int layoutPoleSheet(WorkSheet& sheet, const PoleTableData& data, const QString& baseName, const QDate& date,
                    const std::function<bool(qint64, qint64)>& step) {
    Layout layout(sheet, data);
    return layout.run(baseName, date, step);
}

bool WritePoleSheet(DatabaseConnection& db, const QString& path, const QString& baseName, const QDate& date,
                    QString* error, IfPresent ifPresent, QString* writtenTo, const SheetSteps& steps) {
    // The parts of the write, in proportion to their times on a large table: the read of the
    // table, the layout, and libxlsxwriter's writing of the file, three times either.
    constexpr qint64 kRead = 1000, kLayout = 1000, kFile = 3000;
    const auto step = [&](qint64 from, qint64 size, qint64 done, qint64 of) {
        return !steps.step || steps.step(from + (of > 0 ? std::clamp<qint64>(done * size / of, 0, size) : 0), kRead + kLayout + kFile);
    };
    qint64 expected = 0;
    if (steps.step) {
        const QueryResult n = runQuery(db, QStringLiteral("SELECT count(*) FROM GXXX"));
        expected = n.ok && !n.rows.empty() ? n.rows[0].value(0).toLongLong() : 0;
    }
    QElapsedTimer took;
    took.start();
    PoleTableData data;
    if (!loadPoleTableData(db, data, error, [&](int k) { return step(0, kRead, k, expected); })) return false;
    Workbook book(path, ifPresent);
    if (layoutPoleSheet(book.addSheet(QStringLiteral("杆塔明细表")), data, baseName, date,
                        [&](qint64 k, qint64 n) { return step(kRead, kLayout, k, n); }) < 0)
        return false;
    // The file's writing is not measured from within: its bar goes on with the time it is
    // expected to take, about twice the read and the layout, and stops short of its end.
    const qint64 before = std::max<qint64>(took.elapsed(), 1);
    QElapsedTimer writing;
    writing.start();
    const std::function<bool()> going = [&] { return step(kRead + kLayout, kFile, std::min(writing.elapsed(), 2 * before), 2 * before + before / 10); };
    if (!book.save(error, steps.beforePlacing, steps.step ? going : std::function<bool()>())) return false;
    if (writtenTo) *writtenTo = book.path();
    return true;
}
