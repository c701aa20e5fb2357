// Invariant: "更新" from the library preview writes a template file only when the template
// holds a civil head and the user agreed, through a temporary file, with the panel's values in
// every civil head and the trench attributes kept whole; otherwise the file is byte for byte
// what it was.
#include "quantities/civil_library_update.h"

#include "civil_fixture.h"
#include "common/template_file.h"
#include "support/scripted_prompts.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

ElementList civilTemplate() {
    ElementList t;
    ElementRecord fileHead;
    fileHead.Text = "人孔-小号";
    fileHead.LineStyle = 4;
    fileHead.setPointCount(3);
    t.append(fileHead);
    t.append(civil::manhole(0, {1, 2, 3}, "", {}, 1));
    t.append(civil::line());
    t.append(civil::trench(0, {}, "?a?b?c", {}, 0));
    return t;
}

struct LibraryUpdateTest : ::testing::Test {
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    CivilPanels panels;
    QString path;

    void SetUp() override {
        path = dir.filePath("人孔-小号.mx");
        ASSERT_TRUE(WriteTemplateFile(path, civilTemplate(), 4, false));
        panels.Combo10.List = {"砖砌人孔[小号]", "砖砌人孔[中号]"};
        panels.Combo10.choose(1);
        panels.Combo11.List = {"排管[4孔]"};
        panels.Combo11.choose(0);
        panels.text13[0].Caption = "6.5";
        panels.text13[CivilField::TrenchVolume].Caption = "137.52";
        panels.Combo14[0].Text = "柏油路面";
        panels.Combo14[1].Text = "硬土";
        panels.Text17.Caption = "0.6";
    }
};

TEST_F(LibraryUpdateTest, WritesEveryCivilHeadAfterTheUserAgreed) {
    ElementList buffer = civilTemplate();
    prompts.answers = {Answer::Yes};
    ASSERT_EQ(UpdateLibraryTemplate(panels, buffer, path, prompts), LibraryUpdateOutcome::Written);
    EXPECT_EQ(prompts.shown[0].title, "请选择");
    const LoadedTemplate back = LoadTemplateFile(path);
    ASSERT_TRUE(back.ok) << back.error.toStdString();
    EXPECT_EQ(back.records[2].Params[0], 1.0);
    EXPECT_EQ(back.records[2].Params[2], 6.5);
    EXPECT_EQ(back.records[4].Params[0], 0.0);
    EXPECT_EQ(back.records[4].Params[3], 137.52);
    EXPECT_TRUE(back.records[4].Text.endsWith(QStringLiteral("?柏油路面?硬土?0.6")));
    EXPECT_EQ(buffer[2].Params[2], 6.5) << "the preview shows what was written";
}

TEST_F(LibraryUpdateTest, LeavesTheFileAloneWhenNothingMayBeWritten) {
    const QByteArray before = bytesOf(path);
    // Declined.
    ElementList buffer = civilTemplate();
    prompts.answers = {Answer::No};
    EXPECT_EQ(UpdateLibraryTemplate(panels, buffer, path, prompts), LibraryUpdateOutcome::Declined);
    // A template without a civil head is never rewritten, and nobody is asked.
    ElementList plain;
    plain.append(civilTemplate()[1]);
    plain.append(civil::line());
    EXPECT_EQ(UpdateLibraryTemplate(panels, plain, path, prompts), LibraryUpdateOutcome::NoCivilHead);
    // A typed type name the list does not hold.
    panels.Combo10.Text = "不存在的人孔";
    EXPECT_EQ(UpdateLibraryTemplate(panels, buffer, path, prompts), LibraryUpdateOutcome::Refused);
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_EQ(buffer.Items, civilTemplate().Items);
    EXPECT_EQ(prompts.shown.size(), 3u);
}

TEST_F(LibraryUpdateTest, AFailedWriteSaysSoAndKeepsThePreview) {
    // A folder that cannot be made: a file stands where it should be.
    QFile blocker(dir.filePath("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ElementList buffer = civilTemplate();
    prompts.answers = {Answer::Yes};
    EXPECT_EQ(UpdateLibraryTemplate(panels, buffer, dir.filePath("blocked/人孔-小号.mx"), prompts),
              LibraryUpdateOutcome::WriteFailed);
    EXPECT_TRUE(prompts.shown.back().text.contains(QStringLiteral("写入失败")));
    EXPECT_EQ(buffer.Items, civilTemplate().Items);
}

}  // namespace
