#pragma once
// Which body rows of a grid hold a text: the row filter behind a grid's
// filter box.

#include "widgets/gridcells.h"

#include <QString>

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace karvel {

/// Finds the body rows with a cell whose display text contains a text,
/// ignoring letter case as QString::contains(text, Qt::CaseInsensitive)
/// does. The cells' texts are folded to lower case once, into a few blocks
/// (made side by side for a large body, at the first search or ahead of it
/// by prepare(), and kept until forget()), so that a search is one pass over
/// them; a search for a text that holds the previous one looks only at the
/// rows that held the previous one.
class GridFilter {
public:
    GridFilter() = default;
    GridFilter(const GridFilter&) = delete;
    GridFilter& operator=(const GridFilter&) = delete;
    ~GridFilter();

    /// The rows (one flag each, 1 for a row that holds the text) of the
    /// body that hold text. An empty text is held by every row.
    std::vector<std::uint8_t> rowsHolding(const QString& text, const GridCells& body, bool reportIsUtf8);

    /// Starts folding the body's texts on a thread of its own, unless they
    /// are folded or being folded. The fold keeps the body alive; a body
    /// written in place must wait for it first (settle()).
    void prepare(std::shared_ptr<const GridCells> body, bool reportIsUtf8);
    /// Waits for a fold that prepare() started, keeping it.
    void settle();
    /// Drops the folded texts (waiting for a fold under way), for a new body.
    void forget();
    /// The memory the folded texts take, in bytes.
    std::size_t foldedBytes() const;
    /// The memory kept of the last search (one byte a row), in bytes.
    std::size_t rowBytes() const { return m_lastRows.capacity(); }

private:
    /// The folded texts of some rows, one after the other, each cell ended
    /// by a line feed, and where each row starts (and the end).
    struct Piece {
        std::size_t firstRow = 0;
        std::string texts;
        std::vector<std::size_t> starts;
    };

    /// The body's rows, folded, in pieces of pieceRows rows.
    struct Folded {
        std::vector<Piece> pieces;
        std::size_t pieceRows = 1;
    };

    static Piece foldRows(const GridCells& body, bool reportIsUtf8, std::size_t first, std::size_t end);
    static Folded fold(const GridCells& body, bool reportIsUtf8);

    std::optional<Folded> m_folded;
    std::future<Folded> m_folding; ///< a fold under way, started by prepare()
    std::string m_lastNeedle;      ///< the last text searched for, folded
    std::vector<std::uint8_t> m_lastRows;
};

/// A text folded as the case-insensitive comparisons fold it (each code point
/// on its own), in UTF-8.
std::string FoldedUtf8(const QString& text);

} // namespace karvel
