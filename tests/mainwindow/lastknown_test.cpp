// The last-known owners through the main window: a folder of small turns in
// which systems are seen, then lost from sight; the map's pixels with View,
// Show Last Known Owners on and off, in the owner and relation modes, on the
// dark map and with the safe colours, at several zooms; the legend and the
// tooltips; the map following another turn and a new file; and Colour By,
// Last Seen with its scale, enabled only with the game's turns.
#include "core/map/mapcolours.h"
#include "core/map/mapview.h"
#include "mainwindow/maplayers.h"
#include "session/gamedata.h"
#include "session/gamehistory.h"
#include "session/reportcontroller.h"
#include "session/reportsession.h"
#include "support/datahome.h"
#include "support/mapprobes.h"
#include "support/viewerfixture.h"
#include "widgets/maparea.h"
#include "widgets/maplegend.h"

#include <QAction>
#include <QFile>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace karvel;
using namespace karvel::test;

namespace {

/// A system as one turn shows it.
struct Seen {
    std::string name, owner, x, y, population;
};

/// A turn of the game "alpha" of the Zorgs: "Unknown" systems in the table
/// of systems known only by position, "Uninhabited" ones with a block
/// without owner, the others with their owner.
QByteArray TurnText(int turn, const std::vector<Seen>& systems)
{
    std::string players = "Zorgs 1.50 1.20 1.10 1.00 1000.00 900.00 1 - 1.00\n";
    std::string unknown, blocks;
    std::vector<std::string> owners{"Zorgs"};
    for (const Seen& s : systems) {
        const std::string pop = s.population.empty() ? "0.00" : s.population;
        const std::string row = s.name + " 3 " + s.x + " " + s.y + " 100.00 " + pop + " 1.00 1.00 - 0.00 0.00 0.00\n";
        const std::string table = "Name ID X Y Size Pop Ind Res Prod Col Cap Mat\n"
                                  "---- -- - - ---- --- --- --- ---- --- --- ---\n";
        if (s.owner == "Unknown") {
            unknown += s.name + " " + s.x + " " + s.y + "\n";
        } else if (s.owner == "Uninhabited") {
            blocks += "Full Report on System " + s.name + "\n\n" + table + row + "\n";
        } else {
            blocks += "Full Report on System " + s.name + " (" + s.owner + ")\n\n" + table + row + "\n";
            if (std::find(owners.begin(), owners.end(), s.owner) == owners.end()) {
                owners.push_back(s.owner);
                players += s.owner + " 1.00 1.00 1.00 1.00 100.00 100.00 1 war 0.50\n";
            }
        }
    }
    std::string text = "Rizad Vantor turn report for the viewer's window tests\n\n"
                       "  Rizad Vantor game alpha report for Zorgs, turn "
        + std::to_string(turn)
        + "\n\nSize: 100.0\n\nStatus of Players\n"
          "Name Drive Weapons Shields Cargo Population Industry Planets Relation Votes\n"
          "---- ----- ------- ------- ----- ---------- -------- ------- -------- -----\n"
        + players + "\n";
    if (!unknown.empty())
        text += "Unknown Systems\nName X Y\n---- - -\n" + unknown + "\n";
    return QByteArray::fromStdString(text + blocks);
}

/// Where the systems stand; each turn gives them owners.
const std::vector<std::pair<std::string, std::pair<std::string, std::string>>> Places{
    {"Home", {"0.00", "0.00"}},      {"Vega", {"12.50", "10.00"}},   {"Faraway", {"30.00", "-20.00"}},
    {"Altair", {"-30.00", "30.00"}}, {"Wolf", {"10.00", "40.00"}},   {"Old", {"-40.00", "-40.00"}},
    {"Lost", {"40.00", "40.00"}},    {"Never", {"-40.00", "10.00"}},
};

/// A turn in which the systems named have those owners and populations and
/// every other is known only by position (Home and Vega always seen).
QByteArray Turn(int turn, std::vector<std::pair<std::string, std::pair<std::string, std::string>>> owners)
{
    owners.push_back({"Home", {"Zorgs", "1000.00"}});
    owners.push_back({"Vega", {"Klingons", "800.00"}});
    std::vector<Seen> systems;
    for (const auto& [name, place] : Places) {
        Seen seen{name, "Unknown", place.first, place.second, {}};
        for (const auto& [owned, by] : owners) {
            if (owned == name) {
                seen.owner = by.first;
                seen.population = by.second;
            }
        }
        systems.push_back(seen);
    }
    return TurnText(turn, systems);
}

class LastKnownTest : public ViewerTest {
protected:
    void SetUp() override
    {
        QSettings(QStringLiteral("Karvel"), QStringLiteral("Karvel")).clear();
        ASSERT_TRUE(folder.isValid());
        // Old seen in 45, Faraway (and Altair uninhabited, Lost yours) in
        // 50, Wolf in 52; in 53 all of them are known only by position.
        write(QStringLiteral("t45.txt"), Turn(45, {{"Old", {"Klingons", "7.00"}}}));
        write(QStringLiteral("t50.txt"),
              Turn(50,
                   {{"Faraway", {"Klingons", "120.50"}},
                    {"Altair", {"Uninhabited", "0.00"}},
                    {"Lost", {"Zorgs", "5.00"}}}));
        write(QStringLiteral("t52.txt"), Turn(52, {{"Wolf", {"<b>Kl</b>", "3.00"}}}));
        write(QStringLiteral("t53.txt"), Turn(53, {}));
        ViewerTest::SetUp();
    }
    void TearDown() override
    {
        ViewerTest::TearDown();
        QSettings(QStringLiteral("Karvel"), QStringLiteral("Karvel")).clear();
    }

    void write(const QString& name, const QByteArray& text)
    {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QString path(const char* name) const { return folder.filePath(QLatin1String(name)); }
    GameHistory* history() const { return forms->controller().history(); }
    void openAndBuild(const QString& report)
    {
        ASSERT_TRUE(MainDlg->OpenReport(report));
        ASSERT_TRUE(QTest::qWaitFor([this] { return !history()->isBuilding() && history()->archive(); }, 20000));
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
    /// The tooltip of a system's dot at 100 %, as plain text.
    QString toolTipOf(std::string_view name) const
    {
        const MapDot& dot = dotOf(name);
        QTextDocument document;
        document.setHtml(map()->toolTipAt(QPoint(dot.x, dot.y)));
        return document.toPlainText();
    }

    QTemporaryDir folder;
    DataHome home;
};

TEST_F(LastKnownTest, OffTheMapIsThePlainPictureOnTheSystemsOutOfSightAreDrawnAsLastSeen)
{
    EXPECT_FALSE(item("ViewLastKnown")->isChecked());
    EXPECT_TRUE(item("ViewLastKnown")->isCheckable());
    EXPECT_EQ(item("ViewLastKnown")->text(), QStringLiteral("Show Last &Known Owners"));
    openAndBuild(path("t53.txt"));
    // Off: the session's own picture, every system out of sight silver.
    EXPECT_EQ(map()->colouring(), nullptr);
    EXPECT_EQ(map()->picture(), forms->session().picture());
    for (const char* name : {"Faraway", "Altair", "Wolf", "Old", "Lost", "Never"})
        EXPECT_EQ(shown(name), UnknownColour) << name;
    EXPECT_EQ(legendTexts(),
              (QStringList{QStringLiteral("Your systems 1"), QStringLiteral("Other empires' systems 1"),
                           QStringLiteral("Uninhabited 0"), QStringLiteral("Known only by position 6")}));
    EXPECT_FALSE(toolTipOf("Faraway").contains(QStringLiteral("Last seen")));

    // On: the owner's colour blended toward white by 0.15 a turn, at most
    // 0.7; uninhabited pale blue; never seen still silver.
    item("ViewLastKnown")->setChecked(true);
    const struct {
        const char* name;
        MapColour colour;
    } owner[] = {
        {"Home", OwnColour},
        {"Vega", OtherColour},
        {"Wolf", {255, 38, 38}},      // 1 turn: 0.15
        {"Faraway", {255, 115, 115}}, // 3 turns: 0.45
        {"Old", {255, 179, 179}},     // 8 turns: 0.7 (not 1.2)
        {"Lost", {115, 185, 115}},    // yours, 3 turns
        {"Altair", LastUninhabitedColour},
        {"Never", UnknownColour},
    };
    for (const double zoom : {1.0, 3.0, 0.5}) {
        map()->setZoom(zoom);
        for (const auto& row : owner)
            EXPECT_EQ(shown(row.name), row.colour) << row.name << " at " << zoom;
    }
    map()->setZoom(1);
    EXPECT_EQ(legendTexts(),
              (QStringList{QStringLiteral("Your systems 1"), QStringLiteral("Other empires' systems 1"),
                           QStringLiteral("Uninhabited 0"), QStringLiteral("Known only by position 1"),
                           QStringLiteral("Last known 5")}));
    // No last-known colour is white: a press on one names its system.
    const MapDot& old = dotOf("Old");
    QTest::mouseClick(map(), Qt::LeftButton, {}, QPoint(old.x, old.y));
    EXPECT_EQ(MainDlg->statusBar()->currentMessage(), QStringLiteral("Old"));

    // The tooltips, as plain text whatever the names hold.
    EXPECT_TRUE(
        toolTipOf("Faraway").endsWith(QStringLiteral("Last seen in turn 50: owned by Klingons, population 120.50")))
        << toolTipOf("Faraway").toStdString();
    EXPECT_TRUE(toolTipOf("Altair").endsWith(QStringLiteral("Last seen in turn 50: uninhabited")))
        << toolTipOf("Altair").toStdString();
    EXPECT_TRUE(toolTipOf("Wolf").endsWith(QStringLiteral("Last seen in turn 52: owned by <b>Kl</b>, population 3.00")))
        << toolTipOf("Wolf").toStdString();
    EXPECT_FALSE(toolTipOf("Never").contains(QStringLiteral("Last seen")));
    EXPECT_FALSE(toolTipOf("Vega").contains(QStringLiteral("Last seen")));

    // The relation mode: the last owner's relation colour, blended alike.
    MainDlg->mapLayers()->gameData()->setRelation(QStringLiteral("Klingons"), Relation::Enemy);
    item("ColourByRelation")->trigger();
    EXPECT_EQ(shown("Faraway"), (MapColour{225, 115, 115})); // enemy, 3 turns
    EXPECT_EQ(shown("Wolf"), (MapColour{157, 115, 72}));     // no relation, 1 turn
    EXPECT_EQ(shown("Lost"), (MapColour{115, 185, 115}));
    EXPECT_EQ(shown("Altair"), LastUninhabitedColour);
    EXPECT_EQ(legendTexts().last(), QStringLiteral("Last known 5"));
    // The figure modes leave them silver.
    item("ColourByPopulation")->trigger();
    EXPECT_EQ(shown("Faraway"), NoNumberColour);
    EXPECT_FALSE(legendTexts().join(QLatin1Char('|')).contains(QStringLiteral("Last known")));

    // The dark map, and the safe colours on it.
    item("ColourByOwner")->trigger();
    item("ViewDarkMap")->setChecked(true);
    EXPECT_EQ(shown("Faraway"), (MapColour{255, 164, 164}));
    item("ViewSafeColours")->setChecked(true);
    for (const double zoom : {1.0, 2.0}) {
        map()->setZoom(zoom);
        EXPECT_EQ(shown("Faraway"), (MapColour{227, 143, 162})) << zoom;
        EXPECT_EQ(shown("Altair"), LastUninhabitedColour) << zoom;
        EXPECT_EQ(shown("Never"), PaletteFor(true, true).unknown) << zoom;
    }
    map()->setZoom(1);

    // Off again: the plain picture as before; kept over a restart.
    item("ViewDarkMap")->setChecked(false);
    item("ViewSafeColours")->setChecked(false);
    item("ViewLastKnown")->setChecked(false);
    EXPECT_EQ(map()->colouring(), nullptr);
    EXPECT_EQ(map()->picture(), forms->session().picture());
    EXPECT_FALSE(toolTipOf("Faraway").contains(QStringLiteral("Last seen")));
    item("ViewLastKnown")->setChecked(true);
    restart();
    EXPECT_TRUE(item("ViewLastKnown")->isChecked());
    openAndBuild(path("t53.txt"));
    EXPECT_EQ(shown("Faraway"), (MapColour{255, 115, 115}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(LastKnownTest, TheMapFollowsTheShownTurnAndANewFileOfTheFolder)
{
    item("ViewLastKnown")->setChecked(true);
    openAndBuild(path("t53.txt"));
    EXPECT_EQ(shown("Wolf"), (MapColour{255, 38, 38}));

    // Turn 52: Wolf is seen there; Faraway was seen 2 turns before, Old 7.
    item("TurnPrevious")->trigger();
    ASSERT_TRUE(WaitForTheReading());
    ASSERT_EQ(std::string_view(forms->session().report().TurnNumber), "52");
    EXPECT_EQ(shown("Wolf"), OtherColour);
    EXPECT_EQ(shown("Faraway"), (MapColour{255, 77, 77}));
    EXPECT_EQ(shown("Old"), (MapColour{255, 179, 179}));
    EXPECT_FALSE(toolTipOf("Wolf").contains(QStringLiteral("Last seen")));

    // A turn 51 appears in the folder, in which the Romulans held Faraway.
    history()->setSettleMilliseconds(50);
    write(QStringLiteral("t51.txt"), Turn(51, {{"Faraway", {"Romulans", "9.00"}}}));
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            return shown("Faraway") == MapColour{255, 38, 38};
        },
        20000))
        << toolTipOf("Faraway").toStdString();
    EXPECT_TRUE(
        toolTipOf("Faraway").endsWith(QStringLiteral("Last seen in turn 51: owned by Romulans, population 9.00")))
        << toolTipOf("Faraway").toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(LastKnownTest, ColourByLastSeenNeedsTheGamesTurnsAndShowsTheAgeOfEachSighting)
{
    QAction* lastSeen = item("ColourByLastSeen");
    EXPECT_EQ(lastSeen->text(), QStringLiteral("&Last Seen"));
    EXPECT_FALSE(lastSeen->isEnabled());
    // Without the game's turns (the history not followed) it stays disabled.
    history()->setFollowing(false);
    ASSERT_TRUE(MainDlg->OpenReport(path("t53.txt")));
    QTest::qWait(50);
    EXPECT_FALSE(lastSeen->isEnabled());
    history()->setFollowing(true);

    // Once the turns are read it is enabled.
    ASSERT_TRUE(MainDlg->OpenReport(path("t53.txt")));
    EXPECT_FALSE(lastSeen->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return lastSeen->isEnabled(); }, 20000));
    lastSeen->trigger();
    EXPECT_TRUE(lastSeen->isChecked());
    // Ages 0 (seen this turn) to 8 on viridis; Never has no figure.
    const struct {
        const char* name;
        MapColour colour;
    } ages[] = {
        {"Home", Viridis(0)},    {"Vega", Viridis(0)},  {"Wolf", Viridis(32)}, {"Faraway", Viridis(96)},
        {"Altair", Viridis(96)}, {"Lost", Viridis(96)}, {"Old", Viridis(255)}, {"Never", NoNumberColour},
    };
    for (const double zoom : {1.0, 4.0}) {
        map()->setZoom(zoom);
        for (const auto& row : ages)
            EXPECT_EQ(shown(row.name), row.colour) << row.name << " at " << zoom;
    }
    map()->setZoom(1);
    EXPECT_TRUE(legend()->showsScale());
    EXPECT_EQ(legendTexts(),
              (QStringList{QStringLiteral("Turns since seen 0"), QStringLiteral("8"), QStringLiteral("Never seen 1")}));

    // Kept over a restart: coloured by owner until the turns are read again.
    restart();
    EXPECT_TRUE(item("ColourByLastSeen")->isChecked());
    ASSERT_TRUE(MainDlg->OpenReport(path("t53.txt")));
    EXPECT_EQ(shown("Vega"), OtherColour);
    ASSERT_TRUE(QTest::qWaitFor([this] { return shown("Old") == Viridis(255); }, 20000));
    EXPECT_EQ(shown("Vega"), Viridis(0));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

} // namespace
