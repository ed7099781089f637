// Bad inputs through the main window's OpenReport, one row per input. An
// input that cannot be read ends in one clear message and leaves the earlier
// report shown whole in every window; an input that can be read opens as the
// reader's rules read it. Large inputs are made here, in a temporary folder.
#include "support/viewerfixture.h"
#include "support/viewerstate.h"
#include "widgets/errorbox.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace karvel;
using namespace karvel::test;

namespace {

// White is a map place with no dot. Home's dot is expected in green, and the dots of Vega
// (Klingons) and Deneb (Romulans) in red, so a colour tells both that a dot was drawn and whose it
// is.
const QColor White(255, 255, 255);
const QColor Green(0, 128, 0);
const QColor Red(255, 0, 0);

// Map pixels of the systems of next-turn.txt (size 40: centre 112).
constexpr int HomeX = 112, HomeY = 112;
// A map unit is five pixels: Vega at 12.50, 10.00 lies at 112 + 62.5, cut to 174, and at 112 + 50
// = 162. A change to Vega's row in the fixture, or to the map's scale, moves these.
constexpr int VegaX = 174, VegaY = 162;
constexpr int DenebX = 72, DenebY = 42;

// Begins with the closing quote, so a row writes the opening quote and the offending word in
// front: "'nan" + NotANumber.
const QString NotANumber = QStringLiteral("' is not a valid floating point value.");
const QString NoSizeLine = QStringLiteral("No \"Size:\" line found; this does not look like a turn report.");
const QString NextCaption = QStringLiteral("Karvel : Kestrel - Zorgs - Turn 13");

// The macro has to be a string literal, as it is joined with the folder name while compiling.
QString dataFile(const char* name)
{
    return QStringLiteral(KARVEL_TEST_DATA "/robustness/") + QLatin1String(name);
}

// Read from disk at each call, so the caller may change the returned bytes freely.
QByteArray nextTurn()
{
    return ReadFile(dataFile("next-turn.txt"));
}

/// The text with one occurrence of `from` replaced; a text that does not hold
/// `from` exactly once is a mistake in the table.
QByteArray edited(QByteArray text, const QByteArray& from, const QByteArray& to)
{
    // The second search starts one byte after the first match, so an overlapping second occurrence
    // counts as well.
    const qsizetype at = text.indexOf(from);
    if (at < 0 || text.indexOf(from, at + 1) >= 0)
        ADD_FAILURE() << "the fixture does not hold \"" << from.toStdString() << "\" once";
    else
        text.replace(at, from.size(), to);
    // ADD_FAILURE does not stop the test, so after a bad edit the text goes back unchanged and the
    // test goes on, already marked as failed.
    return text;
}

/// The text up to (not including) the first occurrence of `mark`.
QByteArray cutBefore(const QByteArray& text, const QByteArray& mark)
{
    // Unlike edited(), this accepts a mark that occurs several times and cuts at the first.
    const qsizetype at = text.indexOf(mark);
    if (at < 0)
        ADD_FAILURE() << "the fixture does not hold \"" << mark.toStdString() << "\"";
    return text.left(at);
}

QByteArray utf16(const QByteArray& utf8, bool bigEndian)
{
    const QString text = QString::fromUtf8(utf8);
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF", 2) : QByteArray("\xFF\xFE", 2);
    for (const QChar c : text) {
        const char high = static_cast<char>(c.unicode() >> 8);
        const char low = static_cast<char>(c.unicode() & 0xFF);
        bytes.append(bigEndian ? high : low).append(bigEndian ? low : high);
    }
    return bytes;
}

/// Line breaks taken in turn from CRLF, LF and a lone CR.
QByteArray mixedLineEnds(const QByteArray& text)
{
    // The order matters where breaks meet at an empty line. A lone CR is followed by CRLF, which
    // gives CR CR LF and still reads as two breaks. Were LF to come right after the lone CR, the
    // two would merge into one CRLF and a line would be lost.
    static const char* const breaks[] = {"\r\n", "\n", "\r"};
    QByteArray mixed;
    // Counts line breaks, not characters: breaks 0, 1 and 2 become CRLF, LF and CR, and break 3 is
    // CRLF again.
    int next = 0;
    for (const char c : text) {
        if (c == '\n')
            mixed.append(breaks[next++ % 3]);
        else
            mixed.append(c);
    }
    return mixed;
}

QByteArray randomBytes(std::size_t count)
{
    std::mt19937 generator(8);
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(count));
    while (static_cast<std::size_t>(bytes.size()) < count)
        bytes.append(static_cast<char>(generator() & 0xFF));
    return bytes;
}

// One line of the players table. The weapons figure is the only number that varies, so that
// records of the same name can be told apart in the windows. The line break is included, so rows
// can be strung together.
QByteArray playersRow(const QByteArray& name, int weapons)
{
    return name + "  2.25   " + QByteArray::number(weapons)
        + "     1.30     1.05   800.00      700.00    1        war       0.80\n";
}

// The rest of a report after the own groups table of next-turn.txt: 1,000
// system blocks whose "empty" lines hold one blank, so that the table runs
// on through all of them.
QByteArray thousandBlocksWithoutEmptyLines()
{
    QByteArray blocks;
    for (int k = 1; k <= 1000; ++k) {
        // Padding to four digits makes the alphabetical order of the selector the numerical one:
        // S0001 comes first of the blocks and S1000 last.
        const QByteArray name = "S" + QByteArray::number(k).rightJustified(4, '0');
        // x runs from -20 to 19 and y from -12 to 13, which keeps all dots within a map of size
        // 40. Block 1 lies at -19, -12 and block 999 at 19, 12.
        const QByteArray x = QByteArray::number(k % 40 - 20) + ".00";
        const QByteArray y = QByteArray::number(k / 40 - 12) + ".00";
        // Each block is six lines: heading, blank, two lines of table head, the system's row,
        // blank. The group grid's row count in GroupTableThroughAThousandBlocks is worked out from
        // this six.
        blocks += "Full Report on System " + name + " (Klingons)\n \n";
        blocks += "Name   ID   X      Y      Size    Pop    Ind    Res   Prod  Col   Cap   Mat\n";
        blocks += "-----  ---  -----  -----  ------  -----  -----  ----  ----  ----  ----  ----\n";
        blocks += name + "  " + QByteArray::number(k) + "  " + x + "  " + y
            + "  10.00  5.00  5.00  1.00  -  0.00  0.00  0.00\n \n";
    }
    return blocks;
}

// 1,000 system blocks as a report holds them, each with a group table, but
// with a blank on every empty line: no table ever ends, and each runs on
// through every block after it.
QByteArray thousandBlocksWithBlanksOnEmptyLines()
{
    // A block is eleven lines. The group table of block k runs over the 11 * (1000 - k) lines of
    // the blocks after it, which adds up to about 5.5 million rows for the group tables alone, out
    // of a text of 11,000 lines.
    QByteArray blocks;
    for (int k = 1; k <= 1000; ++k) {
        const QByteArray name = "S" + QByteArray::number(k).rightJustified(4, '0');
        blocks += "Full Report on System " + name + " (Zorgs)\n \n";
        blocks += "Name   ID   X     Y     Size   Pop   Ind   Res   Prod  Col   Cap   Mat\n";
        blocks += "-----  ---  ----  ----  -----  ----  ----  ----  ----  ----  ----  ----\n";
        blocks +=
            name + "  " + QByteArray::number(k) + "  1.00  2.00  10.00  5.00  5.00  1.00  -  0.00  0.00  0.00\n \n";
        blocks += "Your groups at " + name + "\n";
        blocks += " #  Ships  Type   Drive  Att  Shld  Cargo  CT  Qty   Mass  Speed  Upg   From   To  Dist\n";
        blocks += " -  -----  -----  -----  ---  ----  -----  --  ----  ----  -----  ----  -----  --  ----\n";
        blocks += " 1  2      Drake  2.10   1    1.40  0.00   -   0.00  6.00  14.00  0.00  " + name + "  -   0.00\n \n";
    }
    return blocks;
}

// Follows "Cannot read file " and the path directly, hence the colon at its start. The same holds
// for RowsReadAgain.
const QString TablesRunOn = QStringLiteral(": its tables run on into each other, as they do not end at empty lines (a "
                                           "line holding blanks is not empty).");
const QString RowsReadAgain =
    QStringLiteral(": its rules read the same table rows again and again, past what a report can hold.");

// The whole line with its line break, so that replacing it by rows from playersRow() leaves
// neither a remainder nor an empty line that would end the table early.
const QByteArray KlingonsRow =
    "Klingons  2.25   1.75     1.30     1.05   800.00      700.00    1        war       0.80\n";

/// next-turn.txt with these empires in the place of the Klingons, and the
/// Klingons' ship type table, under the heading of `owner`, of 200 rows.
QByteArray withEmpiresAndTypes(const std::vector<QByteArray>& names, const QByteArray& owner)
{
    // Work grows as names times types: 48 empires that each read the same table of 200 rows make
    // 9,600 rows out of fewer than 250 lines.
    QByteArray rows, types;
    for (std::size_t k = 0; k < names.size(); ++k)
        rows += playersRow(names[k], static_cast<int>(k));
    for (int k = 1; k <= 200; ++k)
        types += " T" + QByteArray::number(k) + "  2.00   1        2.00    1.00    0.00\n";
    // The new type rows take the place of the Bird row inside its table, so the empty line after
    // it still closes the table. That is what separates these inputs from the ones whose tables
    // run on.
    QByteArray text = edited(nextTurn(), KlingonsRow, rows);
    return edited(text, "Klingons Ship Types\n", owner + " Ship Types\n")
        .replace(" Bird  2.00   1        2.00    1.00    0.00\n", types);
}

/// How an input ends.
enum class Outcome { Refused, Opens };

struct Input;
Input refused(const char* name, std::function<QString(const QString&)> make,
              std::function<QString(const QString&)> message);
// The default message is an empty function, which means that no error is expected. It can stand
// only here, as the definition below may not repeat a default argument.
Input opens(const char* name, std::function<QString(const QString&)> make,
            std::function<QString(const QString&)> message = {});

// One row of the table. The functions run only inside the test, so building the table creates no
// files. A refused input needs make and message; an input that opens needs make and check, with
// message and sameAs added where they apply.
struct Input {
    // Also becomes the name of the test, so it must be unique in the table and hold only letters,
    // digits and underscores. The pointer is kept as it is, so it has to be a string literal.
    const char* name = "";
    /// Writes the input into the folder and returns the path to open.
    std::function<QString(const QString& folder)> make;
    Outcome outcome = Outcome::Refused;
    /// Refused: the error box's text. Opens: the one error shown after the
    /// opening, or none when this is empty.
    std::function<QString(const QString& path)> message;
    /// Opens: what the windows show, checked after the report windows were
    /// rebuilt.
    std::function<void()> check;
    /// Opens: an input that must open to exactly the same windows.
    std::function<QString(const QString& folder)> sameAs;
    bool unreadableByOwner = false; ///< meaningless when the tests run as root
};

// Leaves check and sameAs empty, as the test never looks at them for a refused input.
Input refused(const char* name, std::function<QString(const QString&)> make,
              std::function<QString(const QString&)> message)
{
    Input input;
    input.name = name;
    input.make = std::move(make);
    input.outcome = Outcome::Refused;
    input.message = std::move(message);
    return input;
}

// Takes all fields from refused() and turns the outcome round. The caller still has to set check,
// or the test fails for want of it.
Input opens(const char* name, std::function<QString(const QString&)> make,
            std::function<QString(const QString&)> message)
{
    Input input = refused(name, std::move(make), std::move(message));
    input.outcome = Outcome::Opens;
    return input;
}

// GoogleTest finds this by its name and the type of its argument when it prints a parameter.
// Without it a failure would show the raw bytes of the struct. It has to stay in the namespace of
// Input to be found.
void PrintTo(const Input& input, std::ostream* out)
{
    *out << input.name;
}

// Returns a maker that writes the bytes into the given folder under this name. The bytes are
// produced when the maker runs, not when the table is built. A row's input and its sameAs share a
// folder, so they need different file names.
std::function<QString(const QString&)> file(const char* name, std::function<QByteArray()> bytes)
{
    return [name, bytes](const QString& folder) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(name);
        WriteFile(path, bytes());
        return path;
    };
}

// A message that does not depend on the path. An empty text here would still mean "one error, with
// no text"; to expect no error, leave the message out.
std::function<QString(const QString&)> fixed(QString message)
{
    return [message](const QString&) { return message; };
}

// The message repeats the path exactly as make returned it, so a maker must return the very string
// that is to be opened.
std::function<QString(const QString&)> cannotOpen()
{
    return [](const QString& path) { return QStringLiteral("Cannot open file ") + path + QLatin1Char('.'); };
}

/// An opening of next-turn.txt with Vega's x coordinate replaced.
Input vegaX(const char* name, const QByteArray& x, QString message)
{
    // The text replaced takes in the ID and the y coordinate, so that it occurs just once in the
    // report. For "1e308" the row then starts "Vega  7   1e308  10.00".
    Input input = opens(
        name,
        file("vega.txt", [x] { return edited(nextTurn(), "Vega  7   12.50  10.00", "Vega  7   " + x + "  10.00"); }),
        fixed(std::move(message)));
    // A bad coordinate costs only that system its dot. White at Vega's usual place also shows that
    // the map was drawn anew, as the earlier report had Vega there; the dots of Home and Deneb
    // show that drawing did not stop at the bad row.
    input.check = [] {
        EXPECT_EQ(MainDlg->windowTitle(), NextCaption);
        EXPECT_EQ(MapPixel(VegaX, VegaY), White);
        EXPECT_EQ(MapPixel(HomeX, HomeY), Green);
        EXPECT_EQ(MapPixel(DenebX, DenebY), Red);
    };
    return input;
}

/// An opening of next-turn.txt with the size line's number replaced.
Input sizeWord(const char* name, const QByteArray& size, Outcome outcome, QString message)
{
    // Built as a refused input first; outcome and check are then set for the sizes that open.
    Input input = refused(name, file("size.txt", [size] { return edited(nextTurn(), "Size: 40.00", "Size: " + size); }),
                          fixed(std::move(message)));
    input.outcome = outcome;
    if (outcome == Outcome::Opens) {
        input.check = [] {
            // The map is an empty 25 by 25 picture; the rest shows the report.
            const QImage picture = MainDlg->findChild<MapArea*>(QStringLiteral("MapArea"))->picture();
            // 25 is the width of the margin alone: a map of size s is 5 * s + 25 pixels wide, so
            // size 40 gives 225 with its centre at 112, and size 0 would give 25.
            EXPECT_EQ(picture.size(), QSize(25, 25));
            for (int y = 0; y < 25; ++y)
                for (int x = 0; x < 25; ++x)
                    ASSERT_EQ(picture.pixelColor(x, y), White) << x << "," << y;
            EXPECT_EQ(MainDlg->windowTitle(), NextCaption);
            EXPECT_EQ(EntryTexts(MainDlg, "SystemSelector"),
                      (QStringList{QStringLiteral("Deneb"), QStringLiteral("Faraway"), QStringLiteral("Home"),
                                   QStringLiteral("Mine"), QStringLiteral("Vega")}));
            // 850.00 is the population in Vega's row, so the system's figures are shown although
            // the map is not.
            EXPECT_EQ(LabelText(MainDlg, "Population"), QStringLiteral("850.00"));
        };
    }
    return input;
}

// Builds the whole table while GoogleTest registers the tests, before any window or temporary
// folder of a test exists. Anything that needs those, or reads the fixture, therefore belongs
// inside one of the functions of a row. What such a function captures must be captured by value,
// as the locals here are gone when it runs.
std::vector<Input> inputs()
{
    std::vector<Input> table;

    // ---- Files that are no turn report --------------------------------------
    table.push_back(refused("EmptyFile", file("empty.txt", [] { return QByteArray(); }), fixed(NoSizeLine)));
    // Without a "Size:" line the size is word 2 of line 0; these bytes'
    // line 0 has none.
    table.push_back(refused("RandomBytes", file("random.bin", [] { return randomBytes(65536); }), fixed(NoSizeLine)));
    table.push_back(refused("OnlyNulBytes", file("nul.bin", [] { return QByteArray(4096, '\0'); }), fixed(NoSizeLine)));
    table.push_back(
        refused("OnlyEmptyLines", file("empty-lines.txt", [] { return QByteArray(100000, '\n'); }), fixed(NoSizeLine)));
    // With no "Size:" line the size is word 2 of line 0, which is no number.
    table.push_back(
        refused("CutBeforeTheSizeLine", file("cut-early.txt", [] { return cutBefore(nextTurn(), "Size: 40.00"); }),
                fixed(QStringLiteral(
                    "'Vantor' is not a valid floating point value.")))); // line 0: "Rizad Vantor turn report, ..."

    // Tables that are not closed run on into each other; read to the end,
    // they would take all memory.
    table.push_back(
        refused("EmptyLinesHoldingBlanks",
                file("blank-lines.txt",
                     [] {
                         // The thousand blocks already hold their blanks; the replacement below is
                         // for the part kept from next-turn.txt, whose tables would otherwise
                         // still end at its empty lines.
                         QByteArray text = cutBefore(nextTurn(), "Full Report on System Home")
                             + thousandBlocksWithBlanksOnEmptyLines();
                         return text.replace("\n\n", "\n \n");
                     }),
                [](const QString& path) { return QStringLiteral("Cannot read file ") + path + TablesRunOn; }));
    table.push_back(refused(
        "SameNameEmpiresAndAShipTypeTableThatNeverEnds",
        file("same-names-types.txt",
             [] {
                 // Both halves are needed: 10,000 records of one name, each of which reads the
                 // Klingons' ship type table, and 20,000 rows in it make 200 million rows. With a
                 // table of one row the same 10,000 records open, as TenThousandEmpiresOfOneName
                 // shows.
                 QByteArray rows;
                 for (int k = 1; k <= 10000; ++k)
                     rows += playersRow("Klingons", k);
                 QByteArray text = edited(nextTurn(),
                                          "Klingons  2.25   1.75     1.30     1.05   800.00      700.00    1        "
                                          "war       0.80\n",
                                          rows);
                 // The mark starts with the line break of the empty line, so the cut drops that
                 // empty line but keeps the break of the last type row. The rows added below then
                 // continue the open table.
                 text = cutBefore(text, "\nYour Systems");
                 for (int k = 1; k <= 20000; ++k)
                     text += " T" + QByteArray::number(k) + "  1.00   0        0.00    0.00    0.00\n";
                 return text;
             }),
        [](const QString& path) { return QStringLiteral("Cannot read file ") + path + TablesRunOn; }));

    // Tables that end at empty lines, whose rows the rules read again and
    // again all the same: refused, saying so.
    table.push_back(
        refused("DozensOfEmpiresOfOneName",
                file("same-name-dozens.txt",
                     [] { return withEmpiresAndTypes(std::vector<QByteArray>(48, "Klingons"), "Klingons"); }),
                [](const QString& path) { return QStringLiteral("Cannot read file ") + path + RowsReadAgain; }));
    table.push_back(
        refused("NamesThatEndEachOther",
                file("names-ending-each-other.txt",
                     [] {
                         // Klingons, xKlingons, xxKlingons, ...: each name's anchor
                         // is found in the heading of the longest.
                         std::vector<QByteArray> names;
                         // For k = 0 the prefix is empty, which gives plain "Klingons"; the last
                         // name has 47 letters x. Every name is thus the end of names.back(),
                         // which stands in the heading.
                         for (int k = 0; k < 48; ++k)
                             names.push_back(QByteArray(k, 'x') + "Klingons");
                         return withEmpiresAndTypes(names, names.back());
                     }),
                [](const QString& path) { return QStringLiteral("Cannot read file ") + path + RowsReadAgain; }));
    table.push_back(
        refused("RowsEachReadAsATableHeadingAgain",
                file("headings-again.txt",
                     [] {
                         // 300 lines "Klingons groups at Home": each is a row of the tables
                         // above it and heads a table of the rows below it.
                         QByteArray headings;
                         // The first line heads a table that takes in the 299 others, the next one
                         // 298, and so on: 44,850 rows read out of 300 lines.
                         for (int k = 0; k < 300; ++k)
                             headings += "Klingons groups at Home\n";
                         return edited(nextTurn(), "Klingons groups at Home\n", headings);
                     }),
                [](const QString& path) { return QStringLiteral("Cannot read file ") + path + RowsReadAgain; }));

    // ---- Files that cannot be opened ----------------------------------------
    table.push_back(refused(
        "Directory",
        [](const QString& folder) {
            // The name looks like that of a report, so nothing but the attempt to open it tells
            // that it is a folder.
            const QString path = folder + QStringLiteral("/a-folder.txt");
            QDir().mkpath(path);
            return path;
        },
        cannotOpen()));
    {
        Input noPermission = refused(
            "NoReadPermission",
            [](const QString& folder) {
                const QString path = folder + QStringLiteral("/locked.txt");
                // The file has to be written before its permissions are taken away. Its content is
                // a good report, so the refusal can only come from the permissions.
                WriteFile(path, nextTurn());
                ::chmod(QFile::encodeName(path).constData(), 0);
                return path;
            },
            cannotOpen());
        // Root may read the file whatever its mode says, so the test skips this row for root
        // rather than fail.
        noPermission.unreadableByOwner = true;
        table.push_back(noPermission);
    }
    table.push_back(refused(
        "MissingFileWithBlanksAndUmlautsInItsName",
        [](const QString& folder) { return folder + QStringLiteral("/Z\u00f6rgs turn 13 (copy).txt"); }, cannotOpen()));
    table.push_back(refused(
        "RemovedAfterChoosing",
        [](const QString& folder) {
            // The report is written and then removed, as when a file vanishes between being chosen
            // and being opened.
            const QString path = folder + QStringLiteral("/removed.txt");
            WriteFile(path, nextTurn());
            QFile::remove(path);
            return path;
        },
        cannotOpen()));
    table.push_back(refused(
        "BrokenLink",
        [](const QString& folder) {
            const QString path = folder + QStringLiteral("/link.txt");
            // QFile::link takes the target first and the link's own name second. The target is
            // never created, so the link exists but leads nowhere.
            QFile::link(folder + QStringLiteral("/gone.txt"), path);
            return path;
        },
        cannotOpen()));
    table.push_back(refused(
        "SparseFileOverOneGiB",
        [](const QString& folder) {
            const QString path = folder + QStringLiteral("/huge.txt");
            // ftruncate sets the length without writing data, so on a file system with sparse
            // files this takes next to no disk space. The length is 1073741825 bytes, one more
            // than the limit in the message.
            const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT, 0644);
            // EXPECT and not ASSERT, as the ASSERT macros return without a value and so cannot be
            // used in a function that returns a path.
            EXPECT_GE(fd, 0);
            EXPECT_EQ(::ftruncate(fd, (off_t{1} << 30) + 1), 0);
            ::close(fd);
            return path;
        },
        [](const QString& path) {
            return QStringLiteral("Cannot open file ") + path
                + QStringLiteral(": it is larger than 1 GiB (1073741824 bytes), the largest report "
                                 "Karvel reads.");
        }));

    // ---- Sizes ----------------------------------------------------------------
    table.push_back(sizeWord("SizeNan", "nan", Outcome::Refused, QStringLiteral("'nan") + NotANumber));
    // The word is quoted whole: the number is not read as 40 with the rest dropped.
    table.push_back(sizeWord("SizeWithDecimalComma", "40,00", Outcome::Refused, QStringLiteral("'40,00") + NotANumber));
    // 5 * 99999 + 25 = 500020 pixels. The report still opens, as only the map depends on the
    // picture.
    table.push_back(sizeWord("SizeTooLargeToDraw", "99999", Outcome::Opens,
                             QStringLiteral("The map of size 99999 cannot be drawn: its picture would be 500020 "
                                            "pixels wide, more than 8192.")));
    // 5 * -10 + 25 = -25, so there is no picture to draw. A negative number is still a number,
    // which is why this opens where "nan" is refused.
    table.push_back(sizeWord("SizeNegative", "-10", Outcome::Opens,
                             QStringLiteral("The map of size -10 cannot be drawn: its picture would have no pixels.")));
    // 1e308 is a valid double, but five times that is beyond the largest one, about 1.8e308, so
    // the message can give no width. It shows the size as a formatted number, "1e+308", whereas
    // the coordinate messages below quote the word as the report has it.
    table.push_back(
        sizeWord("SizeHuge", "1e308", Outcome::Opens,
                 QStringLiteral("The map of size 1e+308 cannot be drawn: its picture would be too large.")));

    // ---- Coordinates -----------------------------------------------------------
    table.push_back(vegaX("CoordinateHuge", "1e308",
                          QStringLiteral("Invalid floating point operation: the coordinate '1e308' lies too far "
                                         "out to be drawn.")));
    table.push_back(vegaX("CoordinateHugeNegative", "-1e308",
                          QStringLiteral("Invalid floating point operation: the coordinate '-1e308' lies too far "
                                         "out to be drawn.")));
    // The C library's strtod would read this as 16; a report's number may not be written so.
    table.push_back(vegaX("CoordinateHex", "0x10", QStringLiteral("'0x10") + NotANumber));
    table.push_back(vegaX("CoordinateDecimalComma", "1,5", QStringLiteral("'1,5") + NotANumber));
    {
        // Vega's row ends after its ID, so the coordinate is read as an empty word and the message
        // quotes nothing between its two quotes.
        Input empty =
            opens("CoordinateEmpty",
                  file("vega.txt",
                       [] {
                           return edited(nextTurn(),
                                         "Vega  7   12.50  10.00  500.00  850.00  720.00  4.25  Capital  1.00  "
                                         "2.00  0.50",
                                         "Vega  7");
                       }),
                  fixed(QStringLiteral("'") + NotANumber));
        empty.check = [] {
            EXPECT_EQ(MapPixel(VegaX, VegaY), White);
            EXPECT_EQ(MapPixel(HomeX, HomeY), Green);
            // Vega is still listed and selected, with its empty fields.
            EXPECT_EQ(SelectedText(MainDlg, "SystemSelector"), QStringLiteral("Vega"));
            // The ID stands before the cut and is still shown; the fields after it are empty
            // texts, not the "-" of a selector without an entry.
            EXPECT_EQ(LabelText(MainDlg, "Identify"), QStringLiteral("7"));
            EXPECT_EQ(LabelText(MainDlg, "SystemX"), QString());
            EXPECT_EQ(LabelText(MainDlg, "Population"), QString());
        };
        table.push_back(empty);
    }

    // ---- Encodings and line ends -------------------------------------------------
    const auto withUmlaut = [] {
        // Two bytes of UTF-8 for the one letter. A hex escape takes in all hex digits that follow
        // it, which works here as "m" is none; before a letter from a to f the literal would have
        // to be split.
        QByteArray text = nextTurn();
        text.replace("Romulans", "R\xC3\xB6mulans");
        return text;
    };
    for (const bool bigEndian : {false, true}) {
        // The maker copies both withUmlaut and bigEndian, as it runs long after this loop has
        // ended.
        Input input = opens(bigEndian ? "Utf16BigEndianWithByteOrderMark" : "Utf16LittleEndianWithByteOrderMark",
                            file("utf16.txt", [=] { return utf16(withUmlaut(), bigEndian); }));
        // The same text in UTF-8 is the reference: the byte order must make no difference to any
        // window.
        input.sameAs = file("utf8.txt", withUmlaut);
        input.check = [] {
            EXPECT_EQ(MainDlg->windowTitle(), NextCaption);
            EXPECT_TRUE(EntryTexts(MainDlg, "EmpireSelector").contains(QStringLiteral("R\u00f6mulans")));
            PickEntry(MainDlg, "SystemSelector", QStringLiteral("Deneb"));
            EXPECT_EQ(LabelText(MainDlg, "Owner"), QStringLiteral("R\u00f6mulans"));
        };
        table.push_back(input);
    }
    // Without its byte-order mark a UTF-16 text is bytes with a NUL after
    // every letter: no line reads "Size:".
    table.push_back(refused("Utf16WithoutByteOrderMark",
                            file("utf16-no-mark.txt", [] { return utf16(nextTurn(), false).mid(2); }),
                            // Line 0's second word is "Vantor" with a NUL after each letter.
                            fixed(QStringLiteral("'") + QString::fromUtf8("V\0a\0n\0t\0o\0r", 11) + NotANumber)));
    {
        // The byte F6 cannot occur in valid UTF-8, so this single letter decides how the whole
        // file is read.
        Input input = opens("Latin1Names", file("latin1.txt", [] {
                                QByteArray text = nextTurn();
                                return text.replace("Romulans", "R\xF6mulans");
                            }));
        input.check = [] {
            // Not valid UTF-8: every byte is one character.
            EXPECT_TRUE(EntryTexts(MainDlg, "EmpireSelector").contains(QStringLiteral("R\u00f6mulans")));
            PickEntry(EmpireInfoDlg, "EmpireSelector", QStringLiteral("R\u00f6mulans"));
            EXPECT_EQ(LabelText(EmpireInfoDlg, "DriveTech"), QStringLiteral("1.90"));
            // The cell is given as column, then row; row 0 is the grid's head, so this is the
            // first system listed.
            EXPECT_EQ(Control<StringGrid>(EmpireInfoDlg, "SystemGrid")->cellText(0, 1), QStringLiteral("Deneb"));
        };
        table.push_back(input);
    }
    {
        Input input = opens("WindowsLineEnds", file("crlf.txt", [] {
                                QByteArray text = nextTurn();
                                return text.replace("\n", "\r\n");
                            }));
        input.sameAs = file("lf.txt", nextTurn);
        input.check = [] { EXPECT_EQ(MainDlg->windowTitle(), NextCaption); };
        table.push_back(input);
    }
    {
        // Without a line feed anywhere, a reader that breaks lines only at LF would see the whole
        // report as one line.
        Input input = opens("CarriageReturnsOnly", file("cr.txt", [] {
                                QByteArray text = nextTurn();
                                return text.replace('\n', '\r');
                            }));
        input.sameAs = file("lf.txt", nextTurn);
        input.check = [] {
            EXPECT_EQ(MainDlg->windowTitle(), NextCaption);
            EXPECT_EQ(EntryTexts(MainDlg, "SystemSelector").size(), 5);
        };
        table.push_back(input);
    }
    {
        Input input = opens("MixedLineEnds", file("mixed.txt", [] { return mixedLineEnds(nextTurn()); }));
        input.sameAs = file("lf.txt", nextTurn);
        input.check = [] { EXPECT_EQ(MainDlg->windowTitle(), NextCaption); };
        table.push_back(input);
    }
    {
        // The length 9 has to be given, as a literal taken without it would end at the NUL and
        // leave "Rom". The windows must show the name in full, with the NUL inside it.
        Input input = opens("NulBytesInNames", file("nul-names.txt", [] {
                                QByteArray text = nextTurn();
                                return text.replace("Romulans", QByteArray("Rom\0ulans", 9));
                            }));
        input.check = [] {
            const QString name = QStringLiteral("Rom") + QChar(0) + QStringLiteral("ulans");
            EXPECT_TRUE(EntryTexts(MainDlg, "EmpireSelector").contains(name));
            PickEntry(MainDlg, "SystemSelector", QStringLiteral("Deneb"));
            EXPECT_EQ(LabelText(MainDlg, "Owner"), name);
            EXPECT_EQ(MapPixel(DenebX, DenebY), Red);
        };
        table.push_back(input);
    }

    // ---- Reports cut off -----------------------------------------------------------
    {
        // The players table ends after the Klingons' row, and all that follows it is gone: the
        // Romulans, the ship types and the systems.
        Input input = opens("CutInTheMiddleOfATable",
                            file("cut-table.txt", [] { return cutBefore(nextTurn(), "Romulans  1.90"); }));
        input.check = [] {
            EXPECT_EQ(MainDlg->windowTitle(), NextCaption);
            EXPECT_EQ(EntryTexts(MainDlg, "EmpireSelector"),
                      (QStringList{QStringLiteral("Klingons"), QStringLiteral("Uninhabited"), QStringLiteral("Unknown"),
                                   QStringLiteral("Zorgs")}));
            // No system: the selector is empty and its labels are back at "-".
            EXPECT_TRUE(EntryTexts(MainDlg, "SystemSelector").isEmpty());
            EXPECT_EQ(LabelText(MainDlg, "Identify"), QStringLiteral("-"));
            EXPECT_EQ(LabelText(MainDlg, "Population"), QStringLiteral("-"));
            EXPECT_TRUE(EntryTexts(ShipTypeInfoDlg, "ShipTypeSelector").isEmpty());
            EXPECT_EQ(MapPixel(HomeX, HomeY), White);
        };
        table.push_back(input);
    }
    {
        // The mark begins with the last digit of Vega's y coordinate, so the text ends in "10.0".
        // That still reads as 10, which is why the dot is in its usual place while the label shows
        // the shortened word.
        Input input = opens("CutInTheMiddleOfALine",
                            file("cut-line.txt", [] { return cutBefore(nextTurn(), "0  500.00  850.00"); }));
        input.check = [] {
            // Deneb is gone because its block comes after the cut.
            EXPECT_EQ(EntryTexts(MainDlg, "SystemSelector"),
                      (QStringList{QStringLiteral("Faraway"), QStringLiteral("Home"), QStringLiteral("Mine"),
                                   QStringLiteral("Vega")}));
            EXPECT_EQ(SelectedText(MainDlg, "SystemSelector"), QStringLiteral("Vega"));
            EXPECT_EQ(LabelText(MainDlg, "SystemX"), QStringLiteral("12.50"));
            EXPECT_EQ(LabelText(MainDlg, "SystemY"), QStringLiteral("10.0"));
            EXPECT_EQ(LabelText(MainDlg, "Size"), QString());
            // The owner comes from the block's heading, which stands before the cut, and not from
            // the row.
            EXPECT_EQ(LabelText(MainDlg, "Owner"), QStringLiteral("Klingons"));
            EXPECT_EQ(MapPixel(VegaX, VegaY), Red);
        };
        table.push_back(input);
    }

    // ---- Large inputs -------------------------------------------------------------------
    {
        Input input =
            opens("TenMegabyteLine", file("long-line.txt", [] {
                      // The name alone is ten mebibytes and the figures follow it on the same
                      // line, so both the name and the columns are put to the test.
                      return edited(nextTurn(), "Klingons  2.25", QByteArray(10 * 1024 * 1024, 'K') + "  2.25");
                  }));
        input.check = [] {
            // A line is read as its first 4096 bytes: the name is cut there
            // and the figures beyond it are not seen.
            const QString name(4096, QLatin1Char('K'));
            EXPECT_TRUE(EntryTexts(MainDlg, "EmpireSelector").contains(name));
            PickEntry(MainDlg, "EmpireSelector", name);
            EXPECT_EQ(LabelText(MainDlg, "DriveTech"), QString());
            EXPECT_EQ(LabelText(MainDlg, "CargoTech"), QString());
            EXPECT_EQ(MainDlg->windowTitle(), NextCaption);
        };
        table.push_back(input);
    }
    {
        // The empty lines stand between the size line and what follows, where no table is open, so
        // they must change nothing.
        Input input = opens("HundredThousandEmptyLines", file("spaced.txt", [] {
                                return edited(nextTurn(), "Size: 40.00\n", "Size: 40.00\n" + QByteArray(100000, '\n'));
                            }));
        input.sameAs = file("lf.txt", nextTurn);
        input.check = [] { EXPECT_EQ(MainDlg->windowTitle(), NextCaption); };
        table.push_back(input);
    }
    {
        Input input =
            opens("TenThousandEmpiresOfOneName", file("same-names.txt", [] {
                      QByteArray rows;
                      for (int k = 1; k <= 10000; ++k)
                          rows += playersRow("Klingons", k);
                      return edited(nextTurn(),
                                    "Klingons  2.25   1.75     1.30     1.05   800.00      700.00    1        "
                                    "war       0.80\n",
                                    rows);
                  }));
        input.check = [] {
            const QStringList empires = EntryTexts(MainDlg, "EmpireSelector");
            // 10,000 Klingons and the four names checked below. ASSERT, as the checks after it
            // count from position 10000.
            ASSERT_EQ(empires.size(), 10004);
            EXPECT_EQ(empires.count(QStringLiteral("Klingons")), 10000);
            EXPECT_EQ(empires.mid(10000),
                      (QStringList{QStringLiteral("Romulans"), QStringLiteral("Uninhabited"), QStringLiteral("Unknown"),
                                   QStringLiteral("Zorgs")}));
            // The last record of the name gives the figures.
            PickEntry(MainDlg, "EmpireSelector", QStringLiteral("Klingons"));
            EXPECT_EQ(LabelText(MainDlg, "WeaponTech"), QStringLiteral("10000"));
            EXPECT_EQ(EntryTexts(EmpireInfoDlg, "EmpireSelector"), empires);
            // Each record reads the Klingons' ship type table.
            const QStringList types = EntryTexts(ShipTypeInfoDlg, "ShipTypeSelector");
            // 10,000 times Bird, once for each record, and two other types.
            EXPECT_EQ(types.size(), 10002);
            EXPECT_EQ(types.count(QStringLiteral("Bird")), 10000);
            EXPECT_EQ(MapPixel(VegaX, VegaY), Red);
        };
        table.push_back(input);
    }
    {
        Input input = opens("ShipTypeTableThatNeverEnds", file("ship-types.txt", [] {
                                // The cut leaves the Zorgs' own table as the last one and drops
                                // its closing empty line, so each row added below is one more type
                                // of the Zorgs.
                                QByteArray text = cutBefore(nextTurn(), "\nKlingons Ship Types");
                                for (int k = 1; k <= 20000; ++k)
                                    text += " T" + QByteArray::number(k).rightJustified(5, '0')
                                        + "  1.00   0        0.00    0.00    0.00   1.00  42.00  0.00  "
                                        + QByteArray::number(k) + "      1\n";
                                // The last row has to be read even though the text ends without a
                                // line break.
                                text.chop(1); // no line break at the very end
                                return text;
                            }));
        input.check = [] {
            const QStringList types = EntryTexts(ShipTypeInfoDlg, "ShipTypeSelector");
            // The 20,000 rows added and the two types that the table held before.
            ASSERT_EQ(types.size(), 20002);
            EXPECT_EQ(types.first(), QStringLiteral("Drake"));
            EXPECT_EQ(types.last(), QStringLiteral("T20000"));
            PickEntry(ShipTypeInfoDlg, "ShipTypeSelector", QStringLiteral("T20000"));
            EXPECT_EQ(LabelText(ShipTypeInfoDlg, "BuiltToDate"), QStringLiteral("20000"));
            EXPECT_EQ(LabelText(ShipTypeInfoDlg, "OwnerName"), QStringLiteral("Zorgs"));
            // The empire window lists every design of the race.
            PickEntry(EmpireInfoDlg, "EmpireSelector", QStringLiteral("Zorgs"));
            EXPECT_EQ(Control<StringGrid>(EmpireInfoDlg, "ShipTypeGrid")->rowCount(), 1 + 20002);
            // The systems stood after the cut.
            EXPECT_TRUE(EntryTexts(MainDlg, "SystemSelector").isEmpty());
        };
        table.push_back(input);
    }
    {
        Input input = opens("GroupTableThroughAThousandBlocks", file("groups.txt", [] {
                                // The mark takes in two line breaks: the one that ends the last
                                // group row and that of the empty line. Only the first is put back
                                // below, so the table stays open and the blocks become its rows.
                                QByteArray text = cutBefore(nextTurn(), "\n\nKlingons groups at Home");
                                return text + "\n" + thousandBlocksWithoutEmptyLines();
                            }));
        input.check = [] {
            // Home, Faraway and the thousand systems of the blocks.
            const QStringList systems = EntryTexts(MainDlg, "SystemSelector");
            ASSERT_EQ(systems.size(), 1002);
            EXPECT_EQ(systems.first(), QStringLiteral("Faraway"));
            EXPECT_EQ(systems.last(), QStringLiteral("S1000"));
            // These repeat the coordinates that thousandBlocksWithoutEmptyLines() writes: S0001 at
            // -19, -12 gives pixel 17, 52, and S0999 at 19, 12 gives 207, 172.
            EXPECT_EQ(MapPixel(112 + 5 * (1 % 40 - 20), 112 + 5 * (1 / 40 - 12)), Red);     // S0001
            EXPECT_EQ(MapPixel(112 + 5 * (999 % 40 - 20), 112 + 5 * (999 / 40 - 12)), Red); // S0999
            // Every line after the table's head, to the end of the text, is a
            // group at Home: two groups and six lines per block.
            PickEntry(SystemInfoDlg, "SystemSelector", QStringLiteral("Home"));
            const auto* grid = Control<StringGrid>(SystemInfoDlg, "GroupGrid");
            ASSERT_EQ(grid->rowCount(), 1 + 2 + 6000);
            EXPECT_EQ(grid->cellText(0, 2), QStringLiteral("2"));
            EXPECT_EQ(grid->cellText(0, 3), QStringLiteral("Full"));
            EXPECT_EQ(grid->cellText(0, 6001), QStringLiteral("S1000"));
            EXPECT_EQ(grid->cellText(2, 6001), QStringLiteral("Home"));
            EXPECT_EQ(grid->cellText(0, 6002), QString());
            // The thousand blocks are the Klingons' systems; none has a group.
            PickEntry(SystemInfoDlg, "SystemSelector", QStringLiteral("S0500"));
            // The group table belongs to Home although it runs through the block of S0500, so only
            // the head row is left here.
            EXPECT_EQ(grid->rowCount(), 1);
            PickEntry(EmpireInfoDlg, "EmpireSelector", QStringLiteral("Klingons"));
            EXPECT_EQ(Control<StringGrid>(EmpireInfoDlg, "SystemGrid")->rowCount(), 1 + 1000);
        };
        table.push_back(input);
    }
    return table;
}

// Runs each row of inputs() as a test of its own, on the viewer that ViewerTestBase sets up.
// GoogleTest makes a new object for every test, so each has its own folder and file names may be
// used again from row to row.
class BadInputTest : public test::ViewerTestBase<::testing::TestWithParam<Input>> {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no maker is ever given a
        // folder that does not exist.
        ASSERT_TRUE(folder.isValid());
        ViewerTestBase::SetUp();
    }

    /// Opens base-turn.txt and gives every window a state of its own: picked
    /// entries, a clicked dot, the three information windows open.
    void showEarlierReport()
    {
        ASSERT_TRUE(MainDlg->OpenReport(dataFile("base-turn.txt")));
        ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        PickEntry(MainDlg, "SystemSelector", QStringLiteral("Vega"));
        PickEntry(MainDlg, "EmpireSelector", QStringLiteral("Zorgs"));
        QTest::mouseClick(MainDlg->findChild<MapArea*>(QStringLiteral("MapArea")), Qt::LeftButton, {},
                          QPoint(VegaX, VegaY));
        ASSERT_EQ(MainDlg->findChild<QStatusBar*>(QStringLiteral("StatusBar1"))->currentMessage(),
                  QStringLiteral("Vega"));
        // The three windows have to be open and filled before entries can be picked in them, hence
        // the first rebuild below.
        MainDlg->ReportEmpiresClick();
        MainDlg->ReportSystemsClick();
        MainDlg->ReportShipTypesClick();
        ActivateReportWindows();
        PickEntry(EmpireInfoDlg, "EmpireSelector", QStringLiteral("Klingons"));
        PickEntry(SystemInfoDlg, "SystemSelector", QStringLiteral("Home"));
        PickEntry(ShipTypeInfoDlg, "ShipTypeSelector", QStringLiteral("Mule"));
        // The second rebuild comes after the picks, so that the state taken next has already been
        // through one. The test later compares it with a state taken after another rebuild.
        ActivateReportWindows();
        ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    }

    // It is the presence of the function that counts, not its text: without one no error may
    // appear, with one exactly one error must.
    QStringList expectedErrors(const Input& input, const QString& path) const
    {
        if (!input.message)
            return {};
        return {input.message(path)};
    }

    // Deleted with all it holds when the test object goes, the made inputs included.
    QTemporaryDir folder;
};

TEST_P(BadInputTest, EndsInAClearMessageOrOpens)
{
    const Input& input = GetParam();
    if (input.unreadableByOwner && ::geteuid() == 0)
        GTEST_SKIP() << "root reads a file without read permission";

    // A failed ASSERT leaves only showEarlierReport() itself; this wrapper ends the test too, so
    // that nothing is compared with a half-built state.
    ASSERT_NO_FATAL_FAILURE(showEarlierReport());
    const ViewerState before = CurrentViewerState();
    const QString path = input.make(folder.path());
    // Only what the opening itself reports may be in the list when it is compared.
    errors.clear();
    const bool opened = MainDlg->OpenReport(path);

    if (input.outcome == Outcome::Refused) {
        EXPECT_FALSE(opened);
        // Compares the whole list, so a second message or none at all fails as much as a wrong
        // text does.
        EXPECT_EQ(errors, expectedErrors(input, path));
        ExpectSameState(CurrentViewerState(), before, "after the refused opening");
        // The earlier report is still the current one: rebuilding the
        // windows shows it again.
        ActivateReportWindows();
        ExpectSameState(CurrentViewerState(), before, "after rebuilding the windows");
        // Rebuilding must add no message of its own: the one from the refused opening is still the
        // only one.
        EXPECT_EQ(errors.size(), 1);
        return;
    }

    EXPECT_TRUE(opened);
    EXPECT_EQ(errors, expectedErrors(input, path));
    ActivateReportWindows();
    // Taken before restart(), as the windows it describes are replaced there.
    const ViewerState shown = CurrentViewerState();
    if (input.sameAs) {
        // The same report written plainly opens to exactly the same windows.
        const QString reference = input.sameAs(folder.path());
        // The reference is opened in a fresh viewer after the same earlier report and picks.
        // Entries that stay selected from one report to the next are then the same on both sides,
        // and only the two files differ.
        restart();
        ASSERT_NO_FATAL_FAILURE(showEarlierReport());
        errors.clear();
        ASSERT_TRUE(MainDlg->OpenReport(reference));
        EXPECT_EQ(errors, expectedErrors(input, reference));
        ActivateReportWindows();
        // The file names differ by design and are left out of both states; all else must be equal.
        ExpectSameState(WithoutFileName(shown), WithoutFileName(CurrentViewerState()),
                        "compared with the plainly written report");
    }
    // For an input with sameAs, the checks below run on the reference's windows; it is the
    // comparison above that carries their result over to the input. Calling an empty function
    // would throw, so a row without checks is stopped here with a plain message.
    ASSERT_TRUE(input.check) << "an input that opens needs its checks";
    input.check();
}

// The last argument names each test after its row instead of by its index, so a single input can
// be run with a filter on its name.
INSTANTIATE_TEST_SUITE_P(Inputs, BadInputTest, ::testing::ValuesIn(inputs()),
                         [](const ::testing::TestParamInfo<Input>& info) { return std::string(info.param.name); });

} // namespace
