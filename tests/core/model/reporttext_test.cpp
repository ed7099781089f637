// The report text's searches must find exactly what a search line by line
// finds, whatever the line breaks, line lengths and places of the text.
#include "core/model/reporttext.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using karvel::ReportText;
using karvel::TextRef;

namespace {

std::vector<std::int32_t> naiveLines(const ReportText& text, std::string_view needle)
{
    std::vector<std::int32_t> lines;
    for (std::int32_t i = 0; i < text.lineCount(); ++i) {
        if (!needle.empty() && text.line(i).find(needle) != std::string_view::npos)
            lines.push_back(i);
    }
    return lines;
}

std::int32_t naiveFirst(const ReportText& text, std::string_view needle, std::int32_t from, std::int32_t to)
{
    for (std::int32_t i = std::max(from, 0); i <= to && i < text.lineCount(); ++i) {
        if (!needle.empty() && text.line(i).find(needle) != std::string_view::npos)
            return i;
    }
    return -1;
}

std::string randomText(std::mt19937& random)
{
    static const std::vector<std::string> pieces = {
        "Fleet", "Routes", "groups", "Full Report on System", "Flee", "Rou", "ab", " ", "  ", "x", "\n", "\r\n", "\r",
        "\n\n",  "F",      "s",      "Ship in Production",    "\t"};
    std::string text;
    const int count = static_cast<int>(random() % 400);
    for (int i = 0; i < count; ++i) {
        if (random() % 50 == 0)
            text += std::string(4090 + random() % 12, 'y'); // around the cut at 4096
        text += pieces[random() % pieces.size()];
    }
    return text;
}

TEST(ReportText, ReleasedLinesLeaveTheBytesAndTheTexts)
{
    ReportText text(std::string("first line\nsecond line\n"));
    ASSERT_EQ(text.lineCount(), 2);
    const TextRef second = text.ref(text.line(1).substr(0, 6));
    const TextRef kept = text.keep("kept");
    text.releaseLines();
    EXPECT_EQ(text.lineCount(), 0);
    EXPECT_EQ(text.line(0), "");
    EXPECT_EQ(text.bytes(), "first line\nsecond line\n");
    EXPECT_EQ(second, "second");
    EXPECT_EQ(kept, "kept");
}

TEST(ReportText, SearchesMatchALineByLineSearch)
{
    std::mt19937 random(2024);
    const std::vector<std::string> needles = {
        "Full Report on System", "Ship in Production", "Routes", "Fleet", "groups", "s", "ab", "yyyyF", "x\ny"};
    for (int round = 0; round < 300; ++round) {
        const ReportText text(randomText(random));
        std::vector<std::string_view> views(needles.begin(), needles.end());
        const auto each = text.linesContainingEach(views);
        for (std::size_t k = 0; k < needles.size(); ++k) {
            const auto expected = naiveLines(text, needles[k]);
            ASSERT_EQ(each[k], expected) << "round " << round << " needle " << needles[k];
            ASSERT_EQ(text.linesContaining(needles[k]), expected) << "round " << round;
            for (int probe = 0; probe < 5; ++probe) {
                const std::int32_t from = text.lineCount() ? static_cast<std::int32_t>(random() % text.lineCount()) : 0;
                const std::int32_t to = from + static_cast<std::int32_t>(random() % 40) - 5;
                ASSERT_EQ(text.firstLineContaining(needles[k], from, to), naiveFirst(text, needles[k], from, to))
                    << "round " << round << " needle " << needles[k] << " " << from << ".." << to;
            }
        }
    }
}

} // namespace
