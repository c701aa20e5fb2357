// Invariant: the commands that carry one template's values into many templates of the page
// — the adjust form's "数量处理" items and the quantities tool's "模板材料处理" items over a
// band — show their progress template by template; 取消 part-way changes no template: the
// saved drawing is byte for byte the one before and nothing waits in the undo. Run to its
// end, the same command changes every template as one undo step.
#include "editing/editing_state.h"
#include "twenty_poles_fixture.h"

#include "app/adjust_form.h"
#include "common/database.h"
#include "model/document.h"
#include "templates/adjust_grid.h"
#include "support/page_door.h"
#include "window/pick_lists_panel.h"

#include <QAction>
#include <QByteArray>
#include <QMenu>
#include <QTableWidget>

#include <functional>
#include <ostream>
#include <string_view>
#include <vector>

namespace {

const QString kProgress = QStringLiteral("正在修改模板，请稍等...");

// Field k of a head's list set to value.
QString withField(const QString& text, int k, const QString& value) {
    QStringList f = text.split(u',');
    f[k] = value;
    return f.join(u',');
}

// What poles 2# to 20# were given before the command; pole 1# is the one whose values the
// command carries, and once it has run every pole's list is pole 1#'s again.
struct PoleEdit {
    const char* what;
    std::function<QString(const QString&)> edit;
};
const PoleEdit kOtherMain{"main quantity", [](const QString& t) { return withField(t, 4, QStringLiteral("2G")); }};
const PoleEdit kOtherSoil{"soil", [](const QString& t) { return withField(t, 1, QStringLiteral("坚土")); }};
const PoleEdit kOtherItem{"TJ001 quantity", [](const QString& t) {
                              QString s = t;
                              return s.replace(QStringLiteral(",TJ001[1G,"), QStringLiteral(",TJ001[3G,"));
                          }};
const PoleEdit kOwnItem{"an own item", [](const QString& t) { return t + QStringLiteral(",TJ099[-1G"); }};

class PageBatchProgressFixture : public TwentyPolesFixture {
protected:
    void SetUp() override {
        TwentyPolesFixture::SetUp();
        ASSERT_TRUE(ensureDatabases(appDir_).isEmpty());
        ASSERT_NO_FATAL_FAILURE(openTwentyPoles());
    }
    // Poles 2# to 20# edited, the drawing saved; pole 1#'s list is returned.
    QString editOthersAndSave(const PoleEdit& e) {
        const QString first = doc().PageElements[headOf(1)].Text;
        for (int n = 2; n <= 20; ++n) {
            QString& text = TestPageRecords(doc())[headOf(n)].Text;
            text = e.edit(text);
            EXPECT_NE(text, first) << e.what;
        }
        saveAndRead();
        return first;
    }
    std::vector<QString> headTexts() {
        std::vector<QString> all;
        for (int n = 1; n <= 20; ++n) all.push_back(doc().PageElements[headOf(n)].Text);
        return all;
    }
    // The stopped command: its box said what it does over the 20 poles, was stopped at the
    // eighth and closed; the page, the undo list and the saved file are as they were.
    void expectStoppedAndNothingChanged(const std::vector<QString>& texts, std::size_t undoSteps, const QByteArray& bytes,
                                        int total, int stoppedAt) {
        ASSERT_FALSE(prompts_.progress.empty());
        EXPECT_EQ(prompts_.progress.back().what, kProgress);
        EXPECT_EQ(prompts_.progress.back().total, total);
        EXPECT_EQ(prompts_.progress.back().done, stoppedAt);
        EXPECT_EQ(prompts_.progressEnded, 1) << "the box is closed";
        EXPECT_TRUE(headTexts() == texts) << "no pole changed";
        EXPECT_EQ(ed().EditSteps.size(), undoSteps) << "nothing to take back";
        saveAndRead();
        EXPECT_EQ(savedBytes(), bytes) << "the saved drawing is as it was";
    }
    // The command run to its end: every pole has pole 1#'s list, on the page and in the file,
    // and one Ctrl+Z step takes it back.
    void expectAllLike(const QString& first, std::size_t undoSteps) {
        for (int n = 1; n <= 20; ++n) EXPECT_EQ(doc().PageElements[headOf(n)].Text, first) << "pole " << n;
        EXPECT_EQ(ed().EditSteps.size(), undoSteps + 1);
        const ElementList saved = saveAndRead();
        int same = 0;
        for (int i = 1; i <= saved.Count; ++i) same += saved[i].Kind == ElementKind::TemplateHead && saved[i].Text == first;
        EXPECT_EQ(same, 20);
    }
};

// ---- the adjust form ----

struct AdjustCase {
    const char* action;
    const char* rowCode;   // the grid row right-clicked: an entry's code, empty for row 1
    const PoleEdit* others;
};

void PrintTo(const AdjustCase& c, std::ostream* os) { *os << c.action; }

class AdjustFormBatchProgress : public PageBatchProgressFixture, public ::testing::WithParamInterface<AdjustCase> {
protected:
    xgmb* adjust() { return form_->findChild<xgmb*>(); }
    // The adjust form opened on pole 1# by a click of the quantities tool's sub-tool 5.
    void openOnFirstPole() {
        chooseTool(ToolGroupId::Quantities, 5);
        click(labelOf(headOf(1)));
        ASSERT_NE(adjust(), nullptr) << prompts_.texts().join(u'|').toStdString();
        ASSERT_TRUE(adjust()->isVisible());
        ASSERT_EQ(adjust()->adjustedIndex(), headOf(1));
    }
    // The row right-clicked, which opens "数量处理", and the item chosen in it.
    void chooseFromRowMenu(const char* rowCode, const char* action) {
        xgmb* form = adjust();
        int row = 1;
        if (*rowCode) {
            row = -1;
            for (int r = 2; r < form->grid().rowCount(); ++r)
                if (form->grid().at(r, AdjustColumn::Code) == QString::fromLatin1(rowCode)) row = r;
            ASSERT_GT(row, 1) << rowCode;
        }
        QTableWidget* grid = form->axGrid1;
        grid->scrollToItem(grid->item(row - 1, AdjustColumn::Name));
        const QPoint at = grid->visualItemRect(grid->item(row - 1, AdjustColumn::Name)).center();
        QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, at);
        QApplication::processEvents();
        QMenu* menu = form->cd_slcl;
        ASSERT_TRUE(menu->isVisible()) << "数量处理 opens";
        QAction* a = menu->findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_TRUE(a) << action;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        QApplication::processEvents();
    }
};

TEST_P(AdjustFormBatchProgress, StoppedPartWayChangesNothingAndRunToItsEndChangesEveryPole) {
    const AdjustCase& c = GetParam();
    const QString first = editOthersAndSave(*c.others);
    const QByteArray before = savedBytes();
    const std::vector<QString> texts = headTexts();
    const std::size_t undoSteps = ed().EditSteps.size();

    ASSERT_NO_FATAL_FAILURE(openOnFirstPole());
    prompts_.shown.clear();
    prompts_.answers.push_back(Answer::Yes);
    prompts_.stopProgressAt = 7;   // 取消 while the eighth pole is due
    ASSERT_NO_FATAL_FAILURE(chooseFromRowMenu(c.rowCode, c.action));
    ASSERT_EQ(prompts_.shown.size(), 1u) << "only the question: " << prompts_.texts().join(u'|').toStdString();
    EXPECT_TRUE(prompts_.answers.empty()) << "the question was asked";
    ASSERT_NO_FATAL_FAILURE(expectStoppedAndNothingChanged(texts, undoSteps, before, 20, 7));

    prompts_.stopProgressAt = -1;
    prompts_.progress.clear();
    ASSERT_NO_FATAL_FAILURE(openOnFirstPole());
    prompts_.answers.push_back(Answer::Yes);
    ASSERT_NO_FATAL_FAILURE(chooseFromRowMenu(c.rowCode, c.action));
    ASSERT_FALSE(prompts_.progress.empty());
    EXPECT_EQ(prompts_.progress.back().done, 19);
    EXPECT_EQ(prompts_.progressEnded, 2);
    shoot(QByteArray("adjust-").append(c.action).append(".png").constData());
    expectAllLike(first, undoSteps);
}

INSTANTIATE_TEST_SUITE_P(Commands, AdjustFormBatchProgress,
                         ::testing::Values(AdjustCase{"cd_tyzcl", "", &kOtherMain},            // 相同模板-主材量统一
                                           AdjustCase{"cd_tyzwfc", "", &kOwnItem},             // 相同模板-自维附材统一
                                           AdjustCase{"cd_xtmbtyfcl", "TJ001", &kOtherItem},   // 相同模板-当前附材量统一
                                           AdjustCase{"cd_symbtyfcl", "TJ001", &kOtherItem},   // 所有模板-当前附材量统一
                                           AdjustCase{"cd_gttytz", "", &kOtherSoil}));         // 杆塔-统一土质

// ---- the quantities tool's band ----

struct BandCase {
    const char* action;
    const PoleEdit* others;
    int stopAt;   // the 20 caught poles are found again (0..19), then worked out (20..39)
};

void PrintTo(const BandCase& c, std::ostream* os) { *os << c.action << " stopped at " << c.stopAt; }

class BandBatchProgress : public PageBatchProgressFixture, public ::testing::WithParamInterface<BandCase> {
protected:
    QPoint poleAt(int n) { return local({centres_[std::size_t(n - 1)].X + 150, centres_[std::size_t(n - 1)].Y}); }
    void rightClick(QPoint at) {
        send(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
        send(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
    }
    // Pole 1# clicked as the reference, a band drawn round all twenty, the menu opened on the
    // canvas beside them and the item chosen.
    void runOverBand(const char* action) {
        chooseTool(ToolGroupId::Quantities, 2);
        click(poleAt(1));
        ASSERT_TRUE(form_->Label22->text().contains(QStringLiteral("基准模板"))) << form_->Label22->text().toStdString();
        if (form_->pickLists().Picture3->isVisible()) press(form_->pickLists().Picture3->findChild<QToolButton*>(QStringLiteral("Picture3Close")));
        drag(poleAt(1) - QPoint(40, 60), poleAt(20) + QPoint(88, 40));
        ASSERT_EQ(form_->Label22->text(), QStringLiteral("框选模板 20 个"));
        rightClick({200, 300});
        QMenu* menu = form_->findChild<QMenu*>(QStringLiteral("cd_mbclcl"));
        ASSERT_TRUE(menu && menu->isVisible()) << "模板材料处理 opens";
        QAction* a = menu->findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_TRUE(a) << action;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        QApplication::processEvents();
    }
};

TEST_P(BandBatchProgress, StoppedPartWayChangesNothingAndRunToItsEndChangesEveryPole) {
    const BandCase& c = GetParam();
    const QString first = editOthersAndSave(*c.others);
    const QByteArray before = savedBytes();
    const std::vector<QString> texts = headTexts();
    const std::size_t undoSteps = ed().EditSteps.size();

    // Only the soil command asks, once the poles are found again.
    const bool asks = std::string_view(c.action) == "cd_tytz";
    if (asks) prompts_.answers.push_back(Answer::Yes);
    prompts_.stopProgressAt = c.stopAt;
    ASSERT_NO_FATAL_FAILURE(runOverBand(c.action));
    if (asks) {
        EXPECT_EQ(prompts_.answers.empty(), c.stopAt >= 20) << "the question comes only after the poles are found";
    }
    ASSERT_NO_FATAL_FAILURE(expectStoppedAndNothingChanged(texts, undoSteps, before, 40, c.stopAt));
    prompts_.answers.clear();

    prompts_.stopProgressAt = -1;
    prompts_.progress.clear();
    if (asks) prompts_.answers.push_back(Answer::Yes);
    ASSERT_NO_FATAL_FAILURE(runOverBand(c.action));
    ASSERT_FALSE(prompts_.progress.empty());
    EXPECT_EQ(prompts_.progress.back().done, 39);
    EXPECT_EQ(form_->Label22->text(), QStringLiteral("已修改模板 19 个"));
    shoot(QByteArray("band-").append(c.action).append(".png").constData());
    expectAllLike(first, undoSteps);
}

INSTANTIATE_TEST_SUITE_P(Commands, BandBatchProgress,
                         ::testing::Values(BandCase{"cd_fcty", &kOtherItem, 27},    // 框选-相同模板-附材统一
                                           BandCase{"cd_zcty", &kOtherMain, 5},     // 框选-相同模板-主材量统一
                                           BandCase{"cd_syfcty", &kOtherItem, 5},   // 框选-所有模板-附材统一
                                           BandCase{"cd_syzcty", &kOtherMain, 33},  // 框选-所有模板-主材量统一
                                           BandCase{"cd_tytz", &kOtherSoil, 5},     // 框选-统一土质
                                           BandCase{"cd_tytz", &kOtherSoil, 25}));

}  // namespace
