// The pictures of the README: every window as the sample report shows it,
// the changes window between two turns and the history window over six
// generated turns, saved in the build folder's
// screenshots/ (docs/screenshots holds copies of them). Each window must
// show whole at its first size.
#include "dialogs/taboutbox.h"
#include "dialogs/tchangesdlg.h"
#include "dialogs/tempireinfodlg.h"
#include "dialogs/tgameinfodlg.h"
#include "dialogs/thistorydlg.h"
#include "dialogs/tshiptypeinfodlg.h"
#include "dialogs/tsysteminfodlg.h"
#include "mainwindow/forms.h"
#include "mainwindow/tmaindlg.h"
#include "session/gamehistory.h"
#include "support/turns.h"
#include "support/viewerfixture.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace karvel;

namespace {

const QString Folder = QStringLiteral(KARVEL_BINARY_DIR "/screenshots");

void save(QWidget* window, const char* name)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window)) << name;
    QCoreApplication::processEvents();
    const QImage shot = window->grab().toImage();
    ASSERT_FALSE(shot.isNull()) << name;
    EXPECT_EQ(shot.size(), window->size()) << name;
    EXPECT_GE(window->width(), window->minimumSizeHint().width()) << name << ": shows whole";
    EXPECT_GE(window->height(), window->minimumSizeHint().height()) << name << ": shows whole";
    EXPECT_TRUE(shot.save(Folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"))) << name;
}

class ScreenshotsTest : public test::ViewerTest { };

TEST_F(ScreenshotsTest, EveryWindowWithTheSampleReport)
{
    ASSERT_TRUE(QDir().mkpath(Folder));
    ASSERT_TRUE(MainDlg->OpenReport(QStringLiteral(KARVEL_EXAMPLES "/sample-turn.txt")));
    save(EmpireInfoDlg, "empire-information");
    EmpireInfoDlg->close();
    save(SystemInfoDlg, "system-information");
    SystemInfoDlg->close();
    save(ShipTypeInfoDlg, "ship-type-information");
    ShipTypeInfoDlg->close();
    save(GameInfoDlg, "game-information");
    GameInfoDlg->close();
    save(AboutBox, "about");
    AboutBox->close();

    // The changes from one turn to the next.
    ASSERT_TRUE(MainDlg->OpenReport(QStringLiteral(KARVEL_TEST_DATA "/compare/turn17.txt")));
    ASSERT_TRUE(MainDlg->BeginCompare(QStringLiteral(KARVEL_TEST_DATA "/compare/turn16.txt")));
    ASSERT_TRUE(test::WaitForTheReading());
    ASSERT_TRUE(ChangesDlg->isVisible());
    save(ChangesDlg, "changes-window");
    ChangesDlg->close();

    // The game's population over six turns.
    QTemporaryDir folder;
    const QStringList turns = test::MakeTurns(folder.filePath(QStringLiteral("turn")), 6, 7);
    ASSERT_EQ(turns.size(), 6);
    ASSERT_TRUE(MainDlg->OpenReport(turns.back()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !forms->controller().history()->isBuilding(); }, 20000));
    HistoryDlg->show();
    auto* metric = HistoryDlg->findChild<QComboBox*>(QStringLiteral("HistoryMetric"));
    metric->setCurrentIndex(metric->count() - 2);
    save(HistoryDlg, "history-window");
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

} // namespace
