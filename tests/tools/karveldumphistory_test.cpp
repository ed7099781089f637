// karvel-dump --history as a player's script sees it: a table of small
// archives, each a folder of turn reports and the command line over them,
// with what the tool prints on standard error, the JSON it writes and its
// exit status.
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// ---- Reports --------------------------------------------------------------------------

std::string header(const std::string& turn, const std::string& game = "Quintaris", const std::string& race = "Vellani",
                   const std::string& size = "80.00")
{
    // Turn and size go in as raw text, so a case can hand the tool something malformed, such as
    // turn "two" or size "8.0x". The line opens with two spaces, which the 65,536-byte case cuts
    // off with substr(2); changing that indent would shift its byte counts.
    return "  Rizad Vantor game " + game + " report for " + race + ", turn " + turn + "\n\nSize: " + size + "\n\n";
}

/// The players table; each row "Name Drive Weapons Shields Cargo" and the
/// status words after them.
std::string players(const std::vector<std::string>& rows)
{
    // Rows are added word for word under the ten headings. A short row such as "Belvik 1 1 1 1" is
    // therefore possible and leaves the later columns without text.
    std::string text = "Status of Players\nName Drive Weapons Shields Cargo Population Industry Planets Relation "
                       "Votes\n---- ----- ------- ------- ----- ---------- -------- ------- -------- -----\n";
    for (const std::string& row : rows)
        text += row + "\n";
    return text + "\n";
}

/// Another race's ship types; each row "Name Drive Attacks Weapon Shield Cargo".
std::string shipTypes(const std::string& race, const std::vector<std::string>& rows)
{
    // The race stands in the heading, so a table of the same design under another race counts as
    // that other race's design.
    std::string text = race
        + " Ship Types\n Name Drive Attacks Weapon Shield Cargo\n ---- ----- ------- ------ "
          "------ -----\n";
    for (const std::string& row : rows)
        text += " " + row + "\n";
    return text + "\n";
}

/// Systems known only by position; each row "Name X Y".
std::string unknownSystems(const std::vector<std::string>& rows)
{
    std::string text = "Unknown Systems\n Name X Y\n ---- - -\n";
    for (const std::string& row : rows)
        text += " " + row + "\n";
    return text + "\n";
}

/// A system's block; the row "Name ID X Y Size Pop Ind Res Prod Col Cap Mat".
std::string block(const std::string& owner, const std::string& row)
{
    // The name is the first word of the row, so heading and row cannot disagree. An empty owner
    // drops the parentheses, and the tool reports such a system as "Uninhabited".
    const std::string name = row.substr(0, row.find(' '));
    return "Full Report on System " + name + (owner.empty() ? "" : " (" + owner + ")")
        + "\n\nName ID X Y Size Pop Ind Res Prod Col Cap Mat\n---- -- - - ---- --- --- --- ---- --- --- ---\n" + row
        + "\n\n";
}

/// Another race's groups at a system (inside that system's block); each row
/// starts with the number of ships.
std::string groups(const std::string& owner, const std::string& at, const std::vector<std::string>& ships)
{
    // The place is written twice, in the heading and in the From column of each row. The rows
    // differ only in their ship count, which stays text so that "2.5" or "1e308" can be passed.
    std::string text = owner + " groups at " + at
        + "\n Ships Type Drive Att Shld Cargo CT Qty Mass Speed From To\n "
          "----- ---- ----- --- ---- ----- -- --- ---- ----- ---- --\n";
    for (const std::string& count : ships)
        text += " " + count + " Dart 3.60 0 0.00 1.00 - 0.00 8.00 18.00 " + at + " -\n";
    return text + "\n";
}

/// A turn of the game Quintaris for Vellani with its players and one block.
std::string turn(const std::string& number, const std::string& body = "")
{
    // The result is enough to stand as a report: header, one player and one owned system. Only the
    // turn number changes between calls, so files built with "7", "07" and "7.0" differ in nothing
    // else.
    return header(number) + players({"Vellani 2.10 1.50 1.40 1.20 3120.45 2870.10 2 - 4.20"})
        + block("Vellani", "Velka 1 -12.50 8.75 250.00 1000.00 1000.00 10.00 Drake 25.00 120.50 30.00") + body;
}

// ---- Running the tool ----------------------------------------------------------------------

struct DumpRun {
    // Stays -1 when the command could not be started or did not exit normally, which matches none
    // of the statuses 0, 1 and 2 that the tests expect.
    int status = -1;
    std::string out, err;
};

/// A folder of its own for each archive, emptied first.
class Folder {
public:
    // The process id keeps test processes running at the same time apart, and the name keeps
    // folders within one process apart. Two living objects with the same name would empty and
    // delete each other's files.
    explicit Folder(const std::string& name)
        : m_path(fs::temp_directory_path() / ("karvel-history-" + std::to_string(::getpid()) + "-" + name))
    {
        // Clears what an interrupted run with the same process id may have left. A path that does
        // not exist is no error here.
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    // This overload throws on failure, and an exception leaving a destructor ends the program. A
    // test that takes permissions away must give them back before the object goes out of scope.
    ~Folder() { fs::remove_all(m_path); }
    // A copy would delete the directory in its destructor while the other object still used it.
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    const fs::path& path() const { return m_path; }

    void write(const std::string& name, const std::string& text) const
    {
        // Names may hold subfolders, as in "turns/t2.txt". A stream does not create missing
        // folders; it would fail to open and write nothing, without an error here.
        fs::create_directories((m_path / name).parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the tool starts. Writing a std::string also keeps its zero bytes, which the UTF-16 cases
        // need.
        std::ofstream(m_path / name, std::ios::binary) << text;
    }

    /// karvel-dump with these arguments (quoted as given), run in the folder.
    DumpRun dump(const std::vector<std::string>& args) const
    {
        // Running inside the folder lets the tests pass short relative names, so the expected
        // messages and File entries do not depend on the temporary path.
        std::string command = "cd '" + m_path.string() + "' && " + KARVEL_DUMP;
        // Single quotes keep spaces and special characters from the shell, so an argument must not
        // contain a single quote itself.
        for (const std::string& arg : args)
            command += " '" + arg + "'";
        // The file lies beside the folder, not in it: the shell creates it before the tool starts,
        // and a run over "." would otherwise find it among the reports. The destructor does not
        // reach it, so it is removed below.
        const fs::path errFile = m_path.string() + ".err";
        command += " 2>'" + errFile.string() + "'";
        DumpRun run;
        // The pipe carries standard output alone. With standard error going to a file, there is no
        // second pipe that could fill up and block the tool while this one is being read.
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe)
            return run;
        char buffer[65536];
        std::size_t got;
        // Reads until the end of the output before pclose, so a long JSON text cannot leave the
        // tool waiting on a full pipe. Appending by length keeps zero bytes.
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            run.out.append(buffer, got);
        const int status = ::pclose(pipe);
        // pclose returns a wait status, not the exit code, so the code has to be extracted before
        // it can be compared with 0, 1 or 2.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream errStream(errFile, std::ios::binary);
        // Stream buffer iterators copy the bytes unformatted, so spaces and line ends survive for
        // the exact comparisons.
        run.err.assign(std::istreambuf_iterator<char>(errStream), {});
        fs::remove(errFile);
        return run;
    }

private:
    fs::path m_path;
};

/// The Turns of the JSON as "TurnNumber File" texts.
std::vector<std::string> turnsOf(const Json& json)
{
    // The JSON must have a "Turns" member, because a const lookup of a missing key is not allowed.
    // Reading the numbers as strings also checks their type: a turn written as a JSON number would
    // throw.
    std::vector<std::string> turns;
    for (const Json& t : json["Turns"])
        turns.push_back(t["TurnNumber"].get<std::string>() + " " + t["File"].get<std::string>());
    return turns;
}

/// The entry of a list whose members have those values.
Json entryOf(const Json& list, const std::vector<std::pair<std::string, std::string>>& key)
{
    // Each entry must have the members named in the key. The first match is returned as a copy, so
    // the list may be a temporary, as when a test passes a freshly parsed document's "Empires".
    for (const Json& entry : list) {
        bool all = true;
        for (const auto& [member, value] : key)
            all = all && entry[member] == value;
        if (all)
            return entry;
    }
    // No match gives a JSON null. The callers keep it const, and indexing a const null by a member
    // name throws, so a missing entry fails the test instead of passing unnoticed.
    return nullptr;
}

// ---- Which files stand ----------------------------------------------------------------------

struct FilesCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files; ///< name, text
    std::vector<std::string> args;                          ///< after --history
    // The whole of standard error, compared exactly, so the order of the lines counts too.
    std::string err;
    // In turn order, with the number spelled as in the report. An empty list also means exit
    // status 1 and no output.
    std::vector<std::string> turns; ///< "TurnNumber File"; none: nothing stands
};

// In the first case early.txt is reported before othergame.txt, although late.txt, which displaces
// it, is the last argument: the lines follow argument order, not the moment of the decision. In
// the byte limit case, 65,518 spaces and a newline make 65,519 bytes, and the 17 bytes of "Rizad
// Vantor game" end exactly at 65,536. One space more ends them at 65,537 and the file is skipped,
// so the limit applies to those opening words, not to the whole header line.
const std::vector<FilesCase> FilesCases = {
    {"each skip reason, in argument order",
     {{"noheader.txt", "A letter from the game master.\n"},
      {"refused.txt", header("2", "Quintaris", "Vellani", "8.0x") + block("", "Hyrn 4 2 3")},
      {"turnword.txt", header("two")},
      {"othergame.txt", header("3", "Solenne")},
      {"otherrace.txt", header("4", "Quintaris", "Belvik")},
      {"early.txt", turn("05")},
      {"late.txt", turn("5")}},
     {"noheader.txt", "missing.txt", "refused.txt", "turnword.txt", "early.txt", "othergame.txt", "otherrace.txt",
      "late.txt"},
     "karvel-dump: skipped noheader.txt: no report header\n"
     "karvel-dump: skipped missing.txt: Cannot open file missing.txt\n"
     "karvel-dump: skipped refused.txt: '8.0x' is not a valid floating point value\n"
     "karvel-dump: skipped turnword.txt: turn 'two' is no number\n"
     "karvel-dump: skipped early.txt: turn 05 is also in late.txt\n"
     "karvel-dump: skipped othergame.txt: another game or race ('Solenne', 'Vellani')\n"
     "karvel-dump: skipped otherrace.txt: another game or race ('Quintaris', 'Belvik')\n",
     {"5 late.txt"}},
    {"the first file that has a turn number sets the game and race",
     {{"a.txt", header("x", "Solenne")}, {"b.txt", header("1", "Solenne")}, {"c.txt", turn("2")}},
     {"a.txt", "b.txt", "c.txt"},
     "karvel-dump: skipped a.txt: turn 'x' is no number\n"
     "karvel-dump: skipped c.txt: another game or race ('Quintaris', 'Vellani')\n",
     {"1 b.txt"}},
    {"equal turn numbers: the last file in argument order stands, in turn order",
     {{"a.txt", turn("7")},
      {"b.txt", turn("07")},
      {"c.txt", turn("7.0")},
      {"d.txt", turn("3")},
      {"e.txt", turn("-0")},
      {"f.txt", turn("0")},
      {"g.txt", turn("1e1")}},
     {"a.txt", "g.txt", "b.txt", "e.txt", "c.txt", "f.txt", "d.txt"},
     "karvel-dump: skipped a.txt: turn 7 is also in c.txt\n"
     "karvel-dump: skipped b.txt: turn 07 is also in c.txt\n"
     "karvel-dump: skipped e.txt: turn -0 is also in f.txt\n",
     {"0 f.txt", "3 d.txt", "7.0 c.txt", "1e1 g.txt"}},
    {"a map that cannot be drawn does not refuse a file",
     {{"huge.txt", header("1", "Quintaris", "Vellani", "1e300") + block("", "Hyrn 4 2 3")}},
     {"huge.txt"},
     "",
     {"1 huge.txt"}},
    {"the same file named twice",
     {{"a.txt", turn("1")}},
     {"a.txt", "./a.txt", "a.txt"},
     "karvel-dump: skipped a.txt: turn 1 is also in a.txt\nkarvel-dump: skipped ./a.txt: turn 1 is also in a.txt\n",
     {"1 a.txt"}},
    {"the header must lie wholly within the first 65,536 bytes",
     {{"within.txt", std::string(65518, ' ') + "\n" + turn("1").substr(2)},
      {"beyond.txt", std::string(65519, ' ') + "\n" + turn("2").substr(2)}},
     {"within.txt", "beyond.txt"},
     "karvel-dump: skipped beyond.txt: no report header\n",
     {"1 within.txt"}},
    {"a UTF-16 file: within its first 32,768 characters as the reader converts them",
     {{"utf16.txt",
       [] {
           // 20,000 characters of four bytes each, then the header.
           std::string text = "\xFF\xFE";
           for (int i = 0; i < 20000; ++i)
               text += "\x3D\xD8\x00\xDE";
           // Puts the low byte first, as the FF FE mark announces. The zero high byte is right
           // because the report text is plain ASCII, and the braces build a string of two
           // characters.
           for (const char c : "\n" + turn("6"))
               text += std::string{c, '\0'};
           return text;
       }()},
      {"late16.txt",
       [] {
           // FE FF announces the high byte first, so the zero comes before each character here.
           std::string text = "\xFE\xFF";
           // The 32,767 letters and the newline make 32,768 characters, so the report starts just
           // past the limit.
           for (const char c : std::string(32767, 'x') + "\n" + turn("7"))
               text += std::string{'\0', c};
           return text;
       }()}},
     {"utf16.txt", "late16.txt"},
     "karvel-dump: skipped late16.txt: no report header\n",
     {"6 utf16.txt"}},
    {"nothing stands",
     {{"a.txt", "no header\n"}},
     {"a.txt"},
     "karvel-dump: skipped a.txt: no report header\nkarvel-dump: no report stands\n",
     {}},
    {"every argument after --history is a PATH",
     {{"--help", turn("1")}},
     {"--history", "--help", "-"},
     "karvel-dump: skipped --history: Cannot open file --history\nkarvel-dump: skipped -: Cannot open file -\n",
     {"1 --help"}},
};

TEST(KarvelDumpHistory, WhichFilesStand)
{
    for (const FilesCase& c : FilesCases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case and removed at the end of the iteration, so files of one case
        // cannot appear in the next.
        const Folder folder("files");
        for (const auto& [name, text] : c.files)
            folder.write(name, text);
        // The last case has "--history" as its own first argument too, so the command line holds
        // it twice and the second one must be taken as a path.
        std::vector<std::string> args = {"--history"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const DumpRun run = folder.dump(args);
        EXPECT_EQ(run.err, c.err);
        if (c.turns.empty()) {
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.out, "");
            // There is no JSON to parse in this case, and parsing an empty text would throw.
            continue;
        }
        // Fatal, because the parsing below needs real output. It leaves the whole test, so later
        // cases do not run after such a failure.
        ASSERT_EQ(run.status, 0);
        EXPECT_EQ(turnsOf(Json::parse(run.out)), c.turns);
    }
}

TEST(KarvelDumpHistory, FoldersFilesAndLinksMixed)
{
    const Folder folder("folders");
    folder.write("turns/t2.txt", turn("2"));
    // Written after t2.txt but sorts before it by bytes, and would be missing if dot files were
    // passed over.
    folder.write("turns/.t1.txt", turn("1"));
    folder.write("turns/note.txt", "not a report\n");
    // Would appear as turn 9 if the tool went down into subfolders or followed deeper-link.
    folder.write("turns/deeper/t9.txt", turn("9"));
    folder.write("other/t3.txt", turn("3"));
    folder.write("t4.txt", turn("4"));
    // The name holds a single Latin-1 byte that is not valid UTF-8. The file must be opened by
    // that raw name, while the JSON shows it as the two bytes C3 A9.
    folder.write("t\xE9.txt", turn("6"));
    const fs::path turns = folder.path() / "turns";
    // A relative target is resolved from the link's own folder, so this one leads from turns up to
    // t4.txt.
    fs::create_symlink("../t4.txt", turns / "t4-link.txt");
    fs::create_symlink("gone.txt", turns / "broken.txt");
    fs::create_directory_symlink("deeper", turns / "deeper-link");
    // Opening a pipe for reading normally waits for a writer, and there is none, so a tool that
    // tried to read it would hang the test.
    ASSERT_EQ(::mkfifo((turns / "pipe").c_str(), 0600), 0);
    fs::create_directory_symlink("other", folder.path() / "other-link");
    fs::create_symlink("t4.txt", folder.path() / "t5-link.txt");

    // t4.txt itself is not named but is reached through two links. The one given as a later
    // argument wins, which is why turns/t4-link.txt is reported as skipped. The slash after
    // other-link must not be doubled in "other-link/t3.txt".
    const DumpRun run = folder.dump({"--history", "t\xE9.txt", "turns", "other-link/", "t5-link.txt", "nowhere/"});
    ASSERT_EQ(run.status, 0) << run.err;
    // In the folder: byte order of the names, dot files included; the link to
    // a file stands for it; the subfolder, the link to a folder, the broken
    // link and the pipe are left out without a line.
    EXPECT_EQ(run.err,
              "karvel-dump: skipped turns/note.txt: no report header\n"
              "karvel-dump: skipped turns/t4-link.txt: turn 4 is also in t5-link.txt\n"
              "karvel-dump: skipped nowhere/: Cannot open file nowhere/\n");
    EXPECT_EQ(turnsOf(Json::parse(run.out)),
              (std::vector<std::string>{"1 turns/.t1.txt", "2 turns/t2.txt", "3 other-link/t3.txt", "4 t5-link.txt",
                                        "6 t\xC3\xA9.txt"}));
}

TEST(KarvelDumpHistory, AFileTooLargeIsNotRead)
{
    const Folder folder("large");
    folder.write("t1.txt", turn("1"));
    folder.write("large.txt", turn("2"));
    // One byte over the limit. Growing the file leaves its first bytes alone, so it still opens
    // with a good turn 2, and reading it would add that turn to the result. Many file systems
    // store the added part without using disk space.
    fs::resize_file(folder.path() / "large.txt", (std::uintmax_t(1) << 30) + 1);
    const DumpRun run = folder.dump({"--history", "large.txt", "t1.txt"});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.err,
              "karvel-dump: skipped large.txt: Cannot open file large.txt: it is larger than 1 GiB "
              "(1073741824 bytes), the largest report Karvel reads\n");
    EXPECT_EQ(turnsOf(Json::parse(run.out)), std::vector<std::string>{"1 t1.txt"});
}

TEST(KarvelDumpHistory, AFolderThatCannotBeListed)
{
    // The permission bits do not stop root, so the folder would be listed and the expected message
    // would not come.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root lists a folder without permissions";
    const Folder folder("unlisted");
    folder.write("closed/t1.txt", turn("1"));
    folder.write("t2.txt", turn("2"));
    fs::permissions(folder.path() / "closed", fs::perms::none);
    const DumpRun run = folder.dump({"--history", "closed", "t2.txt"});
    // Must come before the first assertion: a failed one returns at once, and the destructor could
    // then not list the closed folder to delete it.
    fs::permissions(folder.path() / "closed", fs::perms::owner_all);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "karvel-dump: skipped closed: Cannot open folder closed\n");
    EXPECT_EQ(turnsOf(Json::parse(run.out)), std::vector<std::string>{"2 t2.txt"});
}

TEST(KarvelDumpHistory, UsageErrors)
{
    const Folder folder("usage");
    folder.write("t1.txt", turn("1"));
    // Three ways to misuse the option: no path after it, another argument before it, and a place
    // behind --compare.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--history"}, {"t1.txt", "--history", "t1.txt"}, {"--compare", "t1.txt", "--history"}}) {
        const DumpRun run = folder.dump(args);
        EXPECT_EQ(run.status, 2) << args.size();
        EXPECT_EQ(run.out, "");
        // Searching backwards from position 0 can match only at the start, so this checks the
        // prefix.
        EXPECT_EQ(run.err.rfind("karvel-dump: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find("Usage: karvel-dump"), std::string::npos);
    }
}

// ---- What the archive holds ----------------------------------------------------------------------

TEST(KarvelDumpHistory, ATinyArchiveWhole)
{
    const Folder folder("tiny");
    folder.write("a.txt", header("1") + block("", "Hyrn 4 2.00 3.50 40.00 0.00 0.00 0.50 - 0.00 0.00 0.00"));
    // Has a header and nothing else. Hyrn is then missing from turn 2, which gives null for its
    // fields there, while LastSeen keeps "1".
    folder.write("b.txt", header("2"));
    // Named in reverse, so the output must be sorted by turn number.
    const DumpRun run = folder.dump({"--history", "b.txt", "a.txt"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Shared by both empires, since neither report has a players table: technologies fall back to
    // "0" and the other columns to an empty text.
    const std::string empire = R"(
      "Fields": {
        "Drive": [
          "0",
          "0"
        ],
        "Weapons": [
          "0",
          "0"
        ],
        "Shields": [
          "0",
          "0"
        ],
        "Cargo": [
          "0",
          "0"
        ],
        "Column6": [
          "",
          ""
        ],
        "Column7": [
          "",
          ""
        ],
        "Column8": [
          "",
          ""
        ],
        "Column9": [
          "",
          ""
        ],
        "Column10": [
          "",
          ""
        ]
      },)";
    // Compared as text, not as parsed JSON, so indentation, member order and the final newline are
    // fixed too. A total of "0.00" takes its decimals from Hyrn's texts; with nothing to add it is
    // plain "0".
    EXPECT_EQ(run.out,
              R"({
  "Game": "Quintaris",
  "Race": "Vellani",
  "Turns": [
    {
      "TurnNumber": "1",
      "File": "a.txt"
    },
    {
      "TurnNumber": "2",
      "File": "b.txt"
    }
  ],
  "Empires": [
    {
      "Name": "Uninhabited",)"
                  + empire + R"(
      "Totals": {
        "Systems": [
          1,
          0
        ],
        "Population": [
          "0.00",
          "0"
        ],
        "Industry": [
          "0.00",
          "0"
        ]
      }
    },
    {
      "Name": "Unknown",)"
                  + empire + R"(
      "Totals": {
        "Systems": [
          0,
          0
        ],
        "Population": [
          "0",
          "0"
        ],
        "Industry": [
          "0",
          "0"
        ]
      }
    }
  ],
  "Systems": [
    {
      "Name": "Hyrn",
      "Fields": {
        "Owner": [
          "Uninhabited",
          null
        ],
        "Population": [
          "0.00",
          null
        ],
        "Industry": [
          "0.00",
          null
        ],
        "Resources": [
          "0.50",
          null
        ],
        "Size": [
          "40.00",
          null
        ],
        "X": [
          "2.00",
          null
        ],
        "Y": [
          "3.50",
          null
        ]
      },
      "LastSeen": [
        "1",
        "1"
      ]
    }
  ],
  "ShipTypes": [],
  "Forces": []
}
)");
}

TEST(KarvelDumpHistory, AGameTurnByTurn)
{
    // Turn 1: Belvik holds Corva and has groups at Velka; Farol is known by
    // position only, and Belvik shows its design Dart. Turn 2: Farol has a
    // block of Belvik's; Belvik's groups moved to Corva; Dart is not shown.
    // Turn 3: Belvik has left the game (Corva is uninhabited), Farol is known
    // by position again, and Dart is back (under Kyrrh\xEFc, a Latin-1 name).
    const std::string corva = "Corva 3 20.00 -5.00 95.00 410.00 300.00 5.20 Drive 2.00 10.00 4.00";
    const std::string belvik = "Belvik 1.80 1.90 1.30 1.00 2745.00 2400.55 1 war 3.65";
    const Folder folder("game");
    folder.write("t1.txt",
                 header("1") + players({"Vellani 2.10 1.50 1.40 1.20 3120.45 2870.10 2 - 4.20", belvik})
                     + shipTypes("Belvik", {"Dart 2.00 0 0.00 0.00 1.00"}) + unknownSystems({"Farol 31.50 -22.75"})
                     + block("Vellani", "Velka 1 -12.50 8.75 250.00 1000.00 1000.00 10.00 Drake 25.00 120.50 30.00")
                     + groups("Belvik", "Velka", {"4", "2.5"}) + block("Belvik", corva));
    folder.write("t2.txt",
                 header("2")
                     + players({"Vellani 2.10 1.50 1.40 1.20 3120.45 2870.10 2 - 4.20",
                                "Belvik 1.95 1.90 1.30 1.00 2745.00 2400.55 2 peace 3.65"})
                     + block("Vellani", "Velka 1 -12.50 8.75 250.00 1000.5 1000.00 10.00 Drake 25.00 120.50 30.00")
                     + block("Belvik", corva) + groups("Belvik", "Corva", {"6.5"})
                     + block("Belvik", "Farol 9 31.50 -22.75 60.00 12.25 1e1 1.00 - 0.00 0.00 0.00"));
    // The name is split into two literals because a hex escape takes in as many hex digits as
    // follow, and the letter c is one. Vellani's groups at Velka stand after Corva's block, yet
    // are expected at Velka, so the place comes from the groups heading.
    folder.write("t3.txt",
                 header("3")
                     + players({"Vellani 2.20 1.50 1.40 1.20 3120.45 2870.10 2 - 4.20",
                                "Kyrrh\xEF"
                                "c 1.30 1.10 1.00 1.00 1180.25 990.40 0 peace 1.55"})
                     + shipTypes("Kyrrh\xEF"
                                 "c",
                                 {"Dart 2.00 0 0.00 0.00 1.00"})
                     + unknownSystems({"Farol 31.50 -22.75"})
                     + block("Vellani", "Velka 1 -12.50 8.75 250.00 1000.00 1000.00 10.00 Drake 25.00 120.50 30.00")
                     + block("", "Corva 3 20.00 -5.00 95.00 0.00 0.00 5.20 - 0.00 0.00 0.00")
                     + groups("Vellani", "Velka", {"1e308", "1e308"}));
    const DumpRun run = folder.dump({"--history", "."});
    ASSERT_EQ(run.status, 0) << run.err;
    const Json j = Json::parse(run.out);
    EXPECT_EQ(turnsOf(j), (std::vector<std::string>{"1 ./t1.txt", "2 ./t2.txt", "3 ./t3.txt"}));

    std::vector<std::string> empires;
    for (const Json& e : j["Empires"])
        empires.push_back(e["Name"]);
    // Kyrrhïc comes last because it first appears in turn 3, after the names that turn 1 already
    // brought in.
    EXPECT_EQ(empires,
              (std::vector<std::string>{"Vellani", "Belvik", "Uninhabited", "Unknown",
                                        "Kyrrh\xC3\xAF"
                                        "c"}));
    const Json leaves = entryOf(j["Empires"], {{"Name", "Belvik"}});
    // A race gone from the players table has null for its fields, while its totals below are
    // counted as zero.
    EXPECT_EQ(leaves["Fields"]["Drive"], Json::parse(R"(["1.80", "1.95", null])"));
    EXPECT_EQ(leaves["Fields"]["Column9"], Json::parse(R"(["war", "peace", null])"));
    EXPECT_EQ(leaves["Totals"]["Systems"], Json::parse("[1, 2, 0]"));
    // Turn 2 adds Corva's 410.00 and Farol's 12.25.
    EXPECT_EQ(leaves["Totals"]["Population"], Json::parse(R"(["410.00", "422.25", "0"])"));
    EXPECT_EQ(leaves["Totals"]["Industry"], Json::parse(R"(["300.00", "310.00", "0"])"))
        << "1e1 counts ten and adds no decimals";
    const Json vellani = entryOf(j["Empires"], {{"Name", "Vellani"}});
    // The total of turn 2 has one decimal, as its single text "1000.5" does.
    EXPECT_EQ(vellani["Totals"]["Population"], Json::parse(R"(["1000.00", "1000.5", "1000.00"])"));

    const Json farol = entryOf(j["Systems"], {{"Name", "Farol"}});
    EXPECT_EQ(farol["Fields"]["Owner"], Json::parse(R"(["Unknown", "Belvik", "Unknown"])"));
    // An empty text means the system is listed without a size; null would mean it is not in that
    // turn's report at all.
    EXPECT_EQ(farol["Fields"]["Size"], Json::parse(R"(["", "60.00", ""])"));
    EXPECT_EQ(farol["Fields"]["X"], Json::parse(R"(["31.50", "31.50", "31.50"])"));
    // Being known by position does not count as seen: nothing in turn 1, and turn 3 still points
    // back to the block of turn 2.
    EXPECT_EQ(farol["LastSeen"], Json::parse(R"([null, "2", "2"])"));
    const Json corvaSeen = entryOf(j["Systems"], {{"Name", "Corva"}});
    EXPECT_EQ(corvaSeen["Fields"]["Owner"], Json::parse(R"(["Belvik", "Belvik", "Uninhabited"])"));
    EXPECT_EQ(corvaSeen["LastSeen"], Json::parse(R"(["1", "2", "3"])"));

    EXPECT_EQ(j["ShipTypes"], Json::parse(R"([
      {"Owner": "Belvik", "Name": "Dart", "First": "1", "Last": "1", "Turns": 1},
      {"Owner": "Kyrrh\u00efc", "Name": "Dart", "First": "3", "Last": "3", "Turns": 1}])"));

    // The rows of 4 and 2.5 ships at Velka add up to 6.5. Twice 1e308 exceeds the range of a
    // double, and the infinite sum is written as null.
    EXPECT_EQ(j["Forces"], Json::parse(R"([
      {"Location": "Velka", "Owner": "Belvik", "Ships": [6.5, 0, 0]},
      {"Location": "Corva", "Owner": "Belvik", "Ships": [0, 6.5, 0]},
      {"Location": "Velka", "Owner": "Vellani", "Ships": [0, 0, null]}])"));
}

TEST(KarvelDumpHistory, ADesignThatComesBack)
{
    const Folder folder("design");
    const std::string race = players({"Vellani 2.10 1.50 1.40 1.20 3120.45 2870.10 2 - 4.20",
                                      "Belvik 1.80 1.90 1.30 1.00 2745.00 2400.55 1 war 3.65"});
    const std::string rest =
        block("Vellani", "Velka 1 -12.50 8.75 250.00 1000.00 1000.00 10.00 Drake 25.00 120.50 30.00");
    folder.write("t1.txt", header("1") + race + shipTypes("Belvik", {"Dart 2.00 0 0.00 0.00 1.00"}) + rest);
    folder.write("t2.txt", header("2") + race + rest);
    // Lance is listed first here but comes second in the result, because Dart was already shown in
    // turn 1. Dart's Turns is 2, not 3: the count leaves out turn 2, where it was not shown.
    folder.write("t3.txt",
                 header("3") + race + shipTypes("Belvik", {"Lance 1.00 1 1.00 0.00 0.00", "Dart 2.00 0 0.00 0.00 1.00"})
                     + rest);
    const DumpRun run = folder.dump({"--history", "t3.txt", "t2.txt", "t1.txt"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Json::parse(run.out)["ShipTypes"], Json::parse(R"([
      {"Owner": "Belvik", "Name": "Dart", "First": "1", "Last": "3", "Turns": 2},
      {"Owner": "Belvik", "Name": "Lance", "First": "3", "Last": "3", "Turns": 1}])"));
}

TEST(KarvelDumpHistory, SumsAreWrittenWithTheDecimalsOfTheirTexts)
{
    // Belvik's systems by their last records B, C, D, A: population 2.25 +
    // "x" (no number) + 1e1 + 1.5; industry 0.0015 + 0.1234567 - 0.1234567 -
    // 0.0015, written with six decimals at most.
    const Folder folder("sums");
    // The systems share one ID and position, so the name alone separates them.
    const auto system = [](const std::string& name, const std::string& pop, const std::string& ind) {
        return block("Belvik", name + " 1 0 0 10 " + pop + " " + ind + " 1 - 0 0 0");
    };
    // A is given twice. Counting both records would make five systems and a population of 20.75
    // instead of four and 13.75.
    folder.write("t1.txt",
                 header("1") + players({"Belvik 1 1 1 1"}) + system("A", "7", "7") + system("B", "2.25", "0.0015")
                     + system("C", "x", "0.1234567") + system("D", "1e1", "-0.1234567")
                     + system("A", "1.5", "-0.0015"));
    const DumpRun run = folder.dump({"--history", "t1.txt"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Json belvik = entryOf(Json::parse(run.out)["Empires"], {{"Name", "Belvik"}});
    EXPECT_EQ(belvik["Totals"]["Systems"], Json::parse("[4]")) << "A counts once, by its last record";
    EXPECT_EQ(belvik["Totals"]["Population"], Json::parse(R"(["13.75"])"));
    // The texts have up to seven decimals, so the cap of six applies. Adding and subtracting such
    // fractions in binary can leave a tiny remainder below zero, which would otherwise print as
    // "-0.000000".
    EXPECT_EQ(belvik["Totals"]["Industry"], Json::parse(R"(["0.000000"])")) << "and without the minus of a zero";
}

} // namespace
