#include "core/error.h"
#include "core/messages.h"
#include "core/reader/encoding.h"
#include "core/reader/parsers.h"
#include "core/reader/reader.h"
#include "core/reader/sectionreader.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <new>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace karvel {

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

FileBytes readWhole(const std::string& path, const ReadControl& control)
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

    // One byte more than the file's size lets the loop see the end at once.
    std::size_t capacity = S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) + 1 : 1 << 16;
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
        const ssize_t got = ::read(file.fd, bytes.buffer.get() + used, std::min(capacity - used, ReadPiece));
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
    if (S_ISREG(info.st_mode)) {
        struct stat after { };
        struct stat named { };
        bytes.whole = ::fstat(file.fd, &after) == 0 && ::stat(path.c_str(), &named) == 0
            && FileStamp(after) == FileStamp(info)
            && FileStamp(named) == FileStamp(info)
            // A file of the kernel's that says it has no size has as many
            // bytes as it gives.
            && (used == static_cast<std::size_t>(info.st_size) || info.st_size == 0);
    }
    return bytes;
}

/// The file read whole; a file that changes while it is read is read once
/// more, and refused when it changes again.
FileBytes readUnchanged(const std::string& path, const ReadControl& control)
{
    FileBytes bytes = readWhole(path, control);
    if (!bytes.whole)
        bytes = readWhole(path, control);
    if (!bytes.whole)
        throw Error(messages::FileChangedWhileRead, path, Error::Subject::Path);
    return bytes;
}

/// Reads the model from a text (whose size the caller has checked against
/// 32-bit offsets); a text with more lines than 32-bit indexes count is
/// refused.
Report readText(ReportText text, const ReadControl& control)
{
    if (text.lineTotal() > static_cast<std::size_t>(INT32_MAX) - 8)
        throw Error(messages::TooManyLines);
    control.step(0.55);
    Report report;
    report.Text = std::move(text);
    report.TextIsUtf8 = IsValidUtf8(report.Text.bytes());
    LoadReport(report);
    CreateLists(report);
    reader::SectionReader(report, &control).all();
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

Report ReadReportText(std::string bytes, const ReadControl& control)
{
    if (std::optional<std::string> converted = FromUtf16(bytes))
        bytes = std::move(*converted);
    else
        bytes.erase(0, Utf8MarkLength(bytes));
    // Line starts are kept as 32-bit offsets and lines as signed 32-bit
    // indexes; a file within the size limit always fits both.
    if (bytes.size() > UINT32_MAX)
        throw Error(messages::TextTooLarge);
    return readText(ReportText(std::move(bytes)), control);
}

Report ReadReportFile(const std::string& path, const ReadControl& control)
{
    try {
        FileBytes bytes = readUnchanged(path, control);
        const std::string_view whole(bytes.buffer.get(), bytes.size);
        if (std::optional<std::string> converted = FromUtf16(whole)) {
            bytes = {};
            return readText(ReportText(std::move(*converted)), control);
        }
        if (bytes.size > UINT32_MAX)
            throw Error(messages::TextTooLarge);
        const std::size_t mark = Utf8MarkLength(whole);
        return readText(ReportText(std::move(bytes.buffer), bytes.size, mark), control);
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

} // namespace karvel
