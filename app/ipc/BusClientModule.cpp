#include "app/ipc/BusClientModule.h"

#include "platform/runtime/ProgramModule.h"
#include "platform/runtime/RuntimeException.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

bool given(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// Where the D-Bus library looks for a session bus: the addresses the environment gives, else the
// user's bus socket in the runtime folder.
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
    static const ProgramModule::Loaded module = ProgramModule::Load(
        VORLANE_BUS_MODULE, BusClient::kGetName, "Handing the request to a running Vorlane needs");
    if (!module.Entry)
        throw RuntimeException(0, module.Error);
    return *reinterpret_cast<BusClient::GetFunction>(module.Entry)();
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
