// The find box's matching: the names that hold a text ignoring case, in the
// selector's order, for ASCII and other names alike; and the entry a find
// takes.
#include "widgets/mapfind.h"

#include <gtest/gtest.h>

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

    /// The walk the box's search must agree with.
    std::vector<std::uint32_t> walk(const QString& text) const
    {
        std::vector<std::uint32_t> found;
        for (std::size_t i = 0; i < find.entries()->size(); ++i) {
            if ((*find.entries())[i].display.contains(text, Qt::CaseInsensitive))
                found.push_back(static_cast<std::uint32_t>(i));
        }
        return found;
    }

    QString nameOf(std::optional<std::size_t> entry) const
    {
        return entry ? (*find.entries())[*entry].display : QStringLiteral("(none)");
    }

    MapFind find;
};

TEST_F(MapFindTest, NamesHoldingTheTextInSelectorOrder)
{
    for (const char* text : {"tar", "TAR", "a", "ra", "é", "É", "ÉT", "l", "ä", "ü", "ber", "zzz", "Tara", "n"}) {
        SCOPED_TRACE(text);
        const QString typed = QString::fromUtf8(text);
        EXPECT_EQ(find.matches(typed), walk(typed));
        const std::vector<std::uint32_t> first = find.matches(typed, 1);
        EXPECT_EQ(first.size(), std::min<std::size_t>(1, walk(typed).size()));
    }
}

TEST_F(MapFindTest, EqualNameFirstThenTheFirstHoldingIt)
{
    static const struct {
        const char* typed;
        const char* found;
    } cases[] = {
        {"tara", "Tara"},  {"TARAN", "Taran"}, {"ara", "Antara"}, {"étara", "ÉTARA"}, {"ÖLMAR", "Ölmar"},
        {"  zed ", "Zed"}, {"rt", "Kärta"},    {"qqq", "(none)"}, {"", "(none)"},     {"   ", "(none)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nameOf(find.entryFor(QString::fromUtf8(c.typed))), QString::fromUtf8(c.found)) << c.typed;
    // The first of two equal names.
    const std::optional<std::size_t> tara = find.entryFor(QStringLiteral("tara"));
    ASSERT_TRUE(tara.has_value());
    EXPECT_TRUE(*tara == 0
                || (*find.entries())[*tara - 1].display.compare(QStringLiteral("tara"), Qt::CaseInsensitive));
}

} // namespace
} // namespace karvel
