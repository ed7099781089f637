#pragma once
// What the viewer shows, shared by every window: the current report with
// what the windows show of it prepared once, and the comparison of it with
// another turn.

#include "session/preparedreport.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

namespace karvel {

struct ReportComparison;

/// The reports of one game that the windows show: one current report and
/// the comparison of it with another turn (the reports it is compared
/// with). The windows read it and bring themselves up to date when it tells
/// them that something changed; only the ReportController (or a test)
/// changes it, on the window's thread. Further turns of the game, such as
/// an archive of every turn of its folder, belong here beside the current
/// report, each a PreparedReport shared as current() shares it.
class ReportSession : public QObject {
    Q_OBJECT
public:
    /// What made a report current.
    enum class Change {
        Opened,   ///< another report (another file, or one made otherwise)
        Reloaded, ///< the current report's file read again
    };
    Q_ENUM(Change)

    explicit ReportSession(QObject* parent = nullptr);
    ~ReportSession() override;

    // ---- The current report ------------------------------------------------

    /// The current report (an empty one before the first opening).
    const Report& report() const { return m_current->report; }
    bool hasReport() const { return m_current->report.Generation != 0; }
    /// The current report and what was prepared of it, shared: it lives on
    /// for whoever holds it after another report became current.
    std::shared_ptr<const PreparedReport> current() const { return m_current; }

    /// Makes a freshly read report current, giving it a new generation, and
    /// tells every window (reportChanged). A reload (the same file read
    /// again) continues the current report's lineage; any other report
    /// starts one of its own. The comparison stays as it is.
    void setReport(Report report);
    void setReport(PreparedReport prepared, Change change = Change::Opened);

    /// The file the current report was read from; empty for none.
    const QString& reportPath() const { return m_current->path; }
    /// The layout of the current map, for the hit test.
    const MapLayout& layout() const { return m_current->layout; }
    /// The current map picture.
    const QImage& picture() const { return m_current->picture; }
    /// The current map's dots in the cells of the picture, and each
    /// system's dot (-1 for none), for the hover and the zoomed paints.
    const MapIndex& mapIndex() const { return m_current->index; }
    const std::vector<std::int32_t>& dotOfSystem() const { return m_current->dotOfSystem; }
    /// The prepared selector entries of the current report's lists.
    const SelectorEntries& empireEntries() const { return m_current->empires; }
    const SelectorEntries& systemEntries() const { return m_current->systems; }
    const SelectorEntries& shipTypeEntries() const { return m_current->shipTypes; }
    /// The current report's records by name, owner or place.
    const NameIndex& names() const { return m_current->names; }

    // ---- The comparison ---------------------------------------------------------

    /// The current report compared with another; none before the first
    /// comparison and after endComparison. After a reload it is the
    /// comparison of the report read before, until it is made again.
    const std::shared_ptr<const ReportComparison>& comparison() const { return m_comparison; }
    /// Makes a comparison the one shown, giving it a new generation, and
    /// tells every window (comparisonChanged). One made again (the same
    /// file compared again after a reload) continues the lineage of the one
    /// it replaces, so that the views keep what the user made of them.
    void setComparison(std::shared_ptr<ReportComparison> comparison, bool again);
    /// Lets the comparison go; tells the windows when there was one.
    void endComparison();

signals:
    /// Another report became current.
    void reportChanged(karvel::ReportSession::Change change);
    /// Another comparison is shown, or none.
    void comparisonChanged();

private:
    std::shared_ptr<PreparedReport> m_current;
    std::shared_ptr<const ReportComparison> m_comparison;
    std::uint64_t m_lastGeneration = 0;
};

} // namespace karvel
