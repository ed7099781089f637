// The walk over the system blocks: each block's system, production entry,
// routes, group tables and fleets; and the entries of the section parsers.
#include "core/error.h"
#include "core/messages.h"
#include "core/reader/grammar.h"
#include "core/reader/parsers.h"
#include "core/reader/sectionreader.h"
#include "core/reader/storage.h"
#include "core/reader/taskteam.h"

#include <algorithm>
#include <climits>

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

std::size_t AnchorIndex::seek(std::int32_t from, std::size_t& hint) const
{
    std::size_t i = std::min(hint, m_lines.size());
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
    hint = i;
    return i;
}

std::int32_t AnchorIndex::first(std::int32_t from, std::int32_t to, std::size_t& hint) const
{
    const std::size_t i = seek(from, hint);
    return i < m_lines.size() && m_lines[i] <= to ? m_lines[i] : 0;
}

std::pair<const std::int32_t*, const std::int32_t*> AnchorIndex::range(std::int32_t from, std::int32_t to,
                                                                       std::size_t& hint) const
{
    const std::size_t begin = seek(from, hint);
    std::size_t end = begin;
    while (end < m_lines.size() && m_lines[end] <= to)
        ++end;
    return {m_lines.data() + begin, m_lines.data() + end};
}

std::vector<std::string_view> BlockAnchorTexts()
{
    return {grammar::BlockAnchor, grammar::ProductionAnchor, grammar::RoutesAnchor, grammar::FleetAnchor,
            grammar::Groups};
}

BlockAnchors BlockAnchorsOf(std::vector<std::vector<std::int32_t>> found)
{
    found.resize(5);
    return BlockAnchors{AnchorIndex(std::move(found[0])), AnchorIndex(std::move(found[1])),
                        AnchorIndex(std::move(found[2])), AnchorIndex(std::move(found[3])),
                        AnchorIndex(std::move(found[4]))};
}

BlockAnchors IndexBlockAnchors(const Report& report)
{
    return BlockAnchorsOf(report.Text.linesContainingEach(BlockAnchorTexts()));
}

const BlockAnchors& SectionReader::anchors()
{
    if (!m_anchors)
        m_anchors.emplace(IndexBlockAnchors(m_report));
    return *m_anchors;
}

const OwnSystemIndex& SectionReader::ownSystems()
{
    if (!m_ownSystems)
        m_ownSystems.emplace(m_report);
    return *m_ownSystems;
}

bool SectionReader::isOwnSystem(std::string_view name)
{
    return ownSystems().contains(name);
}

void SectionReader::fillSystem(TSystem& s, std::int32_t headingLine) const
{
    const Report& r = m_report;
    FillFromWords(s, LineWords(r, headingLine + grammar::SystemRowBelowHeading), SystemRowColumns);
    // The owner: the reporting race for its own systems, else the heading's
    // "(owner)" without its brackets, and "Uninhabited" when the heading
    // names none.
    if (m_ownSystems->contains(s.Name)) {
        s.Owner = r.RaceName;
    } else {
        const std::string_view owner = GetWord(r, headingLine, grammar::HeadingOwnerWord);
        if (owner.empty())
            s.Owner = grammar::Uninhabited;
        else if (owner.size() > 2)
            s.Owner = r.Text.ref(owner.substr(1, owner.size() - 2));
    }
}

void SectionReader::system(std::int32_t headingLine)
{
    ownSystems();
    fillSystem(m_report.Systems.emplace_back(), headingLine);
}

void SectionReader::fillProduction(TProduct& p, std::int32_t firstDataLine) const
{
    const Report& r = m_report;
    FillFromWords(p, LineWords(r, firstDataLine), ProductionColumns);
    p.Column9 = r.Text.ref(GetWord(r, firstDataLine + grammar::ProductionColumn9Below, ProductionColumn9Word));
}

void SectionReader::production(std::int32_t firstDataLine)
{
    fillProduction(m_report.Products.emplace_back(), firstDataLine);
}

void SectionReader::fillRoute(TRoute& route, std::int32_t firstDataLine) const
{
    FillFromWords(route, LineWords(m_report, firstDataLine), RouteColumns);
}

void SectionReader::route(std::int32_t firstDataLine)
{
    fillRoute(m_report.Routes.emplace_back(), firstDataLine);
}

void SectionReader::prefetchLines(std::int32_t from, std::int32_t to) const
{
    // Reading a report is mostly waiting for its bytes: those of a block or a
    // table about to be read are asked for ahead, a few kilobytes at most.
    constexpr std::size_t Most = 4096;
    const ReportText& text = m_report.Text;
    if (from < 0 || from >= to || to > text.lineCount())
        return;
    const std::size_t begin = text.lineStart(from);
    const std::size_t end = std::min(begin + Most, to < text.lineCount() ? text.lineStart(to) : text.bytes().size());
    for (std::size_t at = begin; at < end; at += 64)
        __builtin_prefetch(text.bytes().data() + at);
}

void SectionReader::walkPiece(Piece& piece, const std::vector<std::int32_t>& blockStarts, TSystem* unknown,
                              std::int32_t unknownFirst, TSystem* blocks, std::atomic<std::int64_t>& budget) const
{
    const Report& r = m_report;
    for (std::int32_t line = piece.unknownRows.first; line < piece.unknownRows.end; ++line)
        fillUnknownSystem(unknown[line - unknownFirst], line);
    AnchorHints hints;
    const BlockAnchors& found = *m_anchors;
    for (std::size_t block = piece.firstBlock; block < piece.endBlock; ++block) {
        const std::int32_t blockStart = blockStarts[block];
        const std::int32_t blockEnd = block + 1 < blockStarts.size() ? blockStarts[block + 1] : r.LineCount;
        // The text of a block a few ahead is fetched while this one is walked.
        constexpr std::size_t Ahead = 3;
        if (block + Ahead + 1 < blockStarts.size())
            prefetchLines(blockStarts[block + Ahead], blockStarts[block + Ahead + 1]);
        fillSystem(blocks[block], blockStart);
        const std::int32_t productionLine = found.productions.first(blockStart, blockEnd, hints.productions);
        if (productionLine > 0)
            piece.productionRows.push_back(grammar::SectionStart(productionLine));
        const std::int32_t routesLine = found.routes.first(blockStart, blockEnd, hints.routes);
        if (routesLine > 0)
            piece.routeRows.push_back(grammar::SectionStart(routesLine));
        findGroupTables(blockStart, blockEnd, hints.groups, piece.jobs);
        if (found.fleets.first(blockStart, blockEnd, hints.fleets) > 0)
            findFleets(blockStart, blockEnd, hints.fleets, piece.jobs);
    }
    // While the piece's lines are at hand: the rows of its tables.
    countRows(piece, budget);
}

void SectionReader::refuseInOrder(const std::vector<std::int32_t>& blockStarts)
{
    // The tables are found again block by block and counted in the report's
    // order, as one thread reads them; their rows pass the budget, so the
    // counting ends in the refusal at the same table with the same message.
    const Report& r = m_report;
    std::vector<TableJob> jobs;
    AnchorHints hints;
    for (std::size_t block = 0; block < blockStarts.size(); ++block) {
        const std::int32_t blockStart = blockStarts[block];
        const std::int32_t blockEnd = block + 1 < blockStarts.size() ? blockStarts[block + 1] : r.LineCount;
        findGroupTables(blockStart, blockEnd, hints.groups, jobs);
        if (m_anchors->fleets.first(blockStart, blockEnd, hints.fleets) > 0)
            findFleets(blockStart, blockEnd, hints.fleets, jobs);
        for (const TableJob& job : jobs)
            rows(grammar::SectionStart(job.line));
        jobs.clear();
    }
    // The tables counted side by side pass the budget only when their rows
    // together do; should that ever not hold, the reading is still refused.
    throw Error(messages::TablesRunOn, {}, Error::Subject::Path);
}

void SectionReader::all()
{
    Report& r = m_report;
    players();
    FindSectionStarts(r);
    if (grammar::IsSection(r.YourShipTypesStart))
        ownShipTypes();
    otherShipTypes();

    TaskTeam single(1, m_control);
    TaskTeam& team = m_team ? *m_team : single;
    const BlockAnchors& found = anchors();
    std::size_t hint = 0;
    const std::int32_t blockStart = found.blocks.first(r.FirstLine, r.LineCount, hint);
    // A text without any heading has no system block to walk.
    const bool walk = blockStart != 0 || r.Text.line(0).find(grammar::BlockAnchor) != std::string_view::npos;
    // The blocks, each from its start to the next heading (the last to the
    // end of the text): the first, then every heading after it.
    std::vector<std::int32_t> blockStarts;
    if (walk && blockStart < r.LineCount) {
        const auto [headings, headingsEnd] = found.blocks.range(blockStart + 1, r.LineCount, hint);
        blockStarts.reserve(static_cast<std::size_t>(headingsEnd - headings) + 1);
        blockStarts.push_back(blockStart);
        blockStarts.insert(blockStarts.end(), headings, headingsEnd);
    }

    // Every list is allocated once at its final size: the systems are the
    // unknown rows and one per block.
    const RowRange unknown = grammar::IsSection(r.UnknownSystemsStart) ? rows(r.UnknownSystemsStart) : RowRange{};
    const std::size_t unknownAt = r.Systems.size();
    const std::size_t systemCount = unknownAt + unknown.size() + blockStarts.size();
    if (walk)
        ownSystems();

    // The pieces: each takes the unknown rows and the blocks whose heading
    // lies in its lines.
    std::vector<Piece> pieces(m_pieceLines.size());
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const std::int32_t from = k == 0 ? INT32_MIN : m_pieceLines[k];
        const std::int32_t to = k + 1 < pieces.size() ? m_pieceLines[k + 1] : INT32_MAX;
        Piece& piece = pieces[k];
        piece.unknownRows = {std::clamp(from, unknown.first, unknown.end), std::clamp(to, unknown.first, unknown.end)};
        piece.firstBlock = k == 0 ? 0 : pieces[k - 1].endBlock;
        piece.endBlock = static_cast<std::size_t>(std::lower_bound(blockStarts.begin(), blockStarts.end(), to)
                                                  - blockStarts.begin());
    }
    // The systems are made piece by piece by whoever walks the piece: a
    // piece's systems are its unknown rows' and, after all of those, its
    // blocks'.
    std::vector<std::size_t> systemEnds;
    systemEnds.reserve(pieces.size());
    for (const Piece& piece : pieces) {
        std::size_t end = unknownAt + static_cast<std::size_t>(piece.unknownRows.end - unknown.first);
        if (piece.endBlock > piece.firstBlock)
            end = unknownAt + unknown.size() + piece.endBlock;
        systemEnds.push_back(std::min(std::max(end, systemEnds.empty() ? unknownAt : systemEnds.back()), systemCount));
    }
    GrowingList<TSystem> systemList(r.Systems, std::move(systemEnds));
    std::atomic<std::int64_t> budget{static_cast<std::int64_t>(m_rowsLeft)};
    try {
        team.run(
            pieces.size(),
            [&](std::size_t k) {
                TSystem* const systems = systemList.makeUpTo(k) + unknownAt;
                walkPiece(pieces[k], blockStarts, systems, unknown.first, systems + unknown.size(), budget);
            },
            0.55, 0.75);
    } catch (const BudgetSpent&) {
        refuseInOrder(blockStarts);
    }
    m_rowsLeft = static_cast<std::size_t>(budget.load());
    // The share 1 is told by the reading once it is whole, after a last look
    // at the cancel, so that a reading told done is kept.
    readPieces(pieces, team, 0.75, 0.99);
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
