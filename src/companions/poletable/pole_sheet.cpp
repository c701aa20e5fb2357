#include "companions/poletable/pole_sheet.h"

#include "common/database.h"
#include "companions/workbook.h"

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
        }
    }

    int run(const QString& baseName, const QDate& date);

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
    for (const KyRecord& k : data_.Crossings)
        if (k.GH1 == gh1 && k.GH2 == gh2) return k.KY;
    return {};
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
}

void Layout::writeBranchBlock(int n) {
    int firstSection = 0;
    bool found = false;
    for (const GxxxRecord& r : data_.Rows)
        if (r.fzZH == n && r.ZLID.startsWith(u'X') && (!found || r.ZH < firstSection)) {
            firstSection = r.ZH;
            found = true;
        }
    if (!found) return;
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
    for (std::size_t i = 0; i < poles.size(); ++i)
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

int Layout::run(const QString& baseName, const QDate& date) {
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
    for (std::size_t i = 0; i < main.size(); ++i)
        writePole(*main[i], i + 1 < main.size() ? main[i + 1] : nullptr, false);
    std::set<int> branches;
    for (const GxxxRecord& r : data_.Rows)
        if (r.ZLID.startsWith(u'G') && r.fzZH > 1) branches.insert(r.fzZH);
    for (int n : branches) writeBranchBlock(n);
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

bool loadPoleTableData(DatabaseConnection& db, PoleTableData& out, QString* error) {
    QueryResult rows = runQuery(db, QStringLiteral(
        "SELECT ID,ZLID,FLID,GTXH,ZT,DH,GH,GX,MC,GG,DW,SL,ZH,fzZH,DGMS FROM GXXX ORDER BY ID"));
    QueryResult crossings = runQuery(db, QStringLiteral("SELECT GH1,GH2,KY FROM KY ORDER BY ID"));
    if (!rows.ok || !crossings.ok) {
        if (error) *error = rows.ok ? crossings.error : rows.error;
        return false;
    }
    out = PoleTableData{};
    for (const QVariantList& v : rows.rows) {
        GxxxRecord r;
        r.ID = v[0].toInt();
        QString* texts[] = {&r.ZLID, &r.FLID, &r.GTXH, &r.ZT, &r.DH, &r.GH, &r.GX, &r.MC, &r.GG, &r.DW};
        for (int i = 0; i < 10; ++i) *texts[i] = v[1 + i].toString();
        r.SL = v[11].toDouble();
        r.ZH = v[12].toInt();
        r.fzZH = v[13].toInt();
        r.DGMS = v[14].toDouble();
        out.Rows.push_back(r);
    }
    for (const QVariantList& v : crossings.rows) out.Crossings.push_back({v[0].toString(), v[1].toString(), v[2].toString()});
    return true;
}

int layoutPoleSheet(WorkSheet& sheet, const PoleTableData& data, const QString& baseName, const QDate& date) {
    Layout layout(sheet, data);
    return layout.run(baseName, date);
}

bool WritePoleSheet(DatabaseConnection& db, const QString& path, const QString& baseName, const QDate& date,
                    QString* error, IfPresent ifPresent, QString* writtenTo) {
    PoleTableData data;
    if (!loadPoleTableData(db, data, error)) return false;
    Workbook book(path, ifPresent);
    layoutPoleSheet(book.addSheet(QStringLiteral("杆塔明细表")), data, baseName, date);
    if (!book.save(error)) return false;
    if (writtenTo) *writtenTo = book.path();
    return true;
}
