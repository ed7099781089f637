// The walk over the system blocks: each block's system, production entry,
// routes, group tables and fleets; and the entries of the section parsers.
#include "core/reader/grammar.h"
#include "core/reader/parsers.h"
#include "core/reader/sectionreader.h"

#include <algorithm>

namespace karvel::reader {

namespace {

constexpr std::array<WordColumn<TSystem>, 12> SystemRowColumns{{
    {&TSystem::Name, 1},
    {&TSystem::Ident, 2},
    {&TSystem::X, 3},
    {&TSystem::Y, 4},
    {&TSystem::Size, 5},
    {&TSystem::Population, 6},
    {&TSystem::Industry, 7},
    {&TSystem::Resources, 8},
    {&TSystem::Producing, 9},
    {&TSystem::Colonists, 10},
    {&TSystem::Capital, 11},
    {&TSystem::Material, 12},
}};

/// The first eight columns of a production row; the ninth stands lower.
constexpr std::array<WordColumn<TProduct>, 8> ProductionColumns{{
    {&TProduct::Column1, 1},
    {&TProduct::Column2, 2},
    {&TProduct::Column3, 3},
    {&TProduct::Column4, 4},
    {&TProduct::Column5, 5},
    {&TProduct::Column6, 6},
    {&TProduct::Column7, 7},
    {&TProduct::Column8, 8},
}};
constexpr int ProductionColumn9Word = 9;

constexpr std::array<WordColumn<TRoute>, 5> RouteColumns{{
    {&TRoute::System, 1},
    {&TRoute::ColRoute, 2},
    {&TRoute::CapRoute, 3},
    {&TRoute::MatRoute, 4},
    {&TRoute::EmpRoute, 5},
}};

} // namespace

std::size_t AnchorIndex::seek(std::int32_t from) const
{
    std::size_t i = std::min(m_hint, m_lines.size());
    if (i > 0 && m_lines[i - 1] >= from) {
        i = static_cast<std::size_t>(std::lower_bound(m_lines.begin(), m_lines.end(), from) - m_lines.begin());
    } else {
        // A few steps forward, else a search in what lies ahead.
        const std::size_t near = std::min(i + 8, m_lines.size());
        while (i < near && m_lines[i] < from)
            ++i;
        if (i == near && i < m_lines.size() && m_lines[i] < from)
            i = static_cast<std::size_t>(
                std::lower_bound(m_lines.begin() + static_cast<std::ptrdiff_t>(i), m_lines.end(), from)
                - m_lines.begin());
    }
    m_hint = i;
    return i;
}

std::int32_t AnchorIndex::first(std::int32_t from, std::int32_t to) const
{
    const std::size_t i = seek(from);
    return i < m_lines.size() && m_lines[i] <= to ? m_lines[i] : 0;
}

std::pair<const std::int32_t*, const std::int32_t*> AnchorIndex::range(std::int32_t from, std::int32_t to) const
{
    const std::size_t begin = seek(from);
    std::size_t end = begin;
    while (end < m_lines.size() && m_lines[end] <= to)
        ++end;
    return {m_lines.data() + begin, m_lines.data() + end};
}

BlockAnchors IndexBlockAnchors(const Report& report)
{
    auto found = report.Text.linesContainingEach({grammar::BlockAnchor, grammar::ProductionAnchor,
                                                  grammar::RoutesAnchor, grammar::FleetAnchor, grammar::Groups});
    return BlockAnchors{AnchorIndex(std::move(found[0])), AnchorIndex(std::move(found[1])),
                        AnchorIndex(std::move(found[2])), AnchorIndex(std::move(found[3])),
                        AnchorIndex(std::move(found[4]))};
}

const BlockAnchors& SectionReader::anchors()
{
    if (!m_anchors)
        m_anchors.emplace(IndexBlockAnchors(m_report));
    return *m_anchors;
}

void SectionReader::system(std::int32_t headingLine)
{
    Report& r = m_report;
    TSystem& s = r.Systems.emplace_back();
    FillFromWords(s, LineWords(r, headingLine + grammar::SystemRowBelowHeading), SystemRowColumns);
    // The owner: the reporting race for its own systems, else the heading's
    // "(owner)" without its brackets, and "Uninhabited" when the heading
    // names none.
    if (isOwnSystem(s.Name)) {
        s.Owner = r.RaceName;
    } else {
        const std::string_view owner = GetWord(r, headingLine, grammar::HeadingOwnerWord);
        if (owner.empty())
            s.Owner = grammar::Uninhabited;
        else if (owner.size() > 2)
            s.Owner = r.Text.ref(owner.substr(1, owner.size() - 2));
    }
}

void SectionReader::production(std::int32_t firstDataLine)
{
    Report& r = m_report;
    TProduct& p = r.Products.emplace_back();
    FillFromWords(p, LineWords(r, firstDataLine), ProductionColumns);
    p.Column9 = r.Text.ref(GetWord(r, firstDataLine + grammar::ProductionColumn9Below, ProductionColumn9Word));
}

void SectionReader::route(std::int32_t firstDataLine)
{
    Report& r = m_report;
    FillFromWords(r.Routes.emplace_back(), LineWords(r, firstDataLine), RouteColumns);
}

void SectionReader::all()
{
    Report& r = m_report;
    players();
    FindSectionStarts(r);
    if (grammar::IsSection(r.YourShipTypesStart))
        ownShipTypes();
    otherShipTypes();

    const BlockAnchors& found = anchors();
    std::int32_t blockStart = found.blocks.first(r.FirstLine, r.LineCount);
    // A text without any heading has no system block to walk.
    const bool walk = blockStart != 0 || r.Text.line(0).find(grammar::BlockAnchor) != std::string_view::npos;

    // Every list is allocated once at its final size: the systems are the
    // unknown rows and one per block.
    const auto [headings, headingsEnd] = found.blocks.range(std::max(blockStart, r.FirstLine), r.LineCount);
    const std::size_t blockCount =
        walk ? static_cast<std::size_t>(headingsEnd - headings) + (blockStart == 0 ? 1 : 0) : 0;
    unknownSystems(blockCount);
    if (!walk)
        return;
    std::vector<std::int32_t> productionRows;
    std::vector<std::int32_t> routeRows;
    for (std::size_t block = 0; blockStart < r.LineCount; ++block) {
        if (block % 4096 == 0)
            step(blockStart, 0.55, 0.7);
        std::int32_t blockEnd = found.blocks.first(blockStart + 1, r.LineCount);
        if (blockEnd == 0)
            blockEnd = r.LineCount;
        system(blockStart);
        const std::int32_t productionLine = found.productions.first(blockStart, blockEnd);
        if (productionLine > 0)
            productionRows.push_back(grammar::SectionStart(productionLine));
        const std::int32_t routesLine = found.routes.first(blockStart, blockEnd);
        if (routesLine > 0)
            routeRows.push_back(grammar::SectionStart(routesLine));
        groups(blockStart, blockEnd);
        if (found.fleets.first(blockStart, blockEnd) > 0)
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

} // namespace karvel::reader

namespace karvel {

using reader::SectionReader;

void ParsePlayers(Report& report)
{
    SectionReader(report).players();
}
void ParseOwnShipTypes(Report& report)
{
    SectionReader(report).ownShipTypes();
}
void ParseOtherShipTypes(Report& report)
{
    SectionReader(report).otherShipTypes();
}
void ParseUnknownSystems(Report& report)
{
    SectionReader(report).unknownSystems();
}
void ParseSystem(Report& report, std::int32_t headingLine)
{
    SectionReader(report).system(headingLine);
}
bool IsOwnSystem(const Report& report, std::string_view name)
{
    return reader::OwnSystemIndex(report).contains(name);
}
void ParseProduction(Report& report, std::int32_t firstDataLine)
{
    SectionReader(report).production(firstDataLine);
}
void ParseRoute(Report& report, std::int32_t firstDataLine)
{
    SectionReader(report).route(firstDataLine);
}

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

void ParseReport(Report& report)
{
    SectionReader(report).all();
}

} // namespace karvel
