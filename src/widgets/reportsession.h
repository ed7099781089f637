#pragma once
// The report currently open in the viewer, shared by every window, with
// what the windows show of it prepared once.

#include "core/map/starmap.h"
#include "core/model/report.h"
#include "widgets/selectormodel.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <memory>

namespace karvel {

/// A read report with what the windows show of it made ready: the map's
/// layout (report.MapCenter set) and picture, and the sorted entries of
/// the selectors of its empires, systems and ship types. Its text keeps no
/// index of its lines (see ReportText::releaseLines).
struct PreparedReport {
    Report report;
    QString path; ///< the file it was read from; empty for one made otherwise
    MapLayout layout;
    QImage picture;
    SelectorEntries empires;
    SelectorEntries systems;
    SelectorEntries shipTypes;
};

/// Prepares a read report for the windows. Touches no widget, so it may run
/// off the user-interface thread; the parts that take long run side by side.
PreparedReport PrepareReport(Report report);

/// Owns the current report and what was prepared of it. Windows read it;
/// only the main window replaces it, after a report was read whole.
class ReportSession : public QObject {
    Q_OBJECT
public:
    explicit ReportSession(QObject* parent = nullptr);
    ~ReportSession() override;

    /// The current report (an empty one before the first opening).
    const Report& report() const { return m_current->report; }
    Report& report() { return m_current->report; }
    bool hasReport() const { return m_current->report.Generation != 0; }
    /// The current report and what was prepared of it, shared: it lives on
    /// for whoever holds it after another report became current.
    std::shared_ptr<const PreparedReport> current() const { return m_current; }

    /// Makes a freshly read report current, giving it a new generation, and
    /// tells every window (reportChanged). A reload (the same file read
    /// again) continues the current report's lineage; any other report
    /// starts one of its own.
    void setReport(Report report);
    void setReport(PreparedReport prepared, bool reload = false);

    /// The file the current report was read from; empty for none.
    const QString& reportPath() const { return m_current->path; }
    /// The layout of the current map, for the hit test.
    const MapLayout& layout() const { return m_current->layout; }
    /// The current map picture.
    const QImage& picture() const { return m_current->picture; }
    /// The prepared selector entries of the current report's lists.
    const SelectorEntries& empireEntries() const { return m_current->empires; }
    const SelectorEntries& systemEntries() const { return m_current->systems; }
    const SelectorEntries& shipTypeEntries() const { return m_current->shipTypes; }

signals:
    /// A new report became current.
    void reportChanged();

private:
    std::shared_ptr<PreparedReport> m_current;
    std::uint64_t m_lastGeneration = 0;
};

} // namespace karvel
