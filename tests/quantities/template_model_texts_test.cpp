// Invariant: the model-text commands touch only templates whose head text is the one asked
// for, and in them only the leading model texts equal to the model (a template whose first
// text differs is left alone); they never change a material list; deletions can be taken
// back.
#include "editing/editing_state.h"
#include "placed_templates_fixture.h"

#include "editing/edit_undo.h"
#include "quantities/template_model_texts.h"

#include <QDir>

namespace {

struct ModelTexts : PlacedTemplatesFixture {
    QString list = QStringLiteral("Z-12,普通土,,GT007,1G,0,TJ001[1G");
    ModelTexts() {
        writeLibrary();
        QDir().mkpath(path(QStringLiteral("dell")));
        cx.ts.AppDir = dir.path();   // where deleted templates are kept
    }
    // A pole whose texts after the circle are given in order (the first taken as its model).
    int pole(const QStringList& texts, int k) {
        ElementList t;
        t.append(ElementRecord{});
        t.append(materialHead(list, 2 + int(texts.size())));
        t.append(circle({2000 + k * 5000, 500}, 150));
        for (const QString& s : texts) t.append(text(s, {2200 + k * 5000, 700}, ElementRole::MainModel));
        return place(t, {0, 10000});
    }
    ModelTextQuery query(QString replacement = {}) const {
        return {list, QStringLiteral("Z-12"), std::move(replacement)};
    }
};

TEST_F(ModelTexts, HitsAreTheLeadingTextsEqualToTheModel) {
    const int a = pole({QStringLiteral("Z-12"), QStringLiteral("Z-12"), QStringLiteral("N1")}, 0);
    const int b = pole({QStringLiteral("N2"), QStringLiteral("Z-12")}, 1);
    EXPECT_EQ(ModelTextHits(doc.PageElements, pageCount(), a, query()), (std::vector<int>{a + 2, a + 3}));
    EXPECT_TRUE(ModelTextHits(doc.PageElements, pageCount(), b, query()).empty());
    ModelTextQuery other = query();
    other.templateText = QStringLiteral("Z-12");   // the name alone is not the head's whole text
    EXPECT_TRUE(ModelTextHits(doc.PageElements, pageCount(), a, other).empty());
}

TEST_F(ModelTexts, FindAndReplaceAsksForEachHitAndReplacesOnePerTemplate) {
    const int a = pole({QStringLiteral("Z-12"), QStringLiteral("Z-12")}, 0);
    const int b = pole({QStringLiteral("Z-12")}, 1);
    prompts.answers = {Answer::No, Answer::Yes, Answer::Yes};
    EXPECT_EQ(ModelTextCommand(cx, query(QStringLiteral("Z-12G")), ModelTextButton::FindReplace), 2);
    EXPECT_EQ(at(a + 2).Text, QStringLiteral("Z-12"));
    EXPECT_EQ(at(a + 3).Text, QStringLiteral("Z-12G"));
    EXPECT_EQ(at(b + 2).Text, QStringLiteral("Z-12G"));
    EXPECT_EQ(at(a).Text, list);
    EXPECT_EQ(prompts.shown.front().title, QStringLiteral("替换模板型号!"));
    EXPECT_EQ(ed.Selection.Count, 0);
}

TEST_F(ModelTexts, ReplaceAllAsksOnce) {
    pole({QStringLiteral("Z-12")}, 0);
    pole({QStringLiteral("Z-12")}, 1);
    prompts.answers = {Answer::Yes};
    EXPECT_EQ(ModelTextCommand(cx, query(QStringLiteral("新")), ModelTextButton::ReplaceAll), 2);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("全部替换(Y),不替换(N)")});
    prompts.answers = {Answer::No};
    EXPECT_EQ(ModelTextCommand(cx, {list, QStringLiteral("新"), QStringLiteral("旧")}, ModelTextButton::ReplaceAll), 0);
    EXPECT_EQ(ModelTextCommand(cx, {QString(), QStringLiteral("新"), QStringLiteral("旧")}, ModelTextButton::ReplaceAll), 0);
}

TEST_F(ModelTexts, FindAndDeleteOffersNeighboursOneAfterTheOther) {
    pole({QStringLiteral("Z-12")}, 0);
    pole({QStringLiteral("Z-12")}, 1);
    const int after = sentinel(QStringLiteral("后"));
    prompts.answers = {Answer::Yes, Answer::Yes};
    EXPECT_EQ(ModelTextCommand(cx, query(), ModelTextButton::FindDelete), 2);
    EXPECT_EQ(prompts.texts(), (QStringList{QStringLiteral("删除这个模板(Y),不删除(N)"), QStringLiteral("删除这个模板(Y),不删除(N)")}));
    EXPECT_EQ(pageCount(), 1);
    EXPECT_EQ(at(1).Text, QStringLiteral("后"));
    EXPECT_GT(after, 1);
}

TEST_F(ModelTexts, DeleteAllAsksOnceAndKeepsABackup) {
    pole({QStringLiteral("Z-12")}, 0);
    pole({QStringLiteral("N9")}, 1);
    pole({QStringLiteral("Z-12")}, 2);
    prompts.answers = {Answer::Yes};
    EXPECT_EQ(ModelTextCommand(cx, query(), ModelTextButton::DeleteAll), 2);
    EXPECT_EQ(heads().size(), 1u);
    EXPECT_FALSE(QDir(path(QStringLiteral("dell"))).entryList({QStringLiteral("*.del")}).isEmpty());
}

}  // namespace
