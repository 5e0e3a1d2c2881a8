// Shows the stock dialogs as application-modal QMessageBox and QFileDialog boxes. Escape and
// closing a box never confirm: questions answer "No" or "Cancel", and a notice that can be
// switched off is only closed.
#pragma once

#include "common/CommonDialogs.h"

class MessageBoxPresenter : public CommonDialogs::iDialogPresenter {
public:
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
