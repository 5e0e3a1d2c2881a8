// The process's resident memory as the kernel counts it, for benchmarks that report how much a
// command takes at most beside what it holds.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

namespace bench {

// The process's resident memory ("VmRSS:"), or its peak since the peak was last reset
// ("VmHWM:"), in bytes.
inline int64_t residentBytes(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field))
            return std::stoll(line.substr(std::strlen(field))) * 1024;
    return 0;
}

// The peak becomes the resident memory of now.
inline void resetPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace bench
