// Shared by the text filter tests: buffers made from strings, a reporter that records what it
// was told, a controller that stops a run after a number of questions, and XML round trips
// through factories that know the text filter types.
#pragma once

#include "ModelTestSupport.h"
#include "TestYield.h"
#include "TextFilterTypes.h"
#include "cQNFilter.h"
#include "iFilterController.h"
#include "iProgressReporter.h"

#include <memory>
#include <string>
#include <vector>

class RecordingReporter : public iProgressReporter {
public:
    void ProgressSetup(int32_t maximum, int32_t value, const std::string& text) override {
        Setups.push_back({maximum, value});
        Message = text;
    }
    void ProgressClear() override { ++Clears; }
    void ProgressStep(int32_t value, const std::string&) override { Steps.push_back(value); }
    void ProgressStep(int32_t value) override { Steps.push_back(value); }
    void ProgressStep() override {}

    bool untouched() const { return Setups.empty() && Clears == 0 && Steps.empty(); }

    std::vector<std::pair<int32_t, int32_t>> Setups;
    std::vector<int32_t> Steps;
    std::string Message;
    int Clears = 0;
};

// Answers true to the first `answers` questions and false from then on.
class StoppingController : public iFilterController {
public:
    explicit StoppingController(int answers) : Answers(answers) {}
    bool FilterContinue(cQNFilter*, int32_t position) override {
        Positions.push_back(position);
        return int(Positions.size()) <= Answers;
    }
    bool stopped() const { return int(Positions.size()) > Answers; }

    std::vector<int32_t> Positions;

private:
    int Answers;
};

// Makes the factories of the XML helpers know the text filter types.
inline void useTextFilterTypes() {
    static const bool registered = (RegisterTextFilterTypes(), true);
    (void)registered;
}

// A filter of type T written to XML and read back through the factories; the second writing
// must match the first byte for byte.
template <class T> std::shared_ptr<T> xmlRoundTrip(const std::shared_ptr<T>& filter) {
    useTextFilterTypes();
    return RoundTrip(filter).template ObjectAs<T>();
}

// A large text of lines in three line-break styles, with multi-byte characters in every line.
inline std::string largeText(int lines) {
    std::string text;
    const char* const breaks[] = {"\n", "\r", "\r\n"};
    for (int i = 0; i < lines; ++i)
        text += "the caf\xC3\xA9 cat sat on a mat " + std::to_string(i) + breaks[i % 3];
    return text;
}
