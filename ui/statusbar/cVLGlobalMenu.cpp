/*
 * Fills the status-bar menu and passes each choice on to the commands object, which is held by
 * reference and must outlive the menu. Building reads the preferences and the library afresh, so a
 * change in either shows only after a rebuild. MenuAboutToShow records whether the program is in
 * front; the later choice, split by kind into a command or a filter, uses that record to pick
 * between the front window and the other application.
 */
#include "ui/statusbar/cVLGlobalMenu.h"

#include "app/application/PreferencesExt.h"
#include "ui/statusbar/iGlobalMenuCommands.h"

namespace {

constexpr char kAbout[] =
    "This menu allows you to use Vorlane's filters in any application that supports copy and "
    "paste using the standard menu shortcuts. Simply select the text you want to filter and then "
    "select the command or filter to apply from this menu.";

// A row whose Id is null is padding, since the groups have different lengths; BuildMenu skips it.
struct CommandRow {
    const char* Id;
    const char* Caption;
};

// The commands in their three groups, a separator between groups.
constexpr CommandRow kGroups[][4] = {
    {{"1", "About This Menu..."}, {"11", "New Editor..."}, {"12", "New Batch..."}, {"7", "Quit"}},
    {{"8", "Global Filter Palette..."}, {"9", "Edit Filters..."}, {}, {}},
    {{"5", "Filter Selected Text..."},
     {"2", "Edit Selected Text..."},
     {"10", "Edit String Codes..."},
     {}},
};

} // namespace

cVLGlobalMenu::cVLGlobalMenu(std::unique_ptr<iStatusItemBackend> backend,
                             iGlobalMenuCommands& commands)
    : cGlobalMenu(std::move(backend)), commands_(commands) {
    auto icon = commands_.GetImage("MenuIcon");
    auto mask = commands_.GetImage("MenuIconMask");
    // With both pictures Title stays empty and macOpen turns it into a single blank. With one
    // missing, neither is kept, and the base falls back on the window icon beside the title.
    if (icon && mask) {
        macIcon = std::move(icon);
        macMask = std::move(mask);
    } else {
        Title = "Vorlane";
    }
}

void cVLGlobalMenu::BuildMenu() {
    cGlobalMenu::BuildMenu();
    bool first = true;
    for (const auto& group : kGroups) {
        if (!first)
            AddSeparator(nullptr);
        first = false;
        for (const CommandRow& row : group)
            if (row.Id)
                AddItem(row.Caption, row.Id, nullptr, false, true);
    }
    if (PreferencesExt::preferenceFlag("GlobalMenuFavorites", true))
        AddFavorites();
    if (PreferencesExt::preferenceFlag("GlobalMenuAll", true))
        AddCategories();
}

// Adds nothing, not even a separator, while no library is open; a later FiltersUpdate builds the
// section.
void cVLGlobalMenu::AddFavorites() {
    if (!commands_.HasLibrary())
        return;
    const std::vector<std::string> names = commands_.GetNamesFavorite();
    if (names.empty())
        return;
    // Added only once there are names to follow it, so an empty list leaves no separator at the
    // end.
    AddSeparator(nullptr);
    for (const std::string& name : names)
        AddItem(name, name, nullptr, false, true, GlobalEntryKind::Filter);
}

void cVLGlobalMenu::AddCategories() {
    if (!commands_.HasLibrary())
        return;
    const std::vector<std::string> categories = commands_.GetCategories();
    if (categories.empty())
        return;
    AddSeparator(nullptr);
    for (const std::string& category : categories) {
        const std::vector<std::string> names = commands_.GetNamesByCategory(category);
        if (names.empty())
            continue;
        // The null parent means the root menu, which exists during a build, so a submenu comes
        // back here. A null result would send the names below to the root menu instead.
        QMenu* submenu = AddSubmenu(category, category, nullptr);
        for (const std::string& name : names)
            AddItem(name, name, submenu, false, true, GlobalEntryKind::Filter);
    }
}

void cVLGlobalMenu::MenuAboutToShow() {
    frontWhenShown_ = commands_.IsFront();
}

void cVLGlobalMenu::HandleMenuSelect(const std::string& id, GlobalEntryKind kind) {
    // The kind decides before the identifier is looked at: a filter named "7" is applied and does
    // not quit the program.
    if (kind == GlobalEntryKind::Filter)
        applyFilter(id);
    else
        runCommand(id);
}

// Identifiers are compared as text and must match those in kGroups; an unknown one does nothing.
void cVLGlobalMenu::runCommand(const std::string& id) {
    if (id == "1") {
        commands_.AppToFront();
        commands_.ShowMessage(kAbout);
    } else if (id == "11") {
        commands_.UserNewTextEditor();
        commands_.AppToFront();
    } else if (id == "12") {
        commands_.UserNewBatchEditor();
        commands_.AppToFront();
    } else if (id == "7") {
        commands_.Quit();
    } else if (id == "2") {
        // An empty hook in the base class, called ahead of the choice of target so that an
        // override acts before the command does.
        RestoreFrontWindow();
        if (IsFront())
            commands_.UserNewSelection();
        else
            commands_.DoHotEdit(false);
    } else if (id == "5" || id == "100") {
        // No row of kGroups carries "100"; it is handled just like "5".
        RestoreFrontWindow();
        if (!IsFront()) {
            commands_.DoHotFilter(false);
        } else if (const auto names = commands_.UserSelectFilter(); !names.empty()) {
            // Reached only with at least one name; an empty answer from UserSelectFilter applies
            // nothing.
            commands_.FilterApply(names);
        }
    } else if (id == "8") {
        RestoreFrontWindow();
        commands_.OpenGlobalFilterPalette();
    } else if (id == "9") {
        commands_.OpenFilterLibrary();
        commands_.AppToFront();
    } else if (id == "10") {
        RestoreFrontWindow();
        if (IsFront())
            commands_.EditFrontSelectionCodes();
        else
            commands_.DoHotEditCodes(false);
    }
}

void cVLGlobalMenu::applyFilter(const std::string& name) {
    RestoreFrontWindow();
    if (IsFront())
        commands_.FilterApply({name});
    else
        commands_.FilterApplyExternal({name});
}
