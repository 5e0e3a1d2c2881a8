// The items of the application's menubar (the document menubar) that other code reaches by
// name, and the application's own enabling of four of them. Each accessor raises a
// RuntimeException when the menubar has no such item.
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

// The application's EnableMenuItems: the check mark of "Auto Save On?" shows the run-time
// switch; the two clipboard commands are enabled exactly when the system clipboard holds text;
// "Set Shift Character..." is enabled. Needs the application object.
void Event_EnableMenuItems();

} // namespace AppMenuItems
