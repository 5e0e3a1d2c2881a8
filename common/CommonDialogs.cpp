/*
 * Carries each dialog request to the main fiber and hands the presenter's answer back to the
 * caller. The presenter is looked up inside the function that runs there, right before it shows
 * the box. The plain message box also serves notices and failures.
 */
#include "common/CommonDialogs.h"

#include "common/CommonDialogsPresenter.h"
#include "common/Universals.h"
#include "platform/threads/Threads.h"

namespace CommonDialogs {

// The slot may be filled anew between boxes, so callers use the reference at once and do not keep
// it.
iDialogPresenter& PresenterFor(const std::string& box) {
    iDialogPresenter* installed = PresenterSlot.Get();
    if (!installed)
        Universals::ThrowError("No dialog presenter is installed to show: " + box);
    return *installed;
}

void MsgDialog(const std::string& text) {
    // Capturing by reference relies on RunOnMainFiber returning only after the box is dismissed;
    // the caller's strings must live until then.
    Threads::RunOnMainFiber([&] { PresenterFor(text).MsgDialog(text); });
}

void ShowNotice(const std::string& notice) {
    if (!notice.empty())
        MsgDialog(notice);
}

void ErrorDialog(const Failure& failure) {
    // Unlike ShowNotice, this shows a box even for an empty message.
    MsgDialog(failure.Message);
}

int32_t YNDialog(const std::string& title, const std::string& message,
                 const std::string& explanation, int32_t icon) {
    // The message, not the title, names the box in the error, since a title may be empty.
    return Threads::RunOnMainFiber(
        [&] { return PresenterFor(message).YNDialog(title, message, explanation, icon); });
}

int32_t NYDialog(const std::string& title, const std::string& message,
                 const std::string& explanation, int32_t icon) {
    return Threads::RunOnMainFiber(
        [&] { return PresenterFor(message).NYDialog(title, message, explanation, icon); });
}

int32_t SDCDialog(const std::string& title, const std::string& message,
                  const std::string& explanation, int32_t icon) {
    return Threads::RunOnMainFiber(
        [&] { return PresenterFor(message).SDCDialog(title, message, explanation, icon); });
}

int32_t ChoiceDialog(const std::string& title, const std::string& message,
                     const std::string& explanation, int32_t icon, const std::string& action,
                     const std::string& alternate) {
    return Threads::RunOnMainFiber([&] {
        return PresenterFor(message).ChoiceDialog(title, message, explanation, icon, action,
                                                  alternate);
    });
}

std::optional<std::filesystem::path>
FolderDialog(const std::string& title, const std::string& prompt,
             const std::optional<std::filesystem::path>& initial) {
    // A folder chooser has no message, so its prompt names it in the error.
    return Threads::RunOnMainFiber(
        [&] { return PresenterFor(prompt).FolderDialog(title, prompt, initial); });
}

} // namespace CommonDialogs
