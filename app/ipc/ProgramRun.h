// The program from its command line to its exit status: help and version; a request handed to
// the running program when there is one; otherwise a filter request run here without windows
// (nothing but the filtered files is written), or the application started and serving D-Bus.
#pragma once

#include <QCoreApplication>

#include <filesystem>
#include <memory>
#include <string>

class Vorlane;

namespace ProgramRun {

// What the layer of windows above brings to a run with windows: the application object its
// widgets need, and its installation on the started application (what it returns lives until
// the event loop ends). Without one the application runs without windows.
struct WindowLayer {
    std::unique_ptr<QCoreApplication> (*MakeApplication)(int& argc, char** argv) = nullptr;
    std::shared_ptr<void> (*Install)(Vorlane& app) = nullptr;
};

// Where a request that needs windows (documents, printing, the application itself) is served:
// by the layer linked into this program, or else by the program that holds it, run in this
// one's place with the same arguments. With neither the application runs without windows.
struct Windows {
    const WindowLayer* Layer = nullptr;
    std::filesystem::path (*Program)() = nullptr;
};

int Main(int argc, char** argv, const std::string& version, const Windows& windows = {});

} // namespace ProgramRun
