#include "core/error.h"
#include "core/messages.h"
#include "core/reader/encoding.h"
#include "core/reader/parsers.h"
#include "core/reader/reader.h"
#include "core/reader/sectionreader.h"
#include "core/reader/sharing.h"
#include "core/reader/storage.h"
#include "core/reader/taskteam.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <new>
#include <optional>
#include <sched.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace karvel {

using reader::Sharing;
using reader::TaskTeam;

namespace {

[[noreturn]] void cannotOpen(const std::string& path)
{
    throw Error(messages::CannotOpenFile, path, Error::Subject::Path);
}

[[noreturn]] void tooLarge(const std::string& path)
{
    static_assert(MaxReportFileSize == 1073741824, "the message names the limit");
    throw Error(messages::FileTooLarge, path, Error::Subject::Path);
}

/// Closes a file descriptor when it goes out of scope.
struct FileHandle {
    int fd = -1;
    ~FileHandle()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

/// How much of a file one read takes.
constexpr std::size_t ReadPiece = std::size_t(8) << 20;

/// What tells one version of a file from another.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modifiedSeconds = 0;
    long modifiedNanoseconds = 0;

    explicit FileStamp(const struct stat& info)
        : device(info.st_dev)
        , inode(info.st_ino)
        , size(info.st_size)
        , modifiedSeconds(info.st_mtim.tv_sec)
        , modifiedNanoseconds(info.st_mtim.tv_nsec)
    {
    }
    bool operator==(const FileStamp&) const = default;
};

/// A file's bytes, read whole into a buffer that is not cleared first.
struct FileBytes {
    std::unique_ptr<char[]> buffer;
    std::size_t size = 0;
    /// False when the file changed while it was read: its size, time or
    /// identity (a new file renamed over the name) differ after the read
    /// from before it, or fewer or more bytes came than it had.
    bool whole = true;
};

/// A file that is not a regular one (a pipe, a file of the kernel's that
/// says it has no size), read to its end in pieces.
FileBytes readStream(int fd, const std::string& path, const ReadControl& control, std::size_t capacity)
{
    FileBytes bytes{std::make_unique_for_overwrite<char[]>(capacity), 0};
    std::size_t& used = bytes.size;
    for (;;) {
        if (used == capacity) {
            if (used > MaxReportFileSize)
                tooLarge(path);
            capacity = std::min<std::size_t>(capacity * 2, MaxReportFileSize + 1);
            auto grown = std::make_unique_for_overwrite<char[]>(capacity);
            std::memcpy(grown.get(), bytes.buffer.get(), used);
            bytes.buffer = std::move(grown);
        }
        // In pieces, so that a reading can tell how far it is and be stopped.
        control.step(0.5 * static_cast<double>(used) / static_cast<double>(capacity));
        const ssize_t got = ::read(fd, bytes.buffer.get() + used, std::min(capacity - used, ReadPiece));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            cannotOpen(path);
        }
        if (got == 0)
            break;
        used += static_cast<std::size_t>(got);
        if (used > MaxReportFileSize)
            tooLarge(path);
    }
    return bytes;
}

/// A regular file of `size` bytes, read by positioned reads in pieces side
/// by side. whole is false when fewer bytes came (the file was cut short)
/// or more are there (it grew).
FileBytes readPositioned(int fd, const std::string& path, const ReadControl& control, TaskTeam& team,
                         const Sharing& sharing, std::size_t size)
{
    // One byte more than the file's size, as the text may be handed on with it.
    FileBytes bytes{std::make_unique_for_overwrite<char[]>(size + 1), size};
    char* const buffer = bytes.buffer.get();
    reader::AdviseLargePages(buffer, size + 1);
    control.step(0.0);
    const std::vector<std::size_t> cuts = sharing.evenCuts(size);
    std::atomic<bool> cutShort{false};
    team.run(
        cuts.size() + 1,
        [&](std::size_t k) {
            const std::size_t from = k == 0 ? 0 : cuts[k - 1];
            const std::size_t to = k < cuts.size() ? cuts[k] : size;
            for (std::size_t at = from; at < to;) {
                const ssize_t got = ::pread(fd, buffer + at, std::min(to - at, ReadPiece), static_cast<off_t>(at));
                if (got < 0) {
                    if (errno == EINTR)
                        continue;
                    cannotOpen(path);
                }
                if (got == 0) {
                    cutShort = true;
                    return;
                }
                at += static_cast<std::size_t>(got);
            }
        },
        0.0, 0.5);
    for (;;) {
        char more = 0;
        const ssize_t got = ::pread(fd, &more, 1, static_cast<off_t>(size));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            cannotOpen(path);
        bytes.whole = got == 0 && !cutShort;
        break;
    }
    return bytes;
}

FileBytes readWhole(const std::string& path, const ReadControl& control, TaskTeam& team, const Sharing& sharing)
{
    // Opening a named pipe waits for a writer; without blocking it opens at
    // once, and a pipe nobody writes to then reads as empty.
    FileHandle file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0)
        cannotOpen(path);
    const int flags = ::fcntl(file.fd, F_GETFL);
    if (flags < 0 || ::fcntl(file.fd, F_SETFL, flags & ~O_NONBLOCK) < 0)
        cannotOpen(path);
    struct stat info { };
    if (::fstat(file.fd, &info) != 0 || S_ISDIR(info.st_mode))
        cannotOpen(path);
    if (S_ISREG(info.st_mode) && static_cast<std::uint64_t>(info.st_size) > MaxReportFileSize)
        tooLarge(path);

    // A file of the kernel's that says it has no size has as many bytes as
    // it gives, read to its end like a pipe.
    const bool regular = S_ISREG(info.st_mode);
    FileBytes bytes = regular && info.st_size > 0
        ? readPositioned(file.fd, path, control, team, sharing, static_cast<std::size_t>(info.st_size))
        : readStream(file.fd, path, control, regular ? 1 : 1 << 16);
    if (!regular)
        return bytes;
    // Each piece was read at some moment between the two looks at the file;
    // when nothing of what tells one version from another changed, and as
    // many bytes came as it had, they are all of that one version.
    struct stat after { };
    struct stat named { };
    bytes.whole = bytes.whole && ::fstat(file.fd, &after) == 0 && ::stat(path.c_str(), &named) == 0
        && FileStamp(after) == FileStamp(info) && FileStamp(named) == FileStamp(info);
    return bytes;
}

/// The file read whole; a file that changes while it is read is read once
/// more, and refused when it changes again.
FileBytes readUnchanged(const std::string& path, const ReadControl& control, TaskTeam& team, const Sharing& sharing)
{
    FileBytes bytes = readWhole(path, control, team, sharing);
    if (!bytes.whole)
        bytes = readWhole(path, control, team, sharing);
    if (!bytes.whole)
        throw Error(messages::FileChangedWhileRead, path, Error::Subject::Path);
    return bytes;
}

/// The first line of each piece of a text cut at cuts, as the text moved
/// each cut on to a line start; the first is 0.
std::vector<std::int32_t> pieceLines(const ReportText& text, const std::vector<std::size_t>& cuts)
{
    std::vector<std::int32_t> lines{0};
    for (const std::size_t cut : cuts) {
        std::int32_t line = text.lineCount();
        if (cut < text.bytes().size()) {
            line = text.lineAt(cut);
            if (text.lineStart(line) < cut)
                ++line;
        }
        if (line > lines.back() && line < text.lineCount())
            lines.push_back(line);
    }
    return lines;
}

/// Reads the model from a text of `size` bytes that makeText cuts as it is
/// told (the caller has checked its size against 32-bit offsets); a text
/// with more lines than 32-bit indexes count is refused.
template <typename MakeText>
Report readText(MakeText makeText, std::size_t size, const ReadControl& control, const Sharing& sharing, TaskTeam& team)
{
    TextCutting cutting;
    cutting.cuts = sharing.cuts.empty() ? sharing.evenCuts(size) : sharing.cuts;
    cutting.runBytes = sharing.runBytes;
    cutting.widest = sharing.widest;
    cutting.run = [&team](std::size_t count, const std::function<void(std::size_t)>& task) { team.run(count, task); };
    // The block anchors are found, and the text checked for UTF-8, while
    // each run of lines is at hand.
    cutting.texts = reader::BlockAnchorTexts();
    std::atomic<bool> utf8{true};
    cutting.visit = [&utf8](std::string_view lines, bool ascii) {
        if (!ascii && utf8.load(std::memory_order_relaxed) && !IsValidUtf8(lines))
            utf8.store(false, std::memory_order_relaxed);
    };
    std::vector<std::vector<std::int32_t>> found;
    Report report;
    report.Text = makeText(cutting, &found);
    if (report.Text.lineTotal() > static_cast<std::size_t>(INT32_MAX) - 8)
        throw Error(messages::TooManyLines);
    control.step(0.55);
    report.TextIsUtf8 = utf8.load();
    reader::BlockAnchors anchors = reader::BlockAnchorsOf(std::move(found));
    reader::LoadHeader(report, &anchors.blocks, &team);
    CreateLists(report);
    reader::SectionReader(report, &control, team, std::move(anchors), pieceLines(report.Text, cutting.cuts)).all();
    control.step(1.0);
    return report;
}

} // namespace

void ReadControl::step(double share) const
{
    if (cancel && cancel->load(std::memory_order_relaxed))
        throw ReadCancelled();
    if (progress)
        progress(share);
}

unsigned ReaderThreads()
{
    if (const char* value = std::getenv("KARVEL_READER_THREADS")) {
        unsigned threads = 0;
        bool number = *value != '\0';
        for (const char* c = value; *c && number; ++c) {
            number = *c >= '0' && *c <= '9' && threads <= 64;
            threads = threads * 10 + static_cast<unsigned>(*c - '0');
        }
        if (number && threads >= 1 && threads <= 64)
            return threads;
    }
    unsigned cpus = 0;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0)
        cpus = static_cast<unsigned>(CPU_COUNT(&set));
    if (cpus == 0)
        cpus = std::thread::hardware_concurrency();
    return std::clamp(cpus, 1U, 8U);
}

namespace reader {

std::vector<std::size_t> Sharing::evenCuts(std::size_t size) const
{
    std::size_t pieces = threads > 1 ? 4 * std::size_t(threads) : 1;
    pieces = std::max(pieces, (size + MaximumPiece - 1) / MaximumPiece);
    pieces = std::max<std::size_t>(std::min(pieces, size / std::max<std::size_t>(minimumPiece, 1)), 1);
    std::vector<std::size_t> cuts;
    cuts.reserve(pieces - 1);
    for (std::size_t k = 1; k < pieces; ++k)
        cuts.push_back(size / pieces * k + size % pieces * k / pieces);
    return cuts;
}

Sharing SharingFor(const ReadControl& control)
{
    Sharing sharing;
    sharing.threads = std::min(control.threads == 0 ? ReaderThreads() : control.threads, 64U);
    return sharing;
}

Report ReadText(std::string bytes, const ReadControl& control, const Sharing& sharing)
{
    TaskTeam team(sharing.threads, &control);
    return ReadText(std::move(bytes), control, sharing, team);
}

Report ReadText(std::string bytes, const ReadControl& control, const Sharing& sharing, TaskTeam& team)
{
    team.setControl(&control);
    if (std::optional<std::string> converted = FromUtf16(bytes))
        bytes = std::move(*converted);
    else
        bytes.erase(0, Utf8MarkLength(bytes));
    // Line starts are kept as 32-bit offsets and lines as signed 32-bit
    // indexes; a file within the size limit always fits both.
    if (bytes.size() > UINT32_MAX)
        throw Error(messages::TextTooLarge);
    const std::size_t size = bytes.size();
    return readText(
        [&bytes](const TextCutting& cutting, std::vector<std::vector<std::int32_t>>* found) {
            return ReportText(std::move(bytes), cutting, found);
        },
        size, control, sharing, team);
}

Report ReadFile(const std::string& path, const ReadControl& control, const Sharing& sharing)
{
    TaskTeam team(sharing.threads, &control);
    return ReadFile(path, control, sharing, team);
}

Report ReadFile(const std::string& path, const ReadControl& control, const Sharing& sharing, TaskTeam& team)
{
    team.setControl(&control);
    try {
        FileBytes bytes = readUnchanged(path, control, team, sharing);
        const std::string_view whole(bytes.buffer.get(), bytes.size);
        if (std::optional<std::string> converted = FromUtf16(whole)) {
            bytes = {};
            const std::size_t size = converted->size();
            return readText(
                [&converted](const TextCutting& cutting, std::vector<std::vector<std::int32_t>>* found) {
                    return ReportText(std::move(*converted), cutting, found);
                },
                size, control, sharing, team);
        }
        if (bytes.size > UINT32_MAX)
            throw Error(messages::TextTooLarge);
        const std::size_t mark = Utf8MarkLength(whole);
        return readText(
            [&bytes, mark](const TextCutting& cutting, std::vector<std::vector<std::int32_t>>* found) {
                return ReportText(std::move(bytes.buffer), bytes.size, mark, cutting, found);
            },
            bytes.size - mark, control, sharing, team);
    } catch (const Error& error) {
        // A message about the file as a whole names it.
        if (error.subjectKind() == Error::Subject::Path && error.subject().empty())
            throw error.withSubject(path);
        throw;
    } catch (const std::bad_alloc&) {
        // Whatever was built of the new model is gone again; the caller
        // keeps the report it had.
        throw Error(messages::NotEnoughMemory, path, Error::Subject::Path);
    }
}

} // namespace reader

Report ReadReportText(std::string bytes, const ReadControl& control)
{
    return reader::ReadText(std::move(bytes), control, reader::SharingFor(control));
}

Report ReadReportFile(const std::string& path, const ReadControl& control)
{
    return reader::ReadFile(path, control, reader::SharingFor(control));
}

} // namespace karvel
