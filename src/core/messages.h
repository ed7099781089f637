#pragma once
// Every message text Karvel shows for an error, in one place. A "%s" stands
// for the error's subject (core/error.h fills it).

#include <cstdint>
#include <string>
#include <string_view>

namespace karvel::messages {

// ---- Opening a report file --------------------------------------------------
inline constexpr std::string_view CannotOpenFile = "Cannot open file %s";
inline constexpr std::string_view FileTooLarge =
    "Cannot open file %s: it is larger than 1 GiB (1073741824 bytes), the largest report Karvel reads";
inline constexpr std::string_view NotEnoughMemory = "Not enough memory to read %s";
inline constexpr std::string_view FileChangedWhileRead = "The file %s changed while it was read; try again";
inline constexpr std::string_view TextTooLarge = "The text is too large for a turn report";
inline constexpr std::string_view TooManyLines = "The text has more lines than a turn report can hold";
/// Tables that run on to the end of the text, reading each other's rows.
inline constexpr std::string_view TablesRunOn =
    "Cannot read file %s: its tables run on into each other, as they do not end at empty lines "
    "(a line holding blanks is not empty)";
/// Tables that each end at an empty line, whose rows the reading rules read
/// again and again all the same (many empires finding one ship type table,
/// rows that are table headings again).
inline constexpr std::string_view TableRowsReadAgain =
    "Cannot read file %s: its rules read the same table rows again and again, past what a report can hold";

// ---- Comparing two reports (%1 the older report's name, %2 the newer's) ----------
inline constexpr std::string_view DifferentGames = "The reports are of different games ('%1' and '%2')";
inline constexpr std::string_view DifferentRaces = "The reports are of different races ('%1' and '%2')";
inline constexpr std::string_view CompareAllTheSame = "Compare them all the same?";
inline constexpr std::string_view NotInThisReport = "Not in this report";

// ---- The report's values ------------------------------------------------------
inline constexpr std::string_view NoSizeLine = "No \"Size:\" line found; this does not look like a turn report";
inline constexpr std::string_view NotAFloat = "'%s' is not a valid floating point value";

// ---- The star map ---------------------------------------------------------------
inline constexpr std::string_view CoordinateTooFarOut =
    "Invalid floating point operation: the coordinate '%s' lies too far out to be drawn";
inline constexpr std::string_view MapTooLargeToCount =
    "The map of size %s cannot be drawn: its picture would be too large";
inline constexpr std::string_view MapWithoutPixels =
    "The map of size %s cannot be drawn: its picture would have no pixels";
/// The map of size %s would be side pixels wide, more than the widest that is drawn.
std::string MapTooWide(std::int64_t side, std::int64_t widest);

// ---- Files the viewer and its tools read or write besides reports ---------------
inline constexpr std::string_view CannotWriteFile = "Cannot write file %s";
/// Cannot write file %s, and why (the system's reason, such as "Permission denied").
std::string CannotWriteFileBecause(std::string_view reason);
inline constexpr std::string_view CannotWriteOutput = "Cannot write the output";
inline constexpr std::string_view NoMapPicture = "This karvel-dump was built without the map picture; cannot write %s";
inline constexpr std::string_view HelpFileNotFound =
    "Cannot find the help file %s beside the program or in its share/karvel folder";
inline constexpr std::string_view CannotOpenHelpFile = "Cannot open help file %s";
inline constexpr std::string_view CannotReadHelpFile = "Cannot read help file %s";
inline constexpr std::string_view NoHelpTopic = "The help file has no topic %s";

// ---- The game's data file (relations, notes); its %s are filled in order ---------
inline constexpr std::string_view GameDataUnreadable =
    "The game's data file %s cannot be read (%s); it is kept as it is, and changes are written to %s";
inline constexpr std::string_view GameDataUnwritable =
    "Cannot write the game's data file %s (%s); the changes are kept until Karvel ends";
inline constexpr std::string_view GameDataNoFolder = "the folder %s cannot be made";
inline constexpr std::string_view GameDataNotJson = "it holds no data of Karvel's";
inline constexpr std::string_view GameDataLaterVersion = "it was written by a later version of Karvel";
inline constexpr std::string_view GameDataOtherGame = "it belongs to another game or race";

inline constexpr std::string_view MapImageTooLarge =
    "The whole map at this zoom would be %s pixels, more than 16384 pixels a side; export the part shown, or zoom out";

// ---- Status texts of the main window ----------------------------------------------
inline constexpr std::string_view DropWhileReading = "A report is being read; drop the file again when that is done";
inline constexpr std::string_view DropNotLocal =
    "Only files on this computer can be opened; Karvel opens no network connection";
inline constexpr std::string_view DropOthersIgnored = "Opening %s; the other files dropped were ignored";
inline constexpr std::string_view ReportChangedOnDisk = "The report file has changed on disk.";
inline constexpr std::string_view ReportFileRemoved = "The report file was removed.";
/// A find, or a system chosen in a window, that names no system of the report.
inline constexpr std::string_view NoSystemNamed = "No system named '%s'";
/// The first system of a measure chosen (%s its name).
inline constexpr std::string_view MeasuringFrom = "Measuring from %s";

// ---- The viewer's command line --------------------------------------------------------
inline constexpr std::string_view OnlyOneReport = "karvel: only one REPORT may be given";
inline constexpr std::string_view NoGraphicalSession =
    "karvel: no graphical session (neither DISPLAY nor WAYLAND_DISPLAY is set); start Karvel from a desktop "
    "session, or use karvel-dump to read a report on the command line";

// ---- Anything else -----------------------------------------------------------------
inline constexpr std::string_view UnknownError = "An unknown error occurred";

} // namespace karvel::messages
