// The comparison of two reports: its rules on small report pairs, the
// differences of field texts, and texts that outlive the reports.
#include "core/compare/reportchanges.h"
#include "support/reportbuilder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <random>

using namespace karvel;
using karvel::test::Draft;
using karvel::test::MakeGroup;
using karvel::test::MakeShipType;
using karvel::test::ReportBuilder;

namespace {

// Copies the bytes, so the lines built from it stay valid whatever happens to the storage the
// reference points into.
std::string str(TextRef text)
{
    return std::string(text.view());
}

/// An item as one line: the change, the key, and for a changed item each
/// differing field as "Field old>new (delta)"; for an appeared or vanished
/// item the number of fields listed.
std::string describe(const ChangeList& list, const ItemChange& item)
{
    // The owner is written only where the item has one: a ship type reads "Changed Ardani/Hawk", a
    // system just "Changed A".
    std::string line =
        str(ChangeName(item.Kind)) + " " + (item.Owner.empty() ? "" : str(item.Owner) + "/") + str(item.Name);
    // An item does not carry its field changes itself. The list it came from works them out, so
    // the item must be passed together with that list.
    const std::vector<FieldChange> fields = list.fields(item);
    if (item.Kind != Change::Changed)
        return line + " [" + std::to_string(fields.size()) + "]";
    for (const FieldChange& f : fields) {
        // For a changed item both sides must hold a text. value() throws on a missing one, which
        // fails the test instead of printing half a change.
        line += "; " + str(f.Field) + " " + str(f.Old.value()) + ">" + str(f.New.value());
        // A delta is there only when both texts are numbers: "Population 10>12.5 (2.5)", but
        // "Owner Ardani>Belvik" with nothing after it.
        if (f.Delta)
            line += " (" + str(*f.Delta) + ")";
    }
    return line;
}

// Keeps the order of the list, so comparing the result with an expected vector checks the order of
// the items as well as their contents.
std::vector<std::string> describe(const ChangeList& list)
{
    std::vector<std::string> lines;
    for (const ItemChange& item : list)
        lines.push_back(describe(list, item));
    return lines;
}

std::vector<std::string> describe(const std::vector<ForceChange>& forces)
{
    std::vector<std::string> lines;
    for (const ForceChange& f : forces) {
        // "%g" drops trailing zeros, so a sum of 6 reads "6" and one of 2.5 reads "2.5". Two such
        // numbers take far less than the 64 bytes.
        char sums[64];
        std::snprintf(sums, sizeof sums, " %g>%g", f.Old, f.New);
        lines.push_back(str(f.Location) + "/" + str(f.Owner) + sums);
    }
    return lines;
}

// Ident and the coordinates are the same for every system made here, so two of one name can differ
// only in owner and population. An appeared system is still described with "[12]": all compared
// fields are listed, not just those set here.
Draft<TSystem> System(std::string name, std::string owner, std::string population = "10")
{
    return {{"Name", name}, {"Ident", "1"}, {"Owner", std::move(owner)},
            {"X", "1.00"},  {"Y", "2.00"},  {"Population", std::move(population)}};
}

// Weapons is held at one value, so a changed empire shows only Drive and Column6. As with systems,
// the "[9]" of an appeared empire counts all compared fields, also those left unset.
Draft<TEmpire> Empire(std::string name, std::string drive, std::string column6 = "")
{
    return {{"Name", std::move(name)}, {"Drive", std::move(drive)}, {"Weapons", "1.00"}, {"Column6", column6}};
}

// One row of the rules test: two functions that fill the old and the new report, then the lines
// expected for each of the four result lists. An empty list means that no change of that kind may
// be reported.
struct PairCase {
    const char* name;
    std::function<void(ReportBuilder&)> oldReport, newReport;
    std::vector<std::string> systems, empires, shipTypes, forces;
};

TEST(CompareReports, RulesOnReportPairs)
{
    const PairCase cases[] = {
        {"unchanged reports give nothing",
         [](ReportBuilder& b) { b.system(System("A", "Ardani")).empire(Empire("Ardani", "1.00")); },
         [](ReportBuilder& b) { b.system(System("A", "Ardani")).empire(Empire("Ardani", "1.00")); },
         {},
         {},
         {},
         {}},
        {"systems: the keys of NEW in their order, then the vanished in OLD's order",
         [](ReportBuilder& b) {
             // OLD holds A, B, C, D, F and NEW holds D, E, A, B. Walking NEW gives nothing for D,
             // then E appeared, A changed, and nothing for B. The keys left over in OLD are C and
             // F, in that order.
             b.system(System("A", "Ardani")).system(System("B", "Ardani")).system(System("C", "Belvik"));
             b.system(System("D", "Belvik")).system(System("F", "Ostrane"));
         },
         [](ReportBuilder& b) {
             b.system(System("D", "Belvik")).system(System("E", "Belvik")).system(System("A", "Belvik", "12.5"));
             b.system(System("B", "Ardani"));
         },
         {"Appeared E [12]", "Changed A; Owner Ardani>Belvik; Population 10>12.5 (2.5)", "Vanished C [12]",
          "Vanished F [12]"},
         {},
         {},
         {}},
        {"a system listed twice is known by its last record, placed by its first",
         [](ReportBuilder& b) {
             b.system({{"Name", "Far"}, {"Ident", "Far"}, {"Owner", "Unknown"}, {"X", "3.00"}, {"Y", "4.00"}});
         },
         [](ReportBuilder& b) {
             b.system({{"Name", "Far"}, {"Ident", "Far"}, {"Owner", "Unknown"}, {"X", "3.00"}, {"Y", "4.00"}});
             b.system(System("Near", "Ardani"));
             // The second record of Far supplies the values (Ident 17, Owner Belvik), while the
             // first one fixes its place. That is why the change of Far is listed before Near,
             // which stands between the two records.
             b.system({{"Name", "Far"}, {"Ident", "17"}, {"Owner", "Belvik"}, {"X", "3.00"}, {"Y", "4.00"}});
         },
         {"Changed Far; Ident Far>17; Owner Unknown>Belvik", "Appeared Near [12]"},
         {},
         {},
         {}},
        {"the last record also counts in OLD",
         [](ReportBuilder& b) { b.system(System("A", "Belvik")).system(System("A", "Ardani")); },
         [](ReportBuilder& b) { b.system(System("A", "Ardani")); },
         {},
         {},
         {},
         {}},
        {"empires: technology and the status columns",
         [](ReportBuilder& b) {
             // Fields are compared as texts: Belvik's Drive goes from "1.50" to "1.5" and is
             // reported as a change, although its delta is 0.00. Kyrr is missing from NEW and
             // comes last.
             b.empire(Empire("Ardani", "1.00", "310")).empire(Empire("Belvik", "1.50")).empire(Empire("Kyrr", "1"));
         },
         [](ReportBuilder& b) {
             b.empire(Empire("Ardani", "1.25", "335.5")).empire(Empire("Ostrane", "2")).empire(Empire("Belvik", "1.5"));
         },
         {},
         {"Changed Ardani; Drive 1.00>1.25 (0.25); Column6 310>335.5 (25.5)", "Appeared Ostrane [9]",
          "Changed Belvik; Drive 1.50>1.5 (0.00)", "Vanished Kyrr [9]"},
         {},
         {}},
        {"ship types are keyed by owner and name",
         [](ReportBuilder& b) {
             // Three owners have a Dart, so the name alone would mix them up. Only Belvik's is in
             // both reports and counts as changed; Ostrane's appears and Kyrr's vanishes, though
             // their figures are the same.
             b.shipType(MakeShipType("Dart", "Belvik", "2.00", "0", "0.00", "0.00", "1.00"));
             b.shipType(MakeShipType("Hawk", "Ardani", "1.00", "1", "1.00", "1.00", "0.00", "3.00", "16.67"));
             b.shipType(MakeShipType("Dart", "Kyrr", "2.00", "0", "0.00", "0.00", "1.00"));
         },
         [](ReportBuilder& b) {
             b.shipType(MakeShipType("Hawk", "Ardani", "1.00", "1", "1.00", "1.00", "0.00", "3.00", "17"));
             b.shipType(MakeShipType("Dart", "Ostrane", "2.00", "0", "0.00", "0.00", "1.00"));
             b.shipType(MakeShipType("Dart", "Belvik", "2.00", "1", "0.00", "0.00", "1.00"));
         },
         {},
         {},
         {"Changed Ardani/Hawk; Speed 16.67>17 (0.33)", "Appeared Ostrane/Dart [10]",
          "Changed Belvik/Dart; Attacks 0>1 (1)", "Vanished Kyrr/Dart [10]"},
         {}},
        {"forces: ships summed per place and owner, no number counts 0",
         [](ReportBuilder& b) {
             // Ardani's 5 and 10 ships at Velka match the single group of 15 in NEW, and Belvik's
             // 3 match the new groups of 1 and 2. Neither pair is reported, since sums are
             // compared and not groups.
             b.group(MakeGroup("1", "Ardani", "Velka", "5")).group(MakeGroup("2", "Ardani", "Velka", "10"));
             b.group(MakeGroup("3", "Belvik", "Velka", "3")).group(MakeGroup("4", "Belvik", "Aldo", "4"));
             b.group(MakeGroup("5", "Ostrane", "Corva", "2")).group(MakeGroup("6", "Kyrr", "Corva", "1"));
         },
         [](ReportBuilder& b) {
             b.group(MakeGroup("7", "Belvik", "Velka", "1")).group(MakeGroup("8", "Belvik", "Velka", "2"));
             b.group(MakeGroup("9", "Maduro", "Velka", "6")).group(MakeGroup("10", "Ardani", "Velka", "15"));
             // "many" is no number and adds 0, so Ostrane's sum at Corva is 2.5 against 2 before.
             b.group(MakeGroup("11", "Ostrane", "Corva", "2.5")).group(MakeGroup("12", "Ostrane", "Corva", "many"));
             // Place names compare exactly: "velka" is a place of its own, where Belvik goes from
             // 0 to 1 ship, and it does not raise the sum at "Velka".
             b.group(MakeGroup("13", "Belvik", "velka", "1"));
         },
         {},
         {},
         {},
         {"Velka/Maduro 0>6", "Corva/Ostrane 2>2.5", "velka/Belvik 0>1", "Aldo/Belvik 4>0", "Corva/Kyrr 1>0"}},
    };
    for (const PairCase& c : cases) {
        // New builders for each case, so that no record of an earlier case gets into these
        // reports.
        ReportBuilder oldBuilder, newBuilder;
        c.oldReport(oldBuilder);
        c.newReport(newBuilder);
        const Report oldReport = oldBuilder.build();
        const Report newReport = newBuilder.build();
        // Either report's texts copied, the result reads the same.
        for (const CopiedTexts copied : {CopiedTexts::None, CopiedTexts::Old, CopiedTexts::New}) {
            // The expected lines are the same for all three modes: copying decides where the texts
            // are stored and must not alter the changes found or their order.
            const ReportChanges changes = CompareReports(oldReport, newReport, copied);
            const int mode = static_cast<int>(copied);
            EXPECT_EQ(describe(changes.Systems), c.systems) << c.name << " " << mode;
            EXPECT_EQ(describe(changes.Empires), c.empires) << c.name << " " << mode;
            EXPECT_EQ(describe(changes.ShipTypes), c.shipTypes) << c.name << " " << mode;
            EXPECT_EQ(describe(changes.Forces), c.forces) << c.name << " " << mode;
        }
    }
}

TEST(CompareReports, AppearedAndVanishedItemsListEveryComparedField)
{
    ReportBuilder oldBuilder, newBuilder;
    // The optional figures of Dart are left out, so that the last compared field, Existing, is an
    // empty text. The test needs this to tell an empty text from a missing one.
    oldBuilder.shipType(MakeShipType("Dart", "Belvik", "2.00", "0", "0.00", "0.00", "1.00"));
    newBuilder.shipType(
        MakeShipType("Hawk", "Ardani", "1.00", "1", "1.00", "1.00", "0.00", "3.00", "16.67", "1.00", "5", "4"));
    const Report oldReport = oldBuilder.build();
    const Report newReport = newBuilder.build();
    const ReportChanges changes = CompareReports(oldReport, newReport);

    // Owner and Name are not among these fields, because they are the key of a ship type. The ten
    // names are the ones behind the "[10]" in the rules test.
    const std::vector<std::string> compared{"DriveMass", "Attacks", "WeaponSize", "ShieldMass",  "CargoMass",
                                            "ShipMass",  "Speed",   "EffShield",  "BuiltToDate", "Existing"};
    // Stops the test if the count is wrong, since the items are read by index below: Hawk, which
    // appeared, is at 0 and Dart, which vanished, follows at 1.
    ASSERT_EQ(changes.ShipTypes.size(), 2u);
    std::vector<std::string> names;
    for (const TextRef name : changes.ShipTypes.fieldNames())
        names.push_back(str(name));
    EXPECT_EQ(names, compared);

    const std::vector<FieldChange> hawk = changes.ShipTypes.fields(changes.ShipTypes[0]);
    const std::vector<std::string> hawkTexts{"1.00", "1", "1.00", "1.00", "0.00", "3.00", "16.67", "1.00", "5", "4"};
    ASSERT_EQ(hawk.size(), compared.size());
    for (std::size_t i = 0; i < hawk.size(); ++i) {
        EXPECT_EQ(str(hawk[i].Field), compared[i]);
        // An appeared item has no old side at all, so Old is no value rather than an empty text,
        // and without two sides there is no delta either, even for numbers.
        EXPECT_FALSE(hawk[i].Old.has_value()) << compared[i];
        ASSERT_TRUE(hawk[i].New.has_value()) << compared[i];
        EXPECT_EQ(str(*hawk[i].New), hawkTexts[i]);
        EXPECT_FALSE(hawk[i].Delta.has_value()) << compared[i];
    }
    const std::vector<FieldChange> dart = changes.ShipTypes.fields(changes.ShipTypes[1]);
    ASSERT_EQ(dart.size(), compared.size());
    EXPECT_EQ(str(dart[0].Old.value()), "2.00");
    EXPECT_EQ(str(dart[9].Old.value()), "") << "an empty text is a text, not none";
    for (const FieldChange& f : dart)
        EXPECT_FALSE(f.New.has_value() || f.Delta.has_value());
}

TEST(CompareReports, TextsOutliveTheReportsAndTheResult)
{
    // Held in an optional so that the result can be made inside the block, outlive the reports
    // there, and be destroyed at a chosen moment by reset().
    std::optional<ReportChanges> changes;
    {
        ReportBuilder oldBuilder, newBuilder;
        // keep() puts the text in the care of the report, so that the field does not refer to a
        // passing string.
        oldBuilder.report().GameName = oldBuilder.report().keep("Quintaris");
        oldBuilder.report().TurnNumber = oldBuilder.report().keep("16");
        oldBuilder.system(System("Velka", "Ardani", "1000.5"));
        newBuilder.report().TurnNumber = newBuilder.report().keep("17");
        newBuilder.system(System("Velka", "Belvik", "990"));
        newBuilder.group(MakeGroup("1", "Belvik", "Velka", "4"));
        const Report oldReport = oldBuilder.build();
        const Report newReport = newBuilder.build();
        changes.emplace(CompareReports(oldReport, newReport));
    }
    // The reports are gone; the result is moved, and then only its owner()
    // keeps the texts.
    ReportChanges moved = std::move(*changes);
    // Destroys the object that was moved from. If the moved result still leaned on it, the checks
    // that follow would read freed memory.
    changes.reset();
    EXPECT_EQ(str(moved.Old.GameName) + str(moved.Old.TurnNumber) + str(moved.New.TurnNumber), "Quintaris1617");
    EXPECT_EQ(describe(moved.Systems),
              std::vector<std::string>({"Changed Velka; Owner Ardani>Belvik; Population 1000.5>990 (-10.5)"}));
    EXPECT_EQ(describe(moved.Forces), std::vector<std::string>({"Velka/Belvik 0>4"}));

    // Declared outside the block, so these two are all that is left once the result itself is
    // destroyed. The field texts are then read through nothing but what owner holds.
    std::shared_ptr<const void> owner;
    std::vector<FieldChange> fields;
    {
        const ReportChanges last = std::move(moved);
        owner = last.owner();
        fields = last.Systems.fields(last.Systems[0]);
    }
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(str(fields[1].Field) + " " + str(*fields[1].Old) + " " + str(*fields[1].New) + " "
                  + str(*fields[1].Delta),
              "Population 1000.5 990 -10.5");
}

// Checks ownership rather than contents: the result must release the text of the report whose
// texts were copied and must go on holding the other report's text, which it still refers to.
TEST(CompareReports, CopiedTextsLetTheirReportGoWhole)
{
    for (const CopiedTexts copied : {CopiedTexts::Old, CopiedTexts::New}) {
        std::optional<ReportChanges> changes;
        // Weak pointers watch the two texts without keeping them alive. With shared ones neither
        // text could ever expire and the check would say nothing.
        std::weak_ptr<const void> oldText, newText;
        {
            ReportBuilder oldBuilder, newBuilder;
            oldBuilder.report().GameName = oldBuilder.report().keep("Quintaris");
            oldBuilder.report().TurnNumber = oldBuilder.report().keep("16");
            oldBuilder.system(System("Velka", "Ardani", "1000.5")).system(System("Corva", "Kyrr", "3"));
            oldBuilder.group(MakeGroup("1", "Kyrr", "Corva", "2"));
            newBuilder.report().TurnNumber = newBuilder.report().keep("17");
            newBuilder.system(System("Velka", "Belvik", "990")).system(System("Aldo", "Belvik", "5"));
            newBuilder.group(MakeGroup("1", "Belvik", "Velka", "4"));
            const Report oldReport = oldBuilder.build();
            const Report newReport = newBuilder.build();
            // Taken while the reports still live. After the block only the result can be holding
            // either text, so expired() shows exactly what the result kept.
            oldText = oldReport.Text.owner();
            newText = newReport.Text.owner();
            changes.emplace(CompareReports(oldReport, newReport, copied));
        }
        const bool oldCopied = copied == CopiedTexts::Old;
        EXPECT_EQ(oldText.expired(), oldCopied) << "the copied report's text is let go";
        EXPECT_EQ(newText.expired(), !oldCopied);
        EXPECT_EQ(str(changes->Old.GameName) + str(changes->Old.TurnNumber) + str(changes->New.TurnNumber),
                  "Quintaris1617");
        EXPECT_EQ(describe(changes->Systems),
                  std::vector<std::string>({"Changed Velka; Owner Ardani>Belvik; Population 1000.5>990 (-10.5)",
                                            "Appeared Aldo [12]", "Vanished Corva [12]"}));
        // Aldo's texts come from the new report and Corva's from the old one. Whichever report was
        // copied, one of the two is read from the copy and the other from the text still held.
        const std::vector<FieldChange> aldo = changes->Systems.fields(changes->Systems[1]);
        const std::vector<FieldChange> corva = changes->Systems.fields(changes->Systems[2]);
        EXPECT_EQ(str(aldo[1].Field) + " " + str(aldo[1].New.value()), "Owner Belvik");
        EXPECT_EQ(str(corva[1].Field) + " " + str(corva[1].Old.value()), "Owner Kyrr");
        EXPECT_EQ(describe(changes->Forces), std::vector<std::string>({"Velka/Belvik 0>4", "Corva/Kyrr 2>0"}));
    }
}

TEST(Difference, NumbersDecimalsAndTexts)
{
    // The result has as many decimals as the longer of the two texts, six at most: "1.50" to "2"
    // gives "0.50". Where either text is no plain finite number, or the result overflows, no
    // difference is expected.
    static const struct {
        const char* oldText;
        const char* newText;
        std::optional<std::string> expected;
    } cases[] = {
        {"10", "15", "5"},
        {"15", "10", "-5"},
        {"1.50", "2", "0.50"},
        {"2", "1.5", "-0.5"},
        {"1.25", "1.2", "-0.05"},
        {"0.10", "0.1", "0.00"},
        {"1.001", "1.0", "-0.001"},
        {"1.5e3", "2000", "500.0"},     // the decimals end at the exponent
        {"1e-9", "0", "0"},             // "-0" loses its minus
        {"1.0000001", "1", "0.000000"}, // at most six decimals, and no "-0.000000"
        {"7.1234567", "7", "-0.123457"},
        {".5", "1.", "0.5"},
        {"+3", "-3", "-6"},
        {"1e20", "0", "-100000000000000000000"}, // written out, never with an exponent
        {"-1.7e308", "1.7e308", std::nullopt},   // too large for a double
        {"Drive", "Capital", std::nullopt},
        {"12", "-", std::nullopt},
        {"", "5", std::nullopt},
        {"inf", "5", std::nullopt},
        {"0x10", "16", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Difference(c.oldText, c.newText), c.expected) << c.oldText << " -> " << c.newText;
}

TEST(Difference, WritesTheDigitsPrintfWrites)
{
    // Random texts of 0 to 8 decimals: the difference has the digits of
    // "%.*f" (C locale) with the decimals the rule gives, rounding included.
    std::mt19937 random(16);
    // The generator starts from a fixed seed, so each run draws the same 2000 pairs and a failure
    // can be repeated.
    for (int round = 0; round < 2000; ++round) {
        const auto text = [&random](int decimals) {
            char buffer[64];
            // Steps of a thousandth from -1000.000 to 999.999. With fewer than three decimals the
            // text is rounded, with more it is filled up with zeros.
            const double value = static_cast<double>(random() % 2000000) / 1000.0 - 1000.0;
            std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
            return std::string(buffer);
        };
        const int oldDecimals = static_cast<int>(random() % 9);
        const int newDecimals = static_cast<int>(random() % 9);
        const std::string oldText = text(oldDecimals);
        const std::string newText = text(newDecimals);
        char expected[64];
        // The numbers are read back from the texts, not taken from the drawn values, because the
        // function sees only the rounded texts. With 8 and 3 decimals the smaller of 6 and 8
        // applies, so six are written.
        std::snprintf(expected, sizeof expected, "%.*f", std::min(6, std::max(oldDecimals, newDecimals)),
                      std::stod(newText) - std::stod(oldText));
        std::string wanted = expected;
        // Takes the minus off a result that is zero as written: "-0.00" becomes "0.00", while
        // "-0.05" has a 5 in it and keeps its sign.
        if (wanted.find_first_not_of("-0.") == std::string::npos && wanted[0] == '-')
            wanted.erase(0, 1);
        ASSERT_EQ(Difference(oldText, newText), wanted) << oldText << " -> " << newText;
    }
}

} // namespace
