#pragma once
// A table that numbers equal items alike: each item is stored once and
// known by its index from then on.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace karvel {

/// Items stored once each, numbered from 0 in the order first seen. Item is
/// a small value with == and a member hash(). Not safe for several threads
/// at once while it changes; reading from several threads is.
template <typename Item>
class Interner {
public:
    /// The number of item, stored when it is new.
    std::uint32_t intern(const Item& item) { return intern(item, item.hash()); }
    /// The same, with item.hash() already known.
    std::uint32_t intern(const Item& item, std::uint64_t hash)
    {
        if (2 * (m_size + 1) > m_slots.size())
            grow();
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t slot = static_cast<std::size_t>(hash) & mask;; slot = (slot + 1) & mask) {
            const std::uint32_t entry = m_slots[slot];
            if (entry == 0) {
                if (m_size >= MostItems)
                    throw std::length_error("too many items for one archive");
                if (m_size % BlockItems == 0) {
                    m_blocks.push_back(std::make_unique<Item[]>(BlockItems));
                }
                m_blocks.back()[m_size % BlockItems] = item;
                ++m_size;
                m_slots[slot] = static_cast<std::uint32_t>(m_size);
                return static_cast<std::uint32_t>(m_size - 1);
            }
            if ((*this)[entry - 1] == item)
                return entry - 1;
        }
    }

    /// The number of item, with item.hash() known, without storing it;
    /// NotFound when the table does not hold it.
    std::uint32_t find(const Item& item, std::uint64_t hash) const
    {
        if (m_slots.empty())
            return NotFound;
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t slot = static_cast<std::size_t>(hash) & mask;; slot = (slot + 1) & mask) {
            const std::uint32_t entry = m_slots[slot];
            if (entry == 0)
                return NotFound;
            if ((*this)[entry - 1] == item)
                return entry - 1;
        }
    }
    static constexpr std::uint32_t NotFound = 0xFFFFFFFFu;

    /// Asks for the memory that a look-up of that hash reads first, so that
    /// it is at hand when the look-up comes.
    void prefetch(std::uint64_t hash) const
    {
        if (!m_slots.empty())
            __builtin_prefetch(&m_slots[static_cast<std::size_t>(hash) & (m_slots.size() - 1)]);
    }
    /// Asks for the item that a look-up of that hash compares first (best
    /// once prefetch() of the hash has brought its slot).
    void prefetchItem(std::uint64_t hash) const
    {
        if (m_slots.empty())
            return;
        if (const std::uint32_t entry = m_slots[static_cast<std::size_t>(hash) & (m_slots.size() - 1)])
            __builtin_prefetch(&(*this)[entry - 1]);
    }

    const Item& operator[](std::uint32_t index) const { return m_blocks[index / BlockItems][index % BlockItems]; }
    std::size_t size() const { return m_size; }
    /// Bytes of memory the table holds.
    std::size_t memoryUsed() const
    {
        return m_blocks.size() * (BlockItems * sizeof(Item) + sizeof(m_blocks[0]))
            + m_slots.capacity() * sizeof(std::uint32_t);
    }

private:
    static constexpr std::size_t MostItems = 0xFFFFFFFEu;
    /// Items are kept in blocks of this many, which never move: the table
    /// grows without copying them, and without twice the room for a while.
    static constexpr std::size_t BlockItems = 4096;

    // No variable here is named as Qt's keywords, which Qt's headers define.
    void grow()
    {
        std::vector<std::uint32_t> grown(m_slots.empty() ? 1024 : 2 * m_slots.size(), 0);
        const std::size_t mask = grown.size() - 1;
        for (std::size_t i = 0; i < m_size; ++i) {
            std::size_t slot = static_cast<std::size_t>((*this)[static_cast<std::uint32_t>(i)].hash()) & mask;
            while (grown[slot] != 0)
                slot = (slot + 1) & mask;
            grown[slot] = static_cast<std::uint32_t>(i + 1);
        }
        m_slots = std::move(grown);
    }

    std::vector<std::unique_ptr<Item[]>> m_blocks;
    std::size_t m_size = 0;
    /// Open addressing: an item's index plus 1, 0 for a free slot; the
    /// number of slots is a power of two.
    std::vector<std::uint32_t> m_slots;
};

} // namespace karvel
