#pragma once
// How the reading of an archive's files is shared out over the processors:
// how many files are read at once, and how many threads each read may use.
// Every choice of the split is made here.

#include <cstddef>
#include <cstdint>

namespace karvel {

struct ReadSplit {
    unsigned FilesAtOnce = 1;
    unsigned ThreadsPerFile = 1;
};

/// About how many bytes one read holds at its peak for each byte of its file:
/// the text, the records and the draft of its summary. The files are read
/// largest first, so that the memory the allocator keeps of one read on a
/// thread takes the next, smaller one there. A file read on several threads
/// holds more than on one (what the allocator keeps of each helper's part),
/// as measured: four 10 MB reads at once on three threads each passed the
/// peak below, three on five stay within it.
inline constexpr double ReadMemoryPerByte = 1.8;
/// About how many bytes the archive keeps for each byte of the files read.
inline constexpr double ArchivePerByte = 0.04;
/// The peak an archive's building may reach beyond its start, in bytes of
/// its largest file.
inline constexpr double PeakPerLargestFile = 8.0;

/// The split for reading files of that many bytes in all, the largest of
/// them that large, on that many processors: as many files at once as the
/// processors and the files allow, and as the peak allows beside what the
/// archive will keep, at least one; the processors left over shared among
/// them (a file's reading and the draft of its summary each use that many
/// threads, the draft up to two).
ReadSplit SplitReading(unsigned processors, std::size_t files, std::uint64_t largestBytes, std::uint64_t totalBytes);

/// The processors this process may run on (those of its affinity mask), at
/// least 1.
unsigned UsableProcessors();

} // namespace karvel
