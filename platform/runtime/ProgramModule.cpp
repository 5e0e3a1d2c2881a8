#include "platform/runtime/ProgramModule.h"

#include "platform/runtime/RuntimeException.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstddef>
#include <vector>

namespace {

// The folders the loader searches for the program's own libraries, in its order. Asked of
// the program itself, since a load by bare name takes the path of its caller, which is not the
// program when a sanitizer intercepts the load.
std::vector<std::string> libraryFolders() {
    void* self = ::dlopen(nullptr, RTLD_NOW);
    Dl_serinfo size;
    if (!self || ::dlinfo(self, RTLD_DI_SERINFOSIZE, &size) != 0)
        return {};
    std::vector<std::max_align_t> buffer(size.dls_size / sizeof(std::max_align_t) + 1);
    auto* info = reinterpret_cast<Dl_serinfo*>(buffer.data());
    if (::dlinfo(self, RTLD_DI_SERINFOSIZE, info) != 0 ||
        ::dlinfo(self, RTLD_DI_SERINFO, info) != 0)
        return {};
    std::vector<std::string> folders;
    // Never the working folder (an empty entry of a run path) or one relative to it.
    for (unsigned i = 0; i < info->dls_cnt; ++i)
        if (info->dls_serpath[i].dls_name[0] == '/')
            folders.emplace_back(info->dls_serpath[i].dls_name);
    return folders;
}

} // namespace

namespace ProgramModule {

Loaded Load(const std::string& fileName, const char* entryName, const std::string& neededBy) {
    std::string looked;
    for (const std::string& folder : libraryFolders()) {
        const std::string path = folder + "/" + fileName;
        if (::access(path.c_str(), F_OK) != 0) {
            looked += (looked.empty() ? "" : ", ") + folder;
            continue;
        }
        Loaded found;
        if (void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
            found.Entry = ::dlsym(handle, entryName);
        if (!found.Entry) {
            const char* error = ::dlerror();
            found.Error = neededBy + " the module " + path +
                          ", which could not be loaded: " + (error ? error : "unknown error") + ".";
        }
        return found;
    }
    return {nullptr, neededBy + " the module " + fileName +
                         ", which is in none of the program's library folders (" + looked + ")."};
}

void* Require(const std::string& fileName, const char* entryName, const std::string& neededBy) {
    const Loaded loaded = Load(fileName, entryName, neededBy);
    if (!loaded.Entry)
        throw RuntimeException(0, loaded.Error);
    return loaded.Entry;
}

} // namespace ProgramModule
