// Record fields refer into texts their report owns: they cannot be made from
// a text that may go away, and they read right however the report is moved.
#include "core/model/report.h"
#include "core/reader/reader.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace karvel {
namespace {

// The dangerous uses do not compile.
static_assert(sizeof(TextRef) == 8);
static_assert(!std::is_constructible_v<TextRef, std::string>);
static_assert(!std::is_constructible_v<TextRef, const std::string&>);
static_assert(!std::is_constructible_v<TextRef, std::string_view>);
static_assert(!std::is_constructible_v<TextRef, const char*>);
static_assert(!std::is_copy_constructible_v<Report> && !std::is_copy_assignable_v<Report>);
static_assert(std::is_nothrow_move_constructible_v<Report> && std::is_nothrow_move_assignable_v<Report>);
static_assert(!std::is_copy_constructible_v<ReportText>);

TEST(TextRef, ReadsAsItsText)
{
    const TextRef empty;
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty, "");
    const TextRef literal = "Uninhabited";
    EXPECT_EQ(literal.size(), 11u);
    EXPECT_EQ(literal, "Uninhabited");
    EXPECT_NE(literal, "Unknown");
    EXPECT_LT(literal, std::string_view("Unknown"));
    EXPECT_EQ(std::string(literal.view()), "Uninhabited");
}

TEST(TextRef, FieldsReadRightAfterTheReportIsMovedAndItsSourceIsGone)
{
    // A text short enough to sit inside a std::string object: a report that
    // kept it there would lose it when moved.
    std::vector<Report> reports;
    {
        std::string source = "a 8 c G";
        reports.push_back(ReadReportText(source));
        source.assign(source.size(), 'x');
    }
    // A longer report, moved around a few times.
    {
        std::string source = "Rizad Vantor game Kestrel , for Zorgs, turn 13\nSize: 40\n"
                             "Full Report on System Vega (Krell)\n\n\n\nVega 7 12.40 10.00\n";
        Report read = ReadReportText(source);
        source.clear();
        source.shrink_to_fit();
        Report moved(std::move(read));
        reports.push_back(std::move(moved));
    }
    for (int i = 0; i < 50; ++i)
        reports.emplace_back(); // the vector moves its reports as it grows
    Report assigned;
    assigned = std::move(reports[1]);

    EXPECT_EQ(reports[0].GameName, "G");
    EXPECT_EQ(reports[0].MapSize, 8.0);
    EXPECT_EQ(assigned.GameName, "Kestrel");
    EXPECT_EQ(assigned.RaceName, "Zorgs");
    EXPECT_EQ(assigned.TurnNumber, "13");
    ASSERT_EQ(assigned.Systems.size(), 1u);
    EXPECT_EQ(assigned.Systems[0].Name, "Vega");
    EXPECT_EQ(assigned.Systems[0].Owner, "Krell");
    EXPECT_EQ(assigned.Systems[0].X, "12.40");
    EXPECT_EQ(assigned.Empires.back().Name, "Unknown");
}

TEST(TextRef, AFieldMustLieInsideItsReportsText)
{
    const ReportText text(std::string("one two\n"));
    EXPECT_EQ(text.ref(text.bytes().substr(4, 3)), "two");
    const std::string elsewhere = "two";
    EXPECT_THROW(text.ref(elsewhere), std::logic_error);
}

TEST(TextStore, KeptTextsStayWhereTheyAreWhenTheStoreMoves)
{
    TextStore store;
    std::vector<TextRef> kept;
    std::vector<std::string> expected;
    // Enough texts to fill several chunks, a long one among them.
    for (int i = 0; i < 20000; ++i) {
        expected.push_back("text" + std::to_string(i));
        if (i == 777)
            expected.back() += std::string(40000, 'L');
        kept.push_back(store.keep(expected.back()));
    }
    TextStore moved(std::move(store));
    kept.push_back(moved.keep("after the move"));
    expected.push_back("after the move");
    for (std::size_t i = 0; i < kept.size(); ++i)
        ASSERT_EQ(kept[i], expected[i]) << i;
    EXPECT_TRUE(moved.keep("").empty());
    EXPECT_EQ(moved.keep(std::string(70000, 'x')).size(), TextRef::MaxSize);
}

} // namespace
} // namespace karvel
