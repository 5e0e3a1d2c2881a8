#include "app/ipc/BusClientModule.h"

#include "platform/runtime/ProgramModule.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

bool given(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// Where the D-Bus library looks for a session bus: the addresses the environment gives, else the
// user's bus socket in the runtime folder. A bus that only the library's X11 autolaunch would
// find is not counted: a desktop session names its bus in the environment or the runtime folder.
bool busMayBeReachable() {
    if (given("DBUS_SESSION_BUS_ADDRESS") || given("DBUS_STARTER_ADDRESS"))
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code error;
    return runtime && *runtime == '/' &&
           std::filesystem::exists(std::filesystem::path(runtime) / "bus", error);
}

// The client in the module, which is loaded the first time the bus is asked.
const BusClient& loaded() {
    static const auto get = reinterpret_cast<BusClient::GetFunction>(ProgramModule::Require(
        VORLANE_BUS_MODULE, BusClient::kGetName, "Handing the request to a running Vorlane needs"));
    return *get();
}

} // namespace

namespace BusClientModule {

const BusClient* Reachable() {
    if (!busMayBeReachable())
        return nullptr;
    static const BusClient client{
        .InstanceRunning = [] { return loaded().InstanceRunning(); },
        .Send = [](const CommandLine::Request& request) { return loaded().Send(request); }};
    return &client;
}

} // namespace BusClientModule
