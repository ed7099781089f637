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

struct OptionBox {
    OptionFlag flag;
    const char16_t* caption;
};

// The option boxes in their order on the window: nine to a column, three
// columns, read column by column.
constexpr OptionBox OptionBoxes[] = {
    {FullReport, u"Full Report"},
    {Forecast, u"Forecast"},
    {LongForecasts, u"Long Forcasts"},
    {MapPrinting, u"Map Printing"},
    {Production, u"Production"},
    {TechProduction, u"Tech Production"},
    {SmartMap, u"Smart Map"},
    {UnknownListing, u"Unknown Listing"},
    {BattleSummary, u"Battle Summary"},
    {LongBattle, u"Long Battle"},
    {BattleMass, u"Batle Mass"},
    {BombSummary, u"Bombing Summary"},
    {Techs, u"Techs"},
    {SortGroups, u"Sort Groups"},
    {SortPlanets, u"Sort Planets"},
    {TechPlus, u"Tech Plus"},
    {AutoUnload, u"Auto Unload"},
    {UpgradeCost, u"Upgrade Cost"},
    {FullType, u"Full Type"},
    {ShortInt, u"Short Int"},
    {UnsafeMax, u"Unsafe Max"},
    {UnsafeBreak, u"Unsafe Break"},
    {ShowFrom, u"Show From"},
    {SysMass, u"System Mass"},
    {twocol, u"Two Column"},
    {Cartesian, u"Cartesian"},
    {Pedantic, u"Pedantic"},
};
constexpr int BoxesPerColumn = 9;
static_assert(std::size(OptionBoxes) == OptionFlagCount - 1, "every flag but ShowOpts has an option box");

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
    setWindowTitle(QStringLiteral("Game Information"));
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
    bold.setPixelSize(16);
    GameName->setFont(bold);
    TurnNum = MakeLabel(QStringLiteral("TurnNum"), QStringLiteral("TurnNum"), this);

    RaceName = new QLineEdit(this);
    RaceName->setObjectName(QStringLiteral("RaceName"));
    RaceName->setEnabled(false);
    RaceName->setMinimumWidth(121);
    Password = new QLineEdit(this);
    Password->setObjectName(QStringLiteral("Password"));
    Password->setEnabled(false);
    Password->setMinimumWidth(121);

    auto* showOpts = new QCheckBox(QStringLiteral("Show Options"), this);
    showOpts->setObjectName(flagName(ShowOpts));
    m_boxes[ShowOpts] = showOpts;

    // Three columns of boxes; the header rows use the same columns, so the
    // turn number and "Show Options" stand over the third column.
    auto* grid = new QGridLayout(this);
    grid->addWidget(GameName, 0, 0, 1, 2);
    auto* turn = new QHBoxLayout;
    turn->addWidget(MakeLabel(QStringLiteral("Label1"), QStringLiteral("Turn:"), this));
    turn->addWidget(TurnNum, 1);
    grid->addLayout(turn, 0, 2);

    auto* fields = new QGridLayout;
    fields->addWidget(MakeLabel(QStringLiteral("Label3"), QStringLiteral("Race:"), this), 0, 0);
    fields->addWidget(RaceName, 0, 1);
    fields->addWidget(MakeLabel(QStringLiteral("Label2"), QStringLiteral("Password:"), this), 1, 0);
    fields->addWidget(Password, 1, 1);
    fields->setColumnStretch(1, 1);
    grid->addLayout(fields, 1, 0, 2, 2);
    grid->addWidget(showOpts, 2, 2);
    grid->setRowMinimumHeight(3, 8);

    constexpr int FirstBoxRow = 4;
    int index = 0;
    for (const OptionBox& option : OptionBoxes) {
        auto* box = new QCheckBox(QString::fromUtf16(option.caption), this);
        box->setObjectName(flagName(option.flag));
        m_boxes[option.flag] = box;
        grid->addWidget(box, FirstBoxRow + index % BoxesPerColumn, index / BoxesPerColumn);
        ++index;
    }
    grid->setRowStretch(FirstBoxRow + BoxesPerColumn, 1);
}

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
