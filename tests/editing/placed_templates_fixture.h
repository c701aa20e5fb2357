// A small library of pole and span templates written into the fixture's program folder, and
// pages of them placed the way the library panel and quick drawing place them: every record
// of a placed group carries the group's number.
#pragma once

#include "program_folder_fixture.h"

#include "common/main_material_list.h"
#include "editing/transforms.h"
#include "support/page_door.h"

struct PlacedTemplatesFixture : ProgramFolderFixture {
    PlacedTemplatesFixture() {
        EditorFixture::services.measure = FakeMeasure;
        // The main-material list names one 400 V conductor.
        const MainMaterialRow lowVoltage{QStringLiteral("缆线"), QStringLiteral("400V"), QStringLiteral("JKLYJ-1/70"),
                                         QStringLiteral("JKLYJ-1/70"), QStringLiteral("0")};
        QDir().mkpath(path(QStringLiteral("图标")));
        EXPECT_TRUE(writeMainMaterialList(path(QStringLiteral("图标/主材.txt")), {lowVoltage}, FlagStyle::Quoted));
    }

    // Library geometry: frame 0..4000 x 0..1000, insertion point (2000, 500).
    static ElementList pole(const QString& name, const QString& list, int circles = 1) {
        std::vector<ElementRecord> m{materialHead(list, 3 + circles)};
        for (int c = 0; c < circles; ++c) m.push_back(circle({2000, 500}, 150 - 50 * c));
        m.push_back(text(QStringLiteral("N1"), {2200, 900}, ElementRole::Number));
        m.push_back(text(name, {2200, 700}, ElementRole::MainModel));
        return templateList(name, m);
    }
    static ElementList span(const QString& name, const QString& list, const std::vector<WorldPoint>& markers,
                            int lineWidth = 35) {
        std::vector<ElementRecord> m{materialHead(list, 4 + int(markers.size()), ElementRole::BetweenPoints)};
        ElementRecord wire = segment({0, 500}, {4000, 500}, ElementRole::ConnectingLine);
        wire.LineWidth = std::int16_t(lineWidth);
        m.push_back(wire);
        m.push_back(text(name, {1400, 900}, ElementRole::CentredMainModel));
        m.push_back(text(QStringLiteral("50"), {1800, 400}, ElementRole::Span));
        for (WorldPoint p : markers) m.push_back(circle(p, 50, ElementRole::BetweenPoints));
        return templateList(name, m);
    }
    void writeLibrary() {
        writeTemplate(QStringLiteral("元素/1.杆型/Z-12.mx"),
                      pole(QStringLiteral("Z-12"), QStringLiteral("Z-12,普通土,,GT007,1G,0,TJ001[1G")));
        writeTemplate(QStringLiteral("元素/1.杆型/NJ-12.mx"),
                      pole(QStringLiteral("NJ-12"), QStringLiteral("NJ-12,坚土,,GT009,1G,0,TJ008[2G,JY001[3G"), 2));
        writeTemplate(QStringLiteral("元素/1.杆型/D-12.mx"), pole(QStringLiteral("D-12"), QStringLiteral("D-12,普通土")));
        writeTemplate(QStringLiteral("元素/2.线路/JKLYJ-10／70.mx"),
                      span(QStringLiteral("JKLYJ-10/70"), QStringLiteral("JKLYJ-10/70,普通土,,DX010,3*LK,0,YX5-2[D0.001*LK"),
                           {{2000, 700}}));
        writeTemplate(QStringLiteral("元素/2.线路/JKLYJ-10／95.mx"),
                      span(QStringLiteral("JKLYJ-10/95"), QStringLiteral("JKLYJ-10/95,普通土,,DX011,3*LK,0,YX5-2[D0.001*LK"),
                           {{2000, 800}, {3000, 300}}));
        writeTemplate(QStringLiteral("元素/2.线路/LGJ-70／10.mx"),
                      span(QStringLiteral("LGJ-70/10"), QStringLiteral("LGJ-70／10,普通土,,W2,3*L,0,B1[13*L,B2[0.3*L"), {}));
    }

    // Appends records 2.. of a library template as one placed group moved by shift (group
    // number: the page's count, or the one given); returns the head's page index.
    int place(const ElementList& tpl, WorldPoint shift, int skipRole = -1, int group = -1) {
        const int g = group >= 0 ? group : pageCount();
        int headAt = 0;
        for (int i = 2; i <= tpl.Count; ++i) {
            if (tpl[i].Role == skipRole && tpl[i].Kind == ElementKind::Text) continue;
            ElementRecord r = tpl[i];
            ShiftElement(r, shift);
            r.GroupNo = g;
            TestPageRecords(doc).append(r);
            if (!headAt) headAt = doc.PageElements.Count;
        }
        doc.PageCounts[0] = doc.PageElements.Count;
        TestPageRecords(doc)[headAt].LineStyle = std::int16_t(TestPageRecords(doc).Count - headAt + 1);
        TestPageRecords(doc)[headAt].Box = CompositeMembersBox(TestPageRecords(doc), headAt, doc.SheetExtent);
        return headAt;
    }
    // A loose record that must survive every change of the groups before it.
    int sentinel(const QString& s) {
        ElementRecord r = text(s, {100, 100});
        r.GroupNo = -7;
        TestPageRecords(doc).append(r);
        doc.PageCounts[0] = doc.PageElements.Count;
        return doc.PageElements.Count;
    }
    int pageCount() const { return doc.PageCounts[0]; }
    const ElementRecord& at(int i) const { return doc.PageElements[i]; }
    // The indexes of the page's template heads, in page order.
    std::vector<int> heads() const {
        std::vector<int> out;
        for (int i = 1; i <= pageCount(); ++i)
            if (at(i).Kind == ElementKind::TemplateHead) out.push_back(i);
        return out;
    }
    static WorldPoint centreOf(const BoxRect& b) {
        return {int(std::lround((double(b.Left) + b.Right) / 2)), int(std::lround((double(b.Top) + b.Bottom) / 2))};
    }
};
