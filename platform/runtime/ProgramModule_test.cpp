/*
 * Runs ProgramModule::Load through a table of cases, one that loads and two that fail, and
 * compares the entry point, the start of the error and the file the entry point came from.
 */
#include "platform/runtime/ProgramModule.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <filesystem>

namespace {

// The folder of this test program, which lies beside the native libraries as the program does.
std::string ownFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}

} // namespace

TEST(ProgramModule, LoadsFromTheProgramsLibraryFoldersAndSaysWhyNot) {
    const std::string folder = ownFolder();
    const struct {
        const char* label;
        const char* file;
        const char* entry;
        bool loaded;
        std::string error;
    } cases[] = {
        {"a module beside the program", "libRunemill.so", "NewBlock", true, ""},
        {"an entry point the module lacks", "libRunemill.so", "NoSuchEntry", false,
         "Tests need the module " + folder + "/libRunemill.so, which could not be loaded: "},
        {"a module in no folder", "libNoSuchModule.so", "NewBlock", false,
         "Tests need the module libNoSuchModule.so, which is in none of the program's library "
         "folders (" +
             folder},
    };
    for (const auto& c : cases) {
        const ProgramModule::Loaded found = ProgramModule::Load(c.file, c.entry, "Tests need");
        EXPECT_EQ(found.Entry != nullptr, c.loaded) << c.label;
        // Only as much of the error as the case gives is compared, since the loader's own wording
        // or further folders may follow it.
        EXPECT_EQ(found.Error.substr(0, c.error.size()), c.error) << c.label << ": " << found.Error;
        if (c.loaded) {
            // dladdr names the shared object that holds the address, which shows that the module
            // came from this folder and not from another one.
            Dl_info where{};
            ASSERT_NE(::dladdr(found.Entry, &where), 0) << c.label;
            EXPECT_EQ(std::string(where.dli_fname), folder + "/" + c.file) << c.label;
        }
    }
}
