// Shared by the tests of the document with no widget and no view: an owner that keeps the busy
// state and the modified mark and hands its tasks' ends to the document, runs of the cooperative
// threads until the owner is idle, and the document's undo files.
#pragma once

#include "app/application/VorlanePreferences.h"
#include "app/prefs/PrefsTestSupport.h"
#include "common/CommonDialogs.h"
#include "common/Universals.h"
#include "core/interfaces/iProgressReporter.h"
#include "core/text/streams/ReplacementFile.h"
#include "platform/runtime/RuntimeException.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/threads/Threads.h"
#include "ui/editor/model/TextDocument.h"
#include "ui/editor/model/iDocumentOwner.h"
#include "ui/editor/tasks/TaskTestSupport.h"
#include "ui/editor/tasks/cFileEditor_Task.h"
#include "ui/interfaces/iThreadController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The owner a document has when no window shows it. Failures are kept as "number message".
class PlainDocumentOwner : public iDocumentOwner,
                           public iThreadController,
                           public iProgressReporter {
public:
    bool GetIsBusy() const override { return Busy; }
    void SetIsBusy(bool busy) override {
        Busy = busy;
        Stop = false;
    }
    void MakeDirty() override { Dirty = true; }
    void MakeClean() override { Dirty = false; }
    void FileAdopted(const std::filesystem::path& file) override { File = file; }
    std::optional<std::filesystem::path> DocumentFile() const override { return File; }
    iThreadController& TaskController() override { return *this; }
    iProgressReporter& TaskReporter() override { return *this; }
    // Kept, and shown as a window shows it, through the program's dialogs.
    void ShowMessage(const std::string& text) override {
        Shown.push_back(text);
        CommonDialogs::MsgDialog(text);
    }
    // Kept; answered from WrapAnswers in order, No once they are used up.
    bool AskToWrapSearch(const std::string& question) override {
        Asked.push_back(question);
        if (WrapAnswers.empty())
            return false;
        const bool answer = WrapAnswers.front();
        WrapAnswers.erase(WrapAnswers.begin());
        return answer;
    }

    bool ThreadGetStop(Thread&) override { return Stop; }
    void ThreadStart(Thread&) override { Busy = true; }
    void ThreadFinish(Thread& thread) override {
        Busy = false;
        if (auto* task = dynamic_cast<cFileEditor_Task*>(&thread); task && Document)
            Document->TaskFinished(*task);
    }
    void ThreadException(Thread&, const RuntimeException& error) override {
        Failures.push_back(std::to_string(error.ErrorNumber) + " " + error.Message());
    }

    void ProgressSetup(int32_t, int32_t, const std::string&) override {}
    void ProgressClear() override {}
    void ProgressStep(int32_t, const std::string&) override {}
    void ProgressStep(int32_t) override {}
    void ProgressStep() override {}

    TextDocument* Document = nullptr;
    bool Busy = false;
    bool Stop = false;
    bool Dirty = false;
    std::optional<std::filesystem::path> File;
    std::vector<std::string> Failures;
    // The messages the document had the owner show, and the questions it had it ask.
    std::vector<std::string> Shown;
    std::vector<std::string> Asked;
    std::vector<bool> WrapAnswers;
};

class TextDocumentTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override {
        Threads::StopAll();
        close();
        ReplacementFile::SetFaultHook(nullptr);
        VorlanePreferences::UndoLimit = 100;
    }

    // A new empty document, with a new owner, in the temporary cache.
    void reset() {
        close();
        dialogs.shown.clear();
        std::error_code error;
        std::filesystem::create_directories(undoCache(), error);
        owner = std::make_unique<PlainDocumentOwner>();
        document = std::make_unique<TextDocument>(*owner, undoCache(), "Document");
        owner->Document = document.get();
    }
    // Disposes the history, as a window does when it closes.
    void close() {
        if (document)
            document->ClearHistory();
        document.reset();
    }
    std::filesystem::path undoCache() const {
        return folders.Root() / "cache" / "Kelmorn Works" / "Vorlane" / "Undo Cache";
    }
    std::filesystem::path historyFolder() const { return undoCache() / "Document"; }

    // Runs the threads until the owner is idle (bounded, so a fault fails instead of hangs).
    bool waitIdle() {
        for (int pass = 0; pass < 100000 && owner->Busy; ++pass)
            Universals::Yield();
        return !owner->Busy;
    }
    std::string text() { return document->GetText(0, document->GetTextByteSize()); }
    // The document's text as the keys edit it.
    TextBuffer& buffer() { return document->GetBuffer(); }
    // A document holding text, with its "Original" point.
    void open(const std::string& content) {
        document->SetText(content);
        document->PostOriginal();
        ASSERT_TRUE(waitIdle());
    }
    void apply(std::shared_ptr<cQNFilter> filter, int32_t start, int32_t finish,
               const std::string& name = "Filter") {
        ASSERT_TRUE(FilterTestTask::Post(*document, std::move(filter), start, finish, name));
        ASSERT_TRUE(waitIdle());
    }
    void undo() {
        document->UserUndo();
        ASSERT_TRUE(waitIdle());
    }
    void redo() {
        document->UserRedo();
        ASSERT_TRUE(waitIdle());
    }
    std::vector<std::string> names() {
        std::vector<std::string> names;
        document->hmGetHistoryNames(names);
        return names;
    }
    std::vector<std::filesystem::path> undoFiles() {
        if (document)
            settleUndoFiles(document->GetHistory());
        return undoFilesIn(historyFolder());
    }
    std::vector<std::string> messages() const { return dialogs.Messages(); }

    TemporaryUserFolders folders;
    ScriptedDialogs dialogs;
    std::unique_ptr<PlainDocumentOwner> owner;
    std::unique_ptr<TextDocument> document;
};
