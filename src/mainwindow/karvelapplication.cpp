#include "mainwindow/karvelapplication.h"

#include "core/error.h"
#include "mainwindow/commandline.h"
#include "mainwindow/forms.h"
#include "mainwindow/helpviewer.h"
#include "mainwindow/tmaindlg.h"
#include "session/reportsession.h"
#include "widgets/accessibility.h"
#include "widgets/errorbox.h"

#include <QFileInfo>
#include <QTimer>

#include <malloc.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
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
    InstallAccessibleNames();
    // The process ends with the main window, whatever other window is open.
    setQuitOnLastWindowClosed(false);
}

KarvelApplication::~KarvelApplication() = default;

namespace {

/// With KARVEL_FIRST_MAP_CLOCK set to a time of the system's monotonic
/// clock in nanoseconds (a benchmark sets the time it starts the viewer),
/// the viewer prints the seconds from then to the first map painted of a
/// report on its standard output ("first map painted after 0.412 s") and
/// ends.
class FirstMapClock : public QObject {
public:
    FirstMapClock(const ReportSession& session, std::int64_t start, QObject* parent)
        : QObject(parent)
        , m_session(session)
        , m_start(start)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_done && m_session.hasReport() && !m_session.picture().isNull()) {
            m_done = true;
            // Once this paint is done.
            QTimer::singleShot(0, this, [this] {
                timespec now{};
                ::clock_gettime(CLOCK_MONOTONIC, &now);
                const std::int64_t ns = std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
                std::printf("first map painted after %.3f s\n", static_cast<double>(ns - m_start) / 1e9);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const ReportSession& m_session;
    std::int64_t m_start = 0;
    bool m_done = false;
};

} // namespace

int KarvelApplication::run(const CommandLine& line)
{
    CommandLine rest = line;
    m_forms = std::make_unique<Forms>([this, &rest](ReportSession& session) {
        connect(MainDlg, &TMainDlg::closed, this, &QCoreApplication::quit);
        if (const QByteArray clock = qgetenv("KARVEL_FIRST_MAP_CLOCK"); !clock.isEmpty()) {
            bool number = false;
            const qint64 at = clock.toLongLong(&number);
            if (number) {
                if (auto* map = MainDlg->findChild<QWidget*>(QStringLiteral("MapArea")))
                    map->installEventFilter(new FirstMapClock(session, at, this));
            }
        }
        MainDlg->show();
        // The report of the command line is read while the information
        // windows are built.
        if (!rest.report.isEmpty()) {
            const QString report = QFileInfo(rest.report).absoluteFilePath();
            rest.report.clear();
            Guard(MainDlg, [&report] { MainDlg->BeginOpenReport(report); });
        }
    });
    FollowCommandLine(rest);
    return exec();
}

void FollowCommandLine(const CommandLine& line)
{
    // Once the window is up: the report opens as a user's open does, and the
    // help opens when asked for.
    if (!line.report.isEmpty()) {
        const QString report = QFileInfo(line.report).absoluteFilePath();
        QTimer::singleShot(0, MainDlg, [report] { MainDlg->BeginOpenReport(report); });
    }
    if (line.showHelp)
        QTimer::singleShot(0, MainDlg, [] { MainDlg->HelpTopics1Click(); });
}

void ApplyMemorySettings()
{
    // A fixed threshold also stops the C library from raising it each time a
    // large block is freed, which would put the next report's blocks in the
    // heap, where freed memory stays.
    ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}

int RunKarvel(int argc, char** argv)
{
    ApplyMemorySettings();
    CommandLine line;
    {
        // The command line needs no graphical session.
        const QCoreApplication parsing(argc, argv);
        ApplyApplicationSettings();
        line = ParseCommandLine(QCoreApplication::arguments());
        if (!line.exitText.isEmpty()) {
            std::fputs(line.exitText.toLocal8Bit().constData(), line.exitCode == 0 ? stdout : stderr);
            return line.exitCode;
        }
        if (line.printHelpPath) {
            try {
                std::printf("%s\n", FindHelpFile(HelpFile(), HelpFolders()).toLocal8Bit().constData());
                return 0;
            } catch (const Error& error) {
                std::fprintf(stderr, "karvel: %s.\n", error.what());
                return 1;
            }
        }
    }
    if (const QString missing = MissingDisplay(); !missing.isEmpty()) {
        std::fputs(missing.toLocal8Bit().constData(), stderr);
        return 1;
    }
    KarvelApplication application(argc, argv);
    return application.run(line);
}

void ShowUncaughtError(std::exception_ptr error)
{
    Guard(QApplication::activeWindow(), [error] { std::rethrow_exception(error); });
}

bool KarvelApplication::notify(QObject* receiver, QEvent* event)
{
    // A last resort: the handlers of the user's commands guard themselves,
    // so this catches an error of the slots that follow the controller's
    // signals, or one raised outside the handlers.
    return DeliverGuarded([this, receiver, event] { return QApplication::notify(receiver, event); });
}

} // namespace karvel
