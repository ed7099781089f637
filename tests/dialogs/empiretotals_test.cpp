// Sums of report texts for the empire window's frames.
#include "dialogs/empiretotals.h"

#include "support/dialogtestsupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace karvel;
using namespace karvel::test;

namespace {

// Checks how decimal texts of a report are added and how those sums become an empire's figures.
// The first test feeds lists of texts to a fresh sum and reads it at two precisions; the second
// lets SumEmpire pick one owner's systems and groups out of a built report and compares the
// formatted totals.
TEST(DecimalSumTest, NumbersAddUpAndOtherTextsAreLeftOut)
{
    // A sum that took in no number reads "0" at either precision, while a single "0" already gives
    // "0.00". Halves round away from zero: 15.5 becomes "16" and -2.5 becomes "-3". A sum that
    // rounds to zero loses its minus sign.
    const struct {
        const char* name;
        std::vector<std::string> texts;
        const char* twoDecimals;
        const char* whole;
    } cases[] = {
        {"nothing", {}, "0", "0"},
        {"no number at all", {"", "-", "x", "1,5", "---"}, "0", "0"},
        {"a zero is a number", {"0"}, "0.00", "0"},
        {"decimals", {"1.25", "2.5", "0.125"}, "3.88", "4"},
        {"words left out", {"10", "ten", "5.5"}, "15.50", "16"},
        {"signs and exponents", {"-2", "1e2", ".5"}, "98.50", "99"},
        {"blanks around", {" 3 ", "4"}, "7.00", "7"},
        {"a small negative sum", {"-0.001"}, "0.00", "0"},
        {"a negative sum", {"-1.5", "-1"}, "-2.50", "-3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DecimalSum sum;
        for (const auto& text : c.texts)
            sum.add(text);
        EXPECT_EQ(sum.text(2), QString::fromLatin1(c.twoDecimals));
        EXPECT_EQ(sum.text(0), QString::fromLatin1(c.whole));
    }
}

TEST(SumEmpireTest, GroupsAndSystemsOfTheEmpireOnly)
{
    // System C differs from the others in the case of its owner alone, and its large figures would
    // show at once in a total. G2 stands there yet counts, since groups go by their own owner: 3 +
    // 2 ships make 5. Its mass "---" adds nothing, which leaves 7.50.
    const Report report = ReportBuilder{}
                              .system(MakeSystem("A", "Zorgs", "", "10", "4", "", "", "1", "2", "3"))
                              .system(MakeSystem("B", "Zorgs", "", "0.5", "x", "", "", "1", "", "0.25"))
                              .system(MakeSystem("C", "zorgs", "", "1000", "1000", "", "", "9", "9", "9"))
                              .group(MakeGroup("G1", "Zorgs", "A", "3", "7.5"))
                              .group(MakeGroup("G2", "Zorgs", "C", "2", "---"))
                              .group(MakeGroup("G3", "Alpha", "A", "50", "99"))
                              .build();
    const EmpireTotals zorgs = SumEmpire(report, NameIndex(report), "Zorgs");
    EXPECT_EQ(zorgs.Ships, QStringLiteral("5"));
    EXPECT_EQ(zorgs.Mass, QStringLiteral("7.50"));
    EXPECT_EQ(zorgs.Population, QStringLiteral("10.50"));
    EXPECT_EQ(zorgs.Industry, QStringLiteral("4.00"));
    EXPECT_EQ(zorgs.Colonists, QStringLiteral("2.00"));
    EXPECT_EQ(zorgs.Capital, QStringLiteral("2.00"));
    EXPECT_EQ(zorgs.Material, QStringLiteral("3.25"));

    // Owners compare with their case; an empire with nothing shows "0".
    const EmpireTotals none = SumEmpire(report, NameIndex(report), "Nobody");
    for (const QString& figure :
         {none.Ships, none.Mass, none.Population, none.Industry, none.Capital, none.Material, none.Colonists})
        EXPECT_EQ(figure, QStringLiteral("0"));
}

} // namespace
