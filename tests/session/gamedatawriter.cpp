// A viewer's writing of a game's data file, alone in a process of its own, for
// the tests that kill it halfway or give it too little room:
//   gamedata-writer loop        sets a system's note and a relation again and
//                               again, printing each number once it is written
//   gamedata-writer full BYTES  one note of 20,000 characters with files limited
//                               to BYTES, as on a full disk
// The data folder is XDG_DATA_HOME's; the game is "Game", the race "Race".
#include "core/model/report.h"
#include "session/gamedata.h"
#include "session/reportsession.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>

using namespace karvel;

/// The note of write number n: a text of a length of its own.
static QString noteText(int n)
{
    return QStringLiteral("note %1 ").arg(n)
        + QString(1000 + (n * 7919) % 30000, QLatin1Char(static_cast<char>('a' + n % 26)));
}

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc < 2)
        return 2;
    ReportSession session;
    GameData data(&session);
    QObject::connect(&data, &GameData::problem, [](const QString& message) {
        std::fprintf(stderr, "problem: %s\n", message.toUtf8().constData());
    });
    Report report;
    report.GameName = report.keep("Game");
    report.RaceName = report.keep("Race");
    report.TurnNumber = report.keep("7");
    session.setReport(std::move(report));
    if (std::strcmp(argv[1], "full") == 0 && argc == 3) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlim_t bytes = std::strtoul(argv[2], nullptr, 10);
        const rlimit limit{bytes, bytes};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 3;
        data.setNote(QStringLiteral("Sol"), QString(20000, QLatin1Char('n')));
        data.setRelation(QStringLiteral("Foes"), Relation::Enemy);
        return 0;
    }
    if (std::strcmp(argv[1], "loop") != 0)
        return 2;
    for (int n = 1;; ++n) {
        data.setNote(QStringLiteral("Sol"), noteText(n));
        data.setRelation(QStringLiteral("Foes"), n % 2 ? Relation::Enemy : Relation::Ally);
        std::printf("%d\n", n);
        std::fflush(stdout);
    }
}
