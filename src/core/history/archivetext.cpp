/*
 * Gives each text of an archive a 32-bit id, so that equal texts can be told by comparing ids. A
 * short text of number characters is written into the id itself, with the top bit set; other texts
 * go one after the other into a byte string, and their id is their index. Interning and finding
 * both try the packed form first and then probe a hash table of indexes, which doubles before it
 * gets more than half full. Reading a text back looks at the top bit to choose between unpacking
 * and the byte string.
 */
#include "core/history/archivetext.h"

#include <array>
#include <cstring>
#include <stdexcept>

namespace karvel {

namespace {

// A character's place here is its code in packed ids, 0 to 14, which leaves 15 free to mark the
// rest.
constexpr std::string_view PackedCharacters = "0123456789.-+eE";
// Seven codes of 4 bits fill bits 0 to 27, the length takes bits 28 to 30, and the flag bit 31.
constexpr std::size_t MostPacked = 7;
constexpr std::uint32_t PackedFlag = 0x80000000u;
constexpr int LengthShift = 28;
/// Pooled texts are numbered below the flag.
constexpr std::size_t MostPooled = PackedFlag - 1;

/// Each byte's code in a packed id, or 15 for a byte that cannot be packed.
constexpr std::array<std::uint8_t, 256> PackedCodes = [] {
    std::array<std::uint8_t, 256> codes{};
    codes.fill(15);
    for (std::size_t i = 0; i < PackedCharacters.size(); ++i)
        codes[static_cast<unsigned char>(PackedCharacters[i])] = static_cast<std::uint8_t>(i);
    return codes;
}();

} // namespace

std::uint64_t TextPool::Hash(std::string_view text)
{
    const auto load = [](const char* at, std::size_t bytes) {
        std::uint64_t word = 0;
        std::memcpy(&word, at, bytes);
        return word;
    };
    const char* at = text.data();
    const std::size_t size = text.size();
    // The size goes into the start value, since the overlapping reads below can give texts of
    // different lengths the same words.
    std::uint64_t hash = 0x9E3779B97F4A7C15ULL ^ size;
    std::uint64_t last = 0;
    if (size >= 8) {
        // Stops short of the last word, which is read below: 20 bytes are read at 0, 8 and then
        // 12, and 16 bytes at 0 and 8.
        for (std::size_t i = 0; i + 8 < size; i += 8) {
            hash = (hash ^ load(at + i, 8)) * 0xBF58476D1CE4E5B9ULL;
            hash ^= hash >> 31;
        }
        // The last eight bytes, overlapping the words before them.
        last = load(at + size - 8, 8);
    } else if (size >= 4) {
        last = load(at, 4) | load(at + size - 4, 4) << 32;
    } else if (size > 0) {
        // First, middle and last byte cover all of a text of 1 to 3 bytes, some of them twice.
        last = static_cast<unsigned char>(at[0])
            | static_cast<std::uint64_t>(static_cast<unsigned char>(at[size / 2])) << 8
            | static_cast<std::uint64_t>(static_cast<unsigned char>(at[size - 1])) << 16;
    }
    hash = (hash ^ last) * 0x94D049BB133111EBULL;
    hash ^= hash >> 29;
    hash *= 0xD6E8FEB86659FD93ULL;
    return hash ^ (hash >> 32);
}

// A packed id has the flag set, so 0 is free to mean that the text does not fit. "-3" has length 2
// and codes 11 and 3, which gives 0xA000003B.
TextId TextPool::Packed(std::string_view text)
{
    if (text.size() > MostPacked)
        return 0;
    std::uint32_t id = PackedFlag | static_cast<std::uint32_t>(text.size()) << LengthShift;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::uint8_t code = PackedCodes[static_cast<unsigned char>(text[i])];
        if (code > 14)
            return 0;
        id |= static_cast<std::uint32_t>(code) << (4 * i);
    }
    return id;
}

TextId TextPool::intern(std::string_view text)
{
    if (const TextId packed = Packed(text))
        return packed;
    return intern(text, Hash(text));
}

// The hash must be the one Hash() gives, because grow() computes it anew from the stored bytes and
// would otherwise file the text elsewhere.
TextId TextPool::intern(std::string_view text, std::uint64_t hash)
{
    if (const TextId packed = Packed(text))
        return packed;
    // Done before probing, as growing moves the slots. At least half of them stay free, so the
    // probe meets a free slot and ends.
    if (2 * (m_starts.size() + 1) > m_slots.size())
        grow();
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = static_cast<std::size_t>(hash) & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t entry = m_slots[slot];
        if (entry == 0) {
            if (m_starts.size() >= MostPooled)
                throw std::length_error("too many texts for one archive");
            const auto index = static_cast<std::uint32_t>(m_starts.size());
            // The start is taken before the bytes are appended; it also marks the end of the text
            // before.
            m_starts.push_back(m_bytes.size());
            m_bytes.append(text);
            m_slots[slot] = index + 1;
            return index;
        }
        // Different texts can share a slot, so the bytes decide.
        if (stored(entry - 1) == text)
            return entry - 1;
    }
}

std::optional<TextId> TextPool::find(std::string_view text) const
{
    if (const TextId packed = Packed(text))
        return packed;
    return find(text, Hash(text));
}

std::optional<TextId> TextPool::find(std::string_view text, std::uint64_t hash) const
{
    if (const TextId packed = Packed(text))
        return packed;
    // An empty table would make the mask wrap round to all ones.
    if (m_slots.empty())
        return std::nullopt;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = static_cast<std::size_t>(hash) & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t entry = m_slots[slot];
        if (entry == 0)
            return std::nullopt;
        if (stored(entry - 1) == text)
            return entry - 1;
    }
}

void TextPool::prefetch(std::uint64_t hash) const
{
    if (!m_slots.empty())
        __builtin_prefetch(&m_slots[static_cast<std::size_t>(hash) & (m_slots.size() - 1)]);
}

void TextPool::prefetchText(std::uint64_t hash) const
{
    if (m_slots.empty())
        return;
    // Looks at the first slot alone, without comparing; a text further along the probe is not
    // fetched.
    if (const std::uint32_t entry = m_slots[static_cast<std::size_t>(hash) & (m_slots.size() - 1)])
        __builtin_prefetch(m_bytes.data() + m_starts[entry - 1]);
}

ArchiveText TextPool::text(TextId id) const
{
    ArchiveText text;
    if (id & PackedFlag) {
        // The mask drops the flag, which the shift leaves as bit 3.
        text.m_size = static_cast<std::uint8_t>((id >> LengthShift) & 7);
        for (std::size_t i = 0; i < text.m_size; ++i)
            text.m_chars[i] = PackedCharacters[(id >> (4 * i)) & 15];
    } else {
        text.m_pooled = true;
        text.m_text = stored(id);
    }
    return text;
}

std::size_t TextPool::memoryUsed() const
{
    return m_bytes.capacity() + m_starts.capacity() * sizeof(std::uint64_t)
        + m_slots.capacity() * sizeof(std::uint32_t);
}

void TextPool::grow()
{
    std::vector<std::uint32_t> slots(m_slots.empty() ? 1024 : 2 * m_slots.size(), 0);
    const std::size_t mask = slots.size() - 1;
    for (std::uint32_t index = 0; index < m_starts.size(); ++index) {
        // Slots keep no hashes, so each is computed again. The stored texts all differ, so the
        // first free slot will do without comparing.
        std::size_t slot = static_cast<std::size_t>(Hash(stored(index))) & mask;
        while (slots[slot] != 0)
            slot = (slot + 1) & mask;
        slots[slot] = index + 1;
    }
    m_slots = std::move(slots);
}

} // namespace karvel
