// The grids of the information windows in the whole viewer: a double click
// on a row that names a system centres the map on it as a find does, and an
// export suggests a file name that says what the grid holds and which turn,
// in the folder of the last export or else the report's.
#include "dialogs/tchangesdlg.h"
#include "dialogs/tempireinfodlg.h"
#include "dialogs/tgroupsinfodlg.h"
#include "dialogs/tsysteminfodlg.h"
#include "mainwindow/forms.h"
#include "mainwindow/tmaindlg.h"
#include "session/reportsession.h"
#include "support/dialogtestsupport.h"
#include "support/viewerfixture.h"
#include "widgets/csvexport.h"
#include "widgets/gridwork.h"
#include "widgets/maparea.h"
#include "widgets/selector.h"
#include "widgets/stringgrid.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <string>

using namespace karvel;

namespace {

// Resolves links and dots in the path, so two spellings of one folder compare equal, as when the
// temporary folder is reached through a link. A path that does not exist gives an empty string, so
// both sides of a comparison must name folders that exist.
QString sameFolder(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}

// Each test works in a temporary folder of its own. Reports are put there before they are opened,
// so the report's folder is known and no dialog starts in the example data.
class WindowGridsTest : public test::ViewerTest {
protected:
    // The last export folder is kept by the dialog class, not by a dialog, so it outlives a test.
    // Without forgetting it, a test could be offered the folder of an earlier test's export
    // instead of the report's.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        test::ViewerTest::SetUp();
        CsvSaveDialog::forgetLastFolder();
    }

    /// A copy of a report in the test's folder, opened.
    void open(const QString& from, const QString& as)
    {
        // QFile::copy does not overwrite, so a name can be used once in a test. A failed ASSERT
        // here ends only this helper; the calling test runs on, marked as failed.
        const QString path = folder.filePath(as);
        ASSERT_TRUE(QFile::copy(from, path));
        ASSERT_TRUE(MainDlg->OpenReport(path));
    }

    /// Shows an information window with the grid's page in front, the
    /// entry picked in the window's selector (when given).
    StringGrid* showGrid(QWidget* window, const char* gridName, const char* pick)
    {
        EXPECT_TRUE(test::Activate(window));
        if (pick) {
            // Only a direct child of the window counts, so a selector nested deeper, on a tab page
            // for instance, is not taken for the window's own.
            auto* selector = window->findChild<Selector*>(QString(), Qt::FindDirectChildrenOnly);
            EXPECT_NE(selector, nullptr);
            if (selector)
                test::PickName(selector, pick);
        }
        auto* grid = test::Find<StringGrid>(window, gridName);
        if (!grid)
            return nullptr;
        // Climbs from the grid through its parents up to the window and brings the ancestor that
        // is a page of the tab widget to the front. A window without tabs skips this.
        if (auto* tabs = window->findChild<QTabWidget*>()) {
            for (QWidget* page = grid; page && page != window; page = page->parentWidget()) {
                if (tabs->indexOf(page) >= 0)
                    tabs->setCurrentWidget(page);
            }
        }
        // Lets the events left by the pick and the page change run, so that callers click and
        // export on a settled grid.
        QCoreApplication::processEvents();
        return grid;
    }

    MapArea* map() const { return MainDlg->findChild<MapArea*>(QStringLiteral("MapArea")); }
    QString status() const { return MainDlg->statusBar()->currentMessage(); }
    /// The last system of the name, as the System tab shows it.
    std::size_t lastSystemNamed(const std::string& name) const
    {
        const Report& report = forms->session().report();
        // The test comes before the decrement: with three systems i takes 2, 1 and 0, and with
        // none the body never runs, so the unsigned index cannot wrap inside it.
        for (std::size_t i = report.Systems.size(); i-- > 0;) {
            if (report.Systems[i].Name == name)
                return i;
        }
        // The failure is recorded, but the test goes on with index 0, so its later checks may fail
        // as well.
        ADD_FAILURE() << "no system " << name;
        return 0;
    }

    /// Runs an export of the grid; answer works the save dialog. Waits for
    /// the writing unless told not to.
    static void exportWith(StringGrid* grid, const std::function<void(QFileDialog*)>& answer, bool wait = true)
    {
        bool answered = false;
        // The timer is set before the action is triggered because the modal dialog holds up
        // trigger() until it is closed. The answer then runs from the dialog's own event loop. If
        // no dialog is up, the ASSERT leaves only the lambda and answered stays false, which the
        // last check reports.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            answered = true;
            answer(dialog);
            // An answer that only looks at the dialog leaves it open. Rejecting it lets trigger()
            // return with nothing written; after an accept the dialog is already hidden and this
            // is skipped.
            if (dialog->isVisible())
                dialog->reject();
        });
        grid->exportAction()->trigger();
        // Once this returns the writing is over and the file can be checked. A caller that passes
        // false has to wait itself.
        if (wait)
            GridWork::instance().wait();
        EXPECT_TRUE(answered);
    }

    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir folder;
};

TEST_F(WindowGridsTest, ADoubleClickOnARowNamingASystemCentresTheMapOnIt)
{
    open(QStringLiteral(KARVEL_EXAMPLES "/sample-turn.txt"), QStringLiteral("turn17.txt"));
    // The groups sorted the other way round: the row clicked is the one
    // shown, wherever it stands.
    showGrid(GroupsInfoDlg, "GroupGrid", nullptr)->setSort(2, Qt::DescendingOrder);
    // Between them the cases cover grids whose system name stands in column 0, 1 or 2, in three
    // windows, with and without an entry picked first.
    const struct {
        QWidget* window;
        const char* grid;
        const char* pick; // the entry picked in the window's selector, if any
        int column;
        const char* system;
    } cases[] = {
        {GroupsInfoDlg, "GroupGrid", nullptr, 2, "Serrat"}, {EmpireInfoDlg, "SystemGrid", "Belvik", 0, "Dunmar"},
        {EmpireInfoDlg, "GroupGrid", "Belvik", 2, "Corva"}, {EmpireInfoDlg, "FleetGrid", "Belvik", 1, "Velka"},
        {SystemInfoDlg, "GroupGrid", "Aldo", 2, "Aldo"},
    };
    auto* systems = MainDlg->findChild<Selector*>(QStringLiteral("SystemSelector"));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window->objectName().toStdString()) + " " + c.grid + " " + c.system);
        // The map somewhere else, zoomed in, with another system selected.
        map()->setZoom(4);
        // Every case starts from the same state. Otherwise the centre, selection or message left
        // by the case before could make a double click that did nothing look right.
        map()->centreOn(MapPointF{0, 0});
        systems->setSelectedIndex(0);
        MainDlg->statusBar()->clearMessage();
        StringGrid* grid = showGrid(c.window, c.grid, c.pick);
        ASSERT_NE(grid, nullptr);
        // The row is looked up by the text in the given column, not by its position, so the sort
        // order set above does not matter.
        test::DoubleClickRow(grid, c.column, QLatin1String(c.system));

        EXPECT_EQ(status(), QLatin1String(c.system));
        EXPECT_EQ(systems->selectedBytes(), c.system) << "selected on the System tab";
        // Names need not be unique in a report. The find is expected to settle on the last system
        // of the name, so the index is worked out the same way here.
        const std::size_t system = lastSystemNamed(c.system);
        const auto ring = map()->overlays(QStringLiteral("find"));
        // One ring, also in the later cases, shows that a find replaces the earlier ring instead
        // of adding to it. The ASSERT also guards front(), which must not be called on an empty
        // list.
        ASSERT_EQ(ring.size(), 1u);
        EXPECT_EQ(ring.front().system, system);
        const std::optional<std::size_t> dot = map()->dotOfSystem(system);
        ASSERT_TRUE(dot.has_value());
        // The dot's centre has to match to within 1.0 in each coordinate, not exactly.
        EXPECT_NEAR(map()->centre().x, map()->dotCentre(*dot).x, 1.0);
        EXPECT_NEAR(map()->centre().y, map()->dotCentre(*dot).y, 1.0);
        EXPECT_EQ(map()->zoom(), 4.0) << "the zoom is kept, as a find keeps it";
        c.window->close();
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(WindowGridsTest, ARowNamingNoSystemOfTheReportIsSaidSo)
{
    // Only Home is a system here. G2 stands at a place that the report does not list, and its name
    // holds tags to show that the message carries them unchanged.
    forms->session().setReport(test::ReportBuilder{}
                                   .race("Zorgs")
                                   .system(test::MapSystem("Home", "Zorgs", "0", "0"))
                                   .group(test::MakeGroup("G1", "Zorgs", "Home"))
                                   .group(test::MakeGroup("G2", "Zorgs", "Deep <b>Space</b>"))
                                   .build());
    StringGrid* grid = showGrid(GroupsInfoDlg, "GroupGrid", nullptr);
    ASSERT_NE(grid, nullptr);
    test::DoubleClickRow(grid, 2, QStringLiteral("Home"));
    EXPECT_EQ(status(), QStringLiteral("Home"));
    // The find of Home has left a centre and a ring. The double click that finds nothing is
    // measured against both.
    const MapPointF centre = map()->centre();
    test::DoubleClickRow(grid, 2, QStringLiteral("Deep <b>Space</b>"));
    EXPECT_EQ(status(), QStringLiteral("No system named 'Deep <b>Space</b>'"));
    EXPECT_EQ(map()->centre(), centre);
    EXPECT_EQ(map()->overlays(QStringLiteral("find")).size(), 1u) << "the earlier ring stays";
    // A double click on the title row names nothing.
    MainDlg->statusBar()->showMessage(QStringLiteral("kept"));
    // The click goes to the viewport, where an item view takes its mouse events, at the middle of
    // the cell. With a shownRowCount() of 2 the row asked for is model row 3.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                       grid->visualRect(grid->model()->index(grid->shownRowCount() + 1, 2)).center());
    EXPECT_EQ(status(), QStringLiteral("kept"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(WindowGridsTest, AnExportSuggestsWhatTheGridHoldsAndStartsInTheReportsFolder)
{
    // Belvik renamed to a name with characters no file name should hold.
    QFile sample(QStringLiteral(KARVEL_EXAMPLES "/sample-turn.txt"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    QByteArray bytes = sample.readAll();
    // Replaces every occurrence, so whatever refers to the race by name in the report still
    // matches it.
    bytes.replace("Belvik", "Bel/v:ik*");
    {
        // The block closes the file, and so flushes it, before the viewer reads it.
        QFile renamed(folder.filePath(QStringLiteral("turn17.txt")));
        ASSERT_TRUE(renamed.open(QIODevice::WriteOnly));
        renamed.write(bytes);
    }
    ASSERT_TRUE(MainDlg->OpenReport(folder.filePath(QStringLiteral("turn17.txt"))));
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();

    // A suggestion is made of the kind of grid, the picked name and the turn. The characters /, :
    // and * each become an underscore, so Bel/v:ik* gives Bel_v_ik_. The fleets of the empire
    // window leave the picked name out.
    const struct {
        QWidget* window;
        const char* grid;
        const char* pick;
        const char* suggested;
    } cases[] = {
        {GroupsInfoDlg, "GroupGrid", nullptr, "groups-turn17.csv"},
        {EmpireInfoDlg, "SystemGrid", "Bel/v:ik*", "systems-Bel_v_ik_-turn17.csv"},
        {EmpireInfoDlg, "GroupGrid", "Vellani", "groups-Vellani-turn17.csv"},
        {EmpireInfoDlg, "ShipTypeGrid", "Vellani", "shiptypes-Vellani-turn17.csv"},
        {EmpireInfoDlg, "FleetGrid", "Vellani", "fleets-turn17.csv"},
        {SystemInfoDlg, "GroupGrid", "Aldo", "groups-Aldo-turn17.csv"},
        {MainDlg, "FleetsGrid", nullptr, "fleets-turn17.csv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window->objectName().toStdString()) + " " + c.grid);
        StringGrid* grid = showGrid(c.window, c.grid, c.pick);
        ASSERT_NE(grid, nullptr);
        // These answers only look, so exportWith rejects each dialog and nothing is exported. That
        // is why every case, not just the first, still starts in the report's folder.
        exportWith(grid, [&](QFileDialog* dialog) {
            EXPECT_EQ(dialog->objectName(), QStringLiteral("ExportDialog"));
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->text(), QLatin1String(c.suggested));
            EXPECT_EQ(sameFolder(dialog->directory().absolutePath()), sameFolder(folder.path()))
                << "no export yet: the report's folder";
        });
        if (c.window != MainDlg)
            c.window->close();
    }

    // Once an export is written, the next starts in its folder.
    QTemporaryDir elsewhere;
    // A second folder, so that the folder of the last export can be told from the report's.
    ASSERT_TRUE(elsewhere.isValid());
    StringGrid* groups = showGrid(GroupsInfoDlg, "GroupGrid", nullptr);
    exportWith(groups, [&](QFileDialog* dialog) {
        dialog->setDirectory(elsewhere.path());
        dialog->selectFile(QStringLiteral("groups-turn17.csv"));
        // accept() is protected in QFileDialog but public in QDialog, hence the cast. The call is
        // virtual, so the file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
    EXPECT_TRUE(QFileInfo::exists(elsewhere.filePath(QStringLiteral("groups-turn17.csv"))));
    // Exports from another window than the one before: the last folder is shared by the windows,
    // not kept for each.
    exportWith(showGrid(SystemInfoDlg, "GroupGrid", "Aldo"), [&](QFileDialog* dialog) {
        EXPECT_EQ(sameFolder(dialog->directory().absolutePath()), sameFolder(elsewhere.path()));
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(WindowGridsTest, AnExportShowsItsProgressAndCancelInTheMainWindow)
{
    open(QStringLiteral(KARVEL_EXAMPLES "/sample-turn.txt"), QStringLiteral("turn17.txt"));
    StringGrid* groups = showGrid(GroupsInfoDlg, "GroupGrid", nullptr);
    ASSERT_NE(groups, nullptr);
    auto* progress = test::Find<QProgressBar>(MainDlg, "ExportProgress");
    auto* cancel = test::Find<QPushButton>(MainDlg, "ExportCancel");
    ASSERT_TRUE(progress && cancel);
    EXPECT_FALSE(progress->isVisible());
    const QString path = folder.filePath(QStringLiteral("groups.csv"));
    {
        // Known contents at the target, to show below that a cancelled export leaves the file it
        // would have replaced untouched.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }

    // The export stops after its first piece until Cancel is clicked.
    std::promise<void> clicked;
    std::shared_future<void> release = clicked.get_future().share();
    // The hook has to run off the GUI thread, since that thread is the one that clicks Cancel
    // while the hook waits. After set_value() each further wait returns at once, so later pieces
    // are not held.
    GridWork::instance().setPieceHook([&] { release.wait(); });
    exportWith(
        groups,
        [&](QFileDialog* dialog) {
            dialog->setOption(QFileDialog::DontConfirmOverwrite); // the question is tested elsewhere
            dialog->selectFile(path);
            static_cast<QDialog*>(dialog)->accept();
        },
        false);
    // The export is held in the hook, so it cannot finish before these checks. Had exportWith
    // waited for the writing, it would have waited forever, as the release comes only below.
    EXPECT_TRUE(progress->isVisible());
    EXPECT_TRUE(cancel->isVisible());
    // Cancel comes before the release, so the export finds it when it goes on, and the release
    // comes before the wait, which could not end without it.
    cancel->click();
    clicked.set_value();
    GridWork::instance().wait();
    // The hook refers to local variables of this test and must not outlive them.
    GridWork::instance().setPieceHook({});
    EXPECT_FALSE(progress->isVisible());
    EXPECT_FALSE(cancel->isVisible());
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArrayLiteral("old contents"));
    // A partial file left behind, say groups.csv.part, would be a second entry here.
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("groups*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("groups.csv")});
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(WindowGridsTest, ExportsOfTheChangesWindowNameBothTurns)
{
    open(QStringLiteral(KARVEL_TEST_DATA "/ui/alpha-turn13.txt"), QStringLiteral("t13.txt"));
    ASSERT_TRUE(MainDlg->BeginCompare(QStringLiteral(KARVEL_TEST_DATA "/ui/alpha-turn12.txt")));
    // BeginCompare only starts reading the other report, so the changes window is checked once the
    // reading is done.
    ASSERT_TRUE(test::WaitForTheReading());
    ASSERT_TRUE(ChangesDlg->isVisible());
    const struct {
        const char* grid;
        const char* suggested;
    } cases[] = {
        {"ChangesSystemsGrid", "changes-systems-turn12-13.csv"},
        {"ChangesEmpiresGrid", "changes-empires-turn12-13.csv"},
        {"ChangesShipTypesGrid", "changes-shiptypes-turn12-13.csv"},
        {"ChangesForcesGrid", "changes-forces-turn12-13.csv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grid);
        StringGrid* grid = showGrid(ChangesDlg, c.grid, nullptr);
        ASSERT_NE(grid, nullptr);
        exportWith(grid, [&](QFileDialog* dialog) {
            EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(),
                      QLatin1String(c.suggested));
            // The compared report lies in the test data folder, so this also shows that the opened
            // report's folder is the one used.
            EXPECT_EQ(sameFolder(dialog->directory().absolutePath()), sameFolder(folder.path()));
        });
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

} // namespace
