// The real main window with two manholes and a duct trench placed from the shipped pipeline
// templates ("6.管道自动"), and the steps the civil-works window tests share: choosing quick
// drawing's "管道" sub-tool, reading the calculators' boxes, the page's civil heads.
#pragma once

#include "editing/editing_state.h"
#include "library_window_fixture.h"

#include "model/document.h"
#include "quantities/civil_heads.h"
#include "quantities/civil_tool.h"
#include "support/page_door.h"

#include <QLabel>

class CivilWorksWindowFixture : public LibraryWindowFixture {
protected:
    static constexpr QPoint kManhole1{380, 420}, kTrench{420, 420}, kManhole2{620, 420};

    CivilPanelControls& civ() { return form_->civilPanels; }

    // The template of the shipped pipeline folder confirmed in the library panel.
    void confirmPipelineTemplate(const QString& file) {
        chooseSubFolder(QStringLiteral("6.管道自动"));
        ASSERT_NO_FATAL_FAILURE(pick(lib().File2, file));
        press(lib().Command2[1]);
        ASSERT_EQ(ed().DragPhase, 1) << file.toStdString();
    }
    void placeTemplate(const QString& file, QPoint at) {
        const int before = doc().PageCounts[0];
        ASSERT_NO_FATAL_FAILURE(confirmPipelineTemplate(file));
        const int records = ed().PlaceBuffer.Count - 1;
        placeAt(at);
        ASSERT_EQ(doc().PageCounts[0], before + records) << file.toStdString();
    }
    // Two manholes with a 4-way duct trench between them, from quick drawing's "放置".
    void placeRoute() {
        chooseTool(ToolGroupId::QuickDraw, 5);
        ASSERT_TRUE(panelShown(PanelId::Library));
        ASSERT_NO_FATAL_FAILURE(placeTemplate(QStringLiteral("人孔-直线中号.mx"), kManhole1));
        ASSERT_NO_FATAL_FAILURE(placeTemplate(QStringLiteral("管沟-4孔Φ175.mx"), kTrench));
        ASSERT_NO_FATAL_FAILURE(placeTemplate(QStringLiteral("人孔-直线中号.mx"), kManhole2));
        ASSERT_EQ(civilHeads().size(), 3u);
    }

    // The text the manhole panel's caption strip shows.
    QString civilCaption() {
        auto* strip = form_->panel(PanelId::ManholeParams)->findChild<QLabel*>(QStringLiteral("ManholeCaption"));
        return strip ? strip->text() : QStringLiteral("(no caption strip)");
    }
    int civilPickedHead() { return ed().SelectedIndexes.size() > 1 ? ed().SelectedIndexes[1] : 0; }
    // The number text of the structure whose head is at `head` renamed, as 改字 would.
    void renumber(int head, const QString& number) {
        for (int j = head + 1; j < head + doc().PageElements[head].LineStyle; ++j)
            if (doc().PageElements[j].Kind == ElementKind::Text && doc().PageElements[j].Text.endsWith(u'#')) {
                TestPageRecords(doc())[j].Text = number;
                return;
            }
        ADD_FAILURE() << "no number text in the template at " << head;
    }

    std::vector<int> civilHeads() {
        std::vector<int> heads;
        for (int i = 1; i <= doc().PageCounts[0]; ++i)
            if (IsCivilHead(doc().PageElements[i])) heads.push_back(i);
        return heads;
    }
    // A pixel of the canvas just inside the left outer wall of the structure placed at `at`.
    QPoint onWall(QPoint at, int head) {
        const BoxRect& b = doc().PageElements[head + 1].Box;   // the outer wall
        const QPoint left = zarn_->View.transform().toPixel(WorldPoint{b.Left, (b.Top + b.Bottom) / 2});
        return {left.x(), at.y()};
    }
};
