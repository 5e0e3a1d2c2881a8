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
