// The sequences of reading reports into the session, without a window:
// open, a failed and a cancelled reading, reload, compare (with the
// question for another game) and the comparison made again after a reload.
#include "session/reportcontroller.h"

#include "core/error.h"
#include "core/messages.h"
#include "session/reportcomparison.h"
#include "session/reportsession.h"
#include "support/files.h"
#include "support/waiting.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace karvel {
namespace {

using Reading = ReportController::Reading;
using Change = ReportSession::Change;

// The adjacent literals join at compile time, so KARVEL_TEST_DATA must itself be a string literal.
// With "alpha-turn12.txt" the result is that folder followed by /ui/alpha-turn12.txt.
QString fixture(const char* name)
{
    return QStringLiteral(KARVEL_TEST_DATA "/ui/") + QLatin1String(name);
}

// The switch has no default, so a compiler that checks enum switches can point out a new Reading.
// The "?" after it gives a value outside the cases a text, too.
const char* nameOf(Reading reading)
{
    switch (reading) {
    case Reading::Open:
        return "Open";
    case Reading::Reload:
        return "Reload";
    case Reading::Compare:
        return "Compare";
    case Reading::CompareAgain:
        return "CompareAgain";
    case Reading::Turn:
        return "Turn";
    }
    return "?";
}

// Whatever is not Reloaded is noted as Opened, so a further Change value would need a case here to
// be told apart in the events.
const char* nameOf(Change change)
{
    return change == Change::Reloaded ? "Reloaded" : "Opened";
}

/// A controller over a session, with every signal of both noted in order.
class ReportControllerTest : public ::testing::Test {
protected:
    // Both objects write into the one list, so an expected list also checks how the controller's
    // signals interleave with the session's. A new connection that adds an event changes the
    // expected lists of the tests below.
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running without a folder for its written
        // reports.
        ASSERT_TRUE(folder.isValid());
        QObject::connect(&controller, &ReportController::readingStarted, [this](Reading reading) {
            events.push_back(std::string("started ") + nameOf(reading));
            // Each started reading counts its progress afresh. Without this, a second reading
            // beginning at 0 would be held against the 100 of the one before.
            lastPercent = -1;
        });
        QObject::connect(&controller, &ReportController::readingEnded,
                         [this](Reading reading) { events.push_back(std::string("ended ") + nameOf(reading)); });
        QObject::connect(&controller, &ReportController::aboutToShowReport, [this] { events.push_back("about"); });
        QObject::connect(&controller, &ReportController::reportOpened, [this](const QString& path, Change change) {
            events.push_back(std::string("opened ") + nameOf(change) + " " + QFileInfo(path).fileName().toStdString());
        });
        QObject::connect(&controller, &ReportController::readFailed,
                         [this](Reading reading, const QString&, std::exception_ptr error) {
                             events.push_back(std::string("failed ") + nameOf(reading));
                             // Holding the pointer keeps the exception alive after the signal, so
                             // that the test can rethrow it and look at its type.
                             failure = error;
                         });
        QObject::connect(&controller, &ReportController::comparisonReady,
                         [this](bool again) { events.push_back(again ? "compared again" : "compared"); });
        QObject::connect(&controller, &ReportController::comparisonEnded,
                         [this] { events.push_back("ended comparison"); });
        QObject::connect(&session, &ReportSession::reportChanged,
                         [this](Change change) { events.push_back(std::string("session ") + nameOf(change)); });
        QObject::connect(&session, &ReportSession::comparisonChanged, [this] {
            // The signal carries no argument, so the session is asked whether a comparison was set
            // or dropped.
            events.push_back(session.comparison() ? "session comparison" : "session no comparison");
        });
        QObject::connect(&controller, &ReportController::progress, [this](int percent) {
            // Equal percentages in a row pass, and the starting value of -1 lets 0 be the first.
            EXPECT_GE(percent, lastPercent) << "a reading's progress only grows";
            lastPercent = percent;
        });
    }

    /// Waits for the reading (and any reading it started) to end.
    bool waitForTheEnd()
    {
        // Waiting this way runs the event loop, which delivers what the reading thread posts; a
        // blocking wait would not. After 20 seconds it gives up and returns false.
        return QTest::qWaitFor([this] { return !controller.isReading(); }, 20000);
    }

    /// A report of some megabytes, so that a reading takes a while.
    QString bigReport() { return test::WriteBigReport(folder.filePath(QStringLiteral("big.txt"))); }

    QTemporaryDir folder;
    ReportSession session;
    // Built from the session's address, so it must stay declared after the session: it is then
    // created later and destroyed earlier.
    ReportController controller{&session};
    std::vector<std::string> events;
    std::exception_ptr failure;
    int lastPercent = -1;
};

using Events = std::vector<std::string>;

TEST_F(ReportControllerTest, OpenReadsOffTheThreadThenTellsTheWindows)
{
    ASSERT_TRUE(controller.open(fixture("alpha-turn12.txt")));
    EXPECT_TRUE(controller.isReading());
    // The two refused calls must also stay silent: the list below holds a single "started Open".
    EXPECT_FALSE(controller.open(fixture("alpha-turn13.txt"))) << "one reading at a time";
    EXPECT_FALSE(controller.reload());
    EXPECT_FALSE(session.hasReport()) << "nothing shown half";
    ASSERT_TRUE(waitForTheEnd());
    // The comparison is noted as ended although there was none. The session had nothing to drop,
    // so "session no comparison" is absent.
    EXPECT_EQ(events,
              (Events{"started Open", "ended Open", "about", "ended comparison", "session Opened",
                      "opened Opened alpha-turn12.txt"}));
    EXPECT_EQ(session.report().GameName, "alpha");
    EXPECT_EQ(session.reportPath(), fixture("alpha-turn12.txt"));
    EXPECT_EQ(lastPercent, 100);

    // openNow reads on this thread, in the same order.
    events.clear();
    ASSERT_TRUE(controller.openNow(fixture("alpha-turn13.txt")));
    // No started or ended event comes from openNow, and the list is complete as soon as the call
    // returns, without waiting.
    EXPECT_EQ(events, (Events{"about", "ended comparison", "session Opened", "opened Opened alpha-turn13.txt"}));
    EXPECT_EQ(session.report().TurnNumber, "13");
}

TEST_F(ReportControllerTest, AFailedOrCancelledReadingChangesNothing)
{
    ASSERT_TRUE(controller.openNow(fixture("alpha-turn12.txt")));
    // Compared again at the end of the test, after four attempts that must each leave this report
    // in place.
    const std::uint64_t shown = session.report().Generation;
    events.clear();

    const QString missing = folder.filePath(QStringLiteral("missing.txt"));
    // True means that the reading was started, not that the file could be read; the failure
    // arrives later as a signal.
    ASSERT_TRUE(controller.open(missing));
    ASSERT_TRUE(waitForTheEnd());
    EXPECT_EQ(events, (Events{"started Open", "ended Open", "failed Open"}));
    try {
        std::rethrow_exception(failure);
    } catch (const Error& error) {
        EXPECT_EQ(error.messageTemplate(), messages::CannotOpenFile);
    } catch (...) {
        ADD_FAILURE() << "not the reader's error";
    }
    events.clear();
    EXPECT_FALSE(controller.openNow(missing));
    EXPECT_EQ(events, (Events{"failed Open"}));

    events.clear();
    ASSERT_TRUE(controller.open(bigReport()));
    // A cancelled reading still ends, but is not noted as failed. Its end has to be awaited before
    // bigReport() writes the same big.txt again.
    controller.cancel();
    ASSERT_TRUE(waitForTheEnd());
    EXPECT_EQ(events, (Events{"started Open", "ended Open"}));

    // Stopped: its thread is waited for, and nothing follows.
    events.clear();
    ASSERT_TRUE(controller.open(bigReport()));
    controller.stop();
    EXPECT_FALSE(controller.isReading());
    // After stop() the reading is over without the event loop having run. Delivering what is still
    // posted shows that no late result reaches the session.
    ASSERT_TRUE(test::DeliverPostedEvents());
    EXPECT_EQ(events, (Events{"started Open", "ended Open"}));
    EXPECT_EQ(session.report().Generation, shown);
    EXPECT_EQ(session.reportPath(), fixture("alpha-turn12.txt"));
}

TEST_F(ReportControllerTest, ReloadKeepsTheLineageAndComparesAgain)
{
    EXPECT_FALSE(controller.reload()) << "no report";
    EXPECT_FALSE(controller.compare(fixture("alpha-turn12.txt"))) << "nothing to compare with";
    ASSERT_TRUE(controller.openNow(fixture("alpha-turn13.txt")));
    const std::uint64_t lineage = session.report().Lineage;

    events.clear();
    ASSERT_TRUE(controller.compare(fixture("alpha-turn12.txt")));
    ASSERT_TRUE(waitForTheEnd());
    EXPECT_EQ(events, (Events{"started Compare", "ended Compare", "session comparison", "compared"}));
    ASSERT_NE(session.comparison(), nullptr);
    EXPECT_EQ(controller.comparedPath(), fixture("alpha-turn12.txt"));
    // Turn 12 is compared with the open turn 13, so the chosen report is the older one.
    EXPECT_TRUE(session.comparison()->chosenIsOld);
    const std::uint64_t comparisonLineage = session.comparison()->Lineage;

    // A reload: the report read again takes the place of the current one,
    // and the same file is compared again, without a question.
    bool asked = false;
    // The lambda notes the call and also says yes, so an unwanted question shows up in the flag
    // and not as a missing comparison.
    controller.setCompareQuestion([&asked](const ReportComparison&) { return asked = true; });
    events.clear();
    ASSERT_TRUE(controller.reload());
    ASSERT_TRUE(waitForTheEnd());
    // The second reading starts before "opened Reloaded" is told, so isReading() stays true
    // between the two and one wait covers both. Unlike an open, a reload sends no "ended
    // comparison".
    EXPECT_EQ(
        events,
        (Events{"started Reload", "ended Reload", "about", "session Reloaded", "started CompareAgain",
                "opened Reloaded alpha-turn13.txt", "ended CompareAgain", "session comparison", "compared again"}));
    EXPECT_FALSE(asked);
    EXPECT_EQ(session.report().Lineage, lineage);
    // A newly opened report has equal Generation and Lineage, as the end of this test checks for
    // turn 12. After a reload the Lineage stays and the Generation moves on.
    EXPECT_NE(session.report().Generation, lineage);
    EXPECT_EQ(session.comparison()->open, session.current()) << "made with the report read again";
    EXPECT_EQ(session.comparison()->Lineage, comparisonLineage);
    EXPECT_NE(session.comparison()->Generation, comparisonLineage);
    EXPECT_EQ(controller.comparedPath(), fixture("alpha-turn12.txt"));

    // Another report ends the comparison and starts a lineage of its own.
    events.clear();
    ASSERT_TRUE(controller.openNow(fixture("alpha-turn12.txt")));
    // This time the session has a comparison to drop, and does so before the new report is set, so
    // the old comparison never stands beside the new report.
    EXPECT_EQ(events,
              (Events{"about", "session no comparison", "ended comparison", "session Opened",
                      "opened Opened alpha-turn12.txt"}));
    EXPECT_EQ(session.comparison(), nullptr);
    EXPECT_TRUE(controller.comparedPath().isEmpty());
    EXPECT_EQ(session.report().Lineage, session.report().Generation);
}

TEST_F(ReportControllerTest, AReportOfAnotherGameIsComparedOnlyWhenTheQuestionSaysSo)
{
    ASSERT_TRUE(controller.openNow(fixture("alpha-turn12.txt")));
    // The replaced words name both the game and the race, so that sameGame() and sameRace() are
    // both false in the question.
    const QString other = test::WriteVariant(fixture("alpha-turn13.txt"), "game alpha report for Zorgs",
                                             "game beta report for Krell", folder.filePath(QStringLiteral("beta.txt")));
    int questions = 0;
    bool answer = false;
    // The answer is captured by reference, so changing the variable later changes the reply
    // without setting the question again.
    controller.setCompareQuestion([&](const ReportComparison& comparison) {
        ++questions;
        EXPECT_FALSE(comparison.sameGame());
        EXPECT_FALSE(comparison.sameRace());
        return answer;
    });
    events.clear();
    ASSERT_TRUE(controller.compare(other));
    ASSERT_TRUE(waitForTheEnd());
    EXPECT_EQ(questions, 1);
    // The question comes with a finished comparison, so the reading has run its course. A no is
    // not a failure: neither "failed" nor "compared" follows.
    EXPECT_EQ(events, (Events{"started Compare", "ended Compare"}));
    EXPECT_EQ(session.comparison(), nullptr);

    answer = true;
    ASSERT_TRUE(controller.compare(other));
    ASSERT_TRUE(waitForTheEnd());
    // The earlier no is not remembered for the file; choosing it again asks again.
    EXPECT_EQ(questions, 2);
    ASSERT_NE(session.comparison(), nullptr);
    EXPECT_EQ(controller.comparedPath(), other);

    // A comparison that fails to read leaves the one shown.
    events.clear();
    ASSERT_TRUE(controller.compare(folder.filePath(QStringLiteral("missing.txt"))));
    ASSERT_TRUE(waitForTheEnd());
    EXPECT_EQ(events, (Events{"started Compare", "ended Compare", "failed Compare"}));
    EXPECT_EQ(controller.comparedPath(), other);

    events.clear();
    controller.endComparison();
    // Ending the comparison needs no reading, so both events are there when the call returns, the
    // session's first.
    EXPECT_EQ(events, (Events{"session no comparison", "ended comparison"}));
    EXPECT_TRUE(controller.comparedPath().isEmpty());
}

} // namespace
} // namespace karvel
