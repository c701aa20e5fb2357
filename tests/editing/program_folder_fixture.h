// An editor without a window (see editing_fixture.h) with a program folder of its own in a
// temporary directory, and the records and template files a test writes into it.
#pragma once

#include "editing_fixture.h"
#include "../paint/painter_test_support.h"

#include "common/element_record_text.h"
#include "common/gbk.h"
#include "common/template_file.h"
#include "library/program_library.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// Texts measured as 0.6 of their height per character, so that tests know every extent.
inline void FakeMeasure(ElementRecord& t) {
    if (t.PointCount() < 9) t.setPointCount(9);
    const int h = t.Points[8].X > 0 ? t.Points[8].X : 300;
    const int w = int(t.Text.size()) * h * 6 / 10;
    const WorldPoint a = t.Points[1];
    t.Points[0] = a;
    t.Points[2] = {a.X + w, a.Y};
    t.Points[3] = {a.X + w, a.Y - h};
    t.Points[4] = {a.X, a.Y - h};
    t.Points[5] = {w, -h};
}

struct ProgramFolderFixture : EditorFixture {
    painter_test::GuiAppScope app;   // previews paint texts
    QTemporaryDir dir;

    ProgramFolderFixture() { cx.library = ProgramLibrary(dir.path()); }

    QString path(const QString& relative) const { return dir.filePath(relative); }
    void mkdir(const QString& relative) const { QDir().mkpath(path(relative)); }
    QByteArray bytesOf(const QString& relative) const {
        QFile f(path(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeBytes(const QString& relative, const QByteArray& bytes) const {
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        QFile f(path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    static ElementRecord text(const QString& s, WorldPoint at, int role = 0) {
        ElementRecord r;
        r.Kind = ElementKind::Text;
        r.Text = s;
        r.AuxValue = QStringLiteral("宋体");
        r.FillStyle = 1;
        r.LineWidth = 1;
        r.Role = std::int16_t(role);
        r.setPointCount(9);
        r.Points[1] = at;
        r.Points[6] = {0, 1};
        r.Points[8] = {300, 0};
        FakeMeasure(r);
        r.Box = {at.X, at.Y, r.Points[2].X, r.Points[3].Y};
        return r;
    }
    static ElementRecord circle(WorldPoint c, int radius, int role = 0) {
        ElementRecord r;
        r.Kind = ElementKind::Circle;
        r.FillStyle = 1;
        r.LineWidth = 20;
        r.Role = std::int16_t(role);
        r.Points = {c, {c.X - radius, c.Y + radius}, {c.X + radius, c.Y - radius}};
        r.Box = {c.X - radius, c.Y + radius, c.X + radius, c.Y - radius};
        return r;
    }
    static ElementRecord segment(WorldPoint a, WorldPoint b, int role = 0) {
        ElementRecord r = line(a, b);
        r.Role = std::int16_t(role);
        r.Box = {std::min(a.X, b.X), std::max(a.Y, b.Y), std::max(a.X, b.X), std::min(a.Y, b.Y)};
        return r;
    }
    // A template file: a kind-0 head named name with frame and insertion point, then members.
    static ElementList templateList(const QString& name, const std::vector<ElementRecord>& members,
                                    BoxRect frame = {0, 1000, 4000, 0}, WorldPoint insertion = {2000, 500}) {
        ElementList list;
        ElementRecord head;
        head.Kind = ElementKind::HeaderRecord;
        head.Text = name;
        head.LineWidth = 1;
        head.LineStyle = std::int16_t(members.size() + 1);
        head.Box = frame;
        head.Points = {{frame.Left, frame.Top}, {frame.Left, frame.Top}, {frame.Right, frame.Bottom}, insertion};
        list.append(head);
        for (const ElementRecord& m : members) list.append(m);
        return list;
    }
    // A kind-10 template head over count records (itself included) with a material list.
    static ElementRecord materialHead(const QString& list, int count, int role = 0) {
        ElementRecord r = head(ElementKind::TemplateHead, count, list);
        r.Role = std::int16_t(role);
        r.Points = {{0, 1000}, {0, 1000}, {4000, 0}, {2000, 500}};
        return r;
    }
    void writeTemplate(const QString& relative, const ElementList& list) const {
        ASSERT_TRUE(WriteTemplateFile(path(relative), list, list.Count, false)) << relative.toStdString();
    }
    // A simple element template: kind-10 head with a material list and a circle.
    void writeElement(const QString& relative, const QString& name) const {
        writeTemplate(relative, templateList(name, {materialHead(name + QStringLiteral(",普通土,,GT007,1G,0"), 2),
                                                    circle({2000, 500}, 150)}));
    }
};
