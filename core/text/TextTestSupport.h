// For the tests of the text core: a recording progress reporter and error dialog, and
// whole-file reads and writes.
#pragma once

#include "CommonDialogs.h"
#include "TestErrors.h"
#include "iProgressReporter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class RecordingReporter : public iProgressReporter {
public:
    void ProgressSetup(int32_t maximum, int32_t value, const std::string& message) override {
        calls.push_back("setup " + std::to_string(maximum) + " " + std::to_string(value) + " " +
                        message);
    }
    void ProgressClear() override { calls.push_back("clear"); }
    void ProgressStep(int32_t value, const std::string& message) override {
        calls.push_back("step " + std::to_string(value) + " " + message);
    }
    void ProgressStep(int32_t value) override { calls.push_back("step " + std::to_string(value)); }
    void ProgressStep() override { calls.push_back("step"); }

    std::vector<std::string> calls;
};

// Answers the error dialogs shown while it lives, recording "number message".
class RecordingDialogs : public CommonDialogs::iDialogPresenter {
public:
    RecordingDialogs() { CommonDialogs::SetPresenter(this); }
    ~RecordingDialogs() override { CommonDialogs::SetPresenter(nullptr); }
    void ErrorDialog(int32_t number, const std::string& message) override {
        shown.push_back(std::to_string(number) + " " + message);
    }

    std::vector<std::string> shown;
};

inline void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
