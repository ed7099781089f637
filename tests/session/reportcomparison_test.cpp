// The open report compared with a chosen one: which is the older, and what
// the comparison keeps once the chosen report is let go.
#include "session/reportcomparison.h"

#include "support/reportbuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace karvel {
namespace {

using test::MapSystem;

// Makes one side of a comparison. Only the arguments differ between two such reports: Altair is
// the same in both and must not show up as a change, while Vega takes its owner and x from the
// caller. The titles text goes into the first status title, which is read back as the caption of
// "Column6".
Report turn(const char* number, const char* race, const char* owner, const char* x, const char* titles)
{
    test::ReportBuilder builder;
    builder.race(race)
        .empire(race, "1", "1", "1", "1")
        .system(MapSystem("Vega", owner, x, "5"))
        .system(MapSystem("Altair", "Unknown", "10", "10"));
    Report report = builder.build();
    report.TurnNumber = report.keep(number);
    report.GameName = report.keep("Quintaris");
    report.StatusTitles[0] = report.keep(titles);
    report.MapSize = 100;
    return report;
}

std::string str(TextRef text)
{
    return std::string(text.view());
}

TEST(CompareWithOpen, KeepsWhatItShowsOfTheChosenReportAndLetsItGo)
{
    // The chosen report older, then newer than the open one.
    for (const bool chosenOlder : {true, false}) {
        // The open report takes the number the chosen one does not have, 17 against 16 and then 16
        // against 17, so each pass puts the chosen report on the other side.
        const auto open = std::make_shared<const PreparedReport>(
            PrepareReport(turn(chosenOlder ? "17" : "16", "Zorgs", "Zorgs", "0", "Stance")));
        Report chosen = turn(chosenOlder ? "16" : "17", "Zorgs", "krell", "-10", "Mood");
        // Set on the chosen report alone, so the two flags checked below tell which side it was
        // put on.
        chosen.TextIsUtf8 = true;
        // Taken before the move, and weak so that it does not itself keep the text alive; it
        // expires once the last owner is gone.
        const std::weak_ptr<const void> chosenText = chosen.Text.owner();
        ReportComparison comparison = CompareWithOpen(open, std::move(chosen));
        EXPECT_TRUE(chosenText.expired()) << "the chosen report is let go";

        EXPECT_EQ(comparison.chosenIsOld, chosenOlder);
        EXPECT_TRUE(comparison.sameGame());
        EXPECT_TRUE(comparison.sameRace());
        EXPECT_EQ(comparison.oldTextIsUtf8(), chosenOlder);
        EXPECT_EQ(comparison.newTextIsUtf8(), !chosenOlder);
        // The same in both passes, since old and new go by turn number and not by which report was
        // chosen.
        EXPECT_EQ(str(comparison.changes.Old.TurnNumber) + "-" + str(comparison.changes.New.TurnNumber), "16-17");
        EXPECT_EQ(str(comparison.empireFieldCaption("Column6")), chosenOlder ? "Stance" : "Mood")
            << "the newer report's title";
        // No title was set for this field, so its own name is the caption.
        EXPECT_EQ(str(comparison.empireFieldCaption("Drive")), "Drive");

        // The chosen report's systems, as the map marks them.
        ASSERT_EQ(comparison.chosenSystems.size(), 2u);
        const ComparedSystem& vega = comparison.chosenSystems[0];
        EXPECT_EQ(str(vega.Name) + " " + str(vega.X) + " " + str(vega.Y), "Vega -10 5");
        // Vega belongs to krell while the chosen report's race is Zorgs, hence the colour of
        // others.
        EXPECT_TRUE(vega.Colour == OtherColour);
        EXPECT_TRUE(comparison.chosenSystems[1].Colour == UnknownColour);

        // The changes read the chosen report's texts from the copies.
        ASSERT_EQ(comparison.changes.Systems.size(), 1u);
        const std::vector<FieldChange> fields = comparison.changes.Systems.fields(comparison.changes.Systems[0]);
        ASSERT_EQ(fields.size(), 2u);
        EXPECT_EQ(str(fields[0].Field) + " " + str(*fields[0].Old) + ">" + str(*fields[0].New),
                  chosenOlder ? "Owner krell>Zorgs" : "Owner Zorgs>krell");
        EXPECT_EQ(str(fields[1].Field) + " " + str(*fields[1].Old) + ">" + str(*fields[1].New),
                  chosenOlder ? "X -10>0" : "X 0>-10");
    }
}

} // namespace
} // namespace karvel
