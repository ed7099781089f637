#include "core/compare/reportchanges.h"

#include "core/model/fields.h"
#include "core/reader/numbers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <exception>
#include <system_error>
#include <thread>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace karvel {

namespace {

constexpr std::uint32_t None = 0xFFFFFFFF;
constexpr int MostDecimals = 6;
/// Room for any double written with MostDecimals decimals: a sign, 309
/// digits, the point and the decimals.
constexpr std::size_t DifferenceRoom = 1 + 309 + 1 + MostDecimals + 8;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

/// The digits after the point, up to an exponent or the end.
int decimalsOf(std::string_view text)
{
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos)
        return 0;
    int decimals = 0;
    for (std::size_t i = point + 1; i < text.size() && isDigit(text[i]); ++i)
        ++decimals;
    return decimals;
}

/// Difference() written into room; empty for none.
std::string_view differenceText(std::string_view oldText, std::string_view newText,
                                std::array<char, DifferenceRoom>& room)
{
    const std::optional<double> oldValue = ParseDecimal(oldText);
    if (!oldValue)
        return {};
    const std::optional<double> newValue = ParseDecimal(newText);
    if (!newValue)
        return {};
    const double difference = *newValue - *oldValue;
    if (!std::isfinite(difference))
        return {};
    const int decimals = std::min(MostDecimals, std::max(decimalsOf(oldText), decimalsOf(newText)));
    const auto written =
        std::to_chars(room.data(), room.data() + room.size(), difference, std::chars_format::fixed, decimals);
    if (written.ec != std::errc())
        return {};
    std::string_view text(room.data(), static_cast<std::size_t>(written.ptr - room.data()));
    if (text.front() == '-' && text.find_first_not_of("0.", 1) == std::string_view::npos)
        text.remove_prefix(1);
    return text;
}

// ---- Keys ----------------------------------------------------------------------

/// The fields that make a record's key.
template <typename Record>
constexpr auto KeyOf()
{
    if constexpr (std::is_same_v<Record, TShipType>)
        return std::array{&TShipType::Owner, &TShipType::Name};
    else
        return std::array{&Record::Name};
}

/// Every field of a record that is not part of its key, in field order.
template <typename Record>
constexpr auto ComparedFields()
{
    constexpr const auto& fields = FieldsOf<Record>();
    constexpr auto key = KeyOf<Record>();
    std::array<Field<Record>, fields.size() - key.size()> compared{};
    std::size_t n = 0;
    for (const Field<Record>& field : fields) {
        if (std::find(key.begin(), key.end(), field.member) == key.end())
            compared[n++] = field;
    }
    return compared;
}

/// Texts compared byte for byte, inline: most are a few bytes long.
bool sameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

/// FNV-1a over the key's texts (each closed by its length), mixed.
template <typename Record, std::size_t N>
std::size_t hashOf(const Record& record, const std::array<TextRef Record::*, N>& key)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (TextRef Record::*field : key) {
        const std::string_view text = record.*field;
        for (const char c : text)
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
        hash = (hash ^ text.size()) * 1099511628211ULL;
    }
    hash ^= hash >> 32;
    hash *= 0x9E3779B97F4A7C15ULL;
    return static_cast<std::size_t>(hash ^ (hash >> 29));
}

template <typename Record, std::size_t N>
bool sameKey(const Record& a, const Record& b, const std::array<TextRef Record::*, N>& key)
{
    for (TextRef Record::*field : key) {
        if (!sameText(a.*field, b.*field))
            return false;
    }
    return true;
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

/// Whether the key fields of a and b refer to the same bytes (and so hold
/// the same texts).
template <typename Record, std::size_t N>
bool sameTexts(const Record& a, const Record& b, const std::array<TextRef Record::*, N>& key)
{
    for (TextRef Record::*field : key) {
        if ((a.*field).data() != (b.*field).data() || (a.*field).size() != (b.*field).size())
            return false;
    }
    return true;
}

/// Entry numbers by key, numbered in the order the keys are first seen:
/// open addressing over the keys' hashes. The keys themselves stay with the
/// caller, who tells whether an entry's key is the one sought.
class KeyTable {
public:
    explicit KeyTable(std::size_t expected)
    {
        std::size_t slots = 16;
        while (slots * 7 < expected * 10)
            slots *= 2;
        m_slots.resize(slots);
    }

    /// The entry of the key with this hash for which same(entry) holds; when
    /// none does, a new entry numbered after the last (and true).
    template <typename Same>
    std::pair<std::uint32_t, bool> find(std::size_t fullHash, Same&& same)
    {
        const auto hash = static_cast<std::uint32_t>(fullHash);
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            Slot& slot = m_slots[at];
            if (slot.entry == None) {
                slot = {m_count++, hash};
                if (static_cast<std::size_t>(m_count) * 10 > m_slots.size() * 7)
                    grow();
                return {m_count - 1, true};
            }
            if (slot.hash == hash && same(slot.entry))
                return {slot.entry, false};
        }
    }

private:
    struct Slot {
        std::uint32_t entry = None;
        std::uint32_t hash = 0;
    };

    void grow()
    {
        std::vector<Slot> slots(2 * m_slots.size());
        const std::size_t mask = slots.size() - 1;
        for (const Slot& slot : m_slots) {
            if (slot.entry == None)
                continue;
            std::size_t at = slot.hash & mask;
            while (slots[at].entry != None)
                at = (at + 1) & mask;
            slots[at] = slot;
        }
        m_slots = std::move(slots);
    }

    std::vector<Slot> m_slots;
    std::uint32_t m_count = 0;
};

/// Where a key's last record stands in each report (None where it has none).
struct Where {
    std::uint32_t oldAt = None;
    std::uint32_t newAt = None;
};

/// How many lookups a walk over the records makes: one for each record
/// whose key texts are not those of the record before it.
template <typename Record, std::size_t N>
std::size_t lookupsOf(const std::vector<Record>& records, const std::array<TextRef Record::*, N>& key)
{
    std::size_t lookups = 0;
    for (std::size_t i = 0; i < records.size(); ++i)
        lookups += i == 0 || !sameTexts(records[i], records[i - 1], key);
    return lookups;
}

/// Walks the newer records, then the older, and finds each record's entry
/// by its key: the entry for which same(entry, record) holds, or a new one
/// (so the entries stand in the order the keys first occur, the newer
/// report's first). Calls seen(entry, record, isNew, index, added) for every
/// record.
template <typename Record, std::size_t N, typename Entry, typename Same, typename Seen>
void matchKeys(const std::vector<Record>& oldRecords, const std::vector<Record>& newRecords,
               const std::array<TextRef Record::*, N>& key, std::vector<Entry>& entries, Same&& same, Seen&& seen)
{
    // The keys of two turns are mostly the same: room for the larger
    // report's and a quarter more, and the table grows beyond that.
    const std::size_t expected = std::max(lookupsOf(oldRecords, key), lookupsOf(newRecords, key));
    KeyTable table(expected);
    entries.reserve(expected + expected / 4);
    const auto walk = [&](const std::vector<Record>& records, bool isNew) {
        std::uint32_t at = None;
        for (std::size_t i = 0; i < records.size(); ++i) {
            const Record& record = records[i];
            bool added = false;
            // The rows of one table share the very texts of their key (the
            // groups at one place of one owner): no need to look them up.
            if (i == 0 || !sameTexts(record, records[i - 1], key)) {
                std::tie(at, added) =
                    table.find(hashOf(record, key), [&](std::uint32_t entry) { return same(entries[entry], record); });
                if (added)
                    entries.emplace_back();
            }
            seen(entries[at], record, isNew, static_cast<std::uint32_t>(i), added);
        }
    };
    walk(newRecords, true);
    walk(oldRecords, false);
}

} // namespace

// ---- The lists -------------------------------------------------------------------

struct ChangeListBuilder {
    struct Entry : Where {
        std::uint16_t listed = 0;
    };

    template <typename Record>
    static ChangeList build(const std::vector<Record>& oldRecords, const std::vector<Record>& newRecords,
                            TextStore& store, CopiedTexts copied)
    {
        const bool copyOld = copied == CopiedTexts::Old;
        const bool copyNew = copied == CopiedTexts::New;
        const auto take = [&store](TextRef text, bool copy) { return copy && !text.empty() ? store.keep(text) : text; };
        static constexpr auto key = KeyOf<Record>();
        static constexpr auto compared = ComparedFields<Record>();
        static_assert(compared.size() <= 16, "a field's bit must fit ItemChange::Listed");
        constexpr auto all = static_cast<std::uint16_t>((1u << compared.size()) - 1);

        std::vector<Entry> entries;
        matchKeys(
            oldRecords, newRecords, key, entries,
            [&](const Entry& entry, const Record& record) {
                const Record& other = entry.newAt != None ? newRecords[entry.newAt] : oldRecords[entry.oldAt];
                return sameKey(record, other, key);
            },
            [](Entry& entry, const Record&, bool isNew, std::uint32_t at, bool) {
                (isNew ? entry.newAt : entry.oldAt) = at; // the last record of a key counts
            });

        // Which fields each entry lists, so that the lists are made at their
        // size at once.
        std::size_t items = 0;
        std::size_t texts = 0;
        for (Entry& entry : entries) {
            if (entry.oldAt == None || entry.newAt == None) {
                entry.listed = all;
            } else {
                const Record& o = oldRecords[entry.oldAt];
                const Record& n = newRecords[entry.newAt];
                for (std::size_t i = 0; i < compared.size(); ++i) {
                    if (!sameText(o.*compared[i].member, n.*compared[i].member))
                        entry.listed |= static_cast<std::uint16_t>(1u << i);
                }
            }
            if (entry.listed) {
                ++items;
                texts += static_cast<std::size_t>(std::popcount(entry.listed));
            }
        }

        ChangeList list;
        for (const Field<Record>& field : compared)
            list.m_fieldNames.push_back(store.keep(field.name));
        list.m_items.reserve(items);
        list.m_texts.reserve(texts);
        std::array<char, DifferenceRoom> room;
        for (const Entry& entry : entries) {
            if (!entry.listed)
                continue;
            const Record* o = entry.oldAt != None ? &oldRecords[entry.oldAt] : nullptr;
            const Record* n = entry.newAt != None ? &newRecords[entry.newAt] : nullptr;
            const Record& named = n ? *n : *o;
            const bool copyNamed = n ? copyNew : copyOld;
            ItemChange& item = list.m_items.emplace_back();
            if constexpr (std::is_same_v<Record, TShipType>)
                item.Owner = take(named.Owner, copyNamed);
            item.Name = take(named.Name, copyNamed);
            item.Kind = !o ? Change::Appeared : !n ? Change::Vanished : Change::Changed;
            item.Listed = entry.listed;
            item.FirstText = static_cast<std::uint32_t>(list.m_texts.size());
            for (std::size_t i = 0; i < compared.size(); ++i) {
                if (!(entry.listed & (1u << i)))
                    continue;
                ChangeList::Texts& t = list.m_texts.emplace_back();
                if (o)
                    t.Old = o->*compared[i].member;
                if (n)
                    t.New = n->*compared[i].member;
                if (o && n)
                    t.Delta = store.keep(differenceText(t.Old, t.New, room));
                t.Old = take(t.Old, copyOld);
                t.New = take(t.New, copyNew);
            }
        }
        return list;
    }
};

namespace {

std::vector<ForceChange> compareForces(const std::vector<TGroup>& oldGroups, const std::vector<TGroup>& newGroups,
                                       TextStore& store, CopiedTexts copied)
{
    struct Entry {
        TextRef location;
        TextRef owner;
        double oldSum = 0;
        double newSum = 0;
        bool fromNew = false; ///< whether the texts are the newer report's
    };
    static constexpr std::array key{&TGroup::Location, &TGroup::Owner};
    std::vector<Entry> entries;
    matchKeys(
        oldGroups, newGroups, key, entries,
        [](const Entry& entry, const TGroup& group) {
            return sameText(entry.location, group.Location) && sameText(entry.owner, group.Owner);
        },
        [](Entry& entry, const TGroup& group, bool isNew, std::uint32_t, bool added) {
            if (added) {
                entry.location = group.Location;
                entry.owner = group.Owner;
                entry.fromNew = isNew;
            }
            (isNew ? entry.newSum : entry.oldSum) += shipsOf(group.Ships);
        });

    const auto differs = [](const Entry& entry) { return entry.oldSum != entry.newSum; };
    std::vector<ForceChange> forces;
    forces.reserve(static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), differs)));
    // Copied texts come again and again (an owner at many places): each is
    // kept once.
    std::unordered_map<std::string_view, TextRef> kept;
    const auto take = [&](TextRef text, bool fromNew) {
        if (copied == CopiedTexts::None || fromNew != (copied == CopiedTexts::New) || text.empty())
            return text;
        const auto [at, added] = kept.try_emplace(text.view());
        if (added)
            at->second = store.keep(text);
        return at->second;
    };
    for (const Entry& entry : entries) {
        if (differs(entry))
            forces.push_back(
                {take(entry.location, entry.fromNew), take(entry.owner, entry.fromNew), entry.oldSum, entry.newSum});
    }
    return forces;
}

ComparedReport headerOf(const Report& report, TextStore& store, bool copy)
{
    if (!copy)
        return {report.GameName, report.RaceName, report.TurnNumber};
    return {store.keep(report.GameName), store.keep(report.RaceName), store.keep(report.TurnNumber)};
}

/// What keeps a comparison's texts: the two reports' (unless copied), the
/// differences' and the copies'; the forces keep theirs apart, as they are
/// made on a thread of their own.
struct KeptTexts {
    std::shared_ptr<const void> oldText;
    std::shared_ptr<const void> newText;
    TextStore store;
    TextStore forceStore;
};

} // namespace

TextRef ChangeName(Change change)
{
    switch (change) {
    case Change::Appeared:
        return "Appeared";
    case Change::Vanished:
        return "Vanished";
    case Change::Changed:
        break;
    }
    return "Changed";
}

std::optional<std::string> Difference(std::string_view oldText, std::string_view newText)
{
    std::array<char, DifferenceRoom> room;
    const std::string_view text = differenceText(oldText, newText, room);
    if (text.empty())
        return std::nullopt;
    return std::string(text);
}

FieldChange ChangeList::fieldOf(const ItemChange& item, TextRef name, const Texts& t)
{
    FieldChange field;
    field.Field = name;
    if (item.Kind != Change::Appeared)
        field.Old = t.Old;
    if (item.Kind != Change::Vanished)
        field.New = t.New;
    if (!t.Delta.empty())
        field.Delta = t.Delta;
    return field;
}

std::vector<FieldChange> ChangeList::fields(const ItemChange& item) const
{
    std::vector<FieldChange> fields;
    std::size_t at = item.FirstText;
    for (std::size_t i = 0; i < m_fieldNames.size(); ++i) {
        if (item.Listed & (1u << i))
            fields.push_back(fieldOf(item, m_fieldNames[i], m_texts[at++]));
    }
    return fields;
}

FieldChange ChangeList::field(const ItemChange& item, std::size_t listed) const
{
    std::size_t seen = 0;
    for (std::size_t i = 0; i < m_fieldNames.size(); ++i) {
        if ((item.Listed & (1u << i)) && seen++ == listed)
            return fieldOf(item, m_fieldNames[i], m_texts[item.FirstText + listed]);
    }
    return {};
}

ReportChanges CompareReports(const Report& oldReport, const Report& newReport, CopiedTexts copied)
{
    auto kept = std::make_shared<KeptTexts>();
    if (copied != CopiedTexts::Old)
        kept->oldText = oldReport.Text.owner();
    if (copied != CopiedTexts::New)
        kept->newText = newReport.Text.owner();
    ReportChanges changes;
    changes.Old = headerOf(oldReport, kept->store, copied == CopiedTexts::Old);
    changes.New = headerOf(newReport, kept->store, copied == CopiedTexts::New);
    // The forces are summed on a thread of their own while the lists are
    // compared (one after the other when no thread can be had); both only
    // read the reports.
    std::exception_ptr forcesFailed;
    {
        std::jthread forces;
        const auto sumForces = [&] {
            try {
                changes.Forces = compareForces(oldReport.Groups, newReport.Groups, kept->forceStore, copied);
            } catch (...) {
                forcesFailed = std::current_exception();
            }
        };
        try {
            forces = std::jthread(sumForces);
        } catch (const std::system_error&) {
            sumForces();
        }
        changes.Systems = ChangeListBuilder::build(oldReport.Systems, newReport.Systems, kept->store, copied);
        changes.Empires = ChangeListBuilder::build(oldReport.Empires, newReport.Empires, kept->store, copied);
        changes.ShipTypes = ChangeListBuilder::build(oldReport.ShipTypes, newReport.ShipTypes, kept->store, copied);
    }
    if (forcesFailed)
        std::rethrow_exception(forcesFailed);
    changes.m_texts = std::move(kept);
    return changes;
}

} // namespace karvel
