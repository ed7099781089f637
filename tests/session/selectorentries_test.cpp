// The selectors' entries, sorted off the window's thread.
#include "session/selectorentries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace karvel {
namespace {

// An entry keeps its bytes alone for a text shown that is those bytes, all
// ASCII; any other text shown it keeps beside them, an empty one too.
TEST(SelectorEntry, KeepsTheTextShownOnlyWhereItIsNotTheAsciiBytes)
{
    struct Case {
        const char* name;
        QString display;
        std::string bytes;
        bool ascii;
    };
    const Case cases[] = {
        {"ascii", QStringLiteral("Vega 7"), "Vega 7", true},
        {"empty", QString(), "", true},
        {"latin-1", QStringLiteral("Caf\u00e9"), "Caf\xE9", false},
        {"utf-8", QStringLiteral("Caf\u00e9"), "Caf\xC3\xA9", false},
        {"other ascii text", QStringLiteral("vega"), "Vega", false},
        {"nothing shown for bytes", QString(), "Vega", false},
    };
    for (const Case& c : cases) {
        const SelectorEntry entry(c.display, c.bytes);
        EXPECT_EQ(entry.isAscii(), c.ascii) << c.name;
        EXPECT_EQ(entry.display(), c.display) << c.name;
        EXPECT_EQ(entry.bytes, c.bytes) << c.name;
        EXPECT_EQ(entry.compareDisplay(c.display), 0) << c.name;
    }
    EXPECT_TRUE(SelectorEntry().display().isEmpty());
    EXPECT_EQ(SelectorEntry().record, SelectorEntry::NoRecord);
}

TEST(SortedSelectorEntries, ALongListSortedInHalvesHoldsEveryNameInOrder)
{
    // Long enough to be sorted in two halves; mixed case, repeats and
    // Latin-1 letters, so that the halves' merge meets ties and non-ASCII.
    std::vector<std::string> names;
    for (int i = 0; i < 50000; ++i) {
        std::string name = (i % 5 == 0 ? "Sys" : i % 5 == 1 ? "SYS" : "sys") + std::to_string((i * 7919) % 9000);
        if (i % 7 == 0)
            name += "\xE9";
        names.push_back(name);
    }
    const std::vector<std::string_view> views(names.begin(), names.end());
    const SelectorEntries sorted = SortedSelectorEntries(views, false);
    ASSERT_EQ(sorted->size(), names.size());
    std::vector<std::string> bytes;
    for (std::size_t i = 0; i < sorted->size(); ++i) {
        bytes.push_back((*sorted)[i].bytes);
        // Each entry names the place of its own name; equal names keep the
        // order given, so the n-th entry of a name is its n-th place.
        ASSERT_LT((*sorted)[i].record, views.size()) << i;
        ASSERT_EQ(views[(*sorted)[i].record], (*sorted)[i].bytes) << i;
        if (i == 0)
            continue;
        const SelectorEntry& before = (*sorted)[i - 1];
        const SelectorEntry& entry = (*sorted)[i];
        const int order = QString::compare(before.display(), entry.display(), Qt::CaseInsensitive);
        ASSERT_TRUE(order < 0 || (order == 0 && before.bytes <= entry.bytes)) << i;
        if (before.bytes == entry.bytes) {
            ASSERT_LT(before.record, entry.record) << i;
        }
    }
    std::sort(bytes.begin(), bytes.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(bytes, names);
}

TEST(SortedSelectorEntries, NamesAlikeInTheirFirstBytesInTheOrderOfTheirTexts)
{
    // Names that agree in their first eight letters but for case, end there,
    // go on with a zero byte or differ only later, beside non-ASCII ones: in
    // the order the comparison of the entries gives, equal ones as given.
    using namespace std::string_literals;
    const std::vector<std::string> names = {"Andromeda Prime",
                                            "andromeda prima",
                                            "ANDROMED",
                                            "Andromed",
                                            "Andromeda",
                                            "Andromed\0a"s,
                                            "Andromed\0"s,
                                            "andromeda",
                                            "Andr\xC3\xA9",
                                            "andr\xC3\xA9"
                                            "a",
                                            "",
                                            "Andromeda Prime",
                                            "a",
                                            "_Andromeda",
                                            "Andromeda~",
                                            "Andromeda Prim"};
    for (const bool utf8 : {true, false}) {
        const std::vector<std::string_view> views(names.begin(), names.end());
        const SelectorEntries sorted = SortedSelectorEntries(views, utf8);
        std::vector<SelectorEntry> expected;
        for (std::size_t i = 0; i < names.size(); ++i) {
            expected.emplace_back(utf8 ? QString::fromUtf8(names[i].data(), std::ssize(names[i]))
                                       : QString::fromLatin1(names[i].data(), std::ssize(names[i])),
                                  names[i]);
            expected.back().record = static_cast<std::uint32_t>(i);
        }
        std::stable_sort(expected.begin(), expected.end(), SelectorEntryLess);
        ASSERT_EQ(sorted->size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ((*sorted)[i].record, expected[i].record) << utf8 << " " << i;
            EXPECT_EQ((*sorted)[i].isAscii(), expected[i].isAscii()) << utf8 << " " << i;
        }
    }
}

} // namespace
} // namespace karvel
