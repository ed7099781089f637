// The main window's menus and controls.
#include "ui/tmaindlg.h"

#include "map/maparea.h"
#include "ui/controls/label.h"
#include "ui/controls/selector.h"
#include "ui/controls/stringgrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace karvel {

namespace {

// A separator has no caption, so the object name is what tells one from another in a lookup with
// findChild.
QAction* addSeparator(QMenu* menu, const QString& name)
{
    QAction* separator = menu->addSeparator();
    separator->setObjectName(name);
    return separator;
}

QMenu* addMenu(QMenuBar* bar, const QString& name, const QString& caption)
{
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(name);
    return menu;
}

/// A "Details" button at the bottom right of its tab.
QPushButton* detailsButton(const QString& name, QWidget* parent)
{
    // Starts disabled, as there is nothing to detail before a report is open; showReport enables
    // the button through the member its caller keeps.
    auto* button = new QPushButton(QStringLiteral("Details"), parent);
    button->setObjectName(name);
    button->setMinimumSize(75, 25);
    button->setEnabled(false);
    return button;
}

void addButtonRow(QVBoxLayout* layout, QPushButton* button)
{
    // Made without a parent: addLayout below hands it to the tab's layout, which then owns it. The
    // stretch in front takes the spare width and so pushes the button to the right edge.
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(button);
    layout->addLayout(row);
}

Selector* selector(const QString& name, QWidget* parent)
{
    auto* box = new Selector(parent);
    box->setObjectName(name);
    box->setMinimumWidth(145);
    return box;
}

} // namespace

// The menu owns the action it creates, so the pointer returned is for connecting and enabling only
// and must not be deleted.
QAction* TMainDlg::addItem(QMenu* menu, const QString& name, const QString& caption, bool enabled)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setEnabled(enabled);
    return item;
}

void TMainDlg::createMenus()
{
    // QMainWindow makes its menu bar at the first call of menuBar() and owns it, so there is no
    // bar to create or set here.
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    // The "&" in a caption is not shown as such: it makes the letter after it the item's keyboard
    // key, here F for File.
    QMenu* file = addMenu(bar, QStringLiteral("File1"), QStringLiteral("&File"));
    m_fileOpen = addItem(file, QStringLiteral("FileOpen"), QStringLiteral("&Open"), true);
    addSeparator(file, QStringLiteral("N1"));
    m_fileExit = addItem(file, QStringLiteral("FileExit"), QStringLiteral("&Exit"), true);

    QMenu* reports = addMenu(bar, QStringLiteral("Reports1"), QStringLiteral("&Reports"));
    // Disabled until showReport enables it, along with the systems, ship types and game info
    // items. These commands therefore cannot be chosen while there is no report to show.
    m_reportEmpires = addItem(reports, QStringLiteral("ReportEmpires"), QStringLiteral("&Empires"), false);
    m_reportSystems = addItem(reports, QStringLiteral("ReportSystems"), QStringLiteral("&Systems"), false);
    addItem(reports, QStringLiteral("ReportsGroups"), QStringLiteral("&Groups"), false);
    m_reportShipTypes = addItem(reports, QStringLiteral("ReportShipTypes"), QStringLiteral("&Ship Types"), false);
    addItem(reports, QStringLiteral("ReportsBattles"), QStringLiteral("&Battles"), false);
    // The mark stands before the o, since "&Battles" already answers to B in this menu.
    addItem(reports, QStringLiteral("ReportsBombings"), QStringLiteral("B&ombings"), false);
    addSeparator(reports, QStringLiteral("N2"));
    addItem(reports, QStringLiteral("CurrentOrders1"), QStringLiteral("&Current Orders"), false);

    QMenu* options = addMenu(bar, QStringLiteral("Options1"), QStringLiteral("&Options"));
    m_optionsGameInfo = addItem(options, QStringLiteral("OptionsGameInfo"), QStringLiteral("&Game Info"), false);

    QMenu* help = addMenu(bar, QStringLiteral("Help1"), QStringLiteral("&Help"));
    m_helpTopics = addItem(help, QStringLiteral("HelpTopics1"), QStringLiteral("Karvel &Help"), true);
    addSeparator(help, QStringLiteral("N4"));
    m_helpAbout = addItem(help, QStringLiteral("HelpAbout"), QStringLiteral("&About"), true);

    // Connected after all the items exist, as each member must be set by then. A disabled action
    // does not emit triggered, so the handlers of the report items need no test of their own for
    // an open report.
    connect(m_fileOpen, &QAction::triggered, this, &TMainDlg::FileOpenClick);
    connect(m_fileExit, &QAction::triggered, this, &TMainDlg::FileExitClick);
    connect(m_reportEmpires, &QAction::triggered, this, &TMainDlg::ReportEmpiresClick);
    connect(m_reportSystems, &QAction::triggered, this, &TMainDlg::ReportSystemsClick);
    connect(m_reportShipTypes, &QAction::triggered, this, &TMainDlg::ReportShipTypesClick);
    connect(m_optionsGameInfo, &QAction::triggered, this, &TMainDlg::OptionsGameInfoClick);
    connect(m_helpTopics, &QAction::triggered, this, &TMainDlg::HelpTopics1Click);
    connect(m_helpAbout, &QAction::triggered, this, &TMainDlg::HelpAboutClick);
}

QLabel* TMainDlg::valueLabel(const QString& name, QWidget* parent, const QString& text)
{
    return MakeLabel(name, text, parent);
}

// Builds the area below the menus: the tool panel on top, under it the map at the left and the
// tabs at the right, and the status bar at the bottom. Widgets made without a parent get one when
// they are put into the scroll area or the tab widget, which own them from then on.
void TMainDlg::createPages()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(client);

    auto* toolPanel = new QFrame(client);
    toolPanel->setObjectName(QStringLiteral("ToolPanel"));
    toolPanel->setFrameShape(QFrame::Panel);
    toolPanel->setFrameShadow(QFrame::Raised);
    toolPanel->setFixedHeight(33);

    m_scrollBox = new QScrollArea(client);
    m_scrollBox->setObjectName(QStringLiteral("ScrollBox1"));
    // The map keeps its own size and is scrolled, not stretched to the view. MapAreaMouseDown uses
    // the click position directly as a pixel position in the picture.
    m_scrollBox->setWidgetResizable(false);
    // Places a map smaller than the view in the top left corner.
    m_scrollBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_scrollBox->horizontalScrollBar()->setTracking(true);
    m_scrollBox->verticalScrollBar()->setTracking(true);
    m_mapArea = new MapArea;
    m_mapArea->setObjectName(QStringLiteral("MapArea"));
    // Makes the scroll area the owner of the map, which was created without a parent.
    m_scrollBox->setWidget(m_mapArea);
    connect(m_mapArea, &MapArea::mouseDown, this, &TMainDlg::MapAreaMouseDown);

    m_pages = new QTabWidget(client);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    // Keeps the tabs at least 193 pixels wide when the window gets narrow, leaving the map to give
    // up its width first.
    m_pages->setMinimumWidth(193);
    m_pages->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // Kept in a member because showReport brings this tab to the front for each report opened.
    m_empireSheet = createEmpireSheet();
    m_pages->addTab(m_empireSheet, QStringLiteral("Empire"));
    m_pages->addTab(createSystemSheet(), QStringLiteral("System"));
    m_pages->addTab(createBombSheet(), QStringLiteral("Bomb"));
    auto* battleSheet = new QWidget;
    battleSheet->setObjectName(QStringLiteral("BattleSheet"));
    m_pages->addTab(battleSheet, QStringLiteral("Battle"));
    auto* groupsSheet = new QWidget;
    groupsSheet->setObjectName(QStringLiteral("GroupsSheet"));
    m_pages->addTab(groupsSheet, QStringLiteral("Groups"));
    m_fleetsSheet = createFleetsSheet();
    m_pages->addTab(m_fleetsSheet, QStringLiteral("Fleets"));
    // Has to come after the addTab calls, as a tab widget can only select a page it holds. The
    // window starts on the Fleets tab and moves to the Empire tab with the first report.
    m_pages->setCurrentWidget(m_fleetsSheet);

    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    // With a stretch of 1 against none for the tabs, the map takes the width gained when the
    // window grows.
    body->addWidget(m_scrollBox, 1);
    body->addWidget(m_pages);
    // Given client as its parent, the layout is installed on it at once. The body layout has no
    // parent until addLayout below passes it on.
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolPanel);
    layout->addLayout(body, 1);

    // MapAreaMouseDown writes the name of the clicked system here; event() drops the status tips
    // that would replace it.
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setSizeGripEnabled(true);
    setStatusBar(m_statusBar);
}

QWidget* TMainDlg::createEmpireSheet()
{
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("EmpireSheet"));
    m_empireSelector = selector(QStringLiteral("EmpireSelector"), sheet);
    // A choice in the selector fills the four tech labels below, which are made before this
    // function returns and so before the user can choose anything.
    connect(m_empireSelector, &Selector::changed, this, &TMainDlg::EmpireSelectorChange);

    auto* techLevels = new QGroupBox(QStringLiteral("Tech Levels"), sheet);
    techLevels->setObjectName(QStringLiteral("GroupBox2"));
    auto* grid = new QGridLayout(techLevels);
    // One line of the table: value is the address of the member that receives the label, so one
    // loop can create the labels and set the members that EmpireSelectorChange uses.
    struct Row {
        const char* name;
        const char* caption;
        QLabel** value;
    };
    const Row rows[] = {
        {"DriveTech", "DriveTech:", &m_driveTech},
        {"WeaponTech", "WeaponTech:", &m_weaponTech},
        {"ShieldTech", "ShieldTech:", &m_shieldTech},
        {"CargoTech", "CargoTech:", &m_cargoTech},
    };
    int line = 0;
    for (const Row& row : rows) {
        // The name serves twice. For the first row the value label is called "DriveTech" and its
        // caption "DriveTechCaption", both in grid row 0, the caption in column 0 and the value in
        // column 1.
        const QString name = QLatin1String(row.name);
        grid->addWidget(MakeLabel(name + QStringLiteral("Caption"), QLatin1String(row.caption), techLevels), line, 0);
        *row.value = valueLabel(name, techLevels);
        grid->addWidget(*row.value, line, 1);
        ++line;
    }
    // Gives spare width to the values, so the captions stay only as wide as their text.
    grid->setColumnStretch(1, 1);

    m_empireDetailBtn = detailsButton(QStringLiteral("EmpireDetailBtn"), sheet);
    connect(m_empireDetailBtn, &QPushButton::clicked, this, &TMainDlg::EmpireDetailBtnClick);

    auto* layout = new QVBoxLayout(sheet);
    layout->addWidget(m_empireSelector);
    layout->addSpacing(8);
    layout->addWidget(techLevels);
    // Takes up the spare height, which keeps the selector and figures at the top and the button at
    // the bottom of the tab.
    layout->addStretch();
    addButtonRow(layout, m_empireDetailBtn);
    return sheet;
}

// Sets the label members that SystemSelectorChange fills, so it must have run before any report is
// shown. The layouts made here without a parent are adopted when they are added to the tab's
// layout at the end.
QWidget* TMainDlg::createSystemSheet()
{
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("SystemSheet"));
    m_systemSelector = selector(QStringLiteral("SystemSelector"), sheet);
    connect(m_systemSelector, &Selector::changed, this, &TMainDlg::SystemSelectorChange);

    // The selector with the identifier at its right.
    auto* identity = new QVBoxLayout;
    // Sets the identifier directly under its "ID" caption, so that the pair reads as one block
    // beside the selector.
    identity->setSpacing(0);
    identity->addWidget(MakeLabel(QStringLiteral("ID"), QStringLiteral("ID"), sheet));
    m_identify = valueLabel(QStringLiteral("Identify"), sheet);
    identity->addWidget(m_identify);
    auto* top = new QHBoxLayout;
    top->addWidget(m_systemSelector, 1);
    top->addSpacing(6);
    top->addLayout(identity);

    auto* owner = new QHBoxLayout;
    owner->addWidget(MakeLabel(QStringLiteral("OwnerCaption"), QStringLiteral("Owner:"), sheet));
    m_owner = valueLabel(QStringLiteral("Owner"), sheet);
    // The stretch gives the owner's name the rest of the line, after the caption.
    owner->addWidget(m_owner, 1);

    auto* position = new QHBoxLayout;
    position->addWidget(MakeLabel(QStringLiteral("OpenParenthesis"), QStringLiteral("("), sheet));
    m_systemX = valueLabel(QStringLiteral("SystemX"), sheet);
    position->addWidget(m_systemX);
    m_systemY = valueLabel(QStringLiteral("SystemY"), sheet);
    position->addWidget(m_systemY);
    position->addWidget(MakeLabel(QStringLiteral("CloseParenthesis"), QStringLiteral(")"), sheet));
    // Holds the four labels together at the left, so that the position reads as one text, such as
    // "( 12 34 )"; without it the spare width would be spread between them.
    position->addStretch();

    struct Row {
        const char* name;
        const char* caption;
        QLabel** value;
    };
    // Fills one grid from a table of rows, shared by the figures and the stockpiles. line starts
    // at 0 in each call, so every call needs a grid of its own: "Population", third in its table,
    // lands in row 2. parent must be the widget the grid lays out, the sheet for the one and the
    // group box for the other.
    auto addRows = [this](QGridLayout* grid, QWidget* parent, std::initializer_list<Row> rows) {
        int line = 0;
        for (const Row& row : rows) {
            const QString name = QLatin1String(row.name);
            grid->addWidget(MakeLabel(name + QStringLiteral("Caption"), QLatin1String(row.caption), parent), line, 0);
            *row.value = valueLabel(name, parent);
            grid->addWidget(*row.value, line, 1);
            ++line;
        }
        grid->setColumnStretch(1, 1);
    };
    auto* figures = new QGridLayout;
    figures->setVerticalSpacing(2);
    addRows(figures, sheet,
            {{"Size", "Size:", &m_size},
             {"Resources", "Resources:", &m_resources},
             {"Population", "Population:", &m_population},
             {"Industry", "Industry:", &m_industry},
             {"MaxShip", "Max Ship:", &m_maxShip},
             {"Producing", "Producing:", &m_producing}});

    auto* stockpiles = new QGroupBox(QStringLiteral("Stockpiles"), sheet);
    stockpiles->setObjectName(QStringLiteral("GroupBox1"));
    // Installed on the group box itself, so its labels are made as children of the box and not of
    // the sheet.
    auto* stock = new QGridLayout(stockpiles);
    stock->setVerticalSpacing(2);
    addRows(stock, stockpiles,
            {{"Colonists", "Colonist:", &m_colonists},
             {"Capital", "Capital:", &m_capital},
             {"Material", "Material:", &m_material}});

    m_systemDetailBtn = detailsButton(QStringLiteral("SystemDetailBtn"), sheet);
    connect(m_systemDetailBtn, &QPushButton::clicked, this, &TMainDlg::SystemDetailBtnClick);

    auto* layout = new QVBoxLayout(sheet);
    layout->setSpacing(3);
    layout->addLayout(top);
    layout->addLayout(owner);
    layout->addLayout(position);
    layout->addLayout(figures);
    layout->addWidget(stockpiles);
    layout->addStretch();
    addButtonRow(layout, m_systemDetailBtn);
    return sheet;
}

QWidget* TMainDlg::createBombSheet()
{
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("BombSheet"));
    QLabel* status = MakeLabel(QStringLiteral("BombStatus"), QStringLiteral("No system bombed this turn."), sheet);
    // Lets the sentence break over several lines, so that it does not force the tabs to be wider.
    status->setWordWrap(true);
    auto* onlyCurrent = new QCheckBox(QStringLiteral("Show info only on current system"), sheet);
    onlyCurrent->setObjectName(QStringLiteral("ShowOnlyCurrentSystem"));
    onlyCurrent->setEnabled(false);

    auto* layout = new QVBoxLayout(sheet);
    layout->addWidget(status);
    layout->addWidget(onlyCurrent);
    layout->addStretch();
    return sheet;
}

QWidget* TMainDlg::createFleetsSheet()
{
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("FleetsSheet"));
    auto* fleets = new QComboBox(sheet);
    fleets->setObjectName(QStringLiteral("FleetSelector"));
    fleets->setEditable(false);
    fleets->setMinimumWidth(145);

    auto* figures = new QGridLayout;
    figures->setVerticalSpacing(2);
    // Unlike the rows of the Empire and System tabs, these hold no address of a member: the labels
    // belong to the sheet and are reachable by their object names.
    struct Row {
        const char* caption;
        const char* captionName;
        const char* value;
    };
    const Row rows[] = {
        {"Location:", "LocationCaption", "Label18"},
        {"Speed:", "SpeedCaption", "Label20"},
        {"Mass:", "MassCaption", "Label22"},
    };
    int line = 0;
    for (const Row& row : rows) {
        figures->addWidget(MakeLabel(QLatin1String(row.captionName), QLatin1String(row.caption), sheet), line, 0);
        figures->addWidget(valueLabel(QLatin1String(row.value), sheet, QLatin1String(row.value)), line, 1);
        ++line;
    }
    figures->setColumnStretch(1, 1);

    // Two columns and five rows. The first row is fixed and holds the headings "Group ID" and
    // "ShipType", which showReport writes as cells (0, 0) and (1, 0), column first.
    m_fleetsGrid = new StringGrid(2, 5, sheet);
    m_fleetsGrid->setObjectName(QStringLiteral("FleetsGrid"));
    m_fleetsGrid->setFixedRows(1);
    m_fleetsGrid->setColumnWidths(75);
    // Two columns of 75 pixels; the grid takes the width the tab has.
    m_fleetsGrid->setMinimumWidth(2 * 75 + 2 * m_fleetsGrid->frameWidth());
    // Ignored makes the layout disregard the grid's preferred width, so the grid cannot widen the
    // tabs beyond the minimum set above.
    m_fleetsGrid->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);

    auto* layout = new QVBoxLayout(sheet);
    layout->addWidget(fleets);
    layout->addLayout(figures);
    layout->addWidget(MakeLabel(QStringLiteral("IncludedGroupsCaption"), QStringLiteral("Included Groups:"), sheet));
    // The stretch gives the grid all the spare height, so this tab needs no empty stretch at its
    // end as the others do.
    layout->addWidget(m_fleetsGrid, 1);
    return sheet;
}

} // namespace karvel
