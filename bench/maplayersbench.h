#pragma once
// karvel-bench's figures of the map layers.

#include <string>

namespace karvel::bench {

/// Opens the report in the main window with a map pane of about 1,000 x 800
/// pixels, as the later of two turns of its game (the earlier one, written
/// beside it, sees every system the report knows only by position), and
/// prints, for each colour mode (and the owner mode with the last-known
/// owners), the switch to it (on the window's thread) and the first and
/// later paints of the pane at fit, 100 % and 8x; the reach of the fastest own ship type in 20 turns around every
/// own system; and exporting the whole map as PNG at 100 %, beside the
/// time the report took to open.
void PrintMapLayerFigures(const std::string& report);

} // namespace karvel::bench
