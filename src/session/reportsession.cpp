#include "session/reportsession.h"

#include <QThreadPool>

#include <utility>

namespace karvel {

ReportSession::ReportSession(QObject* parent)
    : QObject(parent)
    , m_current(std::make_shared<PreparedReport>())
{
}

ReportSession::~ReportSession() = default;

void ReportSession::setReport(Report report)
{
    setReport(PrepareReport(std::move(report)));
}

void ReportSession::setReport(PreparedReport prepared, bool reload)
{
    prepared.report.Generation = ++m_lastGeneration;
    const std::uint64_t lineage = m_current->report.Lineage;
    prepared.report.Lineage = reload && lineage != 0 ? lineage : prepared.report.Generation;
    std::shared_ptr<PreparedReport> earlier =
        std::exchange(m_current, std::make_shared<PreparedReport>(std::move(prepared)));
    emit reportChanged();
    // The windows have let go of what they showed of the earlier report; its
    // memory (a large report's takes tens of milliseconds to give back) is
    // released on another thread, so that the window need not wait for it.
    if (earlier.use_count() == 1)
        QThreadPool::globalInstance()->start([earlier = std::move(earlier)]() mutable { earlier.reset(); });
}

} // namespace karvel
