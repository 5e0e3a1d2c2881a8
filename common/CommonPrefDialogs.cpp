/*
 * Shows a notice only while its preference is true, and turns the way it was closed into a result
 * and, where asked for, a stored false.
 */
#include "common/CommonPrefDialogs.h"

#include "common/CommonDialogsPresenter.h"
#include "platform/threads/Threads.h"

namespace CommonPrefDialogs {

int32_t OptionalMsgDialog(const std::string& title, const std::string& message,
                          const std::string& prefKey, const std::string& explanation,
                          int32_t icon) {
    iBooleanPreferences* installed = PreferencesSlot.Get();
    // Tested before the presenter is fetched, so a notice that is switched off needs no presenter.
    if (!installed || !installed->GetBoolean(prefKey))
        return 0;
    const auto answer = Threads::RunOnMainFiber([&] {
        return CommonDialogs::PresenterFor(message).OptionalMsgDialog(title, message, explanation,
                                                                      icon);
    });
    // Runs back on the caller's side with the pointer fetched before the box opened, so the
    // preferences must outlive the open notice.
    if (answer == CommonDialogs::NoticeAnswer::DontShowAgain)
        installed->SetBoolean(prefKey, false);
    return answer == CommonDialogs::NoticeAnswer::OK ? 1 : 0;
}

} // namespace CommonPrefDialogs
