#include "core/model/nameindex.h"

#include <cstring>
#include <stdexcept>
#include <utility>

namespace karvel {

namespace {

/// A text's hash: its bytes eight at a time, mixed.
std::uint64_t textHash(std::string_view text)
{
    std::uint64_t hash = 0x9E3779B97F4A7C15ULL ^ text.size();
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        hash = (hash ^ word) * 0xFF51AFD7ED558CCDULL;
        hash ^= hash >> 32;
    }
    std::uint64_t rest = 0;
    for (; i < text.size(); ++i)
        rest = (rest << 8) | static_cast<unsigned char>(text[i]);
    hash = (hash ^ rest) * 0xC4CEB9FE1A85EC53ULL;
    return hash ^ (hash >> 29);
}

/// A key's hash from its texts' hashes.
template <std::size_t Width>
std::uint32_t keyHash(const std::array<std::uint64_t, Width>& texts)
{
    std::uint64_t hash = texts[0];
    for (std::size_t f = 1; f < Width; ++f)
        hash = (hash * 0x9E3779B97F4A7C15ULL) ^ texts[f];
    hash ^= hash >> 31;
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

/// Whether two texts are the very same bytes of the report.
bool sameBytes(std::string_view a, std::string_view b)
{
    return a.data() == b.data() && a.size() == b.size();
}

} // namespace

template <std::size_t Width>
std::size_t RecordKeys<Width>::placeOf(const Key& key, std::uint32_t hash) const
{
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = m_slots[at];
        if (slot.key == None)
            return at;
        if (slot.hash != hash)
            continue;
        const std::array<TextRef, Width>& texts = m_keys[slot.key];
        bool same = true;
        for (std::size_t f = 0; f < Width && same; ++f)
            same = sameBytes(texts[f], key[f]) || texts[f].view() == key[f];
        if (same)
            return at;
    }
}

template <std::size_t Width>
std::uint32_t RecordKeys<Width>::add(const std::array<TextRef, Width>& texts, std::uint32_t hash)
{
    if (m_slots.empty())
        m_slots.resize(16);
    Key key;
    for (std::size_t f = 0; f < Width; ++f)
        key[f] = texts[f];
    Slot& slot = m_slots[placeOf(key, hash)];
    if (slot.key != None)
        return slot.key;
    slot = {static_cast<std::uint32_t>(m_keys.size()), hash};
    m_keys.push_back(texts);
    if (m_keys.size() * 10 > m_slots.size() * 7)
        grow();
    return static_cast<std::uint32_t>(m_keys.size() - 1);
}

template <std::size_t Width>
void RecordKeys<Width>::grow()
{
    std::vector<Slot> slots(2 * m_slots.size());
    const std::size_t mask = slots.size() - 1;
    for (const Slot& slot : m_slots) {
        if (slot.key == None)
            continue;
        std::size_t at = slot.hash & mask;
        while (slots[at].key != None)
            at = (at + 1) & mask;
        slots[at] = slot;
    }
    m_slots = std::move(slots);
}

template <std::size_t Width>
void RecordKeys<Width>::finish(const std::vector<std::uint32_t>& keyOf)
{
    m_keys.shrink_to_fit();
    // Counted first, so that each key's records stand in list order.
    std::vector<std::uint32_t> next(m_keys.size() + 1, 0);
    for (const std::uint32_t k : keyOf)
        ++next[k + 1];
    for (std::size_t k = 1; k < next.size(); ++k)
        next[k] += next[k - 1];
    m_starts = next;
    m_records.resize(keyOf.size());
    for (std::size_t i = 0; i < keyOf.size(); ++i)
        m_records[next[keyOf[i]]++] = static_cast<std::uint32_t>(i);
}

template <std::size_t Width>
std::optional<std::size_t> RecordKeys<Width>::find(const Key& key) const
{
    if (m_slots.empty())
        return std::nullopt;
    std::array<std::uint64_t, Width> hashes;
    for (std::size_t f = 0; f < Width; ++f)
        hashes[f] = textHash(key[f]);
    const Slot& slot = m_slots[placeOf(key, keyHash(hashes))];
    if (slot.key == None)
        return std::nullopt;
    return slot.key;
}

template <std::size_t Width>
std::span<const std::uint32_t> RecordKeys<Width>::records(const Key& key) const
{
    const std::optional<std::size_t> k = find(key);
    if (!k)
        return {};
    return recordsOf(*k);
}

template <std::size_t Width>
std::optional<std::size_t> RecordKeys<Width>::last(const Key& key) const
{
    const std::span<const std::uint32_t> found = records(key);
    if (found.empty())
        return std::nullopt;
    return found.back();
}

template <std::size_t Width>
std::optional<std::size_t> RecordKeys<Width>::nth(std::size_t n, const Key& key) const
{
    const std::span<const std::uint32_t> found = records(key);
    if (n >= found.size())
        return std::nullopt;
    return found[n];
}

template class RecordKeys<1>;
template class RecordKeys<2>;

/// Makes the index list by list, each list in one pass.
struct NameIndexBuilder {
    /// The texts are hashed where they stand in the report, far from their
    /// records: each is fetched this many records ahead, so that its bytes
    /// are at hand when its turn comes.
    static constexpr std::size_t Ahead = 8;

    template <typename Record>
    static void checkSize(const std::vector<Record>& records)
    {
        if (records.size() >= RecordKeys<1>::None)
            throw std::length_error("too many records to index");
    }

    /// The records by one field.
    template <typename Record>
    static void byOne(const std::vector<Record>& records, TextRef Record::*field, RecordKeys<1>& byField)
    {
        checkSize(records);
        std::vector<std::uint32_t> keyOf(records.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (i + Ahead < records.size())
                __builtin_prefetch((records[i + Ahead].*field).data());
            const TextRef text = records[i].*field;
            // The rows of one table share the very bytes of their key (the
            // groups at one place): no need to look them up.
            keyOf[i] = i > 0 && sameBytes(text, records[i - 1].*field)
                ? keyOf[i - 1]
                : byField.add({text}, keyHash<1>({textHash(text)}));
        }
        byField.finish(keyOf);
    }

    /// The records by field a, by field b and, when asked, by both.
    template <typename Record>
    static void byTwo(const std::vector<Record>& records, TextRef Record::*a, TextRef Record::*b, RecordKeys<1>& byA,
                      RecordKeys<1>& byB, RecordKeys<2>* byBoth)
    {
        checkSize(records);
        std::vector<std::uint32_t> keyOfA(records.size());
        std::vector<std::uint32_t> keyOfB(records.size());
        std::vector<std::uint32_t> keyOfBoth(byBoth ? records.size() : 0);
        std::uint64_t hashA = 0;
        std::uint64_t hashB = 0;
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (i + Ahead < records.size()) {
                __builtin_prefetch((records[i + Ahead].*a).data());
                __builtin_prefetch((records[i + Ahead].*b).data());
            }
            const TextRef textA = records[i].*a;
            const TextRef textB = records[i].*b;
            const bool sameA = i > 0 && sameBytes(textA, records[i - 1].*a);
            const bool sameB = i > 0 && sameBytes(textB, records[i - 1].*b);
            if (sameA) {
                keyOfA[i] = keyOfA[i - 1];
            } else {
                hashA = textHash(textA);
                keyOfA[i] = byA.add({textA}, keyHash<1>({hashA}));
            }
            if (sameB) {
                keyOfB[i] = keyOfB[i - 1];
            } else {
                hashB = textHash(textB);
                keyOfB[i] = byB.add({textB}, keyHash<1>({hashB}));
            }
            if (byBoth)
                keyOfBoth[i] =
                    sameA && sameB ? keyOfBoth[i - 1] : byBoth->add({textA, textB}, keyHash<2>({hashA, hashB}));
        }
        byA.finish(keyOfA);
        byB.finish(keyOfB);
        if (byBoth)
            byBoth->finish(keyOfBoth);
    }

    static void build(NameIndex& index, const Report& report)
    {
        byOne(report.Empires, &TEmpire::Name, index.m_empires);
        byTwo(report.Systems, &TSystem::Name, &TSystem::Owner, index.m_systems, index.m_systemsByOwner, nullptr);
        byTwo(report.ShipTypes, &TShipType::Owner, &TShipType::Name, index.m_shipTypesByOwner, index.m_shipTypes,
              &index.m_shipTypesByOwnerAndName);
        byOne(report.Routes, &TRoute::System, index.m_routes);
        byTwo(report.Groups, &TGroup::Location, &TGroup::Owner, index.m_groupsByLocation, index.m_groupsByOwner,
              &index.m_groupsByLocationAndOwner);
    }
};

NameIndex::NameIndex(const Report& report)
{
    NameIndexBuilder::build(*this, report);
}

} // namespace karvel
