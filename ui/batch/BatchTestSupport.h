// Shared by the batch window's tests: a batch window over the shipped filter set in temporary
// user folders, its dialogs answered by scripted answers, a folder of files the test writes, and
// small filters that do known things to a text or to the run.
#pragma once

#include "app/application/InstalledVorlane.h"
#include "app/prefs/PrefsTestSupport.h"
#include "common/Universals.h"
#include "core/text/osMemoryBlock.h"
#include "filters/text/ReplaceTextTestSupport.h"
#include "filters/text/cQNFReplaceText.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/threads/Threads.h"
#include "ui/base/xPushButton.h"
#include "ui/batch/cBatchEditor.h"
#include "ui/fields/cVLEditField.h"
#include "ui/lists/cObjectListBox.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

inline std::shared_ptr<cQNFReplaceText>
replaceFilter(const std::string& name, const std::string& find, const std::string& replace) {
    return MakeReplaceText({.Name = name, .Find = find, .Replace = replace, .CaseSensitive = true});
}

// Puts the line break it is given in front of its text.
class BreakFilter : public cQNFilter {
public:
    bool CanFilter() override { return true; }
    std::shared_ptr<cQNFilter> Clone() override { return std::make_shared<BreakFilter>(); }

protected:
    void applyRange(osMemoryBlock& text, int32_t& start, int32_t& finish, int32_t&,
                    iProgressReporter&) override {
        text.InsertText(Linebreak, start, start);
        finish += int32_t(Linebreak.size());
    }
};

// Appends "!" and, on the call that the shared counter reaches, runs the hook and then asks its
// controller whether to go on, as a long filter does between its steps.
class HookFilter : public cQNFilter {
public:
    HookFilter(std::shared_ptr<int> calls, int at, std::function<void()> hook)
        : calls_(std::move(calls)), at_(at), hook_(std::move(hook)) {}
    bool CanFilter() override { return true; }
    std::shared_ptr<cQNFilter> Clone() override {
        auto copy = std::make_shared<HookFilter>(calls_, at_, hook_);
        copy->SetName(GetName());
        return copy;
    }

protected:
    void applyRange(osMemoryBlock& text, int32_t& start, int32_t& finish, int32_t&,
                    iProgressReporter&) override {
        text.InsertText("!", finish, finish);
        finish += 1;
        if (++*calls_ == at_) {
            hook_();
            YieldTime(start);
        }
    }

private:
    std::shared_ptr<int> calls_;
    int at_;
    std::function<void()> hook_;
};

class BatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto libraries = folders.Root() / "Libraries";
        std::filesystem::create_directories(libraries);
        std::filesystem::copy_file(std::string(VORLANE_TESTDATA) +
                                       "/../../resources/Libraries/Original Filters.xml",
                                   libraries / "Original Filters.xml");
        app.LoadPreferences();
        app.OpenFilterServices();
        window = newWindow();
    }
    void TearDown() override {
        Threads::StopAll();
        for (const auto& made : windows)
            delete made.data();
    }

    cBatchEditor* newWindow() {
        auto* made = new cBatchEditor();
        made->setAttribute(Qt::WA_DeleteOnClose);
        made->show();
        windows.emplace_back(made);
        return made;
    }

    // Runs the threads and events until the window is idle (bounded, so a fault fails).
    static bool waitIdle(cBatchEditor* target) {
        QPointer<cBatchEditor> watched(target);
        for (int pass = 0; pass < 100000 && watched && watched->GetIsBusy(); ++pass)
            Universals::Yield();
        return !watched || !watched->GetIsBusy();
    }
    bool waitIdle() { return waitIdle(window); }

    std::filesystem::path write(const std::string& name, const std::string& bytes) {
        const std::filesystem::path file = root() / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    static std::string read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    std::filesystem::path root() const { return dir.path().toStdString(); }

    // Lists the files and applies the filters without the question.
    void runOn(const std::vector<std::filesystem::path>& files, const VariantList& filters) {
        for (const auto& file : files)
            window->AddFile(file, true);
        window->cb_VerifyFilter()->setChecked(false);
        window->FilterApply(filters, false);
        ASSERT_TRUE(waitIdle());
    }
    std::vector<std::string> messages() const { return dialogs.Messages(); }
    // The files of the list's selected rows.
    std::vector<std::filesystem::path> selected() { return window->GetSelectedFiles(); }

    TemporaryUserFolders folders;
    InstalledVorlane app;
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    std::vector<QPointer<cBatchEditor>> windows;
    cBatchEditor* window = nullptr;
};

inline bool runningAsRoot() {
    return ::geteuid() == 0;
}
