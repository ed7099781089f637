#include "core/history/turnarchive.h"

#include "core/history/readsplit.h"
#include "core/history/turndraft.h"
#include "core/reader/reader.h"
#include "core/reader/taskteam.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <new>
#include <thread>

namespace karvel {

namespace {

/// The threads that draft and merge a file read alone: a few, as waking
/// many for work of a few milliseconds costs more than it saves.
unsigned DraftThreads(unsigned processors)
{
    return std::clamp(processors, 1u, 4u);
}

} // namespace

/// What was read of one file.
struct TurnArchive::Entry {
    /// The file as it was when it was read; none when it could not be
    /// looked at (it is looked at again next time).
    std::optional<FileStamp> Stamp;
    /// NotRead, Unreadable, NoReportHeader, Refused, or Stands for a file
    /// read whole (its summary then says the rest).
    FileOutcome Outcome = FileOutcome::NotRead;
    std::optional<Error> Problem;
    std::unique_ptr<TurnSummary> Summary;
};

/// The files of one update being read: the pool's shared state. Workers
/// read the files and draft their summaries; the thread of the update puts
/// the drafts into the archive's tables, one at a time, so that what the
/// archive keeps is not spread among the memory of the reads.
struct TurnArchive::Reading {
    Reading(const ArchiveOptions& options, ArchiveTables& tables)
        : Options(options)
        , Tables(tables)
    {
    }

    const ArchiveOptions& Options;
    ArchiveTables& Tables;
    /// The files to read, and each one's weight in the progress: its bytes.
    std::vector<std::pair<const std::string*, Entry*>> Jobs;
    std::vector<std::uint64_t> Sizes;
    std::atomic<std::size_t> Next{0};
    std::atomic<bool> Stop{false};

    /// Drafts waiting to be merged, at most Room of them (merging a draft
    /// takes a fraction of reading its file).
    std::mutex Queue;
    std::condition_variable Ready;
    std::condition_variable HasRoom;
    std::deque<std::pair<Entry*, std::unique_ptr<TurnDraft>>> Drafts;
    std::size_t Room = 1;
    unsigned ThreadsPerFile = 1;
    std::size_t Working = 0;
    std::exception_ptr Failure;

    std::mutex Progress;
    std::uint64_t TotalBytes = 0;
    std::uint64_t LargestBytes = 0;
    std::uint64_t DoneBytes = 0;
    std::vector<double> InFlight; ///< per worker: the bytes read of its file
    double Told = 0;

    /// The largest files first: the memory a read leaves to the allocator
    /// then takes each later, smaller read, and the last reads are short.
    void largestFirst()
    {
        std::vector<std::size_t> order(Jobs.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return Sizes[a] > Sizes[b]; });
        std::vector<std::pair<const std::string*, Entry*>> jobs;
        std::vector<std::uint64_t> sizes;
        for (const std::size_t i : order) {
            jobs.push_back(Jobs[i]);
            sizes.push_back(Sizes[i]);
        }
        Jobs = std::move(jobs);
        Sizes = std::move(sizes);
    }

    bool cancelled() const
    {
        return Stop.load(std::memory_order_relaxed)
            || (Options.cancel && Options.cancel->load(std::memory_order_relaxed));
    }

    void tell(std::size_t worker, double bytesRead, bool done, std::uint64_t size)
    {
        if (!Options.progress)
            return;
        const std::lock_guard lock(Progress);
        if (done) {
            DoneBytes += size;
            InFlight[worker] = 0;
        } else {
            InFlight[worker] = bytesRead;
        }
        double share = static_cast<double>(DoneBytes);
        for (const double bytes : InFlight)
            share += bytes;
        share = std::min(1.0, share / static_cast<double>(std::max<std::uint64_t>(TotalBytes, 1)));
        if (share > Told) {
            Told = share;
            Options.progress(share);
        }
    }

    /// Reads one file: a failure goes into its entry, a read report gives
    /// its draft (the report is gone by then). Throws ReadCancelled when
    /// cancelled.
    std::unique_ptr<TurnDraft> read(std::size_t worker, std::size_t job, reader::TaskTeam& team)
    {
        const std::string& path = *Jobs[job].first;
        Entry& entry = *Jobs[job].second;
        const std::uint64_t size = Sizes[job];
        std::unique_ptr<TurnDraft> draft;
        HeaderLook look = LookForReportHeader(path);
        entry.Stamp = look.Stamp;
        if (look.Problem) {
            entry.Problem = std::move(look.Problem);
            entry.Outcome = FileOutcome::Unreadable;
        } else if (!look.HasHeader) {
            entry.Outcome = FileOutcome::NoReportHeader;
        } else {
            ReadControl control;
            control.cancel = Options.cancel;
            // The file's share of the processors, as many as the reader
            // would take on its own at most.
            control.threads = std::min(ThreadsPerFile, ReaderThreads());
            if (Options.progress)
                control.progress = [&](double share) { tell(worker, share * static_cast<double>(size), false, size); };
            try {
                const Report report = ReadReportFile(path, control);
                draft = std::make_unique<TurnDraft>(report, team);
            } catch (const Error& error) {
                entry.Problem = error;
                entry.Outcome = FileOutcome::Refused;
            } catch (const ReadCancelled&) {
                entry.Stamp.reset();
                throw;
            }
        }
        tell(worker, 0, true, size);
        return draft;
    }

    /// Merges a draft on the team's threads: the file's share of them when
    /// it is read alone, one beside the workers' reads.
    void merge(Entry& entry, const TurnDraft& draft, reader::TaskTeam& team)
    {
        entry.Summary = std::make_unique<TurnSummary>(draft.merge(Tables, team));
        entry.Outcome = FileOutcome::Stands;
    }

    /// The whole reading on the update's own thread, a file at a time.
    void readAlone(reader::TaskTeam& team)
    {
        while (!cancelled()) {
            const std::size_t job = Next.fetch_add(1);
            if (job >= Jobs.size())
                return;
            try {
                if (const std::unique_ptr<TurnDraft> draft = read(0, job, team))
                    merge(*Jobs[job].second, *draft, team);
            } catch (const ReadCancelled&) {
                return;
            }
        }
    }

    /// One worker of several.
    void work(std::size_t worker)
    {
        try {
            // Beside the other workers' reads, a draft takes two threads at
            // most: each thread's allocator keeps some of what it freed.
            reader::TaskTeam team(std::min(ThreadsPerFile, 2u), nullptr);
            while (!cancelled()) {
                const std::size_t job = Next.fetch_add(1);
                if (job >= Jobs.size())
                    break;
                std::unique_ptr<TurnDraft> draft = read(worker, job, team);
                if (!draft)
                    continue;
                std::unique_lock lock(Queue);
                HasRoom.wait(lock, [&] { return Drafts.size() < Room || Stop; });
                if (Stop)
                    break;
                Drafts.emplace_back(Jobs[job].second, std::move(draft));
                Ready.notify_one();
            }
        } catch (const ReadCancelled&) {
        } catch (...) {
            const std::lock_guard lock(Queue);
            if (!Failure)
                Failure = std::current_exception();
            Stop = true;
            HasRoom.notify_all();
        }
        const std::lock_guard lock(Queue);
        --Working;
        Ready.notify_one();
    }

    /// Merges the workers' drafts as they come, until every worker is done.
    void mergeDrafts()
    {
        try {
            reader::TaskTeam alone(1, nullptr);
            for (;;) {
                std::unique_lock lock(Queue);
                Ready.wait(lock, [&] { return !Drafts.empty() || Working == 0; });
                if (Drafts.empty())
                    return;
                auto [entry, draft] = std::move(Drafts.front());
                Drafts.pop_front();
                HasRoom.notify_one();
                lock.unlock();
                merge(*entry, *draft, alone);
            }
        } catch (...) {
            const std::lock_guard lock(Queue);
            Stop = true;
            HasRoom.notify_all();
            throw;
        }
    }
};

TurnArchive::TurnArchive() = default;
TurnArchive::~TurnArchive() = default;
TurnArchive::TurnArchive(TurnArchive&&) noexcept = default;
TurnArchive& TurnArchive::operator=(TurnArchive&&) noexcept = default;

bool TurnArchive::update(const std::vector<std::string>& files, const ArchiveOptions& options)
{
    try {
        const unsigned processors = options.processors ? options.processors : UsableProcessors();
        Reading reading(options, m_tables);
        std::unordered_map<std::string, std::unique_ptr<Entry>> entries;
        for (const std::string& path : files) {
            if (entries.count(path))
                continue;
            std::unique_ptr<Entry>& entry = entries[path];
            if (options.KnownReport && path == options.KnownReportPath) {
                entry = std::make_unique<Entry>();
                entry->Stamp = StampOf(path);
                entry->Summary =
                    std::make_unique<TurnSummary>(TurnDraft(*options.KnownReport, team(DraftThreads(processors)))
                                                      .merge(m_tables, team(DraftThreads(processors))));
                entry->Outcome = FileOutcome::Stands;
                continue;
            }
            const std::optional<FileStamp> stamp = StampOf(path);
            const auto known = m_entries.find(path);
            if (known != m_entries.end() && known->second->Outcome != FileOutcome::NotRead && known->second->Stamp
                && stamp == known->second->Stamp) {
                entry = std::move(known->second);
                continue;
            }
            entry = std::make_unique<Entry>();
            reading.Jobs.emplace_back(&entries.find(path)->first, entry.get());
            reading.Sizes.push_back(stamp ? static_cast<std::uint64_t>(std::max<std::int64_t>(stamp->Size, 1)) : 1);
            reading.TotalBytes += reading.Sizes.back();
            reading.LargestBytes = std::max(reading.LargestBytes, reading.Sizes.back());
        }
        reading.largestFirst();
        // What was read of files no longer named goes now; the lists that
        // referred to it are made again below.
        m_entries = std::move(entries);
        m_files.clear();
        m_turns.clear();

        const ReadSplit split = SplitReading(processors, reading.Jobs.size(), reading.LargestBytes, reading.TotalBytes);
        reading.InFlight.assign(split.FilesAtOnce, 0.0);
        reading.ThreadsPerFile = split.ThreadsPerFile;
        if (split.FilesAtOnce <= 1) {
            // The file's share of the threads draft and merge its summary.
            reading.readAlone(team(DraftThreads(split.ThreadsPerFile)));
        } else {
            reading.Room = 2;
            reading.Working = split.FilesAtOnce;
            std::vector<std::jthread> workers;
            for (std::size_t worker = 0; worker < split.FilesAtOnce; ++worker)
                workers.emplace_back([&reading, worker] { reading.work(worker); });
            reading.mergeDrafts();
        }
        if (reading.Failure)
            std::rethrow_exception(reading.Failure);
        m_filesRead = 0;
        for (const auto& job : reading.Jobs)
            m_filesRead += job.second->Outcome != FileOutcome::NotRead;
        const bool complete = m_filesRead == reading.Jobs.size();
        resolve(files, options);
        if (complete && options.progress && reading.Told < 1.0)
            options.progress(1.0);
        return complete;
    } catch (...) {
        *this = TurnArchive();
        throw;
    }
}

reader::TaskTeam& TurnArchive::team(unsigned threads)
{
    if (!m_team || m_team->threads() != threads)
        m_team = std::make_unique<reader::TaskTeam>(threads, nullptr);
    return *m_team;
}

void TurnArchive::resolve(const std::vector<std::string>& files, const ArchiveOptions& options)
{
    m_files.assign(files.size(), {});
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < files.size(); ++i) {
        ArchiveFile& file = m_files[i];
        const Entry& entry = *m_entries.at(files[i]);
        file.Path = files[i];
        file.Outcome = entry.Outcome;
        file.Problem = entry.Problem;
        file.Summary = entry.Summary.get();
        if (entry.Outcome != FileOutcome::Stands)
            continue;
        if (!entry.Summary->TurnValue)
            file.Outcome = FileOutcome::TurnNotANumber;
        else
            candidates.push_back(i);
    }

    m_gameName.clear();
    m_raceName.clear();
    if (options.GameAndRace) {
        m_gameName = options.GameAndRace->first;
        m_raceName = options.GameAndRace->second;
    } else if (!candidates.empty()) {
        const TurnSummary& first = *m_files[candidates.front()].Summary;
        m_gameName = text(first.GameName).view();
        m_raceName = text(first.RaceName).view();
    }
    std::vector<std::size_t> sameGame;
    for (const std::size_t i : candidates) {
        const TurnSummary& summary = *m_files[i].Summary;
        if (text(summary.GameName).view() != m_gameName || text(summary.RaceName).view() != m_raceName)
            m_files[i].Outcome = FileOutcome::OtherGameOrRace;
        else
            sameGame.push_back(i);
    }

    // Of the files of one turn the last stands, or the report given.
    std::stable_sort(sameGame.begin(), sameGame.end(), [&](std::size_t a, std::size_t b) {
        return *m_files[a].Summary->TurnValue < *m_files[b].Summary->TurnValue;
    });
    const auto preferred = [&](std::size_t i) { return options.KnownReport && files[i] == options.KnownReportPath; };
    for (std::size_t from = 0; from < sameGame.size();) {
        const double value = *m_files[sameGame[from]].Summary->TurnValue;
        std::size_t to = from + 1;
        while (to < sameGame.size() && *m_files[sameGame[to]].Summary->TurnValue == value)
            ++to;
        std::size_t stands = sameGame[to - 1];
        for (std::size_t k = from; k < to; ++k) {
            if (preferred(sameGame[k]))
                stands = sameGame[k];
        }
        for (std::size_t k = from; k < to; ++k) {
            if (sameGame[k] != stands) {
                m_files[sameGame[k]].Outcome = FileOutcome::SameTurn;
                m_files[sameGame[k]].StandsInstead = stands;
            }
        }
        m_turns.push_back({m_files[stands].Summary, stands});
        from = to;
    }
}

std::size_t TurnArchive::memoryUsed() const
{
    std::size_t bytes = sizeof(*this) + m_tables.memoryUsed();
    for (const auto& [path, entry] : m_entries) {
        bytes += sizeof(Entry) + path.capacity() + 64;
        if (entry->Summary)
            bytes += entry->Summary->memoryUsed();
    }
    bytes += m_files.capacity() * sizeof(ArchiveFile) + m_turns.capacity() * sizeof(ArchiveTurn);
    for (const ArchiveFile& file : m_files)
        bytes += file.Path.capacity();
    return bytes;
}

} // namespace karvel
