/*
 * Reads the first page of another drawing and turns one template on it into grid rows that can be
 * copied into the adjust form's rows. Nothing is kept here between calls, so the caller carries
 * the data: ReadBorrowedDrawing fills the records, ListBorrowedTemplates offers items that end in
 * a record index, BorrowedIndexOf takes that index out again for ShowBorrowedTemplate, and
 * CopyBorrowedRows moves the rows. The reference column links the last two: it is filled or left
 * empty while the rows are built, and that later decides which rows count as self-maintained.
 */
#include "templates/borrow_materials.h"

#include "common/material_list.h"
#include "common/string_helpers.h"
#include "model/drawing_file.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The entries of a list split at every ",": fields 6 on, up to the first without "[".
struct SplitEntry {
    QString code, quantity;
};
// What stands before "[" is the code, the rest the quantity with its dash and last letter:
// "A1[-2G" gives "A1" and "-2G". The order of the fields must be kept, because
// ShowBorrowedTemplate pairs these entries with the standard's by position.
std::vector<SplitEntry> entriesOf(const QStringList& fields) {
    std::vector<SplitEntry> out;
    for (qsizetype k = 6; k < fields.size(); ++k) {
        const qsizetype at = fields[k].indexOf(u'[');
        if (at < 0) break;
        out.push_back({fields[k].left(at), fields[k].mid(at + 1)});
    }
    return out;
}

QString withoutLeadingDash(const QString& s) { return s.startsWith(u'-') ? s.mid(1) : s; }

}  // namespace

BorrowRow BorrowCaptions() {
    return {QString(), QStringLiteral("图"), QStringLiteral("名称规格"), QStringLiteral("单位"), QStringLiteral("参考"),
            QStringLiteral("数量"), QStringLiteral("环境"), QStringLiteral("改"), QStringLiteral("高程"),
            QStringLiteral("换"), QStringLiteral("存"), QStringLiteral("模板"), QStringLiteral("编码"), QStringLiteral("分类")};
}

BorrowRead ReadBorrowedDrawing(const QString& path, ElementList& records) {
    BorrowRead r;
    const QString fileName = QFileInfo(path).fileName();
    if (fileName.right(3).toLower() != QStringLiteral(".tz")) {
        r.message = QStringLiteral("文件后缀错误");
        return r;
    }
    if (!QFileInfo(path).isFile()) {
        r.message = QStringLiteral("该文件已不存在,没有打开文件!");
        r.title = QStringLiteral("打开文件错误!");
        return r;
    }
    // Read only: another project's file is never opened for writing nor has its attributes
    // changed, whatever they are.
    QFile f(path);
    DrawingContent content;
    const DrawingReadResult result =
        f.open(QIODevice::ReadOnly) ? ReadDrawing(f.readAll(), content) : DrawingReadResult{-1, 0, false, 0, {}};
    // A fault on a later page leaves the first page whole: that is all this form reads.
    if ((result.error != 0 && result.failedPage == 0) || content.pages.empty()) {
        r.message = QStringLiteral("图纸文件「%1」已损坏,没有读入。").arg(fileName);
        r.title = QStringLiteral("打开文件错误!");
        return r;
    }
    // Reached only after every check has passed, so an early return leaves the caller's records as
    // they were.
    records = std::move(content.pages.front());
    r.read = true;
    return r;
}

QString BorrowedNumberLabel(const ElementList& records, int i) {
    // Records are counted from 1; the smaller of the two bounds keeps the loop inside Items even
    // if Count is larger.
    const int last = std::min(records.Count, int(records.Items.size()) - 1);
    for (int j = i + 1; j <= last && records[j].Kind != ElementKind::TemplateHead; ++j)
        if (records[j].Kind == ElementKind::Text && records[j].Role == ElementRole::Number) return records[j].Text;
    return {};
}

BorrowLists ListBorrowedTemplates(const ElementList& records, const QString& adjustedName, int pickedRole) {
    BorrowLists lists;
    // A head is offered among the others when its role equals the picked one or this flag, which
    // is 1 for CentredMainModel and 0 for any other picked role.
    const int flag = pickedRole == ElementRole::CentredMainModel ? 1 : 0;
    QStringList otherNames;
    const int last = std::min(records.Count, int(records.Items.size()) - 1);
    for (int i = 1; i <= last; ++i) {
        const ElementRecord& r = records[i];
        if (r.Kind != ElementKind::TemplateHead) continue;
        const QStringList f = r.Text.split(u',');
        const QString name = f.value(0);
        // Both names are brought to the same slash first, so one written with "／" still matches
        // one written with "/".
        if (FullWidthToSlash(name) == FullWidthToSlash(adjustedName)) {
            const QString number = BorrowedNumberLabel(records, i);
            // Indices start at 1, so 0 can stand for "none found yet", and later heads of the same
            // name do not replace the first.
            if (lists.shown == 0) {
                lists.shown = i;
                lists.number = number;
            }
            lists.sameName << (number.isEmpty() ? name + u' ' + QString::number(i)
                                                : name + u' ' + number + u' ' + QString::number(i));
        } else if (!f.value(4).startsWith(u'D', Qt::CaseInsensitive) && !f.value(3).contains(u'-') &&
                   (r.Role == flag || r.Role == pickedRole) && !otherNames.contains(name)) {
            // Kept apart from lists.others, whose items carry the index and so could not be
            // compared by name alone.
            otherNames << name;
            lists.others << name + u' ' + QString::number(i);
        }
    }
    return lists;
}

std::optional<int> BorrowedIndexOf(const QString& item) {
    // The last blank counts, since names may hold blanks themselves: "A B N3 12" gives 12. An item
    // whose tail is not a number gives nullopt as well.
    const qsizetype blank = item.lastIndexOf(u' ');
    if (blank < 0) return std::nullopt;
    bool ok = false;
    const int i = item.mid(blank + 1).toInt(&ok);
    return ok ? std::optional<int>(i) : std::nullopt;
}

BorrowedRows ShowBorrowedTemplate(const ElementList& records, int i, const std::function<QString(const QString&)>& standardList,
                                  const std::function<std::optional<MaterialNames>(const QString&)>& material,
                                  const QString& ownList) {
    using namespace BorrowColumn;
    BorrowedRows out;
    if (i < 1 || i > std::min(records.Count, int(records.Items.size()) - 1) || records[i].Kind != ElementKind::TemplateHead) {
        out.error = QStringLiteral("数据格式错误");
        return out;
    }
    const QStringList f = records[i].Text.split(u',');
    // Fields 0 to 5 describe the head. A shorter list is still shown, as a head row with empty
    // texts and elevation "0" and without entry rows.
    const bool full = f.size() > 5;
    const QString name = full ? f[0] : QString(), soil = full ? f[1] : QString(), mainCode = full ? f[3] : QString();
    const QString mainQuantity = full ? f[4] : QString(), elevation = full ? f[5] : QStringLiteral("0");
    const std::vector<SplitEntry> entries = entriesOf(f);
    out.rows.assign(entries.size() + 2, BorrowRow{});
    out.rows[0] = BorrowCaptions();
    BorrowRow& head = out.rows[1];
    head[Quantity] = mainQuantity;
    head[Soil] = soil;
    head[Elevation] = elevation;
    head[TemplateName] = name;
    head[Code] = mainCode;
    const QString standard = standardList(name.trimmed());
    const QStringList sf = standard.split(u',');
    const std::vector<SplitEntry> standardEntries = standard.isEmpty() ? std::vector<SplitEntry>{} : entriesOf(sf);
    head[Reference] = sf.size() > 5 ? sf[4] : QString();
    if (standard.isEmpty()) {
        const QStringList own = ownList.split(u',');
        head[NameSpec] = own.value(3);
        head[Unit] = own.value(2);
    } else if (const auto m = material(mainCode)) {
        head[NameSpec] = m->nameSpec;
        head[Unit] = m->unit;
    } else {
        head[NameSpec] = name;
    }
    for (std::size_t k = 0; k < entries.size(); ++k) {
        BorrowRow& row = out.rows[k + 2];
        const QString& own = entries[k].quantity;
        // Matched by position, not by code: with 3 standard entries and 5 borrowed ones, rows 5
        // and 6 get an empty reference and so count as self-maintained.
        row[Reference] = k < standardEntries.size() ? withoutLeadingDash(standardEntries[k].quantity) : QString();
        row[Quantity] = withoutLeadingDash(own);
        row[SelfMaintained] = own.startsWith(u'-') ? QStringLiteral("√") : QString();
        row[Code] = entries[k].code;
        // The class is the last character of the quantity; back() must not be called on an empty
        // text. If "G" is a class letter, "-2G" ends up as the mark "√", the quantity "2" and the
        // class name.
        const MaterialClass c = own.isEmpty() ? MaterialClass::None : materialClassFromLetter(own.back());
        row[Class] = materialClassName(c);
        if (c != MaterialClass::None) row[Quantity].chop(1);
        if (const auto m = material(entries[k].code)) {
            row[NameSpec] = m->nameSpec;
            row[Unit] = m->unit;
        } else {
            row[NameSpec] = entries[k].code;
            // A code the library does not know gets its own quantity as reference, so unless that
            // is empty the row is not self-maintained and only ReplaceAll copies it. This has to
            // follow the removal of the class letter above.
            row[Reference] = row[Quantity];
        }
    }
    return out;
}

QString BorrowQuestion(BorrowCopy copy, const QString& pickedText) {
    switch (copy) {
    case BorrowCopy::Add: return QStringLiteral("确认将所有自维附材「蓝色字体」累加到「") + pickedText + QStringLiteral("」吗?");
    case BorrowCopy::Replace: return QStringLiteral("确认将所有自维附材「蓝色字体」替换到「") + pickedText + QStringLiteral("」吗?");
    case BorrowCopy::ReplaceAll: return QStringLiteral("确认将所有附材全替换到「") + pickedText + QStringLiteral("」吗?");
    }
    return {};
}

// With one standard and one self-maintained entry in adjust, and one standard and two
// self-maintained ones in borrowed, Add leaves 6 rows and returns 2, Replace leaves 5 and returns
// 2, ReplaceAll leaves 5 and returns 3. Rows taken out are not counted. The two vectors must be
// different ones, as adjust grows while borrowed is read.
int CopyBorrowedRows(BorrowCopy copy, const std::vector<BorrowRow>& borrowed, std::vector<BorrowRow>& adjust) {
    // The caption and head rows must exist before begin() + 2 is used below; missing ones are
    // added empty.
    if (adjust.size() < 2) adjust.resize(2);
    if (copy == BorrowCopy::Replace)
        adjust.erase(std::remove_if(adjust.begin() + 2, adjust.end(), IsSelfMaintainedRow), adjust.end());
    if (copy == BorrowCopy::ReplaceAll) adjust.resize(2);
    int added = 0;
    for (std::size_t r = 2; r < borrowed.size(); ++r) {
        if (copy != BorrowCopy::ReplaceAll && !IsSelfMaintainedRow(borrowed[r])) continue;
        adjust.push_back(borrowed[r]);
        ++added;
    }
    return added;
}
