// The history window over the archive of a folder of generated turns: its
// metrics, check boxes, chart and grid against karvel-dump --history of the
// same folder, the designs, systems and skipped files, and the export.
#include "dialogs/thistorydlg.h"

#include "dialogs/tsysteminfodlg.h"

#include "session/gamehistory.h"
#include "session/reportcontroller.h"
#include "session/reportsession.h"
#include "support/dialogtestsupport.h"
#include "support/files.h"
#include "support/turns.h"
#include "widgets/plaintooltip.h"
#include "widgets/selector.h"
#include "widgets/stringgrid.h"

#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLegendMarker>
#include <QLineSeries>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolTip>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

using namespace karvel;
using Json = nlohmann::json;

namespace {

/// A JSON text or null as a grid shows it.
std::string cellOf(const Json& value)
{
    // A string is taken without its quotes, which dump() would keep, and a null becomes the empty
    // cell by which the grids show a missing value.
    return value.is_null() ? std::string() : value.is_string() ? value.get<std::string>() : value.dump();
}

// The fixture builds a folder with three turns and one file that is no report, opens the middle
// turn, and lets the window and the command line tool read the same folder. The tests then compare
// the two results, so few figures are written out here.
class HistoryWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        turns = test::MakeTurns(folder.filePath(QStringLiteral("t")), 3);
        ASSERT_EQ(turns.size(), 3);
        // Rinolan has no record in the middle turn: its line breaks there;
        // an empire named as markup stands there instead.
        const QString middle = turns[1] + QStringLiteral(".tmp");
        test::WriteVariant(turns[1], "Rinolan ", "<i>Ri</i>", middle);
        // The variant was written under another name because it is made from this very file. The
        // old file has to go first, as a rename in Qt does not replace an existing file.
        // Afterwards no temporary file is left to be counted as skipped.
        ASSERT_TRUE(QFile::remove(turns[1]));
        ASSERT_TRUE(QFile::rename(middle, turns[1]));
        QFile notes(folder.filePath(QStringLiteral("notes.txt")));
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("<b>orders</b>\n");
        notes.close();

        // Opening the middle turn gives the shown turn one before and one after it, which the
        // systems grid needs for its owner and last seen columns.
        ASSERT_TRUE(controller.openNow(turns[1]));
        // The history is built while the event loop runs. Showing the window or reading its
        // contents before that has ended could meet a partial archive.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !controller.history()->isBuilding(); }, 20000));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Taken last, when the folder is complete. Pictures that a test exports into the folder
        // later are not part of it.
        dump = historyDump();
    }

    // The tool's path comes from the build as a macro. The check on waiting is not fatal because a
    // function that returns a value cannot use ASSERT; output that is no JSON makes the parser
    // throw and fails the test.
    Json historyDump()
    {
        QProcess process;
        process.start(QStringLiteral(KARVEL_DUMP), {QStringLiteral("--history"), folder.path()});
        EXPECT_TRUE(process.waitForFinished(60000));
        return Json::parse(process.readAllStandardOutput().toStdString());
    }
    template <typename Widget>
    Widget* child(const char* name)
    {
        return test::Find<Widget>(&window, name);
    }
    // findText gives the first match. Population and Industry are offered twice, so by title this
    // reaches the empires' own figures, and the totals of the systems need an index.
    void chooseMetric(const QString& title)
    {
        auto* metric = child<QComboBox>("HistoryMetric");
        const int index = metric->findText(title);
        ASSERT_GE(index, 0) << title.toStdString();
        metric->setCurrentIndex(index);
    }
    /// The empires of the dump that have a line: all but the two pseudo-empires.
    std::vector<Json> realEmpires()
    {
        // The order of the dump is kept, since the tests use the position as the grid column and
        // the row in the list of empires.
        std::vector<Json> empires;
        for (const Json& empire : dump["Empires"]) {
            if (empire["Name"] != "Uninhabited" && empire["Name"] != "Unknown")
                empires.push_back(empire);
        }
        return empires;
    }
    /// The chart's series by the empire they belong to, and the visible
    /// legend entries.
    std::map<std::string, std::vector<std::vector<QPointF>>> seriesByEmpire(int* legendEntries = nullptr)
    {
        // A line with gaps is made of several series with the same name, so each name maps to a
        // list of runs and each run to its points.
        std::map<std::string, std::vector<std::vector<QPointF>>> lines;
        int visible = 0;
        for (QAbstractSeries* series : window.chart()->series()) {
            auto* line = qobject_cast<QLineSeries*>(series);
            const QList<QPointF> points = line->points();
            lines[line->name().toStdString()].emplace_back(points.begin(), points.end());
            // Series that continue an earlier run hide their legend entry, so just the visible
            // ones are counted.
            for (QLegendMarker* marker : window.chart()->legend()->markers(series))
                visible += marker->isVisible();
        }
        if (legendEntries)
            *legendEntries = visible;
        return lines;
    }

    // The order of these members matters. The controller needs the session, and the window needs
    // both; destruction goes the other way, so the window goes first and the folder is removed
    // after all that read from it.
    QTemporaryDir folder;
    QStringList turns;
    ReportSession session;
    ReportController controller{&session};
    THistoryDlg window{&session, controller.history()};
    Json dump;
};

TEST_F(HistoryWindowTest, MetricsAndTheGridAreTheArchivesValues)
{
    auto* metric = child<QComboBox>("HistoryMetric");
    QStringList offered;
    for (int i = 0; i < metric->count(); ++i)
        offered.append(metric->itemText(i));
    // The Status columns with a number somewhere (Relation has none).
    EXPECT_EQ(offered,
              (QStringList{QStringLiteral("Drive"), QStringLiteral("Weapons"), QStringLiteral("Shields"),
                           QStringLiteral("Cargo"), QStringLiteral("Population"), QStringLiteral("Industry"),
                           QStringLiteral("Planets"), QStringLiteral("Votes"), QStringLiteral("Systems"),
                           QStringLiteral("Population"), QStringLiteral("Industry")}));

    const std::vector<Json> empires = realEmpires();
    // The first number is the index in the list offered above. The key is the dump's own name for
    // the column and may differ from the title: metric 4 is offered as Population and found under
    // "Column6".
    const struct {
        int metric;
        const char* list; // "Fields" or "Totals"
        const char* key;
    } cases[] = {{0, "Fields", "Drive"},   {3, "Fields", "Cargo"},      {4, "Fields", "Column6"},
                 {8, "Totals", "Systems"}, {9, "Totals", "Population"}, {10, "Totals", "Industry"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        metric->setCurrentIndex(c.metric);
        // The check box keeps its state between metrics, so both states are set explicitly for
        // each case.
        for (const bool change : {false, true}) {
            child<QCheckBox>("HistoryChange")->setChecked(change);
            auto* grid = child<StringGrid>("HistoryGrid");
            ASSERT_EQ(grid->columnCount(), 1 + static_cast<int>(empires.size()));
            // One title row and three turns. Turns are the rows and empires the columns, while the
            // dump holds a list of turns for each empire.
            ASSERT_EQ(grid->rowCount(), 4);
            for (int t = 0; t < 3; ++t) {
                EXPECT_EQ(grid->cell(0, t + 1), dump["Turns"][t]["TurnNumber"].get<std::string>());
                for (std::size_t e = 0; e < empires.size(); ++e) {
                    EXPECT_EQ(grid->cell(0, 0), "Turn");
                    EXPECT_EQ(grid->cell(static_cast<int>(e) + 1, 0), empires[e]["Name"].get<std::string>());
                    const Json& values = empires[e][c.list][c.key];
                    std::string expected = cellOf(values[t]);
                    if (change) {
                        // As --compare writes a Delta: new minus old, a gap
                        // where either is missing.
                        expected.clear();
                        // The first turn has nothing before it and stays empty. For Rinolan the
                        // middle value is missing, so turn 1 lacks the new value and turn 2 the
                        // old one, and its whole column of changes is blank.
                        if (t > 0 && !values[t].is_null() && !values[t - 1].is_null()) {
                            const double delta = std::stod(cellOf(values[t])) - std::stod(cellOf(values[t - 1]));
                            const std::string cell(grid->cell(static_cast<int>(e) + 1, t + 1));
                            // The cell is a written decimal and the expected change a computed
                            // one, so they are compared as numbers within a tolerance. The next
                            // line then skips the comparison of texts.
                            EXPECT_NEAR(std::stod(cell), delta, 0.006) << empires[e]["Name"] << " " << t;
                            continue;
                        }
                    }
                    EXPECT_EQ(grid->cell(static_cast<int>(e) + 1, t + 1), expected) << empires[e]["Name"] << " " << t;
                }
            }
        }
    }
    // The grid sorts, filters and suggests its export as every grid does.
    auto* grid = child<StringGrid>("HistoryGrid");
    // The grid still shows the last case, the industry totals as changes. Of its three turns the
    // filter leaves one.
    grid->setFilterText(QStringLiteral("68"));
    EXPECT_EQ(grid->shownRowCount(), 1);
}

TEST_F(HistoryWindowTest, ALineAnEmpireSplitWhereAValueIsMissingUnderOneLegendEntry)
{
    chooseMetric(QStringLiteral("Drive"));
    auto* empires = child<QListWidget>("HistoryEmpires");
    const std::vector<Json> expected = realEmpires();
    // The check is fatal because the loop uses the row in the list as an index into the dump's
    // empires.
    ASSERT_EQ(empires->count(), static_cast<int>(expected.size()));
    for (int i = 0; i < empires->count(); ++i) {
        EXPECT_EQ(empires->item(i)->text().toStdString(), expected[static_cast<std::size_t>(i)]["Name"]);
        EXPECT_EQ(empires->item(i)->checkState(), Qt::Checked);
        EXPECT_EQ(empires->item(i)->data(Qt::DecorationRole).value<QColor>(),
                  THistoryDlg::empireColour(static_cast<std::size_t>(i)));
    }
    int legend = 0;
    auto lines = seriesByEmpire(&legend);
    // The map has one key for each name, so its size is the number of empires drawn, although the
    // chart holds more series than that when a line is split.
    EXPECT_EQ(legend, static_cast<int>(lines.size())) << "one legend entry per empire";
    // Each series: the points of a run of turns with a number.
    for (const Json& empire : expected) {
        // Expected runs are rebuilt from the dump. Rinolan has a value, a null and a value, which
        // gives two runs of one point each; the empire that stands in for it in the middle turn
        // gives one run.
        std::vector<std::vector<QPointF>> runs;
        bool inRun = false;
        for (std::size_t t = 0; t < 3; ++t) {
            const Json& value = empire["Fields"]["Drive"][t];
            if (value.is_null()) {
                inRun = false;
                continue;
            }
            // A run opens at the first number after a gap or at the start, so an empire with no
            // numbers has no run at all.
            if (!inRun)
                runs.emplace_back();
            inRun = true;
            runs.back().emplace_back(std::stod(dump["Turns"][t]["TurnNumber"].get<std::string>()),
                                     std::stod(value.get<std::string>()));
        }
        // Its name shows as it is: the legend takes markup, so it is escaped.
        const QString name = QString::fromStdString(empire["Name"].get<std::string>());
        // Looking up an absent name creates an empty entry, so a missing line shows as a failed
        // comparison. It also equals the empty list of an empire without numbers.
        EXPECT_EQ(lines[name.toHtmlEscaped().toStdString()], runs) << empire["Name"];
    }
    EXPECT_EQ(lines.count("&lt;i&gt;Ri&lt;/i&gt;"), 1u);
    EXPECT_EQ(lines["Rinolan"].size(), 2u) << "the gap splits the line";

    // Unchecked, an empire's line goes; the grid keeps every empire.
    empires->item(0)->setCheckState(Qt::Unchecked);
    // The series are read again, since the map taken earlier is a copy and does not follow the
    // check boxes.
    lines = seriesByEmpire(&legend);
    EXPECT_EQ(lines.count(QString::fromStdString(expected[0]["Name"].get<std::string>()).toHtmlEscaped().toStdString()),
              0u);
    EXPECT_EQ(child<StringGrid>("HistoryGrid")->columnCount(), 1 + static_cast<int>(expected.size()));

    // A point's tooltip is plain text; a click on it chooses its turn.
    auto* series = qobject_cast<QLineSeries*>(window.chart()->series().front());
    // This takes the first point of the first line still drawn, and the expectations below count
    // on that point belonging to the first turn.
    const QPointF point = series->points().front();
    // The signal is emitted directly, so the test needs no mouse position on the chart.
    emit series->hovered(point, true);
    std::string value;
    QString name;
    for (const Json& empire : expected) {
        // The series carries the escaped name, so the empire is found by escaping the dump's name
        // as well. The tooltip is expected to show the name as it was before escaping.
        if (QString::fromStdString(empire["Name"].get<std::string>()).toHtmlEscaped() == series->name()) {
            value = cellOf(empire["Fields"]["Drive"][0]);
            name = QString::fromStdString(empire["Name"].get<std::string>());
        }
    }
    EXPECT_EQ(QToolTip::text(), PlainToolTip({name + QStringLiteral(", turn 66: ") + QString::fromStdString(value)}));
    std::vector<std::size_t> chosen;
    QObject::connect(&window, &THistoryDlg::turnChosen, [&](std::size_t turn) { chosen.push_back(turn); });
    emit series->clicked(point);
    // The signal carries the position in the archive, 0, and not the turn number, 66.
    EXPECT_EQ(chosen, std::vector<std::size_t>{0});
}

TEST_F(HistoryWindowTest, DesignsSystemsAndSkippedFiles)
{
    auto* designs = child<StringGrid>("HistoryDesignsGrid");
    // One row for each design of the archive, in the order of the dump. The check is fatal as the
    // loop reads these rows by index.
    ASSERT_EQ(designs->rowCount(), 1 + static_cast<int>(dump["ShipTypes"].size()));
    for (std::size_t i = 0; i < dump["ShipTypes"].size(); ++i) {
        const Json& type = dump["ShipTypes"][i];
        // The number of turns is the one value the dump holds as a number, so it is turned into
        // text for the comparison.
        EXPECT_EQ(test::Row(designs, static_cast<int>(i) + 1),
                  (std::vector<std::string>{type["Owner"], type["Name"], type["First"], type["Last"],
                                            std::to_string(type["Turns"].get<int>())}));
    }

    // The shown turn is the middle one.
    auto* systems = child<StringGrid>("HistorySystemsGrid");
    ASSERT_EQ(systems->rowCount(), 1 + static_cast<int>(dump["Systems"].size()));
    int changed = 0;
    for (std::size_t i = 0; i < dump["Systems"].size(); ++i) {
        const Json& system = dump["Systems"][i];
        // The owners are listed at the turn where each first appears. With turns 66, 67 and 68 and
        // the owners A, null and B, the text is "A (66), B (68)". A null or Unknown turn leaves
        // the last owner in place, so A, null and A give "A (66)" alone.
        std::string owners, before;
        for (std::size_t t = 0; t < 3; ++t) {
            const Json& owner = system["Fields"]["Owner"][t];
            if (owner.is_null() || owner == "Unknown" || owner == before)
                continue;
            before = owner.get<std::string>();
            owners +=
                (owners.empty() ? "" : ", ") + before + " (" + dump["Turns"][t]["TurnNumber"].get<std::string>() + ")";
        }
        // A comma means a second owner. The count makes sure that the generated turns contain a
        // change of owner, without which the comparison would cover single owners alone.
        changed += owners.find(',') != std::string::npos;
        // Owner and last seen are taken at index 1, the turn that was opened, while the list of
        // owners spans all three turns.
        EXPECT_EQ(test::Row(systems, static_cast<int>(i) + 1),
                  (std::vector<std::string>{system["Name"], cellOf(system["Fields"]["Owner"][1]),
                                            cellOf(system["LastSeen"][1]), owners}));
    }
    EXPECT_GT(changed, 0) << "some system changed owner";

    auto* skipped = child<StringGrid>("HistorySkipped");
    // The notes file is the one file skipped, so there is one row below the titles.
    ASSERT_EQ(skipped->rowCount(), 2);
    EXPECT_EQ(skipped->cellText(0, 1), ArchivePath(folder.filePath(QStringLiteral("notes.txt"))));
    EXPECT_EQ(skipped->cellText(1, 1), QStringLiteral("no report header"));
}

TEST_F(HistoryWindowTest, TheChartIsExportedAsPngOrSvg)
{
    // The pictures go into the fixture's folder and disappear with it.
    const QString png = folder.filePath(QStringLiteral("chart.png"));
    ASSERT_TRUE(window.exportChart(png));
    const QImage image(png);
    // The picture is as large as the chart on the screen, so the size follows the window.
    EXPECT_EQ(image.size(), child<QWidget>("HistoryChart")->size());
    const QString svg = folder.filePath(QStringLiteral("chart.svg"));
    ASSERT_TRUE(window.exportChart(svg));
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("<svg")) << text.left(200).toStdString();
    // Finding the name in the file also shows that the SVG keeps it as text and not as drawn
    // outlines.
    EXPECT_TRUE(text.contains("Marsa")) << "the legend's names are in the picture";
    // A folder that does not exist is reported by the return value; the export does not create it.
    EXPECT_FALSE(window.exportChart(folder.filePath(QStringLiteral("no-such-folder/chart.png"))));
}

TEST_F(HistoryWindowTest, TheSystemWindowsHistoryTabFollowsTheChosenSystem)
{
    TSystemInfoDlg systems(&session);
    // The history is handed over before the window is activated, so the tab has its source when
    // the first system is shown.
    systems.setHistory(controller.history());
    ASSERT_TRUE(test::Activate(&systems));
    systems.FormActivate();
    auto* grid = test::Find<StringGrid>(&systems, "SystemHistoryGrid");
    ASSERT_NE(test::Find<QWidget>(&systems, "SystemHistoryTab"), nullptr);
    auto* selector = systems.findChild<Selector*>(QStringLiteral("SystemSelector"));
    // The first three systems of the archive that the window lists.
    int checked = 0;
    for (const Json& system : dump["Systems"]) {
        // Systems that the selector does not list are passed over, and after three checks the rest
        // are skipped too. The count goes up at the end of a full check, so skipped systems do not
        // add to it.
        if (checked == 3 || selector->findEntry(system["Name"].get<std::string>()) < 0)
            continue;
        SCOPED_TRACE(system["Name"].get<std::string>());
        test::PickName(selector, system["Name"].get<std::string>());
        // The grid has a row for each of the three turns, whichever system is chosen; values
        // missing in a turn are expected as empty cells.
        ASSERT_EQ(grid->rowCount(), 4);
        EXPECT_EQ(test::Row(grid, 0),
                  (std::vector<std::string>{"Turn", "Owner", "Population", "Industry", "Resources", "Last Seen"}));
        for (std::size_t t = 0; t < 3; ++t) {
            const Json& fields = system["Fields"];
            EXPECT_EQ(test::Row(grid, static_cast<int>(t) + 1),
                      (std::vector<std::string>{dump["Turns"][t]["TurnNumber"], cellOf(fields["Owner"][t]),
                                                cellOf(fields["Population"][t]), cellOf(fields["Industry"][t]),
                                                cellOf(fields["Resources"][t]), cellOf(system["LastSeen"][t])}));
        }
        ++checked;
    }
    // Without this the test would also pass if the selector knew none of the archive's systems and
    // the loop compared nothing.
    EXPECT_EQ(checked, 3);
}

} // namespace
