#include "core/model/nameindex.h"

#include <bit>
#include <cstring>
#include <future>
#include <stdexcept>
#include <system_error>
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

/// Where a hash starts its probe in a table of size slots: its high bits
/// scaled to the table.
std::size_t startOf(std::uint32_t hash, std::size_t size)
{
    return static_cast<std::size_t>((std::uint64_t(hash) * size) >> 32);
}

/// The bits of a hash that a slot keeps above a key's number of keyBits.
std::uint32_t hashBits(std::uint32_t hash, int keyBits)
{
    return keyBits >= 32 ? 0 : hash & ((std::uint32_t(1) << (32 - keyBits)) - 1);
}

} // namespace

template <std::size_t Width>
bool RecordKeys<Width>::mayHold(std::uint32_t slot, std::uint32_t hash) const
{
    return m_keyBits >= 32 || slot >> m_keyBits == hashBits(hash, m_keyBits);
}

template <std::size_t Width>
std::optional<std::size_t> RecordKeys<Width>::find(const Key& key) const
{
    if (m_slots.empty())
        return std::nullopt;
    std::array<std::uint64_t, Width> hashes;
    for (std::size_t f = 0; f < Width; ++f)
        hashes[f] = textHash(key[f]);
    const std::uint32_t hash = keyHash(hashes);
    const std::uint32_t numberMask = m_keyBits >= 32 ? None : (std::uint32_t(1) << m_keyBits) - 1;
    const std::size_t size = m_slots.size();
    for (std::size_t at = startOf(hash, size);; at = at + 1 == size ? 0 : at + 1) {
        const std::uint32_t slot = m_slots[at];
        if (slot == None)
            return std::nullopt;
        if (!mayHold(slot, hash))
            continue;
        const std::size_t k = slot & numberMask;
        const std::array<TextRef, Width> texts = this->key(k);
        bool same = true;
        for (std::size_t f = 0; f < Width && same; ++f)
            same = texts[f].view() == key[f];
        if (same)
            return k;
    }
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
    static constexpr std::uint32_t None = RecordKeys<1>::None;

    /// The keys of one list while it is read: each key's texts and hash by
    /// its number, found again through a table of their own (grown as keys
    /// come). It goes once the list's RecordKeys is made.
    template <std::size_t Width>
    class Keys {
    public:
        /// The number of the key whose texts these are, a new one when no
        /// record had it yet.
        std::uint32_t add(const std::array<TextRef, Width>& texts, std::uint32_t hash)
        {
            if (m_slots.empty())
                m_slots.resize(16);
            Slot& slot = m_slots[placeOf(texts, hash)];
            if (slot.key != None)
                return slot.key;
            slot = {static_cast<std::uint32_t>(m_texts.size()), hash};
            m_texts.push_back(texts);
            m_hashes.push_back(hash);
            if (m_texts.size() * 10 > m_slots.size() * 7)
                grow();
            return static_cast<std::uint32_t>(m_texts.size() - 1);
        }

        /// Makes into the keys of the list of records (whose key texts
        /// textsOf reads), record i bearing key number keyOf[i].
        void finish(RecordKeys<Width>& into, const std::vector<std::uint32_t>& keyOf, const void* list,
                    typename RecordKeys<Width>::TextsOf textsOf) const
        {
            const std::size_t keys = m_texts.size();
            into.m_keyCount = keys;
            into.m_list = list;
            into.m_textsOf = textsOf;
            into.m_records.resize(keyOf.size());
            if (keys == keyOf.size()) {
                // Every record a key of its own: key k is record k.
                for (std::size_t i = 0; i < keyOf.size(); ++i)
                    into.m_records[i] = static_cast<std::uint32_t>(i);
            } else {
                // Counted first, so that each key's records stand in list order.
                std::vector<std::uint32_t> next(keys + 1, 0);
                for (const std::uint32_t k : keyOf)
                    ++next[k + 1];
                for (std::size_t k = 1; k < next.size(); ++k)
                    next[k] += next[k - 1];
                into.m_starts = next;
                for (std::size_t i = 0; i < keyOf.size(); ++i)
                    into.m_records[next[keyOf[i]]++] = static_cast<std::uint32_t>(i);
            }
            if (keys == 0)
                return;
            // The numbers of the keys need the fewest bits that also leave
            // the all-ones slot free; a part of the hash takes the rest.
            into.m_keyBits = static_cast<int>(std::bit_width(keys));
            into.m_slots.assign(keys + keys / 4 + 1, None);
            const std::size_t size = into.m_slots.size();
            for (std::size_t k = 0; k < keys; ++k) {
                const std::uint32_t hash = m_hashes[k];
                std::size_t at = startOf(hash, size);
                while (into.m_slots[at] != None)
                    at = at + 1 == size ? 0 : at + 1;
                into.m_slots[at] = static_cast<std::uint32_t>(
                    (into.m_keyBits >= 32 ? 0 : std::uint64_t(hashBits(hash, into.m_keyBits)) << into.m_keyBits) | k);
            }
        }

    private:
        /// A place of the table: a key's number and its hash.
        struct Slot {
            std::uint32_t key = None;
            std::uint32_t hash = 0;
        };

        /// The place of the key's slot, or of the empty slot where it would go.
        std::size_t placeOf(const std::array<TextRef, Width>& texts, std::uint32_t hash) const
        {
            const std::size_t mask = m_slots.size() - 1;
            for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
                const Slot& slot = m_slots[at];
                if (slot.key == None)
                    return at;
                if (slot.hash != hash)
                    continue;
                const std::array<TextRef, Width>& known = m_texts[slot.key];
                bool same = true;
                for (std::size_t f = 0; f < Width && same; ++f)
                    same = sameBytes(known[f], texts[f]) || known[f].view() == texts[f].view();
                if (same)
                    return at;
            }
        }

        void grow()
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

        std::vector<Slot> m_slots; ///< a power of two of them
        std::vector<std::array<TextRef, Width>> m_texts;
        std::vector<std::uint32_t> m_hashes;
    };

    /// The key texts of a record: its fields, one by one.
    template <typename Record, TextRef Record::*... Fields>
    static std::array<TextRef, sizeof...(Fields)> textsOf(const void* list, std::size_t record)
    {
        const Record& at = static_cast<const Record*>(list)[record];
        return {(at.*Fields)...};
    }

    template <typename Record>
    static void checkSize(const std::vector<Record>& records)
    {
        if (records.size() >= RecordKeys<1>::None)
            throw std::length_error("too many records to index");
    }

    /// The records by one field.
    template <typename Record, TextRef Record::*Field>
    static void byOne(const std::vector<Record>& records, RecordKeys<1>& byField)
    {
        checkSize(records);
        Keys<1> keys;
        std::vector<std::uint32_t> keyOf(records.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (i + Ahead < records.size())
                __builtin_prefetch((records[i + Ahead].*Field).data());
            const TextRef text = records[i].*Field;
            // The rows of one table share the very bytes of their key (the
            // groups at one place): no need to look them up.
            keyOf[i] = i > 0 && sameBytes(text, records[i - 1].*Field) ? keyOf[i - 1]
                                                                       : keys.add({text}, keyHash<1>({textHash(text)}));
        }
        keys.finish(byField, keyOf, records.data(), &textsOf<Record, Field>);
    }

    /// The records by field A, by field B and, when asked, by both.
    template <typename Record, TextRef Record::*A, TextRef Record::*B>
    static void byTwo(const std::vector<Record>& records, RecordKeys<1>& byA, RecordKeys<1>& byB, RecordKeys<2>* byBoth)
    {
        checkSize(records);
        Keys<1> keysA;
        Keys<1> keysB;
        Keys<2> keysBoth;
        std::vector<std::uint32_t> keyOfA(records.size());
        std::vector<std::uint32_t> keyOfB(records.size());
        std::vector<std::uint32_t> keyOfBoth(byBoth ? records.size() : 0);
        std::uint64_t hashA = 0;
        std::uint64_t hashB = 0;
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (i + Ahead < records.size()) {
                __builtin_prefetch((records[i + Ahead].*A).data());
                __builtin_prefetch((records[i + Ahead].*B).data());
            }
            const TextRef textA = records[i].*A;
            const TextRef textB = records[i].*B;
            const bool sameA = i > 0 && sameBytes(textA, records[i - 1].*A);
            const bool sameB = i > 0 && sameBytes(textB, records[i - 1].*B);
            if (sameA) {
                keyOfA[i] = keyOfA[i - 1];
            } else {
                hashA = textHash(textA);
                keyOfA[i] = keysA.add({textA}, keyHash<1>({hashA}));
            }
            if (sameB) {
                keyOfB[i] = keyOfB[i - 1];
            } else {
                hashB = textHash(textB);
                keyOfB[i] = keysB.add({textB}, keyHash<1>({hashB}));
            }
            if (byBoth)
                keyOfBoth[i] =
                    sameA && sameB ? keyOfBoth[i - 1] : keysBoth.add({textA, textB}, keyHash<2>({hashA, hashB}));
        }
        keysA.finish(byA, keyOfA, records.data(), &textsOf<Record, A>);
        keysB.finish(byB, keyOfB, records.data(), &textsOf<Record, B>);
        if (byBoth)
            keysBoth.finish(*byBoth, keyOfBoth, records.data(), &textsOf<Record, A, B>);
    }

    static void build(NameIndex& index, const Report& report)
    {
        // The groups, the longest list, on a thread of their own beside the
        // others (one after the other when no thread can be had); each part
        // writes its own members of the index.
        const auto groups = [&index, &report] {
            byTwo<TGroup, &TGroup::Location, &TGroup::Owner>(report.Groups, index.m_groupsByLocation,
                                                             index.m_groupsByOwner, &index.m_groupsByLocationAndOwner);
        };
        std::future<void> beside;
        try {
            beside = std::async(std::launch::async, groups);
        } catch (const std::system_error&) {
            groups();
        }
        byOne<TEmpire, &TEmpire::Name>(report.Empires, index.m_empires);
        byTwo<TSystem, &TSystem::Name, &TSystem::Owner>(report.Systems, index.m_systems, index.m_systemsByOwner,
                                                        nullptr);
        byTwo<TShipType, &TShipType::Owner, &TShipType::Name>(report.ShipTypes, index.m_shipTypesByOwner,
                                                              index.m_shipTypes, &index.m_shipTypesByOwnerAndName);
        byOne<TRoute, &TRoute::System>(report.Routes, index.m_routes);
        if (beside.valid())
            beside.get();
    }
};

NameIndex::NameIndex(const Report& report)
{
    NameIndexBuilder::build(*this, report);
}

} // namespace karvel
