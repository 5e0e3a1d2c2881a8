// The boxes and the URL opening that a running BASIC script asks for, as the window layer shows
// them. Without it nobody can answer: nothing is shown or opened, input answers the empty text
// and the question before a URL answers Cancel.
#pragma once

#include <string>

class iScriptDialogs {
public:
    virtual ~iScriptDialogs() = default;
    // The message in a scrolling box titled with the filter's name.
    virtual void ShowMessage(const std::string& message, const std::string& title) = 0;
    // The text typed, or the empty text after Cancel.
    virtual std::string AskInput(const std::string& prompt, const std::string& title) = 0;
    // Whether the user allows the URL to be opened.
    virtual bool AskOpenUrl(const std::string& message, const std::string& url) = 0;
    virtual void OpenUrl(const std::string& url) = 0;
};
