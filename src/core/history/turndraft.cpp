#include "core/history/turndraft.h"

#include "core/model/fields.h"
#include "core/reader/numbers.h"
#include "core/reader/taskteam.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <stdexcept>
#include <thread>

namespace karvel {

namespace {

constexpr int MostDecimals = 6;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

/// Entry numbers by their keys' hashes, for the records of one report: open
/// addressing over at least twice as many slots as entries, grown as
/// entries come.
class LocalIndex {
public:
    /// Room for that many entries before it first grows.
    explicit LocalIndex(std::size_t entries = 8)
    {
        std::size_t size = 16;
        while (size < 2 * entries)
            size *= 2;
        m_slots.assign(size, 0);
        m_hashes.reserve(entries);
    }

    /// The entry whose key is the one hashed (same(entry) tells, asked only
    /// of entries of an equal hash), or, when
    /// there is none, the number of a new entry (the entries so far), filed
    /// from now on.
    template <typename Same>
    std::uint32_t find(std::uint64_t hash, Same same)
    {
        if (2 * (m_hashes.size() + 1) > m_slots.size())
            grow();
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t slot = static_cast<std::size_t>(hash) & mask;; slot = (slot + 1) & mask) {
            const std::uint32_t entry = m_slots[slot];
            if (entry == 0) {
                m_hashes.push_back(hash);
                m_slots[slot] = static_cast<std::uint32_t>(m_hashes.size());
                return static_cast<std::uint32_t>(m_hashes.size() - 1);
            }
            if (m_hashes[entry - 1] == hash && same(entry - 1))
                return entry - 1;
        }
    }

    static constexpr std::uint32_t None = 0xFFFFFFFFu;

private:
    void grow()
    {
        std::vector<std::uint32_t> slots(2 * m_slots.size(), 0);
        const std::size_t mask = slots.size() - 1;
        for (std::size_t i = 0; i < m_hashes.size(); ++i) {
            std::size_t slot = static_cast<std::size_t>(m_hashes[i]) & mask;
            while (slots[slot] != 0)
                slot = (slot + 1) & mask;
            slots[slot] = static_cast<std::uint32_t>(i + 1);
        }
        m_slots = std::move(slots);
    }

    std::vector<std::uint32_t> m_slots;
    std::vector<std::uint64_t> m_hashes; ///< by entry
};

/// Whether two texts refer to the same bytes (and so are equal).
bool sameBytes(TextRef a, TextRef b)
{
    return a.data() == b.data() && a.size() == b.size();
}

std::uint64_t mixPair(std::uint64_t a, std::uint64_t b)
{
    std::uint64_t hash = a ^ (b * 0x9E3779B97F4A7C15ULL + 0x632BE59BD9B4E019ULL);
    hash ^= hash >> 29;
    hash *= 0xBF58476D1CE4E5B9ULL;
    return hash ^ (hash >> 32);
}

/// A group's ships as a number: plain digits at once, anything else by the
/// reader's rule (a text that is no number counts 0).
double shipsOf(std::string_view text)
{
    if (!text.empty() && text.size() <= 15) {
        std::uint64_t ships = 0;
        std::size_t i = 0;
        for (; i < text.size() && isDigit(text[i]); ++i)
            ships = 10 * ships + static_cast<std::uint64_t>(text[i] - '0');
        if (i == text.size())
            return static_cast<double>(ships);
    }
    return ParseDecimal(text).value_or(0.0);
}

/// A number text's decimals as a sum counts them: at most MostDecimals.
std::uint8_t decimalsOf(std::string_view text)
{
    return static_cast<std::uint8_t>(std::min(MostDecimals, DecimalsOf(text)));
}

/// Reads a number text as the reader's rules read it, with its decimals as a
/// sum counts them; false for a text that is no number. Plain digits with
/// at most one point and fifteen digits in all, the usual shape, are read
/// here: their digits and the power of ten are exact doubles, so one
/// division gives the correctly rounded value, as the reader's rules do.
bool readNumber(std::string_view text, double& value, std::uint8_t& decimals)
{
    static constexpr double PowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (text.empty())
        return false;
    if (text.size() <= 16) {
        std::uint64_t digits = 0;
        int count = 0;
        int after = -1;
        std::size_t i = 0;
        for (; i < text.size(); ++i) {
            const char c = text[i];
            if (isDigit(c)) {
                digits = 10 * digits + static_cast<std::uint64_t>(c - '0');
                ++count;
                if (after >= 0)
                    ++after;
            } else if (c == '.' && after < 0) {
                after = 0;
            } else {
                break;
            }
        }
        if (i == text.size() && count > 0 && count <= 15) {
            const int places = std::max(after, 0);
            value = static_cast<double>(digits) / PowersOfTen[places];
            decimals = static_cast<std::uint8_t>(std::min(places, MostDecimals));
            return true;
        }
    }
    const std::optional<double> read = ParseDecimal(text);
    if (!read)
        return false;
    value = *read;
    decimals = decimalsOf(text);
    return true;
}

/// How many records ahead the bytes of a text are asked for, so that they
/// are at hand when the record's turn comes.
constexpr std::size_t Ahead = 16;

void prefetch(TextRef text)
{
    __builtin_prefetch(text.data());
}

std::uint32_t codeShips(double ships, std::vector<double>& others)
{
    if (ships >= 0 && ships < 2147483648.0 && std::trunc(ships) == ships)
        return static_cast<std::uint32_t>(ships);
    others.push_back(ships);
    return TurnSummary::OtherSum | static_cast<std::uint32_t>(others.size() - 1);
}

template <typename T>
std::size_t bytesOf(const std::vector<T>& list)
{
    return list.capacity() * sizeof(T);
}

} // namespace

TurnDraft::Value TurnDraft::Texts::keep(std::string_view text)
{
    if (const TextId packed = TextPool::Packed(text))
        return packed;
    if (m_bytes.size() + text.size() > UINT32_MAX || m_pieces.size() >= TurnSummary::OtherSum)
        throw std::length_error("too many texts for one turn");
    m_pieces.push_back({static_cast<std::uint32_t>(m_bytes.size()), static_cast<std::uint32_t>(text.size())});
    m_bytes.append(text);
    return static_cast<Value>(m_pieces.size() - 1);
}

TurnDraft::Value TurnDraft::Texts::append(const Texts& other)
{
    if (m_bytes.size() + other.m_bytes.size() > UINT32_MAX
        || m_pieces.size() + other.m_pieces.size() >= TurnSummary::OtherSum)
        throw std::length_error("too many texts for one turn");
    const auto base = static_cast<Value>(m_pieces.size());
    const auto at = static_cast<std::uint32_t>(m_bytes.size());
    m_bytes.append(other.m_bytes);
    m_pieces.reserve(m_pieces.size() + other.m_pieces.size());
    for (const Piece& piece : other.m_pieces)
        m_pieces.push_back({piece.At + at, piece.Size});
    return base;
}

TextId TurnDraft::Texts::intern(Value value, std::uint64_t hash, TextPool& pool) const
{
    return value & TurnSummary::OtherSum ? value : pool.intern(view(value), hash);
}

TextId TurnDraft::Texts::intern(Value value, TextPool& pool) const
{
    return value & TurnSummary::OtherSum ? value : pool.intern(view(value));
}

TextId TurnDraft::Texts::find(Value value, std::uint64_t hash, const TextPool& pool) const
{
    if (value & TurnSummary::OtherSum)
        return value;
    return pool.find(view(value), hash).value_or(Missing);
}

TextId TurnDraft::Texts::find(Value value, const TextPool& pool) const
{
    if (value & TurnSummary::OtherSum)
        return value;
    return pool.find(view(value)).value_or(Missing);
}

std::size_t TurnDraft::Texts::memoryUsed() const
{
    return m_bytes.capacity() + bytesOf(m_pieces);
}

namespace {

/// The entry numbers of recurring texts (owners, places) of one report: a
/// text is hashed and looked up once for a run of records that refer to the
/// same bytes.
class RecurringIndex {
public:
    /// The entry of text; added (keep() gives its value) when it is new.
    template <typename Entry, typename Keep>
    std::uint32_t find(TextRef text, std::vector<Entry>& entries, Keep keep)
    {
        if (m_last != LocalIndex::None && sameBytes(text, m_lastText))
            return m_last;
        const std::uint64_t hash = TextPool::Hash(text);
        const std::uint32_t entry = m_index.find(hash, [&](std::uint32_t e) { return m_texts[e] == text; });
        if (entry == m_texts.size()) {
            m_texts.push_back(text);
            entries.push_back({keep(text), hash});
        }
        m_lastText = text;
        m_last = entry;
        return entry;
    }

    /// The texts of the entries, in their order.
    const std::vector<TextRef>& texts() const { return m_texts; }

private:
    LocalIndex m_index;
    std::vector<TextRef> m_texts;
    TextRef m_lastText;
    std::uint32_t m_last = LocalIndex::None;
};

/// Recurring texts of several parts joined, in the order of the parts and
/// each part's entries: the entry of each text of a part.
template <typename Entry>
class RecurringJoin {
public:
    /// The entries of one part (texts alike), by their numbers in it; new
    /// ones are added to entries with their value raised by base.
    std::vector<std::uint32_t> join(const std::vector<TextRef>& texts, const std::vector<Entry>& part,
                                    std::uint32_t base, std::vector<Entry>& entries)
    {
        std::vector<std::uint32_t> joined(texts.size());
        for (std::size_t k = 0; k < texts.size(); ++k) {
            const TextRef text = texts[k];
            const std::uint32_t entry = m_index.find(part[k].Hash, [&](std::uint32_t e) { return m_texts[e] == text; });
            if (entry == m_texts.size()) {
                m_texts.push_back(text);
                Entry added = part[k];
                if (!(added.Text & TurnSummary::OtherSum))
                    added.Text += base;
                entries.push_back(added);
            }
            joined[k] = entry;
        }
        return joined;
    }

private:
    LocalIndex m_index;
    std::vector<TextRef> m_texts;
};

/// How many look-ups ahead a merge asks for the tables' memory.
constexpr std::size_t MergeAhead = 16;

/// Interns every item (with its hash) into the table, into ids, asking for
/// the table's memory ahead of each look-up. Only the items of `which`, when
/// given.
template <typename Item>
void internAll(Interner<Item>& table, const std::vector<Item>& items, const std::vector<std::uint64_t>& hashes,
               std::vector<std::uint32_t>& ids, const std::vector<std::uint32_t>* which = nullptr)
{
    const std::size_t n = which ? which->size() : items.size();
    const auto item = [&](std::size_t k) -> std::size_t { return which ? (*which)[k] : k; };
    for (std::size_t i = 0; i < n + MergeAhead; ++i) {
        if (i < n)
            table.prefetch(hashes[item(i)]);
        if (i >= MergeAhead / 2 && i - MergeAhead / 2 < n)
            table.prefetchItem(hashes[item(i - MergeAhead / 2)]);
        if (i >= MergeAhead) {
            const std::size_t k = item(i - MergeAhead);
            ids[k] = table.intern(items[k], hashes[k]);
        }
    }
}

/// Looks the items from..to up in the table without storing them, asking
/// for the table's memory ahead: ids NotFound where it does not hold them.
template <typename Item>
void findAll(const Interner<Item>& table, const std::vector<Item>& items, const std::vector<std::uint64_t>& hashes,
             std::vector<std::uint32_t>& ids, std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i < to + MergeAhead; ++i) {
        if (i < to)
            table.prefetch(hashes[i]);
        if (i >= from + MergeAhead / 2 && i - MergeAhead / 2 < to)
            table.prefetchItem(hashes[i - MergeAhead / 2]);
        if (i >= from + MergeAhead)
            ids[i - MergeAhead] = table.find(items[i - MergeAhead], hashes[i - MergeAhead]);
    }
}

/// Runs task(0) to task(count - 1), each once, on the team's threads.
void sideBySide(reader::TaskTeam& team, std::size_t count, const std::function<void(std::size_t)>& task)
{
    team.run(count, task);
}

/// The parts a list of that many items is cut into on that many threads:
/// none shorter than `least` but one.
std::size_t partsOf(std::size_t items, unsigned threads, std::size_t least)
{
    return std::clamp<std::size_t>(items / least, 1, std::max(1u, threads));
}

/// Where part k of `parts` begins in a list of that many items.
std::size_t partStart(std::size_t items, std::size_t parts, std::size_t k)
{
    return items / parts * k + std::min(k, items % parts);
}

/// Systems and groups are cut into parts of at least this many.
constexpr std::size_t LeastPart = 1024;

/// A system record's numbers as the totals sum them.
struct SystemNumbers {
    double Population = 0, Industry = 0;
    std::uint8_t PopulationDecimals = 0, IndustryDecimals = 0;
    bool PopulationIsNumber = false, IndustryIsNumber = false;
};

} // namespace

/// Records From to To of the systems: each one's texts copied, its name's
/// hash, its owner among the part's owners and its numbers.
struct TurnDraft::SystemsPart {
    std::uint32_t From = 0, To = 0;
    Texts Kept;
    std::vector<std::uint64_t> NameHashes;
    /// Name, Population, Industry, Resources, Size, X, Y.
    std::vector<std::array<Value, 7>> Values;
    std::vector<std::uint32_t> Owners; ///< into OwnerTexts
    std::vector<SystemNumbers> Numbers;
    std::vector<TextRef> OwnerTexts;
    std::vector<Recurring> OwnerEntries;
};

/// Groups From to To: each one's ships as a number, and the runs of groups
/// that refer to the same place and owner, those among the part's.
struct TurnDraft::GroupsPart {
    struct Run {
        std::uint32_t Start = 0;
        std::uint32_t Place = 0; ///< into PlaceTexts
        std::uint32_t Owner = 0; ///< into OwnerTexts
    };
    std::uint32_t From = 0, To = 0;
    Texts Kept;
    std::vector<double> Ships;
    std::vector<Run> Runs;
    std::vector<TextRef> PlaceTexts, OwnerTexts;
    std::vector<Recurring> PlaceEntries, OwnerEntries;
};

TurnDraft::TurnDraft(const Report& report, unsigned threads)
{
    reader::TaskTeam team(threads, nullptr);
    draft(report, team);
}

TurnDraft::TurnDraft(const Report& report, reader::TaskTeam& team)
{
    draft(report, team);
}

void TurnDraft::draft(const Report& report, reader::TaskTeam& team)
{
    const unsigned threads = team.threads();
    m_turnValue = ParseDecimal(report.TurnNumber);
    std::vector<SystemsPart> systems(partsOf(report.Systems.size(), threads, LeastPart));
    for (std::size_t k = 0; k < systems.size(); ++k) {
        systems[k].From = static_cast<std::uint32_t>(partStart(report.Systems.size(), systems.size(), k));
        systems[k].To = static_cast<std::uint32_t>(partStart(report.Systems.size(), systems.size(), k + 1));
    }
    std::vector<GroupsPart> groups(partsOf(report.Groups.size(), threads, LeastPart));
    for (std::size_t k = 0; k < groups.size(); ++k) {
        groups[k].From = static_cast<std::uint32_t>(partStart(report.Groups.size(), groups.size(), k));
        groups[k].To = static_cast<std::uint32_t>(partStart(report.Groups.size(), groups.size(), k + 1));
    }
    draftHeading(report);
    sideBySide(team, systems.size() + groups.size(), [&](std::size_t k) {
        if (k < systems.size())
            draftPart(report, systems[k]);
        else
            draftPart(report, groups[k - systems.size()]);
    });
    // The systems' and the groups' texts are kept apart: they are joined
    // side by side.
    sideBySide(team, 2, [&](std::size_t k) {
        if (k == 0)
            joinSystems(report, systems);
        else
            joinGroups(groups);
    });
}

void TurnDraft::draftHeading(const Report& report)
{
    m_gameName = m_texts.keep(report.GameName);
    m_raceName = m_texts.keep(report.RaceName);
    m_turnNumber = m_texts.keep(report.TurnNumber);
    const std::array<std::string_view, 5> titles = StatusColumnTitles(report);
    for (std::size_t i = 0; i < titles.size(); ++i)
        m_statusTitles[i] = m_texts.keep(titles[i]);

    // The last record of each name, in the order of the first.
    std::vector<std::uint32_t> last;
    LocalIndex index;
    for (std::uint32_t i = 0; i < report.Empires.size(); ++i) {
        const TextRef name = report.Empires[i].Name;
        const std::uint32_t entry =
            index.find(TextPool::Hash(name), [&](std::uint32_t e) { return report.Empires[last[e]].Name == name; });
        if (entry == last.size())
            last.push_back(i);
        else
            last[entry] = i;
    }
    for (const std::uint32_t record : last) {
        const TEmpire& empire = report.Empires[record];
        std::array<Value, 1 + EmpireFieldCount> values{};
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = m_texts.keep(empire.*(RecordFields<TEmpire>::fields[i].member));
        m_empires.push_back(values);
    }
}

void TurnDraft::draftPart(const Report& report, SystemsPart& part)
{
    const std::vector<TSystem>& systems = report.Systems;
    const std::size_t count = part.To - part.From;
    part.NameHashes.resize(count);
    part.Values.resize(count);
    part.Owners.resize(count);
    part.Numbers.resize(count);
    const auto keep = [&part](TextRef text) { return part.Kept.keep(text); };
    RecurringIndex owners;
    for (std::uint32_t i = part.From; i < part.To; ++i) {
        if (i + Ahead < part.To) {
            prefetch(systems[i + Ahead].Name);
            prefetch(systems[i + Ahead].Resources);
            prefetch(systems[i + Ahead].Owner);
        }
        const TSystem& record = systems[i];
        const std::size_t at = i - part.From;
        part.NameHashes[at] = TextPool::Hash(record.Name);
        part.Values[at] = {keep(record.Name), keep(record.Population), keep(record.Industry), keep(record.Resources),
                           keep(record.Size), keep(record.X),          keep(record.Y)};
        part.Owners[at] = owners.find(record.Owner, part.OwnerEntries, keep);
        SystemNumbers& values = part.Numbers[at];
        values.PopulationIsNumber = readNumber(record.Population, values.Population, values.PopulationDecimals);
        values.IndustryIsNumber = readNumber(record.Industry, values.Industry, values.IndustryDecimals);
    }
    part.OwnerTexts = owners.texts();
}

void TurnDraft::joinSystems(const Report& report, std::vector<SystemsPart>& parts)
{
    // The systems by name: each entry takes the values of the last record
    // of its name; the totals are summed over those records in list order.
    const std::vector<TSystem>& systems = report.Systems;
    RecurringJoin<Recurring> owners;
    LocalIndex names(systems.size());
    std::vector<std::uint32_t> lastOf; // by entry
    lastOf.reserve(systems.size());
    m_systems.reserve(systems.size());
    std::vector<std::uint32_t> entryOf(systems.size(), LocalIndex::None); // by record, for the last ones
    for (SystemsPart& part : parts) {
        const Value base = m_texts.append(part.Kept);
        const auto value = [base](Value v) { return v & TurnSummary::OtherSum ? v : v + base; };
        const std::vector<std::uint32_t> ownerOf = owners.join(part.OwnerTexts, part.OwnerEntries, base, m_owners);
        for (std::uint32_t i = part.From; i < part.To; ++i) {
            const std::size_t at = i - part.From;
            const std::array<Value, 7>& values = part.Values[at];
            const std::uint64_t hash = part.NameHashes[at];
            const std::uint32_t entry =
                names.find(hash, [&](std::uint32_t e) { return systems[lastOf[e]].Name == systems[i].Name; });
            if (entry == lastOf.size()) {
                lastOf.push_back(i);
                m_systems.push_back({value(values[0]), 0, hash, {}});
            } else {
                entryOf[lastOf[entry]] = LocalIndex::None;
                lastOf[entry] = i;
            }
            entryOf[i] = entry;
            System& system = m_systems[entry];
            system.Owner = ownerOf[part.Owners[at]];
            for (std::size_t f = 0; f < system.Fields.size(); ++f)
                system.Fields[f] = value(values[f + 1]);
        }
        part.Kept = Texts();
    }
    m_totals.resize(m_owners.size());
    for (const SystemsPart& part : parts) {
        for (std::uint32_t i = part.From; i < part.To; ++i) {
            const std::uint32_t entry = entryOf[i];
            if (entry == LocalIndex::None)
                continue;
            OwnerTotals& totals = m_totals[m_systems[entry].Owner];
            const SystemNumbers& values = part.Numbers[i - part.From];
            ++totals.Systems;
            if (values.PopulationIsNumber) {
                totals.Population += values.Population;
                totals.PopulationDecimals = std::max(totals.PopulationDecimals, values.PopulationDecimals);
            }
            if (values.IndustryIsNumber) {
                totals.Industry += values.Industry;
                totals.IndustryDecimals = std::max(totals.IndustryDecimals, values.IndustryDecimals);
            }
        }
    }

    const std::vector<TShipType>& types = report.ShipTypes;
    std::vector<std::uint32_t> first;
    LocalIndex index;
    for (std::uint32_t i = 0; i < types.size(); ++i) {
        const TShipType& type = types[i];
        const std::uint64_t hash = mixPair(TextPool::Hash(type.Owner), TextPool::Hash(type.Name));
        const std::uint32_t entry = index.find(hash, [&](std::uint32_t e) {
            const TShipType& other = types[first[e]];
            return other.Owner == type.Owner && other.Name == type.Name;
        });
        if (entry == first.size()) {
            first.push_back(i);
            m_shipTypes.emplace_back(m_texts.keep(type.Owner), m_texts.keep(type.Name));
        }
    }
}

void TurnDraft::draftPart(const Report& report, GroupsPart& part)
{
    // The groups of one table refer to the same place and owner: one look-up
    // a run.
    const std::vector<TGroup>& groups = report.Groups;
    const auto keep = [&part](TextRef text) { return part.Kept.keep(text); };
    RecurringIndex places;
    RecurringIndex owners;
    part.Ships.resize(part.To - part.From);
    for (std::uint32_t i = part.From; i < part.To; ++i) {
        if (i + Ahead < part.To) {
            prefetch(groups[i + Ahead].Ships);
            prefetch(groups[i + Ahead].Location);
        }
        const TGroup& group = groups[i];
        if (i == part.From || !sameBytes(group.Location, groups[i - 1].Location)
            || !sameBytes(group.Owner, groups[i - 1].Owner)) {
            part.Runs.push_back({i, places.find(group.Location, part.PlaceEntries, keep),
                                 owners.find(group.Owner, part.OwnerEntries, keep)});
        }
        part.Ships[i - part.From] = shipsOf(group.Ships);
    }
    part.PlaceTexts = places.texts();
    part.OwnerTexts = owners.texts();
}

void TurnDraft::joinGroups(std::vector<GroupsPart>& parts)
{
    // Each group's ships added in list order.
    RecurringJoin<Recurring> places;
    RecurringJoin<Recurring> owners;
    std::size_t runs = 0;
    for (const GroupsPart& part : parts)
        runs += part.Runs.size();
    LocalIndex forces(runs);
    m_forces.reserve(runs);
    for (GroupsPart& part : parts) {
        const Value base = m_groupTexts.append(part.Kept);
        const std::vector<std::uint32_t> placeOf = places.join(part.PlaceTexts, part.PlaceEntries, base, m_places);
        const std::vector<std::uint32_t> ownerOf = owners.join(part.OwnerTexts, part.OwnerEntries, base, m_groupOwners);
        for (std::size_t r = 0; r < part.Runs.size(); ++r) {
            const GroupsPart::Run& run = part.Runs[r];
            const std::uint32_t place = placeOf[run.Place];
            const std::uint32_t owner = ownerOf[run.Owner];
            const std::uint32_t entry = forces.find(mixPair(place, owner), [&](std::uint32_t e) {
                return m_forces[e].Place == place && m_forces[e].Owner == owner;
            });
            if (entry == m_forces.size())
                m_forces.push_back({place, owner, 0.0});
            Force& force = m_forces[entry];
            const std::uint32_t end = r + 1 < part.Runs.size() ? part.Runs[r + 1].Start : part.To;
            for (std::uint32_t i = run.Start; i < end; ++i)
                force.Ships += part.Ships[i - part.From];
        }
        part.Kept = Texts();
    }
}

std::size_t TurnDraft::memoryUsed() const
{
    return sizeof(*this) + m_texts.memoryUsed() + m_groupTexts.memoryUsed() + bytesOf(m_empires) + bytesOf(m_systems)
        + bytesOf(m_shipTypes) + bytesOf(m_owners) + bytesOf(m_totals) + bytesOf(m_places) + bytesOf(m_groupOwners)
        + bytesOf(m_forces);
}

std::vector<TextId> TurnDraft::internRecurring(const Texts& texts, const std::vector<Recurring>& entries,
                                               TextPool& pool, reader::TaskTeam& team)
{
    std::vector<TextId> ids(entries.size());
    const std::size_t parts = partsOf(entries.size(), team.threads(), LeastPart);
    sideBySide(team, parts, [&](std::size_t k) {
        const std::size_t to = partStart(entries.size(), parts, k + 1);
        for (std::size_t i = partStart(entries.size(), parts, k); i < to; ++i)
            ids[i] = texts.find(entries[i].Text, entries[i].Hash, pool);
    });
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (ids[i] == Texts::Missing)
            ids[i] = texts.intern(entries[i].Text, entries[i].Hash, pool);
    }
    return ids;
}

TurnSummary TurnDraft::merge(ArchiveTables& tables, unsigned threads) const
{
    reader::TaskTeam team(threads, nullptr);
    return merge(tables, team);
}

TurnSummary TurnDraft::merge(ArchiveTables& tables, reader::TaskTeam& team) const
{
    const unsigned threads = team.threads();
    // What the tables hold already is looked up side by side; what they do
    // not is put in afterwards on this thread, in the order of one thread's
    // merge, so that every id is the same as one thread gives.
    TextPool& pool = tables.Texts;
    TurnSummary summary;
    summary.GameName = m_texts.intern(m_gameName, pool);
    summary.RaceName = m_texts.intern(m_raceName, pool);
    summary.TurnNumber = m_texts.intern(m_turnNumber, pool);
    summary.TurnValue = m_turnValue;
    for (std::size_t i = 0; i < m_statusTitles.size(); ++i)
        summary.StatusTitles[i] = m_texts.intern(m_statusTitles[i], pool);

    summary.Empires.reserve(m_empires.size());
    for (const auto& values : m_empires) {
        EmpireState state;
        state.Name = m_texts.intern(values[0], pool);
        for (std::size_t i = 0; i < EmpireFieldCount; ++i)
            state.Fields[i] = m_texts.intern(values[i + 1], pool);
        summary.Empires.push_back(state);
    }

    const std::vector<TextId> owners = internRecurring(m_texts, m_owners, pool, team);

    // The tables are larger than the processor's caches: each look-up asks
    // for its memory some look-ups ahead, in two steps (the slot, then what
    // it refers to).
    const std::size_t systems = m_systems.size();
    std::vector<SystemState> states(systems);
    std::vector<std::uint64_t> hashes(systems);
    summary.Systems.resize(systems);
    std::vector<std::uint8_t> whole(systems); // whether every text of the state was found
    const std::size_t parts = partsOf(systems, threads, LeastPart);
    sideBySide(team, parts, [&](std::size_t k) {
        const std::size_t from = partStart(systems, parts, k);
        const std::size_t to = partStart(systems, parts, k + 1);
        for (std::size_t i = from; i < to + MergeAhead; ++i) {
            if (i < to)
                pool.prefetch(m_systems[i].NameHash);
            if (i >= from + MergeAhead / 2 && i - MergeAhead / 2 < to)
                pool.prefetchText(m_systems[i - MergeAhead / 2].NameHash);
            if (i < from + MergeAhead)
                continue;
            const System& system = m_systems[i - MergeAhead];
            SystemState& state = states[i - MergeAhead];
            state.Name = m_texts.find(system.Name, system.NameHash, pool);
            state.Owner = owners[system.Owner];
            state.Population = m_texts.find(system.Fields[0], pool);
            state.Industry = m_texts.find(system.Fields[1], pool);
            state.Resources = m_texts.find(system.Fields[2], pool);
            state.Size = m_texts.find(system.Fields[3], pool);
            state.X = m_texts.find(system.Fields[4], pool);
            state.Y = m_texts.find(system.Fields[5], pool);
            whole[i - MergeAhead] = state.Name != Texts::Missing && state.Population != Texts::Missing
                && state.Industry != Texts::Missing && state.Resources != Texts::Missing && state.Size != Texts::Missing
                && state.X != Texts::Missing && state.Y != Texts::Missing;
        }
        for (std::size_t i = from; i < to; ++i)
            hashes[i] = whole[i] ? states[i].hash() : 0;
        findAll(tables.Systems, states, hashes, summary.Systems, from, to);
        for (std::size_t i = from; i < to; ++i) {
            if (!whole[i])
                summary.Systems[i] = Interner<SystemState>::NotFound;
        }
    });
    std::vector<std::uint32_t> missing;
    for (std::size_t i = 0; i < systems; ++i) {
        if (whole[i])
            continue;
        const System& system = m_systems[i];
        SystemState& state = states[i];
        state.Name = m_texts.intern(system.Name, system.NameHash, pool);
        state.Population = m_texts.intern(system.Fields[0], pool);
        state.Industry = m_texts.intern(system.Fields[1], pool);
        state.Resources = m_texts.intern(system.Fields[2], pool);
        state.Size = m_texts.intern(system.Fields[3], pool);
        state.X = m_texts.intern(system.Fields[4], pool);
        state.Y = m_texts.intern(system.Fields[5], pool);
        hashes[i] = state.hash();
    }
    for (std::size_t i = 0; i < systems; ++i) {
        if (summary.Systems[i] == Interner<SystemState>::NotFound)
            missing.push_back(static_cast<std::uint32_t>(i));
    }
    internAll(tables.Systems, states, hashes, summary.Systems, &missing);

    summary.ShipTypes.reserve(m_shipTypes.size());
    for (const auto& [owner, name] : m_shipTypes)
        summary.ShipTypes.push_back(tables.ShipTypes.intern({m_texts.intern(owner, pool), m_texts.intern(name, pool)}));

    for (std::size_t i = 0; i < m_totals.size(); ++i) {
        if (m_totals[i].Systems == 0)
            continue;
        summary.Totals.push_back(m_totals[i]);
        summary.Totals.back().Owner = owners[i];
    }
    std::sort(summary.Totals.begin(), summary.Totals.end(),
              [](const OwnerTotals& a, const OwnerTotals& b) { return a.Owner < b.Owner; });

    const std::vector<TextId> places = internRecurring(m_groupTexts, m_places, pool, team);
    const std::vector<TextId> groupOwners = internRecurring(m_groupTexts, m_groupOwners, pool, team);
    const std::size_t forces = m_forces.size();
    std::vector<TextPair> keys(forces);
    std::vector<std::uint64_t> keyHashes(forces);
    std::vector<std::uint32_t> forceKeys(forces);
    const std::size_t forceParts = partsOf(forces, threads, LeastPart);
    sideBySide(team, forceParts, [&](std::size_t k) {
        const std::size_t from = partStart(forces, forceParts, k);
        const std::size_t to = partStart(forces, forceParts, k + 1);
        for (std::size_t i = from; i < to; ++i) {
            keys[i] = {places[m_forces[i].Place], groupOwners[m_forces[i].Owner]};
            keyHashes[i] = keys[i].hash();
        }
        findAll(tables.Forces, keys, keyHashes, forceKeys, from, to);
    });
    missing.clear();
    for (std::size_t i = 0; i < forces; ++i) {
        if (forceKeys[i] == Interner<TextPair>::NotFound)
            missing.push_back(static_cast<std::uint32_t>(i));
    }
    internAll(tables.Forces, keys, keyHashes, forceKeys, &missing);
    summary.Forces.reserve(forces);
    for (std::size_t i = 0; i < forces; ++i)
        summary.Forces.push_back({forceKeys[i], codeShips(m_forces[i].Ships, summary.OtherSums)});
    summary.OtherSums.shrink_to_fit();
    return summary;
}

} // namespace karvel
