#pragma once
// The turns of one game and race, read from a list of report files: each
// file checked, the standing turns in turn order, each kept as a compact
// summary. The archive is brought up to date with the files as often as
// asked: a file read once is read again only when it changed.

#include "core/error.h"
#include "core/history/reportfiles.h"
#include "core/history/turnsummary.h"
#include "core/model/report.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace karvel {

namespace reader {
class TaskTeam;
}

/// How a file fared in an archive, by the first check it fails.
enum class FileOutcome : std::uint8_t {
    Stands,          ///< its turn is one of the archive's
    Unreadable,      ///< (1) it cannot be opened or read: Problem says why
    NoReportHeader,  ///< (2) its start does not hold "Rizad Vantor game"
    Refused,         ///< (3) the reader refuses it: Problem says why
    TurnNotANumber,  ///< (4) its TurnNumber is no number by the reader's rules
    OtherGameOrRace, ///< (5) its GameName or RaceName is not the archive's
    SameTurn,        ///< another file of a turn of equal value stands instead
    NotRead,         ///< not read: the building was cancelled before it
};

/// One file of the list the archive was last brought up to date with.
struct ArchiveFile {
    std::string Path; ///< as given
    FileOutcome Outcome = FileOutcome::NotRead;
    /// Why it cannot be opened or read, or why the reader refused it.
    std::optional<Error> Problem;
    /// For SameTurn: the place in the list of the file that stands instead.
    std::size_t StandsInstead = 0;
    /// Its turn, for every file that was read (a file that stands and every
    /// outcome from TurnNotANumber on).
    const TurnSummary* Summary = nullptr;
};

/// The archive's building as it goes, and what it is given besides the files.
struct ArchiveOptions {
    /// The game and race of the archive; without them, those of the first
    /// file in the list that is read and has a turn that is a number.
    std::optional<std::pair<std::string, std::string>> GameAndRace;
    /// A report already read from the file at KnownReportPath (named as in
    /// the list of files): it stands for that file, which is not read, and of
    /// the turns of equal value its own stands. It must live until the
    /// update returns.
    const Report* KnownReport = nullptr;
    std::string KnownReportPath;
    /// Told now and then, one call at a time from the archive's threads, the
    /// share of the reading done, from 0 to 1, never less than before.
    std::function<void(double share)> progress;
    /// Looked at now and then: once it is true the files not read yet stay
    /// unread (NotRead), and the update returns false.
    const std::atomic<bool>* cancel = nullptr;
    /// The processors to read on; 0 for those the process may run on.
    unsigned processors = 0;
};

/// A standing turn: its summary and its file's place in the list.
struct ArchiveTurn {
    const TurnSummary* Summary = nullptr;
    std::size_t File = 0;
};

/// The archive. It is changed by update() only; between updates it may be
/// read from any number of threads.
class TurnArchive {
public:
    TurnArchive();
    ~TurnArchive();
    TurnArchive(TurnArchive&&) noexcept;
    TurnArchive& operator=(TurnArchive&&) noexcept;

    /// Brings the archive up to date with the files, in the order given (a
    /// folder's files already in their place): files new to it or changed
    /// since they were read (size, time or identity) are read, side by side
    /// on several threads; the others keep what was read of them, and files
    /// no longer named are forgotten. Then each file's outcome is found in
    /// the order of the list. False when it was cancelled: the files read by
    /// then count, the others are NotRead. Throws std::bad_alloc when memory
    /// runs out, and the archive is then empty.
    bool update(const std::vector<std::string>& files, const ArchiveOptions& options = {});

    /// Every file of the last update, in its order.
    const std::vector<ArchiveFile>& files() const { return m_files; }
    /// The standing turns, ascending by value.
    const std::vector<ArchiveTurn>& turns() const { return m_turns; }
    /// The archive's game and race; empty when no file gave them.
    const std::string& gameName() const { return m_gameName; }
    const std::string& raceName() const { return m_raceName; }

    ArchiveText text(TextId id) const { return m_tables.Texts.text(id); }
    const ArchiveTables& tables() const { return m_tables; }

    /// How many files the last update read (not those it kept).
    std::size_t filesRead() const { return m_filesRead; }
    /// Bytes of memory the archive holds.
    std::size_t memoryUsed() const;

private:
    struct Entry;
    struct Reading;
    void resolve(const std::vector<std::string>& files, const ArchiveOptions& options);
    /// The threads that draft and merge a file read alone, that many: kept
    /// from one update to the next, so that they are started once.
    reader::TaskTeam& team(unsigned threads);

    ArchiveTables m_tables;
    /// What was read of each file, by its path.
    std::unordered_map<std::string, std::unique_ptr<Entry>> m_entries;
    std::vector<ArchiveFile> m_files;
    std::vector<ArchiveTurn> m_turns;
    std::string m_gameName;
    std::string m_raceName;
    std::size_t m_filesRead = 0;
    std::unique_ptr<reader::TaskTeam> m_team;
};

} // namespace karvel
