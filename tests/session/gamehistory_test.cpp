// The archive of the shown report's folder, without a window: building it
// (the files left out and why, the shown report standing for its turn), a
// cancel, a new file in the folder, another folder, and going from turn to
// turn with the comparison following.
#include "session/gamehistory.h"

#include "session/reportcomparison.h"
#include "session/reportcontroller.h"
#include "session/reportsession.h"
#include "support/files.h"
#include "support/turns.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace karvel {
namespace {

// Each test gets a fresh temporary folder with three turn files and a controller whose history
// makes the archive of the opened report's folder. Opening starts work that goes on after the
// call, so a test opens a report and then waits with the helpers, which run the event loop until
// the flags and the count of changed signals show the end.
class GameHistoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        turns = test::CopyTurns(folder.path(), 3);
        ASSERT_EQ(turns.size(), 3);
        QObject::connect(history(), &GameHistory::changed, [this] { ++built; });
        // Starts at -1, which is no percentage, so a 100 seen later shows that the signal came.
        QObject::connect(history(), &GameHistory::progress, [this](int percent) { lastPercent = percent; });
    }

    GameHistory* history() { return controller.history(); }
    /// Waits for the building under way (or the next one) to end.
    bool waitForBuilding(int before)
    {
        // Both halves are needed: isBuilding() is also false before a building has begun, and a
        // changed signal alone does not say that the work is over. The count to pass is the one
        // from before the awaited building, 0 for the first.
        return QTest::qWaitFor([&] { return built > before && !history()->isBuilding(); }, 20000);
    }
    bool waitForReading()
    {
        // Returns at once when nothing is being read, so it has to follow the call that starts the
        // reading.
        return QTest::qWaitFor([&] { return !controller.isReading(); }, 20000);
    }
    std::vector<std::string> turnNumbers()
    {
        std::vector<std::string> numbers;
        // Number and file name in one string, such as "66 t1.txt", let a single comparison check
        // the order, the numbers and which file stands for each turn.
        for (const HistoryTurn& turn : history()->turns())
            numbers.push_back(turn.number.toStdString() + " " + QFileInfo(turn.path).fileName().toStdString());
        return numbers;
    }
    std::vector<std::string> skipped()
    {
        std::vector<std::string> files;
        for (const SkippedFile& file : history()->skipped())
            files.push_back(QFileInfo(file.path).fileName().toStdString() + ": " + file.reason.toStdString());
        return files;
    }

    QTemporaryDir folder;
    QStringList turns;
    ReportSession session;
    // Declared after the session it points to, so that it is destroyed before it.
    ReportController controller{&session};
    int built = 0;
    int lastPercent = -1;
};

TEST_F(GameHistoryTest, TheShownReportsFolderStandsOfItsGameAndRaceWithTheReasonsOfTheOthers)
{
    // Beside the turns: no report, another race, and a copy of the turn
    // shown, which the shown report's own file stands for.
    {
        QFile notes(folder.filePath(QStringLiteral("notes.txt")));
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("orders for next turn\n");
    }
    test::WriteVariant(turns[0], "report for Marsa", "report for Osra", folder.filePath(QStringLiteral("osra.txt")));
    // The copy sorts before t2.txt by name, so taking the first file of a turn would pick the
    // wrong one; t2.txt must win because it is the file shown.
    ASSERT_TRUE(QFile::copy(turns[1], folder.filePath(QStringLiteral("a-copy.txt"))));

    ASSERT_TRUE(controller.openNow(turns[1]));
    EXPECT_TRUE(history()->isBuilding());
    EXPECT_EQ(history()->archive(), nullptr) << "no reading while it is built";
    ASSERT_TRUE(waitForBuilding(0));
    EXPECT_EQ(lastPercent, 100);
    EXPECT_FALSE(history()->wasCancelled());
    EXPECT_EQ(turnNumbers(), (std::vector<std::string>{"66 t1.txt", "67 t2.txt", "68 t3.txt"}));
    // An index into turns(), counted from 0: turn 67 stands second, after 66.
    EXPECT_EQ(history()->shownTurn(), std::size_t{1});
    // The reason names the file as ArchivePath writes it, so the expected text goes through the
    // same function and does not rely on the spelling of the temporary folder.
    const std::string copyStands = "a-copy.txt: turn 67 is also in " + ArchivePath(turns[1]).toStdString();
    EXPECT_EQ(skipped(),
              (std::vector<std::string>{copyStands, "notes.txt: no report header",
                                        "osra.txt: another game or race ('Tamtoos', 'Osra')"}));
    ASSERT_NE(history()->archive(), nullptr);
    EXPECT_EQ(history()->archive()->turns().size(), 3u);

    // The turns of another folder make a new archive.
    ASSERT_TRUE(controller.openNow(QStringLiteral(KARVEL_TEST_DATA "/ui/alpha-turn13.txt")));
    // The count is passed by value, so the wait ends only once a further changed signal has raised
    // it above what it is now.
    ASSERT_TRUE(waitForBuilding(built));
    EXPECT_EQ(turnNumbers(), (std::vector<std::string>{"12 alpha-turn12.txt", "13 alpha-turn13.txt"}));
    EXPECT_EQ(history()->shownTurn(), std::size_t{1});
    EXPECT_EQ(history()->skipped().size(), 3u) << "the folder's reports that are refused";
}

TEST_F(GameHistoryTest, ACancelKeepsTheTurnsReadAndAnotherOpeningReadsTheRest)
{
    // The three files from SetUp must be among these twelve, or the sum of 12 further down would
    // not hold.
    turns = test::CopyTurns(folder.path(), 12);
    ASSERT_EQ(turns.size(), 12);
    ASSERT_TRUE(controller.openNow(turns[5]));
    // Called before the event loop runs again; how many files are read by then depends on timing,
    // so the checks below hold for whatever number it is.
    history()->cancel();
    ASSERT_TRUE(waitForBuilding(0));
    // However far it came: what was read stands, the rest is said.
    std::size_t notRead = 0;
    for (const SkippedFile& file : history()->skipped()) {
        EXPECT_EQ(file.reason, QStringLiteral("not read: the building was cancelled")) << file.path.toStdString();
        ++notRead;
    }
    // Each file is either a turn or skipped, with none lost: 5 turns read would leave 7 files not
    // read.
    EXPECT_EQ(history()->turns().size() + notRead, 12u);
    // A cancel that comes after the last file has cut nothing short, and then the history must not
    // call itself cancelled.
    EXPECT_EQ(notRead > 0, history()->wasCancelled());
    EXPECT_TRUE(history()->shownTurn().has_value()) << "the shown report stands for its turn";

    ASSERT_TRUE(controller.reload());
    ASSERT_TRUE(waitForReading());
    // Waits for the result and not for a changed signal: if the cancel came too late, the twelve
    // turns stand already.
    ASSERT_TRUE(QTest::qWaitFor([&] { return history()->turns().size() == 12 && !history()->isBuilding(); }, 20000));
    EXPECT_TRUE(history()->skipped().empty());
    EXPECT_EQ(history()->shownTurn(), std::size_t{5});
}

TEST_F(GameHistoryTest, ANewTurnInTheFolderIsTakenInOnceItSettled)
{
    // Has to stay far below the 20 seconds that the waits below allow.
    history()->setSettleMilliseconds(300);
    ASSERT_TRUE(controller.openNow(turns[2]));
    ASSERT_TRUE(waitForBuilding(0));
    ASSERT_EQ(history()->turns().size(), 3u);

    // Copies one turn beginning with the fourth, which gives t4.txt with turn 69.
    ASSERT_EQ(test::CopyTurns(folder.path(), 1, 4).size(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return history()->turns().size() == 4 && !history()->isBuilding(); }, 20000));
    EXPECT_EQ(turnNumbers().back(), "69 t4.txt");
    // The new turn sorts behind the shown one, so the index of turn 68 stays 2.
    EXPECT_EQ(history()->shownTurn(), std::size_t{2});

    // A file that goes is forgotten.
    ASSERT_TRUE(QFile::remove(turns[0]));
    ASSERT_TRUE(QTest::qWaitFor([&] { return history()->turns().size() == 3 && !history()->isBuilding(); }, 20000));
    EXPECT_EQ(turnNumbers().front(), "67 t2.txt");
}

TEST_F(GameHistoryTest, AnotherTurnIsShownAsAReloadAndTheComparisonFollowsIt)
{
    ASSERT_TRUE(controller.openNow(turns[1]));
    ASSERT_TRUE(waitForBuilding(0));
    const std::uint64_t lineage = session.report().Lineage;
    std::vector<ReportSession::Change> changes;
    // Connected after the first opening, so both lists hold only what the later steps cause.
    QObject::connect(&session, &ReportSession::reportChanged,
                     [&](ReportSession::Change change) { changes.push_back(change); });
    QStringList opened;
    QObject::connect(&controller, &ReportController::reportOpened,
                     [&](const QString& path, ReportSession::Change) { opened.append(path); });

    // Without a comparison, none is made.
    ASSERT_TRUE(controller.openTurn(history()->turns()[2].path));
    ASSERT_TRUE(waitForReading());
    EXPECT_EQ(session.report().TurnNumber.view(), "68");
    EXPECT_EQ(session.report().Lineage, lineage) << "the views keep what the user made of them";
    EXPECT_EQ(changes, std::vector<ReportSession::Change>{ReportSession::Change::Reloaded});
    EXPECT_EQ(session.comparison(), nullptr);
    EXPECT_EQ(history()->shownTurn(), std::size_t{2});
    EXPECT_FALSE(history()->isBuilding()) << "a turn of the archive as it was read brings nothing new";

    // Compare with Previous Turn, then the comparison follows the turn shown.
    EXPECT_EQ(controller.previousTurnPath(), history()->turns()[1].path);
    ASSERT_TRUE(controller.comparePrevious());
    ASSERT_TRUE(waitForReading());
    ASSERT_NE(session.comparison(), nullptr);
    EXPECT_EQ(QFileInfo(session.comparison()->path).fileName(), QStringLiteral("t2.txt"));
    EXPECT_TRUE(session.comparison()->chosenIsOld);
    const std::uint64_t comparisonLineage = session.comparison()->Lineage;
    // Going back to 67 must move the other side too, from t2.txt to t1.txt, while the comparison
    // keeps its lineage.
    ASSERT_TRUE(controller.openTurn(history()->turns()[1].path));
    ASSERT_TRUE(waitForReading());
    ASSERT_NE(session.comparison(), nullptr);
    EXPECT_EQ(QFileInfo(session.comparison()->path).fileName(), QStringLiteral("t1.txt"));
    EXPECT_TRUE(session.comparison()->chosenIsOld);
    EXPECT_EQ(session.comparison()->openReport().TurnNumber.view(), "67");
    EXPECT_EQ(session.comparison()->Lineage, comparisonLineage);
    // At the first turn it ends.
    ASSERT_TRUE(controller.openTurn(history()->turns()[0].path));
    ASSERT_TRUE(waitForReading());
    // Turn 66 has none before it, so the comparison is dropped, the previous path is empty and
    // comparePrevious() refuses.
    EXPECT_EQ(session.comparison(), nullptr);
    EXPECT_TRUE(controller.previousTurnPath().isEmpty());
    EXPECT_FALSE(controller.comparePrevious());
    // The three openTurn calls, to 68, 67 and 66; comparing reports no opening.
    EXPECT_EQ(opened.size(), 3);
}

} // namespace
} // namespace karvel
