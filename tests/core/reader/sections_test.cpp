// The section parsers on the worked examples, at their own line numbers, and
// their quirks.
#include "core/reader/parsers.h"
#include "support/linetable.h"
#include "support/texts.h"

#include <gtest/gtest.h>

#include <random>

using namespace karvel;
using karvel::test::LineTable;

namespace {

/// A report prepared as the dispatcher leaves it before the parsers run.
Report prepared(const std::map<int, std::string>& lines, int lineCount, std::string race, int headerEnd)
{
    // The keys of `lines` are the line numbers the parsers see, so a test can name the rows of its
    // example directly.
    Report r;
    r.Text = ReportText(LineTable(lines, lineCount));
    r.FirstLine = 1;
    r.LineCount = r.Text.lineCount();
    r.HeaderEnd = headerEnd;
    r.RaceName = r.keep(race);
    FindSectionStarts(r);
    return r;
}

// Each table's rows begin three lines below its heading (10 and 13, 20 and 23, 30 and 33), and an
// empty line ends them. Moving an entry without its heading breaks that distance.
const std::map<int, std::string> PlayersExample = {
    {10, "Status of Players"},
    {11, "Name Drive Weapons Shields Cargo Pop Ind Planets"},
    {13, "Ardani 2.10 1.50 1.20 1.00 p6 p7 p8 p9 p10"},
    {14, "Belvik 1.00 1.30 1.00 1.10 q6 q7 q8 q9 q10"},
    {15, ""},
    {20, "Your Ship Types"},
    {23, "Hawk 1.00 1 1.00 1.00 0.00 3.00 16.67 1.00 5 4"},
    {24, "Mule 2.00 0 0.00 0.00 4.00 6.00 10.00 0.00 2 2"},
    {25, ""},
    {30, "Belvik Ship Types"},
    {33, "Dart 2.00 0 0.00 0.00 1.00"},
    {34, ""},
    {40, "Full Report on System X"},
};

// Checks the parser against a plain search for each race. The order of the records and repeated
// readings of one table must agree too, not just the set of ship types.
TEST(PlayersAndShipTypes, OtherRacesAnchorsAgreeWithAFindLinePerRaceOnRandomHeaders)
{
    // Names that end each other, an empty name, names with a tab; anchor
    // lines with several " Ship Types", text around them and blanks.
    const char* const names[] = {"a", "ba", "aba", "or", "Zor", "", "x\ty", "Ship", "Types"};
    const char* const pieces[] = {" Ship Types", "a", "ba", " ", "Zor", "x\ty", "or", "Ship", "-"};
    // The fixed seed gives the same 300 headers on every run, so the round number in a failure
    // message is enough to find the case again.
    std::mt19937 random(5);
    for (int round = 0; round < 300; ++round) {
        std::map<int, std::string> lines{{1, "Status of Players"}};
        const int players = 1 + static_cast<int>(random() % 6);
        for (int i = 0; i < players; ++i) {
            const std::string name = names[random() % std::size(names)];
            lines[4 + i] = name.empty() ? "   " : name + " 1 1 1 1"; // a row of blanks names ""
        }
        lines[4 + players] = "";
        int line = 6 + players;
        // A table takes five lines: the anchor, two lines the parser skips, one row at +3 and the
        // empty line at +4 that ends it.
        for (int table = 0; table < 6; ++table, line += 5) {
            std::string text;
            for (int k = 0; k < 6; ++k)
                text += pieces[random() % std::size(pieces)];
            // Six random pieces may form no anchor, one or several, so some tables belong to no
            // race and others to more than one.
            lines[line] = text;
            // The type's name carries the anchor's line number, so a wrong table shows up in the
            // comparison even when the owner is right.
            lines[line + 3] = "T" + std::to_string(line) + " 1 1 1 1 1";
            lines[line + 4] = "";
        }
        lines[line] = "Full Report on System X";
        // No name in the list above is "Race", so no drawn player is taken for the report's own
        // race and left out.
        Report r = prepared(lines, line + 1, "Race", line);
        ParsePlayers(r);
        ParseOtherShipTypes(r);

        // What a search per race gives, by FindLine.
        std::vector<std::string> expected;
        // Walking r.Empires in its own order fixes the expected order of the ship types: all rows
        // for one empire, then those for the next.
        for (const TEmpire& empire : r.Empires) {
            if (empire.Name == r.RaceName)
                continue;
            // FindLine gives the first line that holds the text anywhere, so "a" also matches "aba
            // Ship Types", and the empty name matches the first line with " Ship Types" in it.
            const std::int32_t anchor =
                FindLine(r, std::string(empire.Name.view()) + " Ship Types", r.FirstLine, r.HeaderEnd);
            if (anchor == 0)
                continue;
            // Only a truly empty line ends the rows; a line of blanks would still count as one.
            for (std::int32_t row = anchor + 3; !LineText(r, row).empty(); ++row)
                expected.push_back(std::string(GetWord(r, row, 1)) + "/" + std::string(empire.Name.view()));
        }
        std::vector<std::string> got;
        for (const TShipType& t : r.ShipTypes)
            got.push_back(t.Name + "/" + t.Owner);
        ASSERT_EQ(got, expected) << "round " << round;
    }
}

TEST(PlayersAndShipTypes, WorkedExample)
{
    Report r = prepared(PlayersExample, 42, "Ardani", 40);
    // The players must be read before the other races' ship types, since those tables are looked
    // up by the names in r.Empires.
    ParsePlayers(r);
    ASSERT_EQ(r.YourShipTypesStart, 23);
    ParseOwnShipTypes(r);
    ParseOtherShipTypes(r);

    EXPECT_EQ(r.PlayersStart, 13);
    // Two rows of the table plus the two pseudo-empires, which come after the real players.
    ASSERT_EQ(r.Empires.size(), 4u);
    const TEmpire& a = r.Empires[0];
    EXPECT_EQ(
        Texts({a.Name, a.Drive, a.Weapons, a.Shields, a.Cargo, a.Column6, a.Column7, a.Column8, a.Column9, a.Column10}),
        std::vector<std::string>({"Ardani", "2.10", "1.50", "1.20", "1.00", "p6", "p7", "p8", "p9", "p10"}));
    EXPECT_EQ(r.Empires[1].Column6 + r.Empires[1].Column10, "q6q10");
    // The pseudo-empires have "0" for the four technologies but empty texts for columns 6 to 10,
    // so code that reads those columns must cope with an empty value.
    for (int i : {2, 3}) {
        const TEmpire& p = r.Empires[static_cast<std::size_t>(i)];
        EXPECT_EQ(p.Name, i == 2 ? "Uninhabited" : "Unknown");
        EXPECT_EQ(p.Drive + p.Weapons + p.Shields + p.Cargo, "0000");
        EXPECT_EQ(p.Column6 + p.Column7 + p.Column8 + p.Column9 + p.Column10, "");
    }
    // The title row's words 6 to 10, empty past its last word.
    EXPECT_EQ(Texts({r.StatusTitles[0], r.StatusTitles[1], r.StatusTitles[2], r.StatusTitles[3], r.StatusTitles[4]}),
              std::vector<std::string>({"Pop", "Ind", "Planets", "", ""}));

    ASSERT_EQ(r.ShipTypes.size(), 3u);
    const TShipType& hawk = r.ShipTypes[0];
    // The owner is not in the row: own types get the report's race name, and the other words
    // follow in the order of the columns.
    EXPECT_EQ(Texts({hawk.Name, hawk.Owner, hawk.DriveMass, hawk.Attacks, hawk.WeaponSize, hawk.ShieldMass,
                     hawk.CargoMass, hawk.ShipMass, hawk.Speed, hawk.EffShield, hawk.BuiltToDate, hawk.Existing}),
              std::vector<std::string>(
                  {"Hawk", "Ardani", "1.00", "1", "1.00", "1.00", "0.00", "3.00", "16.67", "1.00", "5", "4"}));
    EXPECT_EQ(r.ShipTypes[1].Name, "Mule");
    const TShipType& dart = r.ShipTypes[2];
    // Rows of other races have only six words, so the fields from ShipMass on stay empty. They are
    // not filled with "0" or dashes.
    EXPECT_EQ(Texts({dart.Name, dart.Owner, dart.DriveMass, dart.Attacks, dart.WeaponSize, dart.ShieldMass,
                     dart.CargoMass, dart.ShipMass, dart.Speed, dart.Existing}),
              std::vector<std::string>({"Dart", "Belvik", "2.00", "0", "0.00", "0.00", "1.00", "", "", ""}));
}

TEST(PlayersAndShipTypes, Quirks)
{
    // No players table: only the pseudo-empires.
    Report none = prepared({{5, "Full Report on System X"}}, 6, "Ardani", 5);
    // Planted so that the check below fails if ParsePlayers returns early without clearing the
    // titles when there is no table.
    none.StatusTitles[0] = "stale";
    ParsePlayers(none);
    EXPECT_EQ(none.StatusTitles[0], "") << "no table, no titles";
    ASSERT_EQ(none.Empires.size(), 2u);
    EXPECT_EQ(none.Empires[0].Name, "Uninhabited");
    EXPECT_EQ(none.Empires[1].Name, "Unknown");

    // A blank row is a record; a table at the end of the text ends there;
    // "or" finds its anchor inside "Zor Ship Types"; a case variant of the
    // race is another race.
    Report r = prepared({{1, "Status of Players"},
                         {4, "Zor 1 1 1 1"},
                         {5, "or 2 2 2 2"},
                         {6, "ardani 3 3 3 3"},
                         {7, "Ardani 4 4 4 4"},
                         {8, ""},
                         {10, "Zor Ship Types"},
                         {13, "Fang 1 2 3 4 5"},
                         {14, "   "},
                         {15, "Claw 1 1 1 1 1"},
                         {16, ""},
                         {20, "Full Report on System X"}},
                        21, "Ardani", 20);
    ParsePlayers(r);
    ParseOtherShipTypes(r);
    // Four rows plus two pseudo-empires: "ardani" and "Ardani" are both kept as records.
    ASSERT_EQ(r.Empires.size(), 6u);
    std::vector<std::string> got;
    for (const TShipType& t : r.ShipTypes)
        got.push_back(t.Name + "/" + t.Owner);
    EXPECT_EQ(got, std::vector<std::string>({"Fang/Zor", "/Zor", "Claw/Zor", "Fang/or", "/or", "Claw/or"}));

    Report tail = prepared({{1, "Status of Players"}, {4, "Zor 1 1 1 1"}, {5, "Or 2 2 2 2"}}, 6, "Zor", 6);
    ParsePlayers(tail);
    EXPECT_EQ(tail.Empires.size(), 4u) << "a table that runs to the end of the text ends there";
}

// The distances differ by section: a system's data stands four lines below its heading (50 and
// 54), list and route rows three below theirs, and a production record is spread over two rows
// four lines apart (63 and 67).
const std::map<int, std::string> SystemsExample = {
    {5, "Your Systems"},
    {8, "Aldo (further words of the row)"},
    {9, ""},
    {35, "Unknown Systems"},
    {38, "Farol 310.00 45.50"},
    {39, "Gessa 12.75 220.00"},
    {40, ""},
    {50, "Full Report on System Corva (Belvik)"},
    {54, "Corva 17 120.50 88.25 95.00 410.00 300.00 5.20 Drive 12.00 40.00 7.50"},
    {60, "Ship in Production"},
    {63, "r1 r2 r3 r4 r5 r6 r7 r8"},
    {67, "s1 s2 s3 s4 s5 s6 s7 s8 s9"},
    {70, "Routes"},
    {73, "Corva Delph Eskar Corva Delph"},
    {80, "Full Report on System Aldo (Ardani)"},
    {84, "Aldo 3 100.00 100.00 250.00 900.00 850.00 10.00 Capital 30.00 120.00 18.00"},
    {90, "Full Report on System Hyrn"},
    {94, "Hyrn 41 20.00 75.25 40.00 0.00 0.00 0.50 - 0.00 0.00 0.00"},
};

TEST(Systems, WorkedExample)
{
    Report r = prepared(SystemsExample, 96, "Ardani", 50);
    ASSERT_EQ(r.YourSystemsStart, 8);
    ASSERT_EQ(r.UnknownSystemsStart, 38);
    // Every call appends, so the order of calls fixes the indexes used below: the two unknown
    // systems first, then Corva, Aldo and Hyrn.
    ParseUnknownSystems(r);
    ParseSystem(r, 50);
    // ParseProduction and ParseRoute take the line of the data row itself, while ParseSystem takes
    // the line of the heading.
    ParseProduction(r, 63);
    ParseRoute(r, 73);
    ParseSystem(r, 80);
    ParseSystem(r, 90);

    ASSERT_EQ(r.Systems.size(), 5u);
    const TSystem& farol = r.Systems[0];
    // An unknown system has no number of its own, so Ident repeats the name. Only the coordinates
    // come from the row; the other values stay empty.
    EXPECT_EQ(Texts({farol.Name, farol.Ident, farol.Owner, farol.X, farol.Y, farol.Size, farol.Material}),
              std::vector<std::string>({"Farol", "Farol", "Unknown", "310.00", "45.50", "", ""}));
    EXPECT_EQ(r.Systems[1].Name, "Gessa");
    const TSystem& c = r.Systems[2];
    EXPECT_EQ(Texts({c.Name, c.Ident, c.Owner, c.X, c.Y, c.Size, c.Population, c.Industry, c.Resources, c.Producing,
                     c.Colonists, c.Capital, c.Material}),
              std::vector<std::string>({"Corva", "17", "Belvik", "120.50", "88.25", "95.00", "410.00", "300.00", "5.20",
                                        "Drive", "12.00", "40.00", "7.50"}));
    EXPECT_EQ(r.Systems[3].Owner, "Ardani");
    // Hyrn's heading has no word after the system's name, and that is what makes the owner
    // "Uninhabited".
    EXPECT_EQ(r.Systems[4].Owner, "Uninhabited");

    ASSERT_EQ(r.Products.size(), 1u);
    EXPECT_EQ(r.Products[0].Column1 + r.Products[0].Column8 + r.Products[0].Column9, "r1r8s9");
    ASSERT_EQ(r.Routes.size(), 1u);
    const TRoute& route = r.Routes[0];
    EXPECT_EQ(Texts({route.System, route.ColRoute, route.CapRoute, route.MatRoute, route.EmpRoute}),
              std::vector<std::string>({"Corva", "Delph", "Eskar", "Corva", "Delph"}));
}

TEST(Systems, OwnerQuirks)
{
    Report r = prepared({{1, "Your Systems"},
                         {4, "aldo"},
                         {5, ""},
                         {10, "Full Report on System Aldo (Ardani)"},
                         {14, "Aldo 1 0 0"},
                         {20, "Full Report on System Bex (B)"},
                         {24, "Bex 2 0 0"},
                         {30, "Full Report on System Cyr ()"},
                         {34, "Cyr 3 0 0"},
                         {40, "Full Report on System Dax Q"},
                         {44, "Dax 4 0 0"}},
                        46, "Ardani", 10);
    for (int heading : {10, 20, 30, 40})
        ParseSystem(r, heading);
    // Taking off the first and last character turns "(Ardani)" into "Ardani", "()" into nothing,
    // and the lone "Q" into nothing as well. An owner word that is present but too short thus
    // gives an empty owner, not "Uninhabited".
    EXPECT_EQ(r.Systems[0].Owner, "Ardani") << "case differs from the own list: owner from the heading";
    EXPECT_EQ(r.Systems[1].Owner, "B") << "the owner word loses its first and last character";
    EXPECT_EQ(r.Systems[2].Owner, "") << "a two-character word gives the empty owner";
    EXPECT_EQ(r.Systems[3].Owner, "") << "a one-character word gives the empty owner";
    EXPECT_FALSE(IsOwnSystem(r, "Aldo"));
    EXPECT_TRUE(IsOwnSystem(r, "aldo"));

    // Empty production row and short route line.
    Report p = prepared({{1, "x"}, {2, "a b"}, {3, ""}, {7, "1 2 3 4 5 6 7 8 nine"}}, 8, "R", 0);
    ParseProduction(p, 3);
    ParseRoute(p, 2);
    EXPECT_EQ(p.Products[0].Column1 + p.Products[0].Column8, "");
    EXPECT_EQ(p.Products[0].Column9, "nine");
    // Words missing from a short route line read as empty texts; the record is still added.
    EXPECT_EQ(p.Routes[0].System + "|" + p.Routes[0].ColRoute + "|" + p.Routes[0].CapRoute, "a|b|");
}

// Own rows have 15 words, those of other races 12: they lack the leading number, the upgrade cost
// and the distance left. Rows under a fleet heading have the 15 own columns.
const std::map<int, std::string> GroupsExample = {
    {50, "Full Report on System Corva (Belvik)"},
    {56, "Your groups at Corva"},
    {59, "3 10 Hawk 1.50 1 1.20 0.00 - 0.00 45.00 12.00 0.00 Corva Delph 4.50"},
    {60, "4 2 Mule 2.00 0 0.00 8.00 CAP 8.00 30.00 10.00 1.25 Corva Eskar 7.00"},
    {61, ""},
    {62, "Belvik groups at Corva"},
    {65, "5 Dart 2.00 0 0.00 1.00 - 0.00 15.00 20.00 Delph Corva"},
    {66, ""},
    {68, "Fleet Hammer (speed 12.00 w5 75.00"},
    {71, "7 4 Hawk 1.50 1 1.20 0.00 - 0.00 18.00 12.00 0.00 Corva Gessa 9.00"},
    {72, ""},
    {80, "Full Report on System Aldo (Ardani)"},
};

// The order is that of an own row, with fleet, location and owner put in after the first word, so
// the expected lists can be checked against the example from left to right.
std::vector<std::string> fields(const TGroup& g)
{
    return Texts({g.Ident, g.Fleet, g.Location, g.Owner, g.Ships, g.ShipType, g.EffDriveMass, g.Attacks, g.EffShield,
                  g.EffCargo, g.CargoType, g.CargoQty, g.GroupMass, g.Speed, g.UpgradeCost, g.ToFrom, g.Destination,
                  g.DistanceLeft});
}

TEST(GroupsAndFleets, WorkedExample)
{
    Report r = prepared(GroupsExample, 82, "Ardani", 50);
    // Both parsers append to r.Groups, so the groups of the tables come first and the fleet's
    // member is the fourth record.
    ParseGroups(r, 50, 80);
    ParseFleets(r, 50, 80);
    ASSERT_EQ(r.Groups.size(), 4u);
    EXPECT_EQ(fields(r.Groups[0]),
              std::vector<std::string>({"3", "---", "Corva", "Ardani", "10", "Hawk", "1.50", "1", "1.20", "0.00", "-",
                                        "0.00", "45.00", "12.00", "0.00", "Corva", "Delph", "4.50"}));
    EXPECT_EQ(r.Groups[1].Ident + r.Groups[1].CargoType, "4CAP");
    // Columns that a foreign table lacks are filled with "---", unlike the short rows of ship
    // types, whose missing columns stay empty. The same mark in Fleet means no fleet.
    EXPECT_EQ(fields(r.Groups[2]),
              std::vector<std::string>({"---", "---", "Corva", "Belvik", "5", "Dart", "2.00", "0", "0.00", "1.00", "-",
                                        "0.00", "15.00", "20.00", "---", "Delph", "Corva", "---"}));
    EXPECT_EQ(fields(r.Groups[3]),
              std::vector<std::string>({"7", "Hammer", "Corva", "Ardani", "4", "Hawk", "1.50", "1", "1.20", "0.00", "-",
                                        "0.00", "18.00", "12.00", "0.00", "Corva", "Gessa", "9.00"}));
    ASSERT_EQ(r.Fleets.size(), 1u);
    const TFleet& f = r.Fleets[0];
    // Speed and mass are the fourth and sixth words of the fleet's heading; "w5" between them is
    // skipped.
    EXPECT_EQ(f.Location + "|" + f.Name + "|" + f.Speed + "|" + f.Mass, "Corva|Hammer|12.00|75.00");
    EXPECT_EQ(f.IncludedGroups, nullptr);
}

TEST(GroupsAndFleets, Quirks)
{
    // "your" in lower case is a race; the race's own name as first word keeps
    // the shift but takes the own columns; a row that looks like a heading
    // starts a further table; "(Speed" is no fleet; every fleet gets the
    // heading's location; a blank member row.
    Report r = prepared({{0, "Full Report on System Home (R)"},
                         {1, "your groups at Home"},
                         {4, "1 2 3 4 5 6 7 8 9 10 11 12"},
                         {5, ""},
                         {6, "R groups at Home"},
                         {9, "a b c d e f g h i j k l m n o"},
                         {10, ""},
                         {11, "Zed groups at Home"},
                         {14, "x groups at There"},
                         {15, ""},
                         {17, "q1 q2"},
                         {18, ""},
                         {20, "Fleet F1 (Speed 1 x 2"},
                         {23, "nope"},
                         {24, ""},
                         {25, "Fleet F2 (speed 3 x 4"},
                         {28, "   "},
                         {29, ""}},
                        31, "R", 0);
    ParseGroups(r, 0, 30);
    ParseFleets(r, 0, 30);
    ASSERT_GE(r.Groups.size(), 5u);
    // Only "Your" with a capital marks the own table, so this row is read in the foreign layout:
    // word 1 is Ships and word 11 is ToFrom.
    EXPECT_EQ(r.Groups[0].Owner + "|" + r.Groups[0].Ident + "|" + r.Groups[0].Ships + "|" + r.Groups[0].ToFrom,
              "your|---|1|11");
    // The two layouts mix here. Ships and ToFrom are words 1 and 11, as for a foreign race, while
    // Ident, UpgradeCost and DistanceLeft are words 1, 12 and 15, as for the own race. Word 1
    // therefore appears twice.
    EXPECT_EQ(r.Groups[1].Owner + "|" + r.Groups[1].Ident + "|" + r.Groups[1].Ships + "|" + r.Groups[1].UpgradeCost
                  + "|" + r.Groups[1].ToFrom + "|" + r.Groups[1].DistanceLeft,
              "R|a|a|l|k|o");
    EXPECT_EQ(r.Groups[2].Owner + "|" + r.Groups[2].Location + "|" + r.Groups[2].Ships, "Zed|Home|x");
    EXPECT_EQ(r.Groups[3].Owner + "|" + r.Groups[3].Location + "|" + r.Groups[3].Ships, "x|There|q1");
    ASSERT_EQ(r.Fleets.size(), 1u);
    EXPECT_EQ(r.Fleets[0].Name + "|" + r.Fleets[0].Location, "F2|Home");
    // Fleet, location and owner come from the headings and the report, so a blank member row still
    // has them; the values from the row itself are empty.
    const TGroup& blank = r.Groups.back();
    EXPECT_EQ(blank.Fleet + "|" + blank.Location + "|" + blank.Owner + "|" + blank.Ident + blank.Ships
                  + blank.DistanceLeft,
              "F2|Home|R|");
    EXPECT_EQ(r.Groups.size(), 5u);
}

TEST(GroupsAndFleets, TableRunsOnPastTheBlock)
{
    Report r = prepared({{0, "Full Report on System A (R)"},
                         {1, "Your groups at A"},
                         {4, "1 2"},
                         {5, "Full Report on System B (R)"},
                         {6, "2 3"},
                         {7, ""}},
                        9, "R", 0);
    ParseGroups(r, 0, 5);
    ASSERT_EQ(r.Groups.size(), 3u);
    EXPECT_EQ(r.Groups[1].Ident + r.Groups[1].Ships, "FullReport");
    EXPECT_EQ(r.Groups[2].Location, "A");
}

} // namespace
