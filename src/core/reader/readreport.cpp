#include "core/error.h"
#include "core/messages.h"
#include "core/reader/encoding.h"
#include "core/reader/parsers.h"
#include "core/reader/reader.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <fcntl.h>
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

std::string readWhole(const std::string& path)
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

    std::string bytes;
    std::size_t used = 0;
    // One byte more than the file's size lets the loop see the end at once.
    const std::size_t expected = S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) + 1 : 1 << 16;
    bytes.resize(expected);
    for (;;) {
        if (used == bytes.size()) {
            if (used > MaxReportFileSize)
                tooLarge(path);
            bytes.resize(std::min<std::size_t>(bytes.size() * 2, MaxReportFileSize + 1));
        }
        const ssize_t got = ::read(file.fd, bytes.data() + used, bytes.size() - used);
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
    bytes.resize(used);
    return bytes;
}

} // namespace

Report ReadReportText(std::string bytes)
{
    bytes = NormaliseByteOrder(std::move(bytes));
    // Line starts are kept as 32-bit offsets and lines as signed 32-bit
    // indexes; a file within the size limit always fits both.
    if (bytes.size() > UINT32_MAX)
        throw Error(messages::TextTooLarge);
    Report report;
    report.Text = ReportText(std::move(bytes));
    if (report.Text.lineTotal() > static_cast<std::size_t>(INT32_MAX) - 8)
        throw Error(messages::TooManyLines);
    report.TextIsUtf8 = IsValidUtf8(report.Text.bytes());
    LoadReport(report);
    CreateLists(report);
    ParseReport(report);
    return report;
}

Report ReadReportFile(const std::string& path)
{
    std::string bytes = readWhole(path);
    try {
        return ReadReportText(std::move(bytes));
    } catch (const Error& error) {
        // A message about the file as a whole names it.
        if (error.subjectKind() == Error::Subject::Path && error.subject().empty())
            throw error.withSubject(path);
        throw;
    }
}

} // namespace karvel
