#include "model/reporttext.h"

#include <cstring>

namespace karvel {

ReportText::ReportText(std::string bytes)
    : m_bytes(std::move(bytes))
{
    const char* const data = m_bytes.data();
    const std::size_t size = m_bytes.size();
    // A rough guess keeps the vectors from growing many times on big texts.
    m_starts.reserve(size / 40 + 1);
    m_lengths.reserve(size / 40 + 1);

    std::size_t start = 0;
    std::size_t i = 0;
    while (i < size) {
        // memchr finds the next LF quickly; a CR before it ends a line too.
        const void* lf = std::memchr(data + i, '\n', size - i);
        const std::size_t lfAt = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - data) : size;
        const void* cr = std::memchr(data + i, '\r', lfAt - i);
        std::size_t end;
        std::size_t next;
        if (cr) {
            end = static_cast<std::size_t>(static_cast<const char*>(cr) - data);
            next = (end + 1 < size && data[end + 1] == '\n') ? end + 2 : end + 1;
        } else if (lf) {
            end = lfAt;
            next = lfAt + 1;
        } else {
            end = size;
            next = size;
        }
        m_starts.push_back(static_cast<std::uint32_t>(start));
        m_lengths.push_back(static_cast<std::uint32_t>(end - start));
        start = next;
        i = next;
    }
}

} // namespace karvel
