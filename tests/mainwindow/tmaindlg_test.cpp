// The main window with the real information windows: lifecycle, opening
// reports, failed openings, the map click, the fixed tabs and the menus.
#include "dialogs/taboutbox.h"
#include "dialogs/tempireinfodlg.h"
#include "dialogs/tgameinfodlg.h"
#include "dialogs/tshiptypeinfodlg.h"
#include "dialogs/tsysteminfodlg.h"
#include "mainwindow/forms.h"
#include "mainwindow/tmaindlg.h"
#include "support/viewerfixture.h"
#include "widgets/errorbox.h"
#include "widgets/maparea.h"
#include "widgets/selector.h"
#include "widgets/stringgrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include <memory>

using namespace karvel;

namespace {

// KARVEL_TEST_DATA has to be a macro holding a string literal: the compiler joins it to "/ui/"
// before QStringLiteral sees it, so a QString variable could not stand in its place.
QString fixture(const char* name)
{
    return QStringLiteral(KARVEL_TEST_DATA "/ui/") + QLatin1String(name);
}

// The tests drive the real main window through its object names, so renaming a widget or an action
// in the form breaks them at run time, not when they are compiled. Reports go in through
// OpenReport, messages come out in the inherited errors list, and the helpers below read back what
// the user would see.
class MainWindowTest : public test::ViewerTest {
protected:
    // The base class sets up first and MainDlg is read after it, so that window points at the form
    // of this test.
    void SetUp() override
    {
        test::ViewerTest::SetUp();
        window = MainDlg;
    }

    // Finds a widget or action anywhere below the main window. It uses EXPECT because an ASSERT
    // returns without a value and so compiles only in functions returning void; the name in the
    // message tells which lookup failed.
    template <typename T>
    T* child(const char* name) const
    {
        T* found = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QString text(const char* label) const { return child<QLabel>(label)->text(); }
    QString status() const { return child<QStatusBar>("StatusBar1")->currentMessage(); }
    QWidget* activeTab() const { return child<QTabWidget>("PageControl1")->currentWidget(); }
    // Goes from the selected index to its text, so a test compares names and does not depend on
    // where an entry stands in the sorted list.
    QString selected(const char* selector) const
    {
        auto* box = child<Selector>(selector);
        return box->entryText(box->selectedIndex());
    }
    // Lists the texts in the order of the selector's indexes, so comparing the result with a
    // QStringList checks the sorting as well as the contents.
    QStringList entries(const Selector* box) const
    {
        QStringList all;
        for (int i = 0; i < box->entryCount(); ++i)
            all.append(box->entryText(i));
        return all;
    }
    bool enabled(const char* action) const { return child<QAction>(action)->isEnabled(); }

    /// Everything a failed opening must leave as it was.
    struct Snapshot {
        // The members are what snapshot() reads from the window. The status bar's text is not
        // among them, so a test that cares about it has to compare it separately.
        QString caption;
        QList<bool> items;
        QStringList labels;
        QStringList empires, systems;
        // Compared as a pointer: the same tab page must be in front, whatever it shows.
        QWidget* tab = nullptr;
        // QImage compares size and pixels, not identity, so a map that was painted anew with the
        // same result still counts as unchanged.
        QImage map;
        bool empireButton = false, systemButton = false;
        // The defaulted comparison takes in a new member by itself, but snapshot() must fill that
        // member too, or two default values are compared and the check says nothing.
        friend bool operator==(const Snapshot&, const Snapshot&) = default;
    };

    // Reads the window without changing it, so it can be taken before and after a step and the two
    // compared. StartsWithNoReport also uses its labels, which is why a label belongs in the list
    // only if it shows "-" before a report is opened.
    Snapshot snapshot() const
    {
        Snapshot shot;
        shot.caption = window->windowTitle();
        for (const char* item : {"ReportEmpires", "ReportSystems", "ReportShipTypes", "OptionsGameInfo"})
            shot.items.append(enabled(item));
        // The labels are stored by position and without their names. The order is free, but both
        // snapshots of a comparison must come from this same list.
        for (const char* label :
             {"DriveTech", "WeaponTech", "ShieldTech", "CargoTech", "Identify", "Owner", "SystemX", "SystemY", "Size",
              "Resources", "Population", "Industry", "MaxShip", "Producing", "Colonists", "Capital", "Material"})
            shot.labels.append(text(label));
        shot.empires = entries(child<Selector>("EmpireSelector"));
        shot.systems = entries(child<Selector>("SystemSelector"));
        shot.tab = activeTab();
        shot.map = child<MapArea>("MapArea")->picture();
        shot.empireButton = child<QPushButton>("EmpireDetailBtn")->isEnabled();
        shot.systemButton = child<QPushButton>("SystemDetailBtn")->isEnabled();
        return shot;
    }

    // Selects a system as the user would and runs the change handler directly, so the labels are
    // up to date when this returns. The ASSERT leaves only this helper: after a name that is not
    // found the calling test goes on with the earlier selection.
    void pickSystem(const QString& name)
    {
        auto* box = child<Selector>("SystemSelector");
        const int index = box->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        box->setSelectedIndex(index);
        window->SystemSelectorChange();
    }

    // The point counts from the top left corner of the map widget, which is as large as its
    // picture, so the numbers are the same as those given to pixelColor. The event goes straight
    // to the widget, so the point need not be scrolled into view.
    void click(int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(child<MapArea>("MapArea"), button, {}, QPoint(x, y));
    }

    // Must be set again from MainDlg after restart(), as the test of the minimum size does.
    TMainDlg* window = nullptr;
};

TEST_F(MainWindowTest, StartsWithNoReport)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Karvel - No Report Loaded"));
    for (const char* item : {"ReportEmpires", "ReportSystems", "ReportShipTypes", "OptionsGameInfo"})
        EXPECT_FALSE(enabled(item)) << item;
    EXPECT_FALSE(child<QPushButton>("EmpireDetailBtn")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("SystemDetailBtn")->isEnabled());
    EXPECT_EQ(activeTab(), child<QWidget>("FleetsSheet"));
    EXPECT_FALSE(child<MapArea>("MapArea")->hasPicture());
    // Without a picture the area still has a small size of its own.
    // ClickBeforeAnyReportDoesNothing relies on it: its points (12, 12) and (3, 3) lie inside
    // these 25 by 25 pixels.
    EXPECT_EQ(child<MapArea>("MapArea")->size(), QSize(25, 25));
    EXPECT_EQ(child<Selector>("EmpireSelector")->entryCount(), 0);
    EXPECT_EQ(child<Selector>("SystemSelector")->entryCount(), 0);
    for (const QString& label : snapshot().labels)
        EXPECT_EQ(label, QStringLiteral("-"));
    EXPECT_EQ(status(), QString());
    // At the first start: the classic place, as wide as the tab pane needs
    // to show its six tabs without scroll arrows and as high as the Empire
    // tab needs for its Status group.
    EXPECT_EQ(window->pos(), QPoint(193, 112));
    // The height is 403 unless fonts or style make the contents need more; then the minimum size
    // hint decides. A hint of 380 gives 403, a hint of 450 gives 450.
    EXPECT_EQ(window->height(), std::max(403, window->minimumSizeHint().height()));
    EXPECT_GE(window->width(), 521);
    // A page that is not in front has an empty visible region, so the Empire tab must be brought
    // forward, and its layout events handled, before the Status group can be measured.
    window->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentWidget(child<QWidget>("EmpireSheet"));
    QCoreApplication::processEvents();
    const QWidget* status = child<QWidget>("StatusGroup");
    // The visible region leaves out what parents cut off, so its bounds equal the group's own
    // rectangle only when no edge is clipped.
    EXPECT_EQ(status->visibleRegion().boundingRect(), status->rect()) << "the Status group shows whole";
    window->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentWidget(child<QWidget>("FleetsSheet"));
    QCoreApplication::processEvents();
    const QTabBar* tabs = child<QTabWidget>("PageControl1")->tabBar();
    // QTabBar keeps its scroll arrows as tool button children and shows them when the tabs do not
    // fit. Both signs are checked: enough width for the size hint, and no arrow visible.
    EXPECT_GE(tabs->width(), tabs->sizeHint().width());
    for (const QToolButton* arrow : tabs->findChildren<QToolButton*>())
        EXPECT_FALSE(arrow->isVisible());
}

TEST_F(MainWindowTest, ReportLoadedState)
{
    ASSERT_TRUE(window->OpenReport(fixture("alpha-turn12.txt")));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Karvel : alpha - Zorgs - Turn 12"));
    for (const char* item : {"ReportEmpires", "ReportSystems", "ReportShipTypes", "OptionsGameInfo"})
        EXPECT_TRUE(enabled(item)) << item;
    EXPECT_TRUE(child<QPushButton>("EmpireDetailBtn")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("SystemDetailBtn")->isEnabled());
    // The window started on the Fleets tab, so finding the Empire tab here shows that the opening
    // itself switched to it.
    EXPECT_EQ(activeTab(), child<QWidget>("EmpireSheet"));

    auto* map = child<MapArea>("MapArea");
    ASSERT_TRUE(map->hasPicture());
    // The pixels below follow from the coordinates at five pixels to the unit, counted from Home's
    // dot at (262, 262). Vega at 12.50, 10.00 lies 62 right and 50 down, at (324, 312); Faraway at
    // 30.00, -20.00 lies 150 right and 100 up, at (412, 162). Y therefore grows downwards.
    EXPECT_EQ(map->size(), QSize(525, 525));
    EXPECT_EQ(map->picture().pixelColor(262, 262), QColor(0, 128, 0));     // Home, ours
    EXPECT_EQ(map->picture().pixelColor(324, 312), QColor(255, 0, 0));     // Vega, Klingons
    EXPECT_EQ(map->picture().pixelColor(162, 337), QColor(0, 0, 255));     // Rigel, uninhabited
    EXPECT_EQ(map->picture().pixelColor(412, 162), QColor(192, 192, 192)); // Faraway, unknown
    // A corner far from the dots, to show that the background is white. MapClicks uses the same
    // point as its empty place.
    EXPECT_EQ(map->picture().pixelColor(10, 10), QColor(255, 255, 255));

    // Both selectors show their alphabetically first entry and its values.
    EXPECT_EQ(selected("EmpireSelector"), QStringLiteral("Klingons"));
    EXPECT_EQ(text("DriveTech"), QStringLiteral("2.25"));
    EXPECT_EQ(text("WeaponTech"), QStringLiteral("1.75"));
    EXPECT_EQ(text("ShieldTech"), QStringLiteral("1.30"));
    EXPECT_EQ(text("CargoTech"), QStringLiteral("1.05"));
    // First by name among Faraway, Home, Rigel and Vega. It is also the system of which the least
    // is known, so the checks below cover the missing values.
    EXPECT_EQ(selected("SystemSelector"), QStringLiteral("Faraway"));
    EXPECT_EQ(text("Identify"), QStringLiteral("Faraway"));
    EXPECT_EQ(text("Owner"), QStringLiteral("Unknown"));
    EXPECT_EQ(text("SystemX"), QStringLiteral("30.00"));
    EXPECT_EQ(text("SystemY"), QStringLiteral("-20.00"));
    // A value the report does not give is blank, which differs from the "-" of a label that was
    // not written. MaxShip keeps its dash even with a report open.
    EXPECT_EQ(text("Size"), QString());
    EXPECT_EQ(text("MaxShip"), QStringLiteral("-"));
}

// Vega has a value in each column of its row, unlike Faraway, which the opening selects. Identify
// shows the number 7 here, where Faraway, having none, showed its name.
TEST_F(MainWindowTest, SystemDetailsOfAPickedSystem)
{
    ASSERT_TRUE(window->OpenReport(fixture("alpha-turn12.txt")));
    pickSystem(QStringLiteral("Vega"));
    const struct {
        const char* label;
        const char* value;
    } expected[] = {
        {"Identify", "7"},        {"Owner", "Klingons"}, {"SystemX", "12.50"},     {"SystemY", "10.00"},
        {"Size", "500.00"},       {"Resources", "4.25"}, {"Population", "800.00"}, {"Industry", "700.00"},
        {"Producing", "Capital"}, {"Colonists", "1.00"}, {"Capital", "2.00"},      {"Material", "0.50"},
        {"MaxShip", "-"},
    };
    for (const auto& row : expected)
        EXPECT_EQ(text(row.label), QLatin1String(row.value)) << row.label;
}

// Qt reads "[*]" in a window title as the place of the modified mark and takes it out of what the
// desktop shows. A game name from a report may contain these characters, so the title has to be
// passed on in a form that survives this.
TEST_F(MainWindowTest, CaptionShowsAMarkerLikeTextAsItIs)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile source(fixture("alpha-turn12.txt"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray bytes = source.readAll();
    // Only the game's name changes, from alpha to al[*]pha; the rest of the report stays valid, so
    // the opening must succeed.
    bytes.replace("game alpha report", "game al[*]pha report");
    const QString path = folder.filePath(QStringLiteral("marker.txt"));
    QFile target(path);
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write(bytes);
    // QFile buffers what it writes. Without closing it first, OpenReport could read an empty or
    // partial file.
    target.close();

    ASSERT_TRUE(window->OpenReport(path));
    // The window handle exists once the window has been created on the platform. Its title is the
    // text after Qt has dealt with the marker, whereas windowTitle() returns the text before that.
    ASSERT_NE(window->windowHandle(), nullptr);
    EXPECT_EQ(window->windowHandle()->title(), QStringLiteral("Karvel : al[*]pha - Zorgs - Turn 12"));
}

// A refused opening must give exactly one message and leave the window as it was, both when it is
// empty and when it shows a report. The second round matters more, since there an opening that
// clears or fills something before it has read the whole file would show.
TEST_F(MainWindowTest, FailedOpeningsChangeNothing)
{
    const QString missing = QDir::tempPath() + QStringLiteral("/karvel-no-such-report.txt");
    const struct {
        const char* name;
        // The paths cover two stages: the missing file and the folder fail when the file is
        // opened, the bad size only when its text is read as a number.
        QString path;
        QString message;
    } cases[] = {
        {"missing file", missing, QStringLiteral("Cannot open file ") + missing + QLatin1Char('.')},
        {"size no number", fixture("bad-size.txt"), QStringLiteral("'1x0.0' is not a valid floating point value.")},
        {"folder", QStringLiteral(KARVEL_TEST_DATA "/ui"), QStringLiteral("Cannot open file " KARVEL_TEST_DATA "/ui.")},
    };
    // The order matters: the empty window is tried first, because there is no step here that would
    // take an opened report away again.
    for (bool afterReport : {false, true}) {
        if (afterReport) {
            ASSERT_TRUE(window->OpenReport(fixture("alpha-turn12.txt")));
            // Moves away from the state right after an opening: Vega is not the entry selected by
            // default, and the click puts its name in the status bar. An opening that resets
            // either one is then noticed.
            pickSystem(QStringLiteral("Vega"));
            click(324, 312);
        }
        for (const auto& test : cases) {
            SCOPED_TRACE(std::string(test.name) + (afterReport ? " after a report" : " before any report"));
            const Snapshot before = snapshot();
            // Kept beside the snapshot, which does not hold the status text.
            const QString statusBefore = status();
            errors.clear();
            EXPECT_FALSE(window->OpenReport(test.path));
            // Compares the whole list, so a second message for the same failure counts as an error
            // too.
            EXPECT_EQ(errors, QStringList{test.message});
            EXPECT_TRUE(snapshot() == before);
            EXPECT_EQ(status(), statusBefore);
        }
    }
    // Ties the comparisons above to a known text: without it they would also pass if the click had
    // written nothing and the status had been empty throughout.
    EXPECT_EQ(status(), QStringLiteral("Vega"));
}

// An error while drawing the map does not refuse the report: OpenReport returns true, one message
// is shown, and caption, menu items, buttons and tab are those of the new report. This is the
// difference from a bad size, which refuses the whole file.
TEST_F(MainWindowTest, MapErrorsLeaveTheRestDone)
{
    const struct {
        const char* file;
        const char* caption;
        // Null where the wording is not fixed in full; the test then looks only for "cannot be
        // drawn" in the message.
        const char* message;
    } cases[] = {
        {"bad-coordinate.txt", "Karvel : delta - Minbari - Turn 5", "'north' is not a valid floating point value."},
        {"huge-map.txt", "Karvel : epsilon - Narns - Turn 8", nullptr},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.file);
        errors.clear();
        EXPECT_TRUE(window->OpenReport(fixture(test.file)));
        // Must be an ASSERT, since first() below may not be called on an empty list.
        ASSERT_EQ(errors.size(), 1);
        if (test.message)
            EXPECT_EQ(errors.first(), QLatin1String(test.message));
        else
            EXPECT_TRUE(errors.first().contains(QStringLiteral("cannot be drawn"))) << errors.first().toStdString();
        EXPECT_EQ(window->windowTitle(), QLatin1String(test.caption));
        EXPECT_TRUE(enabled("ReportEmpires"));
        EXPECT_TRUE(child<QPushButton>("SystemDetailBtn")->isEnabled());
        EXPECT_EQ(activeTab(), child<QWidget>("EmpireSheet"));
        EXPECT_TRUE(child<MapArea>("MapArea")->hasPicture());
    }
}

// Drawing stops at the bad coordinate but keeps the dots painted up to there. The click also shows
// that the system lookup works on such a map, so what is painted can be named.
TEST_F(MainWindowTest, MapShowsSystemsBeforeABadCoordinateAndNamesThem)
{
    EXPECT_TRUE(window->OpenReport(fixture("bad-coordinate.txt")));
    EXPECT_EQ(child<MapArea>("MapArea")->picture().pixelColor(262, 262), QColor(0, 128, 0));
    click(262, 262);
    EXPECT_EQ(status(), QStringLiteral("Yedor"));
}

TEST_F(MainWindowTest, SecondReportReplacesTheFirst)
{
    ASSERT_TRUE(window->OpenReport(fixture("alpha-turn12.txt")));
    pickSystem(QStringLiteral("Vega"));
    auto* empires = child<Selector>("EmpireSelector");
    // Zorgs is chosen because it is not the first entry: a selection that fell back to Klingons
    // would show in the checks after the second opening.
    empires->setSelectedIndex(empires->findText(QStringLiteral("Zorgs")));
    window->EmpireSelectorChange();
    // Makes sure the handler has run and the label holds turn 12's value, so that the 1.60
    // expected later can only come from the new report.
    ASSERT_EQ(text("DriveTech"), QStringLiteral("1.50"));
    // Puts another tab in front, as the Empire tab is already there after the first opening and
    // the check after the second would prove nothing.
    child<QTabWidget>("PageControl1")->setCurrentWidget(child<QWidget>("BombSheet"));

    ASSERT_TRUE(window->OpenReport(fixture("alpha-turn13.txt")));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Karvel : alpha - Zorgs - Turn 13"));
    EXPECT_EQ(activeTab(), child<QWidget>("EmpireSheet"));

    // Refilled from the new report, keeping the selected names.
    EXPECT_EQ(entries(empires),
              (QStringList{QStringLiteral("Klingons"), QStringLiteral("Romulans"), QStringLiteral("Uninhabited"),
                           QStringLiteral("Unknown"), QStringLiteral("Zorgs")}));
    // Both names in use, Zorgs and Vega, exist in the two reports, so the selection is carried
    // over by name although the lists around it changed. SelectedNameMissingFromTheNewReport
    // covers the other case.
    EXPECT_EQ(entries(child<Selector>("SystemSelector")),
              (QStringList{QStringLiteral("Deneb"), QStringLiteral("Home"), QStringLiteral("Vega")}));
    EXPECT_EQ(selected("EmpireSelector"), QStringLiteral("Zorgs"));
    EXPECT_EQ(text("DriveTech"), QStringLiteral("1.60"));
    EXPECT_EQ(selected("SystemSelector"), QStringLiteral("Vega"));
    // The name stayed the same but the values must not: Vega had 800.00 and produced Capital in
    // turn 12.
    EXPECT_EQ(text("Population"), QStringLiteral("850.00"));
    EXPECT_EQ(text("Producing"), QStringLiteral("Weapons"));

    // The map is the new report's: Rigel and Faraway are gone, Deneb is new.
    const QImage map = child<MapArea>("MapArea")->picture();
    // White again where Rigel and Faraway were, so the picture is painted from an empty background
    // and not over the old one.
    EXPECT_EQ(map.pixelColor(162, 337), QColor(255, 255, 255));
    EXPECT_EQ(map.pixelColor(412, 162), QColor(255, 255, 255));
    // Deneb belongs to the Romulans and is red like the Klingons' Vega: red marks a system of
    // another empire, not one particular empire.
    EXPECT_EQ(map.pixelColor(222, 112), QColor(255, 0, 0));
}

// When the selected name is gone the selection falls back to the first entry, and the labels must
// follow it. Rigel's number 9 and Deneb's 11 differ, so labels left over from the old selection
// are noticed.
TEST_F(MainWindowTest, SelectedNameMissingFromTheNewReport)
{
    ASSERT_TRUE(window->OpenReport(fixture("alpha-turn12.txt")));
    pickSystem(QStringLiteral("Rigel"));
    ASSERT_EQ(text("Identify"), QStringLiteral("9"));
    ASSERT_TRUE(window->OpenReport(fixture("alpha-turn13.txt")));
    // Rigel is gone: the first entry is selected and shows its own values.
    EXPECT_EQ(selected("SystemSelector"), QStringLiteral("Deneb"));
    EXPECT_EQ(text("Identify"), QStringLiteral("11"));
    EXPECT_EQ(text("Owner"), QStringLiteral("Romulans"));
}

TEST_F(MainWindowTest, VisibleInformationWindowsShowTheNewReport)
{
    ASSERT_TRUE(window->OpenReport(fixture("alpha-turn12.txt")));
    window->ReportEmpiresClick();
    ASSERT_TRUE(EmpireInfoDlg->isVisible());
    auto* dialogEmpires = EmpireInfoDlg->findChild<Selector*>(QStringLiteral("EmpireSelector"));
    ASSERT_NE(dialogEmpires, nullptr);
    // Runs the activation handler directly, because whether a window really becomes active depends
    // on the desktop.
    EmpireInfoDlg->FormActivate();
    // The Romulans appear first in turn 13. Their absence here makes the later check mean that the
    // list was filled again.
    ASSERT_EQ(dialogEmpires->findText(QStringLiteral("Romulans")), -1);

    ASSERT_TRUE(window->OpenReport(fixture("alpha-turn13.txt")));
    // FormActivate is not called a second time: the opening itself must bring a visible
    // information window up to date.
    EXPECT_GE(dialogEmpires->findText(QStringLiteral("Romulans")), 0);
    EXPECT_TRUE(errors.isEmpty());
}

// The status text serves as the memory between steps: a click that must do nothing is checked by
// the name of the previous one still standing there.
TEST_F(MainWindowTest, MapClicks)
{
    ASSERT_TRUE(window->OpenReport(fixture("alpha-turn12.txt")));
    click(324, 312);
    EXPECT_EQ(status(), QStringLiteral("Vega"));
    click(10, 10); // white
    EXPECT_EQ(status(), QStringLiteral("Vega"));
    // Two pixels from the centre still belongs to the dot, and the right button works like the
    // left; the middle button follows below.
    click(262 + 2, 262, Qt::RightButton); // edge of Home's dot, other button
    EXPECT_EQ(status(), QStringLiteral("Home"));
    click(412, 162, Qt::MiddleButton);
    EXPECT_EQ(status(), QStringLiteral("Faraway"));
    // Calls the handler directly because these points lie outside the widget: the picture is 525
    // pixels wide and high, so 600 is past its end and -1 before its start. The handler must check
    // the range before it reads a pixel.
    window->MapAreaMouseDown(Qt::LeftButton, 600, 600); // outside the picture
    window->MapAreaMouseDown(Qt::LeftButton, -1, 3);
    EXPECT_EQ(status(), QStringLiteral("Faraway"));

    // A painted pixel with no current system within 5 pixels blanks it.
    auto* map = child<MapArea>("MapArea");
    // QImage shares its pixels until one side writes. Changing this copy leaves the map untouched,
    // so it has to be handed back with setPicture.
    QImage picture = map->picture();
    // A red pixel far from the systems; the nearest one on that side, Faraway at (412, 162), is 88
    // pixels left and 142 down. The colour passes as a dot, the search for a system finds none,
    // and the status is cleared instead of keeping the last name.
    picture.setPixelColor(500, 20, QColor(255, 0, 0));
    map->setPicture(picture);
    click(500, 20);
    EXPECT_EQ(status(), QString());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(MainWindowTest, ClickBeforeAnyReportDoesNothing)
{
    // A text of its own in the status bar, because an empty one could not show whether a click had
    // blanked it.
    child<QStatusBar>("StatusBar1")->showMessage(QStringLiteral("kept"));
    click(12, 12);
    click(3, 3, Qt::RightButton);
    EXPECT_EQ(status(), QStringLiteral("kept"));
}

// A QMainWindow normally puts status tips into its status bar, and an empty tip clears it, which
// happens as the mouse moves over menus. Here the bar holds the clicked system's name, so such
// events must leave it alone.
TEST_F(MainWindowTest, StatusTipsLeaveTheStatusText)
{
    ASSERT_TRUE(window->OpenReport(fixture("alpha-turn12.txt")));
    click(324, 312);
    ASSERT_EQ(status(), QStringLiteral("Vega"));
    QStatusTipEvent tip(QStringLiteral("a tip"));
    // Qt passes a status tip on from the widget to its parents up to the window, so this one
    // travels the way a tip from the menus does.
    QCoreApplication::sendEvent(child<QMenuBar>("MainMenu1"), &tip);
    QStatusTipEvent empty{QString()};
    QCoreApplication::sendEvent(window, &empty);
    for (QAction* action : window->findChildren<QAction*>())
        action->showStatusText(child<QMenuBar>("MainMenu1"));
    EXPECT_EQ(status(), QStringLiteral("Vega"));
}

TEST_F(MainWindowTest, FleetsGridTitlesWrittenOnOpening)
{
    auto* grid = child<StringGrid>("FleetsGrid");
    EXPECT_EQ(grid->columnCount(), 2);
    EXPECT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(grid->fixedRows(), 1);
    // The first argument is the column and the second the row: after the opening, "ShipType" is
    // found in column 1 of row 0, the fixed title row.
    EXPECT_EQ(grid->cellText(0, 0), QString());
    ASSERT_TRUE(window->OpenReport(fixture("alpha-turn12.txt")));
    EXPECT_EQ(grid->cellText(0, 0), QStringLiteral("Group ID"));
    EXPECT_EQ(grid->cellText(1, 0), QStringLiteral("ShipType"));
    // The opening writes the titles only and adds no rows, so the count is the same as before.
    EXPECT_EQ(grid->rowCount(), 5);
}

TEST_F(MainWindowTest, FixedTabsNeverChange)
{
    // The same checks run before a report and after two of them, so text that an opening writes
    // into one of these places fails the second run. Being a lambda without a result, it can use
    // ASSERT, which then leaves the lambda and not the test.
    auto check = [this] {
        auto* tabs = child<QTabWidget>("PageControl1");
        const char* const captions[] = {"Empire", "System", "Bomb", "Battle", "Groups", "Fleets"};
        const char* const names[] = {"EmpireSheet", "SystemSheet", "BombSheet",
                                     "BattleSheet", "GroupsSheet", "FleetsSheet"};
        ASSERT_EQ(tabs->count(), 6);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(tabs->tabText(i), QLatin1String(captions[i]));
            EXPECT_EQ(tabs->widget(i)->objectName(), QLatin1String(names[i]));
        }
        auto* bomb = child<QLabel>("BombStatus");
        EXPECT_EQ(bomb->text(), QStringLiteral("No system bombed this turn."));
        EXPECT_EQ(bomb->textFormat(), Qt::PlainText);
        auto* onlyCurrent = child<QCheckBox>("ShowOnlyCurrentSystem");
        EXPECT_EQ(onlyCurrent->text(), QStringLiteral("Show info only on current system"));
        EXPECT_FALSE(onlyCurrent->isEnabled());
        // children() also counts layouts and other objects that are not widgets, so these two
        // pages must be completely bare.
        EXPECT_TRUE(child<QWidget>("BattleSheet")->children().isEmpty());
        EXPECT_TRUE(child<QWidget>("GroupsSheet")->children().isEmpty());
        EXPECT_EQ(child<QComboBox>("FleetSelector")->count(), 0);
        // These captions equal the object names and stay that way with a report open.
        EXPECT_EQ(text("Label18"), QStringLiteral("Label18"));
        EXPECT_EQ(text("Label20"), QStringLiteral("Label20"));
        EXPECT_EQ(text("Label22"), QStringLiteral("Label22"));
        EXPECT_EQ(text("MaxShip"), QStringLiteral("-"));
    };
    check();
    ASSERT_TRUE(window->OpenReport(fixture("alpha-turn12.txt")));
    ASSERT_TRUE(window->OpenReport(fixture("alpha-turn13.txt")));
    check();
}

// A QLabel left at its default format guesses whether a text is rich text, so a name from a report
// containing tags would be shown formatted. Plain text shows it as written.
TEST_F(MainWindowTest, ValueLabelsArePlainText)
{
    const QList<QLabel*> labels = child<QWidget>("ClientArea")->findChildren<QLabel*>();
    // Without a lower bound the loop below would pass on an empty list, for example if the labels
    // moved out of ClientArea.
    EXPECT_GT(labels.size(), 40);
    for (QLabel* label : labels)
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
}

TEST_F(MainWindowTest, Menus)
{
    // The rows of one menu must stand in the menu's own order, separators included, because the
    // order is later compared with the real one. A new menu item therefore needs a row at its
    // place here. The View menu has no rows; only its position in the bar is checked.
    const struct {
        const char* menu;
        const char* menuCaption;
        const char* item;
        const char* caption; // nullptr for a separator
        bool enabledAtStart;
        // True if opening a report is enough to enable the item. False marks separators and the
        // items that stay disabled after a plain opening.
        bool handled;
    } items[] = {
        {"File1", "&File", "FileOpen", "&Open", true, true},
        {"File1", "&File", "FileRecent", "Open &Recent", true, true},
        {"File1", "&File", "FileReload", "Re&load", false, true},
        {"File1", "&File", "FileExportMap", "Export Map &Image...", false, true},
        {"File1", "&File", "N1", nullptr, true, false},
        {"File1", "&File", "FileExit", "&Exit", true, true},
        {"Reports1", "&Reports", "ReportEmpires", "&Empires", false, true},
        {"Reports1", "&Reports", "ReportSystems", "&Systems", false, true},
        {"Reports1", "&Reports", "ReportsGroups", "&Groups", false, true},
        {"Reports1", "&Reports", "ReportShipTypes", "&Ship Types", false, true},
        {"Reports1", "&Reports", "ReportsBattles", "&Battles", false, false},
        {"Reports1", "&Reports", "ReportsBombings", "B&ombings", false, false},
        {"Reports1", "&Reports", "N2", nullptr, true, false},
        {"Reports1", "&Reports", "CurrentOrders1", "&Current Orders", false, false},
        {"Reports1", "&Reports", "N6", nullptr, true, false},
        {"Reports1", "&Reports", "ReportsCompare", "Compare with Earlier Turn...", false, true},
        // Enabled by a comparison, not by a report (tested with the comparison).
        {"Reports1", "&Reports", "ReportsShowChanges", "Show Changes &Window", false, false},
        // Enabled by the game's turns (tested with them), as the Turn menu is.
        {"Reports1", "&Reports", "ReportsComparePrevious", "Compare with &Previous Turn", false, false},
        {"Reports1", "&Reports", "ReportsHistory", "&History...", false, true},
        {"Reports1", "&Reports", "N8", nullptr, true, false},
        {"Reports1", "&Reports", "ReportsRelations", "&Relations...", false, true},
        {"Turn1", "&Turn", "TurnPrevious", "&Previous Turn", false, false},
        {"Turn1", "&Turn", "TurnNext", "&Next Turn", false, false},
        {"Turn1", "&Turn", "TurnFirst", "&First Turn", false, false},
        {"Turn1", "&Turn", "TurnLast", "&Last Turn", false, false},
        {"Turn1", "&Turn", "N10", nullptr, true, false},
        {"Turn1", "&Turn", "TurnGoTo", "&Go to Turn...", false, false},
        {"Options1", "&Options", "OptionsGameInfo", "&Game Info", false, true},
        {"Help1", "&Help", "HelpTopics1", "Karvel &Help", true, true},
        {"Help1", "&Help", "N4", nullptr, true, false},
        {"Help1", "&Help", "HelpAbout", "&About", true, true},
    };
    auto* bar = child<QMenuBar>("MainMenu1");
    QStringList menuOrder;
    for (QAction* top : bar->actions())
        menuOrder.append(top->menu()->objectName());
    EXPECT_EQ(menuOrder,
              (QStringList{QStringLiteral("File1"), QStringLiteral("Reports1"), QStringLiteral("View1"),
                           QStringLiteral("Turn1"), QStringLiteral("Options1"), QStringLiteral("Help1")}));

    auto checkEnabled = [&](bool loaded) {
        for (const auto& row : items) {
            auto* item = child<QAction>(row.item);
            if (row.caption) {
                // An item is enabled if it was so at the start, or once a report is open and the
                // item is handled. FileReload goes from false to true, ReportsBattles stays false,
                // and FileOpen is true both times.
                EXPECT_EQ(item->isEnabled(), row.enabledAtStart || (loaded && row.handled)) << row.item;
            }
        }
    };
    // Collects the expected names menu by menu. The map sorts the menus by name, which does no
    // harm as each menu is compared on its own.
    QMap<QString, QStringList> order;
    for (const auto& row : items) {
        SCOPED_TRACE(row.item);
        auto* menu = child<QMenu>(row.menu);
        EXPECT_EQ(menu->title(), QLatin1String(row.menuCaption));
        auto* item = child<QAction>(row.item);
        EXPECT_TRUE(menu->actions().contains(item));
        EXPECT_EQ(item->isSeparator(), row.caption == nullptr);
        if (row.caption) {
            EXPECT_EQ(item->text(), QLatin1String(row.caption));
        }
        order[QLatin1String(row.menu)].append(QLatin1String(row.item));
    }
    for (auto it = order.cbegin(); it != order.cend(); ++it) {
        QStringList actual;
        // Separators have object names as well, so a misplaced, missing or extra one makes the
        // lists differ.
        for (QAction* action : child<QMenu>(it.key().toLatin1().constData())->actions())
            actual.append(action->objectName());
        EXPECT_EQ(actual, it.value());
    }
    // The desktop's standard keys, each bound once; no other item has one.
    const QMap<QString, QKeySequence> keys{
        {QStringLiteral("FileOpen"), QKeySequence(QStringLiteral("Ctrl+O"))},
        {QStringLiteral("FileReload"), QKeySequence(QStringLiteral("F5"))},
        {QStringLiteral("FileExit"), QKeySequence(QStringLiteral("Ctrl+Q"))},
        {QStringLiteral("HelpTopics1"), QKeySequence(QStringLiteral("F1"))},
        {QStringLiteral("ReportsComparePrevious"), QKeySequence(QStringLiteral("Ctrl+D"))},
        {QStringLiteral("TurnPrevious"), QKeySequence(QStringLiteral("Alt+Left"))},
        {QStringLiteral("TurnNext"), QKeySequence(QStringLiteral("Alt+Right"))},
        {QStringLiteral("TurnFirst"), QKeySequence(QStringLiteral("Alt+Home"))},
        {QStringLiteral("TurnLast"), QKeySequence(QStringLiteral("Alt+End"))},
        {QStringLiteral("TurnGoTo"), QKeySequence(QStringLiteral("Ctrl+G"))},
    };
    const QList<QAction*> allItems = bar->findChildren<QAction*>();
    EXPECT_GE(allItems.size(), 17);
    // The View menu's items have keys of their own (tested with the map
    // explorer); every key is bound once.
    const QList<QAction*> viewItems = child<QMenu>("View1")->actions();
    QSet<QString> bound;
    for (QAction* action : allItems) {
        const QString name = action->objectName();
        EXPECT_TRUE(action->statusTip().isEmpty()) << name.toStdString();
        // Looks at the full list of an action's keys, as shortcut() returns just the first and a
        // clash on a second key would go unnoticed.
        for (const QKeySequence& key : action->shortcuts()) {
            EXPECT_FALSE(bound.contains(key.toString())) << "bound twice: " << key.toString().toStdString();
            bound.insert(key.toString());
        }
        // Comes after the keys were entered in bound: the View items are spared the comparison
        // with the table, but still count when looking for a key bound twice.
        if (viewItems.contains(action))
            continue;
        // For a name not in the table value() gives an empty key sequence, so this also demands
        // that an item left out of the table has no shortcut.
        EXPECT_EQ(action->shortcut(), keys.value(name)) << name.toStdString();
    }

    checkEnabled(false);
    ASSERT_TRUE(window->OpenReport(fixture("alpha-turn12.txt")));
    checkEnabled(true);
    // A second opening must leave the items enabled, not switch them over or reset them.
    ASSERT_TRUE(window->OpenReport(fixture("alpha-turn13.txt")));
    checkEnabled(true);
}

TEST_F(MainWindowTest, TheStatusGroupShowsTheRestOfTheEmpiresRow)
{
    // Joins titles and values into one line such as "Population=800.00 Industry=700.00", so a
    // value shown under the wrong title is caught by a single comparison.
    auto statusTexts = [this] {
        QStringList texts;
        for (int column = 6; column <= 10; ++column) {
            // The built names are kept in variables because constData() points into the byte
            // array, which must live until the lookup is done.
            const QByteArray title = "StatusTitle" + QByteArray::number(column);
            const QByteArray value = "Status" + QByteArray::number(column);
            texts.append(text(title.constData()) + QLatin1Char('=') + text(value.constData()));
            EXPECT_EQ(child<QLabel>(value.constData())->textFormat(), Qt::PlainText);
        }
        return texts.join(QLatin1Char(' '));
    };
    EXPECT_EQ(statusTexts(), QStringLiteral("Column6=- Column7=- Column8=- Column9=- Column10=-"));
    ASSERT_TRUE(window->OpenReport(fixture("alpha-turn12.txt")));
    EXPECT_EQ(statusTexts(), QStringLiteral("Population=800.00 Industry=700.00 Planets=1 Relation=war Votes=0.80"));
    auto* empires = child<Selector>("EmpireSelector");
    // An entry without a row of its own values: the titles stay those of the report while the
    // values turn blank.
    empires->setSelectedIndex(empires->findEntry("Unknown"));
    window->EmpireSelectorChange();
    EXPECT_EQ(statusTexts(), QStringLiteral("Population= Industry= Planets= Relation= Votes="));

    // A title row with fewer words: the columns it does not name keep their
    // own names.
    QFile original(fixture("alpha-turn12.txt"));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    QByteArray bytes = original.readAll();
    // The title row now ends after the sixth column while the empires' rows keep their values, so
    // columns 7 to 10 have a value but no title. The tags check at the same time that a title from
    // the report is not formatted.
    bytes.replace("Cargo  Population  Industry  Planets  Relation  Votes", "Cargo  <b>Pop</b>");
    QTemporaryDir folder;
    QFile shorter(folder.filePath(QStringLiteral("short.txt")));
    ASSERT_TRUE(shorter.open(QIODevice::WriteOnly));
    shorter.write(bytes);
    shorter.close();
    // An opening keeps the selected name, so Klingons must be selected first. With Unknown still
    // selected the values would be blank and would not show which column they fall in.
    empires->setSelectedIndex(empires->findEntry("Klingons"));
    ASSERT_TRUE(window->OpenReport(shorter.fileName()));
    EXPECT_EQ(statusTexts(), QStringLiteral("<b>Pop</b>=800.00 Column7=700.00 Column8=1 Column9=war Column10=0.80"));
    EXPECT_EQ(child<QLabel>("StatusTitle6")->textFormat(), Qt::PlainText);
}

TEST_F(MainWindowTest, ControlsAndTheirPlaces)
{
    auto* panel = child<QWidget>("ToolPanel");
    EXPECT_EQ(panel->height(), 33);
    // It holds the map's find box, legend and reach button, and the turn
    // slider and its label, and nothing else.
    QStringList tools;
    // Takes direct children alone; otherwise the inner widgets of the find box and the slider
    // would be listed too.
    for (const QWidget* tool : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        tools.append(tool->objectName());
    EXPECT_EQ(tools,
              (QStringList{QStringLiteral("MapFind"), QStringLiteral("MapLegend"), QStringLiteral("MapReach"),
                           QStringLiteral("TurnSlider"), QStringLiteral("TurnLabel")}));
    auto* scrollBox = child<QScrollArea>("ScrollBox1");
    EXPECT_EQ(scrollBox->widget(), child<MapArea>("MapArea"));
    EXPECT_GE(child<QTabWidget>("PageControl1")->width(), 193);
    // The tabs sit at the right of the map, both below the tool panel.
    EXPECT_GT(child<QTabWidget>("PageControl1")->x(), scrollBox->x());
    // y() counts from a widget's own parent, so both positions are converted to the window before
    // they are compared. The 33 is the panel's height checked above: the map may start where the
    // panel ends, not sooner.
    EXPECT_GE(scrollBox->mapTo(window, QPoint(0, 0)).y(), panel->mapTo(window, QPoint(0, 0)).y() + 33);
    EXPECT_EQ(window->statusBar(), child<QStatusBar>("StatusBar1"));
    EXPECT_EQ(child<QPushButton>("EmpireDetailBtn")->text(), QStringLiteral("Details"));
    EXPECT_EQ(child<QPushButton>("SystemDetailBtn")->text(), QStringLiteral("Details"));
    // Reads the title as a Qt property, so the test needs no more than a QWidget here.
    EXPECT_EQ(child<QWidget>("GroupBox2")->property("title").toString(), QStringLiteral("Tech Levels"));
    EXPECT_EQ(child<QWidget>("GroupBox1")->property("title").toString(), QStringLiteral("Stockpiles"));
    EXPECT_EQ(text("ID"), QStringLiteral("ID"));
}

// A window made as small as it allows must still show its tabs, groups and legend uncut. The
// second pass repeats this after a restart, because a size restored from the settings takes
// another way into the window than the first start.
TEST_F(MainWindowTest, AtItsMinimumSizeTheTabsGroupsAndLegendAreWhole)
{
    ASSERT_TRUE(window->OpenReport(QStringLiteral(KARVEL_EXAMPLES "/sample-turn.txt")));
    // At the first start, and again with the size and place saved at exit.
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved layout" : "first start");
        if (saved) {
            // Closing comes before restarting so that there is a saved layout to restore. The
            // restart puts another window in MainDlg, hence the new assignment; the old pointer
            // must not be used after it.
            window->close();
            restart();
            window = MainDlg;
            ASSERT_TRUE(window->OpenReport(QStringLiteral(KARVEL_EXAMPLES "/sample-turn.txt")));
        }
        child<QTabWidget>("PageControl1")->setCurrentWidget(child<QWidget>("EmpireSheet"));
        // Qt raises a size below the minimum to the minimum, so asking for one pixel gives the
        // smallest window possible.
        window->resize(1, 1);
        // The layouts work out their minimum sizes when a posted request reaches them. Delivering
        // those requests first keeps the checks below from measuring the sizes of before the
        // resize.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        // Rules out a window without a minimum: it would really shrink to 1 by 1, and the
        // comparison of the two sizes alone could not tell.
        EXPECT_GT(window->minimumWidth(), 1);
        EXPECT_EQ(window->size(), window->minimumSize());

        auto* tabs = child<QTabWidget>("PageControl1")->tabBar();
        EXPECT_GE(tabs->width(), tabs->sizeHint().width()) << "every tab shows whole";
        EXPECT_LE(tabs->tabRect(tabs->count() - 1).right(), tabs->width());
        for (const char* name : {"GroupBox2", "StatusGroup", "MapLegend"}) {
            const QWidget* widget = child<QWidget>(name);
            EXPECT_GE(widget->width(), widget->minimumSizeHint().width()) << name;
            EXPECT_GE(widget->height(), widget->minimumSizeHint().height()) << name;
            // Inside the window, not cut by its edge.
            const QRect inWindow(widget->mapTo(window, QPoint(0, 0)), widget->size());
            EXPECT_TRUE(window->rect().contains(inWindow)) << name;
            // Being inside the window is not enough, as a parent in between, such as a scroll
            // area, may cut the widget off. The walk checks each parent up to the window.
            for (const QWidget* parent = widget->parentWidget(); parent && parent != window;
                 parent = parent->parentWidget()) {
                const QRect inParent(widget->mapTo(parent, QPoint(0, 0)), widget->size());
                EXPECT_TRUE(parent->rect().contains(inParent))
                    << name << " in " << parent->metaObject()->className() << " " << parent->objectName().toStdString();
            }
        }
        // The Details button stays below the groups.
        EXPECT_GE(child<QWidget>("EmpireDetailBtn")->y(),
                  child<QWidget>("StatusGroup")->y() + child<QWidget>("StatusGroup")->height());
    }
}

TEST_F(MainWindowTest, AboutAndGameInfoAreModal)
{
    QString version, date;
    bool aboutModal = false;
    // Must be set up before the click handler, which does not return while the modal dialog is
    // open. The timer fires in the dialog's own event loop, reads what is shown and closes it;
    // without the accept() the test would hang there.
    QTimer::singleShot(0, window, [&] {
        aboutModal = AboutBox->isVisible() && QApplication::activeModalWidget() == AboutBox;
        version = AboutBox->findChild<QLabel*>(QStringLiteral("Version"))->text();
        date = AboutBox->findChild<QLabel*>(QStringLiteral("Date"))->text();
        AboutBox->accept();
    });
    window->HelpAboutClick();
    // The flag is set inside the timer and judged here, so if the timer had not run it would still
    // be false and the test would fail.
    EXPECT_TRUE(aboutModal);
    EXPECT_EQ(version, QStringLiteral("Version: 1.2.4"));
    EXPECT_EQ(date, QStringLiteral("May 05, 1998"));
    EXPECT_FALSE(AboutBox->isVisible());

    ASSERT_TRUE(window->OpenReport(fixture("alpha-turn12.txt")));
    bool gameInfoModal = false;
    QTimer::singleShot(0, window, [&] {
        gameInfoModal = GameInfoDlg->isVisible() && QApplication::activeModalWidget() == GameInfoDlg;
        // Ends this dialog by rejecting it, where the About box was accepted; either way the
        // handler returns.
        GameInfoDlg->reject();
    });
    window->OptionsGameInfoClick();
    EXPECT_TRUE(gameInfoModal);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(MainWindowTest, ModelessWindowsComeToTheFront)
{
    ASSERT_TRUE(window->OpenReport(fixture("alpha-turn12.txt")));
    const struct {
        const char* name;
        void (TMainDlg::*handler)();
        // A function and not a pointer, so the global is read when the row is run.
        QWidget* (*dialog)();
    } commands[] = {
        {"ReportEmpiresClick", &TMainDlg::ReportEmpiresClick, []() -> QWidget* { return EmpireInfoDlg; }},
        {"EmpireDetailBtnClick", &TMainDlg::EmpireDetailBtnClick, []() -> QWidget* { return EmpireInfoDlg; }},
        {"ReportSystemsClick", &TMainDlg::ReportSystemsClick, []() -> QWidget* { return SystemInfoDlg; }},
        {"SystemDetailBtnClick", &TMainDlg::SystemDetailBtnClick, []() -> QWidget* { return SystemInfoDlg; }},
        {"ReportShipTypesClick", &TMainDlg::ReportShipTypesClick, []() -> QWidget* { return ShipTypeInfoDlg; }},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.name);
        QWidget* dialog = command.dialog();
        ASSERT_NE(dialog, nullptr);
        // Hidden first because two rows share a dialog: after ReportEmpiresClick the window is
        // still open, and EmpireDetailBtnClick would pass without doing anything.
        dialog->hide();
        TMainDlg* const mainDlg = window;
        std::invoke(command.handler, mainDlg);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(dialog->isModal());
        std::invoke(command.handler, mainDlg); // already visible: stays so
        EXPECT_TRUE(dialog->isVisible());
        // Complements isModal(): no other window may be blocking the main one either, as the user
        // works in these windows side by side.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    // The buttons and menu items reach the same windows.
    SystemInfoDlg->hide();
    // The rows above call the handlers directly. A real click and a triggered action also cover
    // the connections from the controls to the handlers.
    QTest::mouseClick(child<QPushButton>("SystemDetailBtn"), Qt::LeftButton);
    EXPECT_TRUE(SystemInfoDlg->isVisible());
    ShipTypeInfoDlg->hide();
    child<QAction>("ReportShipTypes")->trigger();
    EXPECT_TRUE(ShipTypeInfoDlg->isVisible());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(MainWindowTest, ExitClosesTheWindow)
{
    bool closed = false;
    // The signal is recorded as well as the visibility, because hiding the window would make it
    // invisible without closing it. The handler runs during trigger(), so the flag can be read
    // right after it.
    QObject::connect(window, &TMainDlg::closed, window, [&] { closed = true; });
    child<QAction>("FileExit")->trigger();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(window->isVisible());
}

} // namespace
