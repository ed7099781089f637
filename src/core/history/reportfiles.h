#pragma once
// The files an archive is built from: what tells one version of a file from
// another, the look at a file's start for a report header, and the regular
// files of a folder.

#include "core/error.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace karvel {

/// What tells one version of a file from another: its identity (device and
/// inode), size and time of last change.
struct FileStamp {
    dev_t Device = 0;
    ino_t Inode = 0;
    std::int64_t Size = 0;
    std::int64_t ModifiedSeconds = 0;
    long ModifiedNanoseconds = 0;

    bool operator==(const FileStamp&) const = default;
};

/// The stamp of the file at path (after following links); none when it
/// cannot be looked at.
std::optional<FileStamp> StampOf(const std::string& path);

/// The text every report header holds.
inline constexpr std::string_view ReportHeaderText = "Rizad Vantor game";
/// How much of a file's start is looked at for it: bytes, or characters as
/// the reader converts them for a file that starts with a UTF-16 byte-order
/// mark.
inline constexpr std::size_t HeaderBytes = 65536;
inline constexpr std::size_t HeaderCharacters = 32768;

/// Whether the first bytes of a file (at least its first 2 + 4 x
/// HeaderCharacters, or all of it) wholly hold ReportHeaderText within its
/// first HeaderBytes bytes; for a file that starts with a UTF-16 byte-order
/// mark, within its first HeaderCharacters characters as the reader
/// converts them.
bool StartHoldsReportHeader(std::string_view start);

/// A look at the start of a file before it is read whole.
struct HeaderLook {
    /// Why the file cannot be opened or read, as the reader words it.
    std::optional<Error> Problem;
    bool HasHeader = false;
    /// The stamp of the file as it was opened.
    std::optional<FileStamp> Stamp;
};

/// Opens the file as the reader does and reads as much of its start as
/// StartHoldsReportHeader needs. A file that cannot be opened or read, a
/// folder and a file larger than the reader reads give the reader's message.
HeaderLook LookForReportHeader(const std::string& path);

/// Whether path names a folder (after following links).
bool IsFolder(const std::string& path);

/// The entries of a folder (dot files included) that are regular files after
/// following links, in byte order of their names, each as the folder's path,
/// a "/" unless it ends with one, and the name. Broken links, links to
/// folders, folders, pipes and devices are left out. None when the folder
/// cannot be listed.
std::optional<std::vector<std::string>> FolderFiles(const std::string& folder);

} // namespace karvel
