#include "ui/menus/AppMenuItems.h"

#include "app/application/Vorlane.h"
#include "common/ClipboardFunctions.h"
#include "filters/model/FilterStopSwitch.h"
#include "ui/menus/TextEditorMenu.h"

#include <QAction>

namespace AppMenuItems {

namespace {

QAction& item(const char* name) {
    return TextEditorMenu::Shared().Item(name);
}

} // namespace

QAction& mSetShiftCharacter() {
    return item("mSetShiftCharacter");
}

QAction& mFilterClipboard() {
    return item("mFilterClipboard");
}

QAction& EditSelectAll() {
    return item("EditSelectAll");
}

QAction& mEditCodes() {
    return item("mEditCodes");
}

QAction& mExit() {
    return item("mExit");
}

QAction& mAutoSave() {
    return item("mAutoSave");
}

QAction& mCloseWindow() {
    return item("mCloseWindow");
}

QAction& mNewEditorClipboard() {
    return item("mNewEditorClipboard");
}

void Event_EnableMenuItems() {
    mAutoSave().setCheckable(true);
    mAutoSave().setChecked(App().GetAutoSave());
    const bool hasText = UniversalsDesk::ClipboardHasText();
    mNewEditorClipboard().setEnabled(hasText);
    mFilterClipboard().setEnabled(hasText);
    mSetShiftCharacter().setEnabled(true);
    if (FilterStopSwitch::AnyAlive())
        item("mStopFiltering").setEnabled(true);
}

} // namespace AppMenuItems
