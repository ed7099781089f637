#include "core/model/reporttext.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

namespace karvel {

namespace {

bool holdsLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

template <typename Found>
void ReportText::forEachOccurrence(std::string_view needle, std::size_t from, std::size_t to, Found found) const
{
    // The needle is looked for by its rarest byte, judged on the start of the
    // text: memchr finds that byte fast, and only where it stands is the
    // whole needle compared.
    const std::size_t n = needle.size();
    if (n == 0 || to < from || to - from < n)
        return;
    const std::size_t rare = rarestByte(needle);
    const char* const data = m_data;
    const char byte = needle[rare];
    for (std::size_t at = from + rare; at + (n - rare) <= to;) {
        const void* hit = std::memchr(data + at, byte, to - (n - rare) + 1 - at);
        if (!hit)
            return;
        const std::size_t place = static_cast<std::size_t>(static_cast<const char*>(hit) - data);
        const std::size_t start = place - rare;
        if (std::memcmp(data + start, needle.data(), n) == 0 && !found(start))
            return;
        at = place + 1;
    }
}

std::size_t ReportText::rarestByte(std::string_view needle) const
{
    std::size_t rare = 0;
    for (std::size_t j = 1; j < needle.size(); ++j) {
        if (m_frequency[static_cast<unsigned char>(needle[j])] < m_frequency[static_cast<unsigned char>(needle[rare])])
            rare = j;
    }
    return rare;
}

ReportText::ReportText(std::string bytes)
    : m_storage(std::make_shared<Storage>())
{
    m_storage->text = std::move(bytes);
    m_data = m_storage->text.data();
    m_size = m_storage->text.size();
    cutLines();
}

ReportText::ReportText(std::unique_ptr<char[]> buffer, std::size_t size, std::size_t skip)
    : m_storage(std::make_shared<Storage>())
{
    m_storage->buffer = std::move(buffer);
    skip = std::min(skip, size);
    m_data = m_storage->buffer.get() + skip;
    m_size = size - skip;
    cutLines();
}

void ReportText::cutLines()
{
    const char* const data = m_data;
    const std::size_t size = m_size;
    // Every field refers into these bytes; check once that they can be referred to.
    if (size > 0)
        (void)TextRef(data, 0), (void)TextRef(data + size - 1, 0);

    // Byte frequencies choose how texts are searched: of the whole of a
    // small text, of pieces from all over a large one.
    const std::size_t pieces = size <= FrequencySample ? 1 : FrequencyPieces;
    const std::size_t piece = std::min(size, FrequencySample / pieces);
    for (std::size_t k = 0; k < pieces; ++k) {
        const std::size_t from = k * (size - piece) / std::max<std::size_t>(pieces - 1, 1);
        // Eight bytes a step: a quarter of the work of a step a byte.
        std::size_t i = from;
        for (; i + 8 <= from + piece; i += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, data + i, sizeof word);
            for (int byte = 0; byte < 8; ++byte)
                ++m_frequency[(word >> (8 * byte)) & 0xff];
        }
        for (; i < from + piece; ++i)
            ++m_frequency[static_cast<unsigned char>(data[i])];
    }

    // A rough guess keeps the vector from growing many times on big texts.
    m_starts.reserve(size / 48 + 1);
    const bool anyCr = size > 0 && std::memchr(data, '\r', size) != nullptr;
    std::size_t start = 0;
    while (start < size) {
        // memchr finds the next LF quickly; a CR before it ends the line
        // there, and a CR directly followed by an LF is one break.
        const void* lf = std::memchr(data + start, '\n', size - start);
        const std::size_t lfAt = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - data) : size;
        std::size_t next = lf ? lfAt + 1 : size;
        if (anyCr) {
            if (const void* cr = std::memchr(data + start, '\r', lfAt - start)) {
                const auto end = static_cast<std::size_t>(static_cast<const char*>(cr) - data);
                next = (end + 1 < size && data[end + 1] == '\n') ? end + 2 : end + 1;
            }
        }
        m_starts.push_back(static_cast<std::uint32_t>(start));
        start = next;
    }
    m_starts.shrink_to_fit();
}

void ReportText::outside()
{
    throw std::logic_error("a text field must refer into its report's text");
}

TextRef ReportText::keep(std::string_view text)
{
    if (!m_storage)
        m_storage = std::make_shared<Storage>();
    return m_storage->kept.keep(text);
}

std::int32_t ReportText::lineAt(std::size_t offset) const
{
    const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), static_cast<std::uint32_t>(offset));
    return static_cast<std::int32_t>(after - m_starts.begin()) - 1;
}

std::int32_t ReportText::firstLineContaining(std::string_view text, std::int32_t from, std::int32_t to) const
{
    // One search over the bytes of the whole range; a find that lies past a
    // line's first MaxLineLength bytes does not count, and the search goes on.
    if (text.empty() || holdsLineBreak(text))
        return -1;
    from = std::max(from, 0);
    to = std::min(to, lineCount() - 1);
    if (from > to)
        return -1;
    std::int32_t result = -1;
    forEachOccurrence(text, lineStart(from), lineStart(to) + lineLength(to), [&](std::size_t at) {
        const std::int32_t line = lineAt(at);
        const std::size_t visible = std::min<std::size_t>(lineLength(line), MaxLineLength);
        if (at + text.size() > lineStart(line) + visible)
            return true;
        result = line;
        return false;
    });
    return result;
}

std::vector<std::int32_t> ReportText::linesContaining(std::string_view text) const
{
    return std::move(linesContainingEach({text}).front());
}

std::vector<std::int32_t> ReportText::linesContaining(std::string_view text, std::int32_t from, std::int32_t to) const
{
    std::vector<std::int32_t> lines;
    from = std::max(from, 0);
    to = std::min(to, lineCount() - 1);
    if (text.empty() || holdsLineBreak(text) || from > to)
        return lines;
    std::int32_t line = from;
    forEachOccurrence(text, lineStart(from), lineStart(to) + lineLength(to), [&](std::size_t at) {
        while (line + 1 < lineCount() && lineStart(line + 1) <= at)
            ++line;
        const std::size_t visible = std::min<std::size_t>(lineLength(line), MaxLineLength);
        if ((lines.empty() || lines.back() != line) && at + text.size() <= lineStart(line) + visible)
            lines.push_back(line);
        return true;
    });
    return lines;
}

std::vector<std::vector<std::int32_t>> ReportText::linesContainingEach(const std::vector<std::string_view>& texts) const
{
    std::vector<std::vector<std::int32_t>> lines(texts.size());
    std::vector<std::int32_t> cursor(texts.size(), 0);
    // Matches of one text come in ascending order: its cursor moves forward
    // to the line holding each (by search when it lies far ahead).
    const auto record = [&](std::size_t which, std::size_t at) {
        std::int32_t& line = cursor[which];
        std::vector<std::int32_t>& found = lines[which];
        if (line + 1 < lineCount() && lineStart(line + 1) <= at) {
            line = at - lineStart(line + 1) > MaxLineLength ? lineAt(at) : line + 1;
            while (line + 1 < lineCount() && lineStart(line + 1) <= at)
                ++line;
        }
        if (!found.empty() && found.back() == line)
            return;
        const std::size_t visible = std::min<std::size_t>(lineLength(line), MaxLineLength);
        if (at + texts[which].size() <= lineStart(line) + visible)
            found.push_back(line);
    };

    // Texts whose rarest byte is the same are looked for in one pass: at
    // each place of that byte, each of them is compared whole.
    struct Searched {
        std::size_t which;
        std::size_t rare;
    };
    std::array<std::vector<Searched>, 256> byByte;
    for (std::size_t which = 0; which < texts.size(); ++which) {
        const std::string_view text = texts[which];
        if (text.empty() || holdsLineBreak(text) || text.size() > m_size)
            continue;
        const std::size_t rare = rarestByte(text);
        byByte[static_cast<unsigned char>(text[rare])].push_back({which, rare});
    }
    for (std::size_t byte = 0; byte < byByte.size(); ++byte) {
        const std::vector<Searched>& group = byByte[byte];
        if (group.empty())
            continue;
        for (std::size_t at = 0; at < m_size;) {
            const void* hit = std::memchr(m_data + at, static_cast<int>(byte), m_size - at);
            if (!hit)
                break;
            const auto place = static_cast<std::size_t>(static_cast<const char*>(hit) - m_data);
            for (const Searched& searched : group) {
                const std::string_view text = texts[searched.which];
                if (place >= searched.rare && place - searched.rare + text.size() <= m_size
                    && std::memcmp(m_data + place - searched.rare, text.data(), text.size()) == 0)
                    record(searched.which, place - searched.rare);
            }
            at = place + 1;
        }
    }
    return lines;
}

} // namespace karvel
