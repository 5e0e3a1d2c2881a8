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

} // namespace

namespace BusClientModule {

const BusClient* Reachable() {
    if (!busMayBeReachable())
        return nullptr;
    static const ProgramModule::Loaded loaded = ProgramModule::Load(
        VORLANE_BUS_MODULE, BusClient::kGetName, "Handing the request to a running Vorlane needs");
    if (!loaded.Entry)
        throw RuntimeException(0, loaded.Error);
    return reinterpret_cast<BusClient::GetFunction>(loaded.Entry)();
}

} // namespace BusClientModule
