// Pages of placed templates for the quantities tests: template heads with their members as
// quick drawing places them (a pole and the span line after it in one group), a library
// folder holding the templates' files by name, and a material catalogue answered from a
// table instead of a database.
#pragma once

#include "common/element_record.h"
#include "common/main_material_list.h"
#include "common/string_helpers.h"
#include "quantities/library_session.h"
#include "quantities/template_folders.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <optional>
#include <vector>

namespace qfix {

// A library of empty template files: only the names matter to the folder index.
struct LibraryDir {
    QTemporaryDir dir;
    LibraryDir() {
        for (const char* sub : {"1.杆型", "2.线路", "3.设备", "4.拉线", "9.其它"})
            QDir().mkpath(dir.filePath(QStringLiteral("元素/") + QString::fromUtf8(sub)));
    }
    void add(const QString& folder, const QString& templateName) const {
        QFile f(dir.filePath(QStringLiteral("元素/") + folder + u'/' + SlashToFullWidth(templateName) + QStringLiteral(".mx")));
        f.open(QIODevice::WriteOnly);
    }
    QString path() const { return dir.path(); }
};

struct FakeCatalog final : MaterialSource {
    QHash<QString, MaterialRow> rows;
    std::vector<MaterialRow> poles, plates;
    int lookups = 0;

    void add(const QString& bm, const QString& mc, const QString& gg, const QString& dw = QStringLiteral("根")) {
        rows.insert(bm, MaterialRow{bm, mc, gg, dw, {}, {}, {}});
    }
    std::optional<MaterialRow> byCode(const QString& code) override {
        ++lookups;
        if (!rows.contains(code)) return std::nullopt;
        return rows.value(code);
    }
    const std::vector<MaterialRow>& concretePoles() override { return poles; }
    const std::vector<MaterialRow>& basePlates() override { return plates; }
};

inline MainMaterialLines mainMaterials(const QStringList& lines) { return MainMaterialLines(lines); }

// A page under construction: records 1..count, group numbers as the caller gives them.
struct PageBuilder {
    ElementList page;
    int count = 0;

    int add(ElementRecord r) {
        page.append(std::move(r));
        count = page.Count;
        return count;
    }

    // A template head of `members` records (itself included) with its material list.
    int head(const QString& text, int group, int members, int status = 12, int subGroup = 0) {
        ElementRecord h;
        h.Kind = ElementKind::TemplateHead;
        h.Text = text;
        h.GroupNo = group;
        h.SubGroupNo = std::int16_t(subGroup);
        h.LineStyle = std::int16_t(members);
        h.ObjectCode = std::int16_t(status);
        h.setPointCount(3);
        return add(h);
    }
    int line(int group, WorldPoint a, WorldPoint b, int width = 35, int role = ElementRole::ConnectingLine,
             int style = 0, int subGroup = 0) {
        ElementRecord r;
        r.Kind = ElementKind::Line;
        r.Role = std::int16_t(role);
        r.GroupNo = group;
        r.SubGroupNo = std::int16_t(subGroup);
        r.LineWidth = std::int16_t(width);
        r.LineStyle = std::int16_t(style);
        r.Points = {a, a, b};
        r.Box = {std::min(a.X, b.X), std::max(a.Y, b.Y), std::max(a.X, b.X), std::min(a.Y, b.Y)};
        return add(r);
    }
    int circle(int group, WorldPoint c, int radius = 150) {
        ElementRecord r;
        r.Kind = ElementKind::Circle;
        r.GroupNo = group;
        r.FillStyle = FillStyleCode::Transparent;
        r.Points = {c, {c.X - radius, c.Y + radius}, {c.X + radius, c.Y - radius}};
        r.Box = {c.X - radius, c.Y + radius, c.X + radius, c.Y - radius};
        return add(r);
    }
    int text(int group, const QString& t, int role, WorldPoint at = {1000, 1000}) {
        ElementRecord r;
        r.Kind = ElementKind::Text;
        r.Role = std::int16_t(role);
        r.GroupNo = group;
        r.Text = t;
        r.setPointCount(9);
        r.Points[1] = at;
        r.Box = {at.X, at.Y, at.X + 600, at.Y - 300};
        return add(r);
    }

    // A pole template: head, circle, number label.
    int pole(const QString& list, int group, WorldPoint at, const QString& number, int status = 12) {
        const int h = head(list, group, 3, status);
        page[h].Points[3] = at;
        circle(group, at);
        text(group, number, ElementRole::Number, {at.X, at.Y + 400});
        page[h].Box = {at.X - 150, at.Y + 700, at.X + 450, at.Y - 150};
        return h;
    }
    // A span: a line template head, its connecting line and its span label.
    int span(const QString& list, int group, WorldPoint a, WorldPoint b, const QString& spanText, int width = 35,
             int status = 12, int style = 0) {
        const int h = head(list, group, 3, status);
        page[h].Points[3] = a;
        line(group, a, b, width, ElementRole::ConnectingLine, style);
        text(group, spanText, ElementRole::Span, {(a.X + b.X) / 2, (a.Y + b.Y) / 2 - 100});
        page[h].Box = page[h + 1].Box;
        return h;
    }
};

}  // namespace qfix
