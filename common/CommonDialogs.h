// The stock message dialogs, callable from every layer and from every thread. Code below the
// user interface calls these functions; the user interface installs the presenter that shows
// real dialogs, and tests install one that answers them. A call from a thread waits while the
// main fiber shows the dialog; other threads may run meanwhile.
#pragma once

#include "common/Result.h"
#include "platform/runtime/ServiceSlot.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace CommonDialogs {

// The icon argument of the boxes: the note graphic, or the caution graphic.
constexpr int32_t kIconNote = 0;
constexpr int32_t kIconCaution = 1;

// How a notice that can be switched off was closed.
enum class NoticeAnswer { OK, DontShowAgain, Closed };

class iDialogPresenter {
public:
    virtual ~iDialogPresenter() = default;
    // Each runs an application-modal box and returns when it is dismissed; the answers are
    // those of the functions below.
    virtual void MsgDialog(const std::string& text) = 0;
    virtual int32_t YNDialog(const std::string& title, const std::string& message,
                             const std::string& explanation, int32_t icon) = 0;
    virtual int32_t NYDialog(const std::string& title, const std::string& message,
                             const std::string& explanation, int32_t icon) = 0;
    virtual int32_t SDCDialog(const std::string& title, const std::string& message,
                              const std::string& explanation, int32_t icon) = 0;
    virtual std::optional<std::filesystem::path>
    FolderDialog(const std::string& title, const std::string& prompt,
                 const std::optional<std::filesystem::path>& initial) = 0;
    // The action (default) answers 1, the alternate 2; "Cancel", Escape and closing answer 0.
    virtual int32_t ChoiceDialog(const std::string& title, const std::string& message,
                                 const std::string& explanation, int32_t icon,
                                 const std::string& action, const std::string& alternate) = 0;
    // "OK" (default) and "Don't Show Again"; Escape and closing only close it.
    virtual NoticeAnswer OptionalMsgDialog(const std::string& title, const std::string& message,
                                           const std::string& explanation, int32_t icon) = 0;
};

// The presenter of the run, which the services' slots fill: the window layer's boxes, or
// standard error in a run without windows. Empty, every box raises a RuntimeException naming what
// it would have shown.
inline ServiceSlot<iDialogPresenter> PresenterSlot;

// A plain box showing text with its one dismiss button.
void MsgDialog(const std::string& text);
// The box of a notice that a lower layer answered; nothing for an empty one.
void ShowNotice(const std::string& notice);
// A plain box reading the failure's message; its number is for the caller, not the user.
void ErrorDialog(const Failure& failure);
// "Yes" (default) answers 1; "No", Escape and closing answer 0.
int32_t YNDialog(const std::string& title, const std::string& message,
                 const std::string& explanation, int32_t icon);
// "No" is the default; "Yes" answers 1; "No", Escape and closing answer 0.
int32_t NYDialog(const std::string& title, const std::string& message,
                 const std::string& explanation, int32_t icon);
// "Save" (default) answers 1, "Discard" 2; "Cancel", Escape and closing answer 0.
int32_t SDCDialog(const std::string& title, const std::string& message,
                  const std::string& explanation, int32_t icon);
// Two named choices and "Cancel": the action (default) answers 1, the alternate 2; "Cancel",
// Escape and closing answer 0.
int32_t ChoiceDialog(const std::string& title, const std::string& message,
                     const std::string& explanation, int32_t icon, const std::string& action,
                     const std::string& alternate);
// The folder chooser ("Select", "Cancel"), opening in initial when given; nullopt on cancel.
std::optional<std::filesystem::path>
FolderDialog(const std::string& title, const std::string& prompt,
             const std::optional<std::filesystem::path>& initial);

} // namespace CommonDialogs
