// The widget application on the offscreen platform and the application object, with the user
// folders in a temporary folder, made once for the benchmark program and shared by every
// benchmark that needs windows.
#pragma once

#include "app/application/InstalledVorlane.h"
#include "bench/BenchApplication.h"
#include "library/cFilterManager.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace bench {

struct Desk {
    std::filesystem::path folder;
    std::unique_ptr<Vorlane> app;

    Desk() {
        folder = std::filesystem::temp_directory_path() /
                 ("vorlane-bench-desk-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        setenv("VORLANE_CACHE_DIR", (folder / "cache").c_str(), 1);
        setenv("VORLANE_CONFIG_DIR", (folder / "config").c_str(), 1);
        bench::application();
        app = std::make_unique<InstalledVorlane>();
        app->LoadPreferences();
    }
    ~Desk() { std::filesystem::remove_all(folder); }
};

inline Desk& desk() {
    static Desk made;
    return made;
}

// The shared application's filter library, its services opened on first use.
inline cFilterManager& filterLibrary() {
    Vorlane& app = *desk().app;
    if (!app.HasFilterManager())
        app.OpenFilterServices();
    return app.GetFilterManager();
}

} // namespace bench
