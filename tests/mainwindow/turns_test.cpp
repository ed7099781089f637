// The game's turns in the main window: the archive's building in the status
// bar, the Turn menu, the slider and its label, Go to Turn, what another
// turn keeps of the view, and comparisons that follow the shown turn.
#include "core/model/report.h"
#include "dialogs/tchangesdlg.h"
#include "dialogs/tempireinfodlg.h"
#include "dialogs/thistorydlg.h"
#include "mainwindow/forms.h"
#include "mainwindow/tmaindlg.h"
#include "session/gamehistory.h"
#include "session/reportcomparison.h"
#include "session/reportsession.h"
#include "support/dialogtestsupport.h"
#include "support/turns.h"
#include "support/viewerfixture.h"
#include "support/waiting.h"
#include "widgets/maparea.h"
#include "widgets/selector.h"
#include "widgets/stringgrid.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace karvel;

namespace {

// Fixture for walking a game of three turn reports. SetUp copies them into a temporary folder, and
// each test opens one of them through the real main window and lets the archive of the whole
// folder build behind it. The helpers drive the window by object name and wait for the reading, so
// a test can check labels, menu items and views straight after a step. The tests rely on the
// copies being turns 66, 67 and 68, in that order in turns.
class TurnsTest : public test::ViewerTest {
protected:
    void SetUp() override
    {
        // The stored settings are wiped before the base fixture sets up, so what an earlier run
        // left, such as recent files, can't reach the windows. The check that Open Recent holds
        // exactly one entry depends on this.
        ASSERT_TRUE(folder.isValid());
        QSettings(QStringLiteral("Karvel"), QStringLiteral("Karvel")).clear();
        test::ViewerTest::SetUp();
        turns = test::CopyTurns(folder.path(), 3);
        ASSERT_EQ(turns.size(), 3);
    }

    // Asked of the controller on each call rather than kept, so no test holds a pointer of its
    // own.
    GameHistory* history() { return forms->controller().history(); }
    template <typename Widget>
    Widget* child(const char* name)
    {
        return test::Find<Widget>(MainDlg, name);
    }
    /// Opens a turn and waits until the archive was built.
    void openAndBuild(const QString& path)
    {
        ASSERT_TRUE(MainDlg->OpenReport(path));
        // The 20 seconds are only a ceiling: qWaitFor runs the event loop and returns as soon as
        // the building is over. The function returns void because the ASSERT macros need that.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !history()->isBuilding(); }, 20000));
    }
    // Triggers a Turn item and waits for its turn to be read. Triggering a disabled action does
    // nothing and reports nothing, so that case returns false here and fails the caller's
    // assertion.
    bool go(const char* item)
    {
        QAction* action = child<QAction>(item);
        if (!action->isEnabled())
            return false;
        action->trigger();
        return test::WaitForTheReading();
    }
    /// The Turn items that are enabled.
    QStringList enabledItems()
    {
        // The names come out in the fixed order of this list, not in menu order, so expected lists
        // must be written in the same order to compare equal.
        QStringList names;
        for (const char* name :
             {"TurnPrevious", "TurnNext", "TurnFirst", "TurnLast", "TurnGoTo", "ReportsComparePrevious"}) {
            if (child<QAction>(name)->isEnabled())
                names.append(QLatin1String(name));
        }
        return names;
    }
    QStringList recentEntries()
    {
        QStringList entries;
        for (const QAction* action : child<QMenu>("FileRecent")->actions()) {
            // Filtering by object name leaves out whatever else the menu holds. Only file names
            // are returned, as the temporary folder's path differs on each run.
            if (action->objectName() == QLatin1String("FileRecentEntry"))
                entries.append(QFileInfo(action->data().toString()).fileName());
        }
        return entries;
    }

    // Owns the folder on disk and removes it when the fixture is destroyed, which is after
    // TearDown has run.
    QTemporaryDir folder;
    QStringList turns;
};

TEST_F(TurnsTest, TheArchiveIsBuiltBehindTheStatusBarAndTheTurnControlsFollowIt)
{
    EXPECT_TRUE(enabledItems().isEmpty());
    auto* label = child<QLabel>("TurnLabel");
    auto* slider = child<QSlider>("TurnSlider");
    EXPECT_EQ(label->text(), QString());
    EXPECT_FALSE(slider->isEnabled());

    // The middle turn is opened because it has a neighbour on both sides, so all six items must be
    // enabled once the archive stands.
    ASSERT_TRUE(MainDlg->OpenReport(turns[1]));
    // The building shows at once, with its Stop button; it goes once done.
    auto* progress = child<QProgressBar>("HistoryProgress");
    auto* stop = child<QPushButton>("HistoryCancel");
    EXPECT_TRUE(progress->isVisible());
    EXPECT_TRUE(stop->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !history()->isBuilding(); }, 20000));
    EXPECT_FALSE(progress->isVisible());
    EXPECT_FALSE(stop->isVisible());
    EXPECT_EQ(label->text(), QStringLiteral("Turn 67 (2 of 3)"));
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_TRUE(slider->isEnabled());
    // The slider counts from 0 while the label counts from 1: turn 2 of 3 is value 1, and the last
    // turn is value 2.
    EXPECT_EQ(slider->maximum(), 2);
    EXPECT_EQ(slider->value(), 1);
    EXPECT_EQ(enabledItems(),
              (QStringList{QStringLiteral("TurnPrevious"), QStringLiteral("TurnNext"), QStringLiteral("TurnFirst"),
                           QStringLiteral("TurnLast"), QStringLiteral("TurnGoTo"),
                           QStringLiteral("ReportsComparePrevious")}));

    // Each command, and what it leaves enabled.
    const struct {
        const char* item;
        const char* label;
        QStringList enabled;
    } steps[] = {
        {"TurnNext",
         "Turn 68 (3 of 3)",
         {QStringLiteral("TurnPrevious"), QStringLiteral("TurnFirst"), QStringLiteral("TurnGoTo"),
          QStringLiteral("ReportsComparePrevious")}},
        {"TurnFirst",
         "Turn 66 (1 of 3)",
         {QStringLiteral("TurnNext"), QStringLiteral("TurnLast"), QStringLiteral("TurnGoTo")}},
        {"TurnLast",
         "Turn 68 (3 of 3)",
         {QStringLiteral("TurnPrevious"), QStringLiteral("TurnFirst"), QStringLiteral("TurnGoTo"),
          QStringLiteral("ReportsComparePrevious")}},
        {"TurnPrevious",
         "Turn 67 (2 of 3)",
         {QStringLiteral("TurnPrevious"), QStringLiteral("TurnNext"), QStringLiteral("TurnFirst"),
          QStringLiteral("TurnLast"), QStringLiteral("TurnGoTo"), QStringLiteral("ReportsComparePrevious")}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.item);
        ASSERT_TRUE(go(step.item));
        EXPECT_EQ(label->text(), QLatin1String(step.label));
        EXPECT_EQ(enabledItems(), step.enabled);
        // The turn number is cut out of the expected label: in "Turn 68 (3 of 3)" the two
        // characters from index 5 are "68". This holds only for two-digit turns.
        EXPECT_EQ(MainDlg->windowTitle(),
                  QStringLiteral("Karvel : Tamtoos - Marsa - Turn ") + QLatin1String(step.label).mid(5, 2));
    }
    // The slider goes at once on a key; a drag goes when let go.
    slider->setFocus();
    // The steps above ended on turn 67, so one key press to the right must reach turn 68.
    QTest::keyClick(slider, Qt::Key_Right);
    ASSERT_TRUE(test::WaitForTheReading());
    EXPECT_EQ(label->text(), QStringLiteral("Turn 68 (3 of 3)"));
    // Marking the slider as down imitates a drag without mouse events. The value moves to 0 while
    // the label stays at turn 68, and only the release starts the reading of turn 66.
    slider->setSliderDown(true);
    slider->setValue(0);
    EXPECT_EQ(label->text(), QStringLiteral("Turn 68 (3 of 3)")) << "nothing is read while it is dragged";
    slider->setSliderDown(false);
    ASSERT_TRUE(test::WaitForTheReading());
    EXPECT_EQ(label->text(), QStringLiteral("Turn 66 (1 of 3)"));
    EXPECT_EQ(slider->value(), 0);

    // The keys, exactly.
    MainDlg->activateWindow();
    // Shortcuts reach only the active window, so the key presses below need this wait. They start
    // from turn 66: Alt+End goes to 68, then Alt+Left to 67.
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainDlg));
    QTest::keyClick(MainDlg, Qt::Key_End, Qt::AltModifier);
    ASSERT_TRUE(test::WaitForTheReading());
    EXPECT_EQ(label->text(), QStringLiteral("Turn 68 (3 of 3)"));
    QTest::keyClick(MainDlg, Qt::Key_Left, Qt::AltModifier);
    ASSERT_TRUE(test::WaitForTheReading());
    EXPECT_EQ(label->text(), QStringLiteral("Turn 67 (2 of 3)"));

    // Only the report the user opened went to Open Recent.
    EXPECT_EQ(recentEntries(), QStringList{QStringLiteral("t2.txt")});
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(TurnsTest, StopKeepsWhatWasReadAndANewTurnInTheFolderJoinsTheSlider)
{
    // A file that is no report is left out without a message.
    {
        QFile notes(folder.filePath(QStringLiteral("notes.txt")));
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("orders\n");
    }
    history()->setSettleMilliseconds(300);
    ASSERT_TRUE(MainDlg->OpenReport(turns[1]));
    // Clicked straight after opening, with no wait between, so the stop may land early, late or
    // after the last file. The checks below therefore fix no number of turns read.
    QTest::mouseClick(child<QPushButton>("HistoryCancel"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !history()->isBuilding(); }, 20000));
    EXPECT_FALSE(child<QProgressBar>("HistoryProgress")->isVisible());
    // However far it came: each turn stands or is said not read.
    std::size_t notRead = 0;
    for (const SkippedFile& file : history()->skipped()) {
        // How far the building came also decides what is said of this file, so it is kept out of
        // the count.
        if (QFileInfo(file.path).fileName() == QLatin1String("notes.txt"))
            continue;
        EXPECT_EQ(file.reason, QStringLiteral("not read: the building was cancelled")) << file.path.toStdString();
        ++notRead;
    }
    // Nothing may be lost: with only the opened turn read this is 1 + 2, and with a building that
    // finished before the stop it is 3 + 0.
    EXPECT_EQ(history()->turns().size() + notRead, 3u);
    EXPECT_TRUE(history()->shownTurn().has_value());

    // A reload reads the rest; a fourth turn that appears joins at its end.
    ASSERT_TRUE(MainDlg->ReloadReport());
    ASSERT_TRUE(test::WaitForTheReading());
    // Both conditions are needed: before the new building starts, isBuilding alone could already
    // be false while turns are still lacking.
    ASSERT_TRUE(QTest::qWaitFor([this] { return history()->turns().size() == 3 && !history()->isBuilding(); }, 20000));
    // Nothing tells the window about this file, and no reload is asked for. The label can change
    // only if the history notices the folder's change by itself, and the shown turn must stay 67
    // while the total grows to 4.
    ASSERT_EQ(test::CopyTurns(folder.path(), 1, 4).size(), 1);
    auto* label = child<QLabel>("TurnLabel");
    ASSERT_TRUE(QTest::qWaitFor([label] { return label->text() == QStringLiteral("Turn 67 (2 of 4)"); }, 20000))
        << label->text().toStdString();
    EXPECT_EQ(child<QSlider>("TurnSlider")->maximum(), 3);
    ASSERT_TRUE(go("TurnLast"));
    EXPECT_EQ(label->text(), QStringLiteral("Turn 69 (4 of 4)"));
    // With all turns read, only notes.txt may remain, now with its own reason instead of the
    // cancelled building's.
    ASSERT_EQ(history()->skipped().size(), 1u);
    EXPECT_EQ(history()->skipped().front().reason, QStringLiteral("no report header"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(TurnsTest, AnotherTurnKeepsTheViewAsAReloadDoes)
{
    openAndBuild(turns[0]);
    auto* systems = child<Selector>("SystemSelector");
    auto* tabs = child<QTabWidget>("PageControl1");
    ASSERT_GE(systems->entryCount(), 3);
    // The entry's bytes are kept rather than its index, since the same system may stand at another
    // place in the next turn's list.
    const std::string chosen = systems->entryBytes(2);
    test::Pick(systems, 2);
    tabs->setCurrentWidget(child<QWidget>("SystemSheet"));
    ASSERT_TRUE(test::Activate(EmpireInfoDlg));
    EmpireInfoDlg->FormActivate();
    auto* grid = test::Find<StringGrid>(EmpireInfoDlg, "SystemGrid");
    auto* filter = test::Find<QLineEdit>(EmpireInfoDlg, "SystemGridFilter");
    grid->setSort(1, Qt::DescendingOrder);
    filter->setText(QStringLiteral("a"));
    auto* map = child<MapArea>("MapArea");
    map->setExposure({4.0, map->dotCentre(0)});
    // Pending layout requests are delivered first, so a late resize can't shift the map after its
    // exposure was noted. The same is done again before the centres are compared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const MapExposure before = map->exposure();

    ASSERT_TRUE(go("TurnNext"));
    EXPECT_EQ(MainDlg->windowTitle(), QStringLiteral("Karvel : Tamtoos - Marsa - Turn 67"));
    EXPECT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("SystemSheet"));
    // A system need not appear in the next turn's report; its selection is checked only if it
    // does.
    if (systems->findEntry(chosen) >= 0) {
        EXPECT_EQ(systems->selectedBytes(), chosen);
    }
    EXPECT_EQ(map->exposure().zoom, 4.0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The zoom must match exactly, but the centre may differ by up to 1.0 on each axis.
    EXPECT_NEAR(map->exposure().centre.x, before.centre.x, 1.0);
    EXPECT_NEAR(map->exposure().centre.y, before.centre.y, 1.0);
    EXPECT_EQ(grid->sortColumn(), 1);
    EXPECT_EQ(grid->sortOrder(), Qt::DescendingOrder);
    EXPECT_EQ(grid->filterText(), QStringLiteral("a"));
    EmpireInfoDlg->close();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(TurnsTest, GoToTurnListsTheTurnsWithTheirFiles)
{
    openAndBuild(turns[2]);
    QStringList listed;
    // The dialog is modal, so trigger below doesn't return until it is closed. The timer must be
    // set beforehand; it fires inside the dialog's own event loop, reads the list, picks the first
    // row and presses OK.
    QTimer::singleShot(0, [&listed] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), QStringLiteral("TurnGoToDlg"));
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("TurnList"));
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->count(); ++i)
            listed.append(list->item(i)->text());
        // Rows count from 0 with the oldest turn first, so the opened turn 68 is row 2.
        EXPECT_EQ(list->currentRow(), 2) << "the shown turn";
        list->setCurrentRow(0);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    child<QAction>("TurnGoTo")->trigger();
    ASSERT_TRUE(test::WaitForTheReading());
    EXPECT_EQ(listed,
              (QStringList{QStringLiteral("Turn 66 - ") + ArchivePath(turns[0]),
                           QStringLiteral("Turn 67 - ") + ArchivePath(turns[1]),
                           QStringLiteral("Turn 68 - ") + ArchivePath(turns[2])}));
    EXPECT_EQ(child<QLabel>("TurnLabel")->text(), QStringLiteral("Turn 66 (1 of 3)"));

    // Cancelled, it goes nowhere.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    child<QAction>("TurnGoTo")->trigger();
    // The label alone could still look right with a reading under way, so the wait comes first
    // here too.
    ASSERT_TRUE(test::WaitForTheReading());
    EXPECT_EQ(child<QLabel>("TurnLabel")->text(), QStringLiteral("Turn 66 (1 of 3)"));
}

TEST_F(TurnsTest, ComparisonsFollowTheShownTurn)
{
    openAndBuild(turns[2]);
    // Ctrl+D compares with the turn before.
    child<QAction>("ReportsComparePrevious")->trigger();
    ASSERT_TRUE(test::WaitForTheReading());
    // Turn 68 is shown, so the report compared with is turn 67, the second file.
    EXPECT_EQ(MainDlg->comparedPath(), ArchivePath(turns[1]));
    EXPECT_TRUE(ChangesDlg->isVisible());
    // Compare with Earlier Turn... then starts on the turn before's file.
    QString chosen;
    // Set before ReportsCompareClick for the same reason as in Go to Turn: the file dialog blocks
    // until it is closed. Rejecting it leaves the standing comparison alone. With no file
    // selected, value(0) gives an empty string, and the check below fails instead of crashing.
    QTimer::singleShot(0, MainDlg, [&chosen] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        chosen = dialog->selectedFiles().value(0);
        dialog->reject();
    });
    MainDlg->ReportsCompareClick();
    EXPECT_EQ(QFileInfo(chosen).fileName(), QStringLiteral("t2.txt"));
    // Closed, the comparison still stands and follows the turn.
    ChangesDlg->close();
    ASSERT_TRUE(go("TurnPrevious"));
    ASSERT_TRUE(test::WaitForTheReading());
    // Both sides move together: the shown turn goes from 68 to 67 and the compared one from 67 to
    // 66, without the closed window opening again.
    EXPECT_EQ(MainDlg->comparedPath(), ArchivePath(turns[0]));
    EXPECT_FALSE(ChangesDlg->isVisible());
    ASSERT_TRUE(go("TurnFirst"));
    ASSERT_TRUE(test::WaitForTheReading());
    // Turn 66 has no turn before it, so there is nothing left to compare with.
    EXPECT_TRUE(MainDlg->comparedPath().isEmpty()) << "at the first turn the comparison ends";
    EXPECT_FALSE(child<QAction>("ReportsComparePrevious")->isEnabled());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(TurnsTest, TheHistoryWindowOpensFromTheReportsMenuAndAClickOnAPointGoesToItsTurn)
{
    EXPECT_FALSE(child<QAction>("ReportsHistory")->isEnabled());
    openAndBuild(turns[2]);
    child<QAction>("ReportsHistory")->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(HistoryDlg));
    // Being modeless, the window lets trigger return at once, so no timer is needed here, and it
    // stays open while the turn changes below.
    EXPECT_FALSE(HistoryDlg->isModal());
    auto* systems = test::Find<StringGrid>(HistoryDlg, "HistorySystemsGrid");
    // Row 0 is the header. Without at least one system row, ownersMatch would compare 0 with 0 and
    // pass without checking anything.
    ASSERT_GT(systems->rowCount(), 1);
    // The window follows the turn shown: each system's owner is the shown
    // turn's (the last record of its name), at the last turn and after.
    auto ownersMatch = [&] {
        // Fetched anew on each call, so the second call, after the click, compares the grid with
        // turn 66 rather than 68.
        const Report& report = forms->session().report();
        int matched = 0;
        for (int row = 1; row < systems->rowCount(); ++row) {
            std::string owner;
            // The loop runs on after a match, so a later record of the same name overwrites the
            // owner. A name not found leaves it empty, which matches only an empty cell.
            for (const TSystem& system : report.Systems) {
                if (system.Name.view() == systems->cell(0, row))
                    owner = std::string(system.Owner.view());
            }
            // Adds 1 for a matching row and 0 otherwise; a grid of five rows, header included,
            // needs 4.
            matched += owner == systems->cell(1, row);
        }
        return matched == systems->rowCount() - 1;
    };
    EXPECT_TRUE(ownersMatch());

    auto* series = qobject_cast<QLineSeries*>(HistoryDlg->chart()->series().front());
    ASSERT_NE(series, nullptr);
    // The signal is emitted directly, which spares the test from finding the point's place on
    // screen. The first point belongs to the earliest turn, so the window must go to turn 66.
    emit series->clicked(series->points().front());
    ASSERT_TRUE(test::WaitForTheReading());
    EXPECT_EQ(child<QLabel>("TurnLabel")->text(), QStringLiteral("Turn 66 (1 of 3)"));
    EXPECT_TRUE(ownersMatch());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

} // namespace
