// The command users run. It holds everything but the window layer and the D-Bus service, so
// that a filter request, --help and --version load none of the window libraries, and a filter
// request without a session bus none of the D-Bus ones; a request that needs windows runs the
// program with them (WindowedMain.cpp) in this one's place.
#include "app/ipc/BusClientModule.h"
#include "app/ipc/ProgramRun.h"

#include <filesystem>
#include <system_error>

namespace {

// Beside this program in the build tree, else where the installation puts it; none when this
// program cannot tell where it lies (never a name looked up from the working folder).
std::filesystem::path windowedProgram() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !self.is_absolute())
        return {};
    const std::filesystem::path folder = self.parent_path();
    const std::filesystem::path beside = folder / VORLANE_WINDOWED_NAME;
    if (std::filesystem::exists(beside, error))
        return beside;
    return (folder / VORLANE_WINDOWED_INSTALLED).lexically_normal();
}

} // namespace

int main(int argc, char** argv) {
    return ProgramRun::Main(argc, argv, VORLANE_VERSION,
                            {.Program = windowedProgram, .Bus = BusClientModule::Reachable});
}
