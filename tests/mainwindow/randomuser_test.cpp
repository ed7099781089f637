// A random user of the whole viewer: seeded random actions through the real
// windows (opening sound and broken reports, picking entries, pressing on
// the map, zooming, panning, finding, measuring, sorting, filtering,
// copying, opening and closing every window, comparing with another turn,
// overwriting the open file and reloading, going to other turns of the
// folder, the history window's metrics and check boxes, the colour modes,
// relations and notes, exporting the map, walking the map as a list and
// travelling the map by keys, restarting in German or English). After every
// step every visible window must show the open report, and only the boxes
// the step may bring may have appeared. A failure names the seed and the step;
// KARVEL_RANDOM_USER_SEED and KARVEL_RANDOM_USER_STEPS replay a run.
#include "core/map/mapcolours.h"
#include "core/map/mapdistance.h"
#include "core/map/mapnearby.h"
#include "dialogs/tchangesdlg.h"
#include "dialogs/thistorydlg.h"
#include "mainwindow/maplayers.h"
#include "mainwindow/maplist.h"
#include "session/displaytext.h"
#include "session/gamedata.h"
#include "session/reportsession.h"
#include "support/memory.h"
#include "support/viewerfixture.h"
#include "support/viewerstate.h"
#include "widgets/errorbox.h"
#include "widgets/gridwork.h"
#include "widgets/mapfind.h"
#include "widgets/presentationhelpers.h"
#include "widgets/translations.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QModelIndex>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

using namespace karvel;
using namespace karvel::test;

namespace {

// Plays a long chain of random actions on one running viewer and checks the windows against the
// session's report after each. The test seeds one generator, then repeats a loop: forget the old
// error boxes, let act() do one thing and name it, process the events, judge the boxes, compare
// the windows with the model. Whatever is left to chance, even the answers to questions, is drawn
// from that generator, so the order of the draws decides the run. Some actions carry their own
// checks, as the map list and the travelling by keys do. The first failure ends the loop and
// prints how to replay it.
unsigned long environmentNumber(const char* name, unsigned long fallback)
{
    const char* text = std::getenv(name);
    // An unset or empty variable gives the fallback. Text that doesn't begin with a number gives 0
    // from strtoul, which as a step count means that no step runs.
    return text && *text ? std::strtoul(text, nullptr, 10) : fallback;
}

// Set so that a run stays under 3 minutes on 2 cores: on the development
// machine about 40 s in the normal build and 20 s under the sanitizers when
// it runs fast, up to about four times as long when it runs slow.
#if defined(__SANITIZE_ADDRESS__)
constexpr unsigned long DefaultSteps = 2000;
#else
constexpr unsigned long DefaultSteps = 6000;
#endif

// Holds what the actions share: the generator, the files to open, the working copy's path and the
// language expected in the menus. The viewer itself is replaced during a run by restartViewer(),
// so pointers to its windows or its report must not be kept from one step to the next.
class RandomUserTest : public test::ViewerTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        test::ViewerTest::SetUp();
        MainDlg->resize(900, 650);
        // Tosses a coin for each question. Because the toss comes from the shared generator, the
        // answers are replayed along with the actions.
        SetQuestionSink([this](const QString&) { return std::uniform_int_distribution<int>(0, 1)(random) == 1; });

        for (const QString& path : {QStringLiteral(KARVEL_EXAMPLES "/sample-turn.txt"),
                                    QStringLiteral(KARVEL_TEST_DATA "/ui/alpha-turn12.txt"),
                                    QStringLiteral(KARVEL_TEST_DATA "/ui/alpha-turn13.txt"),
                                    QStringLiteral(KARVEL_TEST_DATA "/robustness/base-turn.txt"),
                                    QStringLiteral(KARVEL_TEST_DATA "/robustness/next-turn.txt"),
                                    QStringLiteral(KARVEL_TEST_DATA "/compare/turn16.txt"),
                                    QStringLiteral(KARVEL_TEST_DATA "/compare/turn17.txt")})
            sound.append(path);
        // Reports that cannot be read, or whose map cannot be drawn whole.
        broken = {QStringLiteral(KARVEL_TEST_DATA "/ui/bad-size.txt"),
                  QStringLiteral(KARVEL_TEST_DATA "/ui/bad-coordinate.txt"),
                  folder.filePath(QStringLiteral("missing.txt")),
                  folder.path(),
                  write("empty.txt", {}),
                  write("noise.bin", QByteArray("\x00\xff\xfe\x01Size:\n\xc3(", 12).repeated(500))};
        // Just a path at this point: the file comes into being when the action that opens the
        // working copy first runs.
        working = folder.filePath(QStringLiteral("working copy.txt"));
        // Kept before any restart overwrites the two variables, for TearDown to put back.
        language = qgetenv("LANGUAGE");
        locale = qgetenv("LC_ALL");
        // No restart has chosen a language yet, so the one expected in the menus is worked out
        // from what the environment asks for.
        german = ChosenLanguage(RequestedLanguages()) == QLatin1String("de");
    }
    void TearDown() override
    {
        // The sink refers to this fixture and its generator, so it is removed while both still
        // exist.
        SetQuestionSink({});
        test::ViewerTest::TearDown();
        // The environment's language again, as the next test expects it.
        qputenv("LANGUAGE", language);
        qputenv("LC_ALL", locale);
        // Comes after the variables are restored, since the language is chosen from them.
        InstallTranslations(QCoreApplication::instance());
    }

    QString write(const char* name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(QLatin1String(name));
        WriteFile(path, bytes);
        return path;
    }
    // The list must not be empty: its size less 1 would wrap around to a huge upper bound and the
    // index would lie outside. Callers test for that first. The result refers into the list, so it
    // lasts as long as the list stays unchanged.
    template <typename T>
    const T& pick(const std::vector<T>& from)
    {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    }
    const QString& pick(const QStringList& from)
    {
        // Empty lists are excluded here as well: the upper bound would be -1, below the lower one.
        return from[std::uniform_int_distribution<qsizetype>(0, from.size() - 1)(random)];
    }
    // Both ends are included, so number(0, 299) == 0 holds once in 300 draws on average. from must
    // not be greater than to, which is why callers guard empty lists and widths.
    int number(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); }

    /// The windows a user may have open, the main window first.
    static std::vector<QWidget*> windows()
    {
        // Read afresh at each call because a restart replaces the windows. The main window has to
        // stay at index 0: the action that opens and closes information windows draws from index 1
        // on to leave it out.
        return {MainDlg,     EmpireInfoDlg, SystemInfoDlg, ShipTypeInfoDlg,
                GameInfoDlg, GroupsInfoDlg, ChangesDlg,    HistoryDlg};
    }
    /// A random visible grid, or none.
    StringGrid* someGrid()
    {
        std::vector<StringGrid*> grids;
        for (QWidget* window : windows()) {
            if (!window->isVisible())
                continue;
            for (StringGrid* grid : window->findChildren<StringGrid*>()) {
                // A grid in a visible window can still be hidden, for instance in a closed dock,
                // and a user couldn't reach it there.
                if (grid->isVisible())
                    grids.push_back(grid);
            }
        }
        return grids.empty() ? nullptr : pick(grids);
    }

    /// One random action; returns its name. mayFail is set when the action
    /// may rightly bring an error box (an open, a compare, a reload).
    std::string act(bool& mayFail)
    {
        mayFail = false;
        // Now and then the viewer is ended and started again.
        if (number(0, 299) == 0)
            return restartViewer(mayFail);
        // Taken after the restart branch, since a restart destroys the session that owns the
        // report.
        const Report& report = forms->session().report();
        // Twenty-five equally likely numbers. Two of them share the opening of a report and two
        // the information windows, so those come twice as often; 17 has no case of its own and
        // ends in the default.
        switch (number(0, 24)) {
        case 0:
        case 1: {
            mayFail = true;
            // One opening in four takes a broken file.
            const QString& path = number(0, 3) == 0 ? pick(broken) : pick(sound);
            // Exercises both ways to open a report: the direct call, and the one that is begun and
            // then waited for, up to a minute.
            if (number(0, 1)) {
                MainDlg->OpenReport(path);
            } else {
                MainDlg->BeginOpenReport(path);
                test::WaitForTheReading(60000);
            }
            // Relative to the temporary folder, so that a file in it is named without the folder's
            // path, which differs from run to run.
            return "open " + QDir(folder.path()).relativeFilePath(path).toStdString();
        }
        case 2: {
            // The working copy, so that it can be overwritten later.
            mayFail = true;
            // QFile::copy doesn't overwrite an existing file, so the copy from an earlier step has
            // to go first.
            QFile::remove(working);
            QFile::copy(pick(sound), working);
            MainDlg->BeginOpenReport(working);
            test::WaitForTheReading(60000);
            return "open the working copy";
        }
        case 3: {
            auto* selector = Control<Selector>(MainDlg, number(0, 1) ? "EmpireSelector" : "SystemSelector");
            // With fewer than two entries an arrow key has nothing to move to.
            if (selector->entryCount() < 2)
                return "no entries to pick";
            selector->setFocus();
            QTest::keyClick(selector, number(0, 1) ? Qt::Key_Down : Qt::Key_Up);
            return "pick an entry in " + selector->objectName().toStdString();
        }
        case 4: {
            auto* map = Control<MapArea>(MainDlg, "MapArea");
            // The inner maximum keeps the range valid for a map without extent: a width of 0 gives
            // 0 to 1 instead of 0 to -1.
            const QPoint at(number(0, std::max(1, map->width() - 1)), number(0, std::max(1, map->height() - 1)));
            QTest::mouseClick(map, Qt::LeftButton, {}, at);
            return "press on the map at " + std::to_string(at.x()) + "," + std::to_string(at.y());
        }
        case 5: {
            const char* zooms[] = {"ViewZoomIn", "ViewZoomOut", "ViewZoomActual", "ViewZoomFit"};
            const char* zoom = zooms[number(0, 3)];
            Control<QAction>(MainDlg, zoom)->trigger();
            return zoom;
        }
        case 6: {
            auto* area = Control<QAbstractScrollArea>(MainDlg, "ScrollBox1");
            // Each bar gives its own range. One with nothing to scroll has equal ends, which
            // number() accepts.
            for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
                bar->setValue(number(bar->minimum(), bar->maximum()));
            return "pan";
        }
        case 7: {
            auto* find = Control<MapFind>(MainDlg, "MapFind");
            if (!find->isEnabled())
                return "no find without a report";
            // The empty list is tested first, so pick() isn't reached without systems. The made-up
            // text is also used one time in four to try a search with a name that may not exist;
            // mayFail stays false, so not even that may bring an error box.
            QString text = report.Systems.empty() || number(0, 3) == 0
                ? QStringLiteral("zz")
                : DisplayText(pick(report.Systems).Name, report.TextIsUtf8);
            // Half the time just a beginning of the name is typed, at least one character long:
            // "Vega" may become "Ve".
            if (number(0, 1))
                text = text.left(number(1, std::max(1, static_cast<int>(text.size()))));
            find->setFocus();
            // Cleared first, or the typed keys would be added to what an earlier step left in the
            // box.
            find->clear();
            QTest::keyClicks(find, text);
            QTest::keyClick(find, Qt::Key_Return);
            return "find " + text.toStdString();
        }
        case 8: {
            auto* measure = Control<QAction>(MainDlg, "ViewMeasure");
            if (!measure->isEnabled())
                return "no measure without a report";
            measure->setChecked(!measure->isChecked());
            return measure->isChecked() ? "measure on" : "measure off";
        }
        case 9: {
            StringGrid* grid = someGrid();
            if (!grid)
                return "no grid to sort";
            // -1 stands for no column. No header section belongs to it, so it goes to setSort()
            // and not to the mouse click.
            const int column = number(-1, grid->columnCount() - 1);
            if (column >= 0 && number(0, 1)) {
                // The point lies 3 pixels inside the section, measured from the section's place in
                // the scrolled header.
                QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                                  QPoint(grid->horizontalHeader()->sectionViewportPosition(column) + 3, 5));
            } else {
                grid->setSort(column, number(0, 1) ? Qt::AscendingOrder : Qt::DescendingOrder);
            }
            return "sort " + grid->objectName().toStdString() + " by " + std::to_string(column);
        }
        case 10: {
            StringGrid* grid = someGrid();
            if (!grid)
                return "no grid to filter";
            // The filter box is found by its name, the grid's own with "Filter" added, in the
            // grid's window. A grid without such a box ends the step here.
            auto* box = grid->window()->findChild<QLineEdit*>(grid->objectName() + QStringLiteral("Filter"));
            if (!box)
                return "no filter box for " + grid->objectName().toStdString();
            box->setFocus();
            if (number(0, 2) == 0) {
                QTest::keyClick(box, Qt::Key_Escape);
                return "clear the filter of " + grid->objectName().toStdString();
            }
            // Row 0 holds the titles, so cells come from row 1 on, and a grid with nothing but
            // titles gives a fixed text in their place.
            const QString cell = grid->rowCount() > 1
                ? grid->cellText(number(0, grid->columnCount() - 1), number(1, grid->rowCount() - 1))
                : QStringLiteral("x");
            // Types up to three characters of the cell, possibly none. They are added to what the
            // box already holds, so the step's name quotes the whole box and not the piece typed.
            QTest::keyClicks(box, cell.left(number(0, 3)));
            return "filter " + grid->objectName().toStdString() + " by " + box->text().toStdString();
        }
        case 11: {
            StringGrid* grid = someGrid();
            if (!grid)
                return "no grid to copy";
            grid->selectAll();
            grid->copySelection();
            // Waits for the copying to end, so that it doesn't run on into a step that changes the
            // report.
            GridWork::instance().wait();
            return "copy " + grid->objectName().toStdString();
        }
        case 12:
        case 13: {
            // Open, bring to the front or close an information window.
            const std::vector<QWidget*> all = windows();
            // Starts at 1 to spare the main window, whose closing ends the viewer and belongs to
            // restartViewer().
            QWidget* window = all[static_cast<std::size_t>(number(1, static_cast<int>(all.size()) - 1))];
            if (window->isVisible() && number(0, 1)) {
                window->close();
                return "close " + window->objectName().toStdString();
            }
            // The check after the step demands a comparison behind every visible changes window,
            // so it isn't shown without one. The other windows need a report instead.
            if (window == ChangesDlg && !forms->session().comparison())
                return "no changes to show";
            if (window != ChangesDlg && !forms->session().hasReport())
                return "no report for " + window->objectName().toStdString();
            window->show();
            window->raise();
            window->activateWindow();
            // Makes the window active at once, without waiting for the window system, so that the
            // focus and the key below reach it.
            QApplication::setActiveWindow(window);
            QCoreApplication::processEvents();
            // Takes the first selector of the window, if there is one, and moves it by an entry,
            // so the labels have to follow a new choice.
            if (auto* selector = window->findChild<Selector*>(); selector && selector->entryCount() > 1) {
                selector->setFocus();
                QTest::keyClick(selector, number(0, 1) ? Qt::Key_Down : Qt::Key_Up);
            }
            return "use " + window->objectName().toStdString();
        }
        case 14: {
            mayFail = true;
            // A refused start leaves no reading to wait for, so the step ends there. One file in
            // five is a broken one.
            if (!MainDlg->BeginCompare(number(0, 4) == 0 ? pick(broken) : pick(sound)))
                return "no compare now";
            test::WaitForTheReading(60000);
            return "compare";
        }
        case 15: {
            // An editor saves another turn over the open file.
            if (MainDlg->reportPath() != working)
                return "the open file is no working copy";
            mayFail = true;
            // The new contents are prepared under another name beside the open file, in the same
            // folder, so that one of the two ways below can move them into place by a rename.
            const QString next = folder.filePath(QStringLiteral("working copy.new"));
            QFile::remove(next);
            QFile::copy(pick(sound), next);
            // Editors save in two ways and the viewer has to notice both: a finished file renamed
            // over the old one, so the path leads to a different file, or the same file cut to
            // nothing and written again.
            if (number(0, 1)) {
                ::rename(QFile::encodeName(next).constData(), QFile::encodeName(working).constData());
            } else {
                QFile in(next);
                QFile out(working);
                if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly | QIODevice::Truncate))
                    out.write(in.readAll());
            }
            (void)QTest::qWaitFor([] { return Control<QWidget>(MainDlg, "ReloadBar")->isVisible(); }, 2000);
            // The wait for the reload bar expects nothing: the step goes on after two seconds at
            // most, whether the bar came up or not.
            return "overwrite the open file";
        }
        case 16: {
            mayFail = true;
            // False means that no reading was begun, so there is nothing to wait for.
            if (!MainDlg->ReloadReport())
                return "no reload now";
            test::WaitForTheReading(60000);
            return "reload";
        }
        case 18: {
            // Another turn of the open report's folder.
            mayFail = true;
            const char* items[] = {"TurnPrevious", "TurnNext", "TurnFirst", "TurnLast"};
            auto* item = Control<QAction>(MainDlg, items[number(0, 3)]);
            // Which of these can be used depends on the open report and the turns found beside it,
            // so a disabled one ends the step without a wait.
            if (!item->isEnabled())
                return "no " + item->objectName().toStdString() + " now";
            item->trigger();
            test::WaitForTheReading(60000);
            return item->objectName().toStdString();
        }
        case 19: {
            // The history window: opened, its metric switched, an empire's
            // check box turned, the change since the previous turn.
            if (!forms->session().hasReport())
                return "no history without a report";
            // The window is opened in a step of its own, so its controls are used from a later
            // step on, after the general check has passed.
            if (!HistoryDlg->isVisible()) {
                Control<QAction>(MainDlg, "ReportsHistory")->trigger();
                return "open the history";
            }
            auto* metric = Control<QComboBox>(HistoryDlg, "HistoryMetric");
            auto* empires = Control<QListWidget>(HistoryDlg, "HistoryEmpires");
            switch (number(0, 2)) {
            case 0:
                // An empty list of metrics would give the range 0 to -1, so it is left alone; the
                // same holds for the empires below.
                if (metric->count() > 0)
                    metric->setCurrentIndex(number(0, metric->count() - 1));
                return "history metric " + metric->currentText().toStdString();
            case 1:
                if (empires->count() > 0) {
                    QListWidgetItem* empire = empires->item(number(0, empires->count() - 1));
                    empire->setCheckState(empire->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
                }
                return "history empire checked or not";
            default: {
                auto* change = Control<QCheckBox>(HistoryDlg, "HistoryChange");
                change->setChecked(!change->isChecked());
                return "history change since the previous turn";
            }
            }
        }
        case 20: {
            // The upper bound of the draw below must be kept in step with this list: nine names,
            // drawn as 0 to 8.
            const char* items[] = {"ColourByOwner",    "ColourByRelation",  "ColourByPopulation",
                                   "ColourByIndustry", "ColourByResources", "ColourByLastSeen",
                                   "ViewLastKnown",    "ViewDarkMap",       "ViewSafeColours"};
            auto* item = Control<QAction>(MainDlg, items[number(0, 8)]);
            if (!item->isEnabled())
                return "no " + item->objectName().toStdString() + " now";
            item->trigger();
            return item->objectName().toStdString();
        }
        case 21: {
            // A relation or a note, markup among them, kept in the game's data.
            GameData* data = MainDlg->mapLayers()->gameData();
            // Besides the need for a game, this keeps the picks below from drawing out of an empty
            // list.
            if (!data->hasGame() || report.Empires.empty() || report.Systems.empty())
                return "no game for relations and notes";
            if (number(0, 1)) {
                const QString empire = DisplayText(pick(report.Empires).Name, report.TextIsUtf8);
                // The cast doesn't check its number, so the range drawn has to match the values
                // that Relation defines.
                data->setRelation(empire, static_cast<Relation>(number(0, 3)));
                return "relation to " + empire.toStdString();
            }
            const QString system = DisplayText(pick(report.Systems).Name, report.TextIsUtf8);
            // One note in three is an empty text, so notes are emptied as well as written in the
            // course of a run.
            data->setNote(system, number(0, 2) == 0 ? QString() : QStringLiteral("<b>note</b> %1").arg(number(0, 99)));
            return "note on " + system.toStdString();
        }
        case 22: {
            if (!forms->session().hasReport())
                return "no map to export";
            const bool svg = number(0, 1);
            const QString image = folder.filePath(svg ? QStringLiteral("map.svg") : QStringLiteral("map.png"));
            // The whole map now and then (at a zoom where it is too large, a
            // box says so), else the part shown.
            mayFail = true;
            MainDlg->mapLayers()->exportMap(image, number(0, 5) == 0, svg);
            return svg ? "export the map as SVG" : "export the map as PNG";
        }
        case 23:
            return walkTheMapList();
        case 24:
            return travelTheMap();
        default: {
            auto* item = Control<QAction>(MainDlg, number(0, 1) ? "ViewChanges" : "ViewNames");
            // The name returned is the same whether the item was switched or found disabled.
            if (item->isEnabled())
                item->setChecked(!item->isChecked());
            return "toggle " + item->objectName().toStdString();
        }
        }
    }

    /// The map as a list: shown or hidden, or a row chosen by Enter or a
    /// double click, after which the selection is the row's system and the
    /// list stands around it.
    std::string walkTheMapList()
    {
        auto* item = Control<QAction>(MainDlg, "ViewMapList");
        MapList* list = MainDlg->mapLayers()->mapList();
        StringGrid* grid = list->list();
        // A hidden list is shown first. A shown one is hidden one time in four and otherwise gets
        // a row chosen, so the list stays open for several walks.
        if (!item->isChecked() || number(0, 3) == 0) {
            item->trigger();
            QCoreApplication::processEvents();
            EXPECT_EQ(list->dock()->isHidden(), !item->isChecked());
            // The title row comes on top of one row for each system the list knows. This has to
            // hold after hiding too.
            EXPECT_EQ(grid->rowCount(), 1 + static_cast<int>(list->rowSystems().size()));
            return item->isChecked() ? "show the map list" : "hide the map list";
        }
        if (!forms->session().hasReport() || grid->shownRowCount() == 0)
            return "no row in the map list";
        // The dock may lie behind another one in the same tab group, where its grid would get no
        // mouse or focus.
        list->dock()->raise();
        const int shown = number(0, grid->shownRowCount() - 1);
        // Two ways of counting meet here: shown is the place among the rows on screen, row the
        // grid's own number, which differs once the grid is sorted or filtered. Cells and systems
        // go by row, the model by the place shown.
        const int row = grid->shownRow(shown);
        if (row < 1 || static_cast<std::size_t>(row) > list->rowSystems().size()) {
            ADD_FAILURE() << "row " << row << " of the map list has no system; it knows " << list->rowSystems().size();
            return "a row of the map list without a system";
        }
        // Grid row 0 is the title, so row 1 belongs to entry 0. The system and its name are taken
        // before the press, because the press rebuilds the list around another system.
        const std::size_t system = list->rowSystems()[static_cast<std::size_t>(row) - 1];
        const std::string name(forms->session().report().Systems[system].Name);
        // The model counts the title row as well: the fifth row shown, place 4, has the index 5.
        const QModelIndex index = grid->model()->index(shown + 1, 0);
        const bool enter = number(0, 1) == 1;
        if (enter) {
            grid->setFocus();
            grid->setCurrentIndex(index);
            QTest::keyClick(grid, Qt::Key_Return);
        } else {
            // Scrolled into view first, as the rectangle of a row outside the view gives no point
            // that could be clicked.
            grid->scrollTo(index);
            const QPoint at = grid->visualRect(index).center();
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(Control<Selector>(MainDlg, "SystemSelector")->selectedBytes(), name);
        expectTheListStandsAround(system);
        return (enter ? "Enter on " : "double click on ") + name + " in the map list";
    }

    /// Ctrl and an arrow key on the focused map: another system selected and
    /// said in the map's accessible name, or a message that none lies there.
    std::string travelTheMap()
    {
        auto* pane = Control<QAbstractScrollArea>(MainDlg, "ScrollBox1");
        auto* systems = Control<Selector>(MainDlg, "SystemSelector");
        const Qt::Key keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right};
        const char* names[] = {"up", "down", "left", "right"};
        const int key = number(0, 3);
        const std::string step = std::string("Ctrl+") + names[key] + " on the map";
        const std::string before = systems->selectedBytes();
        // Emptied so that a message found afterwards was caused by this key and not by an earlier
        // step.
        MainDlg->statusBar()->clearMessage();
        pane->setFocus();
        QTest::keyClick(pane, keys[key], Qt::ControlModifier);
        QCoreApplication::processEvents();
        const ReportSession& session = forms->session();
        // Without a report there is neither a selection nor a message to judge.
        if (!session.hasReport())
            return step;
        const std::string after = systems->selectedBytes();
        // The same selection as before is taken to mean that nothing lies that way, and then the
        // status bar has to say so; silence would leave the user guessing.
        if (after == before) {
            EXPECT_FALSE(MainDlg->statusBar()->currentMessage().isEmpty()) << "no system selected and no message";
            return step + ": none that way";
        }
        const Report& report = session.report();
        const QString said =
            QAccessible::queryAccessibleInterface(Control<MapArea>(MainDlg, "MapArea"))->text(QAccessible::Name);
        EXPECT_TRUE(said.contains(DisplayText(after, report.TextIsUtf8))) << said.toStdString();
        // The list, when shown, stands around the system (known by its
        // name when no other system has it).
        std::vector<std::size_t> named;
        // The selector gives a name, not an index. When several systems bear it, the one chosen
        // can't be told from here, so the list is checked only for a name that occurs once.
        for (std::size_t i = 0; i < report.Systems.size(); ++i) {
            if (report.Systems[i].Name == after)
                named.push_back(i);
        }
        if (named.size() == 1 && !MainDlg->mapLayers()->mapList()->dock()->isHidden())
            expectTheListStandsAround(named.front());
        return step + " to " + after;
    }

    /// The map list is measured from the system: each row's distance is
    /// the row's system's from it, nearest first, and the system itself is
    /// not listed.
    void expectTheListStandsAround(std::size_t from)
    {
        // The assertions below leave the function on failure, which Google Test allows only where
        // nothing is returned; hence the void.
        MapList* list = MainDlg->mapLayers()->mapList();
        const StringGrid* grid = list->list();
        const std::vector<std::size_t>& rows = list->rowSystems();
        ASSERT_EQ(grid->rowCount(), 1 + static_cast<int>(rows.size()));
        // The places are worked out again from the report, so the list is measured against the
        // model and not against its own numbers.
        const SystemPlaces places(forms->session().report());
        const std::optional<ReportPoint> at = places.place(from);
        ASSERT_TRUE(at) << "a system of the list has no place";
        // The system itself is left out of the count. The subtraction can't wrap, since the line
        // above made sure that this system has a place.
        EXPECT_LE(rows.size(), std::min(MapList::Shown, places.size() - 1));
        double last = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_NE(rows[i], from) << "the system the list stands around is its row " << i + 1;
            const std::optional<ReportPoint> place = places.place(rows[i]);
            ASSERT_TRUE(place) << "row " << i + 1 << " of the map list has no place";
            const double distance = std::hypot(place->x - at->x, place->y - at->y);
            // Column 2 is the distance, and entry i stands in grid row i + 1 below the titles.
            EXPECT_EQ(grid->cellText(2, static_cast<int>(i) + 1), QString::fromStdString(DistanceText(distance)))
                << "row " << i + 1;
            // Compares the unrounded distances, so two rows with the same text still have to be in
            // order. Equal distances pass: 5, 5, 6.4 is accepted, 5, 6.4, 5 is not.
            EXPECT_GE(distance, last) << "row " << i + 1 << " lies nearer than the one before";
            last = distance;
        }
    }

    /// Ends the viewer as the user does, and starts it again in German or
    /// English with the translators the program installs for that language;
    /// opens a report after it now and then.
    std::string restartViewer(bool& mayFail)
    {
        german = number(0, 1) == 1;
        // The order matters: the old windows go first, then the environment and the translators
        // change, and then the new viewer is built, so that its windows are made with the new
        // language in place.
        MainDlg->close();
        forms.reset();
        qputenv("LANGUAGE", german ? "de" : "");
        // As the test command sets it, so that LANGUAGE counts.
        qputenv("LC_ALL", "C.UTF-8");
        // Reads the variables set just above and returns the language chosen, so a missing German
        // translation is noticed here and not later at a menu title.
        EXPECT_EQ(InstallTranslations(QCoreApplication::instance()),
                  german ? QStringLiteral("de") : QStringLiteral("en"));
        restart();
        // A new main window starts with a size of its own, so it gets the one from SetUp again.
        MainDlg->resize(900, 650);
        QCoreApplication::processEvents();
        std::string step = german ? "restart in German" : "restart in English";
        if (number(0, 1)) {
            // Set because this step now contains an opening, which may bring an error box like any
            // other.
            mayFail = true;
            const QString& path = pick(sound);
            MainDlg->OpenReport(path);
            step += ", open " + QFileInfo(path).fileName().toStdString();
        }
        return step;
    }

    /// Every visible window shows the open report: the caption, the
    /// selectors' entries and the labels of the selected entries agree with
    /// the model.
    void expectTheWindowsShowTheReport()
    {
        const ReportSession& session = forms->session();
        const Report& report = session.report();
        // The language of the last start.
        EXPECT_EQ(Control<QMenu>(MainDlg, "File1")->title(),
                  german ? QStringLiteral("&Datei") : QStringLiteral("&File"));
        if (!session.hasReport()) {
            EXPECT_EQ(MainDlg->windowTitle(),
                      QCoreApplication::translate("karvel::TMainDlg", "Karvel - No Report Loaded"));
            return;
        }
        const bool utf8 = report.TextIsUtf8;
        // The three values are put in by one call, in a single pass. A name that itself contains
        // "%3" therefore stays as it is, where chained calls would fill it in.
        QString caption = QCoreApplication::translate("karvel::TMainDlg", "Karvel : %1 - %2 - Turn %3")
                              .arg(DisplayText(report.GameName, utf8), DisplayText(report.RaceName, utf8),
                                   DisplayText(report.TurnNumber, utf8));
        // Qt reads "[*]" in a window title as the mark for unsaved changes and a doubled one as
        // plain text, so a game called "a[*]b" is expected as "a[*][*]b".
        caption.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
        EXPECT_EQ(MainDlg->windowTitle(), caption);
        // Both windows name their empire controls alike, so one body serves for the two. A hidden
        // window is passed over, as it needn't be up to date.
        for (QWidget* window : {static_cast<QWidget*>(MainDlg), static_cast<QWidget*>(EmpireInfoDlg)}) {
            if (!window->isVisible())
                continue;
            auto* empires = Control<Selector>(window, "EmpireSelector");
            EXPECT_EQ(empires->entryCount(), static_cast<int>(report.Empires.size()))
                << window->objectName().toStdString();
            // With no empire selected there is no label to compare, and just the number of entries
            // counts.
            if (const TEmpire* empire = SelectedEmpire(empires, report, NameIndex(report))) {
                EXPECT_EQ(LabelText(window, "DriveTech"), DisplayText(empire->Drive, utf8))
                    << window->objectName().toStdString();
            }
        }
        for (QWidget* window : {static_cast<QWidget*>(MainDlg), static_cast<QWidget*>(SystemInfoDlg)}) {
            if (!window->isVisible())
                continue;
            auto* systems = Control<Selector>(window, "SystemSelector");
            EXPECT_EQ(systems->entryCount(), static_cast<int>(report.Systems.size()))
                << window->objectName().toStdString();
            const std::string selected = systems->selectedBytes();
            const TSystem* system = nullptr;
            // Runs to the end without a break, so when several systems share the name, the last of
            // them is the one whose owner is expected.
            for (const TSystem& each : report.Systems) {
                if (each.Name == selected)
                    system = &each;
            }
            if (system) {
                EXPECT_EQ(LabelText(window, "Owner"), DisplayText(system->Owner, utf8))
                    << window->objectName().toStdString();
            }
        }
        if (ShipTypeInfoDlg->isVisible()) {
            EXPECT_EQ(Control<Selector>(ShipTypeInfoDlg, "ShipTypeSelector")->entryCount(),
                      static_cast<int>(report.ShipTypes.size()));
        }
        if (GameInfoDlg->isVisible()) {
            EXPECT_EQ(LabelText(GameInfoDlg, "GameName"), DisplayText(report.GameName, utf8));
        }
        if (GroupsInfoDlg->isVisible()) {
            const auto* groups = Control<StringGrid>(GroupsInfoDlg, "GroupGrid");
            // The grid has its title row even when the report lists no groups, hence the 1.
            EXPECT_EQ(groups->rowCount(), 1 + static_cast<int>(report.Groups.size()));
        }
        if (ChangesDlg->isVisible()) {
            // A visible changes window shows the session's comparison.
            EXPECT_TRUE(session.comparison() != nullptr);
            const QString title = QCoreApplication::translate("karvel::TChangesDlg", "Changes: turn %1 to %2");
            // Compares the part before the first turn number, "Changes: turn " in English. Cutting
            // at the placeholder makes the check work for a translated title too.
            EXPECT_TRUE(ChangesDlg->windowTitle().startsWith(title.left(title.indexOf(QLatin1String("%1")))))
                << ChangesDlg->windowTitle().toStdString();
        }
    }

    QTemporaryDir folder;
    QStringList sound, broken;
    QString working;
    // The engine's numbers are fixed by the C++ standard, but the way the distributions map them
    // to a range is not, so a seed repeats a run only with the same standard library. A draw
    // added, removed or moved changes the steps after it.
    std::mt19937 random;
    /// The environment's language and locale at the start.
    QByteArray language, locale;
    /// Whether the viewer was last started in German.
    bool german = false;
};

TEST_F(RandomUserTest, EveryWindowShowsTheOpenReportAfterEveryStep)
{
    const unsigned long seed = environmentNumber("KARVEL_RANDOM_USER_SEED", 20261221);
    const unsigned long steps = environmentNumber("KARVEL_RANDOM_USER_STEPS", DefaultSteps);
    // SetUp makes no draw of its own, so from here on the run follows from the seed.
    random.seed(static_cast<std::mt19937::result_type>(seed));
    // Measured once the viewer is up. The two memory figures are printed for comparison and decide
    // nothing.
    const long residentAtStart = ResidentKilobytes();
    QElapsedTimer clock;
    clock.start();
    unsigned long done = 0;
    for (; done < steps; ++done) {
        // Boxes from earlier steps are dropped, so those judged below belong to this one.
        errors.clear();
        bool mayFail = false;
        const std::string action = act(mayFail);
        QCoreApplication::processEvents();
        // Can be set just now because it quotes the action's name. Checks that fail inside act()
        // therefore come without this trace; the line printed at the end names their step.
        SCOPED_TRACE("seed " + std::to_string(seed) + ", step " + std::to_string(done) + ": " + action);
        if (!mayFail) {
            EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        } else {
            // One box at most, and one that says what went wrong.
            EXPECT_LE(errors.size(), 1) << errors.join(QLatin1Char('\n')).toStdString();
            // A C++ type name in the message would mean that the raw text of an exception reached
            // the user.
            for (const QString& error : errors)
                EXPECT_FALSE(error.contains(QStringLiteral("std::"))) << error.toStdString();
        }
        expectTheWindowsShowTheReport();
        // Covers the checks made within act() as well as those here. Going on after a failure
        // would bury the first cause under the ones that follow from it.
        if (HasFailure()) {
            // Steps are counted from 0, so a replay needs one more than the number of the failed
            // step: a failure at step 41 takes 42 steps to reach.
            std::printf("[ random user ] failed at step %lu (%s) of seed %lu; replay with KARVEL_RANDOM_USER_SEED=%lu "
                        "KARVEL_RANDOM_USER_STEPS=%lu\n",
                        done, action.c_str(), seed, seed, done + 1);
            break;
        }
    }
    // The lower bound used in the division below keeps a run of no steps, or one too short to
    // measure, from dividing by zero.
    const double seconds = static_cast<double>(clock.elapsed()) / 1000.0;
    std::printf("[ random user ] seed %lu: %lu steps in %.1f s, %.1f steps a second; resident memory %ld kB at the "
                "start, %ld kB at the end\n",
                seed, done, seconds, static_cast<double>(done) / std::max(seconds, 0.001), residentAtStart,
                ResidentKilobytes());
}

} // namespace
