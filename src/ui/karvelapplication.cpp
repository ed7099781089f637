#include "ui/karvelapplication.h"

#include "ui/errorbox.h"
#include "ui/forms.h"
#include "ui/helpviewer.h"
#include "ui/tmaindlg.h"

#include <exception>

namespace karvel {

void ApplyApplicationSettings()
{
    // Only the name is set: an explicit display name would be appended to
    // every window caption by some window systems.
    QCoreApplication::setApplicationName(QStringLiteral("Karvel"));
    SetHelpFile(QStringLiteral("Karvel.hlp"));
}

KarvelApplication::KarvelApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    ApplyApplicationSettings();
    // The process ends with the main window, whatever other window is open.
    setQuitOnLastWindowClosed(false);
}

KarvelApplication::~KarvelApplication() = default;

int KarvelApplication::run()
{
    m_forms = std::make_unique<Forms>();
    connect(MainDlg, &TMainDlg::closed, this, &QCoreApplication::quit);
    MainDlg->show();
    return exec();
}

bool KarvelApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // A last resort: every handler guards itself, so this is reached
        // only by an error outside the handlers.
        const std::exception_ptr error = std::current_exception();
        Guard(activeWindow(), [error] { std::rethrow_exception(error); });
        return false;
    }
}

} // namespace karvel
