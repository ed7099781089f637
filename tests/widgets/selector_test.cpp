// The sorted drop-down list.
#include "widgets/selector.h"

#include "session/selectorentries.h"
#include "support/modeltester.h"

#include <QAbstractItemView>
#include <QListView>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace karvel {
namespace {

// Reads the list back as stored bytes in list order, so a test can compare the whole list with one
// expected vector, duplicates and empty names included.
std::vector<std::string> entries(const Selector& selector)
{
    std::vector<std::string> result;
    for (int i = 0; i < selector.entryCount(); ++i)
        result.push_back(selector.entryBytes(i));
    return result;
}

const std::vector<std::string> Unsorted = {"beta", "Alpha", "alpha", "Gamma", "beta", "ALPHA", "delta", "Beta", ""};
// Names equal apart from case follow byte order, and capitals have the smaller values: "ALPHA",
// "Alpha", "alpha". Case is ignored first, which puts "Gamma" after "delta"; plain byte order
// would put it ahead of every lower-case name.
const std::vector<std::string> Sorted = {"", "ALPHA", "Alpha", "alpha", "Beta", "beta", "beta", "delta", "Gamma"};

TEST(Selector, SortsIgnoringCaseThenByBytesAndKeepsDuplicates)
{
    Selector one;
    for (const auto& name : Unsorted)
        one.addEntry(name, false);
    EXPECT_EQ(entries(one), Sorted);

    Selector many;
    // The views point into the strings of Unsorted, which outlive the call. Filling in one call
    // must give the same order as adding the names one by one above.
    many.addEntries(std::vector<std::string_view>(Unsorted.begin(), Unsorted.end()), false);
    EXPECT_EQ(entries(many), Sorted);
    EXPECT_EQ(many.count(), static_cast<int>(Sorted.size()));
    EXPECT_EQ(many.itemText(1), QStringLiteral("ALPHA"));

    // Adding to a filled list merges at the sorted places.
    many.addEntries({"Beta", "aardvark"}, false);
    // "zeta" sorts behind "Gamma" and so lands at the very end, while "Beta" from the call before
    // joins its equal ahead of both "beta" entries.
    many.addEntry("zeta", false);
    EXPECT_EQ(entries(many),
              (std::vector<std::string>{"", "aardvark", "ALPHA", "Alpha", "alpha", "Beta", "Beta", "beta", "beta",
                                        "delta", "Gamma", "zeta"}));
}

TEST(Selector, OrderComparesDisplayTexts)
{
    // In Latin-1 the byte E9 is e-acute; in UTF-8 the same letter is two bytes.
    Selector latin1;
    // Ignoring case, the two accented names are equal, so their bytes decide and C9 comes before
    // E9. "Zulu" leads because the accented letters have higher code points than z.
    latin1.addEntries({"\xe9t\xe9", "Zulu", "\xc9t\xe9"}, false);
    EXPECT_EQ(latin1.entryText(0), QStringLiteral("Zulu"));
    EXPECT_EQ(latin1.entryText(1), QString::fromUtf8("\u00c9t\u00e9"));
    EXPECT_EQ(latin1.entryBytes(2), "\xe9t\xe9");

    Selector utf8;
    utf8.addEntries({"\xc3\xa9t\xc3\xa9", "Zulu"}, true);
    EXPECT_EQ(utf8.entryText(1), QString::fromUtf8("\u00e9t\u00e9"));
    EXPECT_EQ(utf8.entryBytes(1), "\xc3\xa9t\xc3\xa9");
    // The search takes the entry's stored bytes, here the UTF-8 form, and gives its place in the
    // sorted list.
    EXPECT_EQ(utf8.findEntry("\xc3\xa9t\xc3\xa9"), 1);
}

TEST(Selector, EntriesOutsideTheListAreEmpty)
{
    Selector selector;
    EXPECT_EQ(selector.selectedIndex(), -1);
    EXPECT_TRUE(selector.entryText(0).isEmpty());
    EXPECT_TRUE(selector.selectedBytes().empty());
    selector.addEntries({"b", "a"}, false);
    // Filling the list selects nothing by itself; the index stays -1 until the code or the user
    // picks an entry.
    EXPECT_EQ(selector.selectedIndex(), -1);
    EXPECT_TRUE(selector.entryText(-1).isEmpty());
    EXPECT_TRUE(selector.entryText(2).isEmpty());
    EXPECT_EQ(selector.entryText(1), QStringLiteral("b"));
    EXPECT_EQ(selector.findEntry("c"), -1);
    EXPECT_FALSE(selector.isEditable());
}

TEST(Selector, SelectingByCodeRaisesNoChange)
{
    Selector selector;
    // The spy is connected before the first entry is added, so the final count of zero covers
    // filling, selecting, an index out of range and clearing.
    QSignalSpy spy(&selector, &Selector::changed);
    selector.addEntries({"c", "a", "b"}, false);
    // Indexes refer to the sorted list a, b, c, so 2 is "c" although it was added first.
    selector.setSelectedIndex(2);
    EXPECT_EQ(selector.selectedIndex(), 2);
    EXPECT_EQ(selector.selectedBytes(), "c");
    // An index past the end clears the selection; it is not cut down to the last entry.
    selector.setSelectedIndex(7);
    EXPECT_EQ(selector.selectedIndex(), -1);
    selector.setSelectedIndex(1);
    // The selected entry stays selected while others are added before it.
    selector.addEntry("0", false);
    selector.addEntries({"00", "aa"}, false);
    // The order is now 0, 00, a, aa, b, c: the selected "b" has moved from index 1 to 4, so the
    // test checks its bytes and not its index.
    EXPECT_EQ(selector.selectedBytes(), "b");
    selector.clearEntries();
    EXPECT_EQ(selector.selectedIndex(), -1);
    EXPECT_EQ(selector.entryCount(), 0);
    EXPECT_EQ(spy.count(), 0);
}

// The selector's model under Qt's model tester through every way of filling it.
TEST(Selector, ModelHoldsUnderTheModelTester)
{
    Selector selector;
    test::ModelTesters tester(selector.model());
    // One tester means that the selector shows its model directly, with no proxy in between.
    ASSERT_EQ(tester.size(), 1u);
    selector.addEntries(std::vector<std::string_view>(Unsorted.begin(), Unsorted.end()), false);
    selector.addEntry("mid", false);
    selector.addEntries({"zz", "0"}, false);
    selector.setSelectedIndex(3);
    // Replaces the whole list while an entry is selected. The two rows expected next show that
    // nothing of the old list is merged in.
    selector.setEntries(SortedSelectorEntries({"x", "y"}, false));
    EXPECT_EQ(selector.model()->rowCount(), 2);
    selector.clearEntries();
    selector.setEntries(SortedSelectorEntries({}, false));
    selector.addEntry("only", true);
    EXPECT_EQ(entries(selector), (std::vector<std::string>{"only"}));
}

TEST(Selector, UserPickRaisesChange)
{
    Selector selector;
    selector.addEntries({"a", "b", "c"}, false);
    selector.setSelectedIndex(0);
    selector.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&selector));
    QSignalSpy spy(&selector, &Selector::changed);
    selector.setFocus();
    QTest::keyClick(&selector, Qt::Key_Down);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(selector.selectedBytes(), "b");

    // Picking from the open list.
    selector.showPopup();
    QAbstractItemView* view = selector.view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    // Down only moves the highlight in the open list and Return takes it. The total goes from 1 to
    // 2, so the pick counts as a single change.
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(selector.selectedBytes(), "c");
}

TEST(SelectorLarge, TwoHundredThousandEntriesSortedAndScrolled)
{
    std::vector<std::string> names;
    names.reserve(200000);
    // 7919 shares no factor with 200000, so each number from 0 to 199999 occurs once, in scattered
    // order. The largest product, 199999 * 7919, still fits a 32-bit int.
    for (int i = 0; i < 200000; ++i)
        names.push_back((i % 3 ? "sys" : "Sys") + std::to_string((i * 7919) % 200000));
    const std::vector<std::string_view> views(names.begin(), names.end());

    Selector selector;
    selector.addEntries(views, false);
    selector.setSelectedIndex(0);
    selector.show();
    selector.showPopup();
    auto* list = qobject_cast<QListView*>(selector.view());
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->uniformItemSizes());
    list->scrollToBottom();
    QCoreApplication::processEvents();
    list->scrollToTop();
    QCoreApplication::processEvents();
    selector.hidePopup();
    ASSERT_EQ(selector.entryCount(), 200000);
    // Checking each neighbouring pair is enough to prove the whole order; the condition repeats
    // the sort rule, display text without case first, then bytes.
    for (int i = 1; i < selector.entryCount(); ++i) {
        const int order = QString::compare(selector.entryText(i - 1), selector.entryText(i), Qt::CaseInsensitive);
        ASSERT_TRUE(order < 0 || (order == 0 && selector.entryBytes(i - 1) <= selector.entryBytes(i))) << i;
    }
}

} // namespace
} // namespace karvel
