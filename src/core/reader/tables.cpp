// The tables of a report: players, ship types, the systems lists, and the
// group tables and fleets of the system blocks.
#include "core/error.h"
#include "core/messages.h"
#include "core/reader/grammar.h"
#include "core/reader/parsers.h"
#include "core/reader/sectionreader.h"
#include "core/reader/storage.h"
#include "core/reader/taskteam.h"

#include <algorithm>

namespace karvel::reader {

namespace {

// Tables that run on into each other read the same lines again and again.
// Beyond one row per line, twice over, this many rows more are read; past
// that the text is refused. A report reads each of its rows once (a few
// twice, where one race's name ends another's), far below the bound.
constexpr std::size_t ExtraTableRows = 4096;

/// A player row is read whole: words 1 to 10.
constexpr std::array<WordColumn<TEmpire>, 10> PlayerColumns{{
    {&TEmpire::Name, 1},
    {&TEmpire::Drive, 2},
    {&TEmpire::Weapons, 3},
    {&TEmpire::Shields, 4},
    {&TEmpire::Cargo, 5},
    {&TEmpire::Column6, 6},
    {&TEmpire::Column7, 7},
    {&TEmpire::Column8, 8},
    {&TEmpire::Column9, 9},
    {&TEmpire::Column10, 10},
}};

/// The players table's title row stands on the line after its heading.
constexpr std::int32_t PlayersTitleBelowAnchor = 1;

/// An own ship type row; another race's rows give only the first six.
constexpr std::array<WordColumn<TShipType>, 11> OwnShipTypeColumns{{
    {&TShipType::Name, 1},
    {&TShipType::DriveMass, 2},
    {&TShipType::Attacks, 3},
    {&TShipType::WeaponSize, 4},
    {&TShipType::ShieldMass, 5},
    {&TShipType::CargoMass, 6},
    {&TShipType::ShipMass, 7},
    {&TShipType::Speed, 8},
    {&TShipType::EffShield, 9},
    {&TShipType::BuiltToDate, 10},
    {&TShipType::Existing, 11},
}};
constexpr auto OtherShipTypeColumns = [] {
    std::array<WordColumn<TShipType>, 6> columns{};
    std::copy_n(OwnShipTypeColumns.begin(), columns.size(), columns.begin());
    return columns;
}();

constexpr std::array<WordColumn<TSystem>, 3> UnknownSystemColumns{{
    {&TSystem::Name, 1},
    {&TSystem::X, 2},
    {&TSystem::Y, 3},
}};

/// Where a group row's field stands: in a table headed "Your groups at ..."
/// (yourWord) and in one headed by a race's name (raceWord), whose rows lack
/// the identifier, the upgrade cost and the distance. Those three come from
/// yourWord for the reporting race's own groups, whatever the heading, and
/// are "---" for any other owner.
struct GroupColumn {
    TextRef TGroup::*field;
    int yourWord;
    int raceWord;
    bool reporterOnly;
};
constexpr std::array<GroupColumn, 15> GroupRowColumns{{
    {&TGroup::Ident, 1, 0, true},
    {&TGroup::Ships, 2, 1, false},
    {&TGroup::ShipType, 3, 2, false},
    {&TGroup::EffDriveMass, 4, 3, false},
    {&TGroup::Attacks, 5, 4, false},
    {&TGroup::EffShield, 6, 5, false},
    {&TGroup::EffCargo, 7, 6, false},
    {&TGroup::CargoType, 8, 7, false},
    {&TGroup::CargoQty, 9, 8, false},
    {&TGroup::GroupMass, 10, 9, false},
    {&TGroup::Speed, 11, 10, false},
    {&TGroup::UpgradeCost, 12, 0, true},
    {&TGroup::ToFrom, 13, 11, false},
    {&TGroup::Destination, 14, 12, false},
    {&TGroup::DistanceLeft, 15, 0, true},
}};

bool isEmptyLine(const Report& report, std::int32_t line)
{
    return report.Text.lineEmpty(line);
}

} // namespace

NameSet::NameSet(const std::vector<std::string_view>& names)
{
    std::size_t slots = 16;
    while (slots < 2 * names.size())
        slots *= 2;
    m_slots.resize(slots);
    m_tags.resize(slots);
    m_mask = slots - 1;
    for (const std::string_view name : names) {
        const std::uint64_t h = hash(name);
        const auto tag = static_cast<std::uint32_t>(h >> 32) | 1U;
        std::size_t at = h & m_mask;
        while (m_tags[at] != 0 && (m_tags[at] != tag || m_slots[at] != name))
            at = (at + 1) & m_mask;
        m_slots[at] = name;
        m_tags[at] = tag;
    }
}

bool NameSet::contains(std::string_view name) const
{
    const std::uint64_t h = hash(name);
    const auto tag = static_cast<std::uint32_t>(h >> 32) | 1U;
    for (std::size_t at = h & m_mask; m_tags[at] != 0; at = (at + 1) & m_mask) {
        if (m_tags[at] == tag && m_slots[at] == name)
            return true;
    }
    return false;
}

std::uint64_t NameSet::hash(std::string_view name)
{
    // FNV-1a, then the high bits folded down.
    std::uint64_t h = 14695981039346656037ULL;
    for (const char c : name)
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return h ^ (h >> 29);
}

std::vector<std::string_view> OwnSystemIndex::names(const Report& report)
{
    std::vector<std::string_view> names;
    if (!grammar::IsSection(report.YourSystemsStart))
        return names;
    for (std::int32_t line = report.YourSystemsStart; !isEmptyLine(report, line); ++line)
        names.push_back(WordOf(report.Text.line(line), 1));
    return names;
}

OwnSystemIndex::OwnSystemIndex(const Report& report)
    : m_names(names(report))
{
}

SectionReader::SectionReader(Report& report, const ReadControl* control)
    : m_report(report)
    , m_control(control)
    , m_rowsLeft(2 * static_cast<std::size_t>(std::max(report.LineCount, 0)) + ExtraTableRows)
{
}

SectionReader::SectionReader(Report& report, const ReadControl* control, TaskTeam& team, BlockAnchors anchors,
                             std::vector<std::int32_t> pieceLines)
    : SectionReader(report, control)
{
    m_team = &team;
    m_anchors.emplace(std::move(anchors));
    if (!pieceLines.empty())
        m_pieceLines = std::move(pieceLines);
}

RowRange SectionReader::rows(std::int32_t firstRow)
{
    // Counting stops where the budget is spent, so that even counting the
    // rows costs no more than the bound.
    RowRange range{firstRow, firstRow};
    while (!isEmptyLine(m_report, range.end)) {
        if (range.size() == m_rowsLeft)
            refuseRowsReadAgain(range.end);
        ++range.end;
    }
    // A table ends at an empty line of the text, or else runs on to its end.
    if (range.size() > 0 && range.end >= m_report.LineCount)
        m_everyTableEnded = false;
    m_rowsLeft -= range.size();
    return range;
}

RowRange SectionReader::rows(std::int32_t firstRow, std::atomic<std::int64_t>& budget) const
{
    // The same bound as above: a table longer than what is left spends the
    // budget, and so do tables whose rows together pass it. Each table counts
    // at most what was left when it began, so the counting stays within a
    // few times the bound whatever the tables.
    const auto left = static_cast<std::size_t>(std::max<std::int64_t>(budget.load(std::memory_order_relaxed), 0));
    RowRange range{firstRow, firstRow};
    while (!isEmptyLine(m_report, range.end)) {
        if (range.size() == left)
            throw BudgetSpent{};
        ++range.end;
    }
    const auto size = static_cast<std::int64_t>(range.size());
    if (budget.fetch_sub(size, std::memory_order_relaxed) < size)
        throw BudgetSpent{};
    return range;
}

void SectionReader::refuseRowsReadAgain(std::int32_t line) const
{
    // The table being counted is walked on to its end (at most the rest of
    // the text, once) to tell why: tables that never end at an empty line
    // read each other's rows; tables that all do were read again and again
    // by the rules themselves.
    bool ended = m_everyTableEnded;
    if (ended) {
        while (!isEmptyLine(m_report, line))
            ++line;
        ended = line < m_report.LineCount;
    }
    throw Error(ended ? messages::TableRowsReadAgain : messages::TablesRunOn, {}, Error::Subject::Path);
}

void SectionReader::players()
{
    Report& r = m_report;
    r.PlayersStart = grammar::SectionStart(FindLine(r, grammar::PlayersAnchor, r.FirstLine, r.HeaderEnd));
    r.Empires = {};
    r.StatusTitles = {};
    if (grammar::IsSection(r.PlayersStart)) {
        const LineWords titles(r, r.PlayersStart - grammar::RowsBelowAnchor + PlayersTitleBelowAnchor);
        for (std::size_t i = 0; i < r.StatusTitles.size(); ++i)
            r.StatusTitles[i] = titles.word(static_cast<int>(i) + FirstStatusColumn);
        const RowRange table = rows(r.PlayersStart);
        for (std::int32_t line = table.first; line < table.end; ++line)
            FillFromWords(r.Empires.emplace_back(), LineWords(r, line), PlayerColumns);
    }
    for (const TextRef name : {TextRef(grammar::Uninhabited), TextRef(grammar::Unknown)}) {
        TEmpire& e = r.Empires.emplace_back();
        e.Name = name;
        e.Drive = e.Weapons = e.Shields = e.Cargo = grammar::NoTech;
    }
}

void SectionReader::ownShipTypes()
{
    Report& r = m_report;
    const RowRange table = rows(r.YourShipTypesStart);
    for (std::int32_t line = table.first; line < table.end; ++line) {
        TShipType& t = r.ShipTypes.emplace_back();
        FillFromWords(t, LineWords(r, line), OwnShipTypeColumns);
        t.Owner = r.RaceName;
    }
}

std::vector<std::int32_t> SectionReader::shipTypeAnchors() const
{
    // A race's table is anchored by the first line from FirstLine to
    // HeaderEnd holding its name followed by " Ship Types". A name is a word
    // and holds no blank, so the name before each " Ship Types" lies between
    // it and the blank before it: walking back from there, one byte at a
    // time, a rolling hash of the text walked gives each candidate name at
    // once, and only candidates of a wanted length and hash are compared.
    // Every byte before a " Ship Types" is walked at most once, so the cost
    // is linear in the text, however many races there are.
    const Report& r = m_report;
    constexpr std::uint64_t Base = 1099511628211ULL;
    // The hash of a text, built from its last byte backwards, as the walk builds it.
    const auto backwardHash = [](std::string_view text) {
        std::uint64_t hash = 0;
        std::uint64_t power = 1;
        for (std::size_t i = text.size(); i > 0; --i) {
            hash += static_cast<unsigned char>(text[i - 1]) * power;
            power *= Base;
        }
        return hash ^ (text.size() * 0x9E3779B97F4A7C15ULL);
    };

    // The wanted names, each once, in an open-addressing table by hash; a
    // slot names the empire whose name it holds, so that a large table
    // stays small in memory.
    constexpr std::uint32_t Free = 0xFFFFFFFFU;
    struct Wanted {
        std::uint64_t hash = 0;
        std::uint32_t empire = Free; // the first empire of the name
        std::int32_t line = 0;       // the anchor found, 0 for none yet
    };
    std::size_t slots = 16;
    while (slots < 2 * r.Empires.size())
        slots *= 2;
    std::vector<Wanted> table(slots);
    const std::size_t mask = slots - 1;
    const auto slotOf = [&table, &r, mask](std::uint64_t hash, std::string_view name) {
        std::size_t at = (hash ^ (hash >> 31)) & mask;
        while (table[at].empire != Free && (table[at].hash != hash || r.Empires[table[at].empire].Name.view() != name))
            at = (at + 1) & mask;
        return at;
    };
    std::vector<bool> wantedLength(TextRef::MaxSize + 1);
    std::vector<std::size_t> empireSlot(r.Empires.size(), slots);
    std::size_t unanchored = 0;
    for (std::size_t i = 0; i < r.Empires.size(); ++i) {
        const std::string_view name = r.Empires[i].Name;
        if (name == r.RaceName)
            continue;
        const std::uint64_t hash = backwardHash(name);
        const std::size_t at = slotOf(hash, name);
        if (table[at].empire == Free) {
            table[at] = {hash, static_cast<std::uint32_t>(i), 0};
            wantedLength[name.size()] = true;
            ++unanchored;
        }
        empireSlot[i] = at;
    }

    const auto anchor = [&](std::uint64_t hash, std::string_view name, std::int32_t line) {
        Wanted& wanted = table[slotOf(hash, name)];
        if (wanted.empire != Free && wanted.line == 0) {
            wanted.line = line;
            --unanchored;
        }
    };
    const std::int32_t last = std::min(r.HeaderEnd, r.LineCount - 1);
    for (const std::int32_t line : r.Text.linesContaining(grammar::ShipTypesSuffix, r.FirstLine, last)) {
        if (unanchored == 0)
            break;
        const std::string_view text = r.Text.line(line);
        for (std::size_t at = text.find(grammar::ShipTypesSuffix); at != std::string_view::npos;
             at = text.find(grammar::ShipTypesSuffix, at + 1)) {
            if (wantedLength[0])
                anchor(backwardHash({}), {}, line); // an empty name: " Ship Types" alone
            std::uint64_t hash = 0;
            std::uint64_t power = 1;
            for (std::size_t length = 1; length <= at && text[at - length] != ' '; ++length) {
                hash += static_cast<unsigned char>(text[at - length]) * power;
                power *= Base;
                if (length < wantedLength.size() && wantedLength[length])
                    anchor(hash ^ (length * 0x9E3779B97F4A7C15ULL), text.substr(at - length, length), line);
            }
        }
    }

    std::vector<std::int32_t> anchors(r.Empires.size(), 0);
    for (std::size_t i = 0; i < r.Empires.size(); ++i) {
        if (empireSlot[i] < slots)
            anchors[i] = table[empireSlot[i]].line;
    }
    return anchors;
}

void SectionReader::otherShipTypes()
{
    Report& r = m_report;
    const std::vector<std::int32_t> anchors = shipTypeAnchors();

    // Every table's rows are known before any is read, so a text refused for
    // its rows is refused before they take memory.
    std::vector<std::pair<TextRef, RowRange>> tables; // owner, rows
    for (std::size_t i = 0; i < r.Empires.size(); ++i) {
        if (r.Empires[i].Name == r.RaceName)
            continue;
        const std::int32_t start = grammar::SectionStart(anchors[i]);
        if (grammar::IsSection(start))
            tables.emplace_back(r.Empires[i].Name, rows(start));
    }
    std::size_t shipTypes = 0;
    for (const auto& entry : tables)
        shipTypes += entry.second.size();
    r.ShipTypes.reserve(r.ShipTypes.size() + shipTypes);
    for (const auto& [owner, table] : tables) {
        for (std::int32_t line = table.first; line < table.end; ++line) {
            TShipType& t = r.ShipTypes.emplace_back();
            FillFromWords(t, LineWords(r, line), OtherShipTypeColumns);
            t.Owner = owner;
        }
    }
}

void SectionReader::fillUnknownSystem(TSystem& s, std::int32_t line) const
{
    FillFromWords(s, LineWords(m_report, line), UnknownSystemColumns);
    s.Ident = s.Name;
    s.Owner = grammar::Unknown;
}

void SectionReader::unknownSystems(std::size_t systemsAfter)
{
    Report& r = m_report;
    if (!grammar::IsSection(r.UnknownSystemsStart)) {
        r.Systems.reserve(r.Systems.size() + systemsAfter);
        return;
    }
    const RowRange table = rows(r.UnknownSystemsStart);
    r.Systems.reserve(r.Systems.size() + table.size() + systemsAfter);
    for (std::int32_t line = table.first; line < table.end; ++line)
        fillUnknownSystem(r.Systems.emplace_back(), line);
}

void SectionReader::fillGroups(TGroup* groups, const RowRange& table, TextRef owner, bool yourLayout, TextRef location,
                               TextRef fleet) const
{
    const Report& r = m_report;
    const bool reporter = owner == r.RaceName;
    for (std::int32_t line = table.first; line < table.end; ++line) {
        const LineWords w(r, line);
        TGroup& g = *groups++;
        g.Location = location;
        g.Owner = owner;
        g.Fleet = fleet;
        for (const GroupColumn& column : GroupRowColumns) {
            if (column.reporterOnly)
                g.*column.field = reporter ? w.word(column.yourWord) : TextRef(grammar::NoValue);
            else
                g.*column.field = w.word(yourLayout ? column.yourWord : column.raceWord);
        }
    }
}

void SectionReader::findGroupTables(std::int32_t firstLine, std::int32_t lastLine, std::size_t& hint,
                                    std::vector<TableJob>& jobs) const
{
    const Report& r = m_report;
    const auto [begin, end] = m_anchors->groups.range(firstLine, lastLine, hint);
    for (const std::int32_t* at = begin; at != end; ++at) {
        std::array<std::string_view, grammar::GroupLocationWord> w;
        CutWords(r.Text.line(*at), grammar::GroupLocationWord, w.data());
        if (w[grammar::GroupsWord - 1] != grammar::Groups || w[grammar::AtWord - 1] != grammar::At)
            continue;
        const std::string_view heading = w[grammar::GroupOwnerWord - 1];
        const bool yourLayout = heading == grammar::Your;
        const TextRef owner = yourLayout ? r.RaceName : r.Text.ref(heading);
        jobs.push_back({*at, false, yourLayout, owner, r.Text.ref(w[grammar::GroupLocationWord - 1])});
    }
}

void SectionReader::groups(std::int32_t firstLine, std::int32_t lastLine)
{
    anchors();
    findGroupTables(firstLine, lastLine, m_hints.groups, m_jobs);
}

void SectionReader::findFleets(std::int32_t firstLine, std::int32_t lastLine, std::size_t& hint,
                               std::vector<TableJob>& jobs) const
{
    const Report& r = m_report;
    const TextRef location = r.Text.ref(GetWord(r, firstLine, grammar::HeadingSystemWord));
    const auto [begin, end] = m_anchors->fleets.range(firstLine, lastLine, hint);
    for (const std::int32_t* at = begin; at != end; ++at) {
        std::array<std::string_view, grammar::FleetSpeedTagWord> w;
        CutWords(r.Text.line(*at), grammar::FleetSpeedTagWord, w.data());
        if (w[grammar::FleetWord - 1] == grammar::Fleet && w[grammar::FleetSpeedTagWord - 1] == grammar::SpeedTag)
            jobs.push_back({*at, true, true, {}, location});
    }
}

void SectionReader::fleets(std::int32_t firstLine, std::int32_t lastLine)
{
    anchors();
    findFleets(firstLine, lastLine, m_hints.fleets, m_jobs);
}

void SectionReader::readTables()
{
    std::vector<Piece> pieces(1);
    pieces[0].jobs = std::move(m_jobs);
    m_jobs.clear();
    pieces[0].tables.reserve(pieces[0].jobs.size());
    for (const TableJob& job : pieces[0].jobs)
        pieces[0].tables.push_back(rows(grammar::SectionStart(job.line)));
    TaskTeam single(1, m_control);
    readPieces(pieces, m_team ? *m_team : single, -1, -1);
}

void SectionReader::countRows(Piece& piece, std::atomic<std::int64_t>& budget) const
{
    piece.tables.reserve(piece.jobs.size());
    for (const TableJob& job : piece.jobs)
        piece.tables.push_back(rows(grammar::SectionStart(job.line), budget));
}

void SectionReader::readPieces(std::vector<Piece>& pieces, TaskTeam& team, double from, double to)
{
    Report& r = m_report;
    // Every table's rows were counted before any record is made, so a text
    // refused for its rows is refused before they take memory.
    // Where each piece's records go: the lists keep the order of the pieces.
    std::size_t products = r.Products.size();
    std::size_t routes = r.Routes.size();
    std::size_t groups = r.Groups.size();
    std::size_t fleets = r.Fleets.size();
    for (Piece& piece : pieces) {
        piece.productsAt = products;
        piece.routesAt = routes;
        piece.groupsAt = groups;
        piece.fleetsAt = fleets;
        products += piece.productionRows.size();
        routes += piece.routeRows.size();
        for (std::size_t i = 0; i < piece.jobs.size(); ++i) {
            groups += piece.tables[i].size();
            fleets += piece.jobs[i].isFleet ? 1 : 0;
        }
    }
    // Each list is made piece by piece by whoever fills the piece.
    const auto endsOf = [&pieces](std::size_t Piece::*at, std::size_t total) {
        std::vector<std::size_t> ends;
        ends.reserve(pieces.size());
        for (std::size_t k = 0; k < pieces.size(); ++k)
            ends.push_back(k + 1 < pieces.size() ? pieces[k + 1].*at : total);
        return ends;
    };
    GrowingList<TProduct> productList(r.Products, endsOf(&Piece::productsAt, products));
    GrowingList<TRoute> routeList(r.Routes, endsOf(&Piece::routesAt, routes));
    GrowingList<TGroup> groupList(r.Groups, endsOf(&Piece::groupsAt, groups));
    GrowingList<TFleet> fleetList(r.Fleets, endsOf(&Piece::fleetsAt, fleets));

    team.run(
        pieces.size(),
        [&](std::size_t k) {
            Piece& piece = pieces[k];
            TProduct* product = productList.makeUpTo(k) + piece.productsAt;
            for (const std::int32_t row : piece.productionRows)
                fillProduction(*product++, row);
            TRoute* route = routeList.makeUpTo(k) + piece.routesAt;
            for (const std::int32_t row : piece.routeRows)
                fillRoute(*route++, row);
            TFleet* fleet = fleetList.makeUpTo(k) + piece.fleetsAt;
            TGroup* group = groupList.makeUpTo(k) + piece.groupsAt;
            for (std::size_t i = 0; i < piece.jobs.size(); ++i) {
                const TableJob& job = piece.jobs[i];
                const RowRange& table = piece.tables[i];
                constexpr std::size_t Ahead = 3;
                if (i + Ahead < piece.jobs.size())
                    prefetchLines(piece.tables[i + Ahead].first, piece.tables[i + Ahead].end);
                if (!job.isFleet) {
                    fillGroups(group, table, job.owner, job.yourLayout, job.location, grammar::NoValue);
                    group += table.size();
                    continue;
                }
                const LineWords head(r, job.line);
                TFleet& f = *fleet++;
                f.Location = job.location;
                f.Name = head.word(grammar::FleetNameWord);
                f.Speed = head.word(grammar::FleetSpeedWord);
                f.Mass = head.word(grammar::FleetMassWord);
                // The member rows have the layout of the reporting race's own
                // group tables.
                fillGroups(group, table, r.RaceName, true, job.location, f.Name);
                group += table.size();
            }
            // What the piece found is no longer needed.
            piece = Piece{};
        },
        from, to);
}

} // namespace karvel::reader
