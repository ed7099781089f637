#include "core/history/readsplit.h"

#include <algorithm>
#include <cmath>
#include <sched.h>
#include <thread>

namespace karvel {

ReadSplit SplitReading(unsigned processors, std::size_t files, std::uint64_t largestBytes, std::uint64_t totalBytes)
{
    const double largest = static_cast<double>(std::max<std::uint64_t>(largestBytes, 1));
    const double room = PeakPerLargestFile * largest - ArchivePerByte * static_cast<double>(totalBytes);
    const double byMemory = std::floor(room / (ReadMemoryPerByte * largest));
    ReadSplit split;
    split.FilesAtOnce = static_cast<unsigned>(std::clamp<double>(
        std::min({static_cast<double>(processors), byMemory, static_cast<double>(files)}), 1.0, 1024.0));
    // The processors left over go to the files read at once: each file's
    // reading shares its text out among them, and the draft of its summary
    // uses a second.
    split.ThreadsPerFile = std::max(1u, processors / split.FilesAtOnce);
    return split;
}

unsigned UsableProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0)
        return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace karvel
