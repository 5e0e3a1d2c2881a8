// The page commands of Globals: the page setup and the print layout of the front editor window,
// or the defaults in the preferences when no editor window is in front.
#include "app/application/Globals.h"
#include "app/application/PreferencesExt.h"
#include "app/application/Vorlane.h"
#include "app/application/iEditorFilters.h"
#include "app/application/iEditorPrinting.h"
#include "app/application/iPageSetupEditor.h"
#include "app/application/iWindowServices.h"
#include "app/values/cPrintLayout.h"

namespace {

constexpr const char* kDefaultPageSetup = "DefaultPageSetup";
constexpr const char* kDefaultPrintLayout = "DefaultPrintLayout";

// Null for three reasons: no window services, no front non-floater editor, or one that does not
// implement iEditorPrinting. Callers treat them alike and turn to the preferences.
iEditorPrinting* frontEditor() {
    iWindowServices* windows = App().GetWindows();
    return windows ? dynamic_cast<iEditorPrinting*>(windows->GetFrontNonFloaterEditor()) : nullptr;
}

} // namespace

namespace Globals {

void UserPageSetup() {
    if (iEditorPrinting* editor = frontEditor()) {
        // The dialog works on a copy, so cancelling leaves the window's own text as it was.
        std::string setup = editor->GetPageSetup();
        if (!EditPageSetup(setup))
            return;
        editor->SetPageSetup(setup);
        PreferencesExt::SetPreference(kDefaultPageSetup, setup);
        return;
    }
    // Read without requiring a string: a missing key or a value of another type opens the dialog
    // on empty text.
    const Variant stored = PreferencesExt::GetPreference(kDefaultPageSetup);
    std::string setup = stored.IsString() ? stored.StringBytes() : std::string();
    if (EditPageSetup(setup))
        PreferencesExt::SetPreference(kDefaultPageSetup, setup);
}

bool EditPageSetup(std::string& setup) {
    iPageSetupEditor* editor = App().Services().PageSetup;
    // A missing service answers false just as a cancelled dialog does, so callers store nothing in
    // either case.
    return editor && editor->EditPageSetup(setup);
}

bool PrinterAvailable() {
    iPageSetupEditor* editor = App().Services().PageSetup;
    return editor && editor->PrinterAvailable();
}

void UserPrintLayout() {
    std::shared_ptr<cPrintLayout> layout;
    if (iEditorPrinting* editor = frontEditor())
        layout = editor->GetPrintLayout();
    else
        layout = PreferencesExt::GetPreference(kDefaultPrintLayout).ObjectAs<cPrintLayout>();
    // Edited in place through the shared pointer, so nothing is written back. Unlike the page
    // setup, a window's layout is not copied to the default.
    if (layout)
        layout->UserEdit();
}

} // namespace Globals
