// The items of the application's menubar (the document menubar) that other code reaches by
// name. Each accessor raises a RuntimeException when the menubar has no such item. The
// application's enabling of its items is in its command table (AppMenuHandlers).
#pragma once

class QAction;

namespace AppMenuItems {

QAction& mSetShiftCharacter();
QAction& mFilterClipboard();
QAction& EditSelectAll();
QAction& mEditCodes();
QAction& mExit();
QAction& mAutoSave();
QAction& mCloseWindow();
QAction& mNewEditorClipboard();

} // namespace AppMenuItems
