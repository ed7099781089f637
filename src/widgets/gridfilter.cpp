#include "widgets/gridfilter.h"

#include "widgets/displaytext.h"

#include <algorithm>
#include <string_view>

namespace karvel {

namespace {

// Cells end with a line feed in the folded block, so that a text without a
// line feed matches inside one cell only.
constexpr char CellEnd = '\n';

void appendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

void appendFolded(std::string& out, const QString& text)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t code = text[i].unicode();
        if (QChar::isHighSurrogate(code) && i + 1 < size && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
            ++i;
        }
        appendUtf8(out, QChar::toCaseFolded(code));
    }
}

/// Appends a cell folded: ASCII bytes one by one, anything else through its
/// display text.
void appendFoldedCell(std::string& out, std::string_view bytes, bool reportIsUtf8)
{
    const std::size_t start = out.size();
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            out.resize(start);
            appendFolded(out, DisplayText(bytes, reportIsUtf8));
            return;
        }
        out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
}

} // namespace

std::string FoldedUtf8(const QString& text)
{
    std::string folded;
    folded.reserve(static_cast<std::size_t>(text.size()));
    appendFolded(folded, text);
    return folded;
}

void GridFilter::forget()
{
    m_folded = false;
    m_texts = {};
    m_starts = {};
    m_lastNeedle.clear();
    m_lastRows = {};
}

void GridFilter::fold(const std::vector<TextRef>& body, int columns, bool reportIsUtf8)
{
    const std::size_t width = static_cast<std::size_t>(std::max(columns, 1));
    const std::size_t rows = columns > 0 ? body.size() / width : 0;
    std::size_t bytes = 0;
    for (const TextRef cell : body)
        bytes += cell.size() + 1;
    m_texts.clear();
    m_texts.reserve(bytes);
    m_starts.assign(rows + 1, 0);
    for (std::size_t row = 0; row < rows; ++row) {
        m_starts[row] = m_texts.size();
        for (std::size_t column = 0; column < width; ++column) {
            appendFoldedCell(m_texts, body[row * width + column], reportIsUtf8);
            m_texts.push_back(CellEnd);
        }
    }
    m_starts[rows] = m_texts.size();
    m_folded = true;
}

std::vector<std::uint8_t> GridFilter::rowsHolding(const QString& text, const std::vector<TextRef>& body, int columns,
                                                  bool reportIsUtf8)
{
    const std::size_t width = static_cast<std::size_t>(std::max(columns, 1));
    const std::size_t rows = columns > 0 ? body.size() / width : 0;
    if (text.isEmpty())
        return std::vector<std::uint8_t>(rows, 1);

    const std::string needle = FoldedUtf8(text);
    if (needle.find(CellEnd) != std::string::npos) {
        // A text with a line feed: cell by cell.
        std::vector<std::uint8_t> holding(rows, 0);
        for (std::size_t row = 0; row < rows; ++row) {
            for (std::size_t column = 0; column < width && !holding[row]; ++column) {
                if (DisplayText(body[row * width + column], reportIsUtf8).contains(text, Qt::CaseInsensitive))
                    holding[row] = 1;
            }
        }
        return holding;
    }

    if (!m_folded)
        fold(body, columns, reportIsUtf8);
    const std::string_view texts(m_texts);
    std::vector<std::uint8_t> holding(rows, 0);
    const bool narrowing =
        !m_lastNeedle.empty() && m_lastRows.size() == rows && needle.find(m_lastNeedle) != std::string::npos;
    if (narrowing) {
        // Only the rows that held the previous text can hold this one.
        for (std::size_t row = 0; row < rows; ++row) {
            if (m_lastRows[row]) {
                const std::string_view cells = texts.substr(m_starts[row], m_starts[row + 1] - m_starts[row]);
                holding[row] = cells.find(needle) != std::string_view::npos ? 1 : 0;
            }
        }
    } else {
        std::size_t row = 0;
        for (std::size_t at = texts.find(needle); at != std::string_view::npos; at = texts.find(needle, at)) {
            // The row that holds the match: rows lie in order in the block.
            row = static_cast<std::size_t>(
                      std::upper_bound(m_starts.begin() + static_cast<std::ptrdiff_t>(row), m_starts.end(), at)
                      - m_starts.begin())
                - 1;
            holding[row] = 1;
            at = m_starts[row + 1];
        }
    }
    m_lastNeedle = needle;
    m_lastRows = holding;
    return holding;
}

} // namespace karvel
