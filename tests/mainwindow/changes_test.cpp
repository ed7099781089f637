// Comparing the open report with another turn in the real viewer: the
// changes window's caption, summary and grids, the map's rings and marks,
// a double click on a row, the question for a report of another game, and
// what another report and a reload do to the comparison.
#include "dialogs/tchangesdlg.h"
#include "mainwindow/forms.h"
#include "mainwindow/tmaindlg.h"
#include "session/reportsession.h"
#include "support/dialogtestsupport.h"
#include "support/files.h"
#include "support/modeltester.h"
#include "support/viewerfixture.h"
#include "support/viewerstate.h"
#include "widgets/errorbox.h"
#include "widgets/maparea.h"
#include "widgets/selector.h"
#include "widgets/stringgrid.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace karvel;

namespace {

QString fixture(const char* name)
{
    return QStringLiteral(KARVEL_TEST_DATA "/ui/") + QLatin1String(name);
}

class ChangesTest : public test::ViewerTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        test::ViewerTest::SetUp();
        SetQuestionSink([this](const QString& question) {
            questions.append(question);
            return answer;
        });
    }
    void TearDown() override
    {
        SetQuestionSink({});
        test::ViewerTest::TearDown();
    }

    bool compare(const QString& path)
    {
        if (!MainDlg->BeginCompare(path))
            return false;
        return test::WaitForTheReading();
    }
    StringGrid* grid(const char* name) const { return ChangesDlg->findChild<StringGrid*>(QLatin1String(name)); }
    /// The rows shown, each its cells joined by "|".
    static QStringList rows(const StringGrid* grid)
    {
        QStringList shown;
        for (int i = 0; i < grid->shownRowCount(); ++i) {
            QStringList cells;
            for (int column = 0; column < grid->columnCount(); ++column)
                cells.append(grid->cellText(column, grid->shownRow(i)));
            shown.append(cells.join(QLatin1Char('|')));
        }
        return shown;
    }
    std::vector<MapOverlay> marks() const
    {
        return MainDlg->findChild<MapArea*>(QStringLiteral("MapArea"))->overlays(QStringLiteral("changes"));
    }
    QAction* showChanges() const { return MainDlg->findChild<QAction*>(QStringLiteral("ViewChanges")); }

    QTemporaryDir folder;
    QStringList questions;
    bool answer = true;
};

TEST_F(ChangesTest, ComparingShowsTheChangesAndMarksTheMap)
{
    // Turn 13 with Vega gone over to the Romulans, compared with turn 12.
    const QString newer = test::WriteVariant(fixture("alpha-turn13.txt"), "Vega (Klingons)", "Vega (Romulans)",
                                             folder.filePath(QStringLiteral("t13.txt")));
    // The grids' models under Qt's model tester through the comparison, the
    // reload that compares again and the end of the comparison.
    test::ModelTesters testers;
    for (const char* name : {"ChangesSystemsGrid", "ChangesEmpiresGrid", "ChangesShipTypesGrid", "ChangesForcesGrid"})
        testers.watch(grid(name)->model());
    ASSERT_EQ(testers.size(), 8u);
    ASSERT_TRUE(MainDlg->OpenReport(newer));
    auto* item = MainDlg->findChild<QAction*>(QStringLiteral("ReportsCompare"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_FALSE(showChanges()->isEnabled());
    ASSERT_TRUE(compare(fixture("alpha-turn12.txt")));
    ASSERT_TRUE(ChangesDlg->isVisible());
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();

    // The older report is the one with the lower turn, whichever is open.
    EXPECT_EQ(ChangesDlg->windowTitle(), QStringLiteral("Changes: turn 12 to 13"));
    EXPECT_EQ(ChangesDlg->findChild<QLabel*>(QStringLiteral("ChangesSummary"))->text(),
              QStringLiteral("1 system changed owner, 1 appeared, 2 vanished, 1 changed otherwise; 1 empire "
                             "appeared, 2 changed technology"));
    const QStringList systems = rows(grid("ChangesSystemsGrid"));
    EXPECT_EQ(grid("ChangesSystemsGrid")->cellText(0, 0), QStringLiteral("System"));
    EXPECT_EQ(systems.first(), QStringLiteral("Home|Changed|Population|1000.00|1100.00|100.00"));
    EXPECT_TRUE(systems.contains(QStringLiteral("Vega|Changed|Owner|Klingons|Romulans|")));
    EXPECT_TRUE(systems.contains(QStringLiteral("Deneb|Appeared||||")));
    EXPECT_TRUE(systems.contains(QStringLiteral("Rigel|Vanished||||")));
    EXPECT_TRUE(rows(grid("ChangesEmpiresGrid")).contains(QStringLiteral("Klingons|Changed|Drive|2.25|2.40|0.15")));
    EXPECT_TRUE(rows(grid("ChangesEmpiresGrid")).contains(QStringLiteral("Romulans|Appeared||||")));
    EXPECT_EQ(grid("ChangesShipTypesGrid")->cellText(1, 0), QStringLiteral("Ship Type"));
    EXPECT_EQ(grid("ChangesForcesGrid")->cellText(4, 0), QStringLiteral("Difference"));

    // Vega is ringed in its new owner's colour, Deneb marked, both at their
    // dots in the report shown.
    const Report& shown = forms->session().report();
    ASSERT_EQ(marks().size(), 2u);
    for (const MapOverlay& mark : marks()) {
        ASSERT_TRUE(mark.system.has_value());
        const std::string_view name = shown.Systems.at(*mark.system).Name.view();
        EXPECT_EQ(mark.kind, name == "Vega" ? MapOverlay::Kind::Ring : MapOverlay::Kind::Mark) << name;
        EXPECT_EQ(mark.colour, QColor(255, 0, 0)) << name;
    }
    EXPECT_TRUE(showChanges()->isChecked());
    showChanges()->setChecked(false);
    EXPECT_TRUE(marks().empty());
    showChanges()->setChecked(true);
    EXPECT_EQ(marks().size(), 2u);

    // A double click on a row centres the map on its system as a find does;
    // one the report shown lacks is centred at its place in the other.
    auto* map = MainDlg->findChild<MapArea*>(QStringLiteral("MapArea"));
    map->setZoom(4);
    test::DoubleClickRow(grid("ChangesSystemsGrid"), 0, QStringLiteral("Vega"));
    EXPECT_EQ(MainDlg->statusBar()->currentMessage(), QStringLiteral("Vega"));
    auto* systemsSelector = MainDlg->findChild<Selector*>(QStringLiteral("SystemSelector"));
    EXPECT_EQ(systemsSelector->selectedBytes(), "Vega");
    test::DoubleClickRow(grid("ChangesSystemsGrid"), 0, QStringLiteral("Rigel"));
    EXPECT_EQ(MainDlg->statusBar()->currentMessage(), QStringLiteral("Not in this report"));
    // Rigel lies at -20, 15 in turn 12: 162, 337 on the map of turn 13.
    EXPECT_NEAR(map->centre().x, 162.5, 1.0);
    EXPECT_NEAR(map->centre().y, 337.5, 1.0);

    // A reload compares again, keeping what the user made of the grids.
    grid("ChangesSystemsGrid")->setSort(0, Qt::DescendingOrder);
    ASSERT_TRUE(MainDlg->ReloadReport());
    ASSERT_TRUE(test::WaitForTheReading());
    ASSERT_TRUE(test::WaitForTheReading());
    EXPECT_TRUE(ChangesDlg->isVisible());
    EXPECT_EQ(MainDlg->comparedPath(), fixture("alpha-turn12.txt"));
    EXPECT_EQ(grid("ChangesSystemsGrid")->sortColumn(), 0);
    EXPECT_EQ(rows(grid("ChangesSystemsGrid")).first(), QStringLiteral("Vega|Changed|Owner|Klingons|Romulans|"));
    EXPECT_EQ(marks().size(), 2u);

    // Another report ends the comparison.
    ASSERT_TRUE(MainDlg->OpenReport(fixture("alpha-turn12.txt")));
    EXPECT_FALSE(ChangesDlg->isVisible());
    EXPECT_TRUE(marks().empty());
    EXPECT_FALSE(showChanges()->isEnabled());
    EXPECT_TRUE(MainDlg->comparedPath().isEmpty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ChangesTest, TheEmpiresTabNamesTheStatusColumnsByTheNewerReportsTitles)
{
    // Turn 13's players title row as given, renamed, and cut after Cargo;
    // turn 13 open and compared with turn 12, or turn 12 open and compared
    // with it. The titles are the newer report's, as its Status group picks
    // them.
    static const struct {
        const char* name;
        QByteArray titles; ///< what takes the place of "Population  Industry" in turn 13
        bool newerIsOpen;
        const char* population;
        const char* industry;
    } cases[] = {
        {"the report's titles", "Population  Industry", true, "Population", "Industry"},
        {"renamed in the newer report, which is open", "Pop  Ind", true, "Pop", "Ind"},
        {"renamed in the newer report, which is compared with", "Pop  Ind", false, "Pop", "Ind"},
        {"no titles", "", true, "Column6", "Column7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No titles: the title row ends after Cargo.
        const QString newer = c.titles.isEmpty()
            ? test::WriteVariant(fixture("alpha-turn13.txt"), "Cargo  Population  Industry  Planets  Relation  Votes",
                                 "Cargo", folder.filePath(QStringLiteral("t13.txt")))
            : test::WriteVariant(fixture("alpha-turn13.txt"), "Population  Industry", c.titles,
                                 folder.filePath(QStringLiteral("t13.txt")));
        ASSERT_TRUE(MainDlg->OpenReport(c.newerIsOpen ? newer : fixture("alpha-turn12.txt")));
        ASSERT_TRUE(compare(c.newerIsOpen ? fixture("alpha-turn12.txt") : newer));
        ASSERT_TRUE(ChangesDlg->isVisible());
        EXPECT_EQ(ChangesDlg->windowTitle(), QStringLiteral("Changes: turn 12 to 13"));
        const QStringList empires = rows(grid("ChangesEmpiresGrid"));
        EXPECT_TRUE(empires.contains(
            QStringLiteral("Zorgs|Changed|%1|1000.00|1100.00|100.00").arg(QLatin1String(c.population))))
            << empires.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(
            empires.contains(QStringLiteral("Klingons|Changed|%1|700.00|720.00|20.00").arg(QLatin1String(c.industry))))
            << empires.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(empires.contains(QStringLiteral("Klingons|Changed|Drive|2.25|2.40|0.15")));
        if (c.newerIsOpen) {
            // The Status group of the newer report, open, says the same.
            EXPECT_EQ(test::LabelText(MainDlg, "StatusTitle6"), QLatin1String(c.population));
            EXPECT_EQ(test::LabelText(MainDlg, "StatusTitle7"), QLatin1String(c.industry));
        }
        ChangesDlg->close();
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ChangesTest, AReportOfAnotherGameOrRaceAsksFirst)
{
    ASSERT_TRUE(MainDlg->OpenReport(fixture("alpha-turn12.txt")));
    const QString other = test::WriteVariant(fixture("alpha-turn13.txt"), "game alpha report for Zorgs",
                                             "game beta report for Krell", folder.filePath(QStringLiteral("beta.txt")));
    answer = false;
    ASSERT_TRUE(compare(other));
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions.first(),
              QStringLiteral("The reports are of different games ('alpha' and 'beta').\n"
                             "The reports are of different races ('Zorgs' and 'Krell').\n"
                             "Compare them all the same?"));
    EXPECT_FALSE(ChangesDlg->isVisible());
    EXPECT_TRUE(MainDlg->comparedPath().isEmpty());

    answer = true;
    ASSERT_TRUE(compare(other));
    EXPECT_TRUE(ChangesDlg->isVisible());
    // The open report is the older one here.
    EXPECT_EQ(ChangesDlg->windowTitle(), QStringLiteral("Changes: turn 12 to 13"));

    // Closing the window takes the marks, not the comparison; a reload
    // compares again without asking again.
    ChangesDlg->close();
    EXPECT_EQ(MainDlg->comparedPath(), other);
    EXPECT_TRUE(marks().empty());
    ASSERT_TRUE(MainDlg->ReloadReport());
    ASSERT_TRUE(test::WaitForTheReading());
    ASSERT_TRUE(test::WaitForTheReading());
    EXPECT_EQ(questions.size(), 2);
    EXPECT_FALSE(ChangesDlg->isVisible());
    EXPECT_EQ(MainDlg->comparedPath(), other);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ChangesTest, TheClosedWindowOpensAgainAndShowChangesFollowsIt)
{
    const QString newer = test::WriteVariant(fixture("alpha-turn13.txt"), "Vega (Klingons)", "Vega (Romulans)",
                                             folder.filePath(QStringLiteral("t13.txt")));
    // The grids' models under Qt's model tester through the comparison, the
    // reload that compares again and the end of the comparison.
    test::ModelTesters testers;
    for (const char* name : {"ChangesSystemsGrid", "ChangesEmpiresGrid", "ChangesShipTypesGrid", "ChangesForcesGrid"})
        testers.watch(grid(name)->model());
    ASSERT_EQ(testers.size(), 8u);
    ASSERT_TRUE(MainDlg->OpenReport(newer));
    auto* again = MainDlg->findChild<QAction*>(QStringLiteral("ReportsShowChanges"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->text(), QStringLiteral("Show Changes &Window"));
    EXPECT_EQ(again->parent()->objectName(), QStringLiteral("Reports1")) << "in the Reports menu";
    EXPECT_FALSE(again->isEnabled()) << "no comparison yet";
    ASSERT_TRUE(compare(fixture("alpha-turn12.txt")));
    ASSERT_TRUE(ChangesDlg->isVisible());
    EXPECT_TRUE(again->isEnabled());
    EXPECT_TRUE(showChanges()->isChecked());
    ASSERT_EQ(marks().size(), 2u);
    grid("ChangesSystemsGrid")->setSort(0, Qt::DescendingOrder);

    // Each way of closing the window and bringing it back: the window, View,
    // Show Changes and the marks go and come together.
    struct Step {
        const char* what;
        std::function<void()> close, open;
    };
    const Step steps[] = {
        {"Reports, Show Changes Window", [] { ChangesDlg->close(); }, [again] { again->trigger(); }},
        {"View, Show Changes", [] { ChangesDlg->close(); }, [this] { showChanges()->trigger(); }},
        {"Esc, then Reports, Show Changes Window",
         [] {
             ChangesDlg->activateWindow();
             QTest::keyClick(ChangesDlg, Qt::Key_Escape);
         },
         [again] { again->trigger(); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.close();
        EXPECT_FALSE(ChangesDlg->isVisible());
        EXPECT_FALSE(showChanges()->isChecked());
        EXPECT_TRUE(showChanges()->isEnabled());
        EXPECT_TRUE(marks().empty());
        EXPECT_TRUE(again->isEnabled());
        step.open();
        EXPECT_TRUE(ChangesDlg->isVisible());
        EXPECT_TRUE(showChanges()->isChecked());
        EXPECT_EQ(marks().size(), 2u);
        EXPECT_EQ(grid("ChangesSystemsGrid")->sortColumn(), 0) << "the window shows the comparison as it was";
    }
    // Show Changes off hides the marks only.
    showChanges()->trigger();
    EXPECT_TRUE(ChangesDlg->isVisible());
    EXPECT_TRUE(marks().empty());
    showChanges()->trigger();
    EXPECT_EQ(marks().size(), 2u);

    // A reload with the window closed compares again and leaves it closed,
    // keeping the grids as the user made them.
    ChangesDlg->close();
    ASSERT_TRUE(MainDlg->ReloadReport());
    ASSERT_TRUE(test::WaitForTheReading());
    ASSERT_TRUE(test::WaitForTheReading());
    EXPECT_FALSE(ChangesDlg->isVisible());
    EXPECT_FALSE(showChanges()->isChecked());
    EXPECT_TRUE(marks().empty());
    again->trigger();
    EXPECT_TRUE(ChangesDlg->isVisible());
    EXPECT_EQ(grid("ChangesSystemsGrid")->sortColumn(), 0);
    EXPECT_EQ(marks().size(), 2u);

    // Another report ends the comparison: nothing to show again.
    ASSERT_TRUE(MainDlg->OpenReport(fixture("alpha-turn12.txt")));
    EXPECT_FALSE(ChangesDlg->isVisible());
    EXPECT_FALSE(again->isEnabled());
    EXPECT_FALSE(showChanges()->isEnabled());
    again->trigger();
    EXPECT_FALSE(ChangesDlg->isVisible());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ChangesTest, AReportThatCannotBeReadChangesNothing)
{
    // Without an open report there is nothing to compare with.
    EXPECT_FALSE(MainDlg->BeginCompare(fixture("alpha-turn13.txt")));
    EXPECT_FALSE(MainDlg->isOpening());
    ASSERT_TRUE(MainDlg->OpenReport(fixture("alpha-turn12.txt")));
    ASSERT_TRUE(compare(folder.filePath(QStringLiteral("missing.txt"))));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith(QStringLiteral("Cannot open file "))) << errors.first().toStdString();
    EXPECT_FALSE(ChangesDlg->isVisible());
    EXPECT_EQ(MainDlg->windowTitle(), QStringLiteral("Karvel : alpha - Zorgs - Turn 12"));
}

} // namespace
