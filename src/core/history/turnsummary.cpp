#include "core/history/turnsummary.h"

#include "core/model/fields.h"
#include "core/reader/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace karvel {

namespace {

constexpr int MostDecimals = 6;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

/// Entry numbers by their keys' hashes, for the records of one report: open
/// addressing over at least twice as many slots as entries.
class LocalIndex {
public:
    explicit LocalIndex(std::size_t entries)
    {
        std::size_t size = 16;
        while (size < 2 * entries)
            size *= 2;
        m_slots.assign(size, 0);
        m_mask = size - 1;
    }

    /// The entry whose key is the one hashed (same(entry) tells), or, when
    /// there is none, next: the number of a new entry, filed from now on.
    template <typename Same>
    std::uint32_t find(std::uint64_t hash, std::uint32_t next, Same same)
    {
        for (std::size_t slot = static_cast<std::size_t>(hash) & m_mask;; slot = (slot + 1) & m_mask) {
            const std::uint32_t entry = m_slots[slot];
            if (entry == 0) {
                m_slots[slot] = next + 1;
                return next;
            }
            if (same(entry - 1))
                return entry - 1;
        }
    }

private:
    std::vector<std::uint32_t> m_slots;
    std::size_t m_mask = 0;
};

/// Hashes texts, reusing the last hash while the same bytes come again (the
/// groups of one table share their place and owner).
class HashCache {
public:
    std::uint64_t operator()(TextRef text)
    {
        if (text.data() != m_data || text.size() != m_size) {
            m_data = text.data();
            m_size = text.size();
            m_hash = TextPool::Hash(text);
        }
        return m_hash;
    }

private:
    const char* m_data = nullptr;
    std::size_t m_size = 0;
    std::uint64_t m_hash = TextPool::Hash({});
};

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

/// Adds a number text to a sum and its decimals; a text that is no number
/// adds nothing.
void addNumber(std::string_view text, double& sum, std::uint8_t& decimals)
{
    const std::optional<double> value = ParseDecimal(text);
    if (!value)
        return;
    sum += *value;
    decimals = static_cast<std::uint8_t>(std::max<int>(decimals, std::min(MostDecimals, DecimalsOf(text))));
}

TextId internField(TextPool& texts, TextRef text)
{
    if (const TextId packed = TextPool::Packed(text))
        return packed;
    return texts.intern(text);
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

std::uint64_t HashIds(std::initializer_list<TextId> ids)
{
    std::uint64_t hash = 0x9E3779B97F4A7C15ULL;
    for (const TextId id : ids) {
        hash = (hash ^ id) * 0xBF58476D1CE4E5B9ULL;
        hash ^= hash >> 31;
    }
    hash *= 0x94D049BB133111EBULL;
    return hash ^ (hash >> 32);
}

const std::array<std::string_view, EmpireFieldCount>& EmpireFieldNames()
{
    static const std::array<std::string_view, EmpireFieldCount> names = [] {
        std::array<std::string_view, EmpireFieldCount> list{};
        for (std::size_t i = 0; i < EmpireFieldCount; ++i)
            list[i] = RecordFields<TEmpire>::fields[i + 1].name;
        return list;
    }();
    return names;
}

std::array<std::string_view, 5> StatusColumnTitles(const Report& report)
{
    static constexpr std::array<std::string_view, 5> Defaults = {"Column6", "Column7", "Column8", "Column9",
                                                                 "Column10"};
    std::array<std::string_view, 5> titles{};
    for (std::size_t i = 0; i < titles.size(); ++i)
        titles[i] = report.StatusTitles[i].empty() ? Defaults[i] : report.StatusTitles[i].view();
    return titles;
}

int DecimalsOf(std::string_view text)
{
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos)
        return 0;
    int decimals = 0;
    for (std::size_t i = point + 1; i < text.size() && isDigit(text[i]); ++i)
        ++decimals;
    return decimals;
}

std::optional<std::string> FormatSum(double sum, int decimals)
{
    if (!std::isfinite(sum))
        return std::nullopt;
    // A sign, 309 digits, the point and the decimals.
    std::array<char, 1 + 309 + 1 + MostDecimals + 8> room{};
    const auto written = std::to_chars(room.data(), room.data() + room.size(), sum, std::chars_format::fixed,
                                       std::clamp(decimals, 0, MostDecimals));
    if (written.ec != std::errc())
        return std::nullopt;
    std::string_view text(room.data(), static_cast<std::size_t>(written.ptr - room.data()));
    if (text.front() == '-' && text.find_first_not_of("0.", 1) == std::string_view::npos)
        text.remove_prefix(1);
    return std::string(text);
}

const OwnerTotals* TurnSummary::totalsOf(TextId owner) const
{
    const auto at = std::lower_bound(Totals.begin(), Totals.end(), owner,
                                     [](const OwnerTotals& totals, TextId id) { return totals.Owner < id; });
    return at != Totals.end() && at->Owner == owner ? &*at : nullptr;
}

std::size_t TurnSummary::memoryUsed() const
{
    return sizeof(*this) + bytesOf(Empires) + bytesOf(Systems) + bytesOf(ShipTypes) + bytesOf(Totals) + bytesOf(Forces)
        + bytesOf(OtherSums);
}

TurnDraft::TurnDraft(const Report& report)
    : m_report(report)
    , m_turnValue(ParseDecimal(report.TurnNumber))
{
    {
        LocalIndex index(report.Empires.size());
        for (std::uint32_t i = 0; i < report.Empires.size(); ++i) {
            const TextRef name = report.Empires[i].Name;
            const std::uint32_t entry =
                index.find(TextPool::Hash(name), static_cast<std::uint32_t>(m_empires.size()),
                           [&](std::uint32_t e) { return report.Empires[m_empires[e]].Name == name; });
            if (entry == m_empires.size())
                m_empires.push_back(i);
            else
                m_empires[entry] = i;
        }
    }

    // The systems by name, and which records are the last of their names.
    const std::vector<TSystem>& systems = report.Systems;
    std::vector<bool> isLast(systems.size(), false);
    {
        LocalIndex index(systems.size());
        for (std::uint32_t i = 0; i < systems.size(); ++i) {
            const TextRef name = systems[i].Name;
            const std::uint64_t hash = TextPool::Hash(name);
            const std::uint32_t entry =
                index.find(hash, static_cast<std::uint32_t>(m_systems.size()),
                           [&](std::uint32_t e) { return systems[m_systems[e].Last].Name == name; });
            if (entry == m_systems.size()) {
                m_systems.push_back({i, hash});
            } else {
                isLast[m_systems[entry].Last] = false;
                m_systems[entry].Last = i;
            }
            isLast[i] = true;
        }
    }

    // Each owner's totals over the last records, in list order.
    {
        LocalIndex index(systems.size());
        HashCache hashOf;
        for (std::uint32_t i = 0; i < systems.size(); ++i) {
            if (!isLast[i])
                continue;
            const TSystem& system = systems[i];
            const std::uint64_t hash = hashOf(system.Owner);
            const std::uint32_t entry =
                index.find(hash, static_cast<std::uint32_t>(m_totals.size()),
                           [&](std::uint32_t e) { return systems[m_totals[e].Record].Owner == system.Owner; });
            if (entry == m_totals.size())
                m_totals.push_back({i, hash, {}});
            OwnerTotals& totals = m_totals[entry].Sums;
            ++totals.Systems;
            addNumber(system.Population, totals.Population, totals.PopulationDecimals);
            addNumber(system.Industry, totals.Industry, totals.IndustryDecimals);
        }
    }

    {
        const std::vector<TShipType>& types = report.ShipTypes;
        LocalIndex index(types.size());
        for (std::uint32_t i = 0; i < types.size(); ++i) {
            const TShipType& type = types[i];
            const std::uint64_t hash = mixPair(TextPool::Hash(type.Owner), TextPool::Hash(type.Name));
            const std::uint32_t entry =
                index.find(hash, static_cast<std::uint32_t>(m_shipTypes.size()), [&](std::uint32_t e) {
                    const TShipType& other = types[m_shipTypes[e]];
                    return other.Owner == type.Owner && other.Name == type.Name;
                });
            if (entry == m_shipTypes.size())
                m_shipTypes.push_back(i);
        }
    }

    {
        const std::vector<TGroup>& groups = report.Groups;
        LocalIndex index(groups.size());
        HashCache locationHash, ownerHash;
        for (std::uint32_t i = 0; i < groups.size(); ++i) {
            const TGroup& group = groups[i];
            const std::uint64_t location = locationHash(group.Location);
            const std::uint64_t owner = ownerHash(group.Owner);
            const std::uint32_t entry =
                index.find(mixPair(location, owner), static_cast<std::uint32_t>(m_forces.size()), [&](std::uint32_t e) {
                    const TGroup& other = groups[m_forces[e].Group];
                    return other.Location == group.Location && other.Owner == group.Owner;
                });
            if (entry == m_forces.size())
                m_forces.push_back({i, location, owner, 0.0});
            m_forces[entry].Ships += shipsOf(group.Ships);
        }
    }
}

TurnSummary TurnDraft::merge(ArchiveTables& tables) const
{
    TextPool& texts = tables.Texts;
    const Report& report = m_report;
    TurnSummary summary;
    summary.GameName = texts.intern(report.GameName);
    summary.RaceName = texts.intern(report.RaceName);
    summary.TurnNumber = texts.intern(report.TurnNumber);
    summary.TurnValue = m_turnValue;
    const std::array<std::string_view, 5> titles = StatusColumnTitles(report);
    for (std::size_t i = 0; i < titles.size(); ++i)
        summary.StatusTitles[i] = texts.intern(titles[i]);

    summary.Empires.reserve(m_empires.size());
    for (const std::uint32_t record : m_empires) {
        const TEmpire& empire = report.Empires[record];
        EmpireState state;
        state.Name = texts.intern(empire.Name);
        for (std::size_t i = 0; i < EmpireFieldCount; ++i)
            state.Fields[i] = internField(texts, empire.*(RecordFields<TEmpire>::fields[i + 1].member));
        summary.Empires.push_back(state);
    }

    summary.Systems.reserve(m_systems.size());
    for (const System& entry : m_systems) {
        const TSystem& system = report.Systems[entry.Last];
        SystemState state;
        state.Name = texts.intern(system.Name, entry.NameHash);
        state.Owner = texts.intern(system.Owner);
        state.Population = internField(texts, system.Population);
        state.Industry = internField(texts, system.Industry);
        state.Resources = internField(texts, system.Resources);
        state.Size = internField(texts, system.Size);
        state.X = internField(texts, system.X);
        state.Y = internField(texts, system.Y);
        summary.Systems.push_back(tables.Systems.intern(state));
    }

    summary.ShipTypes.reserve(m_shipTypes.size());
    for (const std::uint32_t record : m_shipTypes) {
        const TShipType& type = report.ShipTypes[record];
        summary.ShipTypes.push_back(tables.ShipTypes.intern({texts.intern(type.Owner), texts.intern(type.Name)}));
    }

    summary.Totals.reserve(m_totals.size());
    for (const Totals& entry : m_totals) {
        OwnerTotals totals = entry.Sums;
        totals.Owner = texts.intern(report.Systems[entry.Record].Owner, entry.OwnerHash);
        summary.Totals.push_back(totals);
    }
    std::sort(summary.Totals.begin(), summary.Totals.end(),
              [](const OwnerTotals& a, const OwnerTotals& b) { return a.Owner < b.Owner; });

    summary.Forces.reserve(m_forces.size());
    for (const Force& entry : m_forces) {
        const TGroup& group = report.Groups[entry.Group];
        const TextPair key{texts.intern(group.Location, entry.LocationHash),
                           texts.intern(group.Owner, entry.OwnerHash)};
        summary.Forces.push_back({tables.Forces.intern(key), codeShips(entry.Ships, summary.OtherSums)});
    }
    summary.OtherSums.shrink_to_fit();
    return summary;
}

} // namespace karvel
