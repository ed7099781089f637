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
/// does. The cells' texts are folded to lower case once, into one block
/// (made at the first search over a body and kept until forget()), so that a
/// search is one pass over that block; a search for a text that holds the
/// previous one looks only at the rows that held the previous one.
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
    void fold(const std::vector<TextRef>& body, int columns, bool reportIsUtf8);

    bool m_folded = false;
    std::string m_texts;               ///< every row's folded cells, each ended by a line feed
    std::vector<std::size_t> m_starts; ///< where each row starts in m_texts, and the end
    std::string m_lastNeedle;          ///< the last text searched for, folded
    std::vector<std::uint8_t> m_lastRows;
};

/// A text folded as the case-insensitive comparisons fold it (each code point
/// on its own), in UTF-8.
std::string FoldedUtf8(const QString& text);

} // namespace karvel
