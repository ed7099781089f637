#pragma once
// The report currently open in the viewer, shared by every window.

#include "core/map/starmap.h"
#include "core/model/report.h"

#include <QObject>

#include <memory>

namespace karvel {

/// Owns the current report and its map layout. Windows read it; only the
/// main window replaces it, after a report was read whole.
class ReportSession : public QObject {
    Q_OBJECT
public:
    explicit ReportSession(QObject* parent = nullptr);

    /// The current report (an empty one before the first opening).
    const Report& report() const { return *m_report; }
    Report& report() { return *m_report; }
    bool hasReport() const { return m_report->Generation != 0; }

    /// Makes a freshly read report current, giving it a new generation.
    void setReport(Report report);

    /// The layout of the last map drawing, for the hit test.
    const MapLayout& layout() const { return m_layout; }
    void setLayout(MapLayout layout) { m_layout = std::move(layout); }

signals:
    /// A new report became current.
    void reportChanged();

private:
    std::unique_ptr<Report> m_report;
    MapLayout m_layout;
    std::uint64_t m_lastGeneration = 0;
};

} // namespace karvel
