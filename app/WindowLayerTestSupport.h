// The installed window layer for the X11 tests: the application with its library as start-up
// leaves it, and a document window of it in front.
#pragma once

#include "app/WindowLayer.h"
#include "app/application/AppTestSupport.h"
#include "app/application/FilterLibraryTestSupport.h"
#include "common/Universals.h"
#include "platform/testing/X11Peer.h"
#include "platform/threads/Threads.h"
#include "ui/editor/document/cTextFileEditor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The application with its library and the window layer installed, as start-up leaves it.
struct Started {
    explicit Started(const std::string& libraryText = kLibrary) : library(libraryText) {
        std::filesystem::create_directories(library.folders.Root() / "Libraries" / "Images");
        library.app.LoadPreferences();
        installed = WindowLayer::Get().Install(library.app);
    }
    ~Started() { Threads::StopAll(); }
    Library library;
    std::shared_ptr<void> installed;
};

// The installed layer's services with the windows' answers scripted: the filters the user
// picks are `selection`, until this ends, even when a test's assertion leaves early.
struct ChosenFilters {
    ChosenFilters(Vorlane& app, std::vector<std::string> selection)
        : app_(app), installed_(app.Services()) {
        windows_.selection = std::move(selection);
        AppServices recording = installed_;
        recording.Windows = &windows_;
        app_.UseServices(std::move(recording));
    }
    ~ChosenFilters() { app_.UseServices(installed_); }
    ChosenFilters(const ChosenFilters&) = delete;
    ChosenFilters& operator=(const ChosenFilters&) = delete;

private:
    Vorlane& app_;
    const AppServices installed_;
    RecordingWindowServices windows_;
};

// A document window of the application, in front.
struct FrontDocument {
    FrontDocument() {
        window = std::make_unique<cTextFileEditor>();
        EXPECT_TRUE(showActive(*window));
    }
    ~FrontDocument() {
        window->MakeClean();
        window->close();
    }
    bool command(const char* item) {
        const bool handled = window->MenuAction(item, -1);
        return idle() && handled;
    }
    // Runs the threads until the window's task is done (bounded, so a fault fails, not hangs).
    bool idle() {
        for (int pass = 0; pass < 100000 && window->GetIsBusy(); ++pass)
            Universals::Yield();
        return !window->GetIsBusy();
    }
    std::string text() { return window->GetText(0, window->GetTextByteSize()); }
    std::unique_ptr<cTextFileEditor> window;
};
