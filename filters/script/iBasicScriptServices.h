// What a running BASIC script asks of the program around it that the filter layer cannot do
// itself: the print and input boxes, the question before a URL is opened and the opening, the
// preferences of the web functions, and the note that a library filter was used. The
// application installs its services while its library is open; tests install their own. With none
// installed nobody can answer: nothing is shown or opened, input answers the empty text and the
// question answers Cancel. The script context calls its services only on the main fiber (the
// script's thread waits meanwhile), so they may run modal dialogs.
#pragma once

#include "filters/model/Variant.h"
#include "platform/runtime/ServiceSlot.h"

#include <string>

class iBasicScriptServices {
public:
    virtual ~iBasicScriptServices() = default;

    // The script's Print: the message in a scrolling box titled with the filter's name.
    virtual void ShowMessage(const std::string& message, const std::string& title) = 0;
    // The script's Input: the text the user typed, or the empty text after Cancel.
    virtual std::string AskInput(const std::string& prompt, const std::string& title) = 0;
    // Whether the user allows the URL to be opened; message names the filter and the URL, url is
    // exactly what will be opened.
    virtual bool AskOpenUrl(const std::string& message, const std::string& url) = 0;
    // Opens the URL with the system's default application for it.
    virtual void OpenUrl(const std::string& url) = 0;
    // The preference under key; nil when it is missing. May raise when there is no store.
    virtual Variant GetPreference(const std::string& key) = 0;
    // A library filter was applied by name: it goes to the recently used filters.
    virtual void FilterUsed(const std::string& name) = 0;
};

namespace BasicScriptServices {

inline ServiceSlot<iBasicScriptServices> Slot;

} // namespace BasicScriptServices
