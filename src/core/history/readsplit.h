#pragma once
// How the reading of an archive's files is shared out over the processors:
// how many files are read at once, and how many threads each read may use.
// Every choice of the split is made here.

#include <cstddef>

namespace karvel {

struct ReadSplit {
    unsigned FilesAtOnce = 1;
    unsigned ThreadsPerFile = 1;
};

/// About how many bytes one read holds for each byte of its file at its
/// peak (the text and the records).
inline constexpr double ReadMemoryPerByte = 1.6;
/// The peak an archive's building may reach beyond its start, in bytes of
/// its largest file, and what of it is kept for the archive itself and the
/// memory the allocator holds between reads.
inline constexpr double PeakPerLargestFile = 8.0;
inline constexpr double ReservePerLargestFile = 1.5;

/// The split for files to read on that many processors: as many files at
/// once as the processors and the files allow, and no more than the peak
/// allows beside the reserve (four); the reader reads a file on one thread.
ReadSplit SplitReading(unsigned processors, std::size_t files);

/// The processors this process may run on (those of its affinity mask), at
/// least 1.
unsigned UsableProcessors();

} // namespace karvel
