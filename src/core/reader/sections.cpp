#include "core/reader/reader.h"
#include "core/error.h"
#include "core/messages.h"
#include "core/reader/words.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace karvel {

namespace {

constexpr std::string_view BlockAnchor = "Full Report on System";
constexpr std::string_view ShipTypesSuffix = " Ship Types";
constexpr int MaxWords = 15;
// Tables that are not closed by an empty line run on into each other, and
// each one reads the same lines again. Beyond one row per line, twice over,
// this many rows more are read; past that the text is refused rather than
// take all memory.
constexpr std::size_t ExtraTableRows = 1'000'000;

/// Words 1 to 15 of one line, cut once; word(n) for n from 1.
class LineWords {
public:
    LineWords(const Report& report, std::int32_t line) { CutWords(report.Text.line(line), MaxWords, m_words.data()); }
    std::string word(int n) const { return std::string(m_words[static_cast<std::size_t>(n - 1)]); }

private:
    std::array<std::string_view, MaxWords> m_words;
};

bool isEmptyLine(const Report& report, std::int32_t line) { return report.Text.line(line).empty(); }

/// The first words of the "Your Systems" rows, looked up by name: the same
/// answer as scanning every row for each system.
class OwnSystemIndex {
public:
    explicit OwnSystemIndex(const Report& report)
    {
        if (report.YourSystemsStart <= 3)
            return;
        for (std::int32_t line = report.YourSystemsStart; !isEmptyLine(report, line); ++line)
            m_names.insert(WordOf(report.Text.line(line), 1));
    }
    bool contains(std::string_view name) const { return m_names.count(name) != 0; }

private:
    std::unordered_set<std::string_view> m_names;
};

/// The lines of the whole text that contain one anchor, found in one search
/// over the bytes. first(from, to) answers as FindLine does.
class AnchorIndex {
public:
    AnchorIndex(const Report& report, std::string_view anchor) : m_lines(report.Text.linesContaining(anchor)) {}
    explicit AnchorIndex(std::vector<std::int32_t> lines) : m_lines(std::move(lines)) {}

    std::int32_t first(std::int32_t from, std::int32_t to) const
    {
        const auto it = std::lower_bound(m_lines.begin(), m_lines.end(), from);
        return it != m_lines.end() && *it <= to ? *it : 0;
    }

    /// The lines from `from` to `to` inclusive, ascending.
    std::pair<const std::int32_t*, const std::int32_t*> range(std::int32_t from, std::int32_t to) const
    {
        const auto begin = std::lower_bound(m_lines.begin(), m_lines.end(), from);
        const auto end = std::upper_bound(begin, m_lines.end(), to);
        return {m_lines.data() + (begin - m_lines.begin()), m_lines.data() + (end - m_lines.begin())};
    }

private:
    std::vector<std::int32_t> m_lines;
};

/// The section parsers of one reading, with the look-up tables that make them
/// linear: the own system names and the lines that may hold a ship type
/// table's anchor. Both give exactly the answers of a scan over the lines.
class SectionReader {
public:
    explicit SectionReader(Report& report) : m_report(report) {}

    void players();
    void ownShipTypes();
    void otherShipTypes();
    void unknownSystems();
    void system(std::int32_t headingLine);
    bool isOwnSystem(std::string_view name);
    void production(std::int32_t firstDataLine);
    void route(std::int32_t firstDataLine);
    void groups(std::int32_t firstLine, std::int32_t lastLine);
    void fleets(std::int32_t firstLine, std::int32_t lastLine);
    /// Reads the group tables and fleets found so far, in the order found.
    void readTables();
    void all();

private:
    std::int32_t shipTypesAnchor(const std::string& name);
    const AnchorIndex& index(std::optional<AnchorIndex>& slot, std::string_view anchor)
    {
        if (!slot)
            slot.emplace(m_report, anchor);
        return *slot;
    }
    /// Reads the rows from headingLine + 3 to the first empty line as groups
    /// of owner at location; fleet is "---" for a group table.
    void groupTable(std::int32_t headingLine, const std::string& owner, int shift, const std::string& location,
                    const std::string& fleet);
    void fleet(std::int32_t fleetLine, const std::string& location);
    std::size_t tableRows(std::int32_t firstRow) const;
    /// Counts rows that ship type and group tables are about to read; throws
    /// when their sum passes the bound.
    void takeRows(std::size_t rows);
    std::size_t m_rowsTaken = 0;

    /// A group table or a fleet found by the block walk. The tables are read
    /// after the walk, in the order found, once their rows are counted, so
    /// the group list is allocated once at its final size.
    struct TableJob {
        std::int32_t line = 0;
        bool isFleet = false;
        int shift = 0;
        std::string owner;
        std::string location;
    };
    std::vector<TableJob> m_jobs;

    Report& m_report;
    std::optional<OwnSystemIndex> m_ownSystems;
    bool m_anchorsIndexed = false;
    std::vector<std::int32_t> m_shipTypesLines;
    std::unordered_map<std::string, std::int32_t> m_anchorByName;
    // Lines holding the block anchors. A group heading's second word is
    // "groups" and a fleet line's first word "Fleet", so only lines holding
    // those texts need their words cut.
    std::optional<AnchorIndex> m_fleet, m_groups;
};

void SectionReader::players()
{
    Report& r = m_report;
    r.PlayersStart = FindLine(r, "Status of Players", r.FirstLine, r.HeaderEnd) + 3;
    r.Empires = {};
    if (r.PlayersStart > 3) {
        for (std::int32_t line = r.PlayersStart; !isEmptyLine(r, line); ++line) {
            const LineWords w(r, line);
            TEmpire& e = r.Empires.emplace_back();
            e.Name = w.word(1);
            e.Drive = w.word(2);
            e.Weapons = w.word(3);
            e.Shields = w.word(4);
            e.Cargo = w.word(5);
            e.Column10 = w.word(10);
        }
    }
    for (const char* name : {"Uninhabited", "Unknown"}) {
        TEmpire& e = r.Empires.emplace_back();
        e.Name = name;
        e.Drive = e.Weapons = e.Shields = e.Cargo = "0";
    }
}

void SectionReader::ownShipTypes()
{
    Report& r = m_report;
    for (std::int32_t line = r.YourShipTypesStart; !isEmptyLine(r, line); ++line) {
        const LineWords w(r, line);
        TShipType& t = r.ShipTypes.emplace_back();
        t.Name = w.word(1);
        t.Owner = r.RaceName;
        t.DriveMass = w.word(2);
        t.Attacks = w.word(3);
        t.WeaponSize = w.word(4);
        t.ShieldMass = w.word(5);
        t.CargoMass = w.word(6);
        t.ShipMass = w.word(7);
        t.Speed = w.word(8);
        t.EffShield = w.word(9);
        t.BuiltToDate = w.word(10);
        t.Existing = w.word(11);
    }
}

std::int32_t SectionReader::shipTypesAnchor(const std::string& name)
{
    // Every line holding "<name> Ship Types" holds " Ship Types": searching
    // only those lines, in order, finds the same first line.
    Report& r = m_report;
    if (!m_anchorsIndexed) {
        m_anchorsIndexed = true;
        for (std::int32_t line = r.FirstLine; line <= r.HeaderEnd && line < r.LineCount; ++line) {
            if (r.Text.line(line).find(ShipTypesSuffix) != std::string_view::npos)
                m_shipTypesLines.push_back(line);
        }
    }
    const auto known = m_anchorByName.find(name);
    if (known != m_anchorByName.end())
        return known->second;
    const std::string anchor = name + std::string(ShipTypesSuffix);
    std::int32_t found = 0;
    for (std::int32_t line : m_shipTypesLines) {
        if (r.Text.line(line).find(anchor) != std::string_view::npos) {
            found = line;
            break;
        }
    }
    m_anchorByName.emplace(name, found);
    return found;
}

void SectionReader::otherShipTypes()
{
    Report& r = m_report;
    // Every table is counted before any is read, so a text refused for its
    // rows is refused before they take memory.
    std::vector<std::pair<std::size_t, std::int32_t>> tables; // empire, first row
    for (std::size_t i = 0; i < r.Empires.size(); ++i) {
        if (r.Empires[i].Name == r.RaceName)
            continue;
        const std::int32_t start = shipTypesAnchor(r.Empires[i].Name) + 3;
        if (start <= 3)
            continue;
        takeRows(tableRows(start));
        tables.emplace_back(i, start);
    }
    // Index, not reference: the loop appends to ShipTypes only, but keep it
    // independent of the Empires storage all the same.
    for (const auto& [i, start] : tables) {
        const std::string owner = r.Empires[i].Name;
        for (std::int32_t line = start; !isEmptyLine(r, line); ++line) {
            const LineWords w(r, line);
            TShipType& t = r.ShipTypes.emplace_back();
            t.Name = w.word(1);
            t.Owner = owner;
            t.DriveMass = w.word(2);
            t.Attacks = w.word(3);
            t.WeaponSize = w.word(4);
            t.ShieldMass = w.word(5);
            t.CargoMass = w.word(6);
        }
    }
}

void SectionReader::unknownSystems()
{
    Report& r = m_report;
    if (r.UnknownSystemsStart <= 3)
        return;
    for (std::int32_t line = r.UnknownSystemsStart; !isEmptyLine(r, line); ++line) {
        const LineWords w(r, line);
        TSystem& s = r.Systems.emplace_back();
        s.Name = w.word(1);
        s.Ident = s.Name;
        s.Owner = "Unknown";
        s.X = w.word(2);
        s.Y = w.word(3);
    }
}

bool SectionReader::isOwnSystem(std::string_view name)
{
    if (!m_ownSystems)
        m_ownSystems.emplace(m_report);
    return m_ownSystems->contains(name);
}

void SectionReader::system(std::int32_t headingLine)
{
    Report& r = m_report;
    const LineWords w(r, headingLine + 4);
    TSystem& s = r.Systems.emplace_back();
    s.Name = w.word(1);
    s.Ident = w.word(2);
    if (isOwnSystem(s.Name)) {
        s.Owner = r.RaceName;
    } else {
        const std::string_view owner = GetWord(r, headingLine, 6);
        if (owner.empty())
            s.Owner = "Uninhabited";
        else if (owner.size() > 2)
            s.Owner = std::string(owner.substr(1, owner.size() - 2));
    }
    s.X = w.word(3);
    s.Y = w.word(4);
    s.Size = w.word(5);
    s.Population = w.word(6);
    s.Industry = w.word(7);
    s.Resources = w.word(8);
    s.Producing = w.word(9);
    s.Colonists = w.word(10);
    s.Capital = w.word(11);
    s.Material = w.word(12);
}

void SectionReader::production(std::int32_t firstDataLine)
{
    Report& r = m_report;
    const LineWords w(r, firstDataLine);
    TProduct& p = r.Products.emplace_back();
    std::string* const columns[] = {&p.Column1, &p.Column2, &p.Column3, &p.Column4,
                                    &p.Column5, &p.Column6, &p.Column7, &p.Column8};
    for (int i = 0; i < 8; ++i)
        *columns[i] = w.word(i + 1);
    p.Column9 = std::string(GetWord(r, firstDataLine + 4, 9));
}

void SectionReader::route(std::int32_t firstDataLine)
{
    Report& r = m_report;
    const LineWords w(r, firstDataLine);
    TRoute& route = r.Routes.emplace_back();
    route.System = w.word(1);
    route.ColRoute = w.word(2);
    route.CapRoute = w.word(3);
    route.MatRoute = w.word(4);
    route.EmpRoute = w.word(5);
}

void SectionReader::groupTable(std::int32_t headingLine, const std::string& owner, int shift,
                               const std::string& location, const std::string& fleet)
{
    Report& r = m_report;
    const bool own = owner == r.RaceName;
    static const std::string none = "---";
    for (std::int32_t line = headingLine + 3; !isEmptyLine(r, line); ++line) {
        const LineWords w(r, line);
        TGroup& g = r.Groups.emplace_back();
        g.Location = location;
        g.Owner = owner;
        g.Fleet = fleet;
        g.Ident = own ? w.word(1) : none;
        g.Ships = w.word(2 - shift);
        g.ShipType = w.word(3 - shift);
        g.EffDriveMass = w.word(4 - shift);
        g.Attacks = w.word(5 - shift);
        g.EffShield = w.word(6 - shift);
        g.EffCargo = w.word(7 - shift);
        g.CargoType = w.word(8 - shift);
        g.CargoQty = w.word(9 - shift);
        g.GroupMass = w.word(10 - shift);
        g.Speed = w.word(11 - shift);
        g.UpgradeCost = own ? w.word(12) : none;
        g.ToFrom = w.word(13 - 2 * shift);
        g.Destination = w.word(14 - 2 * shift);
        g.DistanceLeft = own ? w.word(15) : none;
    }
}

void SectionReader::groups(std::int32_t firstLine, std::int32_t lastLine)
{
    Report& r = m_report;
    const auto [begin, end] = index(m_groups, "groups").range(firstLine, lastLine);
    for (const std::int32_t* at = begin; at != end; ++at) {
        const std::int32_t line = *at;
        std::array<std::string_view, 4> w;
        CutWords(r.Text.line(line), 4, w.data());
        if (w[1] != "groups" || w[2] != "at")
            continue;
        std::string owner(w[0]);
        int shift = 1;
        if (owner == "Your") {
            owner = r.RaceName;
            shift = 0;
        }
        m_jobs.push_back({line, false, shift, std::move(owner), std::string(w[3])});
    }
}

void SectionReader::fleets(std::int32_t firstLine, std::int32_t lastLine)
{
    Report& r = m_report;
    const std::string location(GetWord(r, firstLine, 5));
    const auto [begin, end] = index(m_fleet, "Fleet").range(firstLine, lastLine);
    for (const std::int32_t* at = begin; at != end; ++at) {
        std::array<std::string_view, 3> head;
        CutWords(r.Text.line(*at), 3, head.data());
        if (head[0] == "Fleet" && head[2] == "(speed")
            m_jobs.push_back({*at, true, 0, {}, location});
    }
}

void SectionReader::fleet(std::int32_t fleetLine, const std::string& location)
{
    Report& r = m_report;
    const LineWords head(r, fleetLine);
    TFleet& f = r.Fleets.emplace_back();
    f.Location = location;
    f.Name = head.word(2);
    f.Speed = head.word(4);
    f.Mass = head.word(6);
    // Member rows have the own-race layout of a group table.
    const std::string fleetName = f.Name;
    groupTable(fleetLine, r.RaceName, 0, location, fleetName);
}

std::size_t SectionReader::tableRows(std::int32_t firstRow) const
{
    std::size_t rows = 0;
    for (std::int32_t line = firstRow; !isEmptyLine(m_report, line); ++line)
        ++rows;
    return rows;
}

void SectionReader::takeRows(std::size_t rows)
{
    m_rowsTaken += rows;
    if (m_rowsTaken > 2 * static_cast<std::size_t>(m_report.LineCount) + ExtraTableRows)
        throw Error(messages::TablesRunOn, {}, Error::Subject::Path);
}

void SectionReader::readTables()
{
    Report& r = m_report;
    std::size_t groups = 0;
    std::size_t fleets = 0;
    for (const TableJob& job : m_jobs) {
        const std::size_t rows = tableRows(job.line + 3);
        takeRows(rows);
        groups += rows;
        fleets += job.isFleet ? 1 : 0;
    }
    r.Groups.reserve(r.Groups.size() + groups);
    r.Fleets.reserve(r.Fleets.size() + fleets);
    for (const TableJob& job : m_jobs) {
        if (job.isFleet)
            fleet(job.line, job.location);
        else
            groupTable(job.line, job.owner, job.shift, job.location, "---");
    }
    m_jobs.clear();
}

void SectionReader::all()
{
    Report& r = m_report;
    players();
    FindSectionStarts(r);
    if (r.YourShipTypesStart > 3)
        ownShipTypes();
    otherShipTypes();

    // The block walk's anchors, all found in one pass over the text.
    auto found = r.Text.linesContainingEach({BlockAnchor, "Ship in Production", "Routes", "Fleet", "groups"});
    const AnchorIndex blocks(std::move(found[0]));
    const AnchorIndex productions(std::move(found[1]));
    const AnchorIndex routes(std::move(found[2]));
    const AnchorIndex& fleetLines = m_fleet.emplace(std::move(found[3]));
    m_groups.emplace(std::move(found[4]));
    std::int32_t blockStart = blocks.first(r.FirstLine, r.LineCount);
    // A text without any heading has no system block to walk.
    const bool walk = blockStart != 0 || r.Text.line(0).find(BlockAnchor) != std::string_view::npos;

    // Every list is allocated once at its final size: the systems are the
    // unknown rows and one per block.
    const auto [headings, headingsEnd] = blocks.range(std::max(blockStart, r.FirstLine), r.LineCount);
    const std::size_t blockCount = walk ? static_cast<std::size_t>(headingsEnd - headings) + (blockStart == 0 ? 1 : 0) : 0;
    r.Systems.reserve(r.Systems.size() + (r.UnknownSystemsStart > 3 ? tableRows(r.UnknownSystemsStart) : 0) + blockCount);
    unknownSystems();
    if (!walk)
        return;
    std::vector<std::int32_t> productionRows;
    std::vector<std::int32_t> routeRows;
    while (blockStart < r.LineCount) {
        std::int32_t blockEnd = blocks.first(blockStart + 1, r.LineCount);
        if (blockEnd == 0)
            blockEnd = r.LineCount;
        system(blockStart);
        const std::int32_t productionLine = productions.first(blockStart, blockEnd);
        if (productionLine > 0)
            productionRows.push_back(productionLine + 3);
        const std::int32_t routesLine = routes.first(blockStart, blockEnd);
        if (routesLine > 0)
            routeRows.push_back(routesLine + 3);
        groups(blockStart, blockEnd);
        if (fleetLines.first(blockStart, blockEnd) > 0)
            fleets(blockStart, blockEnd);
        blockStart = blockEnd;
    }
    // Each list keeps the order of the blocks; the lists do not depend on
    // each other, so each is filled after the walk.
    r.Products.reserve(r.Products.size() + productionRows.size());
    for (std::int32_t row : productionRows)
        production(row);
    r.Routes.reserve(r.Routes.size() + routeRows.size());
    for (std::int32_t row : routeRows)
        route(row);
    readTables();
}

} // namespace

void ParsePlayers(Report& report) { SectionReader(report).players(); }
void ParseOwnShipTypes(Report& report) { SectionReader(report).ownShipTypes(); }
void ParseOtherShipTypes(Report& report) { SectionReader(report).otherShipTypes(); }
void ParseUnknownSystems(Report& report) { SectionReader(report).unknownSystems(); }
void ParseSystem(Report& report, std::int32_t headingLine) { SectionReader(report).system(headingLine); }
bool IsOwnSystem(const Report& report, std::string_view name) { return OwnSystemIndex(report).contains(name); }
void ParseProduction(Report& report, std::int32_t firstDataLine) { SectionReader(report).production(firstDataLine); }
void ParseRoute(Report& report, std::int32_t firstDataLine) { SectionReader(report).route(firstDataLine); }
void ParseGroups(Report& report, std::int32_t firstLine, std::int32_t lastLine)
{
    SectionReader reader(report);
    reader.groups(firstLine, lastLine);
    reader.readTables();
}
void ParseFleets(Report& report, std::int32_t firstLine, std::int32_t lastLine)
{
    SectionReader reader(report);
    reader.fleets(firstLine, lastLine);
    reader.readTables();
}
void ParseReport(Report& report) { SectionReader(report).all(); }

} // namespace karvel
