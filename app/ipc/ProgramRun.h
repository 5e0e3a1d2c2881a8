// The program from its command line to its exit status: help and version; a request handed to
// the running program when there is one; otherwise a filter request run here without windows
// (nothing but the filtered files is written), or the application started and serving D-Bus.
#pragma once

#include <string>

namespace ProgramRun {

int Main(int argc, char** argv, const std::string& version);

} // namespace ProgramRun
