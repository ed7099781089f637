// The turn archive as the viewer uses it: brought up to date with the files
// of a folder again and again (a file is read again only when it changed),
// cancelled half way, told its progress, given the game and race or the
// report already open; and read on one thread or several alike.
#include "core/history/archivelists.h"
#include "core/history/lastsightings.h"
#include "core/history/turnarchive.h"
#include "core/reader/reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace karvel {
namespace {

/// A turn of Quintaris for Vellani: Velka with that population, Belvik's
/// groups of those ships there.
std::string turnText(const std::string& turn, const std::string& population = "1000.00", const std::string& ships = "4",
                     const std::string& game = "Quintaris")
{
    // The population and ship count go into the text exactly as passed, so a test that passes
    // "100" can look for "100" again in the archive. Velka is the one system with a report here,
    // and Belvik's table holds a single group of Darts.
    return "  Rizad Vantor game " + game + " report for Vellani, turn " + turn
        + "\n\nSize: 80.00\n\nStatus of Players\nName Drive Weapons Shields Cargo Pop Ind Planets Relation Votes\n"
          "---\nVellani 2.10 1.50 1.40 1.20 3120.45 2870.10 2 - 4.20\n\n"
          "Full Report on System Velka (Vellani)\n\nName ID X Y Size Pop Ind Res\n---\nVelka 1 -12.50 8.75 250.00 "
        + population + " 900.00 10.00 Drake 25.00 120.50 30.00\n\nBelvik groups at Velka\n titles\n ---\n " + ships
        + " Dart 3.60 0 0.00 1.00 - 0.00 8.00 18.00 Velka -\n\n";
}

// Gives each test an empty folder of its own to write turn files in, and a short form of what an
// archive made from them holds. Tests pass the paths that write returns straight to update, so the
// order of files is the test's choice and not that of a folder listing.
class TurnArchiveTest : public ::testing::Test {
protected:
    // The process number and the test's name both go into the folder name, so tests run side by
    // side in several processes do not write into each other's files.
    TurnArchiveTest()
        : m_folder(fs::temp_directory_path()
                   / ("karvel-archive-" + std::to_string(::getpid()) + "-"
                      + ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        // Process numbers come round again, so a run that was killed may have left a folder of
        // this very name. Its old files must go before the test counts what is read.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    ~TurnArchiveTest() override { fs::remove_all(m_folder); }

    // Creates the file or replaces its content in place under the same name. The stream is a
    // temporary that closes at the end of its statement, so the bytes are handed to the system
    // before the path is returned and an update may follow at once.
    std::string write(const std::string& name, const std::string& text)
    {
        const std::string path = (m_folder / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    /// The population of Velka in each standing turn, and each file's outcome.
    static std::string populations(const TurnArchive& archive)
    {
        // The lists are built from the archive as it stands now, so they are made anew in each
        // call and not kept over an update.
        const ArchiveLists lists(archive);
        std::string text;
        for (std::size_t t = 0; t < lists.turnCount(); ++t) {
            // Key 0 is Velka as long as the files come from turnText alone, which reports no other
            // system. A turn without it gives no state and is written as "-".
            const SystemState* velka = lists.system(0, t);
            text += std::string(archive.text(archive.turns()[t].Summary->TurnNumber).view()) + ":"
                + std::string(velka ? archive.text(velka->Population).view() : "-") + " ";
        }
        // Turns come in the archive's order, each followed by a space: two files with turns 1 and
        // 2 give "1:100 2:200 ", with the space at the end that the expected texts also carry.
        return text;
    }

    fs::path m_folder;
};

/// Every list of the archive, written out: keys and cells in order.
std::string everything(const TurnArchive& archive)
{
    // Used to compare two archives built in different ways. Keys are written in list order, so a
    // difference in the order of empires, systems, ship types or forces shows as well as a
    // difference in a cell.
    const ArchiveLists lists(archive);
    std::string text;
    // An id has its meaning within the archive that gave it, so the text behind it is written and
    // not the id. The bar ends each field, which keeps "1" and "23" apart from "12" and "3".
    const auto put = [&](TextId id) { text += std::string(archive.text(id).view()) + "|"; };
    for (std::size_t t = 0; t < lists.turnCount(); ++t)
        put(archive.turns()[t].Summary->TurnNumber);
    for (std::size_t k = 0; k < lists.empires().size(); ++k) {
        put(lists.empires()[k]);
        for (std::size_t t = 0; t < lists.turnCount(); ++t) {
            // An empire absent from a turn has no state and adds nothing to the text.
            if (const EmpireState* empire = lists.empire(k, t))
                for (const TextId field : empire->Fields)
                    put(field);
            // FormatSum gives no text for a sum that is infinite or not a number, and its result
            // is used here unchecked, so the totals of the files compared must be finite.
            if (const OwnerTotals* totals = lists.totals(k, t))
                text += std::to_string(totals->Systems) + "/"
                    + *FormatSum(totals->Population, totals->PopulationDecimals) + "|";
        }
    }
    for (std::size_t k = 0; k < lists.systems().size(); ++k) {
        put(lists.systems()[k]);
        for (std::size_t t = 0; t < lists.turnCount(); ++t) {
            if (const SystemState* system = lists.system(k, t))
                for (const auto& [name, member] : SystemStateFields)
                    put(system->*member);
            // 99 stands for a system that has no last sighting at that turn. The line is written
            // for absent systems too, so each system has an entry for each turn.
            text += std::to_string(lists.lastSeen(k, t).value_or(99)) + "|";
        }
    }
    for (const ArchiveLists::ShipTypeSpan& type : lists.shipTypes()) {
        put(type.Key.First);
        put(type.Key.Second);
        text += std::to_string(type.First) + std::to_string(type.Last) + std::to_string(type.Turns) + "|";
    }
    for (std::size_t k = 0; k < lists.forces().size(); ++k) {
        put(lists.forces()[k].First);
        put(lists.forces()[k].Second);
        for (std::size_t t = 0; t < lists.turnCount(); ++t)
            text += std::to_string(lists.ships(k, t)) + "|";
    }
    return text;
}

TEST_F(TurnArchiveTest, AFileIsReadAgainOnlyWhenItChanged)
{
    const std::string a = write("a.txt", turnText("1", "100"));
    const std::string b = write("b.txt", turnText("2", "200"));
    const std::string missing = (m_folder / "missing.txt").string();
    TurnArchive archive;
    // A file that cannot be opened does not make the update fail: the result is still true and the
    // two other turns stand.
    EXPECT_TRUE(archive.update({a, b, missing}));
    // The count includes the attempt on the missing file: two turns read and one that failed.
    EXPECT_EQ(archive.filesRead(), 3u);
    EXPECT_EQ(populations(archive), "1:100 2:200 ");

    const std::string c = write("c.txt", turnText("3", "300"));
    EXPECT_TRUE(archive.update({a, b, missing, c}));
    EXPECT_EQ(archive.filesRead(), 2u) << "the new file, and the one that could not be opened, looked at again";
    EXPECT_EQ(populations(archive), "1:100 2:200 3:300 ");

    // "250" is as long as "200", so the size of the file stays the same and cannot give the change
    // away.
    write("b.txt", turnText("2", "250"));
    // The missing file is no longer in the list, which leaves b as the one file to look at again;
    // a and c are kept from before.
    EXPECT_TRUE(archive.update({a, b, c}));
    EXPECT_EQ(archive.filesRead(), 1u);
    EXPECT_EQ(populations(archive), "1:100 2:250 3:300 ");

    // The same size, a later time: read again.
    fs::last_write_time(c, fs::last_write_time(c) + std::chrono::seconds(5));
    // Leaving b out of the list takes its turn out of the archive. The files are now given as c,
    // a, yet turn 1 still comes before turn 3 below: turns are ordered by number and not by place
    // in the list.
    EXPECT_TRUE(archive.update({c, a}));
    EXPECT_EQ(archive.filesRead(), 1u);
    EXPECT_EQ(archive.files().size(), 2u);
    EXPECT_EQ(populations(archive), "1:100 3:300 ");

    // Another file renamed over the name: a new identity.
    const std::string other = write("other.txt", turnText("1", "111"));
    // The text for "111" has the same length as the one for "100", so here too the size alone
    // tells nothing.
    fs::rename(other, a);
    EXPECT_TRUE(archive.update({c, a}));
    EXPECT_EQ(archive.filesRead(), 1u);
    EXPECT_EQ(populations(archive), "1:111 3:300 ");
}

// A cancelled update must leave an archive that can be used as it is and that the next update
// completes without reading the same files twice.
TEST_F(TurnArchiveTest, ACancelKeepsTheTurnsReadBeforeIt)
{
    std::vector<std::string> files;
    std::string all;
    for (int i = 1; i <= 12; ++i) {
        // Turn number and population are the same figure, so a turn that took its content from
        // another file would show as, say, "3:4".
        files.push_back(write("t" + std::to_string(i) + ".txt", turnText(std::to_string(i), std::to_string(i))));
        all += std::to_string(i) + ":" + std::to_string(i) + " ";
    }
    // Cancelled once half the bytes are read: with one file at a time after
    // the sixth file, with four at once after three at least, and before the
    // last two were begun.
    for (const unsigned processors : {1u, 4u}) {
        SCOPED_TRACE(processors);
        // Atomic because the progress callback sets it while the update, with four processors on
        // several threads, looks at it.
        std::atomic<bool> cancel = false;
        ArchiveOptions options;
        options.processors = processors;
        options.cancel = &cancel;
        options.progress = [&](double share) {
            if (share >= 0.5)
                cancel = true;
        };
        TurnArchive archive;
        // False tells the caller that the update was cancelled; what was read until then is kept.
        EXPECT_FALSE(archive.update(files, options));
        std::size_t read = 0;
        for (const ArchiveFile& file : archive.files()) {
            // A file either stands whole or was not read. A cancel must not leave a file refused
            // or unreadable, as that would blame the file for it.
            EXPECT_TRUE(file.Outcome == FileOutcome::Stands || file.Outcome == FileOutcome::NotRead);
            read += file.Outcome == FileOutcome::Stands;
        }
        // The exact number holds with one thread alone. With four, several files are under way
        // when the flag is set, and how many of them finish depends on timing, so only bounds are
        // checked.
        if (processors == 1) {
            EXPECT_EQ(read, 6u);
        }
        EXPECT_GE(read, 3u);
        EXPECT_LE(read, 10u);
        EXPECT_EQ(archive.turns().size(), read);

        // No options are passed, so nothing cancels this run although the flag of the first one is
        // still set.
        EXPECT_TRUE(archive.update(files));
        EXPECT_EQ(archive.filesRead(), files.size() - read) << "only the files not read before";
        EXPECT_EQ(populations(archive), all);
    }

    // Set before the update begins: no turn is read, but the files are still listed, each lookup
    // by index works, and the first is marked as not read.
    std::atomic<bool> cancelled = true;
    ArchiveOptions options;
    options.cancel = &cancelled;
    TurnArchive archive;
    EXPECT_FALSE(archive.update(files, options));
    EXPECT_TRUE(archive.turns().empty());
    EXPECT_EQ(archive.files()[0].Outcome, FileOutcome::NotRead);
}

TEST_F(TurnArchiveTest, ProgressRisesToOne)
{
    std::vector<std::string> files;
    for (int i = 1; i <= 6; ++i)
        files.push_back(write("t" + std::to_string(i) + ".txt", turnText(std::to_string(i))));
    // A file that is no report belongs to the work as well: the progress must still end at exactly
    // 1 with it in the list.
    files.push_back(write("letter.txt", "no report\n"));
    std::vector<double> shares;
    ArchiveOptions options;
    options.processors = 3;
    // The vector is filled without a lock, so this relies on the update making its progress calls
    // one after another even when it reads with three threads.
    options.progress = [&](double share) { shares.push_back(share); };
    TurnArchive archive;
    ASSERT_TRUE(archive.update(files, options));
    // Asserted and not just expected, since front and back of an empty vector are undefined.
    ASSERT_FALSE(shares.empty());
    EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
    EXPECT_GT(shares.front(), 0.0);
    EXPECT_EQ(shares.back(), 1.0);
}

TEST_F(TurnArchiveTest, TheGameAndRaceGiven)
{
    const std::string other = write("other.txt", turnText("1", "5", "4", "Solenne"));
    const std::string mine = write("mine.txt", turnText("2"));
    TurnArchive archive;
    // Neither game has more files than the other here. With no game given, that of other.txt,
    // which is listed first, is taken.
    archive.update({other, mine});
    EXPECT_EQ(archive.gameName(), "Solenne");
    EXPECT_EQ(archive.files()[1].Outcome, FileOutcome::OtherGameOrRace);

    ArchiveOptions options;
    options.GameAndRace = {"Quintaris", "Vellani"};
    // The same archive is used again with the same files: naming the game must turn the outcomes
    // round, so that other.txt is now left out and mine.txt stands.
    archive.update({other, mine}, options);
    EXPECT_EQ(archive.gameName(), "Quintaris");
    EXPECT_EQ(archive.files()[0].Outcome, FileOutcome::OtherGameOrRace);
    EXPECT_EQ(archive.files()[1].Outcome, FileOutcome::Stands);
}

TEST_F(TurnArchiveTest, TheReportAlreadyOpenStandsForItsFile)
{
    // Three populations tell the sources of turn 5 apart: 100 is open.txt on disk, 200 the report
    // already in memory, 300 the later file of the same turn.
    const std::string open = write("open.txt", turnText("5", "100"));
    const std::string later = write("later.txt", turnText("5", "300"));
    const std::string before = write("before.txt", turnText("4", "50"));
    // The file changed on disk after the viewer read it; the report read stands.
    const Report report = ReadReportText(turnText("5", "200"));
    ArchiveOptions options;
    // The report and its path go together: the path says which of the listed files the report
    // stands for. The archive gets a pointer, so the report has to live through the update.
    options.KnownReport = &report;
    options.KnownReportPath = open;
    TurnArchive archive;
    ASSERT_TRUE(archive.update({before, open, later}, options));
    // Only before.txt and later.txt are read. The 200 below shows that open.txt was taken from
    // memory.
    EXPECT_EQ(archive.filesRead(), 2u);
    EXPECT_EQ(populations(archive), "4:50 5:200 ");
    EXPECT_EQ(archive.files()[2].Outcome, FileOutcome::SameTurn);
    // StandsInstead is an index into the list of files: 1 is open.txt, which keeps its turn
    // although later.txt comes after it in the list.
    EXPECT_EQ(archive.files()[2].StandsInstead, 1u);

    // Without it, the last file of the turn stands; the open file, unchanged
    // since, is not read.
    ASSERT_TRUE(archive.update({before, open, later}));
    EXPECT_EQ(archive.filesRead(), 0u);
    EXPECT_EQ(populations(archive), "4:50 5:300 ");
    EXPECT_EQ(archive.files()[1].Outcome, FileOutcome::SameTurn);
    EXPECT_EQ(archive.files()[1].StandsInstead, 2u);
}

TEST_F(TurnArchiveTest, LastSightingsOfTheSystemsKnownOnlyByPosition)
{
    // A turn of Quintaris for Vellani: each system known only by position,
    // or seen with its owner and population.
    auto turn = [](const std::string& number, const std::vector<std::array<std::string, 3>>& systems) {
        // Systems with the owner "Unknown" become rows of one table by position, the others a
        // report block each. The table is written before the blocks, whatever the order in the
        // argument.
        std::string unknown, blocks;
        for (const auto& [name, owner, population] : systems) {
            if (owner == "Unknown")
                unknown += name + " 1.00 2.00\n";
            else
                blocks += "Full Report on System " + name + " (" + owner + ")\n\nName ID X Y Size Pop Ind Res\n---\n"
                    + name + " 1 1.00 2.00 10.00 " + population + " 1.00 1.00 - 0.00 0.00 0.00\n\n";
        }
        return "  Rizad Vantor game Quintaris report for Vellani, turn " + number
            + "\n\nSize: 80.00\n\nStatus of Players\nName Drive Weapons Shields Cargo Pop Ind Planets Relation "
              "Votes\n---\nVellani 2.10 1.50 1.40 1.20 3120.45 2870.10 2 - 4.20\n\nUnknown Systems\nName X Y\n---\n"
            + unknown + "\n" + blocks;
    };
    const std::string t3 = write("t3.txt",
                                 turn("3",
                                      {{"Alpha", "Belvik", "10.00"},
                                       {"Beta", "Belvik", "20.00"},
                                       {"Twin", "Cobra", "5.00"},
                                       {"Gamma", "Unknown", ""}}));
    const std::string t5 = write(
        "t5.txt",
        turn("5",
             {{"Alpha", "Unknown", ""}, {"Beta", "Dorn", "30.00"}, {"Twin", "Unknown", ""}, {"Gamma", "Unknown", ""}}));
    // Twin is listed twice and the order differs from that of the earlier turns, so the result can
    // be seen to follow the records of this report.
    const std::string shownText = turn("7",
                                       {{"Alpha", "Unknown", ""},
                                        {"Twin", "Unknown", ""},
                                        {"Beta", "Unknown", ""},
                                        {"Gamma", "Unknown", ""},
                                        {"Twin", "Unknown", ""},
                                        {"Velka", "Vellani", "1.00"}});
    const std::string t7 = write("t7.txt", shownText);
    TurnArchive archive;
    ASSERT_TRUE(archive.update({t3, t5, t7}));
    ASSERT_EQ(archive.turns().size(), 3u);
    // Read separately from the archive, because the sightings name their system by its index in
    // this report's own list.
    const Report shown = ReadReportText(shownText);
    // Writes each sighting as name, turn, owner, population and age, the age rounded to a whole
    // number. Seen from turn 7, Alpha was last seen in turn 3 and has the age 7 - 3 = 4, while
    // Beta, seen in turn 5, has 2.
    auto written = [&shown](const LastSightings& sightings) {
        std::string text;
        for (const LastSighting& s : sightings)
            text += std::string(shown.Systems[s.system].Name) + ":" + s.turn + "," + s.owner + "," + s.population + ","
                + std::to_string(std::lround(s.age)) + " ";
        return text;
    };
    // The latest earlier turn with an owner; both records of Twin; Gamma was
    // never seen and Velka is seen now.
    EXPECT_EQ(written(FindLastSightings(shown, archive, 2)),
              "Alpha:3,Belvik,10.00,4 Twin:3,Cobra,5.00,4 Beta:5,Dorn,30.00,2 Twin:3,Cobra,5.00,4 ");
    // Seen from turn 5, only turn 3 came before.
    EXPECT_EQ(written(FindLastSightings(shown, archive, 1)),
              "Alpha:3,Belvik,10.00,2 Twin:3,Cobra,5.00,2 Beta:3,Belvik,20.00,2 Twin:3,Cobra,5.00,2 ");
    // The first turn has none before it, and index 3 lies past the three turns of the archive.
    // Both give an empty list.
    EXPECT_TRUE(FindLastSightings(shown, archive, 0).empty());
    EXPECT_TRUE(FindLastSightings(shown, archive, 3).empty());
}

TEST_F(TurnArchiveTest, OneThreadOrSeveralAlike)
{
    std::vector<std::string> files;
    for (int i = 1; i <= 12; ++i) {
        // Turns out of order, a duplicate, a file of another game; every
        // third with groups enough to be gathered on a thread of their own.
        const std::string number = std::to_string(i % 5 == 0 ? 3 : (i * 7) % 13);
        // The blocks added here leave the title row and the rule as empty lines, so the data row
        // stands at the same distance from its heading as in turnText. Owners and system names
        // repeat from file to file, so that turns share keys.
        std::string text = turnText(number, std::to_string(i * 10), std::to_string(i), i == 4 ? "Solenne" : "Quintaris")
            + "Full Report on System S" + std::to_string(i % 3) + " (R" + std::to_string(i % 4) + ")\n\n\n\nS"
            + std::to_string(i % 3) + " 9 1 2 3 " + std::to_string(i) + " 5 6\n\nR" + std::to_string(i % 2)
            + " groups at Velka\n\n\n 2.5 Dart\n\n";
        // The test of i in the loop condition lets files 3, 6, 9 and 12 alone get these tables: 50
        // tables of 100 rows, 5000 groups each. With 7 owners and 5 systems there are 35 pairs, so
        // 15 tables repeat an earlier pair.
        for (int table = 0; i % 3 == 0 && table < 50; ++table) {
            text += "R" + std::to_string(table % 7) + " groups at S" + std::to_string(table % 5) + "\n\n\n";
            for (int group = 0; group < 100; ++group)
                text += " " + std::to_string(group % 9) + " Dart\n";
            text += "\n";
        }
        files.push_back(write("t" + std::to_string(i) + ".txt", text));
    }
    TurnArchive alone, together;
    ArchiveOptions one, several;
    one.processors = 1;
    several.processors = 8;
    ASSERT_TRUE(alone.update(files, one));
    ASSERT_TRUE(together.update(files, several));
    EXPECT_EQ(everything(alone), everything(together));
    // Of the 12 files, number 4 is of another game, and files 5, 6 and 10 all hold turn 3, of
    // which one stands: 12 - 1 - 2 = 9.
    EXPECT_EQ(alone.turns().size(), 9u);
    for (std::size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(alone.files()[i].Outcome, together.files()[i].Outcome) << i;
}

TEST_F(TurnArchiveTest, ALargeTurnAddedAloneAgreesWithOneThread)
{
    // The second turn is added to the built archive, read alone on several
    // threads and merged into tables that hold the first.
    const std::string prefix = (m_folder / "large").string();
    // KARVEL_MAKE_REPORT has to be a string literal given by the build, as it is joined to its
    // neighbours at compile time. The seed is fixed, so each run asks for the same reports.
    const std::string command =
        "python3 '" KARVEL_MAKE_REPORT "' --seed 3 --size-mb 8 --turns 2 --out-prefix '" + prefix + "' > /dev/null";
    // Stops the test when the generator fails; going on would compare two archives of files that
    // are not there.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::vector<std::string> files{prefix + "1.txt", prefix + "2.txt"};
    TurnArchive alone, added;
    ArchiveOptions one, several;
    one.processors = 1;
    several.processors = 8;
    ASSERT_TRUE(alone.update(files, one));
    // Two steps against the one step of the other archive: first the first turn, then both. The
    // count below proves that the second step read the new file alone.
    ASSERT_TRUE(added.update({files[0]}, several));
    ASSERT_TRUE(added.update(files, several));
    EXPECT_EQ(added.filesRead(), 1u);
    ASSERT_EQ(added.turns().size(), 2u);
    EXPECT_EQ(everything(alone), everything(added));
}

TEST_F(TurnArchiveTest, ATurnCutIntoPartsAgreesWithOneThread)
{
    // Enough systems and groups to be drafted in parts side by side: names
    // that come again far apart (the last record counts, the first's place
    // stands), populations with decimals summed in list order, a group table
    // longer than a part and fractional ships, whose sums depend on their
    // order. Every sum is compared bit for bit.
    std::string text = turnText("7");
    // The names repeat every 1700 records. S0 comes at 0, 1700 and 3400 with the owners R0, R6 and
    // R5, so taking the wrong record changes the owner's totals and not just one cell. The
    // fraction has one digit or two, as in 7.7 and 57.57, so the number of decimals varies too.
    for (int k = 0; k < 5000; ++k) {
        const std::string name = "S" + std::to_string(k % 1700);
        text += "Full Report on System " + name + " (R" + std::to_string(k % 7) + ")\n\n\n\n" + name + " 9 "
            + std::to_string(k % 50) + " 2 3 " + std::to_string(k) + "." + std::to_string(k % 100) + " 5.5 6\n\n";
    }
    // 5 owners and 37 systems make 185 pairs, so over 400 tables each pair comes at least twice,
    // far apart in the text, and its ships must be summed across parts.
    for (int table = 0; table < 400; ++table) {
        const int rows = table == 200 ? 3000 : 1 + table % 9;
        text += "R" + std::to_string(table % 5) + " groups at S" + std::to_string(table % 37) + "\n\n\n";
        // Ships run from 0.1 to 0.9. Most such fractions have no exact binary form, so adding them
        // in another order can change the last bits of a sum.
        for (int group = 0; group < rows; ++group)
            text += " 0." + std::to_string(1 + (group + table) % 9) + " Dart\n";
        text += "\n";
    }
    const std::string file = write("parts.txt", text);
    // Adds the raw sums to the written lists. The format %a writes a double exactly, whereas
    // std::to_string rounds to six decimals and would hide a difference in the last bits. It looks
    // at turn 0 only, as the archive holds one turn.
    const auto exactly = [](const TurnArchive& archive) {
        const ArchiveLists lists(archive);
        std::string sums;
        char number[64];
        for (std::size_t k = 0; k < lists.forces().size(); ++k) {
            std::snprintf(number, sizeof number, "%a|", lists.ships(k, 0));
            sums += number;
        }
        for (const OwnerTotals& totals : archive.turns()[0].Summary->Totals) {
            std::snprintf(number, sizeof number, ":%u:%a:%a:%d|", totals.Systems, totals.Population, totals.Industry,
                          totals.PopulationDecimals);
            sums += std::string(archive.text(totals.Owner).view()) + number;
        }
        return everything(archive) + sums;
    };
    TurnArchive alone, parts;
    ArchiveOptions one, several;
    one.processors = 1;
    several.processors = 8;
    ASSERT_TRUE(alone.update({file}, one));
    ASSERT_TRUE(parts.update({file}, several));
    // Comes before the comparison because exactly takes the first turn without a check.
    ASSERT_EQ(alone.turns().size(), 1u);
    // The 1700 names made above and Velka from turnText.
    EXPECT_EQ(ArchiveLists(alone).systems().size(), 1701u);
    EXPECT_GE(ArchiveLists(alone).forces().size(), 100u);
    EXPECT_EQ(exactly(alone), exactly(parts));
}

TEST(TextPool, EachTextOnceAndAsItWas)
{
    const std::vector<std::string> texts = {"",
                                            "0",
                                            "-12.50",
                                            "1234567",
                                            "12345678",
                                            "+1.5e-3",
                                            "Unknown",
                                            "Velka",
                                            "1 2",
                                            "E",
                                            "e.",
                                            "x",
                                            "\xE9t\xE9",
                                            std::string("a\0b", 3),
                                            std::string(70, 'z')};
    // All texts are interned first and checked afterwards, so each check runs with the whole set
    // in the pool.
    TextPool pool;
    std::vector<TextId> ids;
    for (const std::string& text : texts)
        ids.push_back(pool.intern(text));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(pool.text(ids[i]).view(), texts[i]) << i;
        // Interning a text again must give the id it already has, and so add no entry; the size
        // checked below depends on it.
        EXPECT_EQ(pool.intern(texts[i]), ids[i]) << i;
        EXPECT_EQ(pool.find(texts[i]), ids[i]) << i;
        // Compares each id with those before it, which covers each pair once. Texts kept in the
        // pool and short numbers must not share an id either.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(ids[i], ids[j]) << i << " " << j;
    }
    EXPECT_EQ(pool.intern(""), TextPool::Empty);
    EXPECT_NE(TextPool::Packed("1234567"), 0u);
    // Zero means that the text cannot be packed: eight digits are one more than the seven that
    // still fit above, and a name is no number.
    EXPECT_EQ(TextPool::Packed("12345678"), 0u);
    EXPECT_EQ(TextPool::Packed("Velka"), 0u);
    // 15 texts went in and got 15 different ids, yet the pool counts 8: the other seven take no
    // entry.
    EXPECT_EQ(pool.size(), 8u) << "the texts that are not short numbers";
    EXPECT_FALSE(pool.find("Corva"));

    // Many texts: the pool grows and still finds each.
    for (int i = 0; i < 5000; ++i)
        pool.intern("name" + std::to_string(i));
    // Steps of 499 look at 11 names from 0 to 4990, so both early entries and those added after
    // the pool had grown are checked.
    for (int i = 0; i < 5000; i += 499)
        EXPECT_EQ(pool.text(*pool.find("name" + std::to_string(i))).view(), "name" + std::to_string(i));
}

TEST(FormatSum, AsCWritesItWithoutTheMinusOfAZero)
{
    // Exact ties go to the even digit: 2.5 gives "2", 3.5 gives "4" and -7.25 gives "-7.2". The
    // double nearest to -0.005 lies slightly beyond the tie, so it becomes "-0.01". A value that
    // rounds to zero, such as -0.001, loses its minus.
    static const struct {
        double sum;
        // More than six decimals are not written: 1/3 with 9 asked for gives "0.333333".
        int decimals;
        const char* text;
    } cases[] = {
        {13.75, 2, "13.75"},
        {0, 0, "0"},
        {-0.0, 2, "0.00"},
        {-0.001, 2, "0.00"},
        {-0.005, 2, "-0.01"},
        {2.5, 0, "2"},
        {3.5, 0, "4"},
        {0.1 + 0.2, 6, "0.300000"},
        {1e20, 1, "100000000000000000000.0"},
        {-7.25, 1, "-7.2"},
        {1.0 / 3, 9, "0.333333"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatSum(c.sum, c.decimals), c.text) << c.sum << " " << c.decimals;
    // Infinity and not-a-number have no text, so the result is empty and a caller has to check it
    // or be sure of a finite sum.
    EXPECT_FALSE(FormatSum(1.0 / 0.0, 2));
    EXPECT_FALSE(FormatSum(std::nan(""), 2));
}

TEST(StatusColumnTitles, TheTitleRowsWordsOrTheColumnsNames)
{
    const Report titled = ReadReportText(turnText("1"));
    // The five titles are those of columns 6 to 10 of the status table, after name and the four
    // technologies; index 0 is column 6.
    const std::array<std::string_view, 5> words = StatusColumnTitles(titled);
    EXPECT_EQ(std::vector<std::string_view>(words.begin(), words.end()),
              (std::vector<std::string_view>{"Pop", "Ind", "Planets", "Relation", "Votes"}));
    // This report has no status table at all. The names then come from the column numbers, index
    // plus 6: "Column6" at 0 and "Column10" at 4.
    const Report untitled = ReadReportText("  Rizad Vantor game G report for R, turn 1\nSize: 10.00\n");
    EXPECT_EQ(StatusColumnTitles(untitled)[0], "Column6");
    EXPECT_EQ(StatusColumnTitles(untitled)[4], "Column10");
}

} // namespace
} // namespace karvel
