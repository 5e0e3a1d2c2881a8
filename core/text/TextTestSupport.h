// For the tests of the text core: the recording progress reporter, the messages of the boxes
// shown, and whole-file reads and writes.
#pragma once

#include "common/Result.h"
#include "core/interfaces/iProgressReporter.h"
#include "core/text/TestErrors.h"
#include "platform/testing/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

// Records every call in order as text, and the setups, steps, clears and last message apart.
class RecordingReporter : public iProgressReporter {
public:
    void ProgressSetup(int32_t maximum, int32_t value, const std::string& message) override {
        calls.push_back("setup " + std::to_string(maximum) + " " + std::to_string(value) + " " +
                        message);
        Setups.push_back({maximum, value});
        Message = message;
    }
    void ProgressClear() override {
        calls.push_back("clear");
        ++Clears;
    }
    void ProgressStep(int32_t value, const std::string& message) override {
        calls.push_back("step " + std::to_string(value) + " " + message);
        Steps.push_back(value);
    }
    void ProgressStep(int32_t value) override {
        calls.push_back("step " + std::to_string(value));
        Steps.push_back(value);
    }
    void ProgressStep() override { calls.push_back("step"); }

    bool untouched() const { return calls.empty(); }

    std::vector<std::string> calls;
    std::vector<std::pair<int32_t, int32_t>> Setups;
    std::vector<int32_t> Steps;
    std::string Message;
    int Clears = 0;
};

// The messages of the boxes shown so far.
// A file function's failure, its number and its message with a blank between, so that one
// assertion holds both (the error box shows the message alone); empty when it succeeded.
template <class T> std::string failureText(const Result<T>& result) {
    return result ? std::string()
                  : std::to_string(result.Failure->Number) + " " + result.Failure->Message;
}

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
