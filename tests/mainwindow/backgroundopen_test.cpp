// A user's open: the report is read off the window's thread, with its
// progress and a Cancel button in the status bar; no other reading starts
// meanwhile, and a failed or cancelled reading changes nothing.
#include "mainwindow/tmaindlg.h"
#include "support/viewerfixture.h"

#include <QAction>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace karvel;

namespace {

QString fixture(const char* name)
{
    return QStringLiteral(KARVEL_TEST_DATA "/ui/") + QLatin1String(name);
}

class BackgroundOpenTest : public test::ViewerTest {
protected:
    QAction* fileOpen() const { return MainDlg->findChild<QAction*>(QStringLiteral("FileOpen")); }
    QProgressBar* progress() const { return MainDlg->findChild<QProgressBar*>(QStringLiteral("OpenProgress")); }
    QPushButton* cancel() const { return MainDlg->findChild<QPushButton*>(QStringLiteral("OpenCancel")); }
    bool waitForTheEnd() const
    {
        return QTest::qWaitFor([] { return !MainDlg->isOpening(); }, 20000);
    }

    /// A report of some megabytes, so that a reading takes a while.
    QString bigReport()
    {
        QByteArray text = "  Rizad Vantor game big report for Zorgs, turn 3\n\nSize: 2000.0\n\n";
        for (int k = 0; k < 60000; ++k) {
            const QByteArray name = "S" + QByteArray::number(k);
            text += "Full Report on System " + name + " (Klingons)\n\nName ID X Y\n---- -- - -\n" + name + " "
                + QByteArray::number(k) + " " + QByteArray::number(k % 400 - 200) + ".00 "
                + QByteArray::number(k / 400 - 75) + ".00 10.00 5.00 5.00 1.00 - 0.00 0.00 0.00\n\n";
        }
        const QString path = folder.filePath(QStringLiteral("big.txt"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    QTemporaryDir folder;
};

TEST_F(BackgroundOpenTest, ReadsWhileTheWindowAnswersAndStartsNoSecondReading)
{
    ASSERT_NE(progress(), nullptr);
    ASSERT_NE(cancel(), nullptr);
    EXPECT_FALSE(progress()->isVisible());
    ASSERT_TRUE(MainDlg->BeginOpenReport(fixture("alpha-turn12.txt")));
    EXPECT_TRUE(MainDlg->isOpening());
    EXPECT_FALSE(fileOpen()->isEnabled());
    EXPECT_TRUE(progress()->isVisible());
    EXPECT_TRUE(cancel()->isVisible());
    EXPECT_FALSE(MainDlg->BeginOpenReport(fixture("alpha-turn13.txt"))) << "one reading at a time";
    EXPECT_EQ(MainDlg->windowTitle(), QStringLiteral("Karvel - No Report Loaded")) << "nothing shown half";

    ASSERT_TRUE(waitForTheEnd());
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
    ASSERT_TRUE(MainDlg->BeginOpenReport(missing));
    ASSERT_TRUE(waitForTheEnd());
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
    ASSERT_TRUE(waitForTheEnd());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(MainDlg->windowTitle(), QStringLiteral("Karvel : alpha - Zorgs - Turn 12"));
    EXPECT_TRUE(fileOpen()->isEnabled());
    EXPECT_FALSE(progress()->isVisible());

    // The same file, not cancelled, opens.
    ASSERT_TRUE(MainDlg->BeginOpenReport(big));
    ASSERT_TRUE(waitForTheEnd());
    EXPECT_EQ(MainDlg->windowTitle(), QStringLiteral("Karvel : big - Zorgs - Turn 3"));
}

TEST_F(BackgroundOpenTest, ClosingTheWindowStopsTheReading)
{
    ASSERT_TRUE(MainDlg->BeginOpenReport(bigReport()));
    MainDlg->close();
    EXPECT_FALSE(MainDlg->isOpening());
    EXPECT_TRUE(fileOpen()->isEnabled());
    QTest::qWait(50);
    EXPECT_EQ(MainDlg->windowTitle(), QStringLiteral("Karvel - No Report Loaded"));
    EXPECT_TRUE(errors.isEmpty());
}

} // namespace
