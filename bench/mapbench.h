#pragma once
// karvel-bench's figures of the star map explorer.

#include <string>

namespace karvel::bench {

/// Opens the report in the main window with a map pane of about 1,000 x 800
/// pixels and prints: painting the pane at fit, at 100 % and at 8x (centred
/// on the densest part of the map), the first paint at each zoom and the
/// median of later ones; a hover hit test and its tooltip; the find box's
/// Enter lookup and a whole find; one keystroke of the completer.
void PrintMapExplorerFigures(const std::string& report);

} // namespace karvel::bench
