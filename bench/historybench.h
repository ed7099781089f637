#pragma once
// karvel-bench's figures of the turn archive.

#include <filesystem>
#include <string>

namespace karvel::bench {

/// Generates 31 successive turns of about 10 MB (make-report --turns 31,
/// kept in dir) and prints, as medians: the baselines of the first 30 files
/// one after another (read and cut at line feeds, on fresh memory as the
/// other baselines); the archive's building of those 30 turns with every
/// processor and limited to two (taskset -c 0,1), each in a child process;
/// the peak memory of the building beyond its start and the resident memory
/// the built archive keeps; and the adding of the 31st turn against one
/// reader open of it.
void PrintHistoryFigures(const std::string& generator, const std::filesystem::path& dir, int repetitions,
                         const std::string& self);

/// Over a folder of the same first 30 turns (links to them, in dir): the
/// main window's going to the next turn against one reader open of that
/// turn, with the longest step on the window's thread; the history window's
/// opening and a metric switch on the window's thread. Needs a QApplication.
void PrintTurnViewerFigures(const std::string& generator, const std::filesystem::path& dir, int repetitions);

/// The child process's part (karvel-bench --history-child [--fresh] FILE...):
/// builds the archive of all files but the last, adds the last, and prints
/// its figures, one "name value" a line. With --fresh, every large block comes
/// fresh from the kernel and goes back when freed.
int RunHistoryChild(int argc, char** argv);

} // namespace karvel::bench
