// For the document window's file tests: a file chooser answered from a queue, the encodings of
// the run set by name, and files written and read whole.
#pragma once

#include "app/application/PreferencesExt.h"
#include "app/application/Vorlane.h"
#include "ui/editor/document/DocumentFileDialogs.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

// Takes over the file choosers for as long as it lives; opening and saving draw on the same queue,
// so answers must be queued in the order the dialogs will come.
class ScriptedFileDialogs : public DocumentFileDialogs::iFilePresenter {
public:
    // A nullopt in the queue plays a user who cancels.
    std::deque<std::optional<std::filesystem::path>> answers;
    std::vector<std::string> titles;

    std::optional<std::filesystem::path> OpenFile(const std::string& title) override {
        return next(title);
    }
    std::optional<std::filesystem::path> SaveFile(const std::string& title,
                                                  const std::string&) override {
        return next(title);
    }

private:
    std::optional<std::filesystem::path> next(const std::string& title) {
        titles.push_back(title);
        // An unexpected dialog fails the test but still answers as a cancel, so the code under
        // test runs on instead of waiting for a user.
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected file dialog " << title;
            return std::nullopt;
        }
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // Declared last, so the queue and the titles exist before the presenter can be called and
    // outlive its installation.
    const ServiceSlot<DocumentFileDialogs::iFilePresenter>::Scoped installed_{
        DocumentFileDialogs::PresenterSlot, this};
};

// Publishes once, after both preferences are set, so the application takes them up together.
inline void SetFileEncodings(Vorlane& app, const std::string& open, const std::string& save) {
    PreferencesExt::SetPreference("DefaultOpenFileEncoding", open);
    PreferencesExt::SetPreference("DefaultSaveFileEncoding", save);
    app.PublishPreferences();
}

// Binary mode keeps line ends as given, and an existing file is replaced.
inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Stream buffer iterators keep white space; a file that cannot be opened reads as empty.
inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
