#include "session/reportsession.h"

#include "session/reportcomparison.h"

#include <QThreadPool>

#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace karvel {

namespace {

void GiveBackFreedMemory()
{
#ifdef __GLIBC__
    ::malloc_trim(0);
#endif
}

} // namespace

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

void ReportSession::setReport(PreparedReport prepared, Change change)
{
    prepared.report.Generation = ++m_lastGeneration;
    const std::uint64_t lineage = m_current->report.Lineage;
    prepared.report.Lineage = change == Change::Reloaded && lineage != 0 ? lineage : prepared.report.Generation;
    std::shared_ptr<PreparedReport> earlier =
        std::exchange(m_current, std::make_shared<PreparedReport>(std::move(prepared)));
    emit reportChanged(change);
    // The windows have let go of what they showed of the earlier report; its
    // memory (a large report's takes tens of milliseconds to give back) is
    // released on another thread, so that the window need not wait for it.
    // The C library then hands back what the reading's and preparing's
    // threads freed in their own heaps, which it would otherwise keep.
    if (earlier.use_count() == 1)
        QThreadPool::globalInstance()->start([earlier = std::move(earlier)]() mutable {
            earlier.reset();
            GiveBackFreedMemory();
        });
}

void ReportSession::setComparison(std::shared_ptr<ReportComparison> comparison, bool again)
{
    comparison->Generation = ++m_lastGeneration;
    comparison->Lineage = again && m_comparison ? m_comparison->Lineage : comparison->Generation;
    m_comparison = std::move(comparison);
    emit comparisonChanged();
}

void ReportSession::endComparison()
{
    if (!m_comparison)
        return;
    m_comparison.reset();
    emit comparisonChanged();
}

} // namespace karvel
