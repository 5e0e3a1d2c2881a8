// Shared by the tests of the library windows: an application whose real library manager opens
// on an empty library in temporary folders, and plain filters to fill it with.
#pragma once

#include "app/application/AppTestSupport.h"
#include "app/application/InstalledVorlane.h"
#include "app/prefs/PrefsTestSupport.h"
#include "filters/text/ReplaceTextTestSupport.h"
#include "filters/text/cQNFReplaceText.h"
#include "library/cFilterManager.h"
#include "platform/testing/ScriptedDialogs.h"

#include <memory>
#include <string>
#include <vector>

inline std::shared_ptr<cQNFilter> LibraryFilter(const std::string& name,
                                                const std::string& category = "Misc",
                                                bool favourite = false) {
    return MakeReplaceText({.Name = name, .Category = category, .Favorite = favourite});
}

class LibraryApplication {
public:
    LibraryApplication() {
        WriteEmptyLibrary(folders);
        app.UseServices({.Reporter = &TestReporter()});
        app.OpenFilterServices();
    }
    // Hands the application the services, with the test reporter.
    void UseServices(AppServices services) {
        services.Reporter = &TestReporter();
        app.UseServices(std::move(services));
    }
    cFilterManager& library() { return app.GetFilterManager(); }
    // Replaces the library's filters by these.
    void Fill(const std::vector<std::shared_ptr<cQNFilter>>& filters) {
        library().DeleteFilters(library().GetNamesAll());
        library().AddFilters(filters);
    }

    // The boxes of the opening: a library file without filters counts as unreadable, so the
    // backups are tried and the original filters loaded, and the user is told.
    ScriptedDialogs opening;
    TemporaryUserFolders folders;
    InstalledVorlane app;
};
