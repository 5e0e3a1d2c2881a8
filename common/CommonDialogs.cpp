#include "common/CommonDialogs.h"

#include "common/CommonDialogsPresenter.h"
#include "platform/threads/Threads.h"

namespace CommonDialogs {

namespace {
iDialogPresenter* installed = nullptr;
}

void SetPresenter(iDialogPresenter* presenter) {
    installed = presenter;
}

iDialogPresenter* Presenter() {
    return installed;
}

void MsgDialog(const std::string& text) {
    Threads::RunOnMainFiber([&] {
        if (installed)
            installed->MsgDialog(text);
    });
}

void ShowNotice(const std::string& notice) {
    if (!notice.empty())
        MsgDialog(notice);
}

void ErrorDialog(int32_t number, const std::string& message) {
    MsgDialog(std::to_string(number) + " " + message);
}

int32_t YNDialog(const std::string& title, const std::string& message,
                 const std::string& explanation, int32_t icon) {
    return Threads::RunOnMainFiber(
        [&] { return installed ? installed->YNDialog(title, message, explanation, icon) : 0; });
}

int32_t NYDialog(const std::string& title, const std::string& message,
                 const std::string& explanation, int32_t icon) {
    return Threads::RunOnMainFiber(
        [&] { return installed ? installed->NYDialog(title, message, explanation, icon) : 0; });
}

int32_t SDCDialog(const std::string& title, const std::string& message,
                  const std::string& explanation, int32_t icon) {
    return Threads::RunOnMainFiber(
        [&] { return installed ? installed->SDCDialog(title, message, explanation, icon) : 0; });
}

int32_t ChoiceDialog(const std::string& title, const std::string& message,
                     const std::string& explanation, int32_t icon, const std::string& action,
                     const std::string& alternate) {
    return Threads::RunOnMainFiber([&] {
        return installed
                   ? installed->ChoiceDialog(title, message, explanation, icon, action, alternate)
                   : 0;
    });
}

std::optional<std::filesystem::path>
FolderDialog(const std::string& title, const std::string& prompt,
             const std::optional<std::filesystem::path>& initial) {
    return Threads::RunOnMainFiber([&]() -> std::optional<std::filesystem::path> {
        if (!installed)
            return std::nullopt;
        return installed->FolderDialog(title, prompt, initial);
    });
}

} // namespace CommonDialogs
