#pragma once
// The resident memory of the test's own process.

#include <fstream>
#include <string>

namespace karvel::test {

/// Resident memory of this process in kB, from /proc/self/status; -1 when
/// it cannot be read.
inline long ResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

} // namespace karvel::test
