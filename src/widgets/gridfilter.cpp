/*
 * Answers which rows hold a text by searching case-folded UTF-8 copies of the cells. fold() splits
 * the body into pieces that foldRows() fills, either on a thread started by prepare() or within
 * the first search that needs them. rowsHolding() collects a pending fold through settle(), then
 * searches the pieces and remembers its needle and result to narrow the next search. These all
 * belong to one body, so forget() must come before another body is used.
 */
#include "widgets/gridfilter.h"

#include "session/displaytext.h"

#include <algorithm>
#include <array>
#include <future>
#include <string_view>
#include <thread>

namespace karvel {

namespace {

// Cells end with a line feed in the folded block, so that a text without a
// line feed matches inside one cell only.
constexpr char CellEnd = '\n';

// Encodes one code point in one to four bytes: U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 =
// 0xA9.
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
        // A surrogate pair is joined and folded as one code point. An unpaired surrogate is
        // encoded by itself, in the needle as in the cells, so the two still compare equal.
        if (QChar::isHighSurrogate(code) && i + 1 < size && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
            ++i;
        }
        appendUtf8(out, QChar::toCaseFolded(code));
    }
}

/// ASCII bytes in lower case (the bytes from 0x80 stay as they are).
constexpr std::array<char, 256> LowerAscii = [] {
    std::array<char, 256> lower{};
    for (int byte = 0; byte < 256; ++byte)
        lower[static_cast<std::size_t>(byte)] = static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte);
    return lower;
}();

} // namespace

std::string FoldedUtf8(const QString& text)
{
    std::string folded;
    folded.reserve(static_cast<std::size_t>(text.size()));
    appendFolded(folded, text);
    return folded;
}

GridFilter::~GridFilter()
{
    settle();
}

void GridFilter::prepare(std::shared_ptr<const GridCells> body, bool reportIsUtf8)
{
    // A fold that is done or under way is kept, whatever body is passed.
    if (m_folded || m_folding.valid() || !body)
        return;
    // The task owns a reference to the body and calls a static function, so it touches no member
    // of the filter; its result arrives through the future alone.
    m_folding =
        std::async(std::launch::async, [body = std::move(body), reportIsUtf8] { return fold(*body, reportIsUtf8); });
}

void GridFilter::settle()
{
    // get() leaves the future invalid, so a further call does nothing until prepare() starts
    // another fold.
    if (m_folding.valid())
        m_folded = m_folding.get();
}

void GridFilter::forget()
{
    settle();
    m_folded.reset();
    m_lastNeedle.clear();
    // Assigning a new vector, unlike clear(), gives the memory back, which rowBytes() reports by
    // capacity.
    m_lastRows = std::vector<std::uint8_t>();
}

std::size_t GridFilter::foldedBytes() const
{
    std::size_t total = 0;
    // A fold still under way is not counted until settle() has collected it.
    if (m_folded) {
        for (const Piece& piece : m_folded->pieces)
            total += piece.texts.capacity() + piece.starts.capacity() * sizeof(std::size_t);
    }
    return total;
}

GridFilter::Piece GridFilter::foldRows(const GridCells& body, bool reportIsUtf8, std::size_t first, std::size_t end)
{
    Piece piece;
    piece.firstRow = first;
    const std::size_t width = body.columns();
    std::vector<TextRef> cells(width);
    // The first pass adds up the cells' bytes plus one CellEnd each, which is the exact size when
    // every cell is ASCII.
    std::size_t bytes = 0;
    for (std::size_t row = first; row < end; ++row) {
        body.rowCells(row, cells.data());
        for (const TextRef cell : cells)
            bytes += cell.size() + 1;
    }
    // ASCII cells are folded in place byte by byte; any other cell through
    // its display text, which may take more room.
    std::string& texts = piece.texts;
    texts.resize(bytes);
    // One entry more than there are rows, so that the last row's end can be read like any other
    // row's.
    piece.starts.resize(end - first + 1);
    std::size_t at = 0;
    std::string other;
    for (std::size_t row = first; row < end; ++row) {
        piece.starts[row - first] = at;
        body.rowCells(row, cells.data());
        for (const TextRef cell : cells) {
            const char* from = cell.data();
            const std::size_t size = cell.size();
            // Needed once earlier cells have grown in folding, such as a one-byte Latin-1 letter
            // that takes two bytes in UTF-8. The pointer below is taken afterwards because
            // resizing may move the block.
            if (at + size + 1 > texts.size())
                texts.resize(texts.size() + texts.size() / 2 + size + 1);
            char* to = texts.data() + at;
            unsigned char seen = 0;
            for (std::size_t i = 0; i < size; ++i) {
                const auto byte = static_cast<unsigned char>(from[i]);
                // Gathers the bits of all bytes, so a value from 0x80 up means that at least one
                // byte was not ASCII.
                seen |= byte;
                to[i] = LowerAscii[byte];
            }
            if (seen < 0x80) {
                at += size;
            } else {
                // The position has not advanced, so the display text's folding overwrites the
                // bytes just written for this cell.
                other.clear();
                appendFolded(other, DisplayText(cell, reportIsUtf8));
                if (at + other.size() + 1 > texts.size())
                    texts.resize(texts.size() + texts.size() / 2 + other.size() + 1);
                std::copy(other.begin(), other.end(), texts.begin() + static_cast<std::ptrdiff_t>(at));
                at += other.size();
            }
            texts[at++] = CellEnd;
        }
    }
    texts.resize(at);
    piece.starts[end - first] = at;
    return piece;
}

GridFilter::Folded GridFilter::fold(const GridCells& body, bool reportIsUtf8)
{
    // A body without columns counts as having no rows, as in rowsHolding().
    const std::size_t rows = body.columns() > 0 ? body.rows() : 0;
    // Large grids are folded in pieces side by side.
    constexpr std::size_t RowsAlone = 16384;
    const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
    const std::size_t count = rows < RowsAlone ? 1 : threads;
    Folded folded;
    // Rounded up so that the pieces cover every row: 20000 rows on 4 threads give 5000 each. At
    // least 1, because the loop below steps by it and rowsHolding() divides by it.
    folded.pieceRows = std::max<std::size_t>(1, (rows + count - 1) / count);
    std::vector<std::future<Piece>> others;
    for (std::size_t first = folded.pieceRows; first < rows; first += folded.pieceRows) {
        const std::size_t end = std::min(rows, first + folded.pieceRows);
        others.push_back(std::async(std::launch::async, [&body, reportIsUtf8, first, end] {
            return foldRows(body, reportIsUtf8, first, end);
        }));
    }
    // The calling thread folds the first piece itself; the others are collected in row order, so
    // that row / pieceRows is the index of a row's piece.
    folded.pieces.push_back(foldRows(body, reportIsUtf8, 0, std::min(rows, folded.pieceRows)));
    for (std::future<Piece>& piece : others)
        folded.pieces.push_back(piece.get());
    return folded;
}

std::vector<std::uint8_t> GridFilter::rowsHolding(const QString& text, const GridCells& body, bool reportIsUtf8)
{
    const std::size_t width = body.columns();
    const std::size_t rows = width > 0 ? body.rows() : 0;
    if (text.isEmpty())
        return std::vector<std::uint8_t>(rows, 1);

    const std::string needle = FoldedUtf8(text);
    // The folded block cannot answer this: cells "ab" and "cd" lie there as "ab\ncd\n", where
    // "b\nc" would match across two cells. This path leaves the remembered search untouched.
    if (needle.find(CellEnd) != std::string::npos) {
        // A text with a line feed: cell by cell.
        std::vector<std::uint8_t> holding(rows, 0);
        for (std::size_t row = 0; row < rows; ++row) {
            for (std::size_t column = 0; column < width && !holding[row]; ++column) {
                if (DisplayText(body.cell(row, column), reportIsUtf8).contains(text, Qt::CaseInsensitive))
                    holding[row] = 1;
            }
        }
        return holding;
    }

    // Comes before the check so that a fold begun by prepare() is used instead of making a second
    // one.
    settle();
    if (!m_folded)
        m_folded = fold(body, reportIsUtf8);
    const Folded& folded = *m_folded;
    std::vector<std::uint8_t> holding(rows, 0);
    // After "bel", a search for "belv" can narrow, since a cell with the longer text also holds
    // the shorter one. The size check keeps the row index within m_lastRows.
    const bool narrowing =
        !m_lastNeedle.empty() && m_lastRows.size() == rows && needle.find(m_lastNeedle) != std::string::npos;
    if (narrowing) {
        // Only the rows that held the previous text can hold this one.
        for (std::size_t row = 0; row < rows; ++row) {
            if (!m_lastRows[row])
                continue;
            const Piece& piece = folded.pieces[row / folded.pieceRows];
            const std::size_t local = row - piece.firstRow;
            const std::string_view cells =
                std::string_view(piece.texts)
                    .substr(piece.starts[local], piece.starts[local + 1] - piece.starts[local]);
            holding[row] = cells.find(needle) != std::string_view::npos ? 1 : 0;
        }
    } else {
        for (const Piece& piece : folded.pieces) {
            const std::string_view texts(piece.texts);
            std::size_t local = 0;
            // Searches a whole piece at once instead of row by row, so rows without a match cost
            // no separate step.
            for (std::size_t at = texts.find(needle); at != std::string_view::npos; at = texts.find(needle, at)) {
                // The row that holds the match: rows lie in order in the piece.
                local =
                    static_cast<std::size_t>(std::upper_bound(piece.starts.begin() + static_cast<std::ptrdiff_t>(local),
                                                              piece.starts.end(), at)
                                             - piece.starts.begin())
                    - 1;
                holding[piece.firstRow + local] = 1;
                // Goes on at the next row, since one match is enough. After the last row this is
                // the end of the texts, where a needle that is not empty finds nothing.
                at = piece.starts[local + 1];
            }
        }
    }
    // Needle and rows are replaced together, as narrowing relies on the flags being the result for
    // exactly that needle.
    m_lastNeedle = needle;
    m_lastRows = holding;
    return holding;
}

} // namespace karvel
