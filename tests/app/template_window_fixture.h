// The real main window with the shipped library and its databases in the program folder,
// for the scenarios on placed templates: a pole placed as quick drawing's "放置" places it,
// and the template forms it opens.
#pragma once

#include "library_window_fixture.h"

#include "app/adjust_form.h"
#include "app/making_form.h"
#include "common/database.h"

// The shipped straight pole the template window tests place and open.
inline const QString kPoleFile = QStringLiteral("10kV直线杆Z-12.mx");
inline const QString kPoleName = QStringLiteral("10kV直线杆Z-12");

class TemplateWindowFixture : public LibraryWindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LibraryWindowFixture::SetUp());
        ASSERT_TRUE(ensureDatabases(appDir_).isEmpty());
    }

    // Quick drawing's "放置": the pole picked in "1.杆型", confirmed and placed.
    void placePole(const QString& file, QPoint at) {
        chooseTool(ToolGroupId::QuickDraw, 5);
        ASSERT_TRUE(panelShown(PanelId::Library));
        ASSERT_NO_FATAL_FAILURE(chooseSubFolder(QStringLiteral("1.杆型")));
        ASSERT_NO_FATAL_FAILURE(pick(lib().File2, file));
        press(lib().Command2[1]);
        const int before = doc().PageCounts[0];
        placeAt(at);
        ASSERT_GT(doc().PageCounts[0], before) << "the pole is on the page";
    }
    xgmb* adjust() { return form_->findChild<xgmb*>(); }
    zzmb* making() { return form_->findChild<zzmb*>(); }
};
