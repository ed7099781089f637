#pragma once
// The application object of the viewer.

#include <QApplication>

#include <exception>
#include <memory>

namespace karvel {

class Forms;
struct CommandLine;

/// The karvel program: reads its command line (--help and --version print
/// and end, without a graphical session), says so and ends when there is no
/// graphical session, else runs the viewer. Returns the exit status.
int RunKarvel(int argc, char** argv);

/// Does what the command line asks of the shown main window: opens its
/// report as a user's open does, and the help, as soon as events are served.
void FollowCommandLine(const CommandLine& line);

/// Sets the application settings that are fixed at start-up: the title
/// "Karvel" and the help file "Karvel.hlp".
void ApplyApplicationSettings();

/// Sets how the program takes memory from the system, before anything is
/// allocated: every large block (from 128 KiB) is a mapping of its own,
/// given back to the system as soon as it is freed, so that what a read and
/// a released report leave behind does not stay with the program.
void ApplyMemorySettings();
/// Shows an error that no handler caught in the error box.
void ShowUncaughtError(std::exception_ptr error);

/// Runs one event delivery; an exception it raises is shown by the error box
/// and the delivery counts as not handled (false).
template <typename Deliver>
bool DeliverGuarded(Deliver&& deliver)
{
    try {
        return deliver();
    } catch (...) {
        ShowUncaughtError(std::current_exception());
        return false;
    }
}

/// The viewer's application object. It owns the six windows from start-up to
/// exit, and any exception that reaches it while it delivers an event is shown
/// by the error box instead of leaving the event loop.
class KarvelApplication : public QApplication {
    Q_OBJECT
public:
    /// Applies the application settings; reads no argument of its own.
    KarvelApplication(int& argc, char** argv);
    ~KarvelApplication() override;

    /// Creates the windows, shows only the main window and serves user
    /// events until the main window closes; opens the command line's report
    /// (and the help, when asked) once the window is shown. Returns the
    /// exit code.
    int run(const CommandLine& line);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    std::unique_ptr<Forms> m_forms;
};

} // namespace karvel
