/*
 * Builds the batch window's menubar from two constant tables, File first and then Filter. In each
 * table the first row makes the menu, and the later rows name it as their parent.
 */
#include "ui/menus/BatchEditorMenu.h"

#include "ui/menus/MenuRouting.h"
#include "ui/menus/cFilterMenu.h"

namespace {

constexpr MenuRow kFile[] = {
    SubmenuRow("", "BatchFileMenu", "&File", true),
    CommandRow("BatchFileMenu", "mCloseWindow", "Close", "Cmd+W", true),
    SeparatorRow("BatchFileMenu", "UntitledMenu1"),
    CommandRow("BatchFileMenu", "mExit", "E&xit", "Cmd+E", true, MenuItemClass::QuitMenuItem),
};

constexpr MenuRow kFilter[] = {
    SubmenuRow("", "BatchFilterMenu", "Filter", true),
    CommandRow("BatchFilterMenu", "mEditFilters", "Edit Filters...", "", true),
    SeparatorRow("BatchFilterMenu", "UntitledMenu0"),
    CommandRow("BatchFilterMenu", "mStopFiltering", "Stop Filtering", "Cmd+.", false),
};

} // namespace

// The first call has to come after the QApplication exists, as it creates widgets. The instance is
// never deleted, so no menu is destroyed during static teardown.
BatchEditorMenu& BatchEditorMenu::Shared() {
    static BatchEditorMenu* instance = new BatchEditorMenu;
    return *instance;
}

BatchEditorMenu::BatchEditorMenu() {
    MenuRouting::Route(*this);
    Untitled1();
    Untitled2();
}

void BatchEditorMenu::Untitled1() {
    AppendRows(kFile);
}

void BatchEditorMenu::Untitled2() {
    // The factory ignores the name it is given, as the table has a single submenu row.
    AppendRows(kFilter, [](std::string_view) -> QMenu* { return new cFilterMenu; });
}
