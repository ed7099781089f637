// The report text's searches must find exactly what a search line by line
// finds, whatever the line breaks, line lengths and places of the text.
#include "core/model/reporttext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

using karvel::ReportText;
using karvel::TextRef;

namespace {

// An empty needle counts as found nowhere, although find would report it at the start of each
// line. A needle with a line break in it, such as "x\ny", matches nothing either, since no single
// line holds it.
std::vector<std::int32_t> naiveLines(const ReportText& text, std::string_view needle)
{
    std::vector<std::int32_t> lines;
    for (std::int32_t i = 0; i < text.lineCount(); ++i) {
        if (!needle.empty() && text.line(i).find(needle) != std::string_view::npos)
            lines.push_back(i);
    }
    return lines;
}

// The range includes both ends and is clipped to the lines there are. A range whose end lies
// before its start gives -1, like a text that is not found.
std::int32_t naiveFirst(const ReportText& text, std::string_view needle, std::int32_t from, std::int32_t to)
{
    for (std::int32_t i = std::max(from, 0); i <= to && i < text.lineCount(); ++i) {
        if (!needle.empty() && text.line(i).find(needle) != std::string_view::npos)
            return i;
    }
    return -1;
}

// The pieces mix whole needles, beginnings of them such as "Flee" and "Rou", and the parts of line
// breaks. A "\r" piece followed by a "\n" piece makes a CR LF that neither piece holds alone.
std::string randomText(std::mt19937& random)
{
    static const std::vector<std::string> pieces = {
        "Fleet", "Routes", "groups", "Full Report on System", "Flee", "Rou", "ab", " ", "  ", "x", "\n", "\r\n", "\r",
        "\n\n",  "F",      "s",      "Ship in Production",    "\t"};
    std::string text;
    // Between 0 and 399 pieces, so an empty text can occur too.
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
    // With the lines released, asking for one must give an empty text rather than reach into a
    // table that is gone.
    EXPECT_EQ(text.line(0), "");
    EXPECT_EQ(text.bytes(), "first line\nsecond line\n");
    EXPECT_EQ(second, "second");
    EXPECT_EQ(kept, "kept");
}

TEST(ReportText, SearchesMatchALineByLineSearch)
{
    // The fixed seed gives the same sequence of numbers in each run, so a round named in a failure
    // can be repeated.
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
                // An empty text may have no lines, and a remainder by zero must not be taken.
                const std::int32_t from = text.lineCount() ? static_cast<std::int32_t>(random() % text.lineCount()) : 0;
                const std::int32_t to = from + static_cast<std::int32_t>(random() % 40) - 5;
                ASSERT_EQ(text.firstLineContaining(needles[k], from, to), naiveFirst(text, needles[k], from, to))
                    << "round " << round << " needle " << needles[k] << " " << from << ".." << to;
            }
        }
    }
}

TEST(ReportText, CutInPiecesAsInOne)
{
    // Pieces beginning anywhere (inside a line, between a CR and its LF),
    // cut side by side or one after the other, give the lines of one piece,
    // the lines holding each text, and runs of whole lines that make the
    // text, those said to be below 128 being so.
    std::mt19937 random(2025);
    const std::vector<std::string> needles = {
        "Full Report on System", "Ship in Production", "Routes", "Fleet", "groups", "yyyyF", "x\ny", ""};
    const std::vector<std::string_view> views(needles.begin(), needles.end());
    // More rarest bytes than one pass looks for: each text searched on its own.
    std::vector<std::string> many = {"ab", "F", "s", "x", "Rou", "\t", "y", "groups", "Flee", " ", "zz"};
    const std::vector<std::string_view> manyViews(many.begin(), many.end());
    for (int round = 0; round < 300; ++round) {
        std::string bytes = randomText(random);
        if (round % 3 == 0)
            bytes += "\xC3\xA9t\xE9\n"; // bytes of 128 and more
        while (round % 10 == 0 && bytes.size() < 200000)
            bytes += randomText(random); // runs of lines of many kilobytes
        const ReportText whole(bytes);
        for (const auto* texts : {&views, &manyViews}) {
            karvel::TextCutting cutting;
            // Up to eight cuts, each from 0 to the text's size inclusive. Two may fall on the same
            // byte, which leaves an empty piece between them.
            for (int k = static_cast<int>(random() % 9); k > 0; --k)
                cutting.cuts.push_back(bytes.empty() ? 0 : random() % (bytes.size() + 1));
            // The cuts are drawn at random, so they are put in ascending order before use.
            std::sort(cutting.cuts.begin(), cutting.cuts.end());
            cutting.texts = *texts;
            // Three rounds in four ask for runs of 1 to 300 bytes; the fourth keeps the default
            // size.
            cutting.runBytes = round % 4 ? 1 + random() % 300 : cutting.runBytes;
            cutting.widest = round % 5 != 1;
            // Odd rounds replace the way the tasks are run. With the last task first, a result
            // that relied on earlier pieces being finished would come out wrong.
            if (round % 2)
                cutting.run = [](std::size_t count, const std::function<void(std::size_t)>& task) {
                    for (std::size_t k = count; k > 0; --k)
                        task(k - 1); // in the other order
                };
            std::vector<std::string_view> runs;
            bool asciiRight = true;
            cutting.visit = [&](std::string_view lines, bool ascii) {
                runs.push_back(lines);
                // Only a claim of plain ASCII is tested. A run that is not marked may still hold
                // nothing but bytes below 128.
                if (ascii)
                    asciiRight = asciiRight && std::all_of(lines.begin(), lines.end(), [](char c) {
                                     return static_cast<unsigned char>(c) < 128;
                                 });
            };
            std::vector<std::vector<std::int32_t>> found;
            const ReportText cut(bytes, cutting, &found);
            ASSERT_EQ(cut.lineCount(), whole.lineCount()) << "round " << round;
            for (std::int32_t i = 0; i < whole.lineCount(); ++i)
                ASSERT_EQ(cut.lineStart(i), whole.lineStart(i)) << "round " << round << " line " << i;
            ASSERT_EQ(found.size(), texts->size());
            for (std::size_t k = 0; k < texts->size(); ++k)
                ASSERT_EQ(found[k], naiveLines(whole, (*texts)[k])) << "round " << round << " text " << (*texts)[k];
            // The runs arrive in the order the tasks ran. They are views into one buffer, so
            // sorting by address puts them in text order.
            std::sort(runs.begin(), runs.end(),
                      [](std::string_view a, std::string_view b) { return a.data() < b.data(); });
            std::string joined;
            for (const std::string_view run : runs) {
                const auto offset = static_cast<std::size_t>(run.data() - cut.bytes().data());
                // Each run must begin where the ones before it end. A gap makes the offset larger
                // than the joined length, and an overlap makes it smaller.
                ASSERT_EQ(offset, joined.size()) << "round " << round;
                // The line that holds the run's first byte must also start at that byte, so no run
                // begins inside a line.
                ASSERT_EQ(cut.lineStart(cut.lineAt(offset)), offset) << "round " << round << ": a run of whole lines";
                joined += run;
            }
            ASSERT_EQ(joined, bytes) << "round " << round;
            ASSERT_TRUE(asciiRight) << "round " << round;
        }
    }
}

} // namespace
