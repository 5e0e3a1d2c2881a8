// The boxes as the program's answers to the layers below: a script's Print and Input (the
// application's script services pass them here) and the library's "Loading Filters..." and
// "Saving Filters..." notice (the application's library services pass it here).
#pragma once

#include <string>

namespace ProgramBoxes {

// The message in a scrolling message box titled title.
void ShowMessage(const std::string& message, const std::string& title);
// The text typed into a scrolling input box, or the empty text after Cancel.
std::string AskInput(const std::string& prompt, const std::string& title);
// Shows the small notice with the text, replacing the text of one already shown, drawn before
// the caller's work starts.
void ShowNotice(const std::string& text);
void CloseNotice();

} // namespace ProgramBoxes
