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

Draft<TSystem> System(std::string name, std::string owner)
{
    return {{"Name", std::move(name)}, {"Owner", std::move(owner)}};
}

Draft<TEmpire> Empire(std::string name, std::string drive, std::string column6 = "")
{
    return {{"Name", std::move(name)}, {"Drive", std::move(drive)}, {"Column6", std::move(column6)}};
}

TEST(ChangeSummary, CountsOfTwoTurns)
{
    ReportBuilder oldBuilder, newBuilder;
    oldBuilder.race("Ardani");
    newBuilder.race("Ardani");
    // Owners: won, lost, between others, from and to "Unknown" (not counted).
    for (const auto& [name, before, after] : std::vector<std::array<std::string, 3>>{{"Won", "Belvik", "Ardani"},
                                                                                     {"Lost", "Ardani", "Belvik"},
                                                                                     {"Swap", "Belvik", "Kyrr"},
                                                                                     {"Seen", "Unknown", "Belvik"},
                                                                                     {"Hid", "Belvik", "Unknown"},
                                                                                     {"Home", "Ardani", "Ardani"}}) {
        oldBuilder.system(System(name, before));
        newBuilder.system(System(name, after));
    }
    newBuilder.system(System("New1", "Kyrr")).system(System("New2", "Ardani"));
    // Technology: a level changes (counted once), only a status column (not counted).
    oldBuilder.empire({{"Name", "Belvik"}, {"Drive", "1.0"}, {"Cargo", "1.0"}}).empire(Empire("Kyrr", "2", "10"));
    newBuilder.empire({{"Name", "Belvik"}, {"Drive", "1.1"}, {"Cargo", "1.2"}}).empire(Empire("Kyrr", "2", "12"));
    newBuilder.shipType(MakeShipType("Dart", "Belvik", "1", "0", "0", "0", "1"));
    // Enemy ships: two groups at Home count once, own groups and others' systems not at all.
    newBuilder.group(MakeGroup("1", "Belvik", "Home")).group(MakeGroup("2", "Kyrr", "Home"));
    newBuilder.group(MakeGroup("3", "Ardani", "Won")).group(MakeGroup("4", "Kyrr", "Lost"));
    newBuilder.group(MakeGroup("5", "Belvik", "New2"));
    const Report oldReport = oldBuilder.build();
    const Report newReport = newBuilder.build();

    const ChangeSummary s = SummarizeChanges(CompareReports(oldReport, newReport), newReport);
    EXPECT_EQ(s.OwnerChanges, 3u);
    EXPECT_EQ(s.ToYou, 1u);
    EXPECT_EQ(s.FromYou, 1u);
    EXPECT_EQ(s.AppearedSystems, 2u);
    EXPECT_EQ(s.TechnologyChanges, 1u);
    EXPECT_EQ(s.NewShipTypes, 1u);
    EXPECT_EQ(s.EnemyShipsAtYourSystems, 2u);
    EXPECT_EQ(SummaryText(s),
              "3 systems changed owner (1 to you, 1 from you), 2 appeared; 1 empire changed "
              "technology; 1 new ship type; enemy ships at 2 of your systems");
}

TEST(ChangeSummary, TextLeavesOutWhatCountsNothing)
{
    static const struct {
        ChangeSummary summary;
        const char* text;
    } cases[] = {
        {{}, "No changes"},
        {{3, 2, 1, 5, 4, 12, 2},
         "3 systems changed owner (2 to you, 1 from you), 5 appeared; 4 empires changed technology; 12 new ship "
         "types; enemy ships at 2 of your systems"},
        {{1, 0, 1, 0, 0, 0, 0}, "1 system changed owner (1 from you)"},
        {{2, 0, 0, 1, 0, 0, 0}, "2 systems changed owner, 1 appeared"},
        {{0, 0, 0, 1, 0, 0, 0}, "1 system appeared"},
        {{0, 0, 0, 3, 0, 2, 0}, "3 systems appeared; 2 new ship types"},
        {{0, 0, 0, 0, 0, 0, 1}, "enemy ships at 1 of your systems"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SummaryText(c.summary), c.text);
}

TEST(ChangeSummary, TheOlderOfTwoReports)
{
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
