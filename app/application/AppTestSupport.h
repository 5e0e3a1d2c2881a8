// A window layer for tests that opens nothing and records, in order, each call that would open
// or show something; the introduction answers as the test sets.
#pragma once

#include "iEditorFilters.h"
#include "iAppWindows.h"

#include <string>
#include <vector>

struct RecordingWindows : iAppWindows {
    std::vector<iEditorWindow*> GetAllEditors() override { return {}; }
    void SetBusyCursor(bool) override {}
    iEditorFilters* GetFrontNonFloaterEditor() override { return frontEditor; }
    std::vector<std::string> UserSelectFilter(const std::string&, const std::string&,
                                              int selectionType) override {
        calls.push_back("UserSelectFilter " + std::to_string(selectionType));
        return selection;
    }
    bool RunIntroduction() override {
        calls.push_back("RunIntroduction");
        return introductionFinished;
    }
    void CreateGlobalFilterPalette() override { calls.push_back("CreateGlobalFilterPalette"); }
    void OpenGlobalFilterPalette() override { calls.push_back("OpenGlobalFilterPalette"); }
    void UserNewTextEditor() override { calls.push_back("UserNewTextEditor"); }
    void UserOpenFile(bool anyType) override {
        calls.push_back(anyType ? "UserOpenFile any" : "UserOpenFile");
    }
    void UserOpenClipboard() override { calls.push_back("UserOpenClipboard"); }
    void MinimizeAllDocuments() override { calls.push_back("MinimizeAllDocuments"); }
    void ShowVersionNotes() override { calls.push_back("ShowVersionNotes"); }
    void ShowReadyEditor() override { calls.push_back("ShowReadyEditor"); }
    void OpenFileInEditor(const std::filesystem::path& file) override {
        calls.push_back("OpenFileInEditor " + file.string());
    }
    void OpenDocuments(const std::vector<std::filesystem::path>& files, bool print) override {
        std::string call = print ? "PrintDocuments" : "OpenDocuments";
        for (const auto& file : files)
            call += " " + file.string();
        calls.push_back(call);
    }

    std::vector<std::string> calls;
    std::vector<std::string> selection;
    bool introductionFinished = true;
    iEditorFilters* frontEditor = nullptr;
};
