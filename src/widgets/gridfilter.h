#pragma once
// Which body rows of a grid hold a text: the row filter behind a grid's
// filter box.

#include "core/model/textref.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace karvel {

/// Finds the body rows with a cell whose display text contains a text,
/// ignoring letter case as QString::contains(text, Qt::CaseInsensitive)
/// does. The cells' texts are folded to lower case once, into a few blocks
/// (made at the first search over a body, side by side for a large body, and
/// kept until forget()), so that a search is one pass over them; a search for
/// a text that holds the previous one looks only at the rows that held the
/// previous one.
class GridFilter {
public:
    /// The rows (one flag each, 1 for a row that holds the text) of the
    /// body, columns cells a row, that hold text. An empty text is held by
    /// every row.
    std::vector<std::uint8_t> rowsHolding(const QString& text, const std::vector<TextRef>& body, int columns,
                                          bool reportIsUtf8);

    /// Drops the folded texts, for a new body.
    void forget();

private:
    /// The folded texts of some rows, one after the other, each cell ended
    /// by a line feed, and where each row starts (and the end).
    struct Piece {
        std::size_t firstRow = 0;
        std::string texts;
        std::vector<std::size_t> starts;
    };

    static Piece foldRows(const std::vector<TextRef>& body, std::size_t width, bool reportIsUtf8, std::size_t first,
                          std::size_t end);
    void fold(const std::vector<TextRef>& body, int columns, bool reportIsUtf8);

    std::vector<Piece> m_pieces; ///< the body's rows, folded, in pieces of m_pieceRows rows
    std::size_t m_pieceRows = 0;
    std::string m_lastNeedle; ///< the last text searched for, folded
    std::vector<std::uint8_t> m_lastRows;
};

/// A text folded as the case-insensitive comparisons fold it (each code point
/// on its own), in UTF-8.
std::string FoldedUtf8(const QString& text);

} // namespace karvel
