// The summary line of a comparison, and which report of two is the older.
#include "core/compare/changesummary.h"
#include "support/reportbuilder.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace karvel;
using karvel::test::Draft;
using karvel::test::MakeGroup;
using karvel::test::MakeShipType;
using karvel::test::ReportBuilder;

namespace {

// Sets just the two columns the counts below look at. The columns left out are alike in both
// reports, so a pair of these differs by owner alone or not at all.
Draft<TSystem> System(std::string name, std::string owner)
{
    return {{"Name", std::move(name)}, {"Owner", std::move(owner)}};
}

// Drive stands for a technology level and Column6 for a status column, so a test can change either
// one alone and see which of them counts as technology.
Draft<TEmpire> Empire(std::string name, std::string drive, std::string column6 = "")
{
    return {{"Name", std::move(name)}, {"Drive", std::move(drive)}, {"Column6", std::move(column6)}};
}

TEST(ChangeSummary, CountsOfTwoTurns)
{
    // Both reports belong to Ardani, so "to you" and "from you" in the expected counts mean to and
    // from Ardani.
    ReportBuilder oldBuilder, newBuilder;
    oldBuilder.race("Ardani");
    newBuilder.race("Ardani");
    // Owners: won, lost, between others, from and to "Unknown" (changed
    // otherwise), kept.
    for (const auto& [name, before, after] : std::vector<std::array<std::string, 3>>{{"Won", "Belvik", "Ardani"},
                                                                                     {"Lost", "Ardani", "Belvik"},
                                                                                     {"Swap", "Belvik", "Kyrr"},
                                                                                     {"Seen", "Unknown", "Belvik"},
                                                                                     {"Hid", "Belvik", "Unknown"},
                                                                                     {"Home", "Ardani", "Ardani"}}) {
        // Each name goes into both reports, so none of the six appears or vanishes. Won, Lost and
        // Swap give three owner changes, Seen and Hid two changes of another kind, and Home none.
        oldBuilder.system(System(name, before));
        newBuilder.system(System(name, after));
    }
    // Another field: changed otherwise; an owner and another field: changed owner.
    oldBuilder.system({{"Name", "Grew"}, {"Owner", "Kyrr"}, {"Population", "10"}});
    newBuilder.system({{"Name", "Grew"}, {"Owner", "Kyrr"}, {"Population", "12"}});
    // The fourth owner change and the second to Ardani. Its population changes as well, but the
    // system must count once: with the owner changes, not also among those changed otherwise.
    oldBuilder.system({{"Name", "Taken"}, {"Owner", "Kyrr"}, {"Population", "10"}});
    newBuilder.system({{"Name", "Taken"}, {"Owner", "Ardani"}, {"Population", "12"}});
    // New2 already belongs to Ardani when it appears. It adds to the appeared systems and not to
    // ToYou, which stays at 2 (Won and Taken).
    newBuilder.system(System("New1", "Kyrr")).system(System("New2", "Ardani"));
    oldBuilder.system(System("Gone", "Kyrr"));
    // Technology: a level changes (counted once), only a status column (not
    // counted); an empire appears, two vanish.
    oldBuilder.empire({{"Name", "Belvik"}, {"Drive", "1.0"}, {"Cargo", "1.0"}}).empire(Empire("Kyrr", "2", "10"));
    // Belvik changes both Drive and Cargo yet adds one to TechnologyChanges, because empires are
    // counted and not levels. Kyrr's Column6 goes from 10 to 12 and adds nothing.
    newBuilder.empire({{"Name", "Belvik"}, {"Drive", "1.1"}, {"Cargo", "1.2"}}).empire(Empire("Kyrr", "2", "12"));
    newBuilder.empire(Empire("Ostr", "1"));
    oldBuilder.empire(Empire("Dropped", "1")).empire(Empire("Quit", "1"));
    // Ship types: one new, one vanished, one changed (not counted).
    newBuilder.shipType(MakeShipType("Dart", "Belvik", "1", "0", "0", "0", "1"));
    oldBuilder.shipType(MakeShipType("Old", "Kyrr", "1", "0", "0", "0", "1"));
    // Hawk has the same owner and name on both sides and differs in its first figure only, so it
    // must show up neither as new nor as vanished.
    oldBuilder.shipType(MakeShipType("Hawk", "Kyrr", "1", "0", "0", "0", "1"));
    newBuilder.shipType(MakeShipType("Hawk", "Kyrr", "2", "0", "0", "0", "1"));
    // Enemy ships: two groups at Home count once, own groups and others' systems not at all.
    newBuilder.group(MakeGroup("1", "Belvik", "Home")).group(MakeGroup("2", "Kyrr", "Home"));
    // Won is Ardani's by now, but the group there is Ardani's own. Lost has passed to Belvik, so
    // Kyrr's group there is at no system of Ardani's.
    newBuilder.group(MakeGroup("3", "Ardani", "Won")).group(MakeGroup("4", "Kyrr", "Lost"));
    // New2 stands in the new report only, so this group counts only if ownership is read from the
    // new report. With Home it makes the 2 expected below.
    newBuilder.group(MakeGroup("5", "Belvik", "New2"));
    const Report oldReport = oldBuilder.build();
    const Report newReport = newBuilder.build();

    const ChangeSummary s = SummarizeChanges(CompareReports(oldReport, newReport), newReport, NameIndex(newReport));
    EXPECT_EQ(s.OwnerChanges, 4u);
    EXPECT_EQ(s.ToYou, 2u);
    EXPECT_EQ(s.FromYou, 1u);
    EXPECT_EQ(s.AppearedSystems, 2u);
    EXPECT_EQ(s.VanishedSystems, 1u);
    EXPECT_EQ(s.OtherwiseChangedSystems, 3u) << "Seen, Hid and Grew";
    EXPECT_EQ(s.AppearedEmpires, 1u);
    EXPECT_EQ(s.VanishedEmpires, 2u);
    EXPECT_EQ(s.TechnologyChanges, 1u);
    EXPECT_EQ(s.NewShipTypes, 1u);
    EXPECT_EQ(s.VanishedShipTypes, 1u);
    EXPECT_EQ(s.EnemyShipsAtYourSystems, 2u);
    EXPECT_TRUE(s.Differs);
    // The parts are joined by semicolons in a fixed order: systems, empires, ship types, enemy
    // ships. The changed design of Hawk leaves no trace in the line.
    EXPECT_EQ(SummaryText(s),
              "4 systems changed owner (2 to you, 1 from you), 2 appeared, 1 vanished, 3 changed otherwise; 1 empire "
              "appeared, 2 vanished, 1 changed technology; 1 new ship type, 1 vanished; enemy ships at 2 of your "
              "systems");

    // A report compared with itself: nothing differs, enemy ships or not.
    const ChangeSummary same = SummarizeChanges(CompareReports(newReport, newReport), newReport, NameIndex(newReport));
    // The enemy ships are still counted as 2 here, but the text must be "No changes": that count
    // describes the new report and is no difference in itself.
    EXPECT_FALSE(same.Differs);
    EXPECT_EQ(same.EnemyShipsAtYourSystems, 2u);
    EXPECT_EQ(SummaryText(same), "No changes");
}

TEST(ChangeSummary, EnemyShipsAtASystemOfTheNamesLastRecord)
{
    // A system known twice is the race's where its last record says so;
    // names and owners compare exactly.
    ReportBuilder builder;
    builder.race("Ardani");
    builder.system(System("Dup", "Belvik")).system(System("Dup", "Ardani"));
    // The reverse of Dup: the first record names Ardani and the last Belvik, so taking any record
    // that names the race would wrongly count Two.
    builder.system(System("Two", "Ardani")).system(System("Two", "Belvik"));
    // Three records, with the race only in the third, so stopping at the second record would miss
    // it.
    builder.system(System("Tri", "Belvik")).system(System("Tri", "Belvik")).system(System("Tri", "Ardani"));
    builder.system(System("Case", "Ardani"));
    // Tri is visited twice and counts once. The place "case" does not match the system "Case", and
    // "Nowhere" has no system record, so neither adds to the count.
    for (const char* place : {"Dup", "Two", "Tri", "Tri", "case", "Nowhere"})
        builder.group(MakeGroup("1", "Belvik", place));
    builder.group(MakeGroup("2", "Ardani", "Case"));
    const Report report = builder.build();
    EXPECT_EQ(SummarizeChanges(CompareReports(report, report), report, NameIndex(report)).EnemyShipsAtYourSystems, 2u)
        << "Dup and Tri";
}

TEST(ChangeSummary, TextLeavesOutWhatCountsNothing)
{
    // Members not named in a row keep their defaults, so each row shows how the text reads when
    // just those counts are set. Singular and plural, and the word "systems" or "empires" moving
    // to the first part present, are checked this way.
    static const struct {
        ChangeSummary summary;
        const char* text;
    } cases[] = {
        {{}, "No changes"},
        {{.EnemyShipsAtYourSystems = 2}, "No changes"},
        {{.OwnerChanges = 3,
          .ToYou = 2,
          .FromYou = 1,
          .AppearedSystems = 5,
          .VanishedSystems = 2,
          .OtherwiseChangedSystems = 7,
          .AppearedEmpires = 1,
          .VanishedEmpires = 1,
          .TechnologyChanges = 4,
          .NewShipTypes = 12,
          .VanishedShipTypes = 3,
          .EnemyShipsAtYourSystems = 2,
          .Differs = true},
         "3 systems changed owner (2 to you, 1 from you), 5 appeared, 2 vanished, 7 changed otherwise; 1 empire "
         "appeared, 1 vanished, 4 changed technology; 12 new ship types, 3 vanished; enemy ships at 2 of your "
         "systems"},
        {{.OwnerChanges = 1, .FromYou = 1, .Differs = true}, "1 system changed owner (1 from you)"},
        {{.OwnerChanges = 2, .AppearedSystems = 1, .Differs = true}, "2 systems changed owner, 1 appeared"},
        {{.AppearedSystems = 1, .Differs = true}, "1 system appeared"},
        {{.VanishedSystems = 2, .OtherwiseChangedSystems = 1, .Differs = true},
         "2 systems vanished, 1 changed otherwise"},
        {{.OtherwiseChangedSystems = 1, .Differs = true}, "1 system changed otherwise"},
        {{.AppearedSystems = 3, .NewShipTypes = 2, .Differs = true}, "3 systems appeared; 2 new ship types"},
        {{.VanishedEmpires = 2, .TechnologyChanges = 1, .Differs = true}, "2 empires vanished, 1 changed technology"},
        {{.TechnologyChanges = 4, .Differs = true}, "4 empires changed technology"},
        {{.VanishedShipTypes = 1, .Differs = true}, "1 ship type vanished"},
        {{.EnemyShipsAtYourSystems = 1, .Differs = true}, "enemy ships at 1 of your systems"},
        // Only what no part counts differs: forces, status columns, a design's figures.
        {{.Differs = true}, "Other changes only"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SummaryText(c.summary), c.text);
}

TEST(ChangeSummary, TheOlderOfTwoReports)
{
    // The turns compare as numbers: from 9 to 10 the chosen report is the newer, though "10" sorts
    // before "9" as text. Equal turns, and turns that are empty or no number, make the chosen
    // report the older one.
    static const struct {
        const char* openTurn;
        const char* chosenTurn;
        bool chosenIsOlder;
    } cases[] = {
        {"17", "16", true}, {"16", "17", false}, {"9", "10", false}, {"17", "17", true},
        {"17", "", true},   {"x", "3", true},    {"", "", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChosenReportIsOlder(c.openTurn, c.chosenTurn), c.chosenIsOlder) << c.openTurn << " " << c.chosenTurn;
}

} // namespace
