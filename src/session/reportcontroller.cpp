/*
 * Runs one reading at a time and turns its outcome into a change of the session. start() hands a
 * file to the loader and notes its purpose and path; the loader's signals come back to the
 * handlers connected in the constructor, which emit readingEnded and then pass the result to
 * show() or showComparison(). show() makes a report current and may itself start the next reading,
 * to renew a comparison.
 */
#include "session/reportcontroller.h"

#include "core/reader/reader.h"
#include "session/gamehistory.h"
#include "session/reportcomparison.h"
#include "session/reportloader.h"

#include <optional>
#include <utility>

namespace karvel {

ReportController::ReportController(ReportSession* session, QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_loader(new ReportLoader(this))
    , m_history(new GameHistory(session, this))
{
    // Connected before others can connect to this object, so among direct connections the history
    // is the first to follow a newly opened report.
    connect(this, &ReportController::reportOpened, m_history, [this] { m_history->follow(); });
    connect(m_loader, &ReportLoader::progress, this, &ReportController::progress);
    connect(m_loader, &ReportLoader::finished, this, [this](const std::shared_ptr<PreparedReport>& report) {
        // A copy, because a receiver of readingEnded may start another reading, which overwrites
        // m_reading. The loader already counts as idle here.
        const Reading reading = m_reading;
        emit readingEnded(reading);
        // Moves the content out of the shared report, so other receivers of the loader's signal
        // could not rely on it.
        show(std::move(*report), reading);
    });
    connect(m_loader, &ReportLoader::compared, this, [this](const std::shared_ptr<ReportComparison>& comparison) {
        const Reading reading = m_reading;
        // Filled in before readingEnded for the same reason: a new reading would replace
        // m_readingPath.
        comparison->path = m_readingPath;
        emit readingEnded(reading);
        showComparison(comparison, reading);
    });
    connect(m_loader, &ReportLoader::failed, this, [this](const std::exception_ptr& error) {
        const Reading reading = m_reading;
        const QString path = m_readingPath;
        emit readingEnded(reading);
        emit readFailed(reading, path, error);
    });
    connect(m_loader, &ReportLoader::cancelled, this, [this] { emit readingEnded(m_reading); });
}

ReportController::~ReportController()
{
    // Stops the loader directly, not through stop(), so that no readingEnded is emitted during
    // destruction.
    m_loader->stop();
    m_history->stop();
}

bool ReportController::open(const QString& path)
{
    return start(Reading::Open, path);
}

bool ReportController::openNow(const QString& path)
{
    // The result is kept outside the try block, so that only a failure to read is reported as
    // readFailed, not an exception thrown while the report is shown.
    std::optional<PreparedReport> fresh;
    try {
        fresh.emplace(ReadPreparedReport(path, {}));
    } catch (...) {
        emit readFailed(Reading::Open, path, std::current_exception());
        return false;
    }
    show(std::move(*fresh), Reading::Open);
    return true;
}

bool ReportController::reload()
{
    const QString path = m_session->reportPath();
    return !path.isEmpty() && start(Reading::Reload, path);
}

bool ReportController::openTurn(const QString& path)
{
    return m_session->hasReport() && start(Reading::Turn, path);
}

QString ReportController::previousTurnPath() const
{
    const std::optional<std::size_t> shown = m_history->shownTurn();
    // With turn 3 shown this is the path at index 2; index 0 has no turn before it.
    return shown && *shown > 0 ? m_history->turns()[*shown - 1].path : QString();
}

bool ReportController::comparePrevious()
{
    const QString previous = previousTurnPath();
    return !previous.isEmpty() && compare(previous);
}

bool ReportController::compare(const QString& path)
{
    return m_session->hasReport() && start(Reading::Compare, path);
}

bool ReportController::start(Reading reading, const QString& path)
{
    const bool comparing = reading == Reading::Compare || reading == Reading::CompareAgain;
    // A refusal leaves the two fields below as they are, so the running reading keeps its purpose.
    // Setting them after the launch is early enough: results arrive through this thread's event
    // loop, not before this method returns.
    if (comparing ? !m_loader->startComparison(path, m_session->current()) : !m_loader->start(path))
        return false;
    m_reading = reading;
    m_readingPath = path;
    emit readingStarted(reading);
    return true;
}

void ReportController::show(PreparedReport fresh, Reading reading)
{
    // Copied before the report is moved into the session, as reportOpened needs it at the end.
    const QString path = fresh.path;
    const auto change = reading == Reading::Reload || reading == Reading::Turn ? ReportSession::Change::Reloaded
                                                                               : ReportSession::Change::Opened;
    emit aboutToShowReport();
    // Another report ends a comparison; a reload compares again with the
    // same file, once every window shows the report read again; another
    // turn, with the turn before it.
    const bool comparing = m_session->comparison() != nullptr;
    QString compared = reading == Reading::Reload ? comparedPath() : QString();
    if (change == ReportSession::Change::Opened)
        endComparison();
    m_session->setReport(std::move(fresh), change);
    // Without a standing comparison the path stays empty and no comparison is started for the new
    // turn.
    if (reading == Reading::Turn && comparing) {
        compared = previousTurnPath();
        if (compared.isEmpty())
            endComparison();
    }
    // This can start from within the loader's finished signal, because the loader clears its
    // running flag before emitting it.
    if (!compared.isEmpty())
        start(Reading::CompareAgain, compared);
    emit reportOpened(path, change);
}

void ReportController::showComparison(std::shared_ptr<ReportComparison> comparison, Reading reading)
{
    // The same file compared again after a reload, while its comparison
    // stands, is shown without asking again.
    const bool again = reading == Reading::CompareAgain && m_session->comparison();
    // A refusal drops only the new comparison; one that already stands in the session remains.
    if (!again && (!comparison->sameGame() || !comparison->sameRace()) && m_question && !m_question(*comparison))
        return;
    m_session->setComparison(std::move(comparison), again);
    emit comparisonReady(again);
}

void ReportController::cancel()
{
    m_loader->cancel();
}

void ReportController::stop()
{
    // Asked first, since stopping clears the flag. The loader emits nothing after a stop, so
    // readingEnded has to come from here.
    const bool reading = m_loader->isRunning();
    m_loader->stop();
    if (reading)
        emit readingEnded(m_reading);
}

void ReportController::endComparison()
{
    // The session ignores this when there is no comparison, but comparisonEnded is emitted either
    // way.
    m_session->endComparison();
    emit comparisonEnded();
}

bool ReportController::isReading() const
{
    return m_loader->isRunning();
}

QString ReportController::comparedPath() const
{
    const std::shared_ptr<const ReportComparison>& comparison = m_session->comparison();
    return comparison ? comparison->path : QString();
}

} // namespace karvel
