// The find box's matching: the names that hold a text ignoring case, in the
// selector's order, for ASCII and other names alike; and the entry a find
// takes.
#include "widgets/mapfind.h"

#include "support/modeltester.h"

#include <QCompleter>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace karvel {
namespace {

const std::vector<std::string> Names{"Tara",  "Antara", "Élan", "ÉTARA", "Zed",  "tarasol", "Ölmar",
                                     "Taran", "Kärta",  "Mara", "Tara",  "über", "Ostara"};

class MapFindTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::vector<std::string_view> views(Names.begin(), Names.end());
        find.setEntries(SortedSelectorEntries(views, true));
    }

    /// The walk the box's search must agree with: the names that start with
    /// the text, then those that only hold it, each in selector order.
    std::vector<std::uint32_t> walk(const QString& text) const
    {
        std::vector<std::uint32_t> starting, holding;
        for (std::size_t i = 0; i < find.entries()->size(); ++i) {
            const QString name = (*find.entries())[i].display();
            if (name.startsWith(text, Qt::CaseInsensitive))
                starting.push_back(static_cast<std::uint32_t>(i));
            else if (name.contains(text, Qt::CaseInsensitive))
                holding.push_back(static_cast<std::uint32_t>(i));
        }
        starting.insert(starting.end(), holding.begin(), holding.end());
        return starting;
    }

    QString nameOf(std::optional<std::size_t> entry) const
    {
        return entry ? (*find.entries())[*entry].display() : QStringLiteral("(none)");
    }

    MapFind find;
};

TEST_F(MapFindTest, NamesStartingWithTheTextFirstThenTheOthersInSelectorOrder)
{
    for (const char* text :
         {"tar", "TAR", "a", "ra", "é", "É", "ÉT", "l", "ä", "ü", "ber", "zzz", "Tara", "n", "t", "o", "ta", ""}) {
        SCOPED_TRACE(text);
        const QString typed = QString::fromUtf8(text);
        EXPECT_EQ(find.matches(typed), walk(typed));
        for (const std::size_t most : {1, 2, 3}) {
            const std::vector<std::uint32_t> all = walk(typed);
            const std::vector<std::uint32_t> first(all.begin(), all.begin() + std::min(most, all.size()));
            EXPECT_EQ(find.matches(typed, most), first) << most;
        }
    }
    // "ta": Tara, Taran and tarasol start with it; Antara, ÉTARA, Kärta
    // and Ostara only hold it.
    std::vector<QString> names;
    for (const std::uint32_t entry : find.matches(QStringLiteral("ta")))
        names.push_back((*find.entries())[entry].display());
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(names[0], QStringLiteral("Tara"));
    EXPECT_FALSE(names.back().startsWith(QStringLiteral("ta"), Qt::CaseInsensitive));
}

// The completer's names under Qt's model tester while the user types and
// deletes, and when the names change.
TEST_F(MapFindTest, CompleterModelHoldsUnderTheModelTester)
{
    QAbstractItemModel* names = find.nameCompleter()->model();
    test::ModelTesters tester(names);
    find.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&find));
    QTest::keyClicks(&find, QStringLiteral("ta"));
    const int offered = names->rowCount();
    EXPECT_GT(offered, 0);
    QTest::keyClicks(&find, QStringLiteral("r"));
    EXPECT_LE(names->rowCount(), offered);
    QTest::keyClicks(&find, QStringLiteral("zzz"));
    EXPECT_EQ(names->rowCount(), 0);
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(&find, Qt::Key_Backspace);
    find.setEntries(SortedSelectorEntries({"Vega"}, false));
    QTest::keyClicks(&find, QStringLiteral("v"));
    find.setEntries(SortedSelectorEntries({}, false));
}

TEST_F(MapFindTest, EqualNameFirstThenTheFirstHoldingIt)
{
    static const struct {
        const char* typed;
        const char* found;
    } cases[] = {
        {"tara", "Tara"},
        {"TARAN", "Taran"},
        {"ara", "Antara"},
        {"étara", "ÉTARA"},
        {"ÖLMAR", "Ölmar"},
        {"  zed ", "Zed"},
        {"rt", "Kärta"},
        {"qqq", "(none)"},
        {"", "(none)"},
        {"   ", "(none)"},
        // No whole name: the first that starts with the text, before those
        // that only hold it.
        {"ta", "Tara"},
        {"tarA", "Tara"},
        {"taras", "tarasol"},
        {"éta", "ÉTARA"},
        {"Ü", "über"},
        {"ber", "über"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nameOf(find.entryFor(QString::fromUtf8(c.typed))), QString::fromUtf8(c.found)) << c.typed;
    // The first of two equal names.
    const std::optional<std::size_t> tara = find.entryFor(QStringLiteral("tara"));
    ASSERT_TRUE(tara.has_value());
    EXPECT_TRUE(*tara == 0
                || (*find.entries())[*tara - 1].display().compare(QStringLiteral("tara"), Qt::CaseInsensitive));
}

} // namespace
} // namespace karvel
