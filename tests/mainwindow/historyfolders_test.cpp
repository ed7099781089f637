// The game's turns over a folder as players keep it, through the real
// windows: thousands of other files, links, names that are no UTF-8, other
// games and races, turn files cut short and put back, files that appear and
// vanish. The turns that stand are shown, each skipped file's reason is in the
// history window's HistorySkipped, and the open report stays open, whole.
#include "dialogs/thistorydlg.h"
#include "mainwindow/forms.h"
#include "mainwindow/tmaindlg.h"
#include "session/gamehistory.h"
#include "session/reportsession.h"
#include "support/dialogtestsupport.h"
#include "support/turns.h"
#include "support/viewerfixture.h"
#include "widgets/stringgrid.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

using namespace karvel;
namespace fs = std::filesystem;

namespace {

// Each test works on a fresh temporary folder holding three copied turns. A test opens the second
// turn, stores that report's system and byte counts in shownSystems and shownBytes, lets the
// history read the folder, and ends by comparing the open report with those counts.
class HistoryFoldersTest : public test::ViewerTest {
protected:
    // The order matters: the folder is checked before turns are copied into it, and history() goes
    // through forms, so the settle time is set after the base SetUp. A failed ASSERT here leaves
    // SetUp early, and GoogleTest then doesn't run the test body.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QSettings(QStringLiteral("Karvel"), QStringLiteral("Karvel")).clear();
        test::ViewerTest::SetUp();
        turns = test::CopyTurns(folder.path(), 3);
        ASSERT_EQ(turns.size(), 3);
        history()->setSettleMilliseconds(200);
    }
    void TearDown() override
    {
        // The error_code overload reports a missing locked.txt instead of throwing, which matters
        // because one test never writes that file and the other skips it when run as root. The
        // folder itself is deleted later, with the fixture's members.
        test::ViewerTest::TearDown();
        std::error_code ignored;
        fs::permissions(bytes(QStringLiteral("locked.txt")), fs::perms::owner_all, ignored);
    }

    GameHistory* history() { return forms->controller().history(); }
    std::string bytes(const QString& name) const { return QFile::encodeName(folder.filePath(name)).toStdString(); }
    // The name is taken as raw bytes rather than a QString, so that a test can create a file whose
    // name is not valid UTF-8. The stream is a temporary, closed at the end of the statement, so
    // the text is in the file when this returns.
    void write(const std::string& name, const std::string& text) const
    {
        std::ofstream(QFile::encodeName(folder.path()).toStdString() + "/" + name, std::ios::binary) << text;
    }
    /// A copy of the first turn with its header's first occurrence of `from`
    /// replaced.
    std::string turnWith(const std::string& from, const std::string& to) const
    {
        std::ifstream in(QFile::encodeName(turns[0]).toStdString(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t header = text.find("Rizad Vantor game ");
        // The search starts at the header, so an equal word earlier in the file is left alone, and
        // the check below makes sure that the match lies on the header's own line. If nothing
        // matches, replace throws std::out_of_range. Replacing a word by itself gives an exact
        // copy of the first turn.
        const std::size_t at = text.find(from, header);
        EXPECT_NE(header, std::string::npos);
        EXPECT_LT(at, text.find('\n', header));
        return text.replace(at, from.size(), to);
    }
    /// HistorySkipped's rows as file name and reason.
    std::map<QString, QString> skippedRows()
    {
        if (!HistoryDlg->isVisible())
            test::Find<QAction>(MainDlg, "ReportsHistory")->trigger();
        auto* grid = test::Find<StringGrid>(HistoryDlg, "HistorySkipped");
        std::map<QString, QString> rows;
        // Row 0 holds the titles; cells are (column, row).
        for (int row = 1; row < grid->rowCount(); ++row)
            rows[QFileInfo(grid->cellText(0, row)).fileName()] = grid->cellText(1, row);
        // Two rows with the same file name would fall together in the map, so this catches a file
        // listed twice. With nothing skipped, the grid must still have its title row: 1 - 1 = 0
        // rows.
        EXPECT_EQ(rows.size(), static_cast<std::size_t>(grid->rowCount() - 1));
        return rows;
    }
    // The names come in the history's own order, not sorted by name, so comparisons also check the
    // order of the turns.
    QStringList turnFiles()
    {
        QStringList files;
        for (const HistoryTurn& turn : history()->turns())
            files.append(QFileInfo(turn.path).fileName());
        return files;
    }
    /// The open report is the second turn, whole: its caption and its model
    /// as read again from its file.
    void expectTheOpenReportWhole()
    {
        EXPECT_EQ(MainDlg->windowTitle(), QStringLiteral("Karvel : Tamtoos - Marsa - Turn 67"));
        const ReportSession& session = *forms->controller().session();
        // This leaves only the helper, not the calling test, and keeps the lines below from
        // reading a report that is not there.
        ASSERT_TRUE(session.hasReport());
        EXPECT_EQ(QFileInfo(session.reportPath()).fileName(), QStringLiteral("t2.txt"));
        EXPECT_EQ(session.report().Systems.size(), shownSystems);
        EXPECT_EQ(session.report().Text.bytes().size(), shownBytes);
    }
    // Qt's events are handled while waiting, for at most 30 seconds. It returns true at once when
    // no build is running, so it cannot tell by itself that a change in the folder has been
    // noticed.
    bool settled()
    {
        return QTest::qWaitFor([this] { return !history()->isBuilding(); }, 30000);
    }

    QTemporaryDir folder;
    QStringList turns;
    std::size_t shownSystems = 0;
    std::size_t shownBytes = 0;
};

TEST_F(HistoryFoldersTest, AFolderAsPlayersKeepItShowsItsTurnsAndSaysWhyEachOtherFileIsLeftOut)
{
    for (int i = 0; i < 1200; ++i) {
        write("mail-" + std::to_string(i) + ".eml", "From: ally@example.org\nSubject: orders\n\nAttack Velka.\n");
        // The explicit length of 16 keeps the zero bytes; without it the string would end at the
        // first of them, after 8 bytes.
        write("picture-" + std::to_string(i) + ".png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    }
    for (int i = 0; i < 10; ++i)
        write("empty-" + std::to_string(i), "");
    write("video.mkv", "\x1a\x45\xdf\xa3");
    // Growing the file this way fills it with zeros without writing 900 MiB from the test.
    fs::resize_file(bytes(QStringLiteral("video.mkv")), 900ull * 1024 * 1024);
    fs::create_symlink("nowhere.txt", bytes(QStringLiteral("broken-link")));
    // The link's target is relative to the folder, so it leads back to the folder itself:
    // following it would never end.
    fs::create_symlink(".", bytes(QStringLiteral("this-folder")));
    fs::create_directory(bytes(QStringLiteral("attachments")));
    write("other-game.txt", turnWith("Tamtoos", "Berona"));
    write("other-race.txt", turnWith("Marsa", "Belvik"));
    // A turn of the game under a Latin-1 name, which no window can name.
    write("t\xe9"
          "4.txt",
          turnWith("Marsa", "Marsa"));
    const bool root = ::geteuid() == 0;
    if (!root) {
        write("locked.txt", "  Rizad Vantor game Tamtoos report for Marsa, turn 99\n");
        fs::permissions(bytes(QStringLiteral("locked.txt")), fs::perms::none);
    }

    ASSERT_TRUE(MainDlg->OpenReport(turns[1]));
    ASSERT_TRUE(test::WaitForTheReading());
    shownSystems = forms->controller().session()->report().Systems.size();
    shownBytes = forms->controller().session()->report().Text.bytes().size();
    ASSERT_TRUE(settled());
    EXPECT_EQ(turnFiles(), (QStringList{QStringLiteral("t1.txt"), QStringLiteral("t2.txt"), QStringLiteral("t3.txt")}));
    std::map<QString, QString> rows = skippedRows();
    // That is 1200 mails and 1200 pictures, 10 empty files, the video, the 3 altered or oddly
    // named turns and, unless run as root, the locked file: 2415 in all. The size is compared
    // before the lookups below, since operator[] adds a row for a missing name.
    EXPECT_EQ(rows.size(), 2400u + 10 + 1 + 3 + (root ? 0 : 1));
    EXPECT_EQ(rows[QStringLiteral("mail-7.eml")], QStringLiteral("no report header"));
    EXPECT_EQ(rows[QStringLiteral("picture-1199.png")], QStringLiteral("no report header"));
    EXPECT_EQ(rows[QStringLiteral("empty-3")], QStringLiteral("no report header"));
    EXPECT_EQ(rows[QStringLiteral("video.mkv")], QStringLiteral("no report header"));
    EXPECT_EQ(rows[QStringLiteral("other-game.txt")], QStringLiteral("another game or race ('Berona', 'Marsa')"));
    EXPECT_EQ(rows[QStringLiteral("other-race.txt")], QStringLiteral("another game or race ('Tamtoos', 'Belvik')"));
    EXPECT_EQ(rows[QStringLiteral("t\ufffd4.txt")],
              QStringLiteral("its name is no UTF-8 text, which Karvel cannot open"));
    for (const char* left : {"broken-link", "this-folder", "attachments"})
        EXPECT_EQ(rows.count(QLatin1String(left)), 0u) << left;
    if (!root) {
        EXPECT_EQ(rows[QStringLiteral("locked.txt")],
                  QStringLiteral("Cannot open file ") + folder.filePath(QStringLiteral("locked.txt")));
    } else {
        std::cout << "[ skipped  ] the unreadable file: the test runs as root, who reads every file\n";
    }
    expectTheOpenReportWhole();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(HistoryFoldersTest, TurnsCutShortPutBackAppearingAndVanishingAreTakenInAsTheyAreNow)
{
    write("mail.eml", "From: ally@example.org\n\nhello\n");
    ASSERT_TRUE(MainDlg->OpenReport(turns[1]));
    ASSERT_TRUE(test::WaitForTheReading());
    shownSystems = forms->controller().session()->report().Systems.size();
    shownBytes = forms->controller().session()->report().Text.bytes().size();
    ASSERT_TRUE(settled());
    ASSERT_EQ(history()->turns().size(), 3u);
    std::ifstream in(QFile::encodeName(turns[2]).toStdString(), std::ios::binary);
    // The third turn is kept in memory before the first step cuts its file, so that the second
    // step can put back the same bytes.
    const std::string third((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    // The steps run in order on one folder, each starting from what the one before left. None
    // touches t2.txt, the open report.
    struct Step {
        const char* name;
        std::function<void()> change;
        QStringList turns;
        std::map<QString, QString> skipped;
    };
    const QString noHeader = QStringLiteral("no report header");
    const std::vector<Step> steps{
        {"the third cut to its first bytes",
         [&] { fs::resize_file(QFile::encodeName(turns[2]).toStdString(), 10); },
         {QStringLiteral("t1.txt"), QStringLiteral("t2.txt")},
         {{QStringLiteral("mail.eml"), noHeader}, {QStringLiteral("t3.txt"), noHeader}}},
        {"the third put back, the mail gone, a fourth turn come",
         [&] {
             write("t3.txt", third);
             fs::remove(bytes(QStringLiteral("mail.eml")));
             // This copy of the first turn is also turn 66. The expected result has t4.txt
             // standing for that turn, ahead of t2.txt, and t1.txt listed as the duplicate.
             write("t4.txt", turnWith("Marsa", "Marsa"));
         },
         {QStringLiteral("t4.txt"), QStringLiteral("t2.txt"), QStringLiteral("t3.txt")},
         {{QStringLiteral("t1.txt"),
           QStringLiteral("turn 66 is also in ") + folder.filePath(QStringLiteral("t4.txt"))}}},
        {"the first gone, the fourth renamed over the third",
         [&] {
             fs::remove(QFile::encodeName(turns[0]).toStdString());
             // The rename replaces t3.txt, which now holds turn 66 and so comes before t2.txt with
             // its turn 67.
             fs::rename(bytes(QStringLiteral("t4.txt")), QFile::encodeName(turns[2]).toStdString());
         },
         {QStringLiteral("t3.txt"), QStringLiteral("t2.txt")},
         {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // Both conditions are needed: right after the change the build may not have begun, and
        // isBuilding() alone would accept the old list.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !history()->isBuilding() && turnFiles() == step.turns; }, 30000))
            << turnFiles().join(QLatin1Char(' ')).toStdString();
        ASSERT_TRUE(settled());
        // The whole map is compared, so a reason left over from an earlier step fails too; after
        // the last step no row may remain.
        EXPECT_EQ(skippedRows(), step.skipped);
        expectTheOpenReportWhole();
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

} // namespace
