#pragma once
// Reading a turn report into a fresh model: what the program calls.

#include "core/model/report.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

namespace karvel {

/// What a reading tells and is told while it runs, from the thread that
/// reads: both may be left empty.
struct ReadControl {
    /// Told now and then the share of the reading done, from 0 to 1 (the
    /// first half reads the file, the second parses it).
    std::function<void(double share)> progress;
    /// Looked at now and then: once it is true the reading stops with
    /// ReadCancelled, and nothing of it is kept.
    const std::atomic<bool>* cancel = nullptr;
    /// How many threads read, the reading's own among them; 0 for
    /// ReaderThreads(). One thread reads without starting any other. What is
    /// read is the same on any number of threads.
    unsigned threads = 0;

    /// Reports the share done and stops a cancelled reading.
    void step(double share) const;
};

/// Thrown by a reading whose ReadControl asked it to stop.
class ReadCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "the reading was cancelled"; }
};

/// The threads a reading uses unless told: as many as the CPUs this process
/// may run on, at most 8; KARVEL_READER_THREADS=N (N from 1 to 64) sets
/// another number, and any other value of it is ignored.
unsigned ReaderThreads();

/// Files larger than this are refused before they are read.
inline constexpr std::uint64_t MaxReportFileSize = std::uint64_t(1) << 30;

/// Reads a report from its bytes into a fresh model (byte-order marks
/// handled as the file reader does). Throws Error on a bad size, and when
/// its tables' rows would be read far more often than the text has lines
/// (tables that run on into each other, or rows the reading rules read again
/// and again: a message about the file, its path left empty).
Report ReadReportText(std::string bytes, const ReadControl& control = {});

/// Reads the file at path into a fresh model. Throws Error with "Cannot
/// open file %s" when it cannot be read, and when it is too large; a message
/// about the file as a whole names its path.
Report ReadReportFile(const std::string& path, const ReadControl& control = {});

} // namespace karvel
