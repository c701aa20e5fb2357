// Invariant: the model combo replaces a placed template only by another model, takes the
// new model's label text, and offers the models of the placed template's own sub-folder.
#include "editing/editing_state.h"
#include "templates_fixture.h"

#include "editing/selection.h"
#include "templates/template_change.h"

namespace {

// Plays the model combo of the label editor on a placed pole. placedPole() writes the library,
// places and selects a Z-12 group, and sets the editor to match; choose() then hands the editor's
// fields to Combo2_Click, which writes its results back into them. Replacements are recorded in
// services.replaced, so a test can tell a real replacement from a mere change of the label.
// placedPole() has to run before choose(), because the handler works on the selection and the
// library it sets up.
struct ModelCombo : TemplatesFixture {
    // The text editor on the label: its text and caret, and the template it edits the label of.
    struct Editor {
        QString label;
        int caret = 0;
        QString templateName, templateText;
        int templateHead = 0;
    } editor;
    int headIndex = 0;
    // The user chooses `model` in the list (or the list shows a text no entry names).
    void choose(const QString& model) {
        Combo2_Click(cx, ts,
                     {model, editor.label, editor.caret, editor.templateName, editor.templateText, editor.templateHead},
                     services);
    }
    void placedPole() {
        writeTemplate(QStringLiteral("元素/1.杆型/Z-12.mx"),
                      templateList(QStringLiteral("Z-12"), {materialHead(QStringLiteral("Z-12,普通土,,GT007,1G,0"), 3),
                                                            circle({0, 0}, 150), text(QStringLiteral("Z-12"), {0, 0}, 4)}));
        // The label text differs from the model name on purpose, so that a test can tell which of
        // the two reached the editor.
        writeTemplate(QStringLiteral("元素/1.杆型/NJ-12／2.mx"),
                      templateList(QStringLiteral("NJ-12/2"), {materialHead(QStringLiteral("NJ-12/2,普通土,,GT007,1G,0"), 3),
                                                               circle({0, 0}, 150), text(QStringLiteral("耐张NJ"), {0, 0}, 4)}));
        writeElement(QStringLiteral("元素/3.设备/变台.mx"), QStringLiteral("变台"));
        headIndex = add(materialHead(QStringLiteral("Z-12,普通土,,GT007,1G,0"), 3));
        add(circle({5000, 5000}, 150));
        const int label = add(text(QStringLiteral("Z-12"), {5200, 5300}, 4));
        closeGroup(headIndex);
        // Clearing first makes the selection exactly the pole's three records: head, circle and
        // label.
        ClearSelection(ed);
        AppendPageRange(cx, headIndex, label);
        editor.templateHead = headIndex;
        ed.PickedCompositePosition = 3;
        editor.templateName = QStringLiteral("Z-12");
    }
};

TEST_F(ModelCombo, TheSameModelChangesNothing) {
    placedPole();
    choose(QStringLiteral("Z-12"));
    EXPECT_TRUE(services.replaced.empty());
    // placedPole() leaves the editor's label empty, so this shows that the chosen name is put into
    // the label even when nothing is replaced.
    EXPECT_EQ(editor.label, QStringLiteral("Z-12"));
}

TEST_F(ModelCombo, AnotherModelReplacesThePlacedTemplate) {
    placedPole();
    choose(QStringLiteral("NJ-12/2"));
    ASSERT_EQ(services.replaced.size(), 1u);
    EXPECT_EQ(services.replaced[0].head, headIndex);
    EXPECT_EQ(services.replaced[0].oldName, QStringLiteral("Z-12"));
    EXPECT_EQ(services.replaced[0].newName, QStringLiteral("NJ-12/2"));
    EXPECT_EQ(editor.label, QStringLiteral("耐张NJ"));
    EXPECT_EQ(editor.caret, 4) << "the caret at the end of the new label";
    EXPECT_EQ(editor.templateText, QStringLiteral("耐张NJ"));
    EXPECT_EQ(editor.templateName, QStringLiteral("NJ-12/2"));
    // The work element ends up as a text, not as the head or the circle that the new template also
    // holds.
    EXPECT_EQ(doc.WorkElement.Kind, ElementKind::Text);
}

TEST_F(ModelCombo, AReplacementThatFailsLeavesTheLabelAndTheNames) {
    placedPole();
    // Both texts are filled beforehand because placedPole() leaves them empty; only then can the
    // checks below show that they were kept.
    editor.label = QStringLiteral("Z-12");
    editor.templateText = QStringLiteral("Z-12");
    services.replaceSucceeds = false;
    choose(QStringLiteral("NJ-12/2"));
    // The attempt is still recorded, so the handler did ask for the replacement and held back its
    // own changes when that failed.
    ASSERT_EQ(services.replaced.size(), 1u);
    EXPECT_EQ(editor.label, QStringLiteral("Z-12"));
    EXPECT_EQ(editor.templateText, QStringLiteral("Z-12"));
    EXPECT_EQ(editor.templateName, QStringLiteral("Z-12"));
}

TEST_F(ModelCombo, TheSameModelWithASlashIsNotAnotherModel) {
    placedPole();
    editor.templateName = QStringLiteral("NJ-12／2");   // as the label editor keeps it
    // The two spellings differ only in the slash, full-width against plain, and must compare as
    // equal; otherwise the template would be replaced by itself.
    choose(QStringLiteral("NJ-12/2"));
    EXPECT_TRUE(services.replaced.empty());
}

TEST_F(ModelCombo, ALabelThatIsNotATemplateOnlyTakesTheName) {
    placedPole();
    // The selection moves to a lone text while the editor still carries the pole's head and name.
    // Those leftovers must not lead to a replacement, although the chosen model exists in the
    // library.
    ClearSelection(ed);
    const int plain = add(text(QStringLiteral("旧"), {0, 0}));
    AppendPageRange(cx, plain, plain);
    choose(QStringLiteral("NJ-12／2"));
    EXPECT_EQ(editor.label, QStringLiteral("NJ-12/2"));
    EXPECT_TRUE(services.replaced.empty());
}

TEST_F(ModelCombo, AModelTheLibraryLacksKeepsTheNameAsLabel) {
    placedPole();
    // The buffer is filled with another template first. The look-up finds nothing, so a handler
    // that read the label from the buffer anyway would yield "旧标签" instead of the chosen name.
    ts.TemplateBuffer = templateList(QStringLiteral("old"), {text(QStringLiteral("旧标签"), {0, 0}, 4)});
    choose(QStringLiteral("无此型号"));
    EXPECT_EQ(editor.label, QStringLiteral("无此型号"));
}

}  // namespace
