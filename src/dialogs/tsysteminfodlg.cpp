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

#include <optional>
#include <string>
#include <vector>

namespace karvel {

namespace {
const QString NoValue = QStringLiteral("-");
} // namespace

TSystemInfoDlg::TSystemInfoDlg(ReportSession* session, QWidget* parent)
    : InfoWindow(session, parent)
{
    setObjectName(QStringLiteral("SystemInfoDlg"));
    setWindowTitle(QStringLiteral("System Information"));
    setModal(false);
    // The window is taller by the filter row it shows.
    const int filterRow = buildControls();
    resize(347, 355 + filterRow);
    move(371, 120);
    chooseSystemsBy(GroupGrid, ColumnOfField(GroupColumns, "Location"));
    connect(SystemSelector, &Selector::changed, this, [this] { Guard(this, [this] { SystemSelectorChange(); }); });
}

int TSystemInfoDlg::buildControls()
{
    // The selector with its caption, the identifier and the owner; the
    // coordinates with their headings to the right.
    SystemSelector = new Selector(this);
    SystemSelector->setObjectName(QStringLiteral("SystemSelector"));
    SystemSelector->setMinimumWidth(161);
    auto* nameGrid = new QGridLayout;
    nameGrid->addWidget(MakeLabel(QStringLiteral("Label2"), QStringLiteral("System:"), this), 0, 0);
    nameGrid->addWidget(MakeLabel(QStringLiteral("Label20"), QStringLiteral("ID:"), this), 0, 1, Qt::AlignRight);
    Identify = MakeLabel(QStringLiteral("Identify"), NoValue, this);
    nameGrid->addWidget(Identify, 0, 2);
    nameGrid->addWidget(SystemSelector, 1, 0, 1, 3);
    nameGrid->addWidget(MakeLabel(QStringLiteral("Label1"), QStringLiteral("Owner:"), this), 2, 0);
    Owner = MakeLabel(QStringLiteral("Owner"), NoValue, this);
    nameGrid->addWidget(Owner, 2, 1, 1, 2);
    nameGrid->setColumnStretch(1, 1);

    auto* coordinates = new QGridLayout;
    coordinates->addWidget(MakeLabel(QStringLiteral("Label8"), QStringLiteral("X"), this), 0, 0, Qt::AlignHCenter);
    coordinates->addWidget(MakeLabel(QStringLiteral("Label9"), QStringLiteral("Y"), this), 0, 1, Qt::AlignHCenter);
    SystemX = MakeLabel(QStringLiteral("SystemX"), QStringLiteral("X"), this);
    SystemY = MakeLabel(QStringLiteral("SystemY"), QStringLiteral("Y"), this);
    coordinates->addWidget(SystemX, 1, 0, Qt::AlignHCenter);
    coordinates->addWidget(SystemY, 1, 1, Qt::AlignHCenter);
    coordinates->setHorizontalSpacing(16);

    auto* heading = new QHBoxLayout;
    heading->addLayout(nameGrid);
    heading->addStretch(1);
    heading->addLayout(coordinates);
    heading->setAlignment(coordinates, Qt::AlignBottom);

    // Size to resources on the left, the stockpiles frame on the right.
    auto* figures = new QGridLayout;
    Size = AddCaptionedValue(figures, 0, 0, QStringLiteral("Label10"), QStringLiteral("Size:"), QStringLiteral("Size"),
                             NoValue, this);
    Population = AddCaptionedValue(figures, 1, 0, QStringLiteral("Label11"), QStringLiteral("Population:"),
                                   QStringLiteral("Population"), NoValue, this);
    Industry = AddCaptionedValue(figures, 2, 0, QStringLiteral("Label12"), QStringLiteral("Industry:"),
                                 QStringLiteral("Industry"), NoValue, this);
    Resources = AddCaptionedValue(figures, 3, 0, QStringLiteral("Label13"), QStringLiteral("Resources:"),
                                  QStringLiteral("Resources"), NoValue, this);
    figures->setColumnStretch(1, 1);

    QGroupBox* stockpiles = MakeGroupBox(QStringLiteral("GroupBox1"), QStringLiteral("Stockpiles"), this);
    auto* stockGrid = new QGridLayout(stockpiles);
    Colonists = AddCaptionedValue(stockGrid, 0, 0, QStringLiteral("Label15"), QStringLiteral("Colonists:"),
                                  QStringLiteral("Colonists"), NoValue, stockpiles);
    Capital = AddCaptionedValue(stockGrid, 1, 0, QStringLiteral("Label16"), QStringLiteral("Capital:"),
                                QStringLiteral("Capital"), NoValue, stockpiles);
    Material = AddCaptionedValue(stockGrid, 2, 0, QStringLiteral("Label17"), QStringLiteral("Material:"),
                                 QStringLiteral("Material"), NoValue, stockpiles);
    stockGrid->setColumnStretch(1, 1);
    stockpiles->setMinimumWidth(137);

    auto* middle = new QHBoxLayout;
    middle->addLayout(figures, 1);
    middle->addWidget(stockpiles);

    auto* producing = new QGridLayout;
    Producing = AddCaptionedValue(producing, 0, 0, QStringLiteral("Label3"), QStringLiteral("Producing:"),
                                  QStringLiteral("Producing"), NoValue, this);
    producing->setColumnStretch(1, 1);

    // The four routes on two lines.
    auto* routes = new QGridLayout;
    routes->addWidget(MakeLabel(QStringLiteral("Label14"), QStringLiteral("Routes:"), this), 0, 0);
    CapRoute = AddCaptionedValue(routes, 0, 1, QStringLiteral("Label18"), QStringLiteral("Capital:"),
                                 QStringLiteral("CapRoute"), NoValue, this);
    ColRoute = AddCaptionedValue(routes, 0, 3, QStringLiteral("Label23"), QStringLiteral("Colonists:"),
                                 QStringLiteral("ColRoute"), NoValue, this);
    MatRoute = AddCaptionedValue(routes, 1, 1, QStringLiteral("Label19"), QStringLiteral("Material:"),
                                 QStringLiteral("MatRoute"), NoValue, this);
    EmpRoute = AddCaptionedValue(routes, 1, 3, QStringLiteral("Label24"), QStringLiteral("Empty:"),
                                 QStringLiteral("EmpRoute"), NoValue, this);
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
    layout->addLayout(middle);
    layout->addLayout(producing);
    layout->addWidget(MakeRule(QStringLiteral("Bevel1"), this));
    layout->addLayout(routes);
    layout->addWidget(MakeRule(QStringLiteral("Bevel2"), this));
    layout->addWidget(MakeLabel(QStringLiteral("Label4"), QStringLiteral("Groups at this location:"), this));
    auto* groupFilter = new GridFilterRow(GroupGrid, this);
    layout->addWidget(groupFilter);
    layout->addWidget(GroupGrid, 1);

    auto* history = new QWidget(this);
    history->setObjectName(QStringLiteral("SystemHistoryTab"));
    SystemHistoryGrid = new StringGrid(6, 1, history);
    SystemHistoryGrid->setObjectName(QStringLiteral("SystemHistoryGrid"));
    const char* titles[] = {"Turn", "Owner", "Population", "Industry", "Resources", "Last Seen"};
    for (int column = 0; column < 6; ++column)
        SystemHistoryGrid->setCell(column, 0, titles[column]);
    auto* historyLayout = new QVBoxLayout(history);
    historyLayout->addWidget(new GridFilterRow(SystemHistoryGrid, history));
    historyLayout->addWidget(SystemHistoryGrid, 1);

    SystemTabs = new QTabWidget(this);
    SystemTabs->setObjectName(QStringLiteral("SystemTabs"));
    SystemTabs->addTab(details, QStringLiteral("System"));
    SystemTabs->addTab(history, QStringLiteral("History"));
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(heading);
    outer->addWidget(SystemTabs, 1);
    return groupFilter->sizeHint().height() + layout->spacing() + SystemTabs->tabBar()->sizeHint().height() + 40;
}

TSystemInfoDlg::~TSystemInfoDlg() = default;

void TSystemInfoDlg::setHistory(GameHistory* history)
{
    m_history = history;
    connect(history, &GameHistory::buildingStarted, this, [this] { m_lists.reset(); });
    connect(history, &GameHistory::changed, this, [this] {
        m_lists.reset();
        if (isVisible())
            showHistory();
    });
}

void TSystemInfoDlg::showHistory()
{
    const TurnArchive* archive = m_history ? m_history->archive() : nullptr;
    if (!archive) {
        if (!m_history || !m_history->isBuilding()) {
            SystemHistoryGrid->setBodyTexts({});
            SystemHistoryGrid->setFixedRows(0);
        }
        return;
    }
    if (!m_lists)
        m_lists = std::make_unique<ArchiveLists>(*archive);
    SystemHistoryGrid->setTextIsUtf8(report().TextIsUtf8);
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
    resetValueLabels();
    SystemSelectorChange();
    SetGroupGridHeaders(GroupGrid);
}

void TSystemInfoDlg::SystemSelectorChange()
{
    const Report& current = report();
    ShowSystemDetails(SystemSelector, Identify, SystemX, SystemY, Size, Resources, Population, Industry, Producing,
                      Owner, Colonists, Capital, Material, current);
    GroupGrid->setTextIsUtf8(current.TextIsUtf8);
    const std::string system = SystemSelector->selectedBytes();
    FillGroupGrid(GroupGrid, QStringLiteral("System"), system, SharedReport(session()));
    SuggestExport(GroupGrid, session(), {QStringLiteral("groups"), DisplayText(system, current.TextIsUtf8)});
    showRoutes();
    showHistory();
}

void TSystemInfoDlg::showRoutes()
{
    const Report& current = report();
    const std::string system = SystemSelector->selectedBytes();
    const TRoute* shown = nullptr;
    for (const TRoute& route : current.Routes) {
        if (route.System == system)
            shown = &route; // the last record of the name stands
    }
    if (!shown) {
        for (QLabel* label : {ColRoute, CapRoute, MatRoute, EmpRoute})
            label->setText(NoValue);
        return;
    }
    ColRoute->setText(DisplayText(shown->ColRoute, current.TextIsUtf8));
    CapRoute->setText(DisplayText(shown->CapRoute, current.TextIsUtf8));
    MatRoute->setText(DisplayText(shown->MatRoute, current.TextIsUtf8));
    EmpRoute->setText(DisplayText(shown->EmpRoute, current.TextIsUtf8));
}

void TSystemInfoDlg::resetValueLabels()
{
    for (QLabel* label : {Identify, Owner, Size, Population, Industry, Resources, Colonists, Capital, Material,
                          Producing, CapRoute, ColRoute, MatRoute, EmpRoute})
        label->setText(NoValue);
    SystemX->setText(QStringLiteral("X"));
    SystemY->setText(QStringLiteral("Y"));
}

} // namespace karvel
