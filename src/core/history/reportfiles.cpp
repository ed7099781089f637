#include "core/history/reportfiles.h"

#include "core/messages.h"
#include "core/reader/encoding.h"
#include "core/reader/reader.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace karvel {

namespace {

FileStamp stampOf(const struct stat& info)
{
    return {info.st_dev, info.st_ino, static_cast<std::int64_t>(info.st_size),
            static_cast<std::int64_t>(info.st_mtim.tv_sec), info.st_mtim.tv_nsec};
}

bool isUtf16(std::string_view bytes)
{
    return bytes.size() >= 2
        && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF'));
}

/// The first characters of a UTF-8 text, as many as given (or all of it).
std::string_view firstCharacters(std::string_view text, std::size_t characters)
{
    std::size_t at = 0;
    for (std::size_t seen = 0; at < text.size(); ++at) {
        // A character starts at every byte that does not continue one.
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && seen++ == characters)
            break;
    }
    return text.substr(0, at);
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

/// Closes a folder listing when it goes out of scope.
struct FolderHandle {
    DIR* dir = nullptr;
    ~FolderHandle()
    {
        if (dir)
            ::closedir(dir);
    }
};

} // namespace

std::optional<FileStamp> StampOf(const std::string& path)
{
    struct stat info { };
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return stampOf(info);
}

bool StartHoldsReportHeader(std::string_view start)
{
    if (isUtf16(start)) {
        // A character takes at most four bytes, so the piece of the start
        // converted holds the first HeaderCharacters characters whole.
        const std::optional<std::string> text = FromUtf16(start.substr(0, 2 + 4 * HeaderCharacters));
        return text && firstCharacters(*text, HeaderCharacters).find(ReportHeaderText) != std::string_view::npos;
    }
    return start.substr(0, HeaderBytes).find(ReportHeaderText) != std::string_view::npos;
}

HeaderLook LookForReportHeader(const std::string& path)
{
    HeaderLook look;
    const auto cannotOpen = [&] {
        look.Problem.emplace(messages::CannotOpenFile, path, Error::Subject::Path);
        return look;
    };
    // As the reader opens it: without waiting for a pipe's writer.
    FileHandle file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0)
        return cannotOpen();
    const int flags = ::fcntl(file.fd, F_GETFL);
    if (flags < 0 || ::fcntl(file.fd, F_SETFL, flags & ~O_NONBLOCK) < 0)
        return cannotOpen();
    struct stat info { };
    if (::fstat(file.fd, &info) != 0 || S_ISDIR(info.st_mode))
        return cannotOpen();
    if (S_ISREG(info.st_mode) && static_cast<std::uint64_t>(info.st_size) > MaxReportFileSize) {
        look.Problem.emplace(messages::FileTooLarge, path, Error::Subject::Path);
        return look;
    }
    look.Stamp = stampOf(info);

    // The first HeaderBytes, and more only for a UTF-16 text.
    std::string start(2 + 4 * HeaderCharacters, '\0');
    std::size_t used = 0;
    std::size_t wanted = HeaderBytes;
    while (used < wanted) {
        const ssize_t got = ::read(file.fd, start.data() + used, wanted - used);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return cannotOpen();
        }
        if (got == 0)
            break;
        used += static_cast<std::size_t>(got);
        if (used >= 2 && isUtf16(start))
            wanted = start.size();
    }
    start.resize(used);
    look.HasHeader = StartHoldsReportHeader(start);
    return look;
}

bool IsFolder(const std::string& path)
{
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::optional<std::vector<std::string>> FolderFiles(const std::string& folder)
{
    FolderHandle listing{::opendir(folder.c_str())};
    if (!listing.dir)
        return std::nullopt;
    std::vector<std::string> names;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(listing.dir);
        if (!entry) {
            if (errno != 0)
                return std::nullopt;
            break;
        }
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat info { };
        if (::fstatat(::dirfd(listing.dir), entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode))
            names.emplace_back(name);
    }
    // Byte order: std::string compares its characters as unsigned bytes.
    std::sort(names.begin(), names.end());
    const std::string prefix = folder.ends_with('/') ? folder : folder + "/";
    for (std::string& name : names)
        name = prefix + name;
    return names;
}

} // namespace karvel
