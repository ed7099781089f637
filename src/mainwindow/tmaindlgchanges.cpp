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
        dialog.setWindowTitle(tr("Compare with Earlier Turn"));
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
    const ComparedReport& older = comparison.changes.Old;
    const ComparedReport& newer = comparison.changes.New;
    const bool olderUtf8 = comparison.oldTextIsUtf8();
    const bool newerUtf8 = comparison.newTextIsUtf8();
    QStringList lines;
    if (!comparison.sameGame())
        lines.append(MessageText(messages::DifferentGames)
                         .arg(DisplayText(older.GameName, olderUtf8), DisplayText(newer.GameName, newerUtf8)));
    if (!comparison.sameRace())
        lines.append(MessageText(messages::DifferentRaces)
                         .arg(DisplayText(older.RaceName, olderUtf8), DisplayText(newer.RaceName, newerUtf8)));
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
        // The comparison's own marks while its open report is shown; after
        // a reload, until it is compared again, those of the report shown.
        const Report& shown = m_session->report();
        std::vector<ChangeMark> ofShown;
        if (&shown != &comparison->openReport())
            ofShown = ChangeMarks(*comparison, m_session->names());
        const std::vector<ChangeMark>& changed = &shown == &comparison->openReport() ? comparison->marks : ofShown;
        const std::int32_t centre = m_session->layout().center;
        marks.reserve(changed.size());
        for (const ChangeMark& changeMark : changed) {
            MapOverlay mark;
            mark.kind = changeMark.ring ? MapOverlay::Kind::Ring : MapOverlay::Kind::Mark;
            if (changeMark.colour)
                mark.colour = colourOf(*changeMark.colour);
            if (changeMark.shownSystem != ChangeMark::None) {
                mark.system = changeMark.shownSystem;
            } else {
                const ComparedSystem& system = comparison->chosenSystems[changeMark.chosenSystem];
                const MapCoordResult x = MapCoord(system.X, centre);
                const MapCoordResult y = MapCoord(system.Y, centre);
                if (!x.pixel || !y.pixel)
                    continue;
                mark.at = MapPointF{*x.pixel + 0.5, *y.pixel + 0.5};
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
    // The last of the name in the chosen report.
    const std::vector<ComparedSystem>& others = comparison->chosenSystems;
    for (std::size_t i = others.size(); i-- > 0;) {
        if (others[i].Name != name)
            continue;
        const ComparedSystem& system = others[i];
        const std::int32_t centre = m_session->layout().center;
        const MapCoordResult x = MapCoord(system.X, centre);
        const MapCoordResult y = MapCoord(system.Y, centre);
        if (x.pixel && y.pixel)
            MapArea->centreOn(MapPointF{*x.pixel + 0.5, *y.pixel + 0.5});
        break;
    }
    StatusBar1->showMessage(MessageText(messages::NotInThisReport));
}

} // namespace karvel
