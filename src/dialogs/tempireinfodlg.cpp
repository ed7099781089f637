/*
 * Builds the empire window and fills it from the current report. The constructor creates the
 * controls, writes the grid titles and connects the double clicks. After that, data arrives by two
 * paths that meet in EmpireSelectorChange: a new report through refresh, and a pick in the
 * selector. That method reads the selected empire's name as bytes, looks its records up in the
 * session's name indexes, fills the grids and ends with the totals. The column tables below serve
 * creation, titles, filling and column lookup alike, so these stay in step.
 */
#include "dialogs/tempireinfodlg.h"

#include "dialogs/empiretotals.h"
#include "session/displaytext.h"
#include "session/reportsession.h"
#include "widgets/errorbox.h"
#include "widgets/formrows.h"
#include "widgets/gridfilterrow.h"
#include "widgets/label.h"
#include "widgets/presentationhelpers.h"
#include "widgets/recordgrid.h"
#include "widgets/selector.h"
#include "widgets/statusgroup.h"
#include "widgets/stringgrid.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>

#include <string>

namespace karvel {

namespace {

// Stands in the seven sum labels while no empire is selected; the same text as the rows of form()
// carry.
const QString NoValue = QStringLiteral("-");

// Each pair is a column title and the record field shown under it, in column order. The two may
// differ: the title "Production" stands over the field Producing, and "COL" over Colonists.
// QT_TRANSLATE_NOOP only marks the title for translation and leaves the text as it is.
constexpr auto SystemColumns = GridColumns<TSystem>({{QT_TRANSLATE_NOOP("Columns", "Name"), "Name"},
                                                     {QT_TRANSLATE_NOOP("Columns", "Size"), "Size"},
                                                     {QT_TRANSLATE_NOOP("Columns", "Resources"), "Resources"},
                                                     {QT_TRANSLATE_NOOP("Columns", "Population"), "Population"},
                                                     {QT_TRANSLATE_NOOP("Columns", "Industry"), "Industry"},
                                                     {QT_TRANSLATE_NOOP("Columns", "Production"), "Producing"},
                                                     {QT_TRANSLATE_NOOP("Columns", "COL"), "Colonists"},
                                                     {QT_TRANSLATE_NOOP("Columns", "CAP"), "Capital"},
                                                     {QT_TRANSLATE_NOOP("Columns", "MAT"), "Material"}});
// Here four titles leave out that the value is a mass or size: "Drive" shows DriveMass, "Weapon"
// WeaponSize, "Shield" ShieldMass and "Cargo" CargoMass.
constexpr auto ShipTypeColumns = GridColumns<TShipType>({{QT_TRANSLATE_NOOP("Columns", "Name"), "Name"},
                                                         {QT_TRANSLATE_NOOP("Columns", "Drive"), "DriveMass"},
                                                         {QT_TRANSLATE_NOOP("Columns", "Attacks"), "Attacks"},
                                                         {QT_TRANSLATE_NOOP("Columns", "Weapon"), "WeaponSize"},
                                                         {QT_TRANSLATE_NOOP("Columns", "Shield"), "ShieldMass"},
                                                         {QT_TRANSLATE_NOOP("Columns", "Cargo"), "CargoMass"},
                                                         {QT_TRANSLATE_NOOP("Columns", "Ship Mass"), "ShipMass"},
                                                         {QT_TRANSLATE_NOOP("Columns", "Speed"), "Speed"},
                                                         {QT_TRANSLATE_NOOP("Columns", "Eff. Shield"), "EffShield"},
                                                         {QT_TRANSLATE_NOOP("Columns", "Built To Date"), "BuiltToDate"},
                                                         {QT_TRANSLATE_NOOP("Columns", "Existing"), "Existing"}});
// The constructor looks up "Location" by its field name, so the title can change freely but a
// renamed field must change there too.
constexpr auto FleetColumns = GridColumns<TFleet>({{QT_TRANSLATE_NOOP("Columns", "Name"), "Name"},
                                                   {QT_TRANSLATE_NOOP("Columns", "Location"), "Location"},
                                                   {QT_TRANSLATE_NOOP("Columns", "Speed"), "Speed"},
                                                   {QT_TRANSLATE_NOOP("Columns", "Mass"), "Mass"}});

// Record and N are deduced from the column table, so a table of another length or record type
// needs no change here.
template <typename Record, std::size_t N>
StringGrid* makeGrid(const QString& objectName, const std::array<GridColumn<Record>, N>& columns, QWidget* parent)
{
    StringGrid* grid = NewRecordGrid(columns, parent);
    grid->setObjectName(objectName);
    return grid;
}

// A page of the tab control holding one grid under its filter row.
QWidget* makeSheet(const QString& objectName, StringGrid* grid)
{
    // Made without a parent; the tab widget takes ownership when buildControls adds the page.
    auto* sheet = new QWidget;
    sheet->setObjectName(objectName);
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 4, 0, 0);
    // The grid was created as a child of the window; from here on it belongs to the page and is
    // destroyed with it.
    grid->setParent(sheet);
    layout->addWidget(new GridFilterRow(grid, sheet));
    layout->addWidget(grid);
    return sheet;
}

} // namespace

TEmpireInfoDlg::TEmpireInfoDlg(ReportSession* session, QWidget* parent)
    : InfoWindow(session, parent)
{
    setObjectName(QStringLiteral("EmpireInfoDlg"));
    setWindowTitle(tr("Empire Information"));
    setModal(false);
    // The window is taller by the two filter rows it shows and by its Status
    // group.
    const int growth = buildControls();
    // 407 is the height without the added rows. With a growth of 146, for example, the window
    // opens 402 wide and 553 high.
    resize(402, 407 + growth);
    move(205, 119);
    FormCreate();
    // A double click on a row names the system the row is about.
    chooseSystemsBy(SystemGrid, ColumnOfField(SystemColumns, "Name"));
    // Groups and fleets are not systems themselves, so the system is taken from their Location
    // column and not from a name column.
    chooseSystemsBy(GroupGrid, ColumnOfField(GroupColumns, "Location"));
    chooseSystemsBy(FleetGrid, ColumnOfField(FleetColumns, "Location"));
    connect(EmpireSelector, &Selector::changed, this, [this] { Guard(this, [this] { EmpireSelectorChange(); }); });
}

// The return type is deduced, so this definition must stay above the methods that call form(). The
// table is static, which keeps the returned reference valid. The last three numbers of a row are
// its block, grid row and grid column: Weapon with 3, 0, 2 stands in the technology block, first
// line, second caption. Rows with nullptr have no field of TEmpire behind them. The size 12 is
// written out: an extra row fails to compile until it is raised, while a removed row would leave
// an empty entry at the end.
const auto& TEmpireInfoDlg::form()
{
    using Row = FormRow<TEmpireInfoDlg, TEmpire>;
    using W = TEmpireInfoDlg;
    // Blocks: military, economy, stockpiles (sums over the empire's groups
    // and systems), technology (the empire's own fields). The captions have
    // no names.
    static constexpr std::array<Row, 12> Rows{{
        {"", QT_TR_NOOP("Ships"), "MilitaryShips", &W::MilitaryShips, nullptr, "-", 0, 0, 0},
        {"", QT_TR_NOOP("Mass"), "MilitaryMass", &W::MilitaryMass, nullptr, "-", 0, 1, 0},
        {"", QT_TR_NOOP("TechMass"), "MilitaryTechMass", &W::MilitaryTechMass, nullptr, "-", 0, 2, 0},
        {"", QT_TR_NOOP("Population"), "EconPop", &W::EconPop, nullptr, "-", 1, 0, 0},
        {"", QT_TR_NOOP("Industry"), "EconInd", &W::EconInd, nullptr, "-", 1, 1, 0},
        {"", QT_TR_NOOP("Capital"), "StockCap", &W::StockCap, nullptr, "-", 2, 0, 0},
        {"", QT_TR_NOOP("Material"), "StockMat", &W::StockMat, nullptr, "-", 2, 1, 0},
        {"", QT_TR_NOOP("Colonists"), "StockCol", &W::StockCol, nullptr, "-", 2, 2, 0},
        {"", QT_TR_NOOP("Drive"), "DriveTech", &W::DriveTech, &TEmpire::Drive, "-", 3, 0, 0},
        {"", QT_TR_NOOP("Weapon"), "WeaponTech", &W::WeaponTech, &TEmpire::Weapons, "-", 3, 0, 2},
        {"", QT_TR_NOOP("Shield"), "ShieldTech", &W::ShieldTech, &TEmpire::Shields, "-", 3, 1, 0},
        {"", QT_TR_NOOP("Cargo"), "CargoTech", &W::CargoTech, &TEmpire::Cargo, "-", 3, 1, 2},
    }};
    return Rows;
}

// Creates the controls, then lays them out from top to bottom. It must run before anything else
// touches the member pointers, which are null until then.
int TEmpireInfoDlg::buildControls()
{
    EmpireSelector = new Selector(this);
    EmpireSelector->setObjectName(QStringLiteral("EmpireSelector"));
    EmpireSelector->setMinimumWidth(145);
    Label5 = MakeLabel(QStringLiteral("Label5"), tr("Systems"), this);
    SystemGrid = makeGrid(QStringLiteral("SystemGrid"), SystemColumns, this);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    GroupGrid = makeGrid(QStringLiteral("GroupGrid"), GroupColumns, this);
    FleetGrid = makeGrid(QStringLiteral("FleetGrid"), FleetColumns, this);
    // Fixed keeps the user from dragging the fleet columns to another width; code can still resize
    // them.
    FleetGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ShipTypeGrid = makeGrid(QStringLiteral("ShipTypeGrid"), ShipTypeColumns, this);
    GroupsSheet = makeSheet(QStringLiteral("GroupsSheet"), GroupGrid);
    FleetsSheet = makeSheet(QStringLiteral("FleetsSheet"), FleetGrid);
    ShipTypeSheet = makeSheet(QStringLiteral("ShipTypeSheet"), ShipTypeGrid);
    PageControl1->addTab(GroupsSheet, tr("Groups"));
    PageControl1->addTab(FleetsSheet, tr("Fleets"));
    PageControl1->addTab(ShipTypeSheet, tr("ShipType"));
    // Groups is the first tab, but the window opens on Fleets.
    PageControl1->setCurrentWidget(FleetsSheet);

    QGroupBox* military = MakeGroupBox(QStringLiteral("GroupBox2"), tr("Military"), this);
    auto* militaryGrid = new QGridLayout(military);
    // The number picks the rows of form() with that block: 0 military, 1 economy, 2 stockpiles, 3
    // technology. The value labels are reached through the member pointers in those rows, so this
    // has to happen before showTotals or resetValueLabels runs.
    AddFormRows(this, militaryGrid, form(), 0, military);
    militaryGrid->setColumnStretch(1, 1);

    QGroupBox* economy = MakeGroupBox(QStringLiteral("GroupBox4"), tr("Economy"), this);
    auto* economyGrid = new QGridLayout(economy);
    AddFormRows(this, economyGrid, form(), 1, economy);
    economyGrid->setColumnStretch(1, 1);
    // Economy has two rows where its neighbours have three; the empty third row takes the spare
    // height, so the two stay at the top.
    economyGrid->setRowStretch(2, 1);

    QGroupBox* stockpiles = MakeGroupBox(QStringLiteral("GroupBox3"), tr("Stockpiles"), this);
    auto* stockGrid = new QGridLayout(stockpiles);
    AddFormRows(this, stockGrid, form(), 2, stockpiles);
    stockGrid->setColumnStretch(1, 1);

    QGroupBox* technology = MakeGroupBox(QStringLiteral("GroupBox1"), tr("Technology"), this);
    auto* techGrid = new QGridLayout(technology);
    AddFormRows(this, techGrid, form(), 3, technology);
    techGrid->setColumnStretch(1, 1);
    // Technology has two caption and value pairs to a line, so both value columns, 1 and 3, share
    // the spare width.
    techGrid->setColumnStretch(3, 1);

    auto* heading = new QHBoxLayout;
    heading->addWidget(EmpireSelector);
    heading->addStretch(1);
    heading->addWidget(Label5, 0, Qt::AlignBottom);

    auto* frames = new QHBoxLayout;
    frames->addWidget(military, 1);
    frames->addWidget(economy, 1);
    frames->addWidget(stockpiles, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    auto* systemFilter = new GridFilterRow(SystemGrid, this);
    layout->addWidget(systemFilter);
    // The system grid and the tabs below have the same stretch and so share the extra height when
    // the window grows.
    layout->addWidget(SystemGrid, 1);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(frames);
    layout->addWidget(technology);
    EmpireStatus = new StatusGroup(this, 2);
    layout->addWidget(EmpireStatus);
    // Two filter rows are counted because one tab page shows at a time: the one above the systems
    // and the one on the current page, both taken at the height of the first. With hints of 24 and
    // 80 and a spacing of 6 this gives 2 * (24 + 6) + 80 + 6 = 146.
    return 2 * (systemFilter->sizeHint().height() + layout->spacing()) + EmpireStatus->sizeHint().height()
        + layout->spacing();
}

void TEmpireInfoDlg::FormCreate()
{
    SetGridTitles(SystemGrid, SystemColumns);
    SetGridTitles(ShipTypeGrid, ShipTypeColumns);
    SetGridTitles(FleetGrid, FleetColumns);
    SetGroupGridHeaders(GroupGrid);
}

void TEmpireInfoDlg::refresh(Changes changes)
{
    // Changes that do not include the report leave the window and its selection alone.
    if (!changes.testFlag(Change::Report))
        return;
    // The order matters: EmpireSelectorChange reads the selection, so the selector is filled
    // first, and a reset after it would wipe the values just written.
    FillEmpireSelector(EmpireSelector, session());
    resetValueLabels();
    EmpireSelectorChange();
}

// Runs for a pick by the user and at the end of refresh, and rewrites everything that depends on
// the selection, so it needs no knowledge of the empire shown before.
void TEmpireInfoDlg::EmpireSelectorChange()
{
    const Report& current = report();
    const NameIndex& names = session().names();
    ShowEmpireTechs(EmpireSelector, DriveTech, WeaponTech, ShieldTech, CargoTech, current, names);
    EmpireStatus->showEmpire(current, SelectedEmpire(EmpireSelector, current, names));
    // The name is kept as the report's own bytes, since the owner indexes are asked with it; only
    // the export name below is turned into display text.
    const std::string empire = EmpireSelector->selectedBytes();

    const std::shared_ptr<const Report> shared = SharedReport(session());
    FillRecordRows(SystemGrid, shared, current.Systems, SystemColumns, names.systemsByOwner().records(empire));
    FillGroupGrid(GroupGrid, QStringLiteral("Empire"), empire, shared, names);
    FillRecordRows(ShipTypeGrid, shared, current.ShipTypes, ShipTypeColumns, names.shipTypesByOwner().records(empire));
    // The predicate accepts every fleet, so this list does not follow the selector, and its export
    // name below carries no empire.
    FillRecordGrid(FleetGrid, shared, current.Fleets, FleetColumns, [](const TFleet&) { return true; });
    const QString name = DisplayText(empire, current.TextIsUtf8);
    SuggestExport(SystemGrid, session(), {QStringLiteral("systems"), name});
    SuggestExport(GroupGrid, session(), {QStringLiteral("groups"), name});
    SuggestExport(ShipTypeGrid, session(), {QStringLiteral("shiptypes"), name});
    SuggestExport(FleetGrid, session(), {QStringLiteral("fleets")});

    showTotals();
}

void TEmpireInfoDlg::resetValueLabels()
{
    ResetFormRows(this, form());
}

// Writes the sums, which have no field in TEmpire and are added up by SumEmpire on each call.
void TEmpireInfoDlg::showTotals()
{
    // A negative index means nothing is selected. Without this branch the sums of the empire shown
    // before would stay on the labels.
    if (EmpireSelector->selectedIndex() < 0) {
        for (QLabel* label : {MilitaryShips, MilitaryMass, EconPop, EconInd, StockCap, StockMat, StockCol})
            label->setText(NoValue);
        return;
    }
    const EmpireTotals totals = SumEmpire(report(), session().names(), EmpireSelector->selectedBytes());
    MilitaryShips->setText(totals.Ships);
    MilitaryMass->setText(totals.Mass);
    EconPop->setText(totals.Population);
    EconInd->setText(totals.Industry);
    StockCap->setText(totals.Capital);
    StockMat->setText(totals.Material);
    StockCol->setText(totals.Colonists);
}

} // namespace karvel
