// What the commands on the text of the application in front ask of the window layer: the copy
// and paste keystrokes with the program's clipboard copy, bringing the program to the front, and
// the string-code editor. The window layer hands it over among the application's services; without
// one these commands do nothing.
#pragma once

#include <string>

class iDesktopFront {
public:
    virtual ~iDesktopFront() = default;
    // The copy keystrokes alone; the text the front application copied for this call, the empty
    // text when it copied none.
    virtual std::string CopyFrontData(bool selectAll) = 0;
    // The copy keystrokes, with the copied text imported into the program's clipboard copy.
    virtual std::string vlCopyFrontData(bool selectAll) = 0;
    // Sets the clipboard copy and the system clipboard to the text and pastes it.
    virtual void vlPasteFrontData(const std::string& text, bool selectAll) = 0;
    // The program and its front window to the front.
    virtual void AppToFront() = 0;
    // The string-code editor, modal, on the text; true, with the edited text, when confirmed.
    virtual bool EditStringCode(std::string& text) = 0;
};
