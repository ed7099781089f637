#pragma once
// The report currently open in the viewer, shared by every window, with
// what the windows show of it prepared once.

#include "session/preparedreport.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <memory>

namespace karvel {

/// Owns the current report and what was prepared of it. Windows read it;
/// only the main window replaces it, after a report was read whole.
class ReportSession : public QObject {
    Q_OBJECT
public:
    explicit ReportSession(QObject* parent = nullptr);
    ~ReportSession() override;

    /// The current report (an empty one before the first opening).
    const Report& report() const { return m_current->report; }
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
    /// The current report's records by name, owner or place.
    const NameIndex& names() const { return m_current->names; }

signals:
    /// A new report became current.
    void reportChanged();

private:
    std::shared_ptr<PreparedReport> m_current;
    std::uint64_t m_lastGeneration = 0;
};

} // namespace karvel
