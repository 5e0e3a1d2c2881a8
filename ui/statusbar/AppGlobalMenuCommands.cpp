/*
 * Carries out the menu's commands by handing each to the part of the program that owns it, and
 * holds no state of its own. Commands on the program go to App(), those on text and filters mostly
 * to Globals, and those on the front document to the editor that frontDocument() finds. Filter
 * names travel as strings: the library methods give them out, and the apply methods turn them back
 * into filters at the moment of use.
 */
#include "ui/statusbar/AppGlobalMenuCommands.h"

#include "app/application/Globals.h"
#include "app/application/Vorlane.h"
#include "app/application/iWindowServices.h"
#include "common/CommonDialogs.h"
#include "common/QtText.h"
#include "library/cFilterManager.h"
#include "ui/desktop/UniversalsDesk.h"
#include "ui/editor/document/EditorFinders.h"
#include "ui/editor/document/cTextFileEditor.h"
#include "ui/images/iImageServer.h"
#include "ui/menus/MenuRouting.h"

namespace {

// Null when the front window is not a text editor, as the cast then fails. The callers take null
// as nothing to do, so their commands have no effect over other windows.
cTextFileEditor* frontDocument() {
    return dynamic_cast<cTextFileEditor*>(UniversalsDesk::GetFrontNonFloater(false));
}

} // namespace

bool AppGlobalMenuCommands::IsFront() {
    return App().IsFront();
}

void AppGlobalMenuCommands::AppToFront() {
    UniversalsDesk::AppToFront();
}

void AppGlobalMenuCommands::ShowMessage(const std::string& text) {
    CommonDialogs::MsgDialog(text);
}

void AppGlobalMenuCommands::UserNewTextEditor() {
    Globals::UserNewTextEditor();
}

void AppGlobalMenuCommands::UserNewBatchEditor() {
    App()._mNewBatchEditor_Action();
}

void AppGlobalMenuCommands::Quit() {
    MenuRouting::QuitProgram();
}

void AppGlobalMenuCommands::UserNewSelection() {
    if (cTextFileEditor* front = frontDocument())
        front->NewEditorSelection();
}

void AppGlobalMenuCommands::OpenGlobalFilterPalette() {
    // Window services may be absent, and the command then does nothing.
    if (iWindowServices* windows = App().GetWindows())
        windows->OpenGlobalFilterPalette();
}

void AppGlobalMenuCommands::OpenFilterLibrary() {
    App()._mEditFilters_Action(0);
}

void AppGlobalMenuCommands::EditFrontSelectionCodes() {
    if (cTextFileEditor* front = frontDocument())
        front->EditSelectionCodes();
}

std::vector<std::string> AppGlobalMenuCommands::UserSelectFilter() {
    return Globals::FilterManager().UserSelectFilter("", "", 0);
}

// The names are looked up again on each call, so the menu need not hold on to filter objects that
// may change or go away.
void AppGlobalMenuCommands::FilterApply(const std::vector<std::string>& names) {
    Globals::FilterApply(Globals::NamesToFilterList(names));
}

void AppGlobalMenuCommands::FilterApplyExternal(const std::vector<std::string>& names) {
    Globals::FilterApplyExternal(Globals::NamesToFilterList(names));
}

void AppGlobalMenuCommands::DoHotEdit(bool selectAll) {
    Globals::DoHotEdit(selectAll);
}

void AppGlobalMenuCommands::DoHotFilter(bool selectAll) {
    Globals::DoHotFilter(selectAll);
}

void AppGlobalMenuCommands::DoHotEditCodes(bool selectAll) {
    Globals::DoHotEditCodes(selectAll);
}

bool AppGlobalMenuCommands::HasLibrary() {
    // AppIfAny() lets this be asked even when there is no application, and the answer is then
    // false. The library queries below go straight to Globals::FilterManager() without this check.
    Vorlane* app = AppIfAny();
    return app && app->HasFilterManager();
}

std::vector<std::string> AppGlobalMenuCommands::GetNamesFavorite() {
    return Globals::FilterManager().GetNamesFavorite(true);
}

std::vector<std::string> AppGlobalMenuCommands::GetCategories() {
    return Globals::FilterManager().GetCategories(false);
}

std::vector<std::string> AppGlobalMenuCommands::GetNamesByCategory(const std::string& category) {
    return Globals::FilterManager().GetNamesByCategory(category);
}

std::shared_ptr<Picture> AppGlobalMenuCommands::GetImage(const std::string& name) {
    // The image server is reached through a slot that may be empty; the result is then a null
    // picture, which callers must expect.
    iImageServer* images = ImageServer::Slot.Get();
    return images ? images->GetImage(QtText::fromUtf8(name)) : nullptr;
}
