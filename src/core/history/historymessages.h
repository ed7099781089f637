#pragma once
// The texts of a turn archive: why a file does not stand in it. A "%s"
// stands for the message's subject, "%1" and "%2" for its two subjects.

#include <string_view>

namespace karvel::messages {

inline constexpr std::string_view CannotOpenFolder = "Cannot open folder %s";
inline constexpr std::string_view NoReportHeader = "no report header";
/// %s: the file's TurnNumber.
inline constexpr std::string_view TurnIsNoNumber = "turn '%s' is no number";
/// %1, %2: the file's own GameName and RaceName.
inline constexpr std::string_view OtherGameOrRace = "another game or race ('%1', '%2')";
/// %1: the file's TurnNumber; %2: the file that stands for that turn.
inline constexpr std::string_view TurnAlsoIn = "turn %1 is also in %2";
inline constexpr std::string_view NoReportStands = "no report stands";
/// A file not read because the building of the archive was cancelled.
inline constexpr std::string_view NotReadCancelled = "not read: the building was cancelled";

} // namespace karvel::messages
