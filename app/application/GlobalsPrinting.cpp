// The page commands of Globals: the page setup and the print layout of the front editor window,
// or the defaults in the preferences when no editor window is in front.
#include "Globals.h"
#include "PreferencesExt.h"
#include "Vorlane.h"
#include "cPrintLayout.h"
#include "iAppWindows.h"
#include "iEditorFilters.h"
#include "iEditorPrinting.h"
#include "iPageSetupEditor.h"

namespace {

constexpr const char* kDefaultPageSetup = "DefaultPageSetup";
constexpr const char* kDefaultPrintLayout = "DefaultPrintLayout";

iPageSetupEditor* installedEditor = nullptr;

iEditorPrinting* frontEditor() {
    iAppWindows* windows = App().GetWindows();
    return windows ? dynamic_cast<iEditorPrinting*>(windows->GetFrontNonFloaterEditor()) : nullptr;
}

} // namespace

namespace Globals {

void UserPageSetup() {
    if (iEditorPrinting* editor = frontEditor()) {
        std::string setup = editor->GetPageSetup();
        if (!EditPageSetup(setup))
            return;
        editor->SetPageSetup(setup);
        PreferencesExt::SetPreference(kDefaultPageSetup, setup);
        return;
    }
    const Variant stored = PreferencesExt::GetPreference(kDefaultPageSetup);
    std::string setup = stored.IsString() ? stored.StringBytes() : std::string();
    if (EditPageSetup(setup))
        PreferencesExt::SetPreference(kDefaultPageSetup, setup);
}

bool EditPageSetup(std::string& setup) {
    return installedEditor && installedEditor->EditPageSetup(setup);
}

bool PrinterAvailable() {
    return installedEditor && installedEditor->PrinterAvailable();
}

void SetPageSetupEditor(iPageSetupEditor* editor) {
    installedEditor = editor;
}

void UserPrintLayout() {
    std::shared_ptr<cPrintLayout> layout;
    if (iEditorPrinting* editor = frontEditor())
        layout = editor->GetPrintLayout();
    else
        layout = PreferencesExt::GetPreference(kDefaultPrintLayout).ObjectAs<cPrintLayout>();
    if (layout)
        layout->UserEdit();
}

} // namespace Globals
