#pragma once
// What Karvel is asked to do on its command line.

#include <QString>
#include <QStringList>

namespace karvel {

/// The command line, read.
struct CommandLine {
    /// The report to open once the window is shown; empty for none.
    QString report;
    /// Open the help at start (the desktop entry's Help action).
    bool showHelp = false;
    /// Print where the help file is found, and end.
    bool printHelpPath = false;
    /// Text for standard output and the exit status when Karvel is to end at
    /// once (--help, --version, a usage error); empty to go on.
    QString exitText;
    int exitCode = 0;
};

/// Reads karvel [--show-help] [--print-help-path] [--help] [--version]
/// [REPORT]. Needs no graphical session.
CommandLine ParseCommandLine(const QStringList& arguments);

/// Why a graphical session is missing ("" when there seems to be one): no
/// DISPLAY and no WAYLAND_DISPLAY, and no Qt platform named.
QString MissingDisplay();

} // namespace karvel
