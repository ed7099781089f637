// The main window's part in the game's turns: the Turn menu, the turn slider
// and label in the tool panel, the archive's building in the status bar, and
// comparing with the turn before.
#include "mainwindow/tmaindlg.h"

#include "dialogs/thistorydlg.h"
#include "mainwindow/turngotodialog.h"
#include "session/gamehistory.h"
#include "widgets/errorbox.h"

#include <QAction>
#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>

#include <initializer_list>
#include <optional>

namespace karvel {

namespace {

// The item starts disabled; showTurns enables it once there is a turn it can go to.
QAction* turnItem(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& key)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setShortcut(key);
    item->setEnabled(false);
    return item;
}

} // namespace

// Runs once the menus, ToolPanel, StatusBar1 and m_controller exist, since it uses them all
// unchecked. It ends with showTurns, so that the new controls match the history from the start.
void TMainDlg::createTurnControls()
{
    TurnPrevious =
        turnItem(Turn1, QStringLiteral("TurnPrevious"), tr("&Previous Turn"), QKeySequence(Qt::ALT | Qt::Key_Left));
    TurnNext = turnItem(Turn1, QStringLiteral("TurnNext"), tr("&Next Turn"), QKeySequence(Qt::ALT | Qt::Key_Right));
    TurnFirst = turnItem(Turn1, QStringLiteral("TurnFirst"), tr("&First Turn"), QKeySequence(Qt::ALT | Qt::Key_Home));
    TurnLast = turnItem(Turn1, QStringLiteral("TurnLast"), tr("&Last Turn"), QKeySequence(Qt::ALT | Qt::Key_End));
    Turn1->addSeparator()->setObjectName(QStringLiteral("N10"));
    TurnGoTo = turnItem(Turn1, QStringLiteral("TurnGoTo"), tr("&Go to Turn..."), QKeySequence(Qt::CTRL | Qt::Key_G));
    ReportsComparePrevious->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(TurnPrevious, &QAction::triggered, this, &TMainDlg::TurnPreviousClick);
    connect(TurnNext, &QAction::triggered, this, &TMainDlg::TurnNextClick);
    connect(TurnFirst, &QAction::triggered, this, &TMainDlg::TurnFirstClick);
    connect(TurnLast, &QAction::triggered, this, &TMainDlg::TurnLastClick);
    connect(TurnGoTo, &QAction::triggered, this, &TMainDlg::TurnGoToClick);
    connect(ReportsComparePrevious, &QAction::triggered, this, &TMainDlg::ReportsComparePreviousClick);
    connect(ReportsHistory, &QAction::triggered, this, &TMainDlg::ReportsHistoryClick);

    // The slider and its label at the end of the tool panel.
    TurnSlider = new QSlider(Qt::Horizontal, ToolPanel);
    TurnSlider->setObjectName(QStringLiteral("TurnSlider"));
    // Slider values are zero-based indexes into the history's turns: 12 turns give 0 to 11. Until
    // showTurns sets a range, 0 is the one value possible.
    TurnSlider->setRange(0, 0);
    TurnSlider->setPageStep(1);
    TurnSlider->setFixedWidth(120);
    TurnSlider->setEnabled(false);
    TurnLabel = new QLabel(ToolPanel);
    TurnLabel->setObjectName(QStringLiteral("TurnLabel"));
    TurnLabel->setTextFormat(Qt::PlainText);
    if (auto* row = qobject_cast<QBoxLayout*>(ToolPanel->layout())) {
        row->addWidget(TurnSlider);
        row->addWidget(TurnLabel);
    }
    // A drag shows the turn it is at and goes there once let go; a key or a
    // click on the groove goes at once.
    connect(TurnSlider, &QSlider::valueChanged, this, [this](int value) {
        // A drag changes the value at each turn it passes; going there each time would open every
        // report on the way.
        if (TurnSlider->isSliderDown())
            return;
        Guard(this, [this, value] { GoToTurn(static_cast<std::size_t>(value)); });
    });
    // Letting go changes no value, so valueChanged stays silent and the release needs its own
    // connection. If the handle ends on the turn already shown, GoToTurn does nothing.
    connect(TurnSlider, &QSlider::sliderReleased, this,
            [this] { Guard(this, [this] { GoToTurn(static_cast<std::size_t>(TurnSlider->value())); }); });

    HistoryProgress = new QProgressBar(StatusBar1);
    HistoryProgress->setObjectName(QStringLiteral("HistoryProgress"));
    HistoryProgress->setRange(0, 100);
    HistoryProgress->setMaximumWidth(100);
    HistoryProgress->setFormat(tr("Turns %p%"));
    HistoryProgress->hide();
    HistoryCancel = new QPushButton(tr("Stop"), StatusBar1);
    HistoryCancel->setObjectName(QStringLiteral("HistoryCancel"));
    HistoryCancel->hide();
    // No higher than a line of the status bar's text, so that the bar (and
    // the window's smallest size) keeps its height while the turns are read.
    for (QWidget* widget : std::initializer_list<QWidget*>{HistoryProgress, HistoryCancel})
        widget->setMaximumHeight(StatusBar1->fontMetrics().height() + 2);

    GameHistory* history = m_controller->history();
    // The bar and the button are in the status bar from buildingStarted until changed. Stop only
    // calls cancel; it hides nothing itself.
    connect(history, &GameHistory::buildingStarted, this, &TMainDlg::beginHistoryBuilding);
    connect(history, &GameHistory::progress, HistoryProgress, &QProgressBar::setValue);
    connect(history, &GameHistory::changed, this, &TMainDlg::endHistoryBuilding);
    connect(HistoryCancel, &QPushButton::clicked, history, &GameHistory::cancel);
    // showTurns asks isOpening() afresh on each call, so it has to run at both ends of a reading
    // to lock the controls and free them again.
    connect(m_controller, &ReportController::readingStarted, this, &TMainDlg::showTurns);
    connect(m_controller, &ReportController::readingEnded, this, &TMainDlg::showTurns);
    connect(m_controller, &ReportController::reportOpened, this, &TMainDlg::showTurns);
    showTurns();
}

void TMainDlg::beginHistoryBuilding()
{
    // The bar is used again for each building and would otherwise start at the last one's value.
    HistoryProgress->setValue(0);
    StatusBar1->addPermanentWidget(HistoryProgress);
    StatusBar1->addPermanentWidget(HistoryCancel);
    // endHistoryBuilding hides both widgets, and adding a hidden widget to the status bar again
    // does not show it.
    HistoryProgress->show();
    HistoryCancel->show();
}

void TMainDlg::endHistoryBuilding()
{
    // removeWidget does not delete: both widgets stay children of StatusBar1, ready for the next
    // building.
    StatusBar1->removeWidget(HistoryCancel);
    StatusBar1->removeWidget(HistoryProgress);
    HistoryProgress->hide();
    HistoryCancel->hide();
    showTurns();
}

// Sets every turn control from the history's present state, so it can be called at any time and in
// any order. With the first of 3 turns shown, Previous and First are off, Next and Last are on,
// and the label ends in "(1 of 3)".
void TMainDlg::showTurns()
{
    const GameHistory* history = m_controller->history();
    const std::size_t count = history->turns().size();
    const std::optional<std::size_t> shown = history->shownTurn();
    const bool free = !isOpening() && m_session->hasReport();
    TurnPrevious->setEnabled(free && shown && *shown > 0);
    // Adding to the index, not subtracting from count, keeps the unsigned numbers from wrapping
    // when count is 0.
    TurnNext->setEnabled(free && shown && *shown + 1 < count);
    // An empty optional differs from every index, so First and Last stay enabled when the shown
    // report is none of the turns, while Previous and Next need a shown turn to start from.
    TurnFirst->setEnabled(free && count > 0 && shown != std::size_t{0});
    TurnLast->setEnabled(free && count > 0 && shown != count - 1);
    TurnGoTo->setEnabled(free && count > 0);
    ReportsComparePrevious->setEnabled(free && shown && *shown > 0);

    // Without the blocker, setRange and setValue could emit valueChanged, whose handler calls
    // GoToTurn: merely refreshing the slider could then open a turn.
    const QSignalBlocker blocker(TurnSlider);
    // The range comes before the value, because setValue clamps to the range in force. With no
    // shown turn the slider keeps its place, clamped to the new range.
    TurnSlider->setRange(0, count > 0 ? static_cast<int>(count) - 1 : 0);
    if (shown)
        TurnSlider->setValue(static_cast<int>(*shown));
    TurnSlider->setEnabled(free && count > 1);
    // The three texts go in with a single arg call, so a "%" inside a turn's number is not taken
    // for a placeholder. The place counts from one: index 0 reads as 1.
    if (shown)
        TurnLabel->setText(
            tr("Turn %1 (%2 of %3)")
                .arg(history->turns()[*shown].number, QString::number(*shown + 1), QString::number(count)));
    else
        TurnLabel->clear();
}

// The menu items, the slider and the dialog all go through here, and they rely on its checks. An
// index past the end, the turn already shown or a reading under way gives false and changes
// nothing; otherwise the result is that of openTurn.
bool TMainDlg::GoToTurn(std::size_t turn)
{
    const GameHistory* history = m_controller->history();
    if (turn >= history->turns().size() || history->shownTurn() == turn || isOpening())
        return false;
    return m_controller->openTurn(history->turns()[turn].path);
}

void TMainDlg::TurnPreviousClick()
{
    Guard(this, [this] {
        // The test for 0 comes first because the unsigned index would wrap below it.
        if (const std::optional<std::size_t> shown = m_controller->history()->shownTurn(); shown && *shown > 0)
            GoToTurn(*shown - 1);
    });
}

void TMainDlg::TurnNextClick()
{
    Guard(this, [this] {
        // No upper check is needed here: on the last of 12 turns this passes 12, which GoToTurn
        // refuses.
        if (const std::optional<std::size_t> shown = m_controller->history()->shownTurn())
            GoToTurn(*shown + 1);
    });
}

void TMainDlg::TurnFirstClick()
{
    // With no turns, GoToTurn refuses index 0 as well.
    Guard(this, [this] { GoToTurn(0); });
}

void TMainDlg::TurnLastClick()
{
    Guard(this, [this] {
        // A count of 0 skips the call, as count - 1 would wrap.
        if (const std::size_t count = m_controller->history()->turns().size())
            GoToTurn(count - 1);
    });
}

void TMainDlg::TurnGoToClick()
{
    Guard(this, [this] {
        const GameHistory* history = m_controller->history();
        if (history->turns().empty())
            return;
        TurnGoToDialog dialog(history->turns(), history->shownTurn(), this);
        // Cancelling gives no index, and choosing the turn already shown ends in GoToTurn without
        // a reading.
        if (const std::optional<std::size_t> chosen = dialog.chooseTurn())
            GoToTurn(*chosen);
    });
}

void TMainDlg::ReportsComparePreviousClick()
{
    Guard(this, [this] {
        // The flag is set only when comparePrevious reports success; a failed comparison leaves it
        // as it was.
        if (!isOpening() && m_controller->comparePrevious())
            m_comparedPrevious = true;
    });
}

} // namespace karvel

namespace karvel {

void TMainDlg::ReportsHistoryClick()
{
    Guard(this, [this] {
        if (QWidget* window = m_windows.history) {
            if (!window->isVisible())
                window->show();
            // raise only changes the stacking order; activateWindow also asks for the keyboard
            // focus.
            window->raise();
            window->activateWindow();
        }
    });
}

} // namespace karvel
