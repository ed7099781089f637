/*
 * Builds reports, indexes them and compares the index's answers with a plain scan of the same
 * lists. walk gives the expected records for one key, expectAnswersAsWalk puts one table through
 * the given probes and the list's own keys, and expectIndexAnswersAsWalk does this for ten tables,
 * with keys of one text or two. The tests add fixed expectations for cases where a scan alone
 * would hide the intent, such as key numbering, byte comparison and texts that share storage. The
 * large list has its own check, as the scan's cost grows with records times keys.
 */
#include "core/model/nameindex.h"

#include "core/reader/reader.h"
#include "support/reportbuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace karvel {
namespace {

using Indices = std::vector<std::uint32_t>;

// A span has no equality of its own, so the records are copied into a vector that the test macros
// can compare and print.
Indices asVector(std::span<const std::uint32_t> records)
{
    return Indices(records.begin(), records.end());
}

/// What a walk over the whole list finds: every record whose key fields hold
/// the key's bytes, in list order.
template <typename Record, std::size_t Width>
Indices walk(const std::vector<Record>& records, const std::array<TextRef Record::*, Width>& fields,
             const typename RecordKeys<Width>::Key& key)
{
    Indices found;
    // The position in the list is the record number, and going upwards gives the ascending order
    // that the index must answer in.
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Each field can only turn this off, so with two fields a record counts only when both
        // texts match. For the key ("ab", "c") a record ("ab", "d") passes the first field and
        // fails the second.
        bool same = true;
        for (std::size_t f = 0; f < Width; ++f)
            same = same && (records[i].*fields[f]).view() == key[f];
        if (same)
            found.push_back(static_cast<std::uint32_t>(i));
    }
    return found;
}

/// Checks every answer of the index for each probed key and each key of the
/// list against a walk over the list, and the keys' numbering (first
/// occurrence first).
template <typename Record, std::size_t Width>
void expectAnswersAsWalk(const RecordKeys<Width>& index, const std::vector<Record>& records,
                         const std::array<TextRef Record::*, Width>& fields,
                         std::vector<typename RecordKeys<Width>::Key> probes)
{
    // A key's position here is the number the index must have given it. A list of Alpha, Beta,
    // Alpha, Gamma leaves Alpha 0, Beta 1, Gamma 2.
    std::vector<typename RecordKeys<Width>::Key> firstSeen;
    for (const Record& record : records) {
        typename RecordKeys<Width>::Key key;
        for (std::size_t f = 0; f < Width; ++f)
            key[f] = record.*fields[f];
        // This linear search makes the check quadratic in the number of distinct keys, which suits
        // short lists only.
        if (std::find(firstSeen.begin(), firstSeen.end(), key) == firstSeen.end())
            firstSeen.push_back(key);
    }
    // The loop below asks for keys up to this count, so a mismatch must end the check here. It
    // ends this table's check alone; the caller goes on with the next table.
    ASSERT_EQ(index.keyCount(), firstSeen.size());
    for (std::size_t k = 0; k < firstSeen.size(); ++k) {
        for (std::size_t f = 0; f < Width; ++f)
            EXPECT_EQ(index.key(k)[f].view(), firstSeen[k][f]) << "key " << k;
        // find answers with an optional, so this holds only when the key is found and has the
        // expected number.
        EXPECT_EQ(index.find(firstSeen[k]), k);
        EXPECT_EQ(asVector(index.recordsOf(k)), walk(records, fields, firstSeen[k]));
    }
    // The list's own keys join the probes, so lookups that succeed are tried even where none of
    // the caller's probes occurs in this list.
    probes.insert(probes.end(), firstSeen.begin(), firstSeen.end());
    for (const auto& key : probes) {
        const Indices expected = walk(records, fields, key);
        const std::string shown = "key '" + std::string(key[0])
            + (Width > 1 ? "', '" + std::string(key[Width - 1]) : "") + "' (" + std::to_string(key[0].size())
            + " bytes)";
        EXPECT_EQ(asVector(index.records(key)), expected) << shown;
        // The last match is the one with the highest record number, and a key without records must
        // give no value rather than 0, which is a valid record.
        EXPECT_EQ(index.last(key), expected.empty() ? std::nullopt : std::optional<std::size_t>(expected.back()))
            << shown;
        // n goes one past the last match, where nth must answer with nothing. With matches 0, 2, 4
        // it asks for entries 0 to 3; with no match it asks for entry 0 alone.
        for (std::size_t n = 0; n <= expected.size(); ++n)
            EXPECT_EQ(index.nth(n, key), n < expected.size() ? std::optional<std::size_t>(expected[n]) : std::nullopt)
                << shown << ", entry " << n;
        EXPECT_EQ(index.find(key).has_value(), !expected.empty()) << shown;
    }
}

/// Every table of the index against a walk over its list.
void expectIndexAnswersAsWalk(const Report& report, const NameIndex& index, const std::vector<std::string_view>& probes)
{
    // n probes make n keys of one text and n * n pairs. Both orders of a pair and a text paired
    // with itself are among them, so a table that swapped its two fields would be noticed.
    std::vector<RecordKeys<1>::Key> one;
    std::vector<RecordKeys<2>::Key> two;
    for (const std::string_view a : probes) {
        one.push_back({a});
        for (const std::string_view b : probes)
            two.push_back({a, b});
    }
    expectAnswersAsWalk(index.empires(), report.Empires, {&TEmpire::Name}, one);
    expectAnswersAsWalk(index.systems(), report.Systems, {&TSystem::Name}, one);
    expectAnswersAsWalk(index.systemsByOwner(), report.Systems, {&TSystem::Owner}, one);
    expectAnswersAsWalk(index.shipTypes(), report.ShipTypes, {&TShipType::Name}, one);
    expectAnswersAsWalk(index.shipTypesByOwner(), report.ShipTypes, {&TShipType::Owner}, one);
    // The fields stand in the order of the key's texts, owner before name. Swapping them here
    // would make the scan look for names among the owners.
    expectAnswersAsWalk(index.shipTypesByOwnerAndName(), report.ShipTypes, {&TShipType::Owner, &TShipType::Name}, two);
    expectAnswersAsWalk(index.routes(), report.Routes, {&TRoute::System}, one);
    expectAnswersAsWalk(index.groupsByOwner(), report.Groups, {&TGroup::Owner}, one);
    expectAnswersAsWalk(index.groupsByLocation(), report.Groups, {&TGroup::Location}, one);
    expectAnswersAsWalk(index.groupsByLocationAndOwner(), report.Groups, {&TGroup::Location, &TGroup::Owner}, two);
}

// The length is given because a string made from the literal alone would stop at the zero byte and
// equal "Alpha". It is defined before Tricky, which holds a view of it.
const std::string WithZero("Alpha\0", 6);

/// Names that a comparison of bytes tells apart and a looser one would not.
const std::vector<std::string_view> Tricky{
    "Alpha", "alpha", "ALPHA", "Alpha ", " Alpha", "Alph", "Alphaa", WithZero, "", "\xC4", "\xC3\x84", "Beta",
};

TEST(NameIndex, AReportWithNoRecordsFindsNothing)
{
    const Report empty;
    // An index made without a report must answer just like one made from an empty report.
    for (const NameIndex& index : {NameIndex(), NameIndex(empty)}) {
        for (const std::string_view name : {std::string_view("Alpha"), std::string_view()}) {
            EXPECT_TRUE(index.systems().records(name).empty());
            EXPECT_EQ(index.systems().last(name), std::nullopt);
            EXPECT_EQ(index.shipTypes().nth(0, name), std::nullopt);
            EXPECT_TRUE(index.groupsByLocationAndOwner().records(name, name).empty());
        }
        EXPECT_EQ(index.empires().keyCount(), 0u);
        EXPECT_EQ(index.groupsByOwner().keyCount(), 0u);
    }
}

TEST(NameIndex, ANameStandsForEachOfItsRecordsInListOrder)
{
    // A system listed under "Unknown Systems" and given a block of its own
    // stands twice; here Alpha thrice.
    test::ReportBuilder builder;
    for (const char* name : {"Alpha", "Beta", "Alpha", "Gamma", "Alpha"})
        builder.system(test::MakeSystem(name, "Unknown"));
    const Report report = builder.build();
    const NameIndex index(report);
    const RecordKeys<1>& systems = index.systems();

    EXPECT_EQ(asVector(systems.records("Alpha")), (Indices{0, 2, 4})); // every match a grid row
    EXPECT_EQ(systems.last("Alpha"), 4u);                              // the last stands in labels
    EXPECT_EQ(systems.nth(0, "Alpha"), 0u);                            // the n-th entry, the n-th record
    EXPECT_EQ(systems.nth(2, "Alpha"), 4u);
    EXPECT_EQ(systems.nth(3, "Alpha"), std::nullopt);
    EXPECT_EQ(systems.last("Gamma"), 3u);
    EXPECT_EQ(systems.last("Delta"), std::nullopt);
    // Keys numbered as they first occur: Alpha, Beta, Gamma.
    ASSERT_EQ(systems.keyCount(), 3u);
    EXPECT_EQ(systems.key(1)[0], "Beta");
    // find takes a whole key, so the braces make a key of one text. Its answer is the key's
    // number, 2, and not the record's, which is 3.
    EXPECT_EQ(systems.find({"Gamma"}), 2u);
    EXPECT_EQ(asVector(systems.recordsOf(0)), (Indices{0, 2, 4}));
    // One owner for all five.
    EXPECT_EQ(asVector(index.systemsByOwner().records("Unknown")), (Indices{0, 1, 2, 3, 4}));
}

TEST(NameIndex, NamesAreComparedAsTheReportsBytes)
{
    test::ReportBuilder builder;
    for (const std::string_view name : Tricky)
        builder.system(test::MakeSystem(std::string(name), "Unknown"));
    // This becomes record 12, after the twelve tricky names at 0 to 11, and gives "alpha" a second
    // record beside record 1.
    builder.system(test::MakeSystem("alpha", "Unknown"));
    const Report report = builder.build();
    const NameIndex index(report);
    const RecordKeys<1>& systems = index.systems();

    // Each expected number is the name's place in Tricky. "\xC4" and "\xC3\x84" are one letter in
    // Latin-1 and in UTF-8, yet they must stay two names. The last three names belong to no
    // system.
    const struct {
        std::string_view name;
        Indices records;
    } cases[] = {
        {"Alpha", {0}},     {"alpha", {1, 12}}, {"ALPHA", {2}},  {"Alpha ", {3}}, {" Alpha", {4}},
        {"Alph", {5}},      {"Alphaa", {6}},    {WithZero, {7}}, {"", {8}},       {"\xC4", {9}},
        {"\xC3\x84", {10}}, {"Beta", {11}},     {"beta", {}},    {"Alpha\t", {}}, {"\xE4", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(asVector(systems.records(c.name)), c.records) << "'" << c.name << "'";
}

TEST(NameIndex, EveryListAndKeyAnswersAsAWalkOverTheList)
{
    test::ReportBuilder builder;
    builder.race("Alpha");
    for (const std::string_view name : Tricky)
        builder.empire(std::string(name), "1", "1", "1", "1");
    builder.pseudoEmpires();
    // Tricky names as names, owners and places, each more than once, out of
    // order.
    for (std::size_t i = 0; i < 3 * Tricky.size(); ++i) {
        const std::string a(Tricky[i % Tricky.size()]);
        // 5 and 12 share no factor, so b also goes through the twelve names once in each twelve
        // passes, in the order 1, 6, 11, 4 and so on. The pairs repeat after twelve passes, so
        // each occurs three times, and a and b are never the same name.
        const std::string b(Tricky[(i * 5 + 1) % Tricky.size()]);
        builder.system(test::MakeSystem(a, b));
        builder.shipType(test::MakeShipType(a, b, "1", "1", "1", "1", "1"));
        builder.route(test::MakeRoute(b, a, a, a, a));
        builder.group(test::MakeGroup("g" + std::to_string(i), a, b));
    }
    // Keys of two texts that run together alike.
    builder.shipType(test::MakeShipType("c", "ab", "1", "1", "1", "1", "1"));
    builder.shipType(test::MakeShipType("bc", "a", "1", "1", "1", "1", "1"));
    builder.group(test::MakeGroup("x", "c", "ab"));
    builder.group(test::MakeGroup("y", "bc", "a"));
    const Report report = builder.build();
    const NameIndex index(report);

    std::vector<std::string_view> probes = Tricky;
    for (const std::string_view more : {"a", "ab", "abc", "b", "bc", "c", "Unknown", "Uninhabited", "Gamma"})
        probes.push_back(more);
    expectIndexAnswersAsWalk(report, index, probes);
    // ("ab", "c") and ("a", "bc") both join to "abc". A table that compared joined texts would
    // find two records here, and would also find some for ("abc", "") below.
    EXPECT_EQ(asVector(index.shipTypesByOwnerAndName().records("ab", "c")).size(), 1u);
    EXPECT_TRUE(index.shipTypesByOwnerAndName().records("abc", "").empty());
}

TEST(NameIndex, RecordsSharingTextsAreStillToldApartByTheirBytes)
{
    // The reader lets the rows of one table refer to the same bytes; a text
    // at the same place but shorter is another name.
    Report report;
    report.Text = ReportText("Alpha Beta\nAlpha\n");
    // The views are taken from the report's own copy, since ref refuses a text that lies
    // elsewhere. "Alpha" stands at 0 and again at 11, "Beta" at 6.
    const std::string_view bytes = report.Text.bytes();
    const TextRef alpha = report.Text.ref(bytes.substr(0, 5));
    // It begins at the same byte as alpha and differs in length only, so comparing places without
    // lengths would merge the two.
    const TextRef alph = report.Text.ref(bytes.substr(0, 4));
    const TextRef alphaAgain = report.Text.ref(bytes.substr(11, 5));
    const TextRef beta = report.Text.ref(bytes.substr(6, 4));
    // Equal references come next to each other and also apart. alphaAgain has the bytes of alpha
    // at another place, so records 5 and 7 must join 0, 1 and 4 under one key.
    for (const TextRef location : {alpha, alpha, alph, alph, alpha, alphaAgain, beta, alphaAgain, TextRef()}) {
        TGroup& group = report.Groups.emplace_back();
        group.Location = location;
        group.Owner = beta;
    }
    const NameIndex index(report);
    EXPECT_EQ(asVector(index.groupsByLocation().records("Alpha")), (Indices{0, 1, 4, 5, 7}));
    EXPECT_EQ(asVector(index.groupsByLocation().records("Alph")), (Indices{2, 3}));
    EXPECT_EQ(asVector(index.groupsByLocation().records("")), (Indices{8}));
    EXPECT_EQ(asVector(index.groupsByLocationAndOwner().records("Alpha", "Beta")), (Indices{0, 1, 4, 5, 7}));
    expectIndexAnswersAsWalk(report, index, {"Alpha", "Alph", "Beta", ""});
}

TEST(NameIndex, AReadReportAnswersAsAWalkOverItsLists)
{
    const Report report = ReadReportFile(KARVEL_EXAMPLES "/sample-turn.txt");
    // With an empty list the comparison below would hold without testing anything.
    ASSERT_FALSE(report.Groups.empty());
    expectIndexAnswersAsWalk(report, NameIndex(report), {"", report.RaceName, "Unknown", "Uninhabited"});
}

TEST(NameIndex, ALargeListIsIndexedWhole)
{
    // 400,000 groups in runs of four that share their place's bytes, as a
    // group table's rows do; each place stands in two runs far apart (with
    // texts of their own), each run's four groups of four of five owners.
    constexpr std::size_t Places = 50000;
    constexpr std::size_t Runs = 2 * Places;
    constexpr std::size_t PerRun = 4;
    const std::string owners[] = {"R0", "R1", "R2", "R3", "R4"};
    Report report;
    report.Groups.reserve(Runs * PerRun);
    for (std::size_t run = 0; run < Runs; ++run) {
        // The text is kept once per run and shared by its four groups. Runs 7 and 50007 both give
        // "L7", from separate calls.
        const TextRef place = report.keep("L" + std::to_string(run % Places));
        for (std::size_t j = 0; j < PerRun; ++j) {
            TGroup& group = report.Groups.emplace_back();
            group.Location = place;
            // Run 7 gets the owners R2, R3, R4 and R0 and lacks R1. Places is a multiple of 5, so
            // run 50007 has the same owners in the same order; the pair check below depends on
            // that.
            group.Owner = report.keep(owners[(run + j) % 5]);
        }
    }
    const NameIndex index(report);

    const RecordKeys<1>& byPlace = index.groupsByLocation();
    ASSERT_EQ(byPlace.keyCount(), Places);
    std::vector<bool> seen(report.Groups.size(), false);
    for (std::size_t p = 0; p < Places; ++p) {
        const std::string name = "L" + std::to_string(p);
        ASSERT_EQ(byPlace.key(p)[0], name);
        Indices expected;
        // Place 7 has groups 28 to 31 from its first run and 200028 to 200031 from its second.
        for (const std::size_t run : {p, p + Places}) {
            for (std::size_t j = 0; j < PerRun; ++j)
                expected.push_back(static_cast<std::uint32_t>(run * PerRun + j));
        }
        ASSERT_EQ(asVector(byPlace.records(name)), expected) << name;
        for (const std::uint32_t i : expected)
            seen[i] = true;
        // The owner missing from the place's runs has no group there.
        for (std::size_t j = 0; j <= PerRun; ++j) {
            // For place 7, j = 1 asks for R3 and expects groups 29 and 200029, while j = 4 asks
            // for R1, which neither run has.
            const Indices pair = asVector(index.groupsByLocationAndOwner().records(name, owners[(p + j) % 5]));
            if (j < PerRun) {
                ASSERT_EQ(pair,
                          (Indices{static_cast<std::uint32_t>(p * PerRun + j),
                                   static_cast<std::uint32_t>((p + Places) * PerRun + j)}));
            } else {
                ASSERT_TRUE(pair.empty());
            }
        }
    }
    // The runs p and p + Places together cover the whole list, so a gap here would mean a group
    // that no place's answer held.
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](bool b) { return b; }));
    EXPECT_EQ(byPlace.records("L50000").size(), 0u);
    ASSERT_EQ(index.groupsByOwner().keyCount(), 5u);
    for (const std::string& owner : owners) {
        const std::span<const std::uint32_t> records = index.groupsByOwner().records(owner);
        // Each owner is missing from one run in five, so it has one group in 80,000 of the 100,000
        // runs.
        EXPECT_EQ(records.size(), Runs * PerRun / 5) << owner;
        EXPECT_TRUE(std::is_sorted(records.begin(), records.end())) << owner;
    }
}

} // namespace
} // namespace karvel
