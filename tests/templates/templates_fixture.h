// The program folder's fixture (see program_folder_fixture.h) with the library state, and
// services that record what they were asked.
#pragma once

#include "program_folder_fixture.h"

#include "templates/templates_state.h"

struct RecordingServices final : TemplateServices {
    int measured = 0;
    struct Replace {
        int head;
        QString oldName, newName;
    };
    std::vector<Replace> replaced;
    std::vector<std::pair<int, int>> symbolRuns;
    std::vector<int> subTools;
    int makingForms = 0;

    void MeasureTextElement(ElementRecord& text) override {
        ++measured;
        FakeMeasure(text);
    }
    bool replaceSucceeds = true;
    bool ReplaceTemplate(EditorContext&, int headIndex, const QString& oldName, const QString& newName) override {
        replaced.push_back({headIndex, oldName, newName});
        return replaceSucceeds;
    }
    void ReplaceSymbols(EditorContext&, int first, int last) override { symbolRuns.emplace_back(first, last); }
    void SelectSubTool(EditorContext&, int index) override { subTools.push_back(index); }
    void OpenTemplateMakingForm(EditorContext&) override { ++makingForms; }
};

struct TemplatesFixture : ProgramFolderFixture {
    QuickPlacing placing;   // quick drawing's, which the templates are handed
    TemplatesState ts{placing};
    RecordingServices services;

    TemplatesFixture() { ts.AppDir = dir.path(); }
};
