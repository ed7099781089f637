// A read report prepared for the windows: the map, the selectors' entries
// and the index of the records by name, made side by side.
#include "session/preparedreport.h"

#include "support/reportbuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace karvel {
namespace {

using test::MakeShipType;
using test::MapSystem;

Report twoOfEachName()
{
    test::ReportBuilder builder;
    builder.race("Zorgs")
        .empire("Zorgs", "1", "1", "1", "1")
        .empire("krell", "2", "2", "2", "2")
        .system(MapSystem("Vega", "Zorgs", "0", "0"))
        .system(MapSystem("Altair", "krell", "10", "10"))
        .system(MapSystem("Vega", "krell", "-10", "5")) // the later record of the name
        .shipType(MakeShipType("Scout", "Zorgs", "1", "0", "0", "0", "0"))
        .shipType(MakeShipType("Scout", "krell", "2", "0", "0", "0", "0"));
    Report report = builder.build();
    report.MapSize = 100;
    return report;
}

std::vector<std::string> bytesOf(const SelectorEntries& entries)
{
    std::vector<std::string> bytes;
    for (const SelectorEntry& entry : *entries)
        bytes.push_back(entry.bytes);
    return bytes;
}

TEST(PrepareReport, MapEntriesAndNamesOfTheReport)
{
    const PreparedReport prepared = PrepareReport(twoOfEachName());
    const Report& report = prepared.report;
    ASSERT_EQ(report.Systems.size(), 3u);

    // The map: laid out, its centre set on the report, painted.
    ASSERT_TRUE(prepared.layout.side.has_value());
    EXPECT_EQ(prepared.picture.width(), *prepared.layout.side);
    EXPECT_EQ(report.MapCenter, prepared.layout.center);
    EXPECT_EQ(prepared.layout.dots.size(), 3u);

    // The selectors' entries, sorted ignoring case, equal names side by side.
    EXPECT_EQ(bytesOf(prepared.empires), (std::vector<std::string>{"krell", "Zorgs"}));
    EXPECT_EQ(bytesOf(prepared.systems), (std::vector<std::string>{"Altair", "Vega", "Vega"}));
    EXPECT_EQ(bytesOf(prepared.shipTypes), (std::vector<std::string>{"Scout", "Scout"}));

    // The index answers for the prepared report's own records: the last
    // record of a name stands in labels, the n-th entry is the n-th record.
    EXPECT_EQ(prepared.names.systems().last("Vega"), 2u);
    EXPECT_EQ(prepared.names.systems().records("Vega").size(), 2u);
    EXPECT_EQ(prepared.names.systemsByOwner().records("krell").size(), 2u);
    EXPECT_EQ(prepared.names.shipTypes().nth(1, "Scout"), 1u);
    EXPECT_EQ(report.ShipTypes[*prepared.names.shipTypes().nth(1, "Scout")].Owner, "krell");
    EXPECT_FALSE(prepared.names.empires().last("zorgs").has_value()) << "names compare with their case";
}

TEST(PrepareReport, TheIndexMovesWithItsReport)
{
    auto moved = std::make_unique<PreparedReport>(PrepareReport(twoOfEachName()));
    const PreparedReport kept = std::move(*moved);
    moved.reset();
    const std::optional<std::size_t> vega = kept.names.systems().last("Vega");
    ASSERT_TRUE(vega.has_value());
    EXPECT_EQ(kept.report.Systems[*vega].Owner, "krell");
    EXPECT_EQ(kept.names.systems().key(0)[0], "Vega");
}

TEST(PrepareReport, AnEmptyReportHasAnEmptyIndex)
{
    const PreparedReport prepared = PrepareReport(Report{});
    EXPECT_EQ(prepared.names.systems().keyCount(), 0u);
    EXPECT_TRUE(prepared.empires->empty());
    EXPECT_FALSE(prepared.names.groupsByOwner().last("").has_value());
}

} // namespace
} // namespace karvel
