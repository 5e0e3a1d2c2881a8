/*
 * Dialogs become lines on standard error and fixed answers, so a caller never waits for a person.
 * The messages and questions all pass through show, which writes a line at once or, between Hold
 * and ShowHeld, queues it in held_. Only FolderDialog prints nothing.
 */
#include "app/ipc/ConsolePresenter.h"

#include "common/StandardStreams.h"

void ConsolePresenter::show(const std::string& title, const std::string& message) {
    // A title "Open" with message "failed" gives "vorlane: Open: failed"; an empty title leaves
    // out its colon too, giving "vorlane: failed". The line break is added only on writing, so
    // held lines are stored without it.
    std::string line = "vorlane: " + (title.empty() ? "" : title + ": ") + message;
    if (holding_)
        held_.push_back(std::move(line));
    else
        StandardStreams::WriteError(line + '\n');
}

void ConsolePresenter::Hold() {
    holding_ = true;
}

// Clearing held_ after the loop keeps a second call from printing the same lines again.
void ConsolePresenter::ShowHeld() {
    holding_ = false;
    for (const std::string& line : held_)
        StandardStreams::WriteError(line + '\n');
    held_.clear();
}

void ConsolePresenter::ShowMessage(const std::string& text) {
    MsgDialog(text);
}

void ConsolePresenter::MsgDialog(const std::string& text) {
    show({}, text);
}

// The explanation and the icon are dropped: only title and message reach the user, and 0 is
// returned without reading any input.
int32_t ConsolePresenter::YNDialog(const std::string& title, const std::string& message,
                                   const std::string&, int32_t) {
    show(title, message);
    return 0;
}

int32_t ConsolePresenter::NYDialog(const std::string& title, const std::string& message,
                                   const std::string&, int32_t) {
    show(title, message);
    return 0;
}

int32_t ConsolePresenter::SDCDialog(const std::string& title, const std::string& message,
                                    const std::string&, int32_t) {
    show(title, message);
    return 0;
}

int32_t ConsolePresenter::ChoiceDialog(const std::string& title, const std::string& message,
                                       const std::string&, int32_t, const std::string&,
                                       const std::string&) {
    show(title, message);
    return 0;
}

std::optional<std::filesystem::path>
ConsolePresenter::FolderDialog(const std::string&, const std::string&,
                               const std::optional<std::filesystem::path>&) {
    // An empty result means no folder was chosen; the initial folder is not used as a fallback.
    return std::nullopt;
}

CommonDialogs::NoticeAnswer ConsolePresenter::OptionalMsgDialog(const std::string& title,
                                                                const std::string& message,
                                                                const std::string&, int32_t) {
    show(title, message);
    return CommonDialogs::NoticeAnswer::Closed;
}
