#pragma once
// Where the records of each name stand in a report's lists, found without
// walking the lists: for each list and each field (or pair of fields) that
// records are looked up by, the indices of the records that bear each text.

#include "core/model/records.h"
#include "core/model/report.h"
#include "core/model/textref.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace karvel {

/// The records of one list by a key of Width texts (a name; an owner and a
/// name): for each key, the indices of the records that bear it, in list
/// order. Keys are compared as the report's bytes, exactly: with their case,
/// every byte counts (a trailing blank, a zero byte), and the empty text is
/// a key like any other. The keys are numbered in the order they first occur
/// in the list. It refers to its report's records and texts, and is valid as
/// long as the report lives (also when the report is moved) and its lists
/// stay as they are; it only reads, so any thread may ask it.
template <std::size_t Width>
class RecordKeys {
public:
    using Key = std::array<std::string_view, Width>;

    /// Every record that bears the key, in list order (a grid's rows); empty
    /// when none does.
    std::span<const std::uint32_t> records(const Key& key) const;
    /// The last record that bears the key (the one whose texts stand in
    /// labels); none when none does.
    std::optional<std::size_t> last(const Key& key) const;
    /// The n-th record (from 0) that bears the key (what the n-th selector
    /// entry of a name stands for); none when fewer do.
    std::optional<std::size_t> nth(std::size_t n, const Key& key) const;

    /// The same, with the key's texts one by one: records(name),
    /// records(owner, name), nth(n, name).
    template <std::convertible_to<std::string_view>... Texts>
    requires(sizeof...(Texts) == Width) std::span<const std::uint32_t> records(const Texts&... texts)
    const { return records(Key{std::string_view(texts)...}); }
    template <std::convertible_to<std::string_view>... Texts>
    requires(sizeof...(Texts) == Width) std::optional<std::size_t> last(const Texts&... texts)
    const { return last(Key{std::string_view(texts)...}); }
    template <std::convertible_to<std::string_view>... Texts>
    requires(sizeof...(Texts) == Width) std::optional<std::size_t> nth(std::size_t n, const Texts&... texts)
    const { return nth(n, Key{std::string_view(texts)...}); }

    /// How many different keys the records bear.
    std::size_t keyCount() const { return m_keyCount; }
    /// The number of the key, counted in the order the keys first occur in
    /// the list; none when no record bears it.
    std::optional<std::size_t> find(const Key& key) const;
    /// The texts of key number k, as its first record holds them.
    std::array<TextRef, Width> key(std::size_t k) const { return m_textsOf(m_list, recordsOf(k).front()); }
    /// The records of key number k, in list order.
    std::span<const std::uint32_t> recordsOf(std::size_t k) const
    {
        const std::span<const std::uint32_t> all(m_records);
        return m_starts.empty() ? all.subspan(k, 1) : all.subspan(m_starts[k], m_starts[k + 1] - m_starts[k]);
    }

private:
    friend struct NameIndexBuilder;
    static constexpr std::uint32_t None = 0xFFFFFFFF;
    /// The key texts of a record of the list.
    using TextsOf = std::array<TextRef, Width> (*)(const void* list, std::size_t record);

    /// Whether a slot holds a key of this hash: its bits above the key's
    /// number are bits of the hash (none when the numbers take all 32).
    bool mayHold(std::uint32_t slot, std::uint32_t hash) const;

    /// Open addressing by the keys' hashes, one 32-bit slot a key and a
    /// quarter more (None where empty); a slot holds the key's number and,
    /// in the bits above it, a part of its hash, so that a probe rarely
    /// looks at the texts of another key.
    std::vector<std::uint32_t> m_slots;
    std::vector<std::uint32_t> m_starts;  ///< where each key's records start, one more at the end;
                                          ///< empty when every key has one record (key k is record k)
    std::vector<std::uint32_t> m_records; ///< record indices, key after key, each key's in list order
    std::size_t m_keyCount = 0;
    int m_keyBits = 0;            ///< the bits of a slot that hold the key's number
    const void* m_list = nullptr; ///< the records of the list, read through m_textsOf
    TextsOf m_textsOf = nullptr;
};

extern template class RecordKeys<1>;
extern template class RecordKeys<2>;

/// Every look-up by name that the viewer makes in one report: each answers
/// as a walk over the whole list comparing the report's bytes would, with
/// the records of a name in list order (so the last of them stands in
/// labels, every one gets a grid row, and the n-th selector entry of a name
/// stands for its n-th record). Built once per report, in one pass over
/// each list; it holds record indices (about 4 bytes a record and 9 a key)
/// and reads the keys' texts in the report's own records, copying none.
/// Valid as long as its report lives (also when the report is moved); only
/// reads, so any thread may build it or ask it while nothing changes the
/// report.
class NameIndex {
public:
    /// The index of a report with no records: every look-up finds none.
    NameIndex() = default;
    /// Throws std::length_error for a list of 2^32 - 1 records or more.
    explicit NameIndex(const Report& report);

    /// Empires by Name.
    const RecordKeys<1>& empires() const { return m_empires; }
    /// Systems by Name (a system known by position and seen in a block of
    /// its own has two records).
    const RecordKeys<1>& systems() const { return m_systems; }
    /// Systems by Owner (an empire's systems, "Uninhabited" and "Unknown" among the owners).
    const RecordKeys<1>& systemsByOwner() const { return m_systemsByOwner; }
    /// Ship types by Name (two races may have designs of one name).
    const RecordKeys<1>& shipTypes() const { return m_shipTypes; }
    /// Ship types by Owner.
    const RecordKeys<1>& shipTypesByOwner() const { return m_shipTypesByOwner; }
    /// Ship types by Owner and Name (a design of one race).
    const RecordKeys<2>& shipTypesByOwnerAndName() const { return m_shipTypesByOwnerAndName; }
    /// Routes by System.
    const RecordKeys<1>& routes() const { return m_routes; }
    /// Groups by Owner.
    const RecordKeys<1>& groupsByOwner() const { return m_groupsByOwner; }
    /// Groups by Location.
    const RecordKeys<1>& groupsByLocation() const { return m_groupsByLocation; }
    /// Groups by Location and Owner (one owner's ships at one place).
    const RecordKeys<2>& groupsByLocationAndOwner() const { return m_groupsByLocationAndOwner; }

private:
    friend struct NameIndexBuilder;
    RecordKeys<1> m_empires;
    RecordKeys<1> m_systems;
    RecordKeys<1> m_systemsByOwner;
    RecordKeys<1> m_shipTypes;
    RecordKeys<1> m_shipTypesByOwner;
    RecordKeys<2> m_shipTypesByOwnerAndName;
    RecordKeys<1> m_routes;
    RecordKeys<1> m_groupsByOwner;
    RecordKeys<1> m_groupsByLocation;
    RecordKeys<2> m_groupsByLocationAndOwner;
};

} // namespace karvel
