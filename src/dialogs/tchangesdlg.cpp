#include "dialogs/tchangesdlg.h"

#include "core/model/report.h"
#include "core/model/textref.h"
#include "session/displaytext.h"
#include "session/reportcomparison.h"
#include "session/reportsession.h"
#include "widgets/csvexport.h"
#include "widgets/gridfilterrow.h"
#include "widgets/label.h"
#include "widgets/stringgrid.h"

#include <QFileInfo>
#include <QLabel>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <charconv>
#include <vector>

namespace karvel {

namespace {

/// What the grids' cells refer to: the comparison's texts, and the numbers
/// written for the forces.
struct ChangeCells {
    std::shared_ptr<const ReportComparison> comparison;
    TextStore numbers;
};

/// A sum of ships as text: whole ones without a fraction ("15"), others in
/// the fewest digits that give the number back ("2.5"); never "-0".
std::string numberText(double value)
{
    if (value == 0)
        return "0";
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

void setTitles(StringGrid* grid, std::initializer_list<const char*> titles)
{
    int column = 0;
    for (const char* title : titles)
        grid->setCell(column++, 0, title);
}

/// The rows of one list: a row per listed field of a changed item, one row
/// with the key and change of an item that appeared or vanished. Each field
/// is named by caption(field).
template <typename Caption>
void appendItems(std::vector<TextRef>& cells, const ChangeList& list, bool withOwner, Caption caption)
{
    for (const ItemChange& item : list) {
        auto key = [&] {
            if (withOwner)
                cells.push_back(item.Owner);
            cells.push_back(item.Name);
            cells.push_back(ChangeName(item.Kind));
        };
        if (item.Kind != Change::Changed) {
            key();
            cells.insert(cells.end(), 4, TextRef());
            continue;
        }
        for (const FieldChange& field : list.fields(item)) {
            key();
            cells.push_back(caption(field.Field));
            cells.push_back(field.Old.value_or(TextRef()));
            cells.push_back(field.New.value_or(TextRef()));
            cells.push_back(field.Delta.value_or(TextRef()));
        }
    }
}

} // namespace

TChangesDlg::TChangesDlg(ReportSession* session, QWidget* parent)
    : InfoWindow(session, parent)
{
    setObjectName(QStringLiteral("ChangesDlg"));
    setWindowTitle(QStringLiteral("Changes"));
    setModal(false);

    ChangesSummary = MakeLabel(QStringLiteral("ChangesSummary"), {}, this);
    ChangesSummary->setWordWrap(true);
    ChangesTabs = new QTabWidget(this);
    ChangesTabs->setObjectName(QStringLiteral("ChangesTabs"));
    ChangesSystemsGrid = addGrid(QStringLiteral("ChangesSystemsGrid"), QStringLiteral("Systems"), 6);
    setTitles(ChangesSystemsGrid, {"System", "Change", "Field", "Old", "New", "Difference"});
    ChangesEmpiresGrid = addGrid(QStringLiteral("ChangesEmpiresGrid"), QStringLiteral("Empires"), 6);
    setTitles(ChangesEmpiresGrid, {"Empire", "Change", "Field", "Old", "New", "Difference"});
    ChangesShipTypesGrid = addGrid(QStringLiteral("ChangesShipTypesGrid"), QStringLiteral("Ship Types"), 7);
    setTitles(ChangesShipTypesGrid, {"Owner", "Ship Type", "Change", "Field", "Old", "New", "Difference"});
    ChangesForcesGrid = addGrid(QStringLiteral("ChangesForcesGrid"), QStringLiteral("Forces"), 5);
    setTitles(ChangesForcesGrid, {"Location", "Owner", "Old", "New", "Difference"});

    // A double click on a system's row, or on a place's, names the system.
    chooseSystemsBy(ChangesSystemsGrid, 0);
    chooseSystemsBy(ChangesForcesGrid, 0);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ChangesSummary);
    layout->addWidget(ChangesTabs, 1);
    resize(640, 440);
    move(180, 130);
    connect(session, &ReportSession::comparisonChanged, this, [this] {
        // The comparison shown holds two reports: a hidden window does not
        // keep it until it is shown again.
        if (!isVisible())
            clear();
    });
}

TChangesDlg::~TChangesDlg() = default;

StringGrid* TChangesDlg::addGrid(const QString& name, const QString& tab, int columns)
{
    auto* page = new QWidget;
    page->setObjectName(name + QStringLiteral("Sheet"));
    auto* grid = new StringGrid(columns, 1, page);
    grid->setObjectName(name);
    grid->setColumnWidths(90);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->addWidget(new GridFilterRow(grid, page));
    layout->addWidget(grid, 1);
    ChangesTabs->addTab(page, tab);
    return grid;
}

void TChangesDlg::refresh(Changes changes)
{
    if (!changes.testFlag(Change::Comparison))
        return;
    if (const std::shared_ptr<const ReportComparison>& comparison = session().comparison()) {
        showComparison(comparison);
    } else {
        close();
        clear();
    }
}

void TChangesDlg::showComparison(std::shared_ptr<const ReportComparison> comparison)
{
    m_comparison = std::move(comparison);
    const ReportComparison& shown = *m_comparison;
    const ReportChanges& changes = shown.changes;
    const bool utf8 = shown.oldReport().TextIsUtf8 && shown.newReport().TextIsUtf8;
    setWindowTitle(QStringLiteral("Changes: turn %1 to %2")
                       .arg(DisplayText(changes.Old.TurnNumber, shown.oldReport().TextIsUtf8),
                            DisplayText(changes.New.TurnNumber, shown.newReport().TextIsUtf8)));
    ChangesSummary->setText(QString::fromStdString(shown.summary));

    auto texts = std::make_shared<ChangeCells>();
    texts->comparison = m_comparison;
    std::vector<TextRef> systems, empires, shipTypes, forces;
    const auto fieldName = [](TextRef field) { return field; };
    appendItems(systems, changes.Systems, false, fieldName);
    // An empire's status columns under the newer report's titles, as its
    // Status group shows them.
    appendItems(empires, changes.Empires, false,
                [&](TextRef field) { return EmpireFieldCaption(shown.newReport(), field); });
    appendItems(shipTypes, changes.ShipTypes, true, fieldName);
    forces.reserve(changes.Forces.size() * 5);
    for (const ForceChange& force : changes.Forces) {
        forces.push_back(force.Location);
        forces.push_back(force.Owner);
        forces.push_back(texts->numbers.keep(numberText(force.Old)));
        forces.push_back(texts->numbers.keep(numberText(force.New)));
        forces.push_back(texts->numbers.keep(numberText(force.New - force.Old)));
    }

    // The same comparison made again keeps what the user made of the grids.
    const std::shared_ptr<const void> owner = texts;
    for (auto [grid, cells] : {std::pair{ChangesSystemsGrid, &systems}, std::pair{ChangesEmpiresGrid, &empires},
                               std::pair{ChangesShipTypesGrid, &shipTypes}, std::pair{ChangesForcesGrid, &forces}}) {
        grid->setTextIsUtf8(utf8);
        grid->setReportGeneration(shown.Generation, shown.Lineage);
        grid->setBodyCells(std::move(*cells), owner);
    }
    suggestExports();
}

void TChangesDlg::suggestExports()
{
    // "changes-systems-turn16-17.csv": what the grid holds, from which turn to which.
    const ReportComparison& shown = *m_comparison;
    const QString turns = DisplayText(shown.changes.Old.TurnNumber, shown.oldReport().TextIsUtf8) + QLatin1Char('-')
        + DisplayText(shown.changes.New.TurnNumber, shown.newReport().TextIsUtf8);
    const QString folder =
        session().reportPath().isEmpty() ? QString() : QFileInfo(session().reportPath()).absolutePath();
    for (auto [grid, what] : {std::pair{ChangesSystemsGrid, "systems"}, std::pair{ChangesEmpiresGrid, "empires"},
                              std::pair{ChangesShipTypesGrid, "shiptypes"}, std::pair{ChangesForcesGrid, "forces"}})
        grid->setExportSuggestion(ExportFileName({QStringLiteral("changes"), QLatin1String(what)}, turns), folder);
}

void TChangesDlg::clear()
{
    m_comparison.reset();
    for (StringGrid* grid : {ChangesSystemsGrid, ChangesEmpiresGrid, ChangesShipTypesGrid, ChangesForcesGrid})
        grid->setBodyCells({}, {});
    ChangesSummary->clear();
    setWindowTitle(QStringLiteral("Changes"));
}

void TChangesDlg::showEvent(QShowEvent* event)
{
    InfoWindow::showEvent(event);
    emit shownChanged(true);
}

void TChangesDlg::hideEvent(QHideEvent* event)
{
    InfoWindow::hideEvent(event);
    emit shownChanged(false);
}

} // namespace karvel
