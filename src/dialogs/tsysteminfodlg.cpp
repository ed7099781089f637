/*
 * Shows one system of the current report on two tabs, its details and its history over the turns.
 * buildControls() makes the controls once, partly from the row tables form() and routeForm().
 * After that both the selector's signal and refresh(), for another report, lead to
 * SystemSelectorChange(), which fills the labels, the group grid, the routes and the history for
 * the selected name. The history comes from the GameHistory given to setHistory(); m_lists caches
 * lists made from its archive and has to be dropped whenever that archive changes.
 */
#include "dialogs/tsysteminfodlg.h"

#include "core/history/archivelists.h"
#include "session/displaytext.h"
#include "session/gamehistory.h"
#include "session/historytables.h"
#include "session/reportsession.h"
#include "widgets/errorbox.h"
#include "widgets/formrows.h"
#include "widgets/gridfilterrow.h"
#include "widgets/label.h"
#include "widgets/presentationhelpers.h"
#include "widgets/selector.h"
#include "widgets/stringgrid.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace karvel {

// buildControls() has to run before the calls that use its work: resize() needs the height it
// returns, and chooseSystemsBy() and connect() need GroupGrid and SystemSelector, which are null
// until then.
TSystemInfoDlg::TSystemInfoDlg(ReportSession* session, QWidget* parent)
    : InfoWindow(session, parent)
{
    setObjectName(QStringLiteral("SystemInfoDlg"));
    setWindowTitle(tr("System Information"));
    setModal(false);
    // The window is taller by the filter row it shows.
    const int filterRow = buildControls();
    resize(347, 355 + filterRow);
    move(371, 120);
    // The column is looked up by its field name, so the call stays right when the columns in
    // GroupColumns change places.
    chooseSystemsBy(GroupGrid, ColumnOfField(GroupColumns, "Location"));
    connect(SystemSelector, &Selector::changed, this, [this] { Guard(this, [this] { SystemSelectorChange(); }); });
}

// The return type is deduced, so this body has to stand above its first use in buildControls().
// The numbers after the "-" are the block, then the row and the column in that block's grid:
// Industry, with 1, 2, 0, goes to row 2 of the figures. X and Y name no block here, as
// buildControls() places them by hand.
const auto& TSystemInfoDlg::form()
{
    using Row = FormRow<TSystemInfoDlg, TSystem>;
    // Blocks: the name grid, the figures, the stockpiles, the production.
    static constexpr std::array<Row, 12> Rows{{
        {"Label20", QT_TR_NOOP("ID:"), "Identify", &TSystemInfoDlg::Identify, &TSystem::Ident, "-", 0, 0, 1, 1,
         Qt::AlignRight},
        {"Label1", QT_TR_NOOP("Owner:"), "Owner", &TSystemInfoDlg::Owner, &TSystem::Owner, "-", 0, 2, 0, 2},
        {"Label8", "X", "SystemX", &TSystemInfoDlg::SystemX, &TSystem::X, "X"},
        {"Label9", "Y", "SystemY", &TSystemInfoDlg::SystemY, &TSystem::Y, "Y"},
        {"Label10", QT_TR_NOOP("Size:"), "Size", &TSystemInfoDlg::Size, &TSystem::Size, "-", 1, 0, 0},
        {"Label11", QT_TR_NOOP("Population:"), "Population", &TSystemInfoDlg::Population, &TSystem::Population, "-", 1,
         1, 0},
        {"Label12", QT_TR_NOOP("Industry:"), "Industry", &TSystemInfoDlg::Industry, &TSystem::Industry, "-", 1, 2, 0},
        {"Label13", QT_TR_NOOP("Resources:"), "Resources", &TSystemInfoDlg::Resources, &TSystem::Resources, "-", 1, 3,
         0},
        {"Label15", QT_TR_NOOP("Colonists:"), "Colonists", &TSystemInfoDlg::Colonists, &TSystem::Colonists, "-", 2, 0,
         0},
        {"Label16", QT_TR_NOOP("Capital:"), "Capital", &TSystemInfoDlg::Capital, &TSystem::Capital, "-", 2, 1, 0},
        {"Label17", QT_TR_NOOP("Material:"), "Material", &TSystemInfoDlg::Material, &TSystem::Material, "-", 2, 2, 0},
        {"Label3", QT_TR_NOOP("Producing:"), "Producing", &TSystemInfoDlg::Producing, &TSystem::Producing, "-", 3, 0,
         0},
    }};
    // The table is static, so the reference stays valid after the call and rows taken from it can
    // be held by reference.
    return Rows;
}

const auto& TSystemInfoDlg::routeForm()
{
    using Row = FormRow<TSystemInfoDlg, TRoute>;
    // The captions stand in columns 1 and 3 of a grid of two lines. That leaves column 0 for the
    // "Routes:" label and columns 2 and 4, which buildControls() lets stretch, for the values.
    static constexpr std::array<Row, 4> Rows{{
        {"Label18", QT_TR_NOOP("Capital:"), "CapRoute", &TSystemInfoDlg::CapRoute, &TRoute::CapRoute, "-", 0, 0, 1},
        {"Label23", QT_TR_NOOP("Colonists:"), "ColRoute", &TSystemInfoDlg::ColRoute, &TRoute::ColRoute, "-", 0, 0, 3},
        {"Label19", QT_TR_NOOP("Material:"), "MatRoute", &TSystemInfoDlg::MatRoute, &TRoute::MatRoute, "-", 0, 1, 1},
        {"Label24", QT_TR_NOOP("Empty:"), "EmpRoute", &TSystemInfoDlg::EmpRoute, &TRoute::EmpRoute, "-", 0, 1, 3},
    }};
    return Rows;
}

int TSystemInfoDlg::buildControls()
{
    // The selector with its caption, the identifier and the owner; the
    // coordinates with their headings to the right.
    SystemSelector = new Selector(this);
    SystemSelector->setObjectName(QStringLiteral("SystemSelector"));
    SystemSelector->setMinimumWidth(161);
    auto* nameGrid = new QGridLayout;
    nameGrid->addWidget(MakeLabel(QStringLiteral("Label2"), tr("System:"), this), 0, 0);
    AddFormRows(this, nameGrid, form(), 0, this);
    nameGrid->addWidget(SystemSelector, 1, 0, 1, 3);
    nameGrid->setColumnStretch(1, 1);

    // These two rows are found by their label member, not by their place in the table. They are
    // laid out one by one because their headings stand above the values instead of beside them.
    const auto& x = FormRowOf(form(), &TSystemInfoDlg::SystemX);
    const auto& y = FormRowOf(form(), &TSystemInfoDlg::SystemY);
    auto* coordinates = new QGridLayout;
    coordinates->addWidget(MakeFormCaption(x, this), 0, 0, Qt::AlignHCenter);
    coordinates->addWidget(MakeFormCaption(y, this), 0, 1, Qt::AlignHCenter);
    coordinates->addWidget(MakeFormValue(this, x, this), 1, 0, Qt::AlignHCenter);
    coordinates->addWidget(MakeFormValue(this, y, this), 1, 1, Qt::AlignHCenter);
    coordinates->setHorizontalSpacing(16);

    auto* heading = new QHBoxLayout;
    heading->addLayout(nameGrid);
    heading->addStretch(1);
    heading->addLayout(coordinates);
    heading->setAlignment(coordinates, Qt::AlignBottom);

    // Size to resources on the left, the stockpiles frame on the right.
    auto* figures = new QGridLayout;
    AddFormRows(this, figures, form(), 1, this);
    figures->setColumnStretch(1, 1);

    QGroupBox* stockpiles = MakeGroupBox(QStringLiteral("GroupBox1"), tr("Stockpiles"), this);
    auto* stockGrid = new QGridLayout(stockpiles);
    AddFormRows(this, stockGrid, form(), 2, stockpiles);
    stockGrid->setColumnStretch(1, 1);
    stockpiles->setMinimumWidth(137);

    auto* middle = new QHBoxLayout;
    middle->addLayout(figures, 1);
    middle->addWidget(stockpiles);

    auto* producing = new QGridLayout;
    AddFormRows(this, producing, form(), 3, this);
    producing->setColumnStretch(1, 1);

    // The four routes on two lines.
    auto* routes = new QGridLayout;
    routes->addWidget(MakeLabel(QStringLiteral("Label14"), tr("Routes:"), this), 0, 0);
    AddFormRows(this, routes, routeForm(), 0, this);
    routes->setColumnStretch(2, 1);
    routes->setColumnStretch(4, 1);

    GroupGrid = NewRecordGrid(GroupColumns, this);
    GroupGrid->setObjectName(QStringLiteral("GroupGrid"));
    GroupGrid->setColumnWidths(64);

    // Below the system chosen, its details as one tab and its history over
    // the game's turns as the other.
    auto* details = new QWidget(this);
    details->setObjectName(QStringLiteral("SystemDetailsTab"));
    auto* layout = new QVBoxLayout(details);
    // The labels in these inner layouts were made as children of the window. Adding the layouts to
    // one installed on the details page makes Qt move them to that page, so they show and hide
    // with the tab.
    layout->addLayout(middle);
    layout->addLayout(producing);
    layout->addWidget(MakeRule(QStringLiteral("Bevel1"), this));
    layout->addLayout(routes);
    layout->addWidget(MakeRule(QStringLiteral("Bevel2"), this));
    layout->addWidget(MakeLabel(QStringLiteral("Label4"), tr("Groups at this location:"), this));
    auto* groupFilter = new GridFilterRow(GroupGrid, this);
    layout->addWidget(groupFilter);
    layout->addWidget(GroupGrid, 1);

    auto* history = new QWidget(this);
    history->setObjectName(QStringLiteral("SystemHistoryTab"));
    SystemHistoryGrid = new StringGrid(6, 1, history);
    SystemHistoryGrid->setObjectName(QStringLiteral("SystemHistoryGrid"));
    // QT_TR_NOOP only marks the titles for translation; tr() in the loop looks them up. Their
    // number and order have to match the six columns and the values SystemHistoryRows() delivers.
    const char* titles[] = {QT_TR_NOOP("Turn"),     QT_TR_NOOP("Owner"),     QT_TR_NOOP("Population"),
                            QT_TR_NOOP("Industry"), QT_TR_NOOP("Resources"), QT_TR_NOOP("Last Seen")};
    for (int column = 0; column < 6; ++column)
        SystemHistoryGrid->setTitle(column, tr(titles[column]));
    auto* historyLayout = new QVBoxLayout(history);
    historyLayout->addWidget(new GridFilterRow(SystemHistoryGrid, history));
    historyLayout->addWidget(SystemHistoryGrid, 1);

    SystemTabs = new QTabWidget(this);
    SystemTabs->setObjectName(QStringLiteral("SystemTabs"));
    SystemTabs->addTab(details, tr("System"));
    SystemTabs->addTab(history, tr("History"));
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(heading);
    outer->addWidget(SystemTabs, 1);
    // The extra height is the filter row, one layout gap, the tab bar and 40 more. With a filter
    // 24 high, a gap of 6 and a tab bar 28 high that is 98, and the constructor opens the window
    // 453 high.
    return groupFilter->sizeHint().height() + layout->spacing() + SystemTabs->tabBar()->sizeHint().height() + 40;
}

// Defaulted here and not in the header, because destroying m_lists needs the full ArchiveLists
// type, which the header only declares.
TSystemInfoDlg::~TSystemInfoDlg() = default;

// Each call adds its connections to those already there, so it is meant to be called once for a
// window.
void TSystemInfoDlg::setHistory(GameHistory* history)
{
    m_history = history;
    // The lists go as soon as a rebuild starts, not only when it is done, so none made from the
    // old archive is used with a new one.
    connect(history, &GameHistory::buildingStarted, this, [this] { m_lists.reset(); });
    connect(history, &GameHistory::changed, this, [this] {
        // Dropped for a hidden window too; only the filling of the grid is skipped. The next
        // showHistory() makes the lists anew from the archive it finds then.
        m_lists.reset();
        if (isVisible())
            showHistory();
    });
}

void TSystemInfoDlg::showHistory()
{
    const TurnArchive* archive = m_history ? m_history->archive() : nullptr;
    if (!archive) {
        // While a build is running, the rows on show stay until GameHistory::changed brings new
        // ones, so the grid does not go blank in between. Without a history, or with no build
        // under way, it is emptied.
        if (!m_history || !m_history->isBuilding()) {
            SystemHistoryGrid->setBodyTexts({});
            SystemHistoryGrid->setFixedRows(0);
        }
        return;
    }
    // Made on first need and kept from one selected system to the next, so that picking another
    // system only looks up its rows.
    if (!m_lists)
        m_lists = std::make_unique<ArchiveLists>(*archive);
    SystemHistoryGrid->setTextIsUtf8(report().TextIsUtf8);
    // No key means that the system was not found in the archive. The empty rows then clear the
    // grid, which would otherwise go on showing the system selected before.
    const std::optional<std::size_t> key = SystemKey(*archive, *m_lists, SystemSelector->selectedBytes());
    const std::vector<std::string> rows =
        key ? SystemHistoryRows(*archive, *m_lists, *key) : std::vector<std::string>{};
    SystemHistoryGrid->setBodyTexts(rows);
    // The title row is fixed while there are rows, as in every grid.
    SystemHistoryGrid->setFixedRows(rows.empty() ? 0 : 1);
}

void TSystemInfoDlg::refresh(Changes changes)
{
    if (!changes.testFlag(Change::Report))
        return;
    FillSystemSelector(SystemSelector, session());
    // This has to come before SystemSelectorChange(); the other way round it would wipe out the
    // values just shown.
    resetValueLabels();
    SystemSelectorChange();
    SetGroupGridHeaders(GroupGrid);
}

// Reads the report, the names and the selection afresh on each call, so refresh() can call it even
// when the selected name has stayed the same.
void TSystemInfoDlg::SystemSelectorChange()
{
    const Report& current = report();
    const NameIndex& names = session().names();
    // The labels are passed in an order of their own, with Resources ahead of Population and Owner
    // after Producing. They are all QLabel pointers, so two that changed places would still
    // compile and show each other's figures.
    ShowSystemDetails(SystemSelector, Identify, SystemX, SystemY, Size, Resources, Population, Industry, Producing,
                      Owner, Colonists, Capital, Material, current, names);
    GroupGrid->setTextIsUtf8(current.TextIsUtf8);
    const std::string system = SystemSelector->selectedBytes();
    FillGroupGrid(GroupGrid, QStringLiteral("System"), system, SharedReport(session()), names);
    // The suggested name uses the system as displayed, whereas the lookups above and below work on
    // the bytes of the name.
    SuggestExport(GroupGrid, session(), {QStringLiteral("groups"), DisplayText(system, current.TextIsUtf8)});
    showRoutes();
    showHistory();
}

void TSystemInfoDlg::showRoutes()
{
    const Report& current = report();
    // The last record of the name stands.
    const std::optional<std::size_t> found = session().names().routes().last(SystemSelector->selectedBytes());
    // The position found counts into the Routes of this same report, so the names and the report
    // have to belong together. With records of the system at 3 and 8, the one at 8 is shown.
    const TRoute* shown = found ? &current.Routes[*found] : nullptr;
    // A system without a route record gets the labels' start texts back, so the routes of the
    // system before do not linger.
    if (shown)
        ShowFormRows(this, routeForm(), *shown, current.TextIsUtf8);
    else
        ResetFormRows(this, routeForm());
}

// Covers just the labels named in the two tables; the grids keep their rows until they are filled
// again.
void TSystemInfoDlg::resetValueLabels()
{
    ResetFormRows(this, form());
    ResetFormRows(this, routeForm());
}

} // namespace karvel
