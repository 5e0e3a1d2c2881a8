// The stock dialogs and the application's reporter of a run without windows: messages go to
// standard error, and every question is answered as a closed box would answer it (no, cancel), so
// nothing irreversible happens. Messages may be held back for a time, then shown or dropped.
#pragma once

#include "app/application/iAppReporter.h"
#include "common/CommonDialogs.h"

#include <string>
#include <vector>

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

    // Messages wait from here until ShowHeld; those still waiting when the presenter ends are
    // dropped.
    void Hold();
    // The messages that waited, in order; later ones are shown at once.
    void ShowHeld();

private:
    void show(const std::string& title, const std::string& message);

    bool holding_ = false;
    std::vector<std::string> held_;
};
