/*
 * Packs a text's address and length into one 64-bit word, and copies texts into heap blocks that
 * stay put, so the packed addresses hold while the store lives.
 */
#include "core/model/textref.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace karvel {

TextRef::TextRef(const char* data, std::size_t size)
{
    const auto address = reinterpret_cast<std::uintptr_t>(data);
    if (size > MaxSize || (static_cast<std::uint64_t>(address) & ~PointerMask) != 0)
        throw std::logic_error("a text field must be at most 65535 bytes long and lie in the lower 256 TiB");
    m_bits = static_cast<std::uint64_t>(address) | (static_cast<std::uint64_t>(size) << PointerBits);
}

TextRef TextStore::keep(std::string_view text)
{
    text = text.substr(0, TextRef::MaxSize);
    if (text.empty())
        return {};
    if (text.size() > ChunkSize / 4) {
        // A long text gets a block of its own; the current chunk stays open.
        auto block = std::make_unique<char[]>(text.size());
        std::memcpy(block.get(), text.data(), text.size());
        const TextRef kept(block.get(), text.size());
        // Goes in before the last chunk, because short texts are written to whichever chunk is at
        // the back.
        m_chunks.insert(m_chunks.end() - (m_chunks.empty() ? 0 : 1), std::move(block));
        return kept;
    }
    // m_used starts at ChunkSize, so the first short text opens a chunk even if only long blocks
    // came before.
    if (m_used + text.size() > ChunkSize) {
        m_chunks.push_back(std::make_unique<char[]>(ChunkSize));
        m_used = 0;
    }
    char* const at = m_chunks.back().get() + m_used;
    std::memcpy(at, text.data(), text.size());
    m_used += text.size();
    return TextRef(at, text.size());
}

} // namespace karvel
