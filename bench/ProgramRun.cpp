/*
 * Forks a child that adjusts its own environment and becomes the wanted program, then reads the
 * peak memory from the usage record wait4 gives for that child alone.
 */
#include "bench/ProgramRun.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace bench {

long runCommand(const std::vector<std::string>& arguments, const std::function<void()>& setUp) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (setUp)
            setUp();
        // execvp takes pointers to writable strings, so argv points into these copies, which must
        // not change before the exec.
        std::vector<std::string> copies = arguments;
        std::vector<char*> argv;
        for (auto& argument : copies)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    // A failed exec exits with 127 and so gives -1 here, as do a failed fork and death by a
    // signal.
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    // Linux counts ru_maxrss in kilobytes: 2048 becomes 2,097,152 bytes.
    return usage.ru_maxrss * 1024L;
}

long runFilterInPlace(const std::filesystem::path& config, const std::string& filter,
                      const std::filesystem::path& file) {
    const std::filesystem::path program =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "vorlane";
    return runCommand({program.string(), "--filter", filter, file.string()}, [&] {
        ::setenv("VORLANE_CONFIG_DIR", config.c_str(), 1);
        ::setenv("VORLANE_CACHE_DIR", (config / "cache").c_str(), 1);
        for (const char* bus :
             {"DBUS_SESSION_BUS_ADDRESS", "DBUS_STARTER_ADDRESS", "XDG_RUNTIME_DIR"})
            ::unsetenv(bus);
    });
}

} // namespace bench
