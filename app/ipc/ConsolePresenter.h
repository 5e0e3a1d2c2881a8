// The stock dialogs and the application's reporter of a run without windows: messages go to
// standard error, and every question is answered as a closed box would answer it (no, cancel), so
// nothing irreversible happens.
#pragma once

#include "app/application/iAppReporter.h"
#include "common/CommonDialogs.h"

class ConsolePresenter : public CommonDialogs::iDialogPresenter, public iAppReporter {
public:
    void ShowMessage(const std::string& text) override;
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
};
