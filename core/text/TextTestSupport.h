// For the tests of the text core: a recording progress reporter, the messages of the boxes
// shown, and whole-file reads and writes.
#pragma once

#include "ScriptedDialogs.h"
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

// The messages of the boxes shown so far.
inline std::vector<std::string> messagesShown(const ScriptedDialogs& dialogs) {
    std::vector<std::string> messages;
    for (const auto& box : dialogs.shown)
        messages.push_back(box.message);
    return messages;
}

inline void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
