/*
 * Looks each item up by name in the one shared document menubar on every call; nothing is cached
 * here. The name strings must match the menubar's own, and a mismatch shows only when its accessor
 * is called.
 */
#include "ui/menus/AppMenuItems.h"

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

} // namespace AppMenuItems
