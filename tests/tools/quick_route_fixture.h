// Quick drawing without a window: the editor fixture with a span template taken from a
// shipped quick template (a 10 kV Z-12 pole and a JKLYJ-10/120 line), a stand-in text
// measure (100 units a character, as high as the font), the shipped program folder's
// library (its main-material list) and the route state of the quick-drawing group.
#pragma once

#include "common/template_file.h"
#include "editing/editing_fixture.h"
#include "editing/editing_state.h"
#include "library/program_library.h"
#include "tools/quick_route.h"
#include "support/page_door.h"

#include <QDir>

struct QuickRouteFixture : EditorFixture {
    QuickDrawState qs;
    QuickRouteSettings settings;
    RouteServices routeServices;
    int measures = 0;
    int failAtMeasure = -1;   // the measure that throws, to play a failure midway

    static QString quickTemplate(const QString& name = QStringLiteral("1.10kV线路/10kV直线杆Z-12-JKLYJ-10／120.mx")) {
        return QStringLiteral(ZARN_SOURCE_DATA_DIR) + QStringLiteral("/自动/") + name;
    }

    QuickRouteFixture() {
        view.Window = {0, 40000, 40000, 0};
        services.measure = [this](ElementRecord& t) { measure(t); };
        cx.library = ProgramLibrary(QStringLiteral(ZARN_SOURCE_DATA_DIR));
        routeServices.tags.foundationCodes = [] { return QStringList{QStringLiteral("TJ001")}; };
        useTemplate(quickTemplate());
        ed.ToolGroup = ToolGroupId::QuickDraw;
        ed.SubTool = 1;
    }

    void measure(ElementRecord& t) {
        if (++measures == failAtMeasure) throw std::runtime_error("measure failed");
        if (t.PointCount() < 9) t.setPointCount(9);
        const int h = t.Points[8].X > 0 ? t.Points[8].X : 300;
        const int w = 100 * int(t.Text.size());
        const WorldPoint a = t.Points[1];
        t.Points[0] = a;
        t.Points[2] = {a.X + w, a.Y};
        t.Points[3] = {a.X + w, a.Y - h};
        t.Points[4] = {a.X, a.Y - h};
        t.Points[5] = {w, -h};
        t.Box = {a.X, a.Y, a.X + w, a.Y - h};
    }

    // The quick template as quick template mode hands it over: entry 0 its file head, the
    // records after it the span template, TrackPoints[5] its insertion point.
    void useTemplate(const QString& path) {
        const LoadedTemplate t = LoadTemplateFile(path);
        ASSERT_TRUE(t.ok) << path.toStdString();
        ed.PlaceBuffer = t.records;
        ElementList a;
        a.Items.assign(std::size_t(t.count()), ElementRecord{});
        for (int i = 0; i < t.count(); ++i) a.Items[std::size_t(i)] = t.records[i + 1];
        a.Count = t.count() - 1;
        qs.placing.AssemblyBuffer = a;
        ed.track(5) = t.records[1].Points[3];
        for (int i = 1; i <= t.count(); ++i) {
            const ElementRecord& r = t.records[i];
            if (r.Kind == ElementKind::Line && r.Role == ElementRole::ConnectingLine)
                qs.placing.QuickLineMidX = (r.Points[1].X + r.Points[2].X) / 2;
        }
    }

    RouteOutcome route(const QString& text, int mode = 0) {
        settings.Combo3.Text = text;
        return DrawQuickRoute(cx, qs, settings, routeServices, mode);
    }
    void startAt(WorldPoint p) {
        ed.track(TrackSlot::QuickPen) = p;
        ed.track(TrackSlot::Press) = p;
        ed.DragPhase = 1;
    }
    ElementList& page() { return TestPageRecords(doc); }
    int count() const { return cx.pageCount(); }
    // Page indexes of the records with this role (and kind), in page order.
    std::vector<int> find(int kind, int role) const {
        std::vector<int> out;
        for (int i = 1; i <= cx.pageCount(); ++i)
            if (doc.PageElements[i].Kind == kind && doc.PageElements[i].Role == role) out.push_back(i);
        return out;
    }
};
