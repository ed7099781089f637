#include "widgets/reportsession.h"

#include "widgets/mapdrawing.h"

#include <QThreadPool>

#include <future>
#include <string_view>
#include <utility>
#include <vector>

namespace karvel {

namespace {

template <typename Record>
SelectorEntries entriesOf(const std::vector<Record>& records, bool reportIsUtf8)
{
    std::vector<std::string_view> names;
    names.reserve(records.size());
    for (const Record& record : records)
        names.push_back(record.Name);
    return SortedSelectorEntries(names, reportIsUtf8);
}

} // namespace

PreparedReport PrepareReport(Report report)
{
    PreparedReport prepared;
    const bool utf8 = report.TextIsUtf8;
    // The order of the system names and the map (its layout, then its
    // picture) are the long parts: they run side by side.
    auto systems = std::async(std::launch::async, [&report, utf8] { return entriesOf(report.Systems, utf8); });
    prepared.layout = LayoutMap(report);
    prepared.picture = PaintMap(prepared.layout);
    prepared.empires = entriesOf(report.Empires, utf8);
    prepared.shipTypes = entriesOf(report.ShipTypes, utf8);
    prepared.systems = systems.get();
    report.MapCenter = prepared.layout.center;
    // The windows read the records, never the lines again.
    report.Text.releaseLines();
    prepared.report = std::move(report);
    return prepared;
}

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
