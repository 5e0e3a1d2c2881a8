/*
 * Holds the helpers around the application's set of services: telling the user something through
 * the reporter, building the text of an error report, and naming the first service that has not
 * been supplied.
 */
#include "app/application/AppServices.h"

#include "app/application/iAppReporter.h"
#include "common/Universals.h"

// Without a reporter the text goes into the error itself, so it is not lost. ThrowError must not
// return, since the next statement uses the reporter.
void TellUser(const AppServices& services, const std::string& text) {
    if (!services.Reporter)
        Universals::ThrowError("The application has no reporter to tell the user: " + text);
    services.Reporter->ShowMessage(text);
}

// "Context" and "Detail" give two lines; an empty message gives the context alone, without a
// trailing line break.
std::string ErrorReportText(const std::string& context, const std::string& message) {
    return message.empty() ? context : context + "\n" + message;
}

std::string MissingService(const AppServices& services) {
    // The order decides which name is returned when several are absent. Lists count as present
    // only when they are not empty.
    const std::pair<const char*, bool> given[] = {
        {"the reporter", services.Reporter != nullptr},
        {"the document windows", services.Windows != nullptr},
        {"the menu commands' windows", services.MenuWindows != nullptr},
        {"the batch windows", services.BatchWindows != nullptr},
        {"the library windows", services.LibraryWindows != nullptr},
        {"the shell windows", services.ShellWindows != nullptr},
        {"the script dialogs", services.ScriptDialogs != nullptr},
        {"the front application", services.DesktopFront != nullptr},
        {"the hot-task layer", services.HotTaskKit != nullptr},
        {"the page-setup dialog", services.PageSetup != nullptr},
        {"the status-bar menu", bool(services.GlobalMenuMaker)},
        {"the text pattern editor", bool(services.Editors.TextPattern)},
        {"the case table editor", bool(services.Editors.CaseTable)},
        {"the filter editors", !services.Editors.Filters.empty()},
        {"the window snapshots", !services.WindowFactories.empty()},
        {"the dialogs' presenter", services.Dialogs != nullptr},
        {"the system clipboard", services.Clipboard != nullptr},
        {"the find and replace dialog", services.Search != nullptr},
        {"the print layout dialog", services.PrintLayout != nullptr},
        {"the desktop", services.DesktopOpener != nullptr},
        {"the bell", services.DesktopBell != nullptr},
    };
    for (const auto& [name, present] : given)
        if (!present)
            return name;
    // An empty result means that the set is complete.
    return {};
}
