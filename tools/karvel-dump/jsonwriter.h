#pragma once
// JSON written as it is walked, laid out as nlohmann::json's dump(2) lays it
// out, byte for byte: two blanks of indentation per level, "key": value, one
// element per line, "{}" and "[]" for empty containers.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace karvel {

/// Where the JSON text goes: a file, written in large pieces, or a string.
class JsonOutput {
public:
    /// Into a file opened by the caller; flush() or the destructor writes
    /// what is left.
    explicit JsonOutput(std::FILE* file);
    /// Into a string, which grows as the text is written.
    explicit JsonOutput(std::string& text);
    ~JsonOutput();
    JsonOutput(const JsonOutput&) = delete;
    JsonOutput& operator=(const JsonOutput&) = delete;

    void append(std::string_view text)
    {
        if (text.empty())
            return;
        if (text.size() > static_cast<std::size_t>(m_end - m_at))
            makeRoom(text.size());
        std::memcpy(m_at, text.data(), text.size());
        m_at += text.size();
    }
    void append(char c)
    {
        if (m_at == m_end)
            makeRoom(1);
        *m_at++ = c;
    }
    /// Writes what is buffered; false when the file could not take it.
    bool flush();

private:
    /// The buffer before a file is written: large, for few writes. A text
    /// is appended to at once, so its buffer need not be.
    static constexpr std::size_t FileBufferSize = 1 << 20;
    static constexpr std::size_t TextBufferSize = 1 << 14;
    /// Flushes, and grows the buffer for a text longer than it.
    void makeRoom(std::size_t size);

    std::FILE* m_file = nullptr;
    std::string* m_text = nullptr;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_capacity = 0;
    std::size_t m_bufferSize = FileBufferSize;
    char* m_at = nullptr;
    char* m_end = nullptr;
    bool m_failed = false;
};

/// Writes one JSON value: objects and arrays are opened and closed around
/// their members, keys precede the values of an object.
class JsonWriter {
public:
    explicit JsonWriter(JsonOutput& out)
        : m_out(out)
    {
    }

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }
    /// The key of the next member of the open object.
    void key(std::string_view name);

    /// A text given as bytes, each byte the character of its code point
    /// (Latin-1), written as UTF-8.
    void latin1(std::string_view bytes);
    /// A text already in UTF-8, written as it is (escaped).
    void utf8(std::string_view text);
    void integer(std::int64_t value);

    /// For the open object: what stands before the value of each member
    /// named, in order, when all of them are written by textMembers.
    std::vector<std::string> memberPrefixes(const std::vector<std::string_view>& names) const;
    /// Writes the open object's members in one go: each prefix (from
    /// memberPrefixes at this depth), then its text, as latin1() writes it.
    void textMembers(const std::vector<std::string>& prefixes, const std::string_view* texts);
    /// A number written as nlohmann::json writes a double.
    void number(double value);
    void boolean(bool value);
    void null();

private:
    void open(char bracket);
    void close(char bracket);
    /// Puts what comes before a value: the separator and indentation inside
    /// an array, nothing after a key.
    void beforeValue();
    void indent();
    std::string indentation(std::size_t depth) const { return std::string(2 * depth, ' '); }

    struct Level {
        bool isObject = false;
        bool empty = true;
    };
    JsonOutput& m_out;
    std::vector<Level> m_levels;
    bool m_afterKey = false;
};

/// Escapes a text into JSON string contents as nlohmann::json does:
/// quote, backslash and the control characters below 0x20 (\b \f \n \r \t,
/// the others as \u00xx); every other byte as it is. With latin1, bytes from
/// 0x80 become the UTF-8 of their code points.
void AppendEscaped(JsonOutput& out, std::string_view bytes, bool latin1);

} // namespace karvel
