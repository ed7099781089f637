// The main window's part in comparing two reports: choosing the report to
// compare with, asking about one of another game or race, the changes
// window, and the map's rings and marks.
#include "mainwindow/tmaindlg.h"

#include "core/compare/changesummary.h"
#include "core/map/starmap.h"
#include "core/messages.h"
#include "dialogs/tchangesdlg.h"
#include "mainwindow/reportopendialog.h"
#include "session/displaytext.h"
#include "session/reportcomparison.h"
#include "session/reportsession.h"
#include "widgets/errorbox.h"
#include "widgets/maparea.h"

#include <QAction>
#include <QFileInfo>
#include <QStatusBar>

#include <optional>
#include <string_view>

namespace karvel {

namespace {

const QString ChangesLayer = QStringLiteral("changes");

QColor colourOf(const MapColour& colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

} // namespace

void TMainDlg::attachChangesWindow(TChangesDlg* changes)
{
    m_changes = changes;
    connect(m_changes, &TChangesDlg::systemChosen, this,
            [this](std::string_view name) { Guard(this, [this, name] { showChangedSystem(name); }); });
    connect(m_changes, &TChangesDlg::shownChanged, this, [this](bool shown) {
        // View, Show Changes follows the window: closed, it takes the map's
        // marks with it; shown again, it brings them back. The comparison
        // stands either way.
        if (m_session->comparison())
            ViewChanges->setChecked(shown);
        markChanges();
    });
}

void TMainDlg::ReportsCompareClick()
{
    Guard(this, [this] {
        if (!m_session->hasReport() || isOpening())
            return;
        ReportOpenDialog dialog(this);
        dialog.setObjectName(QStringLiteral("CompareDialog"));
        dialog.setWindowTitle(QStringLiteral("Compare with Earlier Turn"));
        // Once Compare with Previous Turn was used, it starts on the file of
        // the turn before the shown one.
        const QString path = dialog.chooseFileIn(QFileInfo(reportPath()).absolutePath(),
                                                 m_comparedPrevious ? m_controller->previousTurnPath() : QString());
        if (!path.isEmpty())
            BeginCompare(path);
    });
}

void TMainDlg::ReportsShowChangesClick()
{
    Guard(this, [this] {
        if (!m_changes || !m_session->comparison())
            return;
        if (!m_changes->isVisible())
            m_changes->show();
        m_changes->raise();
        m_changes->activateWindow();
    });
}

bool TMainDlg::BeginCompare(const QString& path)
{
    return m_controller->compare(path);
}

bool TMainDlg::askToCompare(const ReportComparison& comparison)
{
    const Report& older = comparison.oldReport();
    const Report& newer = comparison.newReport();
    QStringList lines;
    if (!comparison.sameGame())
        lines.append(
            MessageText(messages::DifferentGames)
                .arg(DisplayText(older.GameName, older.TextIsUtf8), DisplayText(newer.GameName, newer.TextIsUtf8)));
    if (!comparison.sameRace())
        lines.append(
            MessageText(messages::DifferentRaces)
                .arg(DisplayText(older.RaceName, older.TextIsUtf8), DisplayText(newer.RaceName, newer.TextIsUtf8)));
    lines.append(MessageText(messages::CompareAllTheSame));
    return AskYesNo(this, lines.join(QStringLiteral(".\n")));
}

void TMainDlg::showComparison(bool again)
{
    ViewChanges->setEnabled(true);
    ReportsShowChanges->setEnabled(true);
    if (!again) {
        ViewChanges->setChecked(true);
        if (!m_changes->isVisible())
            m_changes->show();
        m_changes->raise();
        m_changes->activateWindow();
    }
    markChanges();
}

void TMainDlg::endComparison()
{
    m_controller->endComparison();
}

void TMainDlg::comparisonEnded()
{
    // The changes window has closed itself; Show Changes goes off with it.
    ViewChanges->setChecked(false);
    ViewChanges->setEnabled(false);
    ReportsShowChanges->setEnabled(false);
    MapArea->setOverlays(ChangesLayer, {});
}

void TMainDlg::markChanges()
{
    std::vector<MapOverlay> marks;
    const std::shared_ptr<const ReportComparison>& comparison = m_session->comparison();
    if (comparison && m_changes && m_changes->isVisible() && ViewChanges->isChecked()) {
        // Each system that changed owner is ringed in its new owner's
        // colour, each that appeared is marked; where the map shows the
        // system, at its dot, else at its place in the other report.
        // A name's last record counts in each report. After a reload the
        // comparison's own report may no longer be the one shown until it is
        // compared again.
        const Report& other = *comparison->chosen;
        const Report& newer = comparison->newReport();
        const RecordKeys<1>& inShown = m_session->names().systems();
        const RecordKeys<1>& inOther = comparison->chosenNames.systems();
        const RecordKeys<1>& inNewer = comparison->newNames().systems();
        const std::int32_t centre = m_session->layout().center;
        const ChangeList& systems = comparison->changes.Systems;
        for (const ItemChange& item : systems) {
            const bool ownerChanged = ChangedOwner(systems, item);
            if (!ownerChanged && item.Kind != Change::Appeared)
                continue;
            MapOverlay mark;
            mark.kind = ownerChanged ? MapOverlay::Kind::Ring : MapOverlay::Kind::Mark;
            if (const std::optional<std::size_t> found = inNewer.last(item.Name.view()))
                mark.colour = colourOf(DotColour(newer, newer.Systems[*found]));
            if (const std::optional<std::size_t> found = inShown.last(item.Name.view())) {
                mark.system = *found;
            } else if (const std::optional<std::size_t> elsewhere = inOther.last(item.Name.view())) {
                const TSystem& system = other.Systems[*elsewhere];
                const MapCoordResult x = MapCoord(system.X, centre);
                const MapCoordResult y = MapCoord(system.Y, centre);
                if (!x.pixel || !y.pixel)
                    continue;
                mark.at = MapPointF{*x.pixel + 0.5, *y.pixel + 0.5};
            } else {
                continue;
            }
            marks.push_back(std::move(mark));
        }
    }
    MapArea->setOverlays(ChangesLayer, std::move(marks));
}

void TMainDlg::showChangedSystem(std::string_view name)
{
    // A name's last record counts.
    if (const std::optional<std::size_t> shown = m_session->names().systems().last(name)) {
        CentreOnSystem(*shown);
        return;
    }
    // A system the map does not show: its place in the other report.
    const std::shared_ptr<const ReportComparison>& comparison = m_session->comparison();
    if (!comparison)
        return;
    if (const std::optional<std::size_t> other = comparison->chosenNames.systems().last(name)) {
        const TSystem& system = comparison->chosen->Systems[*other];
        const std::int32_t centre = m_session->layout().center;
        const MapCoordResult x = MapCoord(system.X, centre);
        const MapCoordResult y = MapCoord(system.Y, centre);
        if (x.pixel && y.pixel)
            MapArea->centreOn(MapPointF{*x.pixel + 0.5, *y.pixel + 0.5});
    }
    StatusBar1->showMessage(MessageText(messages::NotInThisReport));
}

} // namespace karvel
