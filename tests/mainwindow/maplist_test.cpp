// The map as a list in the main window (the systems nearest the selected
// one, or the pane's centre, with their owners, distances, directions and
// turns; Enter and a double click select and centre) and travelling the map
// with Ctrl and the arrow keys, said to a screen reader.
#include "core/map/starmap.h"
#include "mainwindow/mapexplorer.h"
#include "mainwindow/maplayers.h"
#include "mainwindow/maplist.h"
#include "session/displaytext.h"
#include "session/reportsession.h"
#include "support/viewerfixture.h"
#include "widgets/maparea.h"
#include "widgets/selector.h"
#include "widgets/stringgrid.h"

#include <QAccessible>
#include <QAction>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

using namespace karvel;

namespace {

struct Place {
    std::string name;
    double x = 0, y = 0;
};

/// A report of the race Zorgs whose first system, Home, is its own (and
/// last in the report's list) and the others unknown, at the places given (written with two decimals); its
/// designs move 2.50 and 7.25 a turn.
QString writeReport(const QString& path, const std::vector<Place>& places)
{
    QByteArray text = "Rizad Vantor turn report for the map list tests\n\n"
                      "  Rizad Vantor game beta report for Zorgs, turn 3\n\n"
                      "Size: 100.0\n\n"
                      "Your Ship Types\n"
                      " Name  Drive  Attacks  Weapon  Shield  Cargo  Mass  Speed  Def   Built  Exist\n"
                      " ----  -----  -------  ------  ------  -----  ----  -----  ----  -----  -----\n"
                      " Slow  1.00   0        0.00    0.00    0.00   1.00  2.50   0.00  1      1\n"
                      " Fast  1.00   0        0.00    0.00    0.00   1.00  7.25   0.00  1      1\n\n";
    auto number = [](double value) { return QByteArray::number(value, 'f', 2); };
    const QByteArray home = places.front().name.c_str();
    const QByteArray row = home + "  1   " + number(places.front().x) + "  " + number(places.front().y)
        + "  1000.00  1000.00  900.00  9.50  Drive  4.00  12.00  3.00\n";
    text += "Your Systems\n"
            " Name  ID  X     Y     Size     Pop      Ind     Res   Prod   Col   Cap    Mat\n"
            " ----  --  ----  ----  -------  -------  ------  ----  -----  ----  -----  ----\n "
        + row + "\n";
    text += "Unknown Systems\n Name  X  Y\n ----  -  -\n";
    for (std::size_t i = 1; i < places.size(); ++i)
        text += " " + QByteArray::fromStdString(places[i].name) + "  " + number(places[i].x) + "  "
            + number(places[i].y) + "\n";
    text += "\nFull Report on System " + home
        + " (Zorgs)\n\n"
          "Name  ID  X     Y     Size     Pop      Ind     Res   Prod   Col   Cap    Mat\n"
          "----  --  ----  ----  -------  -------  ------  ----  -----  ----  -----  ----\n"
        + row;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
}

class MapListTest : public test::ViewerTest {
protected:
    MapArea* map() const { return MainDlg->findChild<MapArea*>(QStringLiteral("MapArea")); }
    QScrollArea* scrollBox() const { return MainDlg->findChild<QScrollArea*>(QStringLiteral("ScrollBox1")); }
    Selector* systems() const { return MainDlg->findChild<Selector*>(QStringLiteral("SystemSelector")); }
    MapList* mapList() const { return MainDlg->mapLayers()->mapList(); }
    StringGrid* grid() const { return mapList()->list(); }
    const Report& report() const { return forms->session().report(); }

    void open(const std::vector<Place>& places)
    {
        MainDlg->resize(900, 700);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(MainDlg));
        ASSERT_TRUE(MainDlg->OpenReport(writeReport(dir.filePath(QStringLiteral("beta.txt")), places)));
        QCoreApplication::processEvents();
        // Zoomed in, so that the map can be centred anywhere.
        map()->setZoom(4);
        QCoreApplication::processEvents();
        ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    }
    std::size_t indexOf(std::string_view name) const
    {
        for (std::size_t i = 0; i < report().Systems.size(); ++i) {
            if (report().Systems[i].Name == name)
                return i;
        }
        ADD_FAILURE() << "no system " << name;
        return 0;
    }
    /// The map point of a place in report units.
    MapPointF mapPoint(double x, double y) const
    {
        const double centre = forms->session().layout().center;
        return MapPointF{x * MapScale + centre + 0.5, y * MapScale + centre + 0.5};
    }
    /// Whether the pane's centre lies on the system's dot.
    bool centredOn(std::string_view name) const
    {
        const TSystem& system = report().Systems[indexOf(name)];
        const MapPointF at = mapPoint(std::stod(std::string(system.X)), std::stod(std::string(system.Y)));
        const MapPointF centre = map()->centre();
        return std::abs(centre.x - at.x) <= 1 && std::abs(centre.y - at.y) <= 1;
    }
    /// The grid's rows as shown, each its cells joined by " | ".
    QStringList rows(bool directions = true) const
    {
        QStringList out;
        for (int i = 0; i < grid()->shownRowCount(); ++i) {
            const int row = grid()->shownRow(i);
            QStringList cells;
            for (int column = 0; column < grid()->columnCount(); ++column) {
                if (directions || column != 3)
                    cells.append(grid()->cellText(column, row));
            }
            out.append(cells.join(QStringLiteral(" | ")));
        }
        return out;
    }
    /// The rows the test's own arithmetic expects around a system: the
    /// others by their distance (ties in list order), the first 50; the
    /// directions from the table given, else none.
    QStringList expectedAround(std::string_view name, const std::map<std::string, QString>* directions) const
    {
        const std::size_t from = indexOf(name);
        const double x0 = std::stod(std::string(report().Systems[from].X));
        const double y0 = std::stod(std::string(report().Systems[from].Y));
        std::vector<std::pair<double, std::size_t>> others;
        for (std::size_t i = 0; i < report().Systems.size(); ++i) {
            if (i != from)
                others.emplace_back(std::hypot(std::stod(std::string(report().Systems[i].X)) - x0,
                                               std::stod(std::string(report().Systems[i].Y)) - y0),
                                    i);
        }
        std::sort(others.begin(), others.end());
        QStringList out;
        for (std::size_t k = 0; k < std::min<std::size_t>(50, others.size()); ++k) {
            const auto& [distance, i] = others[k];
            const TSystem& system = report().Systems[i];
            const std::string own(system.Name);
            // The fastest design, 7.25 a turn, over the distance in hundredths.
            const double turns = std::ceil(std::round(distance * 100) / 725 - 1e-9);
            QStringList cells{DisplayText(system.Name, false), DisplayText(system.Owner, false),
                              QString::number(distance, 'f', 2), QString::number(turns)};
            if (directions) {
                const auto direction = directions->find(own);
                cells.insert(3, direction == directions->end() ? QStringLiteral("?") : direction->second);
            }
            out.append(cells.join(QStringLiteral(" | ")));
        }
        return out;
    }
    void pressIn(QWidget* widget, Qt::Key key)
    {
        widget->setFocus();
        QTest::keyClick(widget, key);
        QCoreApplication::processEvents();
    }

    QTemporaryDir dir;
};

TEST_F(MapListTest, TheSystemsNearestTheSelectedOneOrThePaneCentreAndEnterOrADoubleClickTravels)
{
    auto* item = MainDlg->findChild<QAction*>(QStringLiteral("ViewMapList"));
    auto* dock = MainDlg->findChild<QDockWidget*>(QStringLiteral("MapList"));
    ASSERT_TRUE(item && dock);
    EXPECT_EQ(item->text(), QStringLiteral("Map as Li&st"));
    EXPECT_EQ(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
    EXPECT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked());
    EXPECT_TRUE(dock->isHidden());

    // Home in the middle; three rings of systems at known bearings (degrees
    // clockwise from north), each well inside its sector; two equally far.
    const char* const compass[] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
    std::vector<Place> places{{"Home", 0, 0}};
    std::map<std::string, QString> directions{{"Home", QStringLiteral("?")}};
    for (const double radius : {3.0, 7.5, 11.0}) {
        for (int sector = 0; sector < 8; ++sector) {
            for (const int off : {-15, -5, 5, 15}) {
                const double bearing = (sector * 45 + off) * std::numbers::pi / 180;
                const std::string name = "P" + std::to_string(sector) + "_" + std::to_string(off + 15) + "_"
                    + std::to_string(static_cast<int>(radius * 10));
                places.push_back({name, radius * std::sin(bearing), -radius * std::cos(bearing)});
                directions[name] = QLatin1String(compass[sector]);
            }
        }
    }
    places.push_back({"TieFirst", 3, 4}); // both 5 away, south-east
    places.push_back({"TieSecond", 4, 3});
    directions["TieFirst"] = directions["TieSecond"] = QStringLiteral("SE");
    // Beside Home, south: the nearest to it.
    places.insert(places.begin() + 1, Place{"Beside", 0, 0.5});
    directions["Beside"] = QStringLiteral("S");
    open(places);

    // Nothing selected: around the pane's centre, and once the map comes
    // to rest on Home, around it.
    systems()->setSelectedIndex(-1);
    item->trigger();
    EXPECT_TRUE(dock->isVisible());
    EXPECT_TRUE(item->isChecked());
    ASSERT_EQ(grid()->shownRowCount(), 50);
    QCoreApplication::processEvents();
    map()->centreOn(mapPoint(0, 0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid()->cellText(0, grid()->shownRow(0)) == QLatin1String("Home"); }));
    auto* from = MainDlg->findChild<QLabel*>(QStringLiteral("MapListFrom"));
    ASSERT_NE(from, nullptr);
    EXPECT_TRUE(from->text().contains(QStringLiteral("centre"))) << from->text().toStdString();
    EXPECT_TRUE(MainDlg->findChild<QLabel*>(QStringLiteral("MapListDesign"))->text().contains(QStringLiteral("Fast")));
    QStringList titles;
    for (int column = 0; column < grid()->columnCount(); ++column)
        titles.append(grid()->cellText(column, 0));
    EXPECT_EQ(titles,
              (QStringList{QStringLiteral("System"), QStringLiteral("Owner"), QStringLiteral("Distance"),
                           QStringLiteral("Direction"), QStringLiteral("Turns")}));

    // Home selected: its 50 nearest, the tie in list order.
    ASSERT_TRUE(MainDlg->mapExplorer()->find(QStringLiteral("Home")));
    const QStringList aroundHome = expectedAround("Home", &directions);
    EXPECT_EQ(rows(), aroundHome);
    const auto tie = std::find_if(aroundHome.begin(), aroundHome.end(),
                                  [](const QString& row) { return row.startsWith(QStringLiteral("Tie")); });
    ASSERT_NE(tie, aroundHome.end());
    EXPECT_TRUE(tie->startsWith(QStringLiteral("TieFirst | Unknown | 5.00 | SE | 1"))) << tie->toStdString();
    EXPECT_TRUE(rows().front().startsWith(QStringLiteral("Beside | Unknown | 0.50 | S | 1")));
    // As a screen reader reads it: a table whose cells are those texts.
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(grid())->tableInterface();
    ASSERT_NE(table, nullptr);
    // The body's rows follow the title row, each cell its text.
    ASSERT_EQ(table->rowCount(), 51);
    QStringList read;
    for (int row = 1; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column)
            cells.append(table->cellAt(row, column)->text(QAccessible::Name));
        read.append(cells.join(QStringLiteral(" | ")));
    }
    EXPECT_EQ(read, aroundHome);

    // Enter on the fifth row: its system selected, the map centred on it,
    // and the list around it.
    const QString fifth = grid()->cellText(0, grid()->shownRow(4));
    grid()->setCurrentIndex(grid()->model()->index(5, 0));
    pressIn(grid(), Qt::Key_Return);
    EXPECT_EQ(QString::fromStdString(systems()->selectedBytes()), fifth);
    EXPECT_TRUE(centredOn(fifth.toStdString()));
    EXPECT_TRUE(from->text().contains(fifth));
    EXPECT_EQ(rows(false), expectedAround(fifth.toStdString(), nullptr));
    EXPECT_TRUE(grid()->hasFocus());

    // A double click on the third row.
    const QString third = grid()->cellText(0, grid()->shownRow(2));
    const QRect cell = grid()->visualRect(grid()->model()->index(3, 0));
    // As a user's double click comes: a click, then the second press.
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    QCoreApplication::processEvents();
    EXPECT_EQ(QString::fromStdString(systems()->selectedBytes()), third);
    EXPECT_TRUE(centredOn(third.toStdString()));
    EXPECT_EQ(rows(false), expectedAround(third.toStdString(), nullptr));

    // Beside the map, tabbed with the map layers' docks.
    auto* notes = MainDlg->findChild<QDockWidget*>(QStringLiteral("NotesDock"));
    notes->show();
    EXPECT_EQ(MainDlg->dockWidgetArea(dock), Qt::RightDockWidgetArea);
    EXPECT_TRUE(MainDlg->tabifiedDockWidgets(dock).contains(notes));
    notes->hide();

    // Ctrl+L hides it again.
    item->trigger();
    EXPECT_TRUE(dock->isHidden());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MapListTest, CtrlAndAnArrowSelectsTheNearestSystemThatWay)
{
    open({{"Home", 0, 0},
          {"North", 0, -5},
          {"FarNorth", 1, -8},
          {"East", 6, 0},
          {"WestEarlier", -4, -1},
          {"WestLater", -4, 1},
          {"Edge", 10, -4}});
    const struct {
        const char* start;
        Qt::Key key;
        const char* picked; ///< none: nothing lies that way
    } cases[] = {
        {"Home", Qt::Key_Up, "North"},
        {"North", Qt::Key_Up, "FarNorth"},
        {"FarNorth", Qt::Key_Down, "North"},
        {"Home", Qt::Key_Right, "East"},
        {"Home", Qt::Key_Left, "WestLater"}, // two equally near: the later
        {"East", Qt::Key_Left, "Home"},
        {"East", Qt::Key_Up, "Edge"}, // on the cone's edge, 45 degrees
        {"Home", Qt::Key_Down, nullptr},
        {"Edge", Qt::Key_Right, nullptr},
        {"WestEarlier", Qt::Key_Down, "WestLater"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " key " + std::to_string(c.key));
        ASSERT_TRUE(MainDlg->mapExplorer()->find(QLatin1String(c.start)));
        scrollBox()->setFocus();
        QTest::keyClick(scrollBox(), c.key, Qt::ControlModifier);
        const std::string_view picked = c.picked ? c.picked : c.start;
        EXPECT_EQ(systems()->selectedBytes(), picked);
        EXPECT_TRUE(centredOn(picked));
        // A screen reader hears the map's name, which names the system.
        const QString name = QAccessible::queryAccessibleInterface(map())->text(QAccessible::Name);
        EXPECT_TRUE(name.contains(QLatin1String(picked.data()))) << name.toStdString();
        if (!c.picked) {
            EXPECT_TRUE(MainDlg->statusBar()->currentMessage().startsWith(QStringLiteral("No system lies to the")));
        }
    }

    // Nothing selected: from the pane's centre, here between Home and East.
    ASSERT_TRUE(MainDlg->OpenReport(dir.filePath(QStringLiteral("beta.txt"))));
    QCoreApplication::processEvents();
    map()->setZoom(4);
    QCoreApplication::processEvents();
    systems()->setSelectedIndex(-1);
    map()->centreOn(mapPoint(3.5, 0));
    scrollBox()->setFocus();
    QTest::keyClick(scrollBox(), Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(systems()->selectedBytes(), "Home");
    // Arrows alone still pan.
    const MapPointF before = map()->centre();
    QTest::keyClick(scrollBox(), Qt::Key_Right);
    EXPECT_GT(map()->centre().x, before.x);
    EXPECT_EQ(systems()->selectedBytes(), "Home");
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

} // namespace
