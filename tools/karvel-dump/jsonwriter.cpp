/*
 * Formats JSON as the calls come in, in two layers: JsonWriter places separators, indentation and
 * quotes, and JsonOutput gathers the bytes in a buffer that it empties into a file or a string.
 * Keys, values and opening brackets pass through beforeValue, which puts the line break and comma
 * in front; textMembers bypasses it with prepared prefixes. The caller keeps the grammar: a key
 * needs one value after it and an opened level its matching close, as nothing here checks this.
 */
#include "jsonwriter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>

namespace karvel {

JsonOutput::JsonOutput(std::FILE* file)
    : m_file(file)
{
    makeRoom(0);
}

JsonOutput::JsonOutput(std::string& text)
    : m_text(&text)
    , m_bufferSize(TextBufferSize)
{
    makeRoom(0);
}

JsonOutput::~JsonOutput()
{
    flush();
}

bool JsonOutput::flush()
{
    const std::size_t used = static_cast<std::size_t>(m_at - m_buffer.get());
    // A failed file write is remembered and later bytes are dropped, yet m_at returns to the start
    // so that appending can go on. The destructor ignores the result, so a caller who needs it
    // must flush first.
    if (m_text)
        m_text->append(m_buffer.get(), used);
    else if (m_file && used > 0 && !m_failed)
        m_failed = std::fwrite(m_buffer.get(), 1, used, m_file) != used;
    m_at = m_buffer.get();
    return !m_failed;
}

void JsonOutput::makeRoom(std::size_t size)
{
    // Pending bytes leave first, because replacing the buffer would lose them. It is replaced when
    // too small for size, so at least size bytes are free afterwards.
    if (m_buffer)
        flush();
    if (!m_buffer || size > m_capacity) {
        m_capacity = std::max(m_bufferSize, size);
        m_buffer = std::make_unique_for_overwrite<char[]>(m_capacity);
    }
    m_at = m_buffer.get();
    m_end = m_at + m_capacity;
}

namespace {

/// Which ASCII bytes are written as they are (no escape).
constexpr std::array<bool, 128> PlainAscii = [] {
    std::array<bool, 128> plain{};
    for (int c = 0x20; c < 0x80; ++c)
        plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

} // namespace

void AppendEscaped(JsonOutput& out, std::string_view bytes, bool latin1)
{
    static const char* const hex = "0123456789abcdef";
    std::size_t plainFrom = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        // Plain bytes are gathered into a run from plainFrom and written together: for a"b the run
        // a goes out, then the escaped quote, and b after the loop. Without latin1, bytes from
        // 0x80 up count as plain, so the text must already be UTF-8.
        if (c < 0x80 ? PlainAscii[c] : !latin1)
            continue;
        out.append(bytes.substr(plainFrom, i - plainFrom));
        plainFrom = i + 1;
        if (c >= 0x80) {
            out.append(static_cast<char>(0xC0 | (c >> 6)));
            out.append(static_cast<char>(0x80 | (c & 0x3F)));
            continue;
        }
        switch (c) {
        case '"':
            out.append(std::string_view("\\\""));
            break;
        case '\\':
            out.append(std::string_view("\\\\"));
            break;
        case '\b':
            out.append(std::string_view("\\b"));
            break;
        case '\f':
            out.append(std::string_view("\\f"));
            break;
        case '\n':
            out.append(std::string_view("\\n"));
            break;
        case '\r':
            out.append(std::string_view("\\r"));
            break;
        case '\t':
            out.append(std::string_view("\\t"));
            break;
        default: {
            const char escaped[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
            out.append(std::string_view(escaped, sizeof escaped));
        }
        }
    }
    out.append(bytes.substr(plainFrom));
}

void JsonWriter::indent()
{
    static const std::string blanks(256, ' ');
    std::size_t width = 2 * m_levels.size();
    while (width > blanks.size()) {
        m_out.append(blanks);
        width -= blanks.size();
    }
    m_out.append(std::string_view(blanks).substr(0, width));
}

void JsonWriter::beforeValue()
{
    // A value stays on the line of its key, for which key() has already written the separator.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_levels.empty())
        return;
    Level& level = m_levels.back();
    m_out.append(level.empty ? '\n' : ',');
    if (!level.empty)
        m_out.append('\n');
    level.empty = false;
    indent();
}

void JsonWriter::open(char bracket)
{
    beforeValue();
    m_out.append(bracket);
    m_levels.push_back({bracket == '{', true});
}

void JsonWriter::close(char bracket)
{
    const bool empty = m_levels.back().empty;
    // The level is popped before indent(), so the bracket lines up with the line that opened it.
    // An empty level closes at once, as [] or {}.
    m_levels.pop_back();
    if (!empty) {
        m_out.append('\n');
        indent();
    }
    m_out.append(bracket);
}

void JsonWriter::key(std::string_view name)
{
    beforeValue();
    m_out.append('"');
    AppendEscaped(m_out, name, false);
    m_out.append(std::string_view("\": "));
    m_afterKey = true;
}

std::vector<std::string> JsonWriter::memberPrefixes(const std::vector<std::string_view>& names) const
{
    std::vector<std::string> prefixes;
    std::string escaped;
    for (std::size_t i = 0; i < names.size(); ++i) {
        escaped.clear();
        {
            JsonOutput out(escaped);
            AppendEscaped(out, names[i], false);
        }
        // The first prefix has no comma, so the set fits an object without members yet, at this
        // depth. A prefix ends with the opening quote of its value.
        prefixes.push_back((i == 0 ? "\n" : ",\n") + indentation(m_levels.size()) + "\"" + escaped + "\": \"");
    }
    return prefixes;
}

void JsonWriter::textMembers(const std::vector<std::string>& prefixes, const std::string_view* texts)
{
    for (std::size_t i = 0; i < prefixes.size(); ++i) {
        m_out.append(prefixes[i]);
        AppendEscaped(m_out, texts[i], true);
        m_out.append('"');
    }
    // These members did not pass beforeValue, so the level is marked here; otherwise close() would
    // leave the brace on the last member's line and a further key would lack its comma.
    if (!prefixes.empty())
        m_levels.back().empty = false;
}

void JsonWriter::latin1(std::string_view bytes)
{
    beforeValue();
    m_out.append('"');
    AppendEscaped(m_out, bytes, true);
    m_out.append('"');
}

void JsonWriter::utf8(std::string_view text)
{
    beforeValue();
    m_out.append('"');
    AppendEscaped(m_out, text, false);
    m_out.append('"');
}

void JsonWriter::integer(std::int64_t value)
{
    beforeValue();
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    m_out.append(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void JsonWriter::number(double value)
{
    beforeValue();
    // Doubles are few (the map size); nlohmann::json formats them, so they
    // read as it writes them.
    m_out.append(nlohmann::json(value).dump());
}

void JsonWriter::boolean(bool value)
{
    beforeValue();
    m_out.append(value ? std::string_view("true") : std::string_view("false"));
}

void JsonWriter::null()
{
    beforeValue();
    m_out.append(std::string_view("null"));
}

} // namespace karvel
