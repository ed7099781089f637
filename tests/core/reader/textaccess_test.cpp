// Line and word access on loaded report texts.
#include "core/reader/parsers.h"
#include "core/reader/words.h"

#include <array>

#include "support/texts.h"

#include <gtest/gtest.h>

#include <random>

using namespace karvel;

namespace {

// Only the text is set; finding lines and cutting words here relies on no section starts and no
// race name.
Report withText(std::string text)
{
    Report r;
    r.Text = ReportText(std::move(text));
    return r;
}

TEST(TextAccess, WorkedExamples)
{
    const Report r = withText("Alpha\n  two   words here \nGamma delta\ngamma\n\n");
    // The last of the two closing line feeds opens no line, so the text has four lines with words
    // and one empty line, numbered 0 to 4.
    ASSERT_EQ(r.Text.lineCount(), 5);
    struct Find {
        const char* text;
        int from, to, expected;
    };
    for (const Find& f : {Find{"Gamma", 0, 4, 2},
                          {"amma", 0, 4, 2},
                          {"gamma", 0, 4, 3},
                          {"Alpha", 0, 4, 0},
                          {"delta", 3, 2, 0},
                          {"words", 1, 1, 1},
                          {"x", 0, 9, 0},
                          {"", 0, 4, 0}})
        EXPECT_EQ(FindLine(r, f.text, f.from, f.to), f.expected) << f.text << " " << f.from << ".." << f.to;

    struct Word {
        int line, n;
        const char* expected;
    };
    // Words count from 1 and leading blanks open none. A word number of zero or less, a word past
    // the last and a line past the end all read as empty.
    for (const Word& w : {Word{1, 1, "two"},
                          {1, 2, "words"},
                          {1, 3, "here"},
                          {1, 4, ""},
                          {1, 0, ""},
                          {1, -1, ""},
                          {4, 1, ""},
                          {7, 1, ""},
                          {5, 1, ""}})
        EXPECT_EQ(GetWord(r, w.line, w.n), w.expected) << w.line << "/" << w.n;
}

TEST(TextAccess, OnlyTheBlankSeparatesWords)
{
    const Report r = withText("a\tb c\na \t b\n\t x\t\n   \n");
    // The tab is part of the word, so "a", tab, "b" is one word and "c" is the second.
    EXPECT_EQ(GetWord(r, 0, 1), "a\tb");
    EXPECT_EQ(GetWord(r, 0, 2), "c");
    EXPECT_EQ(GetWord(r, 1, 1), "a");
    EXPECT_EQ(GetWord(r, 1, 2), "b");
    EXPECT_EQ(GetWord(r, 1, 3), "");
    EXPECT_EQ(GetWord(r, 2, 1), "x");
    for (int n = 1; n < 4; ++n)
        EXPECT_EQ(GetWord(r, 3, n), "") << "a line of blanks has no words";
    // The table parsers rely on this difference: a line of blanks is a row with empty words, an
    // empty line ends the table.
    EXPECT_FALSE(LineText(r, 3).empty()) << "a line of blanks is not empty";
}

TEST(TextAccess, MatchOnLineZeroReadsAsNotFound)
{
    const Report r = withText("Anchor\nx\nx\nx\nx\nAnchor again\n");
    EXPECT_EQ(FindLine(r, "Anchor", 0, 5), 0);
    EXPECT_EQ(FindLine(r, "Anchor", 1, 5), 5);
    EXPECT_EQ(FindLine(r, "again", 0, r.Text.lineCount()), 5) << "the index at the line count reads as empty";
}

TEST(TextAccess, LinesAreCutAt4096Bytes)
{
    std::string longLine(4096, 'a');
    longLine += "needle";
    const Report r = withText(longLine + "\nneedle\n");
    EXPECT_EQ(LineText(r, 0).size(), 4096u);
    EXPECT_EQ(FindLine(r, "needle", 0, 1), 1);
    EXPECT_EQ(GetWord(r, 0, 2), "");
}

TEST(TextAccess, CuttingAllWordsAgreesWithCuttingEachOnRandomLines)
{
    // Lines of words, runs of blanks and now and then another white
    // character, up to a few hundred bytes (several 64-byte pieces).
    std::mt19937 random(11);
    // Three of the eleven entries are blanks, so runs of blanks are common. The control characters
    // and the byte above 127 must not be taken for separators.
    const char alphabet[] = {'a', 'b', 'c', ' ', ' ', ' ', '\t', '\0', '\x1f', '\xe9', '!'};
    for (int round = 0; round < 20000; ++round) {
        std::string line;
        const std::size_t length = random() % 300;
        // In about half of the rounds the other white or control characters become blanks, so
        // lines with and without them are both well covered.
        const bool onlyBlanks = random() % 2 == 0;
        for (std::size_t i = 0; i < length; ++i) {
            char c = alphabet[random() % sizeof alphabet];
            if (onlyBlanks && (c == '\t' || c == '\0' || c == '\x1f'))
                c = ' ';
            line += c;
        }
        const int count = 1 + static_cast<int>(random() % 20);
        std::vector<std::string_view> words(static_cast<std::size_t>(count));
        // All `count` entries are compared below, so those past the line's last word must be empty
        // too.
        CutWords(line, count, words.data());
        for (int n = 1; n <= count; ++n)
            ASSERT_EQ(words[static_cast<std::size_t>(n - 1)], WordOf(line, n)) << "round " << round << " word " << n;
    }
}

TEST(TextAccess, LineBreaks)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    };
    // CR LF is one break, while a CR by itself is a break of its own. "CR CR LF" is therefore two
    // breaks with an empty line between them. The text with NUL is built with its length, since a
    // plain literal would end at the NUL.
    const Case cases[] = {
        {"empty text has no lines", "", {}},
        {"final LF opens no line", "a\nb\n", {"a", "b"}},
        {"no final break", "a\nb", {"a", "b"}},
        {"CRLF", "a\r\nb\r\n", {"a", "b"}},
        {"lone CR", "a\rb\r", {"a", "b"}},
        {"mixed and empty lines", "a\r\n\rb\n\nc", {"a", "", "b", "", "c"}},
        {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
        {"NUL is a character", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
    };
    for (const Case& c : cases) {
        const Report r = withText(c.text);
        // This must stop the test on a mismatch, since the loop below pairs the lines by index.
        ASSERT_EQ(r.Text.lineCount(), static_cast<int>(c.lines.size())) << c.name;
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(LineText(r, static_cast<int>(i)), c.lines[i]) << c.name << " line " << i;
        EXPECT_EQ(LineText(r, r.Text.lineCount()), "") << c.name;
    }
}

} // namespace

namespace {

// Cutting all words of a line in one pass must give exactly the words one
// at a time, on lines of every shape and length.
TEST(TextAccess, CuttingAllWordsMatchesOneAtATime)
{
    const char alphabet[] = {'a', 'b', ' ', ' ', ' ', '\t', '\x01', '\x7f', '\xe9', '\0'};
    // Unsigned arithmetic wraps round by definition, so this simple generator gives the same lines
    // on every platform.
    unsigned seed = 12345;
    for (int round = 0; round < 4000; ++round) {
        seed = seed * 1103515245u + 12345u;
        // Most lines stay under 90 bytes; every tenth round allows up to 699.
        const std::size_t length = (seed >> 8) % (round % 10 == 0 ? 700 : 90);
        std::string line;
        for (std::size_t i = 0; i < length; ++i) {
            seed = seed * 1103515245u + 12345u;
            // The higher bits are used because the low bits of such a generator repeat after short
            // periods.
            line.push_back(alphabet[(seed >> 16) % sizeof alphabet]);
        }
        std::array<std::string_view, 20> words;
        karvel::CutWords(line, 20, words.data());
        for (int n = 1; n <= 20; ++n)
            ASSERT_EQ(words[static_cast<std::size_t>(n - 1)], karvel::WordOf(line, n))
                << "round " << round << " word " << n;
    }
}

} // namespace
