#include "ui/desktop/DesktopFrontApplication.h"

#include "common/QtText.h"
#include "ui/controls/iStringCodeEditing.h"
#include "ui/desktop/FrontData.h"
#include "ui/desktop/MbsPlugins.h"
#include "ui/desktop/UniversalsDesk.h"

std::string DesktopFrontApplication::CopyFrontData(bool selectAll) {
    return MbsPlugins::CopyFrontData(selectAll);
}

std::string DesktopFrontApplication::vlCopyFrontData(bool selectAll) {
    return ClipboardFunctions::vlCopyFrontData(selectAll);
}

void DesktopFrontApplication::vlPasteFrontData(const std::string& text, bool selectAll) {
    ClipboardFunctions::vlPasteFrontData(text, selectAll);
}

void DesktopFrontApplication::AppToFront() {
    UniversalsDesk::AppToFront();
}

bool DesktopFrontApplication::EditStringCode(std::string& text) {
    QString edited = QtText::fromUtf8(text);
    if (!StringCodeEditing::ShowModal(edited))
        return false;
    text = QtText::toUtf8(edited);
    return true;
}
