// Exploring the star map in the main window: the View menu, zooming and
// panning, presses at every zoom (at 100 % exactly as the plain picture
// answers them), finding a system, measuring, the legend and the zoom in
// the status bar. Also writes the pictures of a zoomed map with names and
// of a find for the documentation (map-names.png, map-find.png).
#include "core/map/mapview.h"
#include "core/map/starmap.h"
#include "mainwindow/mapexplorer.h"
#include "session/reportsession.h"
#include "support/reportbuilder.h"
#include "support/viewerfixture.h"
#include "widgets/maparea.h"
#include "widgets/mapfind.h"
#include "widgets/maplegend.h"
#include "widgets/selector.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace karvel;

namespace {

QString fixture(const char* name)
{
    return QStringLiteral(KARVEL_TEST_DATA "/ui/") + QLatin1String(name);
}

const QString Sample = QStringLiteral(KARVEL_EXAMPLES "/sample-turn.txt");

/// A rich tooltip text as the reader sees it.
QString plain(const QString& toolTip)
{
    QTextDocument document;
    document.setHtml(toolTip);
    return document.toPlainText();
}

class MapExplorerTest : public test::ViewerTest {
protected:
    template <typename T>
    T* child(const char* name) const
    {
        T* found = MainDlg->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    MapArea* map() const { return child<MapArea>("MapArea"); }
    QScrollArea* scrollBox() const { return child<QScrollArea>("ScrollBox1"); }
    QString status() const { return child<QStatusBar>("StatusBar1")->currentMessage(); }
    QAction* item(const char* name) const { return child<QAction>(name); }
    const Report& report() const { return forms->session().report(); }
    const MapLayout& layout() const { return forms->session().layout(); }

    /// Opens the report in a window large enough for a good part of the map.
    void open(const QString& path, QSize window = QSize(800, 600))
    {
        MainDlg->resize(window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(MainDlg));
        ASSERT_TRUE(MainDlg->OpenReport(path));
        QCoreApplication::processEvents();
        ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    }

    /// The dot of the system named so.
    const MapDot& dotOf(std::string_view name) const
    {
        for (const MapDot& dot : layout().dots) {
            if (report().Systems[dot.system].Name == name)
                return dot;
        }
        ADD_FAILURE() << "no dot of " << name;
        return layout().dots.front();
    }

    /// Where a dot's centre lies in the map control at the current zoom.
    QPoint onScreen(const MapDot& dot) const
    {
        const MapPointF at = MapToZoomed(MapPointF{dot.x + 0.5, dot.y + 0.5}, map()->zoom());
        return QPoint(static_cast<int>(std::floor(at.x)), static_cast<int>(std::floor(at.y)));
    }

    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton) { QTest::mouseClick(map(), button, {}, at); }

    /// Types into the find box as a user does and presses Enter.
    void findByTyping(const QString& text)
    {
        auto* box = child<MapFind>("MapFind");
        box->setFocus();
        box->clear();
        // Each character as a key that types it (keyClicks knows ASCII only).
        for (const QChar c : text) {
            QKeyEvent down(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(box, &down);
        }
        box->nameCompleter()->popup()->hide();
        QTest::keyClick(box, Qt::Key_Return);
    }
};

TEST_F(MapExplorerTest, ViewMenuBetweenReportsAndTurn)
{
    QStringList menus;
    for (QAction* top : child<QMenuBar>("MainMenu1")->actions())
        menus.append(top->menu()->objectName());
    EXPECT_EQ(menus,
              (QStringList{QStringLiteral("File1"), QStringLiteral("Reports1"), QStringLiteral("View1"),
                           QStringLiteral("Turn1"), QStringLiteral("Options1"), QStringLiteral("Help1")}));
    auto* view = child<QMenu>("View1");
    EXPECT_EQ(view->title(), QStringLiteral("&View"));
    const struct {
        const char* name;
        const char* caption;
        const char* keys;
        bool checkable;
    } items[] = {
        {"ViewZoomIn", "Zoom &In", "Ctrl++", false},
        {"ViewZoomOut", "Zoom &Out", "Ctrl+-", false},
        {"ViewZoomActual", "&Actual Size", "Ctrl+0", false},
        {"ViewZoomFit", "&Fit Map", "Ctrl+9", false},
        {"ViewNames", "Show &Names", "", true},
        {"ViewMeasure", "&Measure Distance", "Ctrl+M", true},
        {"ViewChanges", "Show &Changes", "", true},
    };
    QStringList order;
    for (QAction* action : view->actions()) {
        if (!action->isSeparator())
            order.append(action->objectName());
    }
    QStringList expected;
    for (const auto& row : items) {
        SCOPED_TRACE(row.name);
        expected.append(QLatin1String(row.name));
        QAction* action = item(row.name);
        EXPECT_EQ(action->text(), QLatin1String(row.caption));
        EXPECT_EQ(action->shortcut().toString(QKeySequence::PortableText), QLatin1String(row.keys));
        EXPECT_EQ(action->isCheckable(), row.checkable);
        // Zooming and measuring wait for a report, the changes for a
        // comparison; names are on from the start.
        EXPECT_EQ(action->isEnabled(), std::string_view(row.name) == "ViewNames");
    }
    // The map layers' items follow (tested with the layers).
    expected << QStringLiteral("ViewColourBy") << QStringLiteral("ViewDarkMap") << QStringLiteral("ViewSafeColours")
             << QStringLiteral("ViewLastKnown") << QStringLiteral("ViewNotesList");
    EXPECT_EQ(order, expected);
    EXPECT_TRUE(item("ViewNames")->isChecked());
    EXPECT_FALSE(item("ViewMeasure")->isChecked());
    EXPECT_FALSE(child<MapFind>("MapFind")->isEnabled());
    EXPECT_EQ(child<QLabel>("MapZoom")->text(), QStringLiteral("100 %"));

    open(fixture("alpha-turn12.txt"));
    for (const auto& row : items)
        EXPECT_EQ(item(row.name)->isEnabled(), std::string_view(row.name) != "ViewChanges") << row.name;
    EXPECT_TRUE(child<MapFind>("MapFind")->isEnabled());
}

TEST_F(MapExplorerTest, PressesAtOneHundredPercentAnswerAsThePlainPictureDoes)
{
    open(Sample);
    // A find's ring and a measure's line over the map change no answer.
    MainDlg->mapExplorer()->find(QStringLiteral("Corva"));
    item("ViewMeasure")->setChecked(true);
    press(onScreen(dotOf("Velka")));
    press(onScreen(dotOf("Aldo")));
    const std::vector<MapOverlay> line = map()->overlays(QStringLiteral("measure"));
    ASSERT_EQ(line.size(), 1u);
    // Ending the measure takes its line away: it is put back by hand.
    item("ViewMeasure")->setChecked(false);
    map()->setOverlays(QStringLiteral("measure"), line);
    ASSERT_EQ(map()->zoom(), 1);

    const QImage& picture = map()->picture();
    ASSERT_EQ(picture.size(), QSize(425, 425));
    // Around every dot, pixel by pixel, and a coarse grid over the rest.
    std::vector<QPoint> points;
    for (const MapDot& dot : layout().dots)
        for (int dy = -8; dy <= 8; ++dy)
            for (int dx = -8; dx <= 8; ++dx)
                points.emplace_back(dot.x + dx, dot.y + dy);
    for (int y = 0; y < 425; y += 9)
        for (int x = 0; x < 425; x += 9)
            points.emplace_back(x, y);
    int named = 0;
    for (const QPoint& at : points) {
        if (!picture.rect().contains(at))
            continue;
        const QString before = QStringLiteral("before");
        child<QStatusBar>("StatusBar1")->showMessage(before);
        press(at);
        const QColor pixel = picture.pixelColor(at);
        QString expected = before;
        if (pixel != QColor(255, 255, 255))
            expected = QString::fromStdString(SystemAtPoint(report(), layout(), at.x(), at.y()));
        ASSERT_EQ(status(), expected) << at.x() << "," << at.y();
        named += !expected.isEmpty() && expected != before;
    }
    EXPECT_GT(named, 20 * 21); // about every pixel of every dot
    // The picture is the plain one, and shown as it is once nothing is over it.
    EXPECT_EQ(picture, forms->session().picture());
    map()->clearOverlays();
    EXPECT_EQ(map()->grab().toImage(), picture.convertToFormat(map()->grab().toImage().format()));
}

TEST_F(MapExplorerTest, ZoomCommandsAndTheZoomInTheStatusBar)
{
    open(Sample);
    auto* zoomLabel = child<QLabel>("MapZoom");
    child<QStatusBar>("StatusBar1")->showMessage(QStringLiteral("kept"));
    item("ViewZoomIn")->trigger();
    EXPECT_EQ(map()->zoom(), 2);
    EXPECT_EQ(zoomLabel->text(), QStringLiteral("200 %"));
    EXPECT_EQ(map()->size(), QSize(850, 850));
    item("ViewZoomIn")->trigger();
    EXPECT_EQ(zoomLabel->text(), QStringLiteral("400 %"));
    item("ViewZoomOut")->trigger();
    item("ViewZoomOut")->trigger();
    item("ViewZoomOut")->trigger();
    EXPECT_EQ(zoomLabel->text(), QStringLiteral("50 %"));
    item("ViewZoomFit")->trigger();
    EXPECT_DOUBLE_EQ(map()->zoom(), map()->fitZoom());
    const QSize pane = scrollBox()->maximumViewportSize();
    EXPECT_EQ(map()->width(), std::min(pane.width(), pane.height()));
    item("ViewZoomActual")->trigger();
    EXPECT_EQ(map()->zoom(), 1);
    EXPECT_EQ(map()->size(), QSize(425, 425));
    EXPECT_EQ(zoomLabel->text(), QStringLiteral("100 %"));
    // Zooming writes nothing in the status bar's text.
    EXPECT_EQ(status(), QStringLiteral("kept"));

    // The keys of the map, while its scroll box has the focus.
    scrollBox()->setFocus();
    QTest::keyClick(scrollBox(), Qt::Key_Plus);
    EXPECT_EQ(map()->zoom(), 2);
    QTest::keyClick(scrollBox(), Qt::Key_Minus);
    EXPECT_EQ(map()->zoom(), 1);
    QTest::keyClick(scrollBox(), Qt::Key_Home);
    EXPECT_DOUBLE_EQ(map()->zoom(), map()->fitZoom());
    QTest::keyClick(scrollBox(), Qt::Key_Plus);
    QTest::keyClick(scrollBox(), Qt::Key_Plus);
    const int across = scrollBox()->horizontalScrollBar()->value();
    const int down = scrollBox()->verticalScrollBar()->value();
    QTest::keyClick(scrollBox(), Qt::Key_Right);
    QTest::keyClick(scrollBox(), Qt::Key_Down);
    EXPECT_GT(scrollBox()->horizontalScrollBar()->value(), across);
    EXPECT_GT(scrollBox()->verticalScrollBar()->value(), down);

    // A new report is shown at 100 % again, its ring and line gone.
    MainDlg->mapExplorer()->find(QStringLiteral("Velka"));
    ASSERT_EQ(map()->overlays(QStringLiteral("find")).size(), 1u);
    ASSERT_TRUE(MainDlg->OpenReport(Sample));
    EXPECT_EQ(map()->zoom(), 1);
    EXPECT_EQ(zoomLabel->text(), QStringLiteral("100 %"));
    EXPECT_TRUE(map()->overlays(QStringLiteral("find")).empty());
    EXPECT_EQ(MainDlg->size(), QSize(800, 600));
}

TEST_F(MapExplorerTest, CtrlWheelZoomsAroundThePointerAndThePlainWheelScrolls)
{
    open(Sample);
    const QPoint inPane(150, 120);
    const QPoint pointer = map()->mapFrom(scrollBox()->viewport(), inPane);
    const MapPointF under = ZoomedToMap(pointer.x(), pointer.y(), map()->zoom());
    QWheelEvent up(QPointF(pointer), QPointF(map()->mapToGlobal(pointer)), QPoint(), QPoint(0, 360), Qt::NoButton,
                   Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(map(), &up);
    QCoreApplication::processEvents();
    EXPECT_EQ(map()->zoom(), 2);
    const QPoint after = map()->mapFrom(scrollBox()->viewport(), inPane);
    const MapPointF now = ZoomedToMap(after.x(), after.y(), map()->zoom());
    EXPECT_NEAR(now.x, under.x, 0.5);
    EXPECT_NEAR(now.y, under.y, 0.5);

    // The plain wheel reaches the pane (a wheel the map does not take goes
    // on to it), which scrolls.
    const int down = scrollBox()->verticalScrollBar()->value();
    QWheelEvent plainWheel(QPointF(inPane), QPointF(scrollBox()->viewport()->mapToGlobal(inPane)), QPoint(),
                           QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(scrollBox()->viewport(), &plainWheel);
    EXPECT_EQ(map()->zoom(), 2);
    EXPECT_GT(scrollBox()->verticalScrollBar()->value(), down);
    // Ctrl and the wheel over the pane zoom too.
    QWheelEvent outward(QPointF(inPane), QPointF(scrollBox()->viewport()->mapToGlobal(inPane)), QPoint(),
                        QPoint(0, -360), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(scrollBox()->viewport(), &outward);
    EXPECT_EQ(map()->zoom(), 1);
}

TEST_F(MapExplorerTest, PressesAtOtherZoomsNameTheDotUnderThePointer)
{
    open(Sample);
    map()->setZoom(4);
    map()->centreOn(MapPointF{dotOf("Corva").x + 0.5, dotOf("Corva").y + 0.5});
    QCoreApplication::processEvents();
    const QPoint corva = onScreen(dotOf("Corva"));
    press(corva);
    EXPECT_EQ(status(), QStringLiteral("Corva"));
    press(corva + QPoint(40, 40), Qt::RightButton); // white, far from any dot
    EXPECT_EQ(status(), QString());
    press(corva + QPoint(DotSide(4) / 2 + 2, 0), Qt::MiddleButton);
    EXPECT_EQ(status(), QStringLiteral("Corva"));
    // Hovering names nothing in the status bar.
    child<QStatusBar>("StatusBar1")->showMessage(QStringLiteral("kept"));
    QHelpEvent hover(QEvent::ToolTip, corva, map()->mapToGlobal(corva));
    QCoreApplication::sendEvent(map(), &hover);
    EXPECT_EQ(status(), QStringLiteral("kept"));
    EXPECT_TRUE(plain(map()->toolTipAt(corva)).startsWith(QStringLiteral("Corva\nOwner: Belvik\n")));
}

TEST_F(MapExplorerTest, DraggingPansAfterThePressNamed)
{
    open(Sample);
    map()->setZoom(4);
    map()->centreOn(MapPointF{dotOf("Corva").x + 0.5, dotOf("Corva").y + 0.5});
    QCoreApplication::processEvents();
    const QPoint corva = onScreen(dotOf("Corva"));
    auto* across = scrollBox()->horizontalScrollBar();
    auto* down = scrollBox()->verticalScrollBar();
    const int x0 = across->value(), y0 = down->value();

    QTest::mousePress(map(), Qt::LeftButton, {}, corva);
    EXPECT_EQ(status(), QStringLiteral("Corva"));
    // A small move is no drag.
    QMouseEvent nudge(QEvent::MouseMove, QPointF(corva + QPoint(2, 1)),
                      QPointF(map()->mapToGlobal(corva + QPoint(2, 1))), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(map(), &nudge);
    EXPECT_EQ(across->value(), x0);
    const QPoint moved = corva + QPoint(-60, -40);
    QMouseEvent drag(QEvent::MouseMove, QPointF(moved), QPointF(map()->mapToGlobal(corva) + QPoint(-60, -40)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(map(), &drag);
    EXPECT_EQ(across->value(), x0 + 60);
    EXPECT_EQ(down->value(), y0 + 40);
    QTest::mouseRelease(map(), Qt::LeftButton, {}, moved);
    EXPECT_EQ(status(), QStringLiteral("Corva"));

    // The middle button pans from its first move.
    const QPoint start = onScreen(dotOf("Corva"));
    QTest::mousePress(map(), Qt::MiddleButton, {}, start);
    QMouseEvent pan(QEvent::MouseMove, QPointF(start + QPoint(3, 0)), QPointF(map()->mapToGlobal(start) + QPoint(3, 0)),
                    Qt::NoButton, Qt::MiddleButton, Qt::NoModifier);
    QCoreApplication::sendEvent(map(), &pan);
    EXPECT_EQ(across->value(), x0 + 60 - 3);
    QTest::mouseRelease(map(), Qt::MiddleButton, {}, start + QPoint(3, 0));
}

/// Reports made here, for the find rules.
class MapFindTest : public MapExplorerTest {
protected:
    void openNamed(std::initializer_list<std::pair<const char*, const char*>> systems)
    {
        test::ReportBuilder builder;
        builder.race("Zorgs").pseudoEmpires();
        int i = 0;
        for (const auto& [name, x] : systems) {
            auto draft = test::MapSystem(name, "Zorgs", x, std::to_string(i % 7));
            draft["Ident"] = std::to_string(++i);
            builder.system(draft);
        }
        Report built = builder.build();
        built.MapSize = 100;
        built.TextIsUtf8 = true;
        MainDlg->resize(800, 600);
        forms->session().setReport(std::move(built));
        QCoreApplication::processEvents();
    }

    QString shownIdent() const { return child<QLabel>("Identify")->text(); }
    QString selected() const
    {
        auto* selector = child<Selector>("SystemSelector");
        return selector->entryText(selector->selectedIndex());
    }
};

TEST_F(MapFindTest, EqualNamesFirstThenStartsThenPartsInSelectorOrder)
{
    openNamed(
        {{"Tara", "10"}, {"Antara", "-10"}, {"Tarasol", "20"}, {"Élan", "30"}, {"Lost", "north"}, {"Tara", "-30"}});
    const struct {
        const char* typed;
        const char* found; // nullptr: no system
        const char* ident;
    } cases[] = {
        {"tara", "Tara", "6"},     // equal ignoring case, before the earlier "Antara"; the last Tara
        {"TARA", "Tara", "6"},     //
        {"tar", "Tara", "6"},      // the start of names: the first of those, before the earlier "Antara"
        {"ara", "Antara", "2"},    // part of a name: the first in selector order
        {"rasol", "Tarasol", "3"}, //
        {"  tarasol  ", "Tarasol", "3"},
        {"élan", "Élan", "4"},     // case beyond ASCII
        {"lost", "Lost", "5"},     // no dot: found and named, but no ring
        {"zzz", nullptr, nullptr}, //
        {"tara x", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromUtf8(c.typed);
        const QString identBefore = shownIdent();
        const QString selectedBefore = selected();
        const auto ringBefore = map()->overlays(QStringLiteral("find"));
        const MapPointF centreBefore = map()->centre();
        findByTyping(typed);
        if (!c.found) {
            EXPECT_EQ(status(), QStringLiteral("No system named '") + typed.trimmed() + QStringLiteral("'"));
            EXPECT_EQ(shownIdent(), identBefore);
            EXPECT_EQ(selected(), selectedBefore);
            EXPECT_EQ(map()->overlays(QStringLiteral("find")).size(), ringBefore.size());
            EXPECT_EQ(map()->centre(), centreBefore);
            continue;
        }
        EXPECT_EQ(status(), QString::fromUtf8(c.found));
        EXPECT_EQ(selected(), QString::fromUtf8(c.found));
        EXPECT_EQ(shownIdent(), QLatin1String(c.ident));
        const auto ring = map()->overlays(QStringLiteral("find"));
        if (std::string_view(c.found) == "Lost") {
            EXPECT_TRUE(ring.empty());
        } else {
            ASSERT_EQ(ring.size(), 1u);
            const std::size_t system = static_cast<std::size_t>(std::stoi(c.ident) - 1);
            EXPECT_EQ(ring.front().system, system);
        }
    }
}

TEST_F(MapFindTest, CentreOnASystemAsAFindDoes)
{
    openNamed({{"Tara", "10"}, {"Antara", "-10"}, {"Tara", "-30"}});
    map()->setZoom(8);
    MainDlg->CentreOnSystem(0); // the first Tara
    EXPECT_EQ(status(), QStringLiteral("Tara"));
    EXPECT_EQ(selected(), QStringLiteral("Tara"));
    EXPECT_EQ(shownIdent(), QStringLiteral("3")); // the System tab shows the last system of the name
    const auto ring = map()->overlays(QStringLiteral("find"));
    ASSERT_EQ(ring.size(), 1u);
    EXPECT_EQ(ring.front().system, std::optional<std::size_t>(0));
    const MapPointF centre = map()->centre();
    EXPECT_NEAR(centre.x, dotOf("Tara").x + 0.5, 0.1);
    EXPECT_NEAR(centre.y, dotOf("Tara").y + 0.5, 0.1);
    MainDlg->CentreOnSystem(99); // no such system: nothing changes
    EXPECT_EQ(map()->overlays(QStringLiteral("find")).front().system, std::optional<std::size_t>(0));
}

TEST_F(MapFindTest, TheCompleterOffersNamesStartingWithTheTextFirstAsTheyAre)
{
    openNamed({{"Tara", "10"}, {"Antara", "-10"}, {"<b>Ostara</b>", "20"}, {"Zed", "30"}, {"Tara", "10"}});
    auto* box = child<MapFind>("MapFind");
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("TAR"));
    QCompleter* completer = box->nameCompleter();
    QStringList offered;
    for (int row = 0; row < completer->completionModel()->rowCount(); ++row)
        offered.append(completer->completionModel()->index(row, 0).data().toString());
    // The names that start with the text first, then the others, each in
    // selector order.
    EXPECT_EQ(offered,
              (QStringList{QStringLiteral("Tara"), QStringLiteral("<b>Ostara</b>"), QStringLiteral("Antara")}));
    EXPECT_TRUE(completer->popup()->isVisible());
    // Picking a name from the list finds it.
    completer->popup()->setCurrentIndex(completer->completionModel()->index(2, 0));
    QTest::keyClick(completer->popup(), Qt::Key_Return);
    EXPECT_EQ(box->text(), QStringLiteral("Antara"));
    EXPECT_EQ(status(), QStringLiteral("Antara"));
    EXPECT_EQ(selected(), QStringLiteral("Antara"));
}

TEST_F(MapFindTest, EscClearsTheBoxThenGoesBackToTheMap)
{
    openNamed({{"Tara", "10"}, {"Antara", "-10"}});
    QApplication::setActiveWindow(MainDlg);
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainDlg));
    auto* box = child<MapFind>("MapFind");
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("ant"));
    ASSERT_TRUE(box->nameCompleter()->popup()->isVisible());
    // The first Esc closes the list of names, the next clears the box, the
    // last gives the map its keys back; measuring meanwhile stays on.
    item("ViewMeasure")->setChecked(true);
    QTest::keyClick(box->nameCompleter()->popup(), Qt::Key_Escape);
    EXPECT_FALSE(box->nameCompleter()->popup()->isVisible());
    EXPECT_EQ(box->text(), QStringLiteral("ant"));
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_TRUE(box->hasFocus());
    EXPECT_TRUE(item("ViewMeasure")->isChecked());
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_TRUE(scrollBox()->hasFocus());
    EXPECT_TRUE(item("ViewMeasure")->isChecked());
    // From the map, Esc ends the measure.
    QTest::keyClick(scrollBox(), Qt::Key_Escape);
    EXPECT_FALSE(item("ViewMeasure")->isChecked());
}

TEST_F(MapExplorerTest, AnotherReportClearsTheFindBoxAReloadKeepsIt)
{
    open(Sample);
    auto* box = child<MapFind>("MapFind");
    box->setText(QStringLiteral("Corva"));
    ASSERT_TRUE(MainDlg->ReloadReport());
    ASSERT_TRUE(test::WaitForTheReading());
    EXPECT_EQ(box->text(), QStringLiteral("Corva"));
    ASSERT_TRUE(MainDlg->OpenReport(Sample));
    EXPECT_TRUE(box->text().isEmpty());
    box->setText(QStringLiteral("Velka"));
    ASSERT_TRUE(MainDlg->OpenReport(fixture("alpha-turn12.txt")));
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MapFindTest, CtrlFFocusesTheFindBox)
{
    openNamed({{"Tara", "10"}});
    QApplication::setActiveWindow(MainDlg);
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainDlg));
    scrollBox()->setFocus();
    QTest::keyClick(MainDlg, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(child<MapFind>("MapFind")->hasFocus());
}

TEST_F(MapExplorerTest, MeasureTheDistanceBetweenTwoSystems)
{
    open(Sample);
    item("ViewMeasure")->setChecked(true);
    child<QStatusBar>("StatusBar1")->showMessage(QStringLiteral("kept"));
    press(QPoint(5, 5)); // white: no answer
    EXPECT_EQ(status(), QStringLiteral("kept"));
    press(onScreen(dotOf("Velka")));
    EXPECT_EQ(status(), QStringLiteral("Measuring from Velka"));
    press(onScreen(dotOf("Corva")));
    EXPECT_EQ(status(), QStringLiteral("Velka - Corva: 30.23"));
    const auto line = map()->overlays(QStringLiteral("measure"));
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(line.front().kind, MapOverlay::Kind::Line);

    // Half way along the line, its tooltip: each of our ship types, in the report's order.
    const QPoint middle = (onScreen(dotOf("Velka")) + onScreen(dotOf("Corva"))) / 2;
    EXPECT_EQ(plain(map()->toolTipAt(middle)),
              QStringLiteral("Velka - Corva: 30.23\nDrake: 3 turns\nMule: 3 turns\nLancer: 2 turns\nScout: 1 turn\n"
                             "Bastion: 6 turns\nHauler: 3 turns"));
    // The line stays while the next measure starts, at another zoom too.
    map()->setZoom(2);
    press(onScreen(dotOf("Aldo")));
    EXPECT_EQ(map()->overlays(QStringLiteral("measure")).size(), 1u);
    press(onScreen(dotOf("Velka")));
    EXPECT_EQ(status(), QStringLiteral("Aldo - Velka: 9.78"));
    // Measuring off: a press names again.
    item("ViewMeasure")->setChecked(false);
    press(onScreen(dotOf("Corva")));
    EXPECT_EQ(status(), QStringLiteral("Corva"));
}

TEST_F(MapExplorerTest, EndingTheMeasureTakesItsLineAway)
{
    open(Sample);
    QApplication::setActiveWindow(MainDlg);
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainDlg));
    const struct {
        const char* how;
        QKeySequence key;
        bool whole; // a line drawn, or only the first end chosen
    } cases[] = {
        {"Ctrl+M again", QKeySequence(Qt::CTRL | Qt::Key_M), true},
        {"Esc", QKeySequence(Qt::Key_Escape), true},
        {"Esc after the first end", QKeySequence(Qt::Key_Escape), false},
        {"Ctrl+M after the first end", QKeySequence(Qt::CTRL | Qt::Key_M), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        scrollBox()->setFocus();
        QTest::keySequence(MainDlg, QKeySequence(Qt::CTRL | Qt::Key_M));
        ASSERT_TRUE(item("ViewMeasure")->isChecked());
        press(onScreen(dotOf("Velka")));
        if (c.whole)
            press(onScreen(dotOf("Corva")));
        EXPECT_EQ(map()->overlays(QStringLiteral("measure")).size(), c.whole ? 1u : 0u);
        EXPECT_EQ(map()->overlays(QStringLiteral("measure start")).size(), c.whole ? 0u : 1u);
        QTest::keySequence(scrollBox(), c.key);
        EXPECT_FALSE(item("ViewMeasure")->isChecked());
        EXPECT_TRUE(map()->overlays(QStringLiteral("measure")).empty());
        EXPECT_TRUE(map()->overlays(QStringLiteral("measure start")).empty());
        // A press names again.
        press(onScreen(dotOf("Aldo")));
        EXPECT_EQ(status(), QStringLiteral("Aldo"));
    }
    // Esc with no measure on leaves the find's ring.
    MainDlg->mapExplorer()->find(QStringLiteral("Corva"));
    scrollBox()->setFocus();
    QTest::keyClick(scrollBox(), Qt::Key_Escape);
    EXPECT_EQ(map()->overlays(QStringLiteral("find")).size(), 1u);
}

TEST_F(MapExplorerTest, LegendCountsTheDotsOfEachColour)
{
    auto* legend = child<MapLegend>("MapLegend");
    EXPECT_EQ(legend->entryText(0), QStringLiteral("Your systems 0"));
    open(Sample);
    EXPECT_EQ(legend->counts(), (std::array<std::size_t, 4>{6, 7, 7, 6}));
    EXPECT_EQ(legend->entryText(0), QStringLiteral("Your systems 6"));
    EXPECT_EQ(legend->entryText(1), QStringLiteral("Other empires' systems 7"));
    EXPECT_EQ(legend->entryText(2), QStringLiteral("Uninhabited 7"));
    EXPECT_EQ(legend->entryText(3), QStringLiteral("Known only by position 6"));
    // It sits in the tool panel, beside the find box, and the map stays where it was.
    EXPECT_EQ(legend->parentWidget(), child<QWidget>("ToolPanel"));
    EXPECT_EQ(child<MapFind>("MapFind")->parentWidget(), child<QWidget>("ToolPanel"));
    EXPECT_GE(scrollBox()->mapTo(MainDlg, QPoint(0, 0)).y(),
              child<QWidget>("ToolPanel")->mapTo(MainDlg, QPoint(0, 0)).y() + 33);
}

TEST_F(MapExplorerTest, ScreenshotsOfAZoomedMapWithNamesAndOfAFind)
{
    open(Sample, QSize(900, 640));
    map()->setZoom(4);
    map()->centreOn(MapPointF{212, 212});
    QCoreApplication::processEvents();
    const auto names = map()->shownNames();
    EXPECT_GE(names.size(), 5u);
    QImage shot = MainDlg->grab().toImage();
    EXPECT_TRUE(shot.save(QStringLiteral(KARVEL_BINARY_DIR "/map-names.png")));

    map()->setZoom(2);
    child<QTabWidget>("PageControl1")->setCurrentWidget(child<QWidget>("SystemSheet"));
    findByTyping(QStringLiteral("cor"));
    QCoreApplication::processEvents();
    EXPECT_EQ(status(), QStringLiteral("Corva"));
    shot = MainDlg->grab().toImage();
    EXPECT_TRUE(shot.save(QStringLiteral(KARVEL_BINARY_DIR "/map-find.png")));
}

} // namespace
