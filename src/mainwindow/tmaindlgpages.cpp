// The main window's menus and controls.
#include "mainwindow/tmaindlg.h"

#include "core/messages.h"
#include "session/displaytext.h"
#include "widgets/formrows.h"
#include "widgets/label.h"
#include "widgets/maparea.h"
#include "widgets/selector.h"
#include "widgets/shortcuts.h"
#include "widgets/statusgroup.h"
#include "widgets/stringgrid.h"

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
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace karvel {

namespace {

// A separator is an action too, so it gets an objectName like the items around it and can be
// looked up by that name. The menu owns it.
QAction* addSeparator(QMenu* menu, const QString& name)
{
    QAction* separator = menu->addSeparator();
    separator->setObjectName(name);
    return separator;
}

// Menus appear on the bar in the order of the calls, so moving a call in createMenus moves the
// menu. The bar owns the menu it returns. The name goes to the QMenu, not to the action that
// stands for it on the bar.
QMenu* addMenu(QMenuBar* bar, const QString& name, const QString& caption)
{
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(name);
    return menu;
}

/// A "Details" button at the bottom right of its tab.
QPushButton* detailsButton(const QString& name, QWidget* parent)
{
    // A free function has no tr of its own. Calling TMainDlg::tr keeps the text in the same
    // translation context as the rest of the window.
    auto* button = new QPushButton(TMainDlg::tr("Details"), parent);
    button->setObjectName(name);
    button->setMinimumSize(75, 25);
    // Without a report there is nothing to show details of, so both buttons start disabled and are
    // enabled when a report is shown.
    button->setEnabled(false);
    return button;
}

// The leading stretch takes the spare width and pushes the button to the right edge. The bottom
// edge comes from the caller, which adds a stretch to the column just before this row; without it
// the button would not be held at the foot of the tab.
void addButtonRow(QVBoxLayout* layout, QPushButton* button)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(button);
    layout->addLayout(row);
}

// The returned box is a child of the sheet, but the caller still has to put it into a layout and
// connect its changed signal. The minimum width of 145 matches the fleet box on the Fleets tab.
Selector* selector(const QString& name, QWidget* parent)
{
    auto* box = new Selector(parent);
    box->setObjectName(name);
    box->setMinimumWidth(145);
    return box;
}

} // namespace

// The menu owns the action. The enabled flag is the state before any report is open, so commands
// that need a report pass false here and are switched on later. Connecting a handler is left to
// the caller.
QAction* TMainDlg::addItem(QMenu* menu, const QString& name, const QString& caption, bool enabled)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setEnabled(enabled);
    return item;
}

// Builds the bar from left to right, then sets the shortcuts and connects the handlers, since both
// need the actions to exist. View1 and Turn1 are left empty for others to fill, so this has to run
// before createTurnControls.
void TMainDlg::createMenus()
{
    // QMainWindow creates its menu bar at the first call of menuBar, so no bar has to be made or
    // set by hand.
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    QMenu* file = addMenu(bar, QStringLiteral("File1"), tr("&File"));
    FileOpen = addItem(file, QStringLiteral("FileOpen"), tr("&Open"), true);
    FileRecent = file->addMenu(tr("Open &Recent"));
    FileRecent->setObjectName(QStringLiteral("FileRecent"));
    // The submenu and the action that opens it from the File menu are two objects. Both carry the
    // name, so a search by name finds either one, whether it looks for a QMenu or a QAction.
    FileRecent->menuAction()->setObjectName(QStringLiteral("FileRecent"));
    // Reload has a report to read again only once one is open.
    FileReload = addItem(file, QStringLiteral("FileReload"), tr("Re&load"), false);
    addSeparator(file, QStringLiteral("N1"));
    FileExit = addItem(file, QStringLiteral("FileExit"), tr("&Exit"), true);

    QMenu* reports = addMenu(bar, QStringLiteral("Reports1"), tr("&Reports"));
    ReportEmpires = addItem(reports, QStringLiteral("ReportEmpires"), tr("&Empires"), false);
    ReportSystems = addItem(reports, QStringLiteral("ReportSystems"), tr("&Systems"), false);
    ReportsGroups = addItem(reports, QStringLiteral("ReportsGroups"), tr("&Groups"), false);
    ReportShipTypes = addItem(reports, QStringLiteral("ReportShipTypes"), tr("&Ship Types"), false);
    addItem(reports, QStringLiteral("ReportsBattles"), tr("&Battles"), false);
    addItem(reports, QStringLiteral("ReportsBombings"), tr("B&ombings"), false);
    addSeparator(reports, QStringLiteral("N2"));
    addItem(reports, QStringLiteral("CurrentOrders1"), tr("&Current Orders"), false);
    addSeparator(reports, QStringLiteral("N6"));
    // Needs an open report to compare with. ReportsCompareClick checks this again, and also gives
    // up while a reading runs.
    ReportsCompare = addItem(reports, QStringLiteral("ReportsCompare"), tr("Compare with Earlier Turn..."), false);
    // Follows the comparison, not the report: showComparison enables it and comparisonEnded
    // disables it. Closing the changes window leaves it enabled, because the comparison still
    // stands and this item brings the window back.
    ReportsShowChanges = addItem(reports, QStringLiteral("ReportsShowChanges"), tr("Show Changes &Window"), false);
    ReportsComparePrevious =
        addItem(reports, QStringLiteral("ReportsComparePrevious"), tr("Compare with &Previous Turn"), false);
    ReportsHistory = addItem(reports, QStringLiteral("ReportsHistory"), tr("&History..."), false);

    // The map explorer fills the View menu.
    View1 = addMenu(bar, QStringLiteral("View1"), tr("&View"));
    // The game's turns (createTurnControls fills the menu).
    Turn1 = addMenu(bar, QStringLiteral("Turn1"), tr("&Turn"));

    Options1 = addMenu(bar, QStringLiteral("Options1"), tr("&Options"));
    OptionsGameInfo = addItem(Options1, QStringLiteral("OptionsGameInfo"), tr("&Game Info"), false);

    QMenu* help = addMenu(bar, QStringLiteral("Help1"), tr("&Help"));
    HelpTopics1 = addItem(help, QStringLiteral("HelpTopics1"), tr("Karvel &Help"), true);
    addSeparator(help, QStringLiteral("N4"));
    HelpAbout = addItem(help, QStringLiteral("HelpAbout"), tr("&About"), true);

    // The desktop's standard keys, each bound once.
    FileOpen->setShortcut(StandardKey(QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O)));
    FileReload->setShortcut(StandardKey(QKeySequence::Refresh, QKeySequence(Qt::Key_F5)));
    FileExit->setShortcut(StandardKey(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)));
    HelpTopics1->setShortcut(StandardKey(QKeySequence::HelpContents, QKeySequence(Qt::Key_F1)));

    // A disabled action does not emit triggered, neither from the menu nor from its shortcut, so
    // the enabled flags are the first gate before these handlers. The signal's checked argument is
    // dropped, as the handlers take none.
    connect(FileOpen, &QAction::triggered, this, &TMainDlg::FileOpenClick);
    connect(FileReload, &QAction::triggered, this, &TMainDlg::FileReloadClick);
    connect(FileExit, &QAction::triggered, this, &TMainDlg::FileExitClick);
    connect(ReportEmpires, &QAction::triggered, this, &TMainDlg::ReportEmpiresClick);
    connect(ReportSystems, &QAction::triggered, this, &TMainDlg::ReportSystemsClick);
    connect(ReportShipTypes, &QAction::triggered, this, &TMainDlg::ReportShipTypesClick);
    connect(ReportsGroups, &QAction::triggered, this, &TMainDlg::ReportsGroupsClick);
    connect(ReportsCompare, &QAction::triggered, this, &TMainDlg::ReportsCompareClick);
    connect(ReportsShowChanges, &QAction::triggered, this, &TMainDlg::ReportsShowChangesClick);
    connect(OptionsGameInfo, &QAction::triggered, this, &TMainDlg::OptionsGameInfoClick);
    connect(HelpTopics1, &QAction::triggered, this, &TMainDlg::HelpTopics1Click);
    connect(HelpAbout, &QAction::triggered, this, &TMainDlg::HelpAboutClick);
}

// Creates the children first and lays them out at the end, so the order on screen comes from the
// layout calls and not from the order of creation. It needs m_session, which the map gets in its
// constructor, and it must run before anything uses the control members, which are null until
// then.
void TMainDlg::createPages()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(client);

    ToolPanel = new QFrame(client);
    ToolPanel->setObjectName(QStringLiteral("ToolPanel"));
    ToolPanel->setFrameShape(QFrame::Panel);
    ToolPanel->setFrameShadow(QFrame::Raised);
    ToolPanel->setFixedHeight(33);

    ScrollBox1 = new QScrollArea(client);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    // The map keeps its own size and the scroll bars cover what does not fit. With a resizable
    // widget the scroll area would stretch the map to the viewport instead.
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // With tracking on, the map moves while the slider is being dragged and not only when it is
    // let go.
    ScrollBox1->horizontalScrollBar()->setTracking(true);
    ScrollBox1->verticalScrollBar()->setTracking(true);
    // The class name is qualified because the member MapArea hides it inside TMainDlg. The map is
    // made without a parent; setWidget below hands it to the scroll area, which then owns it.
    MapArea = new karvel::MapArea(m_session);
    MapArea->setObjectName(QStringLiteral("MapArea"));
    ScrollBox1->setWidget(MapArea);
    connect(MapArea, &karvel::MapArea::mouseDown, this, &TMainDlg::MapAreaMouseDown);

    PageControl1 = new QTabWidget(client);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setMinimumWidth(193);
    PageControl1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // The sheets are made without a parent and become the tab widget's children through addTab.
    // The order of the calls gives the tab indexes: Empire is 0, System 1, Bomb 2, Battle 3,
    // Groups 4 and Fleets 5.
    EmpireSheet = createEmpireSheet();
    PageControl1->addTab(EmpireSheet, tr("Empire"));
    PageControl1->addTab(createSystemSheet(), tr("System"));
    PageControl1->addTab(createBombSheet(), tr("Bomb"));
    auto* battleSheet = new QWidget;
    battleSheet->setObjectName(QStringLiteral("BattleSheet"));
    PageControl1->addTab(battleSheet, tr("Battle"));
    auto* groupsSheet = new QWidget;
    groupsSheet->setObjectName(QStringLiteral("GroupsSheet"));
    PageControl1->addTab(groupsSheet, tr("Groups"));
    FleetsSheet = createFleetsSheet();
    PageControl1->addTab(FleetsSheet, tr("Fleets"));
    // The first tab added becomes current by itself, so Fleets has to be put in front explicitly.
    // Showing an opened report then brings the Empire tab forward.
    PageControl1->setCurrentWidget(FleetsSheet);

    // The map pane and the tab pane side by side; the map takes the room the
    // window gains.
    MainSplitter = new QSplitter(Qt::Horizontal, client);
    MainSplitter->setObjectName(QStringLiteral("MainSplitter"));
    // Neither pane can be dragged shut, so the tab pane does not go below its minimum width and
    // the map pane stays reachable.
    MainSplitter->setChildrenCollapsible(false);
    MainSplitter->setHandleWidth(3);
    MainSplitter->addWidget(ScrollBox1);
    MainSplitter->addWidget(PageControl1);
    // The stretch factors go by index and so rely on the two addWidget calls above: 0 is the map
    // pane, 1 the tab pane. When the window grows by 200 pixels, the map pane gets them and the
    // tabs keep their width.
    MainSplitter->setStretchFactor(0, 1);
    MainSplitter->setStretchFactor(1, 0);

    // Said when the report's file changed on disk; nothing reloads on its own.
    ReloadBar = new QFrame(client);
    ReloadBar->setObjectName(QStringLiteral("ReloadBar"));
    ReloadBar->setFrameShape(QFrame::StyledPanel);
    ReloadBar->setAutoFillBackground(true);
    ReloadButton = new QPushButton(tr("Reload"), ReloadBar);
    ReloadButton->setObjectName(QStringLiteral("ReloadButton"));
    // Runs the same handler as File, Reload, so both ways of reloading behave alike.
    connect(ReloadButton, &QPushButton::clicked, this, &TMainDlg::FileReloadClick);
    // The bar can be closed without reloading.
    auto* reloadClose = new QToolButton(ReloadBar);
    reloadClose->setObjectName(QStringLiteral("ReloadClose"));
    // A tool button shows only its icon by default. The text appears in its place if the style
    // supplies no icon.
    reloadClose->setText(tr("Close"));
    reloadClose->setToolTip(tr("Close"));
    reloadClose->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    reloadClose->setAutoRaise(true);
    // Goes straight to the bar's hide slot: dismissing the notice changes nothing but the bar's
    // visibility, and File, Reload can still be used.
    connect(reloadClose, &QToolButton::clicked, ReloadBar, &QWidget::hide);
    ReloadText = MakeLabel(QStringLiteral("ReloadText"), MessageText(messages::ReportChangedOnDisk), ReloadBar);
    auto* reloadRow = new QHBoxLayout(ReloadBar);
    reloadRow->setContentsMargins(6, 2, 6, 2);
    reloadRow->addWidget(ReloadText);
    // Keeps the message at the left and pushes both buttons to the right edge.
    reloadRow->addStretch(1);
    reloadRow->addWidget(ReloadButton);
    reloadRow->addWidget(reloadClose);
    // A child is shown along with its window unless it was hidden explicitly. While hidden, the
    // bar takes no room in the column; when it appears, the splitter below gives up the height.
    ReloadBar->hide();

    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolPanel);
    layout->addWidget(ReloadBar);
    // The only row with a stretch factor, so the panes take all the height that the tool panel and
    // the reload bar leave.
    layout->addWidget(MainSplitter, 1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(true);
    // Makes this the window's status bar and passes its ownership to the window. Otherwise
    // QMainWindow::statusBar would create a second one.
    setStatusBar(StatusBar1);
    // The open report's file name (its whole path in the tooltip).
    ReportFile = MakeLabel(QStringLiteral("ReportFile"), {}, StatusBar1);
    // A permanent widget sits at the right and is not covered by showMessage, so the file name
    // stays visible while messages such as the one in showChangedSystem come and go.
    StatusBar1->addPermanentWidget(ReportFile);
    // A reading's progress and its Cancel button, in the status bar while a
    // report is read.
    OpenProgress = new QProgressBar(StatusBar1);
    OpenProgress->setObjectName(QStringLiteral("OpenProgress"));
    OpenProgress->setRange(0, 100);
    OpenProgress->setMaximumWidth(140);
    // Hidden explicitly, or it would appear together with the window before any reading has begun.
    OpenProgress->hide();
    OpenCancel = new QPushButton(tr("Cancel"), StatusBar1);
    OpenCancel->setObjectName(QStringLiteral("OpenCancel"));
    OpenCancel->hide();
    // A grid's export: its progress and Cancel, the same way.
    ExportProgress = new QProgressBar(StatusBar1);
    ExportProgress->setObjectName(QStringLiteral("ExportProgress"));
    ExportProgress->setRange(0, 100);
    ExportProgress->setMaximumWidth(140);
    // The export has a bar and a button of its own, so showing or hiding them does not disturb the
    // progress of a reading.
    ExportProgress->hide();
    ExportCancel = new QPushButton(tr("Cancel"), StatusBar1);
    ExportCancel->setObjectName(QStringLiteral("ExportCancel"));
    ExportCancel->hide();
}

// The return type is deduced from the body, so this definition must stand above every function
// here that calls it; moving it below them breaks the build. Being a member, it can name the
// private label members. Each row ties a caption and a label to the TEmpire field shown, with "-"
// as the text for no value.
const auto& TMainDlg::empireForm()
{
    using Row = FormRow<TMainDlg, TEmpire>;
    // The table is constexpr and cannot call tr, so QT_TR_NOOP only marks the captions for
    // translation and leaves the literals as they are. Being static, it outlives the call, which
    // makes returning a reference to it valid.
    static constexpr std::array<Row, 4> Rows{{
        {"DriveTechCaption", QT_TR_NOOP("DriveTech:"), "DriveTech", &TMainDlg::DriveTech, &TEmpire::Drive, "-", 0, 0,
         0},
        {"WeaponTechCaption", QT_TR_NOOP("WeaponTech:"), "WeaponTech", &TMainDlg::WeaponTech, &TEmpire::Weapons, "-", 0,
         1, 0},
        {"ShieldTechCaption", QT_TR_NOOP("ShieldTech:"), "ShieldTech", &TMainDlg::ShieldTech, &TEmpire::Shields, "-", 0,
         2, 0},
        {"CargoTechCaption", QT_TR_NOOP("CargoTech:"), "CargoTech", &TMainDlg::CargoTech, &TEmpire::Cargo, "-", 0, 3,
         0},
    }};
    return Rows;
}

// One table serves both the grids and the rows placed by hand. In block 0 the rows run from 0,
// Size, to 5, Producing; in block 1 from 0, Colonists, to 2, Material. A new row in a block needs
// a free number there, and the array size of 13 has to grow with it. As with empireForm, the
// definition must precede its callers.
const auto& TMainDlg::systemForm()
{
    using Row = FormRow<TMainDlg, TSystem>;
    using W = TMainDlg;
    // Blocks: the figures, the stockpiles; the identifier, the owner and
    // the position are laid out by hand (the position has no caption). Max
    // Ship shows no field and is never reset.
    static constexpr std::array<Row, 13> Rows{{
        {"ID", QT_TR_NOOP("ID"), "Identify", &W::Identify, &TSystem::Ident, "-"},
        {"OwnerCaption", QT_TR_NOOP("Owner:"), "Owner", &W::Owner, &TSystem::Owner, "-"},
        {"", "", "SystemX", &W::SystemX, &TSystem::X, "-"},
        {"", "", "SystemY", &W::SystemY, &TSystem::Y, "-"},
        {"SizeCaption", QT_TR_NOOP("Size:"), "Size", &W::Size, &TSystem::Size, "-", 0, 0, 0},
        {"ResourcesCaption", QT_TR_NOOP("Resources:"), "Resources", &W::Resources, &TSystem::Resources, "-", 0, 1, 0},
        {"PopulationCaption", QT_TR_NOOP("Population:"), "Population", &W::Population, &TSystem::Population, "-", 0, 2,
         0},
        {"IndustryCaption", QT_TR_NOOP("Industry:"), "Industry", &W::Industry, &TSystem::Industry, "-", 0, 3, 0},
        {"MaxShipCaption", QT_TR_NOOP("Max Ship:"), "MaxShip", nullptr, nullptr, "-", 0, 4, 0},
        {"ProducingCaption", QT_TR_NOOP("Producing:"), "Producing", &W::Producing, &TSystem::Producing, "-", 0, 5, 0},
        {"ColonistsCaption", QT_TR_NOOP("Colonist:"), "Colonists", &W::Colonists, &TSystem::Colonists, "-", 1, 0, 0},
        {"CapitalCaption", QT_TR_NOOP("Capital:"), "Capital", &W::Capital, &TSystem::Capital, "-", 1, 1, 0},
        {"MaterialCaption", QT_TR_NOOP("Material:"), "Material", &W::Material, &TSystem::Material, "-", 1, 2, 0},
    }};
    return Rows;
}

// The rows have neither a label member nor a field, so they cannot be looked up through a label
// pointer as createSystemSheet does with its own. createFleetsSheet lays them out as a single
// block, 0, with rows 0 to 2.
const auto& TMainDlg::fleetForm()
{
    using Row = FormRow<TMainDlg, TFleet>;
    // No operation fills these; they keep their texts at start, their own names.
    static constexpr std::array<Row, 3> Rows{{
        {"LocationCaption", QT_TR_NOOP("Location:"), "Label18", nullptr, nullptr, "Label18", 0, 0, 0},
        {"SpeedCaption", QT_TR_NOOP("Speed:"), "Label20", nullptr, nullptr, "Label20", 0, 1, 0},
        {"MassCaption", QT_TR_NOOP("Mass:"), "Label22", nullptr, nullptr, "Label22", 0, 2, 0},
    }};
    return Rows;
}

// Works from the table that also builds the labels, so a row added to empireForm needs no change
// here. The label members are null until the sheet exists, so call this only after createPages.
void TMainDlg::resetEmpireLabels()
{
    ResetFormRows(this, empireForm());
}

// Takes the whole table and not one block, so the identifier, the owner and the position, which
// are laid out by hand, go back to "-" together with the figures and the stockpiles.
void TMainDlg::resetSystemLabels()
{
    ResetFormRows(this, systemForm());
}

// Returns a sheet without a parent, which createPages gives to the tab widget. On the way it sets
// EmpireSelector, EmpireDetailBtn and EmpireStatus, which other methods use, so it may run only
// once for each window.
QWidget* TMainDlg::createEmpireSheet()
{
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("EmpireSheet"));
    EmpireSelector = selector(QStringLiteral("EmpireSelector"), sheet);
    connect(EmpireSelector, &Selector::changed, this, &TMainDlg::EmpireSelectorChange);

    auto* techLevels = new QGroupBox(tr("Tech Levels"), sheet);
    techLevels->setObjectName(QStringLiteral("GroupBox2"));
    auto* grid = new QGridLayout(techLevels);
    // Block 0 is the whole of empireForm, so all four tech levels land in this grid. The labels
    // get the group box as parent, not the sheet.
    AddFormRows(this, grid, empireForm(), 0, techLevels);
    // Column 1 takes the spare width, so column 0 stays as narrow as its content.
    grid->setColumnStretch(1, 1);

    EmpireDetailBtn = detailsButton(QStringLiteral("EmpireDetailBtn"), sheet);
    connect(EmpireDetailBtn, &QPushButton::clicked, this, &TMainDlg::EmpireDetailBtnClick);

    // The rest of the empire's row of the players table.
    EmpireStatus = new StatusGroup(sheet);

    auto* layout = new QVBoxLayout(sheet);
    layout->addWidget(EmpireSelector);
    layout->addSpacing(8);
    layout->addWidget(techLevels);
    layout->addWidget(EmpireStatus);
    layout->addStretch();
    addButtonRow(layout, EmpireDetailBtn);
    return sheet;
}

// Mixes two ways of using systemForm: the identifier, the owner and the position are picked out
// one at a time and placed by hand, while the two numbered blocks are poured into grids. A row
// must go through just one of them, or its label would be made twice.
QWidget* TMainDlg::createSystemSheet()
{
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("SystemSheet"));
    SystemSelector = selector(QStringLiteral("SystemSelector"), sheet);
    connect(SystemSelector, &Selector::changed, this, &TMainDlg::SystemSelectorChange);

    // The selector with the identifier at its right.
    auto* identity = new QVBoxLayout;
    identity->setSpacing(0);
    // The row is found by its label pointer and not by its index, so the table can be reordered
    // without touching this code.
    const auto& identify = FormRowOf(systemForm(), &TMainDlg::Identify);
    identity->addWidget(MakeFormCaption(identify, sheet));
    // The window is passed along with the row because the row holds only a pointer to a member,
    // which needs an object to refer to a real label.
    identity->addWidget(MakeFormValue(this, identify, sheet));
    auto* top = new QHBoxLayout;
    top->addWidget(SystemSelector, 1);
    top->addSpacing(6);
    top->addLayout(identity);

    auto* owner = new QHBoxLayout;
    const auto& ownerRow = FormRowOf(systemForm(), &TMainDlg::Owner);
    owner->addWidget(MakeFormCaption(ownerRow, sheet));
    owner->addWidget(MakeFormValue(this, ownerRow, sheet), 1);

    auto* position = new QHBoxLayout;
    // The parentheses are plain labels outside the form, so a reset leaves them alone: with both
    // coordinates at "-" the line reads "( - - )".
    position->addWidget(MakeLabel(QStringLiteral("OpenParenthesis"), QStringLiteral("("), sheet));
    position->addWidget(MakeFormValue(this, FormRowOf(systemForm(), &TMainDlg::SystemX), sheet));
    position->addWidget(MakeFormValue(this, FormRowOf(systemForm(), &TMainDlg::SystemY), sheet));
    position->addWidget(MakeLabel(QStringLiteral("CloseParenthesis"), QStringLiteral(")"), sheet));
    // Without this stretch the four labels would spread over the width of the tab and the closing
    // parenthesis would drift away from the second coordinate.
    position->addStretch();

    auto* figures = new QGridLayout;
    figures->setVerticalSpacing(2);
    // Block 0 gives the six rows from Size to Producing.
    AddFormRows(this, figures, systemForm(), 0, sheet);
    figures->setColumnStretch(1, 1);

    auto* stockpiles = new QGroupBox(tr("Stockpiles"), sheet);
    stockpiles->setObjectName(QStringLiteral("GroupBox1"));
    auto* stock = new QGridLayout(stockpiles);
    stock->setVerticalSpacing(2);
    // Block 1 gives Colonists, Capital and Material, whose row numbers start again at 0 because
    // they fill a grid of their own.
    AddFormRows(this, stock, systemForm(), 1, stockpiles);
    stock->setColumnStretch(1, 1);

    SystemDetailBtn = detailsButton(QStringLiteral("SystemDetailBtn"), sheet);
    connect(SystemDetailBtn, &QPushButton::clicked, this, &TMainDlg::SystemDetailBtnClick);

    auto* layout = new QVBoxLayout(sheet);
    layout->setSpacing(3);
    layout->addLayout(top);
    layout->addLayout(owner);
    layout->addLayout(position);
    layout->addLayout(figures);
    layout->addWidget(stockpiles);
    layout->addStretch();
    addButtonRow(layout, SystemDetailBtn);
    return sheet;
}

QWidget* TMainDlg::createBombSheet()
{
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("BombSheet"));
    QLabel* status = MakeLabel(QStringLiteral("BombStatus"), tr("No system bombed this turn."), sheet);
    // Lets the sentence break over several lines, so that its length does not set the width of the
    // tab pane.
    status->setWordWrap(true);
    auto* onlyCurrent = new QCheckBox(tr("Show info only on current system"), sheet);
    onlyCurrent->setObjectName(QStringLiteral("ShowOnlyCurrentSystem"));
    onlyCurrent->setEnabled(false);

    auto* layout = new QVBoxLayout(sheet);
    layout->addWidget(status);
    layout->addWidget(onlyCurrent);
    layout->addStretch();
    return sheet;
}

// The boxes and rows here follow the look of the System tab, but of the controls made here only
// the grid is kept in a member; the fleet box can be reached through its objectName.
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
    AddFormRows(this, figures, fleetForm(), 0, sheet);
    figures->setColumnStretch(1, 1);

    // Two columns and five rows. One row is fixed below for the titles, which leaves four that
    // scroll.
    FleetsGrid = new StringGrid(2, 5, sheet);
    FleetsGrid->setObjectName(QStringLiteral("FleetsGrid"));
    FleetsGrid->setFixedRows(1);
    FleetsGrid->setColumnWidths(75);
    // Two columns of 75 pixels; the grid takes the width the tab has.
    FleetsGrid->setMinimumWidth(2 * 75 + 2 * FleetsGrid->frameWidth());
    // Ignored drops the grid's own width hint, so it takes whatever the tab offers without
    // widening it. The minimum width still holds: with a frame of 1 pixel that is 2 * 75 + 2 * 1 =
    // 152.
    FleetsGrid->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);

    auto* layout = new QVBoxLayout(sheet);
    layout->addWidget(fleets);
    layout->addLayout(figures);
    layout->addWidget(MakeLabel(QStringLiteral("IncludedGroupsCaption"), tr("Included Groups:"), sheet));
    // The grid takes the spare height itself, so this sheet needs no closing stretch like the
    // others.
    layout->addWidget(FleetsGrid, 1);
    return sheet;
}

} // namespace karvel
