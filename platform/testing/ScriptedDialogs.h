// A dialog presenter for tests: installs itself while it lives (and puts back the presenter it
// replaced when it goes, so a test's own can live inside a fixture's), records every box it is
// asked for and answers from queues that the test fills. A box asked for with no answer queued
// fails the test and is answered as if closed.
#pragma once

#include "common/CommonDialogs.h"

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class ScriptedDialogs : public CommonDialogs::iDialogPresenter {
public:
    struct Shown {
        std::string kind; // "Msg", "YN", "NY", "SDC", "Choice", "Folder" or
                          // "Optional"
        std::string title;
        std::string message; // the text of "Msg", the prompt of "Folder"
        std::string explanation;
        int32_t icon = 0;
        bool onMainFiber = false;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    std::vector<Shown> shown;
    std::deque<int32_t> answers; // for YN, NY, SDC and Choice
    std::deque<CommonDialogs::NoticeAnswer> notices;
    std::deque<std::optional<std::filesystem::path>> folders;

    // The texts of the boxes shown so far, in order.
    std::vector<std::string> Messages() const;

    void MsgDialog(const std::string& text) override;
    int32_t YNDialog(const std::string& title, const std::string& message,
                     const std::string& explanation, int32_t icon) override;
    int32_t NYDialog(const std::string& title, const std::string& message,
                     const std::string& explanation, int32_t icon) override;
    int32_t SDCDialog(const std::string& title, const std::string& message,
                      const std::string& explanation, int32_t icon) override;
    int32_t ChoiceDialog(const std::string& title, const std::string& message,
                         const std::string& explanation, int32_t icon, const std::string& action,
                         const std::string& alternate) override;
    std::optional<std::filesystem::path>
    FolderDialog(const std::string& title, const std::string& prompt,
                 const std::optional<std::filesystem::path>& initial) override;
    CommonDialogs::NoticeAnswer OptionalMsgDialog(const std::string& title,
                                                  const std::string& message,
                                                  const std::string& explanation,
                                                  int32_t icon) override;

private:
    void record(const char* kind, const std::string& title, const std::string& message,
                const std::string& explanation, int32_t icon);
    template <class T> T next(std::deque<T>& queue, T closed);

    CommonDialogs::iDialogPresenter* previous_;
};
