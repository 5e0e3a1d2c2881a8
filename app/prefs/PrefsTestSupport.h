// Shared by the tests of the preferences: temporary user folders in place of the real home, the
// application's factories, file helpers and a limit on the size of written files that makes
// writes fail.
#pragma once

#include "app/values/cFontStyle.h"
#include "app/values/cPrintLayout.h"
#include "filters/model/FactoryRegistry.h"
#include "filters/model/ModelFactories.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <sys/resource.h>

// Points the configuration, cache and "Libraries" folders into a temporary folder while it lives.
class TemporaryUserFolders {
public:
    TemporaryUserFolders() {
        root_ = dir_.path().toStdString();
        setenv("VORLANE_CONFIG_DIR", ProductFolder().c_str(), 1);
        setenv("VORLANE_CACHE_DIR",
               (root_ / "cache" / "Kelmorn Works" / "Vorlane" / "Undo Cache").c_str(), 1);
        setenv("VORLANE_LIBRARIES_DIR", (root_ / "Libraries").c_str(), 1);
        // The login item goes to the user's configuration folder.
        setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    }
    ~TemporaryUserFolders() {
        unsetenv("VORLANE_CONFIG_DIR");
        unsetenv("VORLANE_CACHE_DIR");
        unsetenv("VORLANE_LIBRARIES_DIR");
        unsetenv("XDG_CONFIG_HOME");
    }
    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path ProductFolder() const {
        return root_ / "config" / "Kelmorn Works" / "Vorlane";
    }
    std::filesystem::path PreferencesFile() const {
        return ProductFolder() / "Vorlane Preferences.xml";
    }

private:
    QTemporaryDir dir_;
    std::filesystem::path root_;
};

// The factories of the stored values in the application's registry, registered once.
inline void RegisterValueFactoriesOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterModelFactories(FactoryRegistry::Application());
        FactoryRegistry::Application().RegisterFactory(std::make_shared<cFontStyle>());
        FactoryRegistry::Application().RegisterFactory(std::make_shared<cPrintLayout>());
    });
}

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A library file without filters in the user's folders, for a test that adds the ones it needs.
inline void WriteEmptyLibrary(const TemporaryUserFolders& folders) {
    WriteFile(folders.ProductFolder() / "Vorlane Filters.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<root type="Vorlane Filters" version="1" application="Vorlane" applicationversion="3">
  <filters type="list" version="1" count="0">
  </filters>
</root>
)");
}

// While it lives, no file may grow beyond the given size: a longer write fails with EFBIG.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};
