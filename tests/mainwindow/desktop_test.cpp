// Karvel as a desktop application: the command line, dropped files, the
// recent reports, reload and the bar that says the file changed, the
// settings, and the window kept on its screen.
#include "core/error.h"
#include "core/map/starmap.h"
#include "core/reader/reader.h"
#include "dialogs/tempireinfodlg.h"
#include "dialogs/tgameinfodlg.h"
#include "dialogs/tshiptypeinfodlg.h"
#include "dialogs/tsysteminfodlg.h"
#include "mainwindow/commandline.h"
#include "mainwindow/forms.h"
#include "mainwindow/karvelapplication.h"
#include "mainwindow/tmaindlg.h"
#include "mainwindow/viewersettings.h"
#include "session/reportsession.h"
#include "support/viewerfixture.h"
#include "support/waiting.h"
#include "widgets/maparea.h"
#include "widgets/selector.h"
#include "widgets/stringgrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <thread>

using namespace karvel;

namespace {

// KARVEL_TEST_DATA must be a string literal, as it is joined to "/ui/" at compile time;
// "alpha-turn12.txt" then gives the data folder followed by /ui/alpha-turn12.txt. Tests that
// change or remove a report do so on a file from copy(), so these originals stay fit for the next
// test.
QString fixture(const char* name)
{
    return QStringLiteral(KARVEL_TEST_DATA "/ui/") + QLatin1String(name);
}

// The tests act on the viewer through MainDlg, find its widgets by object name, and check what a
// user would see: caption, status bar, menu and error boxes, whose texts gather in errors. Drops,
// reloads and BeginOpenReport() only start a reading, so WaitForTheReading() has to come between
// such an act and the checks on its result.
class DesktopTest : public test::ViewerTest {
protected:
    // The settings are cleared before the base class's SetUp, so nothing that runs there can find
    // recent reports or a geometry left by an earlier test. The two names are those of the store
    // that ViewerSettings reads, so another spelling here would clear the wrong one. If the folder
    // is not valid, ASSERT_TRUE leaves SetUp before either step.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // Each test starts with no settings.
        QSettings(QStringLiteral("Karvel"), QStringLiteral("Karvel")).clear();
        test::ViewerTest::SetUp();
    }

    QString status() const { return MainDlg->findChild<QStatusBar*>(QStringLiteral("StatusBar1"))->currentMessage(); }
    QString caption() const { return MainDlg->windowTitle(); }
    // Only actions named FileRecentEntry count, so anything else in the menu is passed over. The
    // path is taken from the action's data, because the text shown has each "&" doubled.
    QStringList recentEntries() const
    {
        QStringList entries;
        for (const QAction* action : MainDlg->findChild<QMenu*>(QStringLiteral("FileRecent"))->actions()) {
            if (action->objectName() == QLatin1String("FileRecentEntry"))
                entries.append(action->data().toString());
        }
        return entries;
    }
    /// A copy of a fixture in the test's folder, under another name.
    QString copy(const char* fixtureName, const QString& name)
    {
        const QString path = folder.filePath(name);
        // QFile::copy does not overwrite, so a file left under this name by an earlier round of
        // the same test has to go first. On the first round there is nothing to remove, and the
        // false returned is ignored.
        QFile::remove(path);
        // EXPECT_TRUE and not ASSERT_TRUE: the latter returns without a value and does not compile
        // in a function that returns a string.
        EXPECT_TRUE(QFile::copy(fixture(fixtureName), path));
        return path;
    }
    // Both events are handled before sendEvent() returns, so a test can check status() right after
    // the call. The events only point at the QMimeData, which ends with this function, so the
    // window must take the URLs out of it while it handles the drop.
    void drop(const QList<QUrl>& urls)
    {
        QMimeData data;
        data.setUrls(urls);
        // A drop goes to the widget that accepted the drag's entry.
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(MainDlg, &enter);
        QDropEvent event(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(MainDlg, &event);
    }

    // GoogleTest makes a new fixture object for each test, so each gets a folder of its own,
    // deleted with its contents when the object goes.
    QTemporaryDir folder;
};

TEST(CommandLine, ReportHelpVersionAndUsage)
{
    const CommandLine none = ParseCommandLine({QStringLiteral("karvel")});
    EXPECT_TRUE(none.report.isEmpty());
    EXPECT_TRUE(none.exitText.isEmpty());
    EXPECT_FALSE(none.showHelp);

    const CommandLine one = ParseCommandLine({QStringLiteral("karvel"), QStringLiteral("turn.txt")});
    EXPECT_EQ(one.report, QStringLiteral("turn.txt"));
    EXPECT_TRUE(one.exitText.isEmpty());

    const CommandLine version = ParseCommandLine({QStringLiteral("karvel"), QStringLiteral("--version")});
    EXPECT_EQ(version.exitText, QStringLiteral("Karvel 1.2.4\n"));
    EXPECT_EQ(version.exitCode, 0);
    const CommandLine help = ParseCommandLine({QStringLiteral("karvel"), QStringLiteral("--help")});
    EXPECT_TRUE(help.exitText.contains(QStringLiteral("[REPORT]")));
    EXPECT_EQ(help.exitCode, 0);

    // Two reports are one too many, and the option is unknown. Either mistake gives exit code 2,
    // against 0 for --version and --help, and must come with some text; the wording is left open.
    for (const QStringList& wrong : {QStringList{QStringLiteral("karvel"), QStringLiteral("a"), QStringLiteral("b")},
                                     QStringList{QStringLiteral("karvel"), QStringLiteral("--no-such-option")}}) {
        const CommandLine usage = ParseCommandLine(wrong);
        EXPECT_EQ(usage.exitCode, 2) << wrong.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(usage.exitText.isEmpty());
    }
    EXPECT_TRUE(ParseCommandLine({QStringLiteral("karvel"), QStringLiteral("--show-help")}).showHelp);
}

TEST_F(DesktopTest, CommandLineOpensAsAUsersOpenDoes)
{
    CommandLine line;
    line.report = fixture("alpha-turn12.txt");
    FollowCommandLine(line);
    // The reading may start only once the event loop runs, so the wait runs it for up to five
    // seconds. A quick reading could begin and end between two looks at isOpening(); the report
    // path, which is set by then, covers that case.
    ASSERT_TRUE(QTest::qWaitFor([] { return MainDlg->isOpening(); }, 5000) || !MainDlg->reportPath().isEmpty());
    ASSERT_TRUE(test::WaitForTheReading());
    EXPECT_EQ(caption(), QStringLiteral("Karvel : alpha - Zorgs - Turn 12"));
    EXPECT_TRUE(errors.isEmpty());

    // A missing file: the usual box, and the viewer stays as it was.
    line.report = folder.filePath(QStringLiteral("missing.txt"));
    FollowCommandLine(line);
    // The wait is for the message and not for isOpening(), since a missing file can be over with
    // before the flag is seen. WaitForTheReading() then lets the rest finish before the caption is
    // compared.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !errors.isEmpty(); }, 20000));
    ASSERT_TRUE(test::WaitForTheReading());
    EXPECT_EQ(errors, QStringList{QStringLiteral("Cannot open file ") + line.report + QLatin1Char('.')});
    EXPECT_EQ(caption(), QStringLiteral("Karvel : alpha - Zorgs - Turn 12"));
}

TEST_F(DesktopTest, DroppedFiles)
{
    const QString first = copy("alpha-turn12.txt", QStringLiteral("first.txt"));
    drop({QUrl::fromLocalFile(first)});
    ASSERT_TRUE(test::WaitForTheReading());
    EXPECT_EQ(caption(), QStringLiteral("Karvel : alpha - Zorgs - Turn 12"));

    // Of two files, the first opens and the status bar says the other was not.
    const QString second = copy("alpha-turn13.txt", QStringLiteral("second.txt"));
    // The order of the list decides, not what is on show: first.txt is open at this moment, yet it
    // is one of the "other files". The status is read straight after the drop, before the event
    // loop runs again, so no later message can have replaced it.
    drop({QUrl::fromLocalFile(second), QUrl::fromLocalFile(first)});
    EXPECT_EQ(status(), QStringLiteral("Opening second.txt; the other files dropped were ignored"));
    ASSERT_TRUE(test::WaitForTheReading());
    EXPECT_EQ(caption(), QStringLiteral("Karvel : alpha - Zorgs - Turn 13"));

    // Anything but a local file is refused: Karvel opens no connection.
    drop({QUrl(QStringLiteral("https://example.org/turn.txt"))});
    EXPECT_FALSE(MainDlg->isOpening());
    EXPECT_EQ(status(),
              QStringLiteral("Only files on this computer can be opened; Karvel opens no network connection"));
    EXPECT_EQ(caption(), QStringLiteral("Karvel : alpha - Zorgs - Turn 13"));

    // While a report is read, a drop is answered and nothing more starts.
    ASSERT_TRUE(MainDlg->BeginOpenReport(first));
    drop({QUrl::fromLocalFile(second)});
    EXPECT_EQ(status(), QStringLiteral("A report is being read; drop the file again when that is done"));
    ASSERT_TRUE(test::WaitForTheReading());
    EXPECT_EQ(caption(), QStringLiteral("Karvel : alpha - Zorgs - Turn 12"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DesktopTest, RecentReports)
{
    // Newest first, each once, at most ten; kept for the next start.
    QStringList opened;
    // Twelve files for a list of ten, so the two oldest must fall out. The "&" in the names is for
    // the check of the menu text below.
    for (int i = 0; i < 12; ++i) {
        const QString path =
            copy(i % 2 ? "alpha-turn13.txt" : "alpha-turn12.txt", QStringLiteral("turn&%1.txt").arg(i));
        ASSERT_TRUE(MainDlg->OpenReport(path));
        opened.prepend(path);
    }
    // The opened list runs from turn&11 down to turn&0, so index 3 is turn&8. Opening it again
    // moves it to the front without a second entry: 8, 11, 10, 9, 7, 6, 5, 4, 3, 2. The cut to ten
    // then drops 1 and 0.
    ASSERT_TRUE(MainDlg->OpenReport(opened[3]));
    QStringList expected = opened;
    expected.move(3, 0);
    expected = expected.mid(0, 10);
    EXPECT_EQ(recentEntries(), expected);
    // Plain text: an "&" shows as itself.
    const QList<QAction*> actions = MainDlg->findChild<QMenu*>(QStringLiteral("FileRecent"))->actions();
    // Qt takes a single "&" in an action's text as the mark of a shortcut letter and does not show
    // it. The name turn&8.txt must therefore stand in the text as turn&&8.txt.
    EXPECT_EQ(actions.first()->text(), QString(expected.first()).replace(QLatin1Char('&'), QStringLiteral("&&")));
    restart();
    EXPECT_EQ(recentEntries(), expected);

    // An entry whose file is gone gives the box and leaves the list; a file
    // that is refused for what it holds stays.
    ASSERT_TRUE(QFile::remove(expected[1]));
    MainDlg->FileRecentClick(expected[1]);
    ASSERT_TRUE(test::WaitForTheReading());
    EXPECT_EQ(errors, QStringList{QStringLiteral("Cannot open file ") + expected[1] + QLatin1Char('.')});
    EXPECT_FALSE(recentEntries().contains(expected[1]));
    {
        // WriteOnly empties the file first, so none of the old report is left. The block closes
        // the file, and with that writes out its buffer, before the entry is clicked.
        QFile bad(expected[2]);
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("x\nSize: big\n");
    }
    errors.clear();
    MainDlg->FileRecentClick(expected[2]);
    ASSERT_TRUE(test::WaitForTheReading());
    EXPECT_EQ(errors, QStringList{QStringLiteral("'big' is not a valid floating point value.")});
    EXPECT_TRUE(recentEntries().contains(expected[2]));

    // Clear Menu empties it, for good.
    MainDlg->findChild<QAction*>(QStringLiteral("FileRecentClear"))->trigger();
    EXPECT_TRUE(recentEntries().isEmpty());
    restart();
    EXPECT_TRUE(recentEntries().isEmpty());
}

TEST_F(DesktopTest, ReloadKeepsTheSelectionsAndTheTabAndSeesChanges)
{
    const QString path = copy("alpha-turn12.txt", QStringLiteral("turn.txt"));
    // OpenReport() has the report on show when it returns, so no wait follows it, unlike
    // BeginOpenReport() and ReloadReport().
    ASSERT_TRUE(MainDlg->OpenReport(path));
    auto* systems = MainDlg->findChild<Selector*>(QStringLiteral("SystemSelector"));
    auto* tabs = MainDlg->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    auto* bar = MainDlg->findChild<QWidget*>(QStringLiteral("ReloadBar"));
    systems->setSelectedIndex(systems->findEntry("Vega"));
    MainDlg->SystemSelectorChange();
    tabs->setCurrentWidget(MainDlg->findChild<QWidget*>(QStringLiteral("SystemSheet")));
    EXPECT_FALSE(bar->isVisible());
    // The empire window's system grid sorted and filtered.
    EmpireInfoDlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(EmpireInfoDlg));
    EmpireInfoDlg->FormActivate();
    auto* empireSystems = EmpireInfoDlg->findChild<StringGrid*>(QStringLiteral("SystemGrid"));
    auto* empireFilter = EmpireInfoDlg->findChild<QLineEdit*>(QStringLiteral("SystemGridFilter"));
    ASSERT_NE(empireFilter, nullptr);
    empireSystems->setSort(1, Qt::DescendingOrder);
    empireFilter->setText(QStringLiteral("e"));
    ASSERT_EQ(empireSystems->filterText(), QStringLiteral("e"));
    auto* map = MainDlg->findChild<MapArea*>(QStringLiteral("MapArea"));
    map->setExposure({4.0, map->dotCentre(0)});
    // Read back from the map and not taken from the values passed in, so any adjustment the map
    // makes to the centre is already part of what the later checks compare with.
    const MapExposure zoomed = map->exposure();
    ASSERT_EQ(zoomed.zoom, 4.0);

    // The file is written over: the bar says so; nothing reloads on its own.
    ASSERT_TRUE(test::WaitForANewFileTime(path));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QFile next(fixture("alpha-turn13.txt"));
        ASSERT_TRUE(next.open(QIODevice::ReadOnly));
        file.write(next.readAll());
    }
    // Word of the change comes through the event loop, so the bar is polled for up to five
    // seconds. The caption still at turn 12 afterwards shows that the bar only offers the reload.
    ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->isVisible(); }, 5000));
    EXPECT_EQ(caption(), QStringLiteral("Karvel : alpha - Zorgs - Turn 12"));
    // The bar took room from the map pane: the map point in its middle is
    // the one that must come back.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Taken once the pending layout requests are delivered, when the map already has its smaller
    // size. It is a second reference beside zoomed, which dates from before the bar appeared; the
    // reload is checked against both.
    const MapExposure beforeReload = map->exposure();
    ASSERT_EQ(beforeReload.zoom, 4.0);

    QTest::mouseClick(MainDlg->findChild<QPushButton*>(QStringLiteral("ReloadButton")), Qt::LeftButton);
    ASSERT_TRUE(test::WaitForTheReading());
    EXPECT_EQ(caption(), QStringLiteral("Karvel : alpha - Zorgs - Turn 13"));
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(systems->selectedBytes(), "Vega");
    EXPECT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("SystemSheet"));
    EXPECT_EQ(map->exposure().zoom, 4.0) << "the map's zoom is kept";
    EXPECT_EQ(empireSystems->sortColumn(), 1) << "the grids' sort and filter are kept";
    EXPECT_EQ(empireSystems->sortOrder(), Qt::DescendingOrder);
    EXPECT_EQ(empireSystems->filterText(), QStringLiteral("e"));
    EXPECT_EQ(empireFilter->text(), QStringLiteral("e"));
    // Once every layout is done, the pane shows the same middle.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_NEAR(map->exposure().centre.x, beforeReload.centre.x, 1.0);
    EXPECT_NEAR(map->exposure().centre.y, beforeReload.centre.y, 1.0);
    // Against the centre from before the bar appeared, x may be off by 1 but y by 8. The bar takes
    // height from the pane and gives it back, which can shift the middle up or down but not
    // sideways.
    EXPECT_NEAR(map->exposure().centre.x, zoomed.centre.x, 1.0) << "the map shows the place it showed";
    EXPECT_NEAR(map->exposure().centre.y, zoomed.centre.y, 8.0) << "the map shows the place it showed";

    // An editor's save: a new file renamed over the old one.
    const QString saved = copy("alpha-turn12.txt", QStringLiteral("turn.txt.new"));
    // The POSIX rename() puts the new file in place of the old one in a single step, while
    // QFile::rename refuses when the target exists. The path now names another file than the one
    // that was read, so the viewer has to notice a replacement as well as a write.
    ASSERT_EQ(::rename(QFile::encodeName(saved).constData(), QFile::encodeName(path).constData()), 0);
    ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->isVisible(); }, 5000));
    ASSERT_TRUE(MainDlg->ReloadReport());
    ASSERT_TRUE(test::WaitForTheReading());
    EXPECT_EQ(caption(), QStringLiteral("Karvel : alpha - Zorgs - Turn 12"));
    // Another open is no reload: it brings the Empire tab to the front and
    // the map back to 100 %.
    ASSERT_TRUE(MainDlg->OpenReport(path));
    EXPECT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("EmpireSheet"));
    EXPECT_EQ(map->exposure().zoom, 1.0);
    // The window has stayed open since the reload, and the same grid that kept column 1 and the
    // filter "e" then must now drop both; -1 means that no column is sorted.
    EXPECT_EQ(empireSystems->sortColumn(), -1);
    EXPECT_EQ(empireSystems->filterText(), QString());
    EXPECT_EQ(empireFilter->text(), QString());
    EmpireInfoDlg->close();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DesktopTest, TheReloadBarSaysWhatHappenedToTheFileAndCloses)
{
    auto* reload = MainDlg->findChild<QAction*>(QStringLiteral("FileReload"));
    auto* bar = MainDlg->findChild<QWidget*>(QStringLiteral("ReloadBar"));
    ASSERT_NE(reload, nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(reload->isEnabled()) << "no report to read again";
    EXPECT_FALSE(MainDlg->ReloadReport());

    // One row for each thing that can happen to the file: the name for the trace, the act, and the
    // text expected in the bar. A file renamed away counts as removed, because the viewer goes by
    // the path. A failed ASSERT_TRUE inside a lambda leaves only that lambda; the loop goes on to
    // its own checks.
    const struct {
        const char* what;
        std::function<void(const QString&)> happen;
        const char* said;
    } cases[] = {
        {"written over",
         [](const QString& path) {
             // One more line end is enough: the file grows by a byte and gets a new time, while
             // the report in it stays the same.
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::Append));
             file.write("\n");
         },
         "The report file has changed on disk."},
        {"removed", [](const QString& path) { ASSERT_TRUE(QFile::remove(path)); }, "The report file was removed."},
        {"renamed away",
         [this](const QString& path) { ASSERT_TRUE(QFile::rename(path, folder.filePath(QStringLiteral("away.txt")))); },
         "The report file was removed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the file back under the same name, since the round before has changed, removed or
        // renamed it.
        const QString path = copy("alpha-turn12.txt", QStringLiteral("turn.txt"));
        ASSERT_TRUE(MainDlg->OpenReport(path));
        EXPECT_TRUE(reload->isEnabled());
        EXPECT_FALSE(bar->isVisible());
        ASSERT_TRUE(test::WaitForANewFileTime(path));
        c.happen(path);
        ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->isVisible(); }, 5000));
        EXPECT_EQ(MainDlg->findChild<QLabel*>(QStringLiteral("ReloadText"))->text(), QLatin1String(c.said));
        // The close button puts the bar away and reads nothing.
        auto* close = bar->findChild<QAbstractButton*>(QStringLiteral("ReloadClose"));
        ASSERT_NE(close, nullptr);
        QTest::mouseClick(close, Qt::LeftButton);
        EXPECT_FALSE(bar->isVisible());
        EXPECT_FALSE(MainDlg->isOpening());
        EXPECT_EQ(caption(), QStringLiteral("Karvel : alpha - Zorgs - Turn 12"));
        QFile::remove(folder.filePath(QStringLiteral("away.txt")));
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DesktopTest, AFileRewrittenWhileItIsOpenedShowsOneVersionWhole)
{
    // A writer saves two versions of different sizes over each other, and
    // cuts the file short now and then, while the viewer opens and reloads
    // it: the viewer shows the earlier report or a new one whole, never a
    // mix, and says why when it cannot read one.
    QByteArray versions[2];
    // Whole files are kept in memory as bytes, both to be written by the thread and to be compared
    // with what the viewer shows.
    for (int i = 0; i < 2; ++i) {
        QFile file(fixture(i == 0 ? "alpha-turn12.txt" : "alpha-turn13.txt"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        versions[i] = file.readAll();
    }
    const QString path = folder.filePath(QStringLiteral("saved.txt"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(versions[0]);
    }
    // Opened before the writer starts, so there is a whole report on show to fall back on if the
    // first readings in the loop fail, and one for ReloadReport() to read again.
    ASSERT_TRUE(MainDlg->OpenReport(path));
    std::atomic<bool> done{false};
    // The thread uses versions, path and done by reference, so it must have ended before they do.
    // While it runs both threads only read versions and path; done is the one value that changes,
    // which is why it is atomic.
    std::thread writer([&] {
        for (unsigned k = 0; !done; ++k) {
            const QByteArray& version = versions[k % 2];
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                continue;
            // Written in two halves with a flush between them, so a reader can meet a file that is
            // half there. For 101 bytes the halves are 50 and 51; taking the second by subtraction
            // loses no byte of an odd size.
            file.write(version.constData(), version.size() / 2);
            file.flush();
            // At k = 6, 13, 20 and so on the second half is left out, and the file stays short
            // until the next round. As 7 is odd, k is even and odd by turns there, so both
            // versions get cut.
            if (k % 7 != 6)
                file.write(version.constData() + version.size() / 2, version.size() - version.size() / 2);
        }
    });
    // What the box may say: the file changed while it was read, or what
    // reading the file cut short at any length says.
    QSet<QString> expectedErrors{QStringLiteral("The file %1 changed while it was read; try again.").arg(path)};
    for (const QByteArray& version : versions) {
        // Every length from nothing to the whole file is tried, so wherever the writer's cut
        // falls, its message is in the set. The time this takes grows faster than the size of the
        // fixtures, which matters if they are replaced by larger ones.
        for (qsizetype length = 0; length <= version.size(); ++length) {
            try {
                const Report cut = ReadReportText(version.left(length).toStdString());
                // A report can be read without error and still have no map. LayoutMap() hands that
                // back in problem where ReadReportText() throws, so both ways have to be
                // collected, each with the full stop the box adds.
                if (const std::optional<Error> problem = LayoutMap(cut).problem)
                    expectedErrors.insert(QString::fromStdString(problem->what()) + QLatin1Char('.'));
            } catch (const Error& error) {
                expectedErrors.insert(QString::fromStdString(error.what()) + QLatin1Char('.'));
            }
        }
    }
    int shown[2] = {0, 0};
    for (int step = 0; step < 40; ++step) {
        errors.clear();
        ASSERT_TRUE(step % 2 ? MainDlg->ReloadReport() : MainDlg->BeginOpenReport(path));
        ASSERT_TRUE(test::WaitForTheReading());
        // A string_view does not own its bytes, so it is used up within this step, before the next
        // reading can replace the report.
        const std::string_view bytes = forms->session().report().Text.bytes();
        // 0 or 1 for a whole version, -1 for anything else. With -1 the text must at least be the
        // start of one version; the first half of one followed by bytes of the other would fail
        // here.
        const int version = bytes == std::string_view(versions[0].constData(), versions[0].size()) ? 0
            : bytes == std::string_view(versions[1].constData(), versions[1].size())               ? 1
                                                                                                   : -1;
        // A file cut short on the disk is a version of the file too, as long
        // as it is the start of one.
        const bool start = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).isEmpty()
            || versions[0].startsWith(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())))
            || versions[1].startsWith(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
        EXPECT_TRUE(version >= 0 || start) << "step " << step << ": " << bytes.size() << " bytes of no version";
        if (version >= 0)
            ++shown[version];
        for (const QString& error : errors)
            EXPECT_TRUE(expectedErrors.contains(error)) << "step " << step << ": " << error.toStdString();
    }
    // The writer loops until it sees this, so setting it after the join would wait for ever.
    done = true;
    writer.join();
    // How often each version is met depends on the timing of the two threads, so the counts are
    // printed and not checked.
    std::printf("[ info ] 40 opens during rewrites: turn 12 shown %d times, turn 13 %d times\n", shown[0], shown[1]);
}

TEST_F(DesktopTest, TheOpenFileIsNamedInTheStatusBar)
{
    auto* name = MainDlg->findChild<QLabel*>(QStringLiteral("ReportFile"));
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->text().isEmpty());
    // The name holds tags and an entity on purpose: a label that guessed its format would show
    // bold text, a line break and a bare "&" in place of the real name.
    const QString path = copy("alpha-turn12.txt", QStringLiteral("<b>turn &amp; co<br>.txt"));
    ASSERT_TRUE(MainDlg->OpenReport(path));
    EXPECT_EQ(name->text(), QStringLiteral("<b>turn &amp; co<br>.txt"));
    EXPECT_EQ(name->textFormat(), Qt::PlainText);
    // The tool tip is checked for the escaped path, in which the "&amp;" of the name becomes
    // "&amp;amp;". The label itself shows only the name, without the folder.
    EXPECT_TRUE(name->toolTip().contains(path.toHtmlEscaped()));
    EXPECT_EQ(MainDlg->windowFilePath(), path);
    EXPECT_EQ(caption(), QStringLiteral("Karvel : alpha - Zorgs - Turn 12"));
}

TEST_F(DesktopTest, InformationWindowsCloseOnCtrlWAndEscAndTheirGridsGrow)
{
    ASSERT_TRUE(MainDlg->OpenReport(fixture("alpha-turn12.txt")));
    const std::vector<QDialog*> windows{GameInfoDlg, SystemInfoDlg, ShipTypeInfoDlg, EmpireInfoDlg};
    for (QDialog* window : windows) {
        // The first key hides the window and the loop shows it again for the second, so each
        // window also has to stand being closed and reopened.
        for (const QKeySequence& key : {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::Key_Escape)}) {
            window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
            window->activateWindow();
            QTest::keySequence(window, key);
            EXPECT_FALSE(window->isVisible())
                << window->objectName().toStdString() << " " << key.toString().toStdString();
        }
    }

    // A grid takes the room its window gains; the empire window shares the
    // height between its system grid and its tabs of grids.
    struct Growth {
        QDialog* window;
        const char* gridName;
        int height;
    };
    // The last number is the least growth in height, in pixels, for a window made 150 taller. A
    // grid that takes all of it may lose 10 to rounding and margins; two that share it get about
    // 75 each and must reach 70.
    for (auto [window, gridName, height] :
         {Growth{SystemInfoDlg, "GroupGrid", 140}, Growth{EmpireInfoDlg, "SystemGrid", 70},
          Growth{EmpireInfoDlg, "GroupGrid", 70}}) {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        auto* grid = window->findChild<QWidget*>(QLatin1String(gridName));
        ASSERT_NE(grid, nullptr) << gridName;
        // A grid on a page of tabs is measured with its page in front.
        for (QWidget* page = grid; page && page != window; page = page->parentWidget()) {
            // Climbs from the grid through its parents until one of them is a page of the tabs,
            // then brings that page to the front. A grid outside the tabs matches no page, and
            // nothing changes. Without this a grid on a hidden page would not follow the window's
            // new size.
            if (auto* tabs = window->findChild<QTabWidget*>(); tabs && tabs->indexOf(page) >= 0)
                tabs->setCurrentWidget(page);
        }
        QCoreApplication::processEvents();
        // Measured after the pending events are handled, so that the layout has settled; otherwise
        // part of the growth could come from the first showing and not from the resize.
        const QSize before = grid->size();
        window->resize(window->size() + QSize(200, 150));
        QCoreApplication::processEvents();
        EXPECT_GE(grid->width(), before.width() + 150) << gridName;
        EXPECT_GE(grid->height(), before.height() + height) << gridName;
        window->close();
    }
}

TEST(Settings, BadValuesAreIgnoredAndTheListIsCut)
{
    QSettings stored(QStringLiteral("Karvel"), QStringLiteral("Karvel"));
    stored.clear();
    stored.setValue(QStringLiteral("version"), 7);
    QStringList many;
    for (int i = 0; i < 10000; ++i)
        many.append(QStringLiteral("/reports/turn%1.txt").arg(i % 20));
    // The empty entry lands between turn2 and turn3. Without it and the repeats, the first ten are
    // turn0 to turn9; had it counted as an entry, the last would be turn8.
    many.insert(3, QString());
    stored.setValue(QStringLiteral("recentReports"), many);
    // QVariant can convert a number to the bytes "42", so the empty geometry expected below asks
    // for more than a plain conversion of whatever is stored.
    stored.setValue(QStringLiteral("mainWindow/geometry"), 42);
    stored.sync();
    const ViewerSettings read = ViewerSettings::read();
    ASSERT_EQ(read.recentReports.size(), ViewerSettings::MaxRecent);
    EXPECT_EQ(read.recentReports.first(), QStringLiteral("/reports/turn0.txt"));
    EXPECT_EQ(read.recentReports.last(), QStringLiteral("/reports/turn9.txt")) << "the empty entry is skipped";
    EXPECT_TRUE(read.geometry.isEmpty());
    stored.setValue(QStringLiteral("recentReports"), 3.5);
    stored.sync();
    EXPECT_TRUE(ViewerSettings::read().recentReports.isEmpty()) << "a number is no list of files";
    stored.clear();
    stored.sync();

    // A file that is no settings file at all: read as no settings, and a
    // later write replaces it with sound ones.
    const QString file = stored.fileName();
    // The first value is given with its length because it begins with a zero byte, where
    // QByteArray would otherwise stop and leave nothing to write.
    for (const QByteArray& garbage :
         {QByteArray("\x00\xff[[[\n=\n\x01recentReports=@ByteArray(\n", 28), QByteArray(100000, '['),
          QByteArray("[General]\nrecentReports=@Variant(\x00\x00)\n")}) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(garbage);
        out.close();
        const ViewerSettings bad = ViewerSettings::read();
        EXPECT_TRUE(bad.geometry.isEmpty());
        // What can be made out of such a file is left open: the list may hold something, but no
        // empty path.
        for (const QString& path : bad.recentReports)
            EXPECT_FALSE(path.isEmpty());
        ViewerSettings sound;
        sound.recentReports = {QStringLiteral("/reports/turn1.txt")};
        sound.writeRecent();
        EXPECT_EQ(ViewerSettings::read().recentReports, sound.recentReports);
    }
}

TEST(KeepOnScreen, AWindowOffTheScreenIsBroughtBack)
{
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect available = window.screen()->availableGeometry();
    window.resize(400, 300);
    // Past the bottom right corner by 500 pixels each way, so no part of the window is on the
    // screen. The frame is compared afterwards, not the inner area, so the title bar and borders
    // have to fit as well.
    window.move(available.right() + 500, available.bottom() + 500);
    KeepOnScreen(&window);
    EXPECT_TRUE(available.contains(window.frameGeometry())) << "moved back";
    // Three times the screen in both directions cannot be put right by moving alone; the window
    // must shrink too. The corner at the top left must then lie on the screen, which keeps the
    // title bar within reach.
    window.resize(available.width() * 3, available.height() * 3);
    window.move(available.topLeft() - QPoint(2000, 2000));
    KeepOnScreen(&window);
    EXPECT_LE(window.frameGeometry().width(), available.width());
    EXPECT_LE(window.frameGeometry().height(), available.height());
    EXPECT_TRUE(available.contains(window.frameGeometry().topLeft()));
}

} // namespace
