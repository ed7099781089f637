// The pictures of the README: every window as the sample report shows it,
// the changes window between two turns and the history window over six
// generated turns, saved in the build folder's
// screenshots/ (docs/screenshots holds copies of them). Each window must
// show whole at its first size; and the map layers: the relations window,
// a heat map, reach rings with their list, a note, the map as a list, the
// dark map.
#include "dialogs/taboutbox.h"
#include "dialogs/tchangesdlg.h"
#include "dialogs/tempireinfodlg.h"
#include "dialogs/tgameinfodlg.h"
#include "dialogs/thistorydlg.h"
#include "dialogs/trelationsdlg.h"
#include "dialogs/tshiptypeinfodlg.h"
#include "dialogs/tsysteminfodlg.h"
#include "mainwindow/forms.h"
#include "mainwindow/mapexplorer.h"
#include "mainwindow/maplayers.h"
#include "mainwindow/mapnotes.h"
#include "mainwindow/mapreachpanel.h"
#include "mainwindow/tmaindlg.h"
#include "session/gamedata.h"
#include "session/gamehistory.h"
#include "support/datahome.h"
#include "support/turns.h"
#include "support/viewerfixture.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QImage>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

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

TEST_F(ScreenshotsTest, TheMapLayers)
{
    test::DataHome home;
    QSettings(QStringLiteral("Karvel"), QStringLiteral("Karvel")).remove(QStringLiteral("map"));
    ASSERT_TRUE(QDir().mkpath(Folder));
    MainDlg->resize(900, 620);
    ASSERT_TRUE(MainDlg->OpenReport(QStringLiteral(KARVEL_EXAMPLES "/sample-turn.txt")));
    auto item = [](const char* name) { return MainDlg->findChild<QAction*>(QLatin1String(name)); };

    // Relations, and the map coloured by them.
    MapLayers* layers = MainDlg->mapLayers();
    layers->gameData()->setRelation(QStringLiteral("Belvik"), Relation::Enemy);
    layers->gameData()->setRelation(QStringLiteral("Maduro"), Relation::Enemy);
    layers->gameData()->setRelation(QStringLiteral("Ostrane"), Relation::Ally);
    layers->gameData()->setRelation(QStringLiteral("Kyrrhic"), Relation::Neutral);
    layers->ReportsRelationsClick();
    ASSERT_NE(layers->relationsWindow(), nullptr);
    save(layers->relationsWindow(), "relations");
    layers->relationsWindow()->close();
    item("ColourByRelation")->trigger();
    save(MainDlg, "map-relations");

    // A heat map of the population.
    item("ColourByPopulation")->trigger();
    save(MainDlg, "map-population");

    // A note on a system, on the System tab and the map.
    ASSERT_TRUE(MainDlg->mapExplorer()->find(QStringLiteral("Corva")));
    layers->gameData()->setNote(QStringLiteral("Corva"), QStringLiteral("Hold with two Lancers until turn 20"));
    item("ColourByOwner")->trigger();
    auto* tabs = MainDlg->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    tabs->setCurrentWidget(MainDlg->findChild<QWidget*>(QStringLiteral("SystemSheet")));
    save(MainDlg, "map-note");
    tabs->setCurrentIndex(0);

    // The reach of a ship type with its list.
    MainDlg->findChild<QToolButton*>(QStringLiteral("MapReach"))->click();
    QDockWidget* dock = layers->reach()->dock();
    auto* type = dock->findChild<QComboBox*>(QStringLiteral("MapReachShipType"));
    type->setCurrentIndex(type->findText(QStringLiteral("Lancer")));
    dock->findChild<QSpinBox*>(QStringLiteral("MapReachTurns"))->setValue(2);
    save(MainDlg, "map-reach");
    MainDlg->findChild<QToolButton*>(QStringLiteral("MapReach"))->click();

    // The map as a list around Corva.
    ASSERT_TRUE(MainDlg->mapExplorer()->find(QStringLiteral("Corva")));
    item("ViewMapList")->trigger();
    save(MainDlg, "map-list");
    item("ViewMapList")->trigger();

    // The dark map.
    item("ViewDarkMap")->setChecked(true);
    save(MainDlg, "map-dark");
    item("ViewDarkMap")->setChecked(false);
    QSettings(QStringLiteral("Karvel"), QStringLiteral("Karvel")).remove(QStringLiteral("map"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

} // namespace
