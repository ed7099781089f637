// The turn archive over folders as players keep them: thousands of files of
// other kinds beside the reports (mail, pictures, a large video, empty files,
// unreadable ones, links that lead nowhere or back to the folder, names that
// are no UTF-8), two games and two races in one folder, a turn file rewritten
// or cut short while it is read, and files that appear and vanish while the
// archive is built. The turns that stand always stand, whole.
#include "core/history/archivelists.h"
#include "core/history/turnarchive.h"
#include "core/reader/reader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace karvel {
namespace {

/// A turn of a game for a race: the race with one system of that population.
std::string turnText(const std::string& turn, const std::string& population, const std::string& game = "Quintaris",
                     const std::string& race = "Vellani")
{
    return "  Rizad Vantor game " + game + " report for " + race + ", turn " + turn
        + "\n\nSize: 80.00\n\nStatus of Players\nName Drive Weapons Shields Cargo Pop Ind Planets Relation Votes\n"
          "---\n"
        + race + " 2.10 1.50 1.40 1.20 3120.45 2870.10 2 - 4.20\n\nFull Report on System Velka (" + race
        + ")\n\nName ID X Y Size Pop Ind Res\n---\nVelka 1 -12.50 8.75 250.00 " + population
        + " 900.00 10.00 Drake 25.00 120.50 30.00\n\nBelvik groups at Velka\n titles\n ---\n 4 Dart 3.60 0 0.00 1.00 - "
          "0.00 8.00 18.00 Velka -\n\n";
}

class RealFolderTest : public ::testing::Test {
protected:
    RealFolderTest()
        : m_folder(fs::temp_directory_path()
                   / ("karvel-realfolder-" + std::to_string(::getpid()) + "-"
                      + ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    ~RealFolderTest() override
    {
        std::error_code ignored;
        fs::permissions(m_folder, fs::perms::owner_all, ignored);
        fs::remove_all(m_folder, ignored);
    }

    std::string path(const std::string& name) const { return (m_folder / name).string(); }
    std::string write(const std::string& name, const std::string& text) const
    {
        std::ofstream(path(name), std::ios::binary) << text;
        return path(name);
    }
    std::vector<std::string> listed() const
    {
        const std::optional<std::vector<std::string>> files = FolderFiles(m_folder.string());
        EXPECT_TRUE(files);
        return files.value_or(std::vector<std::string>{});
    }

    fs::path m_folder;
};

ArchiveOptions onProcessors(unsigned processors)
{
    ArchiveOptions options;
    options.processors = processors;
    return options;
}

ArchiveOptions ofGame(const char* game, const char* race)
{
    ArchiveOptions options;
    options.GameAndRace = std::make_pair(game, race);
    return options;
}

/// Each standing turn as "TURN:POPULATION@FILE".
std::string standing(const TurnArchive& archive)
{
    const ArchiveLists lists(archive);
    std::string text;
    for (std::size_t t = 0; t < lists.turnCount(); ++t) {
        const SystemState* velka = lists.system(0, t);
        text += std::string(archive.text(archive.turns()[t].Summary->TurnNumber).view()) + ":"
            + std::string(velka ? archive.text(velka->Population).view() : "-") + "@"
            + fs::path(archive.files()[archive.turns()[t].File].Path).filename().string() + " ";
    }
    return text;
}

const ArchiveFile& fileNamed(const TurnArchive& archive, const std::string& name)
{
    for (const ArchiveFile& file : archive.files()) {
        if (fs::path(file.Path).filename() == name)
            return file;
    }
    static const ArchiveFile none;
    ADD_FAILURE() << "no file " << name;
    return none;
}

/// What an archive of that one file holds, read alone.
std::string archiveOf(const std::string& file)
{
    TurnArchive archive;
    EXPECT_TRUE(archive.update({file}, onProcessors(1)));
    return standing(archive);
}

TEST_F(RealFolderTest, AFolderOfThousandsOfOtherFilesGivesItsTurnsAndEachOtherFileItsReason)
{
    write("t1.txt", turnText("1", "100"));
    write("t2.txt", turnText("2", "200"));
    // A turn whose file name is Latin-1, not UTF-8: the archive reads bytes.
    write("t\xe9"
          "3.txt",
          turnText("3", "300"));
    write("other-game.txt", turnText("3", "999", "Berona"));
    write("other-race.txt", turnText("4", "999", "Quintaris", "Belvik"));
    std::mt19937 random(28);
    for (int i = 0; i < 1500; ++i) {
        write("mail-" + std::to_string(i) + ".eml",
              "From: fleet@example.org\nSubject: turn " + std::to_string(i)
                  + "\n\nThe reports of Rizad Vantor are attached.\n");
        std::string picture("\x89PNG\r\n\x1a\n", 8);
        for (int b = 0; b < 600; ++b)
            picture += static_cast<char>(random());
        write("picture-" + std::to_string(i) + ".png", picture);
    }
    for (int i = 0; i < 20; ++i)
        write("empty-" + std::to_string(i), "");
    // A large file of another kind: sparse, so that it costs no disk.
    {
        std::ofstream(path("video.mkv"), std::ios::binary) << "\x1a\x45\xdf\xa3";
        fs::resize_file(path("video.mkv"), 900ull * 1024 * 1024);
    }
    write("names-\xff\xfe.bin", "no report");
    fs::create_symlink("nowhere.txt", path("broken-link"));
    fs::create_symlink(".", path("this-folder"));
    fs::create_symlink("t2.txt", path("link-to-t2.txt"));
    fs::create_directory(path("attachments"));
    const bool root = ::geteuid() == 0;
    if (!root) {
        write("locked.txt", turnText("5", "500"));
        fs::permissions(path("locked.txt"), fs::perms::none);
    }

    const std::vector<std::string> files = listed();
    // Links that lead nowhere or to a folder, and folders, are no files.
    for (const std::string& file : files) {
        for (const char* left : {"broken-link", "this-folder", "attachments"})
            EXPECT_NE(fs::path(file).filename(), left);
    }
    EXPECT_EQ(files.size(), 5u + 3000 + 20 + 3 + (root ? 0 : 1));

    TurnArchive archive;
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(archive.update(files));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(standing(archive),
              "1:100@t1.txt 2:200@t2.txt 3:300@t\xe9"
              "3.txt ");
    EXPECT_EQ(archive.gameName(), "Quintaris");
    EXPECT_EQ(archive.raceName(), "Vellani");
    std::map<FileOutcome, int> outcomes;
    for (const ArchiveFile& file : archive.files())
        ++outcomes[file.Outcome];
    EXPECT_EQ(outcomes[FileOutcome::Stands], 3);
    EXPECT_EQ(outcomes[FileOutcome::NoReportHeader], 3000 + 20 + 2);
    EXPECT_EQ(outcomes[FileOutcome::OtherGameOrRace], 2);
    EXPECT_EQ(outcomes[FileOutcome::SameTurn], 1);
    EXPECT_EQ(outcomes[FileOutcome::Unreadable], root ? 0 : 1);
    EXPECT_EQ(fileNamed(archive, "video.mkv").Outcome, FileOutcome::NoReportHeader);
    EXPECT_EQ(fileNamed(archive, "link-to-t2.txt").Outcome, FileOutcome::SameTurn);
    EXPECT_EQ(fileNamed(archive, "other-race.txt").Outcome, FileOutcome::OtherGameOrRace);
    if (!root) {
        const ArchiveFile& locked = fileNamed(archive, "locked.txt");
        EXPECT_EQ(locked.Outcome, FileOutcome::Unreadable);
        ASSERT_TRUE(locked.Problem);
        EXPECT_EQ(std::string(locked.Problem->what()), "Cannot open file " + path("locked.txt") + ".");
    } else {
        std::cout << "[ skipped  ] the unreadable file: the test runs as root, who reads every file\n";
    }
    // The large file is looked at, not read: thousands of files in seconds.
    std::cout << "[ figures  ] " << files.size() << " files in " << seconds << " s, " << archive.filesRead()
              << " read\n";
    EXPECT_LT(seconds, 60.0);

    // The other game and the other race of the same folder, each an archive
    // of its own.
    TurnArchive berona;
    ASSERT_TRUE(berona.update(files, ofGame("Berona", "Vellani")));
    EXPECT_EQ(standing(berona), "3:999@other-game.txt ");
    TurnArchive belvik;
    ASSERT_TRUE(belvik.update(files, ofGame("Quintaris", "Belvik")));
    EXPECT_EQ(standing(belvik), "4:999@other-race.txt ");

    // Brought up to date again, nothing changed: nothing is read.
    ASSERT_TRUE(archive.update(listed()));
    EXPECT_EQ(archive.filesRead(), 0u);
    EXPECT_EQ(standing(archive),
              "1:100@t1.txt 2:200@t2.txt 3:300@t\xe9"
              "3.txt ");
}

TEST_F(RealFolderTest, ATurnChangedWhileReadIsReadOnceMoreAndStandsAsItIsNow)
{
    const std::string t1 = write("t1.txt", turnText("1", "100"));
    const std::string t2 = write("t2.txt", turnText("2", "200"));
    struct Case {
        const char* name;
        std::string now; ///< what t2 holds once changed
    };
    // Each version of a size of its own, so that the change shows whatever
    // the clock of the file system.
    for (const Case& c :
         {Case{"rewritten", turnText("2", "2000")}, Case{"cut short", turnText("2", "20000").substr(0, 400)}}) {
        SCOPED_TRACE(c.name);
        write("t2.txt", turnText("2", "200"));
        bool reading2 = false;
        int changes = 0;
        TurnArchive archive;
        ArchiveOptions options;
        options.processors = 1;
        // The progress is told from the reading, after its bytes came and
        // before its last look at the file: a change then falls inside it.
        options.progress = [&](double) {
            if (reading2 && changes++ == 0)
                std::ofstream(t2, std::ios::binary) << c.now;
        };
        ASSERT_TRUE(archive.update({t1}, options));
        reading2 = true;
        ASSERT_TRUE(archive.update({t1, t2}, options));
        EXPECT_GE(changes, 1);
        // What stands is the file as it is now, read whole, never the old
        // version's first bytes with the new one's last.
        const std::string now = archiveOf(t2);
        EXPECT_EQ(standing(archive), "1:100@t1.txt " + now);
        if (now.empty()) {
            EXPECT_EQ(fileNamed(archive, "t2.txt").Outcome, FileOutcome::Refused);
            EXPECT_TRUE(fileNamed(archive, "t2.txt").Problem);
        }
        reading2 = false;
        ASSERT_TRUE(archive.update({t1, t2}, options));
        EXPECT_EQ(standing(archive), "1:100@t1.txt " + now);
    }
}

TEST_F(RealFolderTest, FilesRewrittenCutAppearingAndVanishingWhileBuiltNeverGiveAHalfReadTurn)
{
    write("t1.txt", turnText("1", "100"));
    write("t3.txt", turnText("3", "300"));
    // t2 goes through whole versions of different sizes, renamed over it,
    // rewritten in place and cut short; what stands of it must be one of
    // them whole.
    const std::vector<std::string> versions{turnText("2", "200"), turnText("2", "2000"), turnText("2", "20000"),
                                            turnText("2", "200000").substr(0, 400)};
    std::vector<std::string> allowed{""};
    fs::create_directory(path("copies"));
    for (std::size_t v = 0; v < versions.size(); ++v) {
        allowed.push_back(archiveOf(write("copies/t2.txt", versions[v])));
        allowed.push_back(archiveOf(write("copies/t2.txt", versions[v].substr(0, 300))));
    }
    fs::remove_all(path("copies"));
    write("t2.txt", versions[0]);

    std::atomic<bool> done{false};
    std::thread writer([&] {
        std::mt19937 random(2812);
        for (int step = 0; !done; ++step) {
            const std::string& version = versions[step % versions.size()];
            switch (step % 3) {
            case 0: // a new file renamed over the name
                write(".t2.new", version);
                fs::rename(path(".t2.new"), path("t2.txt"));
                break;
            case 1: // written again in place
                write("t2.txt", version);
                break;
            default: { // cut short
                std::error_code ignored;
                const std::uintmax_t size = fs::file_size(path("t2.txt"), ignored);
                if (!ignored)
                    fs::resize_file(path("t2.txt"), std::min<std::uintmax_t>(300, size), ignored);
                break;
            }
            }
            // Files that come and go: reports of this game and others, mail.
            const std::string name = "new-" + std::to_string(random() % 8) + ".txt";
            if (random() % 2)
                write(name, random() % 3 ? turnText(std::to_string(10 + random() % 5), "7") : "mail\n");
            else
                fs::remove(path(name));
            if (step % 16 == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    TurnArchive archive;
    int updates = 0;
    std::map<std::string, int> seen;
    int refused = 0;
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
         std::chrono::steady_clock::now() < until; ++updates) {
        ASSERT_TRUE(archive.update(listed(), onProcessors(1 + static_cast<unsigned>(updates % 4))));
        const ArchiveLists lists(archive);
        // t1 and t3 never changed: they stand every time.
        EXPECT_EQ(fileNamed(archive, "t1.txt").Outcome, FileOutcome::Stands);
        EXPECT_EQ(fileNamed(archive, "t3.txt").Outcome, FileOutcome::Stands);
        std::string t2;
        for (std::size_t t = 0; t < lists.turnCount(); ++t) {
            if (fs::path(archive.files()[archive.turns()[t].File].Path).filename() == "t2.txt") {
                const SystemState* velka = lists.system(0, t);
                t2 = "2:" + std::string(velka ? archive.text(velka->Population).view() : "-") + "@t2.txt ";
            }
        }
        EXPECT_TRUE(std::find(allowed.begin(), allowed.end(), t2) != allowed.end()) << t2;
        ++seen[t2];
        // Every file that does not stand has its reason; one that vanished
        // after the listing cannot be opened.
        for (const ArchiveFile& each : archive.files()) {
            if (each.Outcome == FileOutcome::Unreadable || each.Outcome == FileOutcome::Refused) {
                EXPECT_TRUE(each.Problem) << each.Path;
            }
            if (fs::path(each.Path).filename() == "t2.txt" && each.Outcome == FileOutcome::Refused)
                ++refused;
        }
    }
    done = true;
    writer.join();
    std::cout << "[ figures  ] " << updates << " updates, t2 refused " << refused << " times; it stood as:";
    for (const auto& [text, count] : seen)
        std::cout << " [" << text << "] " << count;
    std::cout << "\n";
    EXPECT_GT(updates, 3);
    // At rest, the archive brought up to date is the one a fresh build gives.
    ASSERT_TRUE(archive.update(listed()));
    TurnArchive fresh;
    ASSERT_TRUE(fresh.update(listed()));
    EXPECT_EQ(standing(archive), standing(fresh));
}

TEST_F(RealFolderTest, AFolderThatCannotBeListedHasNoFiles)
{
    EXPECT_FALSE(FolderFiles(path("no-such-folder")));
    write("t1.txt", turnText("1", "100"));
    EXPECT_FALSE(FolderFiles(path("t1.txt")));
    if (::geteuid() == 0) {
        GTEST_SKIP() << "the test runs as root, who lists every folder";
    }
    fs::create_directory(path("locked"));
    write("locked/t2.txt", turnText("2", "200"));
    fs::permissions(path("locked"), fs::perms::none);
    EXPECT_FALSE(FolderFiles(path("locked")));
}

} // namespace
} // namespace karvel
