/*
 * Builds the shared Edit menubar from one constant table, registering it with MenuRouting before
 * its rows are appended.
 */
#include "ui/menus/SimpleEditMenu.h"

#include "ui/menus/MenuRouting.h"

namespace {

constexpr MenuRow kEdit[] = {
    SubmenuRow("", "EditMenu", "&Edit", true),
    CommandRow("EditMenu", "EditCut", "Cu&t", "Cmd+X", true),
    CommandRow("EditMenu", "EditCopy", "&Copy", "Cmd+C", true),
    CommandRow("EditMenu", "EditPaste", "&Paste", "Cmd+V", true),
    CommandRow("EditMenu", "EditClear", "Clear", "", true),
    SeparatorRow("EditMenu", "UntitledMenu1"),
    CommandRow("EditMenu", "EditSelectAll", "Select All", "Cmd+A", true),
    SeparatorRow("EditMenu", "UntitledMenu0"),
    CommandRow("EditMenu", "mEditCodes", "Edit String Codes...", "", true),
};

} // namespace

SimpleEditMenu& SimpleEditMenu::Shared() {
    // Never deleted, so no QObject destructor runs for it during static destruction, when the Qt
    // application object may already be gone.
    static SimpleEditMenu* instance = new SimpleEditMenu;
    return *instance;
}

SimpleEditMenu::SimpleEditMenu() {
    MenuRouting::Route(*this);
    Untitled1();
}

void SimpleEditMenu::Untitled1() {
    AppendRows(kEdit);
}
