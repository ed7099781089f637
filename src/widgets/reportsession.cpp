#include "widgets/reportsession.h"

namespace karvel {

ReportSession::ReportSession(QObject* parent)
    : QObject(parent)
    , m_report(std::make_unique<Report>())
{
}

void ReportSession::setReport(Report report)
{
    report.Generation = ++m_lastGeneration;
    m_report = std::make_unique<Report>(std::move(report));
    m_layout = MapLayout{};
    emit reportChanged();
}

} // namespace karvel
