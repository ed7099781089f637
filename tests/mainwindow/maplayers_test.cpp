// The map layers through the main window: the relations window's drop-downs
// and context menu set the game's relations, which outlive a reload, another
// turn of the game and a restart; a damaged data file is said and kept; the
// colour modes, the dark map and the safe colours on the map's pixels and
// in its legend, kept over a restart; notes on systems written from the
// System tab, the map's menu and the system window, flagged, in tooltips and
// in their list; the map as a PNG or SVG image, written on a worker; the
// reach of a ship type.
#include "dialogs/trelationsdlg.h"

#include "core/map/mapview.h"
#include "dialogs/tsysteminfodlg.h"
#include "mainwindow/mapexplorer.h"
#include "mainwindow/maplayers.h"
#include "mainwindow/mapnotes.h"
#include "mainwindow/mapreachpanel.h"
#include "session/displaytext.h"
#include "session/gamedata.h"
#include "session/reportsession.h"
#include "support/datahome.h"
#include "support/dialogtestsupport.h"
#include "support/files.h"
#include "support/mapprobes.h"
#include "support/viewerfixture.h"
#include "widgets/gridwork.h"
#include "widgets/maparea.h"
#include "widgets/mapfind.h"
#include "widgets/maplegend.h"
#include "widgets/selector.h"
#include "widgets/stringgrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <atomic>
#include <future>

using namespace karvel;
using namespace karvel::test;

namespace {

// Two turns of one game, read by the tests in this order: turn 12 knows the Zorgs and the
// Klingons, turn 13 adds the Romulans. KARVEL_TEST_DATA must be a string literal, because it is
// joined to the file name at compile time.
const QString Turn12 = QStringLiteral(KARVEL_TEST_DATA "/ui/alpha-turn12.txt");
const QString Turn13 = QStringLiteral(KARVEL_TEST_DATA "/ui/alpha-turn13.txt");

// Drives the relations window as a user does, through its menu action, and reads back what the
// grid shows. The later fixtures derive from it, so they share its data folder and its way of
// starting and restarting the viewer.
class RelationsTest : public ViewerTest {
protected:
    TRelationsDlg* openWindow()
    {
        // The checks in here are EXPECT ones because ASSERT returns without a value, which a
        // function with a result does not allow. The callers assert on the returned pointer
        // instead.
        auto* item = MainDlg->findChild<QAction*>(QStringLiteral("ReportsRelations"));
        EXPECT_TRUE(item && item->isEnabled());
        item->trigger();
        auto* window = MainDlg->findChild<TRelationsDlg*>(QStringLiteral("RelationsDlg"));
        EXPECT_TRUE(window && window->isVisible());
        return window;
    }
    /// The grid's rows shown: each empire with its relation.
    static QStringList rows(const StringGrid* grid)
    {
        QStringList out;
        for (int i = 0; i < grid->shownRowCount(); ++i) {
            // Goes by the order shown: shownRow() turns a position on screen into the grid's own
            // row, which is what cellText() takes. After a sort the two differ.
            const int row = grid->shownRow(i);
            out.append(grid->cellText(0, row) + QLatin1Char('=') + grid->cellText(1, row));
        }
        return out;
    }
    static QComboBox* dropDown(StringGrid* grid, int shown)
    {
        // The position counts from 0 over the empires shown, while model row 0 holds no empire,
        // hence the 1 added: the Klingons, shown at position 1, are model row 2. A cell without a
        // combo box gives null.
        return qobject_cast<QComboBox*>(grid->indexWidget(grid->model()->index(shown + 1, 1)));
    }

    // As a member it is made anew for each test and outlives a restart within the test, so a
    // restarted viewer finds the files that the earlier one wrote.
    DataHome home;
};

TEST_F(RelationsTest, DropDownAndMenuSetRelationsThatLastOverTurnsAndRestarts)
{
    ASSERT_TRUE(MainDlg->OpenReport(Turn12));
    TRelationsDlg* window = openWindow();
    ASSERT_NE(window, nullptr);
    StringGrid* grid = window->grid();
    EXPECT_EQ(rows(grid), (QStringList{QStringLiteral("Zorgs=None"), QStringLiteral("Klingons=None")}));

    // The drop-down of the Klingons' row.
    QComboBox* box = dropDown(grid, 1);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->currentText(), QStringLiteral("None"));
    // Choosing by code does not send activated(), which Qt keeps for a choice made by the user.
    // The next line sends it by hand, or the window would not hear of the change.
    box->setCurrentIndex(box->findText(QStringLiteral("Enemy")));
    emit box->activated(box->currentIndex());
    EXPECT_EQ(rows(grid), (QStringList{QStringLiteral("Zorgs=None"), QStringLiteral("Klingons=Enemy")}));

    const QString path = MainDlg->mapLayers()->gameData()->filePath();
    // The name is built from the game and the race, without the turn. That is how turn 13 comes to
    // the relations set in turn 12.
    EXPECT_EQ(path, home.games() + QStringLiteral("/") + GameDataBaseName("alpha", "Zorgs") + QStringLiteral(".json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Nothing asks for a save between the choice and this read, so the change must already be on
    // disk. The checks below compare the text as written, with one space after each colon, so
    // another JSON layout would fail them.
    const QByteArray json = file.readAll();
    EXPECT_TRUE(json.contains("\"game\": \"alpha\"") && json.contains("\"race\": \"Zorgs\"")) << json.toStdString();
    EXPECT_TRUE(json.contains("\"Klingons\": \"Enemy\"")) << json.toStdString();

    // The next turn: a new empire, the Klingons still enemies; the context
    // menu's command acts on the current row.
    ASSERT_TRUE(MainDlg->OpenReport(Turn13));
    EXPECT_EQ(
        rows(grid),
        (QStringList{QStringLiteral("Zorgs=None"), QStringLiteral("Klingons=Enemy"), QStringLiteral("Romulans=None")}));
    // Model row 3 is the third empire, the Romulans. The command is a child of the grid and is
    // triggered directly, so no menu has to be opened, but the current row must be set first.
    grid->setCurrentIndex(grid->model()->index(3, 0));
    auto* ally = grid->findChild<QAction*>(QStringLiteral("RelationAlly"));
    ASSERT_NE(ally, nullptr);
    ally->trigger();
    EXPECT_EQ(rows(grid).last(), QStringLiteral("Romulans=Ally"));
    ASSERT_NE(dropDown(grid, 2), nullptr);
    // The relation came from the menu, so this shows that the drop-down follows a change it did
    // not make itself.
    EXPECT_EQ(dropDown(grid, 2)->currentText(), QStringLiteral("Ally"));

    // Sorted by relation, every row shown keeps its drop-down.
    grid->setSort(1, Qt::AscendingOrder);
    for (int i = 0; i < grid->shownRowCount(); ++i) {
        ASSERT_NE(dropDown(grid, i), nullptr) << i;
        // The drop-down is found by its place on screen and the text by the grid's own row, so a
        // combo box left behind on its old line by the sort would show the wrong relation here.
        EXPECT_EQ(dropDown(grid, i)->currentText(), grid->cellText(1, grid->shownRow(i))) << i;
    }

    // A reload, then a restart of the viewer.
    ASSERT_TRUE(MainDlg->ReloadReport());
    // The reload's reading is waited for, so the restart does not come in the middle of it.
    ASSERT_TRUE(WaitForTheReading());
    restart();
    ASSERT_TRUE(MainDlg->OpenReport(Turn13));
    // The window is looked up again, and the grid pointer from above is not used any more: both
    // belonged to the viewer before the restart.
    window = openWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(
        rows(window->grid()),
        (QStringList{QStringLiteral("Zorgs=None"), QStringLiteral("Klingons=Enemy"), QStringLiteral("Romulans=Ally")}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(RelationsTest, DamagedDataFileIsSaidAndNeverOverwritten)
{
    // This must be the very name the viewer works out for this game and race, or it would never
    // meet the damaged file.
    const QString path =
        home.games() + QStringLiteral("/") + GameDataBaseName("alpha", "Zorgs") + QStringLiteral(".json");
    ASSERT_TRUE(QDir().mkpath(home.games()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // No JSON parser takes this: after the opening brace a quoted key or a closing brace must
    // follow.
    file.write("{ damaged");
    // Closing brings the bytes to disk before the viewer reads them, and lets the same QFile be
    // opened for reading further down.
    file.close();

    ASSERT_TRUE(MainDlg->OpenReport(Turn12));
    EXPECT_TRUE(MainDlg->statusBar()->currentMessage().startsWith(QStringLiteral("The game's data file ")))
        << MainDlg->statusBar()->currentMessage().toStdString();
    TRelationsDlg* window = openWindow();
    ASSERT_NE(window, nullptr);
    // Row 2 is the Klingons. The relation must still be settable although the file could not be
    // read.
    window->setRowRelation(2, Relation::Enemy);
    EXPECT_EQ(window->grid()->cellText(1, 2), QStringLiteral("Enemy"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("{ damaged"));
    // The change goes to a second file beside the damaged one, with .1 before the extension. The
    // test looks at its presence, not at its contents.
    EXPECT_TRUE(QFile::exists(home.games() + QStringLiteral("/") + GameDataBaseName("alpha", "Zorgs")
                              + QStringLiteral(".1.json")));
    // The damage is told in the status bar alone and must not also be raised as an error.
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(RelationsTest, MarkupInNamesShowsAsText)
{
    QTemporaryDir dir;
    // The empire's name in this report is itself markup. Were it escaped or stripped on its way
    // through the grid, the cell would differ, and the relation would be kept under a name that
    // the lookup below does not find.
    const QString report = WriteVariant(Turn12, "Klingons", "<b>Kl</b>", dir.filePath(QStringLiteral("t.txt")));
    ASSERT_TRUE(MainDlg->OpenReport(report));
    TRelationsDlg* window = openWindow();
    ASSERT_NE(window, nullptr);
    window->setRowRelation(2, Relation::Ally);
    EXPECT_EQ(rows(window->grid()).last(), QStringLiteral("<b>Kl</b>=Ally"));
    EXPECT_EQ(MainDlg->mapLayers()->gameData()->relation(QStringLiteral("<b>Kl</b>")), Relation::Ally);
}

// Adds what the map and its legend show to the relations fixture. The look of the map is kept in
// the user's settings and not in the test's data folder, so it has to be cleared around each test.
class ColourModeTest : public RelationsTest {
protected:
    void SetUp() override
    {
        // The look starts plain whatever an earlier test of this program kept.
        QSettings(QStringLiteral("Karvel"), QStringLiteral("Karvel")).remove(QStringLiteral("map"));
        RelationsTest::SetUp();
    }
    void TearDown() override
    {
        RelationsTest::TearDown();
        // Removing the key takes everything below it too. It comes after the base class's TearDown
        // so that whatever is written while the viewer closes is also removed.
        QSettings(QStringLiteral("Karvel"), QStringLiteral("Karvel")).remove(QStringLiteral("map"));
    }
    MapArea* map() const { return ShownMap(); }
    MapLegend* legend() const { return ShownLegend(); }
    QAction* item(const char* name) const
    {
        auto* action = MainDlg->findChild<QAction*>(QLatin1String(name));
        EXPECT_NE(action, nullptr) << name;
        return action;
    }
    const MapDot& dotOf(std::string_view name) const { return DotOf(forms->session(), name); }
    MapColour shown(std::string_view name) const { return ShownColour(forms->session(), name); }
    QStringList legendTexts() const { return ShownLegendTexts(); }
};

TEST_F(ColourModeTest, EachModeColoursTheDotsAndTheLegendFollows)
{
    ASSERT_TRUE(MainDlg->OpenReport(Turn12));
    // At first the plain map: the session's own picture and the owner legend.
    EXPECT_TRUE(item("ColourByOwner")->isChecked());
    // In the owner mode on white the map needs no colouring of its own: colouring() is null and
    // the picture equals the session's, pixel for pixel.
    EXPECT_EQ(map()->picture(), forms->session().picture());
    EXPECT_EQ(map()->colouring(), nullptr);
    EXPECT_EQ(legendTexts(),
              (QStringList{QStringLiteral("Your systems 1"), QStringLiteral("Other empires' systems 1"),
                           QStringLiteral("Uninhabited 1"), QStringLiteral("Known only by position 1")}));

    // Set in the game's data and not through the relations window, so the map has to learn of it
    // from the data. The one system of the Klingons, Vega, thereby becomes an enemy's.
    MainDlg->mapLayers()->gameData()->setRelation(QStringLiteral("Klingons"), Relation::Enemy);
    // The first argument asks for the dark map, the second for the safe colours.
    const MapPalette plain = PaletteFor(false, false);
    // A figure is placed between the lowest and the highest on the map and scaled to 0..255.
    // Population: 800 of 1000 gives 204. Industry: 700 of 900 gives 198.3, so 198. Resources start
    // at 0.8: (4.25 - 0.8) / (9.5 - 0.8) * 255 = 101.1, so 101. Faraway has no figure and gets a
    // colour and a legend entry of its own. The owner mode stands last, so the loop also checks
    // the way back from a scale.
    const struct {
        const char* item;
        std::array<MapColour, 4> colours; // Home, Vega, Rigel, Faraway
        QStringList legend;
    } modes[] = {
        {"ColourByRelation",
         {plain.own, plain.enemy, UninhabitedColour, UnknownColour},
         {QStringLiteral("Your systems 1"), QStringLiteral("Allies 0"), QStringLiteral("Neutral 0"),
          QStringLiteral("Enemies 1"), QStringLiteral("No relation 0"), QStringLiteral("Uninhabited 1"),
          QStringLiteral("Known only by position 1")}},
        // Population 1000, 800, 0 and none.
        {"ColourByPopulation",
         {Viridis(255), Viridis(204), Viridis(0), NoNumberColour},
         {QStringLiteral("Population 0.00"), QStringLiteral("1000.00"), QStringLiteral("No figure 1")}},
        // Industry 900, 700, 0.
        {"ColourByIndustry",
         {Viridis(255), Viridis(198), Viridis(0), NoNumberColour},
         {QStringLiteral("Industry 0.00"), QStringLiteral("900.00"), QStringLiteral("No figure 1")}},
        // Resources 9.5, 4.25, 0.8.
        {"ColourByResources",
         {Viridis(255), Viridis(101), Viridis(0), NoNumberColour},
         {QStringLiteral("Resources 0.80"), QStringLiteral("9.50"), QStringLiteral("No figure 1")}},
        {"ColourByOwner",
         {OwnColour, OtherColour, UninhabitedColour, UnknownColour},
         {QStringLiteral("Your systems 1"), QStringLiteral("Other empires' systems 1"), QStringLiteral("Uninhabited 1"),
          QStringLiteral("Known only by position 1")}},
    };
    for (const double zoom : {1.0, 3.0}) {
        map()->setZoom(zoom);
        for (const auto& mode : modes) {
            // The same lines check every mode at both zooms, so a failure needs the mode and the
            // zoom beside it to be of use.
            SCOPED_TRACE(std::string(mode.item) + " at " + std::to_string(zoom));
            item(mode.item)->trigger();
            EXPECT_TRUE(item(mode.item)->isChecked());
            EXPECT_EQ(shown("Home"), mode.colours[0]);
            EXPECT_EQ(shown("Vega"), mode.colours[1]);
            EXPECT_EQ(shown("Rigel"), mode.colours[2]);
            EXPECT_EQ(shown("Faraway"), mode.colours[3]);
            EXPECT_EQ(legendTexts(), mode.legend);
        }
    }
    // The relation mode follows a change of relation at once.
    map()->setZoom(1);
    item("ColourByRelation")->trigger();
    MainDlg->mapLayers()->gameData()->setRelation(QStringLiteral("Klingons"), Relation::Ally);
    EXPECT_EQ(shown("Vega"), plain.ally);
    // Entry 1 is the allies, after your own systems. Its count goes from 0 to 1 as Vega changes
    // from enemy to ally, with no command triggered in between.
    EXPECT_EQ(legendTexts()[1], QStringLiteral("Allies 1"));
    // Back to the owner mode: the plain picture again.
    item("ColourByOwner")->trigger();
    EXPECT_EQ(map()->picture(), forms->session().picture());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ColourModeTest, DarkMapAndSafeColoursAreKeptOverARestart)
{
    ASSERT_TRUE(MainDlg->OpenReport(Turn12));
    item("ColourByPopulation")->trigger();
    item("ViewDarkMap")->setChecked(true);
    const MapPalette dark = PaletteFor(true, false);
    // The mask drops the alpha byte from both sides, so the comparison is of red, green and blue
    // alone.
    EXPECT_EQ(map()->picture().pixel(0, 0) & 0xffffff,
              qRgb(dark.background.red, dark.background.green, dark.background.blue) & 0xffffff);
    // A press on the background leaves the status text as it is.
    MainDlg->statusBar()->showMessage(QStringLiteral("as before"));
    QTest::mouseClick(map(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(MainDlg->statusBar()->currentMessage(), QStringLiteral("as before"));
    // A press on a dot names its system.
    const MapDot& vega = dotOf("Vega");
    // At 100 % the dot's place in the layout is also its place in the control, so it can be
    // clicked without scaling.
    QTest::mouseClick(map(), Qt::LeftButton, {}, QPoint(vega.x, vega.y));
    EXPECT_EQ(MainDlg->statusBar()->currentMessage(), QStringLiteral("Vega"));

    restart();
    // Checked before a report is opened: the look comes back with the viewer itself, not with a
    // report.
    EXPECT_TRUE(item("ColourByPopulation")->isChecked());
    EXPECT_TRUE(item("ViewDarkMap")->isChecked());
    ASSERT_TRUE(MainDlg->OpenReport(Turn12));
    EXPECT_EQ(shown("Home"), Viridis(255));
    EXPECT_EQ(map()->picture().pixel(0, 0) & 0xffffff,
              qRgb(dark.background.red, dark.background.green, dark.background.blue) & 0xffffff);

    // Safe colours in the owner mode, on the dark map and on white.
    item("ColourByOwner")->trigger();
    item("ViewSafeColours")->setChecked(true);
    // The two switches are independent, so the safe colours have one palette for the dark map and
    // another for white. Both are checked, here and after the dark map is switched off.
    const MapPalette safeDark = PaletteFor(true, true);
    EXPECT_EQ(shown("Home"), safeDark.own);
    EXPECT_EQ(shown("Vega"), safeDark.other);
    EXPECT_EQ(shown("Rigel"), safeDark.uninhabited);
    EXPECT_EQ(shown("Faraway"), safeDark.unknown);
    item("ViewDarkMap")->setChecked(false);
    EXPECT_EQ(map()->picture().pixel(0, 0) & 0xffffff, 0xffffffu);
    EXPECT_EQ(shown("Vega"), PaletteFor(false, true).other);
    restart();
    EXPECT_TRUE(item("ViewSafeColours")->isChecked());
    // The first restart kept the dark map switched on; this one must keep it switched off, so a
    // setting that is written once and never updated would fail.
    EXPECT_FALSE(item("ViewDarkMap")->isChecked());
    EXPECT_TRUE(item("ColourByOwner")->isChecked());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// Notes are keyed by the system's name, while flags carry its index in the open report. The
// helpers therefore look the index up afresh through systemNamed(), which keeps the comparisons
// right from one turn to the next.
class NotesTest : public ColourModeTest {
protected:
    /// Writes the text into the open note window and presses OK.
    void writeNote(const QString& text)
    {
        QDialog* window = MainDlg->mapLayers()->notes()->noteWindow();
        // The note window must already be open. A failure here leaves this helper only; the test
        // that called it goes on.
        ASSERT_TRUE(window->isVisible());
        window->findChild<QPlainTextEdit*>(QStringLiteral("NoteText"))->setPlainText(text);
        QTest::mouseClick(window->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        EXPECT_FALSE(window->isVisible());
    }
    QStringList listRows() const
    {
        const StringGrid* grid = MainDlg->mapLayers()->notes()->list();
        QStringList rows;
        for (int i = 0; i < grid->shownRowCount(); ++i) {
            const int row = grid->shownRow(i);
            // System, text and turn, parted by bars. The turn is the one in which the note was
            // written: it still reads 12 when turn 13 is open. The text keeps its line breaks.
            rows.append(grid->cellText(0, row) + QLatin1Char('|') + grid->cellText(1, row) + QLatin1Char('|')
                        + grid->cellText(2, row));
        }
        return rows;
    }
    std::vector<std::size_t> flagged() const
    {
        std::vector<std::size_t> systems;
        // The systems come in the overlays' own order, and the tests compare that order as well:
        // Home before Vega.
        for (const MapOverlay& overlay : map()->overlays(QStringLiteral("notes"))) {
            EXPECT_EQ(overlay.kind, MapOverlay::Kind::Flag);
            systems.push_back(*overlay.system);
        }
        return systems;
    }
    std::size_t systemNamed(std::string_view name) const { return dotOf(name).system; }
    QString toolTipOf(std::string_view name) const
    {
        const MapDot& dot = dotOf(name);
        QTextDocument document;
        // The tooltip is HTML, so it is rendered before it is compared. A note that holds markup
        // comes back as typed only if it was escaped; otherwise its tags would vanish here.
        document.setHtml(map()->toolTipAt(QPoint(dot.x, dot.y)));
        return document.toPlainText();
    }
};

TEST_F(NotesTest, WrittenFromTheSystemTabAndTheMapMenuAndKeptOverTurnsAndRestarts)
{
    ASSERT_TRUE(MainDlg->OpenReport(Turn12));
    auto* note = MainDlg->findChild<QLabel*>(QStringLiteral("SystemNote"));
    auto* edit = MainDlg->findChild<QPushButton*>(QStringLiteral("SystemNoteEdit"));
    ASSERT_TRUE(note && edit);
    // A label left on its automatic format would take a note such as <b>keep</b> for rich text and
    // show it bold, without the tags.
    EXPECT_EQ(note->textFormat(), Qt::PlainText);
    // The System tab shows Home once it is found.
    ASSERT_TRUE(MainDlg->mapExplorer()->find(QStringLiteral("Home")));
    ASSERT_TRUE(edit->isEnabled());
    QTest::mouseClick(edit, Qt::LeftButton);
    writeNote(QStringLiteral("<b>keep</b> & hold\nsecond line"));
    // The label shows the note on one line, with the line break turned into a slash between
    // spaces, while the list and the tooltip keep the break.
    EXPECT_EQ(note->text(), QStringLiteral("<b>keep</b> & hold / second line"));
    EXPECT_EQ(listRows(), QStringList{QStringLiteral("Home|<b>keep</b> & hold\nsecond line|12")});
    EXPECT_EQ(flagged(), std::vector<std::size_t>{systemNamed("Home")});
    EXPECT_TRUE(toolTipOf("Home").endsWith(QStringLiteral("Note:\n<b>keep</b> & hold\nsecond line")))
        << toolTipOf("Home").toStdString();

    // A right press on Vega names it, then its menu writes its note.
    const MapDot& vega = dotOf("Vega");
    // The click returns with the menu open, so the menu must be shown without a loop of its own; a
    // blocking one would hold the test here.
    QTest::mouseClick(map(), Qt::RightButton, {}, QPoint(vega.x, vega.y));
    EXPECT_EQ(MainDlg->statusBar()->currentMessage(), QStringLiteral("Vega"));
    QMenu* menu = MainDlg->mapLayers()->notes()->mapMenu();
    ASSERT_TRUE(menu->isVisible());
    menu->findChild<QAction*>(QStringLiteral("MapNote"))->trigger();
    // Triggering an action by code does not close its menu. Left open, it would fail the check
    // further down that the background opens none.
    menu->hide();
    writeNote(QStringLiteral("scout"));
    EXPECT_EQ(flagged(), (std::vector<std::size_t>{systemNamed("Home"), systemNamed("Vega")}));
    // A right press on the background opens no menu.
    QTest::mouseClick(map(), Qt::RightButton, {}, QPoint(2, 2));
    EXPECT_FALSE(menu->isVisible());

    // The find box finds a note's text when no name holds it, and offers
    // the notes' systems after every name that holds the text.
    EXPECT_TRUE(MainDlg->mapExplorer()->find(QStringLiteral("SCOUT")));
    EXPECT_EQ(MainDlg->statusBar()->currentMessage(), QStringLiteral("Vega"));
    // The note makes Rigel a match for "ho" by its text alone. Home's note, with its "hold",
    // matches too, yet Home must be offered once, for its name.
    MainDlg->mapLayers()->gameData()->setNote(QStringLiteral("Rigel"), QStringLiteral("near home"));
    auto* find = MainDlg->findChild<MapFind*>(QStringLiteral("MapFind"));
    find->setFocus();
    find->setText(QStringLiteral("ho"));
    // setText() does not send textEdited(), which stands for typing, so the test sends it to bring
    // the list of names up to date.
    emit find->textEdited(find->text());
    QStringList offered;
    QAbstractItemModel* names = find->nameCompleter()->model();
    for (int row = 0; row < names->rowCount(); ++row)
        offered.append(names->index(row, 0).data().toString());
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Home"), QStringLiteral("Rigel")}));
    // An empty text removes the note, which leaves just Home and Vega for the checks that follow.
    MainDlg->mapLayers()->gameData()->setNote(QStringLiteral("Rigel"), QString());
    find->clear();

    // The next turn shows both; the list's double click centres the map.
    ASSERT_TRUE(MainDlg->OpenReport(Turn13));
    EXPECT_EQ(
        listRows(),
        (QStringList{QStringLiteral("Home|<b>keep</b> & hold\nsecond line|12"), QStringLiteral("Vega|scout|12")}));
    EXPECT_EQ(flagged(), (std::vector<std::size_t>{systemNamed("Home"), systemNamed("Vega")}));
    auto* toggle = MainDlg->findChild<QAction*>(QStringLiteral("ViewNotesList"));
    ASSERT_NE(toggle, nullptr);
    toggle->trigger();
    EXPECT_TRUE(MainDlg->mapLayers()->notes()->dock()->isVisible());
    StringGrid* list = MainDlg->mapLayers()->notes()->list();
    // Model row 2 is the second note, Vega's. The signal is sent by hand in place of a real double
    // click.
    emit list->doubleClicked(list->model()->index(2, 0));
    EXPECT_EQ(MainDlg->statusBar()->currentMessage(), QStringLiteral("Vega"));
    EXPECT_EQ(note->text(), QStringLiteral("scout"));

    // A restart; an empty note takes the note away.
    restart();
    ASSERT_TRUE(MainDlg->OpenReport(Turn13));
    EXPECT_EQ(flagged(), (std::vector<std::size_t>{systemNamed("Home"), systemNamed("Vega")}));
    // Opened on a system that has a note, the window must begin with that note's text, or pressing
    // OK would lose it.
    MainDlg->mapLayers()->notes()->editNote(systemNamed("Vega"));
    EXPECT_EQ(MainDlg->mapLayers()->notes()->noteWindow()->findChild<QPlainTextEdit*>()->toPlainText(),
              QStringLiteral("scout"));
    writeNote(QString());
    EXPECT_EQ(flagged(), std::vector<std::size_t>{systemNamed("Home")});
    EXPECT_EQ(listRows().size(), 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(NotesTest, WrittenFromTheSystemWindowAndShownEverywhereAtOnce)
{
    ASSERT_TRUE(MainDlg->OpenReport(Turn12));
    MainDlg->ReportSystemsClick();
    ASSERT_TRUE(SystemInfoDlg->isVisible());
    // Both windows use the same object names for their note label and button, so it is the window
    // searched from that decides which one is found.
    auto* windowNote = SystemInfoDlg->findChild<QLabel*>(QStringLiteral("SystemNote"));
    auto* windowEdit = SystemInfoDlg->findChild<QPushButton*>(QStringLiteral("SystemNoteEdit"));
    auto* tabNote = MainDlg->findChild<QLabel*>(QStringLiteral("SystemNote"));
    ASSERT_TRUE(windowNote && windowEdit && tabNote);
    EXPECT_EQ(windowNote->textFormat(), Qt::PlainText);
    PickName(SystemInfoDlg->findChild<Selector*>(QStringLiteral("SystemSelector")), "Vega");
    // The tab and the system window are set to Vega separately, so that a note written in one can
    // be seen arriving in the other.
    ASSERT_TRUE(MainDlg->mapExplorer()->find(QStringLiteral("Vega")));
    ASSERT_TRUE(windowEdit->isEnabled());

    // The system window's button opens the note window on its system.
    QTest::mouseClick(windowEdit, Qt::LeftButton);
    // This note window belongs to the system window. writeNote() reaches for the one held by the
    // map's notes, so its steps are spelled out here.
    auto* editor = SystemInfoDlg->findChild<QDialog*>(QStringLiteral("NoteDlg"));
    ASSERT_TRUE(editor && editor->isVisible());
    // The text holds a ready-made entity. It must stay &amp; in each place; were it put into HTML
    // unescaped, it would come out as a bare ampersand.
    editor->findChild<QPlainTextEdit*>(QStringLiteral("NoteText"))
        ->setPlainText(QStringLiteral("<i>raid</i> &amp; run\nat turn 14"));
    QTest::mouseClick(editor->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_FALSE(editor->isVisible());
    const QString line = QStringLiteral("<i>raid</i> &amp; run / at turn 14");
    EXPECT_EQ(windowNote->text(), line);
    EXPECT_EQ(tabNote->text(), line);
    EXPECT_EQ(flagged(), std::vector<std::size_t>{systemNamed("Vega")});
    EXPECT_TRUE(toolTipOf("Vega").endsWith(QStringLiteral("Note:\n<i>raid</i> &amp; run\nat turn 14")))
        << toolTipOf("Vega").toStdString();
    EXPECT_EQ(listRows(), QStringList{QStringLiteral("Vega|<i>raid</i> &amp; run\nat turn 14|12")});

    // Written from the map's menu, the system window shows it at once; so
    // does it, hidden, when it is shown again.
    MainDlg->mapLayers()->notes()->editNote(systemNamed("Vega"));
    writeNote(QStringLiteral("scout"));
    EXPECT_EQ(windowNote->text(), QStringLiteral("scout"));
    SystemInfoDlg->hide();
    MainDlg->mapLayers()->gameData()->setNote(QStringLiteral("Vega"), QStringLiteral("hold"));
    // No system is picked again: the window still stands on Vega and must take up the note that
    // changed while it was hidden.
    MainDlg->ReportSystemsClick();
    EXPECT_EQ(windowNote->text(), QStringLiteral("hold"));

    // Another turn and a restart keep it.
    ASSERT_TRUE(MainDlg->OpenReport(Turn13));
    // Vega is picked again after a new report, so the check does not hang on which system the
    // window turns to by itself.
    PickName(SystemInfoDlg->findChild<Selector*>(QStringLiteral("SystemSelector")), "Vega");
    EXPECT_EQ(windowNote->text(), QStringLiteral("hold"));
    restart();
    ASSERT_TRUE(MainDlg->OpenReport(Turn13));
    MainDlg->ReportSystemsClick();
    PickName(SystemInfoDlg->findChild<Selector*>(QStringLiteral("SystemSelector")), "Vega");
    EXPECT_EQ(SystemInfoDlg->findChild<QLabel*>(QStringLiteral("SystemNote"))->text(), QStringLiteral("hold"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// Exports the map and compares the file with what the control draws. The window is given a fixed
// size and must be exposed first, because the part shown depends on the size of the pane.
class MapImageTest : public ColourModeTest {
protected:
    void openInAWindow()
    {
        MainDlg->resize(800, 600);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(MainDlg));
        ASSERT_TRUE(MainDlg->OpenReport(Turn12));
        QCoreApplication::processEvents();
    }
    /// Writes the map as the File menu's export does, to its end; whether
    /// it started.
    bool exportMap(const QString& path, bool whole, bool svg)
    {
        const bool started = MainDlg->mapLayers()->exportMap(path, whole, svg);
        // The file is written on a worker, so the test waits before it looks at the file or at the
        // errors. A true result does not promise a file: a path that cannot be written starts as
        // well and fails later.
        GridWork::instance().wait();
        return started;
    }
    QTemporaryDir dir;
};

TEST_F(MapImageTest, PngHoldsTheMapsPixelsAndSvgOneShapePerDot)
{
    openInAWindow();
    item("ColourByPopulation")->trigger();
    MainDlg->mapLayers()->notes()->editNote(dotOf("Vega").system);
    MainDlg->mapLayers()->notes()->noteWindow()->findChild<QPlainTextEdit*>()->setPlainText(QStringLiteral("x"));
    MainDlg->mapLayers()->notes()->noteWindow()->accept();
    // The image holds the map with the legend below it, so its height is the map's plus this. The
    // comparisons of pixels cut the legend off.
    const int legendHeight = MainDlg->findChild<MapLegend*>()->sizeHint().height() + 8;

    // At 100 % the whole map is the picture.
    const QString whole = dir.filePath(QStringLiteral("whole.png"));
    ASSERT_TRUE(exportMap(whole, true, false));
    QImage image(whole);
    ASSERT_EQ(image.size(), QSize(525, 525 + legendHeight));
    // Images of different formats never compare equal, so both are brought to one format, which
    // leaves just the colours to differ.
    EXPECT_EQ(image.copy(0, 0, 525, 525).convertToFormat(QImage::Format_RGB32),
              map()->grab().toImage().convertToFormat(QImage::Format_RGB32));

    // At 300 %, names and the note's flag drawn: the part shown as the pane shows it.
    map()->setZoom(3);
    QCoreApplication::processEvents();
    const QRect shown = map()->exportArea(false);
    // Makes sure that the part is smaller than the whole, 1575 pixels wide at 300 %, or the test
    // could not tell the two kinds of export apart.
    ASSERT_LT(shown.width(), map()->width());
    const QString part = dir.filePath(QStringLiteral("part.png"));
    ASSERT_TRUE(exportMap(part, false, false));
    image = QImage(part);
    ASSERT_EQ(image.size(), QSize(shown.width(), shown.height() + legendHeight));
    EXPECT_EQ(image.copy(0, 0, shown.width(), shown.height()).convertToFormat(QImage::Format_RGB32),
              map()->grab(shown).toImage().convertToFormat(QImage::Format_RGB32));
    EXPECT_FALSE(QFile::exists(part + QStringLiteral(".tmp")));

    // The SVG parses and holds one round shape per dot (and one per legend dot).
    const QString svg = dir.filePath(QStringLiteral("whole.svg"));
    ASSERT_TRUE(exportMap(svg, true, true));
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    int ellipses = 0;
    // The loop also ends at the first mistake in the XML, since atEnd() is true after an error.
    // That is why hasError() is asked afterwards.
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement
            && (xml.name() == QLatin1String("circle") || xml.name() == QLatin1String("ellipse")))
            ++ellipses;
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // The 1 is the legend's only dot in the population mode, the one for systems without a figure;
    // the ends of the scale have none. In the owner mode the legend would add four.
    EXPECT_EQ(ellipses, static_cast<int>(forms->session().layout().dots.size() + 1));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MapImageTest, WholeMapAbove16384PixelsIsRefusedThePartShownIsNot)
{
    openInAWindow();
    // The map is 525 pixels a side at 100 %, so zoom 32 gives 16800, just above the limit of
    // 16384; 31 would give 16275 and pass.
    map()->setZoom(32);
    const QString path = dir.filePath(QStringLiteral("big.png"));
    EXPECT_FALSE(exportMap(path, true, false));
    EXPECT_EQ(errors,
              QStringList{QStringLiteral("The whole map at this zoom would be 16800 by 16800 pixels, more than "
                                         "16384 pixels a side; export the part shown, or zoom out.")});
    EXPECT_FALSE(QFile::exists(path));
    // Cleared so that the count below is of the last export's message alone.
    errors.clear();
    EXPECT_TRUE(exportMap(path, false, false));
    EXPECT_TRUE(QFile::exists(path));
    // A file that cannot be written is said, and nothing is left.
    const QString nowhere = dir.filePath(QStringLiteral("no/such/folder/map.png"));
    // The export starts, hence true; the failure shows as one error once the worker has tried to
    // write.
    EXPECT_TRUE(exportMap(nowhere, false, false));
    EXPECT_EQ(errors.size(), 1);
    EXPECT_FALSE(QFile::exists(nowhere));
}

TEST_F(MapImageTest, WrittenOnAWorkerWithProgressAndACancelThatLeavesNoFile)
{
    openInAWindow();
    map()->setZoom(4); // 2100 rows: many pieces
    QCoreApplication::processEvents();
    auto* progress = MainDlg->findChild<QProgressBar*>(QStringLiteral("ExportProgress"));
    auto* cancel = MainDlg->findChild<QPushButton*>(QStringLiteral("ExportCancel"));
    auto* menuItem = MainDlg->findChild<QAction*>(QStringLiteral("FileExportMap"));
    ASSERT_TRUE(progress && cancel && menuItem);
    const QString path = dir.filePath(QStringLiteral("map.png"));
    const QString svg = dir.filePath(QStringLiteral("map.svg"));
    // Both targets exist beforehand, so a cancelled export has something to spoil: the old
    // contents must survive it.
    for (const QString& file : {path, svg}) {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }

    for (const bool vector : {false, true}) {
        SCOPED_TRACE(vector ? "SVG" : "PNG");
        const QString& target = vector ? svg : path;
        // The worker stops at its second piece until Cancel is clicked; the
        // window's thread goes on meanwhile.
        std::promise<void> clicked;
        std::shared_future<void> release = clicked.get_future().share();
        std::atomic<int> pieces{0};
        GridWork::instance().setPieceHook([&] {
            // The count before the increase is 1 at the second piece. Holding that one and not the
            // first lets one piece finish, so the progress can rise above 0 while the export is
            // surely not done.
            if (pieces++ == 1)
                release.wait();
        });
        ASSERT_TRUE(MainDlg->mapLayers()->exportMap(target, true, vector));
        bool fired = false;
        // The timer fires only if the window's event loop still runs while the worker is held.
        QTimer::singleShot(0, MainDlg, [&] { fired = true; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return fired && progress->value() > 0; }, 5000));
        EXPECT_LT(progress->value(), 100);
        EXPECT_TRUE(progress->isVisible());
        EXPECT_TRUE(cancel->isVisible());
        EXPECT_FALSE(menuItem->isEnabled()); // one export at a time
        cancel->click();
        // Released after the click, so the cancel is already there when the worker goes on; the
        // other way round it might finish first. It must come before the wait below, which would
        // otherwise never end.
        clicked.set_value();
        GridWork::instance().wait();
        // The hook refers to variables of this pass of the loop, so it is taken out before they
        // go, and after the worker has stopped using it.
        GridWork::instance().setPieceHook({});
        EXPECT_FALSE(progress->isVisible());
        EXPECT_FALSE(cancel->isVisible());
        EXPECT_TRUE(menuItem->isEnabled());
        QFile kept(target);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArrayLiteral("old contents"));
    }
    // Hidden files are listed too, so a temporary file left by a cancelled export would show up
    // here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("map.png"), QStringLiteral("map.svg")}));

    // The same again, to its end: the whole map as the control draws it at
    // 400 % (without names, which are placed for the part shown).
    map()->setNamesShown(false);
    MainDlg->mapLayers()->gameData()->setNote(QStringLiteral("Vega"), QStringLiteral("flagged"));
    // Makes sure that there is a flag to draw, so the comparison covers the overlays as well as
    // the dots.
    ASSERT_FALSE(map()->overlays(QStringLiteral("notes")).empty());
    QImage expected(map()->size(), QImage::Format_RGB32);
    map()->render(&expected);
    ASSERT_TRUE(exportMap(path, true, false));
    const QImage written(path);
    // The legend lies below the map in the file, so the map's own rectangle is cut out before
    // comparing.
    EXPECT_EQ(written.copy(QRect(QPoint(0, 0), map()->size())).convertToFormat(QImage::Format_RGB32), expected);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("map.png"), QStringLiteral("map.svg")}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// Checks the reach panel against a calculation of its own, made from the report's coordinates, so
// that a mistake in the viewer's arithmetic is not simply repeated.
class ReachTest : public ColourModeTest {
protected:
    /// The names of the systems the test's own arithmetic finds within
    /// `turns` turns at `speed` from the centres: the distance, to two
    /// decimals, no more than speed times turns.
    QStringList expectedInReach(const std::vector<std::size_t>& centres, double speed, int turns) const
    {
        const Report& report = forms->session().report();
        QStringList names;
        for (std::size_t i = 0; i < report.Systems.size(); ++i) {
            // A centre is not listed as being in its own reach, nor in that of another centre.
            if (std::find(centres.begin(), centres.end(), i) != centres.end())
                continue;
            const TSystem& to = report.Systems[i];
            for (const std::size_t c : centres) {
                const TSystem& from = report.Systems[c];
                const double d = std::hypot(std::stod(std::string(to.X)) - std::stod(std::string(from.X)),
                                            std::stod(std::string(to.Y)) - std::stod(std::string(from.Y)));
                // Compared in hundredths. At speed 16.8 over 2 turns the limit is 3360: a distance
                // of 33.604 rounds to 3360 and is in, 33.606 rounds to 3361 and is out. The tiny
                // addition takes up the floating-point error of the product.
                if (std::round(d * 100) <= speed * turns * 100 + 1e-6) {
                    names.append(DisplayText(to.Name, report.TextIsUtf8));
                    // One centre within reach is enough; going on would list the system once for
                    // each.
                    break;
                }
            }
        }
        names.sort();
        return names;
    }
    QStringList listed() const
    {
        const StringGrid* grid = MainDlg->mapLayers()->reach()->list();
        QStringList names;
        // Row 0 holds no system. The names are sorted here and in the expected list, so the
        // panel's own order plays no part.
        for (int row = 1; row < grid->rowCount(); ++row)
            names.append(grid->cellText(0, row));
        names.sort();
        return names;
    }
};

TEST_F(ReachTest, RingsAndTheListAroundYourSystemsOrTheSelectedOne)
{
    ASSERT_TRUE(MainDlg->OpenReport(QStringLiteral(KARVEL_EXAMPLES "/sample-turn.txt")));
    auto* button = MainDlg->findChild<QToolButton*>(QStringLiteral("MapReach"));
    ASSERT_TRUE(button && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QDockWidget* dock = MainDlg->mapLayers()->reach()->dock();
    EXPECT_TRUE(dock->isVisible());
    auto* type = dock->findChild<QComboBox*>(QStringLiteral("MapReachShipType"));
    auto* turns = dock->findChild<QSpinBox*>(QStringLiteral("MapReachTurns"));
    auto* from = dock->findChild<QCheckBox*>(QStringLiteral("MapReachFrom"));
    ASSERT_TRUE(type && turns && from);
    EXPECT_EQ(turns->minimum(), 1);
    EXPECT_EQ(turns->maximum(), 20);
    type->setCurrentIndex(type->findText(QStringLiteral("Lancer"))); // speed 16.80
    turns->setValue(2);

    const Report& report = forms->session().report();
    std::vector<std::size_t> own;
    for (std::size_t i = 0; i < report.Systems.size(); ++i) {
        if (report.Systems[i].Owner == report.RaceName)
            own.push_back(i);
    }
    ASSERT_FALSE(own.empty());
    const std::vector<MapOverlay> rings = map()->overlays(QStringLiteral("reach"));
    ASSERT_EQ(rings.size(), own.size());
    // Speed 16.8 over 2 turns is 33.6, and five times that is a radius of 168.
    EXPECT_DOUBLE_EQ(rings[0].radius, 16.8 * 2 * 5);
    const QStringList expected = expectedInReach(own, 16.8, 2);
    // Two empty lists would be equal and prove nothing.
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(listed(), expected);

    // From the selected system only, further turns.
    ASSERT_TRUE(MainDlg->mapExplorer()->find(QStringLiteral("Corva")));
    // The box moves the centre from all of your systems to the selected one, which is why Corva is
    // found first. With 5 turns the reach is 84.
    from->setChecked(true);
    turns->setValue(5);
    std::size_t corva = 0;
    for (std::size_t i = 0; i < report.Systems.size(); ++i) {
        if (report.Systems[i].Name == "Corva")
            corva = i;
    }
    EXPECT_EQ(map()->overlays(QStringLiteral("reach")).size(), 1u);
    EXPECT_EQ(listed(), expectedInReach({corva}, 16.8, 5));

    // A double click centres the map on the row's system.
    StringGrid* list = MainDlg->mapLayers()->reach()->list();
    ASSERT_GT(list->rowCount(), 1);
    // Position 0 on screen is model row 1, so the name read here is that of the row double-clicked
    // next.
    const QString first = list->cellText(0, list->shownRow(0));
    emit list->doubleClicked(list->model()->index(1, 0));
    EXPECT_EQ(MainDlg->statusBar()->currentMessage(), first);

    // Hidden, the rings go.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(dock->isVisible());
    EXPECT_TRUE(map()->overlays(QStringLiteral("reach")).empty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

} // namespace
