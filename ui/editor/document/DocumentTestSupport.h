// Shared by the document window's tests: a window in temporary user folders with scripted
// dialogs, runs of the cooperative threads until the window is idle, and the window's undo
// files.
#pragma once

#include "app/application/AppTestSupport.h"
#include "app/application/InstalledVorlane.h"
#include "app/application/VorlanePreferences.h"
#include "app/prefs/PrefsTestSupport.h"
#include "common/Universals.h"
#include "core/text/streams/ReplacementFile.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/threads/Threads.h"
#include "ui/editor/document/cTextFileEditor.h"
#include "ui/editor/tasks/TaskTestSupport.h"

#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class DocumentTest : public ::testing::Test {
protected:
    DocumentTest() { app.UseServices({.Reporter = &TestReporter()}); }
    void SetUp() override {
        app.LoadPreferences();
        window = std::make_unique<cTextFileEditor>();
    }
    void TearDown() override {
        Threads::StopAll();
        ReplacementFile::SetFaultHook(nullptr);
        VorlanePreferences::UndoLimit = 100;
        // Whatever a test left unsaved is dropped without the close question.
        if (window) {
            window->MakeClean();
            window->close();
        }
    }

    // Runs the threads until the window is idle (bounded, so a fault fails instead of hangs).
    bool waitIdle() {
        for (int pass = 0; pass < 100000 && window->GetIsBusy(); ++pass)
            Universals::Yield();
        return !window->GetIsBusy();
    }
    std::string text() { return window->GetText(0, window->GetTextByteSize()); }
    // A new window holding text, with its "Original" point.
    void open(const std::string& content) {
        window->SetText(content);
        window->PostOriginal();
        ASSERT_TRUE(waitIdle());
    }
    void apply(std::shared_ptr<cQNFilter> filter, int32_t start, int32_t finish,
               const std::string& name = "Filter") {
        ASSERT_TRUE(
            FilterTestTask::Post(window->GetDocument(), std::move(filter), start, finish, name));
        ASSERT_TRUE(waitIdle());
    }
    void undo() {
        window->UserUndo();
        ASSERT_TRUE(waitIdle());
    }
    void redo() {
        window->UserRedo();
        ASSERT_TRUE(waitIdle());
    }
    std::vector<std::string> names() {
        std::vector<std::string> names;
        window->hmGetHistoryNames(names);
        return names;
    }
    std::filesystem::path historyFolder() const {
        return folders.Root() / "cache" / "Kelmorn Works" / "Vorlane" / "Undo Cache" /
               window->GetUUID();
    }
    std::vector<std::filesystem::path> undoFiles() {
        if (window)
            settleUndoFiles(window->GetHistory());
        return undoFilesIn(historyFolder());
    }
    std::vector<std::string> messages() const { return dialogs.Messages(); }

    TemporaryUserFolders folders;
    InstalledVorlane app;
    ScriptedDialogs dialogs;
    std::unique_ptr<cTextFileEditor> window;
};
