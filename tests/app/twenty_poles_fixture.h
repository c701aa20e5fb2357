// The real main window on a drawing of twenty 10 kV straight poles of the shipped library
// ("10kV直线杆Z-12"), in four rows of five, numbered 1# to 20#: where each pole and number
// label is on the screen, which model each pole is, and the find panel shzp(15).
#pragma once

#include "library_window_fixture.h"
#include "built_panel_widgets.h"

#include "common/material_list.h"
#include "common/template_file.h"
#include "editing/transforms.h"
#include "model/geometry.h"

inline const QString kPoleZ12 = QStringLiteral("10kV直线杆Z-12");
inline const QString kPoleZ15 = QStringLiteral("10kV直线杆Z-15");

class TwentyPolesFixture : public LibraryWindowFixture {
protected:
    // Twenty poles of the shipped library in four rows of five, numbered 1# to 20#, each a
    // placed group as the library panel places it; the drawing is opened with 打开.
    void openTwentyPoles() {
        // An opened drawing shows the view its settings give: the poles are put where that
        // view shows them, so the same drawing is opened empty first.
        ASSERT_NO_FATAL_FAILURE(writeAndOpen(ElementList{}));
        const LoadedTemplate pole = LoadTemplateFile(path("元素/1.杆型/10kV直线杆Z-12.mx"));
        ASSERT_GT(pole.records.Count, 2);
        const ViewState& v = zarn_->View;
        ElementList page;
        for (int k = 0; k < 20; ++k) {
            const WorldPoint at = v.transform().toWorld(QPoint(440 + (k % 5) * 110, 170 + (k / 5) * 110));
            const int head = page.Count + 1;
            // The template's own insertion point (its head's point 3) comes onto the spot.
            const WorldPoint insertion = pole.records[2].Points[3];
            for (int i = 2; i <= pole.records.Count; ++i) {
                ElementRecord r = pole.records[i];
                ShiftElement(r, {at.X - insertion.X, at.Y - insertion.Y});
                r.GroupNo = head;
                if (i > 2) r.Box = ComputeElementBox(r, zarn_->Doc.SheetExtent);
                if (r.Kind == ElementKind::Text && r.Role == ElementRole::Number) r.Text = QStringLiteral("%1#").arg(k + 1);
                page.append(r);
            }
            page[head].Box = CompositeMembersBox(page, head, zarn_->Doc.SheetExtent);
            centres_.push_back(at);
        }
        ASSERT_NO_FATAL_FAILURE(writeAndOpen(page));
    }
    void writeAndOpen(ElementList page) {
        DocumentState d;
        d.PageCounts[0] = page.Count;
        RecordFileState state;
        const QString file = drawingPath(QStringLiteral("二十基杆.tz"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(EncodeDrawingHead(DrawingSettings{}, d, QString()) + EncodePage(0, page, page.Count, state));
        f.close();
        prompts_.answers.push_back(Answer::No);
        prompts_.files.push_back(file);
        QTest::mouseClick(form_->SCM1[1], Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(zarn_->Files.FileToOpen, file) << prompts_.texts().join(u'|').toStdString();
        ASSERT_EQ(doc().PageCounts[0], page.Count);
        prompts_.answers.clear();
    }
    // The head of pole n (1-based) on the page, found by its number label.
    int headOf(int n) {
        const ElementList& page = doc().PageElements;
        for (int i = 1; i <= doc().PageCounts[0]; ++i)
            if (page[i].Kind == ElementKind::Text && page[i].Role == ElementRole::Number && page[i].Text == QStringLiteral("%1#").arg(n))
                for (int h = i; h >= 1; --h)
                    if (page[h].Kind == ElementKind::TemplateHead) return h;
        return 0;
    }
    QPoint global(WorldPoint w) { return pic_->mapToGlobal(zarn_->View.transform().toPixel(w)); }
    QPoint local(WorldPoint w) { return zarn_->View.transform().toPixel(w); }
    // On pole n's circle (radius 150), and in the middle of its number label.
    QPoint onPole(int n) { return global({centres_[std::size_t(n - 1)].X + 150, centres_[std::size_t(n - 1)].Y}); }
    QPoint onNumber(int n) {
        const int h = headOf(n);
        for (int i = h + 1; i < h + doc().PageElements[h].LineStyle; ++i) {
            const ElementRecord& r = doc().PageElements[i];
            if (r.Role == ElementRole::Number) return global({(r.Box.Left + r.Box.Right) / 2, (r.Box.Top + r.Box.Bottom) / 2});
        }
        ADD_FAILURE() << "pole " << n << " has no number label";
        return {};
    }
    // The middle of pole n's model label: a right click there reaches the template, while one on
    // the circle opens the pole-status menu.
    WorldPoint modelLabelCentre(int n) {
        const int h = headOf(n);
        for (int i = h + 1; i < h + doc().PageElements[h].LineStyle; ++i) {
            const ElementRecord& r = doc().PageElements[i];
            if (r.Kind == ElementKind::Text && (r.Role == ElementRole::MainModel || r.Role == ElementRole::CentredMainModel))
                return {(r.Box.Left + r.Box.Right) / 2, (r.Box.Top + r.Box.Bottom) / 2};
        }
        ADD_FAILURE() << "pole " << n << " has no model label";
        return {};
    }
    QString nameOf(int n) { return MaterialListText::parse(doc().PageElements[headOf(n)].Text).templateName; }
    TemplateFindWidgets panel() { return TemplateFindPanelOf(*form_); }

    std::vector<WorldPoint> centres_;
};
