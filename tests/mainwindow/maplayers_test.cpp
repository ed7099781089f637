// The map layers through the main window: the relations window's drop-downs
// and context menu set the game's relations, which outlive a reload, another
// turn of the game and a restart; a damaged data file is said and kept.
#include "dialogs/trelationsdlg.h"

#include "mainwindow/maplayers.h"
#include "session/gamedata.h"
#include "support/datahome.h"
#include "support/files.h"
#include "support/viewerfixture.h"
#include "widgets/stringgrid.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QStatusBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace karvel;
using namespace karvel::test;

namespace {

const QString Turn12 = QStringLiteral(KARVEL_TEST_DATA "/ui/alpha-turn12.txt");
const QString Turn13 = QStringLiteral(KARVEL_TEST_DATA "/ui/alpha-turn13.txt");

class RelationsTest : public ViewerTest {
protected:
    TRelationsDlg* openWindow()
    {
        auto* item = MainDlg->findChild<QAction*>(QStringLiteral("ReportsRelations"));
        EXPECT_TRUE(item && item->isEnabled());
        item->trigger();
        auto* window = MainDlg->findChild<TRelationsDlg*>(QStringLiteral("RelationsDlg"));
        EXPECT_TRUE(window && window->isVisible());
        return window;
    }
    /// The grid's rows shown: each empire with its relation.
    static QStringList rows(const StringGrid* grid)
    {
        QStringList out;
        for (int i = 0; i < grid->shownRowCount(); ++i) {
            const int row = grid->shownRow(i);
            out.append(grid->cellText(0, row) + QLatin1Char('=') + grid->cellText(1, row));
        }
        return out;
    }
    static QComboBox* dropDown(StringGrid* grid, int shown)
    {
        return qobject_cast<QComboBox*>(grid->indexWidget(grid->model()->index(shown + 1, 1)));
    }

    DataHome home;
};

TEST_F(RelationsTest, DropDownAndMenuSetRelationsThatLastOverTurnsAndRestarts)
{
    ASSERT_TRUE(MainDlg->OpenReport(Turn12));
    TRelationsDlg* window = openWindow();
    ASSERT_NE(window, nullptr);
    StringGrid* grid = window->grid();
    EXPECT_EQ(rows(grid), (QStringList{QStringLiteral("Zorgs=None"), QStringLiteral("Klingons=None")}));

    // The drop-down of the Klingons' row.
    QComboBox* box = dropDown(grid, 1);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->currentText(), QStringLiteral("None"));
    box->setCurrentIndex(box->findText(QStringLiteral("Enemy")));
    emit box->activated(box->currentIndex());
    EXPECT_EQ(rows(grid), (QStringList{QStringLiteral("Zorgs=None"), QStringLiteral("Klingons=Enemy")}));

    const QString path = MainDlg->mapLayers()->gameData()->filePath();
    EXPECT_EQ(path, home.games() + QStringLiteral("/") + GameDataBaseName("alpha", "Zorgs") + QStringLiteral(".json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray json = file.readAll();
    EXPECT_TRUE(json.contains("\"game\": \"alpha\"") && json.contains("\"race\": \"Zorgs\"")) << json.toStdString();
    EXPECT_TRUE(json.contains("\"Klingons\": \"Enemy\"")) << json.toStdString();

    // The next turn: a new empire, the Klingons still enemies; the context
    // menu's command acts on the current row.
    ASSERT_TRUE(MainDlg->OpenReport(Turn13));
    EXPECT_EQ(rows(grid), (QStringList{QStringLiteral("Zorgs=None"), QStringLiteral("Klingons=Enemy"),
                                       QStringLiteral("Romulans=None")}));
    grid->setCurrentIndex(grid->model()->index(3, 0));
    auto* ally = grid->findChild<QAction*>(QStringLiteral("RelationAlly"));
    ASSERT_NE(ally, nullptr);
    ally->trigger();
    EXPECT_EQ(rows(grid).last(), QStringLiteral("Romulans=Ally"));
    ASSERT_NE(dropDown(grid, 2), nullptr);
    EXPECT_EQ(dropDown(grid, 2)->currentText(), QStringLiteral("Ally"));

    // Sorted by relation, every row shown keeps its drop-down.
    grid->setSort(1, Qt::AscendingOrder);
    for (int i = 0; i < grid->shownRowCount(); ++i) {
        ASSERT_NE(dropDown(grid, i), nullptr) << i;
        EXPECT_EQ(dropDown(grid, i)->currentText(), grid->cellText(1, grid->shownRow(i))) << i;
    }

    // A reload, then a restart of the viewer.
    ASSERT_TRUE(MainDlg->ReloadReport());
    ASSERT_TRUE(WaitForTheReading());
    restart();
    ASSERT_TRUE(MainDlg->OpenReport(Turn13));
    window = openWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(rows(window->grid()), (QStringList{QStringLiteral("Zorgs=None"), QStringLiteral("Klingons=Enemy"),
                                                 QStringLiteral("Romulans=Ally")}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(RelationsTest, DamagedDataFileIsSaidAndNeverOverwritten)
{
    const QString path = home.games() + QStringLiteral("/") + GameDataBaseName("alpha", "Zorgs") + QStringLiteral(".json");
    ASSERT_TRUE(QDir().mkpath(home.games()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{ damaged");
    file.close();

    ASSERT_TRUE(MainDlg->OpenReport(Turn12));
    EXPECT_TRUE(MainDlg->statusBar()->currentMessage().startsWith(QStringLiteral("The game's data file ")))
        << MainDlg->statusBar()->currentMessage().toStdString();
    TRelationsDlg* window = openWindow();
    ASSERT_NE(window, nullptr);
    window->setRowRelation(2, Relation::Enemy);
    EXPECT_EQ(window->grid()->cellText(1, 2), QStringLiteral("Enemy"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("{ damaged"));
    EXPECT_TRUE(QFile::exists(home.games() + QStringLiteral("/") + GameDataBaseName("alpha", "Zorgs")
                              + QStringLiteral(".1.json")));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(RelationsTest, MarkupInNamesShowsAsText)
{
    QTemporaryDir dir;
    const QString report = WriteVariant(Turn12, "Klingons", "<b>Kl</b>", dir.filePath(QStringLiteral("t.txt")));
    ASSERT_TRUE(MainDlg->OpenReport(report));
    TRelationsDlg* window = openWindow();
    ASSERT_NE(window, nullptr);
    window->setRowRelation(2, Relation::Ally);
    EXPECT_EQ(rows(window->grid()).last(), QStringLiteral("<b>Kl</b>=Ally"));
    EXPECT_EQ(MainDlg->mapLayers()->gameData()->relation(QStringLiteral("<b>Kl</b>")), Relation::Ally);
}

} // namespace
