/*
 * Shows the header texts and option switches of the current report in a modal window.
 * buildControls creates a check box per flag and files it in m_boxes under that flag, which is how
 * showHeader later finds it. showHeader does all the filling; it runs on each activation and when
 * the report changes. Nothing is written back to the report.
 */
#include "dialogs/tgameinfodlg.h"

#include "session/displaytext.h"
#include "session/reportsession.h"
#include "widgets/errorbox.h"
#include "widgets/label.h"

#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace karvel {

namespace {

// Ties a flag to its caption. The table lies outside the class, so each caption names the class as
// its translation context; that is where tr() in buildControls looks it up.
struct OptionBox {
    OptionFlag flag;
    const char* caption;
};

// The option boxes in their order on the window: nine to a column, three
// columns, read column by column.
constexpr OptionBox OptionBoxes[] = {
    {FullReport, QT_TRANSLATE_NOOP("karvel::TGameInfoDlg", "Full Report")},
    {Forecast, QT_TRANSLATE_NOOP("karvel::TGameInfoDlg", "Forecast")},
    {LongForecasts, QT_TRANSLATE_NOOP("karvel::TGameInfoDlg", "Long Forcasts")},
    {MapPrinting, QT_TRANSLATE_NOOP("karvel::TGameInfoDlg", "Map Printing")},
    {Production, QT_TRANSLATE_NOOP("karvel::TGameInfoDlg", "Production")},
    {TechProduction, QT_TRANSLATE_NOOP("karvel::TGameInfoDlg", "Tech Production")},
    {SmartMap, QT_TRANSLATE_NOOP("karvel::TGameInfoDlg", "Smart Map")},
    {UnknownListing, QT_TRANSLATE_NOOP("karvel::TGameInfoDlg", "Unknown Listing")},
    {BattleSummary, QT_TRANSLATE_NOOP("karvel::TGameInfoDlg", "Battle Summary")},
    {LongBattle, QT_TRANSLATE_NOOP("karvel::TGameInfoDlg", "Long Battle")},
    {BattleMass, QT_TRANSLATE_NOOP("karvel::TGameInfoDlg", "Batle Mass")},
    {BombSummary, QT_TRANSLATE_NOOP("karvel::TGameInfoDlg", "Bombing Summary")},
    {Techs, QT_TRANSLATE_NOOP("karvel::TGameInfoDlg", "Techs")},
    {SortGroups, QT_TRANSLATE_NOOP("karvel::TGameInfoDlg", "Sort Groups")},
    {SortPlanets, QT_TRANSLATE_NOOP("karvel::TGameInfoDlg", "Sort Planets")},
    {TechPlus, QT_TRANSLATE_NOOP("karvel::TGameInfoDlg", "Tech Plus")},
    {AutoUnload, QT_TRANSLATE_NOOP("karvel::TGameInfoDlg", "Auto Unload")},
    {UpgradeCost, QT_TRANSLATE_NOOP("karvel::TGameInfoDlg", "Upgrade Cost")},
    {FullType, QT_TRANSLATE_NOOP("karvel::TGameInfoDlg", "Full Type")},
    {ShortInt, QT_TRANSLATE_NOOP("karvel::TGameInfoDlg", "Short Int")},
    {UnsafeMax, QT_TRANSLATE_NOOP("karvel::TGameInfoDlg", "Unsafe Max")},
    {UnsafeBreak, QT_TRANSLATE_NOOP("karvel::TGameInfoDlg", "Unsafe Break")},
    {ShowFrom, QT_TRANSLATE_NOOP("karvel::TGameInfoDlg", "Show From")},
    {SysMass, QT_TRANSLATE_NOOP("karvel::TGameInfoDlg", "System Mass")},
    {twocol, QT_TRANSLATE_NOOP("karvel::TGameInfoDlg", "Two Column")},
    {Cartesian, QT_TRANSLATE_NOOP("karvel::TGameInfoDlg", "Cartesian")},
    {Pedantic, QT_TRANSLATE_NOOP("karvel::TGameInfoDlg", "Pedantic")},
};
// Used for both the row and the column of a box, so changing it reflows the whole block.
constexpr int BoxesPerColumn = 9;
// With 28 flags the table needs 27 entries. Only the number is checked, so list each flag once: of
// two boxes for one flag, m_boxes would keep the later and the earlier would never be set.
static_assert(std::size(OptionBoxes) == OptionFlagCount - 1, "every flag but ShowOpts has an option box");

// Gives the flag's name in OptionTable, used as the object name of its box. A string_view need not
// end in a null character, so its length is passed along.
QString flagName(OptionFlag flag)
{
    const std::string_view name = OptionTable[flag].name;
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace

TGameInfoDlg::TGameInfoDlg(ReportSession* session, QWidget* parent)
    : InfoWindow(session, parent)
{
    setObjectName(QStringLiteral("GameInfoDlg"));
    setWindowTitle(tr("Game Information"));
    setModal(true);
    buildControls();
    resize(335, 278);
    move(240, 113);
}

void TGameInfoDlg::buildControls()
{
    GameName = MakeLabel(QStringLiteral("GameName"), QStringLiteral("GameName"), this);
    QFont bold = GameName->font();
    bold.setBold(true);
    // A size in pixels does not follow the screen's resolution as a point size would.
    bold.setPixelSize(16);
    GameName->setFont(bold);
    TurnNum = MakeLabel(QStringLiteral("TurnNum"), QStringLiteral("TurnNum"), this);

    RaceName = new QLineEdit(this);
    RaceName->setObjectName(QStringLiteral("RaceName"));
    // Disabled, because the field only displays the report's value.
    RaceName->setEnabled(false);
    RaceName->setMinimumWidth(121);
    Password = new QLineEdit(this);
    Password->setObjectName(QStringLiteral("Password"));
    Password->setEnabled(false);
    Password->setMinimumWidth(121);

    auto* showOpts = new QCheckBox(tr("Show Options"), this);
    showOpts->setObjectName(flagName(ShowOpts));
    // ShowOpts is not in OptionBoxes, so its box is created and filed by hand.
    m_boxes[ShowOpts] = showOpts;

    // Three columns of boxes; the header rows use the same columns, so the
    // turn number and "Show Options" stand over the third column.
    auto* grid = new QGridLayout(this);
    grid->addWidget(GameName, 0, 0, 1, 2);
    auto* turn = new QHBoxLayout;
    turn->addWidget(MakeLabel(QStringLiteral("Label1"), tr("Turn:"), this));
    turn->addWidget(TurnNum, 1);
    grid->addLayout(turn, 0, 2);

    auto* fields = new QGridLayout;
    fields->addWidget(MakeLabel(QStringLiteral("Label3"), tr("Race:"), this), 0, 0);
    fields->addWidget(RaceName, 0, 1);
    fields->addWidget(MakeLabel(QStringLiteral("Label2"), tr("Password:"), this), 1, 0);
    fields->addWidget(Password, 1, 1);
    fields->setColumnStretch(1, 1);
    // The two field lines span grid rows 1 and 2 and the first two columns, which leaves the third
    // column free for "Show Options" in row 2.
    grid->addLayout(fields, 1, 0, 2, 2);
    grid->addWidget(showOpts, 2, 2);
    // Row 3 holds nothing; it is an 8 pixel gap between the header and the boxes.
    grid->setRowMinimumHeight(3, 8);

    constexpr int FirstBoxRow = 4;
    int index = 0;
    for (const OptionBox& option : OptionBoxes) {
        auto* box = new QCheckBox(tr(option.caption), this);
        box->setObjectName(flagName(option.flag));
        m_boxes[option.flag] = box;
        // Fills downwards, then to the right: index 10 (BattleMass) gets row 4 + 10 % 9 = 5 and
        // column 10 / 9 = 1.
        grid->addWidget(box, FirstBoxRow + index % BoxesPerColumn, index / BoxesPerColumn);
        ++index;
    }
    // The empty row 13 below the boxes takes the spare height, so the box rows stay close
    // together.
    grid->setRowStretch(FirstBoxRow + BoxesPerColumn, 1);
}

// Refills without asking whether the report changed, since ticks made by the user are no report
// change and would otherwise remain.
void TGameInfoDlg::FormActivate()
{
    InfoWindow::FormActivate();
    showHeader();
}

void TGameInfoDlg::refresh(Changes changes)
{
    if (changes.testFlag(Change::Report))
        showHeader();
}

// Needs the boxes from buildControls. The turn number is text in the report like the two names,
// and all three are decoded by the report's TextIsUtf8.
void TGameInfoDlg::showHeader()
{
    const Report& current = report();
    GameName->setText(DisplayText(current.GameName, current.TextIsUtf8));
    RaceName->setText(DisplayText(current.RaceName, current.TextIsUtf8));
    TurnNum->setText(DisplayText(current.TurnNumber, current.TextIsUtf8));
    // "Show Options" first, then the option boxes in their order on the window.
    m_boxes[ShowOpts]->setChecked(current.ReportOptions[ShowOpts]);
    for (const OptionBox& option : OptionBoxes)
        m_boxes[option.flag]->setChecked(current.ReportOptions[option.flag]);
}

} // namespace karvel
