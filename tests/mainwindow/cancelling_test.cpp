// Cancelling at random moments, through the real windows: an open, the
// building of the game's archive and a grid's export, each stopped by its
// Cancel button a random while after it began (before its end, or after it).
// Nothing is left half shown: the report shown is the one before or the new
// one whole, the archive's turns and files are all accounted for, an export's
// file is absent or whole; and no thread of the viewer outlives its windows.
#include "dialogs/tempireinfodlg.h"
#include "mainwindow/forms.h"
#include "mainwindow/tmaindlg.h"
#include "session/displaytext.h"
#include "session/gamehistory.h"
#include "session/reportsession.h"
#include "support/dialogtestsupport.h"
#include "support/turns.h"
#include "support/viewerfixture.h"
#include "widgets/gridwork.h"
#include "widgets/stringgrid.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

using namespace karvel;

namespace {

/// The names of the process's threads.
QStringList threadNames()
{
    QStringList names;
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (comm.open(QIODevice::ReadOnly))
            names.append(QString::fromUtf8(comm.readAll().trimmed()));
    }
    names.sort();
    return names;
}

class CancellingTest : public test::ViewerTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        test::ViewerTest::SetUp();
        turns = test::CopyTurns(folder.path(), 6);
        ASSERT_EQ(turns.size(), 6);
    }
    GameHistory* history() { return forms->controller().history(); }
    /// A random moment: at once (before the window's thread hears anything
    /// of the work), or after up to 30 ms of the event loop running.
    void aRandomWhile()
    {
        const int milliseconds = std::uniform_int_distribution<int>(-10, 30)(random);
        if (milliseconds >= 0)
            QTest::qWait(milliseconds);
    }
    void press(const char* button)
    {
        auto* cancel = test::Find<QPushButton>(MainDlg, button);
        if (cancel->isVisible())
            QTest::mouseClick(cancel, Qt::LeftButton);
    }
    /// The main window shows the session's report whole: the caption of its
    /// model, the selector's every system.
    void expectTheReportShownWhole()
    {
        const ReportSession& session = *forms->controller().session();
        ASSERT_TRUE(session.hasReport());
        const Report& report = session.report();
        EXPECT_EQ(MainDlg->windowTitle(),
                  QStringLiteral("Karvel : ") + DisplayText(report.GameName, true) + QStringLiteral(" - ")
                      + DisplayText(report.RaceName, true) + QStringLiteral(" - Turn ")
                      + DisplayText(report.TurnNumber, true));
        EXPECT_EQ(test::Find<Selector>(MainDlg, "SystemSelector")->entryCount(),
                  static_cast<int>(report.Systems.size()));
        EXPECT_FALSE(test::Find<QProgressBar>(MainDlg, "OpenProgress")->isVisible());
    }

    QTemporaryDir folder;
    QStringList turns;
    std::mt19937 random{2805};
};

TEST_F(CancellingTest, AnOpenCancelledAtARandomMomentShowsTheReportBeforeOrTheNewOneWhole)
{
    ASSERT_TRUE(MainDlg->OpenReport(turns[0]));
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        const QString before = MainDlg->reportPath();
        const QString next = turns[std::uniform_int_distribution<qsizetype>(0, turns.size() - 1)(random)];
        ASSERT_TRUE(MainDlg->BeginOpenReport(next));
        aRandomWhile();
        press("OpenCancel");
        ASSERT_TRUE(test::WaitForTheReading());
        EXPECT_TRUE(MainDlg->reportPath() == before || MainDlg->reportPath() == next)
            << MainDlg->reportPath().toStdString();
        expectTheReportShownWhole();
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(CancellingTest, TheArchiveCancelledAtARandomMomentAccountsForEveryFile)
{
    int cancelled = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        // Each round a report of another folder: a new archive from nothing.
        QTemporaryDir other;
        const QStringList copies = test::CopyTurns(other.path(), 6);
        // A large file that starts as a report, read whole: the building
        // takes a while, so that a cancel can fall inside it.
        const QString large = other.filePath(QStringLiteral("large.txt"));
        {
            QFile file(large);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("  Rizad Vantor game Tamtoos report for Marsa, turn 99\n");
            ASSERT_TRUE(file.resize(48 << 20));
        }
        ASSERT_TRUE(MainDlg->OpenReport(copies[round % 6]));
        aRandomWhile();
        press("HistoryCancel");
        ASSERT_TRUE(QTest::qWaitFor([this] { return !history()->isBuilding(); }, 30000));
        EXPECT_FALSE(test::Find<QProgressBar>(MainDlg, "HistoryProgress")->isVisible());
        // Every file stands or is said not read, the shown turn stands.
        std::size_t notRead = 0;
        for (const SkippedFile& file : history()->skipped()) {
            if (file.path == large)
                continue;
            EXPECT_EQ(file.reason, QStringLiteral("not read: the building was cancelled")) << file.path.toStdString();
            ++notRead;
        }
        EXPECT_EQ(history()->turns().size() + notRead, 6u);
        EXPECT_TRUE(history()->shownTurn().has_value());
        for (const HistoryTurn& turn : history()->turns())
            EXPECT_TRUE(QFileInfo::exists(turn.path)) << turn.path.toStdString();
        cancelled += history()->wasCancelled();
        expectTheReportShownWhole();
    }
    std::cout << "[ figures  ] " << cancelled << " of 12 buildings cancelled before their end\n";
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(CancellingTest, AnExportCancelledAtARandomMomentLeavesNoFileOrAWholeOne)
{
    ASSERT_TRUE(MainDlg->OpenReport(turns[0]));
    ASSERT_TRUE(test::Activate(EmpireInfoDlg));
    EmpireInfoDlg->FormActivate();
    auto* grid = test::Find<StringGrid>(EmpireInfoDlg, "SystemGrid");
    GridWork& work = GridWork::instance();
    // Each piece written takes a while, so that a cancel can fall inside.
    work.setPieceHook([] { std::this_thread::sleep_for(std::chrono::milliseconds(2)); });
    const QString whole = folder.filePath(QStringLiteral("whole.csv"));
    ASSERT_TRUE(work.exportCsv(grid->shownLines(), whole, grid));
    work.wait();
    QFile wholeFile(whole);
    ASSERT_TRUE(wholeFile.open(QIODevice::ReadOnly));
    const QByteArray expected = wholeFile.readAll();
    ASSERT_FALSE(expected.isEmpty());
    int cancelled = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const QString path = folder.filePath(QStringLiteral("systems%1.csv").arg(round));
        ASSERT_TRUE(work.exportCsv(grid->shownLines(), path, grid));
        aRandomWhile();
        press("ExportCancel");
        ASSERT_TRUE(QTest::qWaitFor([&work] { return !work.busy(); }, 30000));
        EXPECT_FALSE(test::Find<QProgressBar>(MainDlg, "ExportProgress")->isVisible());
        QFile file(path);
        if (!file.exists()) {
            ++cancelled;
        } else {
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), expected);
        }
        // Nothing but the finished files: no temporary file is left.
        for (const QString& name : QDir(folder.path()).entryList(QDir::Files))
            EXPECT_TRUE(name.endsWith(QLatin1String(".csv")) || name.endsWith(QLatin1String(".txt")))
                << name.toStdString();
    }
    work.setPieceHook({});
    std::cout << "[ figures  ] " << cancelled << " of 20 exports cancelled before their end\n";
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(CancellingTest, NoThreadOutlivesTheWindows)
{
    forms.reset();
    GridWork::instance().wait();
    QStringList ownThreads = threadNames();
    ownThreads.removeAll(QStringLiteral("Thread (pooled)"));
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        forms = std::make_unique<Forms>();
        MainDlg->show();
        // The windows go while an open, an archive's building and an export
        // may all be under way.
        ASSERT_TRUE(MainDlg->OpenReport(turns[round]));
        ASSERT_TRUE(MainDlg->BeginOpenReport(turns[(round + 1) % 6]));
        ASSERT_TRUE(test::Activate(EmpireInfoDlg));
        EmpireInfoDlg->FormActivate();
        auto* grid = test::Find<StringGrid>(EmpireInfoDlg, "SystemGrid");
        GridWork::instance().exportCsv(grid->shownLines(), folder.filePath(QStringLiteral("late.csv")), grid);
        aRandomWhile();
        forms.reset();
        GridWork::instance().wait();
        // Only idle threads of Qt's pool may stay (Qt's image scaling
        // among them): no work runs on them.
        EXPECT_EQ(QThreadPool::globalInstance()->activeThreadCount(), 0);
        QStringList now = threadNames();
        now.removeAll(QStringLiteral("Thread (pooled)"));
        EXPECT_EQ(now, ownThreads);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

} // namespace
