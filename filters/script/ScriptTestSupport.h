// Shared by the script filter tests: services that record the boxes and answer them, and one run
// of a script over a text.
#pragma once

#include "core/text/TestYield.h"
#include "core/text/osMemoryBlock.h"
#include "filters/model/ModelTestSupport.h"
#include "filters/script/cQNFBasicScript.h"
#include "filters/script/iBasicScriptServices.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// Stands in for the program's script services: calls are recorded in order, and answers come from
// fields that a test sets beforehand.
class FakeScriptServices : public iBasicScriptServices {
public:
    void ShowMessage(const std::string& message, const std::string& title) override {
        Messages.push_back(message);
        Titles.push_back(title);
    }
    // Prompts join the same two lists as messages, so Messages[i] and Titles[i] belong to one box
    // and the order across both kinds is kept.
    std::string AskInput(const std::string& prompt, const std::string& title) override {
        Messages.push_back(prompt);
        Titles.push_back(title);
        return InputAnswer;
    }
    bool AskOpenUrl(const std::string& message, const std::string& url) override {
        // The question is recorded whatever the answer; AllowOpen starts false, so a test must set
        // it to have the caller told yes.
        Questions.push_back(message);
        QuestionUrls.push_back(url);
        return AllowOpen;
    }
    void OpenUrl(const std::string& url) override { Opened.push_back(url); }
    Variant GetPreference(const std::string& key) override {
        if (PreferencesFail)
            throw RuntimeException(0, "no preferences");
        const auto found = Preferences.find(key);
        // A key the test did not set gives an empty Variant, not an error; PreferencesFail is what
        // makes the lookup throw.
        return found == Preferences.end() ? Variant() : found->second;
    }
    void FilterUsed(const std::string& name) override { Used.push_back(name); }

    std::vector<std::string> Messages; // printed texts and input prompts
    std::vector<std::string> Titles;
    std::string InputAnswer;
    std::vector<std::string> Questions;
    std::vector<std::string> QuestionUrls;
    bool AllowOpen = false;
    std::vector<std::string> Opened;
    std::map<std::string, Variant> Preferences;
    bool PreferencesFail = false;
    std::vector<std::string> Used;

private:
    // Declared after the lists, so it is constructed once they exist and destroyed before they
    // are.
    const ServiceSlot<iBasicScriptServices>::Scoped installed_{BasicScriptServices::Slot, this};
};

inline std::shared_ptr<cQNFBasicScript> scriptFilter(const std::string& name,
                                                     const std::string& script) {
    auto filter = std::make_shared<cQNFBasicScript>();
    filter->SetName(name);
    filter->SetScript(script);
    return filter;
}

// What one Apply left.
struct ScriptRun {
    std::string Text;
    int32_t Start;
    int32_t Finish;
    int32_t Cursor;
};

// The offsets are copies, so a caller sees what Apply left in them only through the result. An
// exception from Apply passes through, and then there is no result.
inline ScriptRun applyScript(cQNFBasicScript& filter, const std::string& text, int32_t start,
                             int32_t finish, int32_t cursor, iProgressReporter& reporter) {
    const auto block = textBlock(text);
    filter.Apply(*block, start, finish, cursor, reporter);
    return {textOf(*block), start, finish, cursor};
}

inline ScriptRun applyScript(cQNFBasicScript& filter, const std::string& text, int32_t start,
                             int32_t finish, int32_t cursor = 0) {
    // This reporter is gone on return; a test that looks at the progress passes its own to the
    // other overload.
    RecordingReporter reporter;
    return applyScript(filter, text, start, finish, cursor, reporter);
}
