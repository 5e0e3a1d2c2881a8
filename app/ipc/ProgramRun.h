// The program from its command line to its exit status: help and version; a request handed to
// the running program when there is one; otherwise a filter request run here without windows
// (nothing but the filtered files is written), or the application started and serving D-Bus.
#pragma once

#include "app/ipc/BusClient.h"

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
// by the application this program runs (Serve), with the windows of the layer linked into it, if
// any; or else by the program that holds them, run in this one's place with the same arguments.
// Bus answers the client of the session bus, none when no bus can be reached; the client raises
// a RuntimeException when a bus may be there but cannot be used, and is asked on a thread of its
// own while a filter request is made ready.
struct Windows {
    const WindowLayer* Layer = nullptr;
    int (*Serve)(const CommandLine::Request& request, const WindowLayer* windows) = nullptr;
    std::filesystem::path (*Program)() = nullptr;
    const BusClient* (*Bus)() = nullptr;
};

int Main(int argc, char** argv, const std::string& version, const Windows& windows);

// Hands the request to the running program and prints its answer; the exit status.
int Forward(const BusClient& bus, const CommandLine::Request& request);

} // namespace ProgramRun
