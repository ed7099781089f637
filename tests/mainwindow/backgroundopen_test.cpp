// A user's open: the report is read off the window's thread, with its
// progress and a Cancel button in the status bar; no other reading starts
// meanwhile, and a failed or cancelled reading changes nothing.
#include "mainwindow/tmaindlg.h"
#include "support/files.h"
#include "support/viewerfixture.h"
#include "support/waiting.h"

#include <QAction>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace karvel;

namespace {

// These tests start a reading with BeginOpenReport, which returns before the report is shown, and
// then wait for its end with WaitForTheReading. The window's state is checked on both sides of
// that wait through the title, the FileOpen action, the progress bar and the Cancel button, and
// messages to the user through errors. Where an earlier report must survive, OpenReport loads it
// first, with no wait needed.
QString fixture(const char* name)
{
    return QStringLiteral(KARVEL_TEST_DATA "/ui/") + QLatin1String(name);
}

class BackgroundOpenTest : public test::ViewerTest {
protected:
    QAction* fileOpen() const { return MainDlg->findChild<QAction*>(QStringLiteral("FileOpen")); }
    QProgressBar* progress() const { return MainDlg->findChild<QProgressBar*>(QStringLiteral("OpenProgress")); }
    QPushButton* cancel() const { return MainDlg->findChild<QPushButton*>(QStringLiteral("OpenCancel")); }

    /// A report of some megabytes, so that a reading takes a while.
    QString bigReport() { return test::WriteBigReport(folder.filePath(QStringLiteral("big.txt"))); }

    // Removed with its contents when the fixture object is destroyed, so each test starts with an
    // empty folder.
    QTemporaryDir folder;
};

TEST_F(BackgroundOpenTest, ReadsWhileTheWindowAnswersAndStartsNoSecondReading)
{
    // findChild gives null when no child of that type has the name, so both are checked before
    // they are used.
    ASSERT_NE(progress(), nullptr);
    ASSERT_NE(cancel(), nullptr);
    EXPECT_FALSE(progress()->isVisible());
    ASSERT_TRUE(MainDlg->BeginOpenReport(fixture("alpha-turn12.txt")));
    // Nothing up to the wait returns to the event loop, so what the reading posts is not delivered
    // yet and these checks hold however small the file is.
    EXPECT_TRUE(MainDlg->isOpening());
    EXPECT_FALSE(fileOpen()->isEnabled());
    EXPECT_TRUE(progress()->isVisible());
    EXPECT_TRUE(cancel()->isVisible());
    EXPECT_FALSE(MainDlg->BeginOpenReport(fixture("alpha-turn13.txt"))) << "one reading at a time";
    EXPECT_EQ(MainDlg->windowTitle(), QStringLiteral("Karvel - No Report Loaded")) << "nothing shown half";

    ASSERT_TRUE(test::WaitForTheReading());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(MainDlg->windowTitle(), QStringLiteral("Karvel : alpha - Zorgs - Turn 12"));
    EXPECT_TRUE(fileOpen()->isEnabled());
    EXPECT_FALSE(progress()->isVisible());
    EXPECT_FALSE(cancel()->isVisible());
}

TEST_F(BackgroundOpenTest, AFailedReadingChangesNothing)
{
    ASSERT_TRUE(MainDlg->OpenReport(fixture("alpha-turn12.txt")));
    const QString missing = folder.filePath(QStringLiteral("missing.txt"));
    // A missing file still starts a reading: the call returns true and the failure arrives later
    // as a message.
    ASSERT_TRUE(MainDlg->BeginOpenReport(missing));
    ASSERT_TRUE(test::WaitForTheReading());
    // Comparing the whole list also proves that the failure is reported just once.
    EXPECT_EQ(errors, QStringList{QStringLiteral("Cannot open file ") + missing + QLatin1Char('.')});
    EXPECT_EQ(MainDlg->windowTitle(), QStringLiteral("Karvel : alpha - Zorgs - Turn 12"));
    EXPECT_TRUE(fileOpen()->isEnabled());
}

TEST_F(BackgroundOpenTest, CancelKeepsTheEarlierReport)
{
    ASSERT_TRUE(MainDlg->OpenReport(fixture("alpha-turn12.txt")));
    const QString big = bigReport();
    ASSERT_TRUE(MainDlg->BeginOpenReport(big));
    QTest::mouseClick(cancel(), Qt::LeftButton);
    ASSERT_TRUE(test::WaitForTheReading());
    // A cancelled reading is no error, so the user gets no message.
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(MainDlg->windowTitle(), QStringLiteral("Karvel : alpha - Zorgs - Turn 12"));
    EXPECT_TRUE(fileOpen()->isEnabled());
    EXPECT_FALSE(progress()->isVisible());

    // The same file, not cancelled, opens.
    ASSERT_TRUE(MainDlg->BeginOpenReport(big));
    ASSERT_TRUE(test::WaitForTheReading());
    // The new title shows that the file is readable, so it was the cancel that kept turn 12 above.
    EXPECT_EQ(MainDlg->windowTitle(), QStringLiteral("Karvel : big - Zorgs - Turn 3"));
}

TEST_F(BackgroundOpenTest, ClosingTheWindowStopsTheReading)
{
    ASSERT_TRUE(MainDlg->BeginOpenReport(bigReport()));
    MainDlg->close();
    // Checked without a wait: close itself must end the opening state, not a later event.
    EXPECT_FALSE(MainDlg->isOpening());
    EXPECT_TRUE(fileOpen()->isEnabled());
    // What the stopped reading had posted arrives, and changes nothing.
    ASSERT_TRUE(test::DeliverPostedEvents());
    // No report was loaded before, so a late result would show up as a changed title.
    EXPECT_EQ(MainDlg->windowTitle(), QStringLiteral("Karvel - No Report Loaded"));
    EXPECT_TRUE(errors.isEmpty());
}

} // namespace
