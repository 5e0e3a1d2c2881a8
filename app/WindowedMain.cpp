// The program with windows: the whole program, window layer included. The command users run
// starts it in its own place for every request that needs windows.
#include "app/WindowLayer.h"
#include "app/ipc/ProgramRun.h"
#include "app/ipc/dbus/ApplicationRun.h"
#include "app/ipc/dbus/Forwarding.h"

namespace {

const BusClient* linkedBus() {
    return &Forwarding::Client();
}

} // namespace

int main(int argc, char** argv) {
    return ProgramRun::Main(
        argc, argv, VORLANE_VERSION,
        {.Layer = &WindowLayer::Get(), .Serve = ApplicationRun::Run, .Bus = linkedBus});
}
