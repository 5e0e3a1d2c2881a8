/*
 * Each dialog method first records the box and then, apart from MsgDialog, which returns nothing,
 * takes the front answer of a queue. The YN, NY, SDC and Choice boxes share one queue, so a test
 * fills it in the order the boxes appear, whatever their kind.
 */
#include "platform/testing/ScriptedDialogs.h"

#include "common/CommonDialogsPresenter.h"

#include "platform/threads/Threads.h"

#include <gtest/gtest.h>

// The previous presenter is read before this one is installed, so that the destructor can put it
// back. Nested instances have to end in reverse order, or a destroyed one could be installed
// again.
ScriptedDialogs::ScriptedDialogs() : previous_(CommonDialogs::PresenterSlot.Get()) {
    CommonDialogs::PresenterSlot.Install(this);
}

ScriptedDialogs::~ScriptedDialogs() {
    CommonDialogs::PresenterSlot.Install(previous_);
}

std::vector<std::string> ScriptedDialogs::Messages() const {
    std::vector<std::string> texts;
    for (const Shown& box : shown)
        texts.push_back(box.message);
    return texts;
}

// The last field is true when Threads::Current() gives null at the moment of the call.
void ScriptedDialogs::record(const char* kind, const std::string& title, const std::string& message,
                             const std::string& explanation, int32_t icon) {
    shown.push_back({kind, title, message, explanation, icon, Threads::Current() == nullptr});
}

// Relies on record having run first, because the failure text reads shown.back(). ADD_FAILURE does
// not stop the test, so the caller goes on with closed. With answers holding only 1, a first YN
// box gets 1 and a second fails and gets 0.
template <class T> T ScriptedDialogs::next(std::deque<T>& queue, T closed) {
    if (queue.empty()) {
        ADD_FAILURE() << "no answer scripted for a " << shown.back().kind << " box";
        return closed;
    }
    T answer = queue.front();
    queue.pop_front();
    return answer;
}

void ScriptedDialogs::MsgDialog(const std::string& text) {
    record("Msg", "", text, "", 0);
}

int32_t ScriptedDialogs::YNDialog(const std::string& title, const std::string& message,
                                  const std::string& explanation, int32_t icon) {
    record("YN", title, message, explanation, icon);
    return next(answers, 0);
}

int32_t ScriptedDialogs::NYDialog(const std::string& title, const std::string& message,
                                  const std::string& explanation, int32_t icon) {
    record("NY", title, message, explanation, icon);
    return next(answers, 0);
}

int32_t ScriptedDialogs::SDCDialog(const std::string& title, const std::string& message,
                                   const std::string& explanation, int32_t icon) {
    record("SDC", title, message, explanation, icon);
    return next(answers, 0);
}

// The last two texts are dropped, so a test cannot check them through shown.
int32_t ScriptedDialogs::ChoiceDialog(const std::string& title, const std::string& message,
                                      const std::string& explanation, int32_t icon,
                                      const std::string&, const std::string&) {
    record("Choice", title, message, explanation, icon);
    return next(answers, 0);
}

std::optional<std::filesystem::path>
ScriptedDialogs::FolderDialog(const std::string& title, const std::string& prompt,
                              const std::optional<std::filesystem::path>& initial) {
    record("Folder", title, prompt, initial ? initial->string() : "", 0);
    return next(folders, std::optional<std::filesystem::path>());
}

CommonDialogs::NoticeAnswer ScriptedDialogs::OptionalMsgDialog(const std::string& title,
                                                               const std::string& message,
                                                               const std::string& explanation,
                                                               int32_t icon) {
    record("Optional", title, message, explanation, icon);
    return next(notices, CommonDialogs::NoticeAnswer::Closed);
}
