// The application in front as the program's commands on its text reach it: the copy and paste
// keystrokes of MbsPlugins with the program's clipboard copy, the program brought forward with
// UniversalsDesk, and the installed string-code editor.
#pragma once

#include "app/application/iDesktopFront.h"

class DesktopFrontApplication : public iDesktopFront {
public:
    std::string CopyFrontData(bool selectAll) override;
    std::string vlCopyFrontData(bool selectAll) override;
    void vlPasteFrontData(const std::string& text, bool selectAll) override;
    void AppToFront() override;
    bool EditStringCode(std::string& text) override;
};
