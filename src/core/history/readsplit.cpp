#include "core/history/readsplit.h"

#include <algorithm>
#include <sched.h>
#include <thread>

namespace karvel {

ReadSplit SplitReading(unsigned processors, std::size_t files)
{
    const auto byMemory = static_cast<unsigned>((PeakPerLargestFile - ReservePerLargestFile) / ReadMemoryPerByte);
    ReadSplit split;
    split.FilesAtOnce =
        std::max(1u, std::min({processors, byMemory, static_cast<unsigned>(std::min<std::size_t>(files, 1024))}));
    // Today's reader reads each file on one thread; once a read can use
    // several, the processors left over go to the reads here.
    split.ThreadsPerFile = 1;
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
