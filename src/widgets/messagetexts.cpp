/*
 * Puts the core's plain English messages into the user's language. A constant table pairs each
 * message with a text marked for translation. ShownMessage first looks for a row with exactly the
 * given text, then tries the two forms that the core puts together from parts, and otherwise hands
 * the text back untranslated. A check at compile time holds the table to the core's wording, since
 * the lookup depends on equal text. InstallMessageTexts passes ShownMessage on to the session's
 * display code.
 */
#include "widgets/messagetexts.h"

#include "core/history/historymessages.h"
#include "core/messages.h"
#include "session/displaytext.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

namespace karvel {

namespace {

// Each text is written out as a literal because QT_TRANSLATE_NOOP only marks it for the
// translation tools, which read the source and cannot follow a constant to its value. A row with
// an empty message is passed over by the exact lookup and needs its own handling in ShownMessage.
// The placeholders belong to the text: a translation must keep them, as they are filled in after
// the lookup.
constexpr auto Translations = std::to_array<MessageTranslation>({
    {"CannotOpenFile", messages::CannotOpenFile, QT_TRANSLATE_NOOP("Messages", "Cannot open file %s")},
    {"FileTooLarge", messages::FileTooLarge,
     QT_TRANSLATE_NOOP(
         "Messages",
         "Cannot open file %s: it is larger than 1 GiB (1073741824 bytes), the largest report Karvel reads")},
    {"NotEnoughMemory", messages::NotEnoughMemory, QT_TRANSLATE_NOOP("Messages", "Not enough memory to read %s")},
    {"FileChangedWhileRead", messages::FileChangedWhileRead,
     QT_TRANSLATE_NOOP("Messages", "The file %s changed while it was read; try again")},
    {"TextTooLarge", messages::TextTooLarge, QT_TRANSLATE_NOOP("Messages", "The text is too large for a turn report")},
    {"TooManyLines", messages::TooManyLines,
     QT_TRANSLATE_NOOP("Messages", "The text has more lines than a turn report can hold")},
    {"TablesRunOn", messages::TablesRunOn,
     QT_TRANSLATE_NOOP("Messages",
                       "Cannot read file %s: its tables run on into each other, as they do not end at empty lines "
                       "(a line holding blanks is not empty)")},
    {"TableRowsReadAgain", messages::TableRowsReadAgain,
     QT_TRANSLATE_NOOP(
         "Messages",
         "Cannot read file %s: its rules read the same table rows again and again, past what a report can hold")},
    {"DifferentGames", messages::DifferentGames,
     QT_TRANSLATE_NOOP("Messages", "The reports are of different games ('%1' and '%2')")},
    {"DifferentRaces", messages::DifferentRaces,
     QT_TRANSLATE_NOOP("Messages", "The reports are of different races ('%1' and '%2')")},
    {"CompareAllTheSame", messages::CompareAllTheSame, QT_TRANSLATE_NOOP("Messages", "Compare them all the same?")},
    {"NotInThisReport", messages::NotInThisReport, QT_TRANSLATE_NOOP("Messages", "Not in this report")},
    {"NoSizeLine", messages::NoSizeLine,
     QT_TRANSLATE_NOOP("Messages", "No \"Size:\" line found; this does not look like a turn report")},
    {"NotAFloat", messages::NotAFloat, QT_TRANSLATE_NOOP("Messages", "'%s' is not a valid floating point value")},
    {"CoordinateTooFarOut", messages::CoordinateTooFarOut,
     QT_TRANSLATE_NOOP("Messages",
                       "Invalid floating point operation: the coordinate '%s' lies too far out to be drawn")},
    {"MapTooLargeToCount", messages::MapTooLargeToCount,
     QT_TRANSLATE_NOOP("Messages", "The map of size %s cannot be drawn: its picture would be too large")},
    {"MapWithoutPixels", messages::MapWithoutPixels,
     QT_TRANSLATE_NOOP("Messages", "The map of size %s cannot be drawn: its picture would have no pixels")},
    {"CannotWriteFile", messages::CannotWriteFile, QT_TRANSLATE_NOOP("Messages", "Cannot write file %s")},
    {"CannotWriteOutput", messages::CannotWriteOutput, QT_TRANSLATE_NOOP("Messages", "Cannot write the output")},
    {"NoMapPicture", messages::NoMapPicture,
     QT_TRANSLATE_NOOP("Messages", "This karvel-dump was built without the map picture; cannot write %s")},
    {"HelpFileNotFound", messages::HelpFileNotFound,
     QT_TRANSLATE_NOOP("Messages", "Cannot find the help file %s beside the program or in its share/karvel folder")},
    {"CannotOpenHelpFile", messages::CannotOpenHelpFile, QT_TRANSLATE_NOOP("Messages", "Cannot open help file %s")},
    {"CannotReadHelpFile", messages::CannotReadHelpFile, QT_TRANSLATE_NOOP("Messages", "Cannot read help file %s")},
    {"NoHelpTopic", messages::NoHelpTopic, QT_TRANSLATE_NOOP("Messages", "The help file has no topic %s")},
    {"GameDataUnreadable", messages::GameDataUnreadable,
     QT_TRANSLATE_NOOP(
         "Messages",
         "The game's data file %s cannot be read (%s); it is kept as it is, and changes are written to %s")},
    {"GameDataUnwritable", messages::GameDataUnwritable,
     QT_TRANSLATE_NOOP("Messages",
                       "Cannot write the game's data file %s (%s); the changes are kept until Karvel ends")},
    {"GameDataNoFolder", messages::GameDataNoFolder, QT_TRANSLATE_NOOP("Messages", "the folder %s cannot be made")},
    {"GameDataNotJson", messages::GameDataNotJson, QT_TRANSLATE_NOOP("Messages", "it holds no data of Karvel's")},
    {"GameDataLaterVersion", messages::GameDataLaterVersion,
     QT_TRANSLATE_NOOP("Messages", "it was written by a later version of Karvel")},
    {"GameDataOtherGame", messages::GameDataOtherGame,
     QT_TRANSLATE_NOOP("Messages", "it belongs to another game or race")},
    {"MapImageTooLarge", messages::MapImageTooLarge,
     QT_TRANSLATE_NOOP("Messages",
                       "The whole map at this zoom would be %s pixels, more than 16384 pixels a side; export the part "
                       "shown, or zoom out")},
    {"DropWhileReading", messages::DropWhileReading,
     QT_TRANSLATE_NOOP("Messages", "A report is being read; drop the file again when that is done")},
    {"DropNotLocal", messages::DropNotLocal,
     QT_TRANSLATE_NOOP("Messages", "Only files on this computer can be opened; Karvel opens no network connection")},
    {"DropOthersIgnored", messages::DropOthersIgnored,
     QT_TRANSLATE_NOOP("Messages", "Opening %s; the other files dropped were ignored")},
    {"ReportChangedOnDisk", messages::ReportChangedOnDisk,
     QT_TRANSLATE_NOOP("Messages", "The report file has changed on disk.")},
    {"ReportFileRemoved", messages::ReportFileRemoved, QT_TRANSLATE_NOOP("Messages", "The report file was removed.")},
    {"NoSystemNamed", messages::NoSystemNamed, QT_TRANSLATE_NOOP("Messages", "No system named '%s'")},
    {"MeasuringFrom", messages::MeasuringFrom, QT_TRANSLATE_NOOP("Messages", "Measuring from %s")},
    {"OnlyOneReport", messages::OnlyOneReport, QT_TRANSLATE_NOOP("Messages", "karvel: only one REPORT may be given")},
    {"NoGraphicalSession", messages::NoGraphicalSession,
     QT_TRANSLATE_NOOP(
         "Messages",
         "karvel: no graphical session (neither DISPLAY nor WAYLAND_DISPLAY is set); start Karvel from a desktop "
         "session, or use karvel-dump to read a report on the command line")},
    {"UnknownError", messages::UnknownError, QT_TRANSLATE_NOOP("Messages", "An unknown error occurred")},
    {"CannotOpenFolder", messages::CannotOpenFolder, QT_TRANSLATE_NOOP("Messages", "Cannot open folder %s")},
    {"NoReportHeader", messages::NoReportHeader, QT_TRANSLATE_NOOP("Messages", "no report header")},
    {"TurnIsNoNumber", messages::TurnIsNoNumber, QT_TRANSLATE_NOOP("Messages", "turn '%s' is no number")},
    {"OtherGameOrRace", messages::OtherGameOrRace, QT_TRANSLATE_NOOP("Messages", "another game or race ('%1', '%2')")},
    {"TurnAlsoIn", messages::TurnAlsoIn, QT_TRANSLATE_NOOP("Messages", "turn %1 is also in %2")},
    {"NoReportStands", messages::NoReportStands, QT_TRANSLATE_NOOP("Messages", "no report stands")},
    {"NotReadCancelled", messages::NotReadCancelled,
     QT_TRANSLATE_NOOP("Messages", "not read: the building was cancelled")},
    // Made by the core from parts: the picture's width and the widest drawn.
    {"MapTooWide",
     {},
     QT_TRANSLATE_NOOP("Messages",
                       "The map of size %s cannot be drawn: its picture would be %1 pixels wide, more than %2")},
    // Made by the core from parts: the message above, ": " and the system's reason.
    {"CannotWriteFileBecause", {}, nullptr},
});

// The text marked for translation is the core's own, letter for letter.
static_assert(std::ranges::all_of(Translations, [](const MessageTranslation& entry) {
    // A core message reworded without its row stops the build here, where it would otherwise just
    // be shown in English. The test for an empty message must come first: the last row has a null
    // source, and a string_view must not be made from a null pointer.
    return entry.message.empty() || entry.message == std::string_view(entry.source);
}));

// The context has to be the one given to QT_TRANSLATE_NOOP in the table, or no translation is
// found. Where no installed translator knows the text, Qt returns the source itself, so the
// English wording is shown.
QString translated(const char* source)
{
    return QCoreApplication::translate("Messages", source);
}

// Each byte becomes the character of the same number, so no byte sequence can fail to convert. The
// length is passed along because a string_view need not end in a null character.
QString latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

/// The number at the start of text, and the rest after it.
bool takeNumber(std::string_view& text, long long& number)
{
    // from_chars ignores the locale and skips no leading blanks, so the number must start at the
    // first character. When it fails, both text and number keep their values.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // This covers text without digits as well as a number too large for long long.
    if (error != std::errc())
        return false;
    // The end pointer stands at the first character after the number: "40000 pixels" gives 40000
    // and leaves " pixels".
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

/// The map too wide to draw: "... would be <side> pixels wide, more than <widest>".
std::optional<QString> mapTooWide(std::string_view message)
{
    // Both pieces must match the MapTooWide row letter for letter, which the check at compile time
    // cannot see to, as that row's message is empty. The "%s" in the first piece is literal: the
    // message arrives here before its map size is filled in.
    constexpr std::string_view Before = "The map of size %s cannot be drawn: its picture would be ";
    constexpr std::string_view Between = " pixels wide, more than ";
    long long side = 0;
    long long widest = 0;
    // From here on the message is eaten from the front. If it ends in "would be 40000 pixels wide,
    // more than 32767", side becomes 40000, the words between are removed, widest becomes 32767
    // and nothing is left.
    if (!message.starts_with(Before))
        return std::nullopt;
    message.remove_prefix(Before.size());
    // The number is taken before the words after it are compared, since takeNumber moves message
    // forward; the order of the two tests matters.
    if (!takeNumber(message, side) || !message.starts_with(Between))
        return std::nullopt;
    message.remove_prefix(Between.size());
    // Anything after the second number means that this is some other message. Refusing it keeps
    // the extra words, which the translated text would drop.
    if (!takeNumber(message, widest) || !message.empty())
        return std::nullopt;
    // The result of find is used without a test, so the table must keep a row of this name;
    // renaming the row means changing the name here too.
    const auto& entry = *std::ranges::find(Translations, std::string_view("MapTooWide"), &MessageTranslation::name);
    // The numbers go in by their markers, %1 for the side and %2 for the widest, so a translation
    // may name them in either order. The "%s" is no marker for arg and stays for the caller to
    // fill.
    return translated(entry.source).arg(side).arg(widest);
}

} // namespace

// The table has static storage, so the span stays valid for as long as the program runs. Readers
// must allow for an empty message and for a null source.
std::span<const MessageTranslation> MessageTranslations()
{
    return Translations;
}

// Only the template matches a row: "Cannot open file %s" is translated, while the same message
// with a file name already in it falls through to the end and stays English. Translation therefore
// has to come before the placeholders are filled.
QString ShownMessage(std::string_view message)
{
    for (const MessageTranslation& entry : Translations) {
        // Without the test for empty rows, an empty message would equal the MapTooWide row and
        // show its template.
        if (!entry.message.empty() && entry.message == message)
            return translated(entry.source);
    }
    // A file that cannot be written, and the system's reason (in the
    // system's words, which Qt gives in the user's language).
    constexpr std::string_view Reason = ": ";
    // The prefix is tested first so that substr never starts past the end, where it would throw.
    // Asking for ": " as well leaves alone a longer text that merely begins the same. "Cannot
    // write file %s: Disk full" becomes the translated template followed by ": Disk full". The
    // inner call finds its row in the table, so it goes no deeper.
    if (message.starts_with(messages::CannotWriteFile)
        && message.substr(messages::CannotWriteFile.size()).starts_with(Reason))
        return ShownMessage(messages::CannotWriteFile) + latin1(message.substr(messages::CannotWriteFile.size()));
    // Tried after the table, so the fixed message whose picture "would be too large" has been
    // found already, although it begins with the same words.
    if (const std::optional<QString> wide = mapTooWide(message))
        return *wide;
    return latin1(message);
}

// A plain function pointer is enough because ShownMessage keeps no state. It asks for the
// translation at each call, so a translator installed later counts for the messages shown after
// that.
void InstallMessageTexts()
{
    SetMessageTexts(&ShownMessage);
}

} // namespace karvel
