// A module of the program's own: a shared object loaded with dlopen the first time a feature
// needs it, so that a start that never needs the feature never loads the libraries it brings.
// It is looked for in the folders the dynamic loader would search for the program's own
// libraries (the library path, the program's run path, the system's folders), absolute ones
// only, so that no module is ever taken from the working folder.
#pragma once

#include <string>

namespace ProgramModule {

struct Loaded {
    // The module's entry point; none when it could not be loaded.
    void* Entry = nullptr;
    // Why not, beginning with what needed the module and naming it.
    std::string Error;
};

// Loads the module with that file name for good and finds its entry point. neededBy begins the
// error (for instance "Web requests need").
Loaded Load(const std::string& fileName, const char* entryName, const std::string& neededBy);
// The same, answering the entry point and raising a RuntimeException with the error when there
// is none.
void* Require(const std::string& fileName, const char* entryName, const std::string& neededBy);

} // namespace ProgramModule
