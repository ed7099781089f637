#include "mainwindow/karvelapplication.h"

#include "mainwindow/forms.h"
#include "mainwindow/helpviewer.h"
#include "mainwindow/tmaindlg.h"
#include "widgets/errorbox.h"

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

void ShowUncaughtError(std::exception_ptr error)
{
    Guard(QApplication::activeWindow(), [error] { std::rethrow_exception(error); });
}

bool KarvelApplication::notify(QObject* receiver, QEvent* event)
{
    // A last resort: every handler guards itself, so this catches only an
    // error raised outside the handlers.
    return DeliverGuarded([this, receiver, event] { return QApplication::notify(receiver, event); });
}

} // namespace karvel
