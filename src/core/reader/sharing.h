#pragma once
// How a reading is shared out among threads (internal to the reader): how
// many threads, and the pieces the file and its text are cut into. Whatever
// the sharing, the model read is the same.

#include "core/model/report.h"
#include "core/reader/reader.h"

#include <cstddef>
#include <string>
#include <vector>

namespace karvel::reader {

/// Pieces of the file or the text hold at least this many bytes, unless a
/// sharing says otherwise...
inline constexpr std::size_t DefaultMinimumPiece = std::size_t(256) << 10;
/// ...and at most about this many, so that a reading on one thread is still
/// told how far it is and can be stopped between pieces.
inline constexpr std::size_t MaximumPiece = std::size_t(4) << 20;

struct Sharing {
    unsigned threads = 1;
    std::size_t minimumPiece = DefaultMinimumPiece;
    /// When not empty: where the text's pieces begin besides 0 (offsets into
    /// the text after any byte-order mark, ascending), in place of pieces of
    /// even size. The file is read in pieces of even size all the same.
    std::vector<std::size_t> cuts;
    /// The runs of lines the cut looks at while they are in the cache, and
    /// whether it takes the processor's widest steps.
    std::size_t runBytes = TextCutting{}.runBytes;
    bool widest = true;

    /// Where the pieces of a text or file of `size` bytes begin, besides 0:
    /// four pieces a thread on more than one thread, and none smaller than
    /// minimumPiece.
    std::vector<std::size_t> evenCuts(std::size_t size) const;
};

/// The sharing of a reading told its threads by control (0: ReaderThreads()).
Sharing SharingFor(const ReadControl& control);

class TaskTeam;

/// ReadReportText and ReadReportFile, shared out as sharing says.
Report ReadText(std::string bytes, const ReadControl& control, const Sharing& sharing);
Report ReadFile(const std::string& path, const ReadControl& control, const Sharing& sharing);
/// The same on a team that stays for further readings, one after the other,
/// so that its threads are started once.
Report ReadText(std::string bytes, const ReadControl& control, const Sharing& sharing, TaskTeam& team);
Report ReadFile(const std::string& path, const ReadControl& control, const Sharing& sharing, TaskTeam& team);

} // namespace karvel::reader
