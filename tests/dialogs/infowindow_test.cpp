// The information windows' one way of staying up to date: a window brings
// itself up to date once per change of the session, at once while visible,
// else when it is next shown or activated; a hidden window lets go of the
// report its grids showed, and a hidden changes window of the comparison.
#include "dialogs/infowindow.h"
#include "dialogs/tchangesdlg.h"
#include "dialogs/tempireinfodlg.h"
#include "dialogs/tgroupsinfodlg.h"
#include "dialogs/tsysteminfodlg.h"

#include "session/displaytext.h"
#include "session/reportcomparison.h"
#include "session/reportsession.h"
#include "support/dialogtestsupport.h"

#include <QLabel>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace karvel;
using namespace karvel::test;

namespace {

/// A window that notes each time it is brought up to date, and for what.
class NotingWindow : public InfoWindow {
public:
    using InfoWindow::InfoWindow;

    std::vector<std::string> refreshes;

protected:
    void refresh(Changes changes) override
    {
        std::string what;
        if (changes.testFlag(Change::Report))
            what += "report ";
        if (changes.testFlag(Change::Comparison))
            what += "comparison ";
        what += DisplayText(report().TurnNumber, false).toStdString();
        refreshes.push_back(what);
    }
};

using Refreshes = std::vector<std::string>;

Report turn(const char* number)
{
    Report report = ReportBuilder{}.empire("Zorgs", "1", "1", "1", "1").build();
    report.TurnNumber = report.keep(number);
    return report;
}

TEST(InfoWindow, BroughtUpToDateOncePerChangeWhileShown)
{
    ReportSession session;
    NotingWindow window(&session);
    session.setReport(turn("1"));
    session.setReport(turn("2"));
    EXPECT_TRUE(window.refreshes.empty()) << "a hidden window does no work";

    // Shown: brought up to date before it is painted, once for everything.
    ASSERT_TRUE(Activate(&window));
    EXPECT_EQ(window.refreshes, (Refreshes{"report comparison 2"}));
    // Activated again with nothing changed: nothing to do.
    window.FormActivate();
    EXPECT_EQ(window.refreshes.size(), 1u);

    // While visible, each change at once.
    session.setReport(turn("3"));
    EXPECT_EQ(window.refreshes.back(), "report 3");
    auto comparison = std::make_shared<ReportComparison>(CompareWithOpen(session.current(), turn("2")));
    session.setComparison(comparison, false);
    EXPECT_EQ(window.refreshes.back(), "comparison 3");
    EXPECT_EQ(window.refreshes.size(), 3u);

    // Hidden again: the changes wait, gathered, for the next activation.
    window.hide();
    session.setReport(turn("4"));
    session.endComparison();
    EXPECT_EQ(window.refreshes.size(), 3u);
    window.FormActivate();
    EXPECT_EQ(window.refreshes.back(), "report comparison 4");
    EXPECT_EQ(window.refreshes.size(), 4u);
}

// The grids read the records of the report they show and keep it alive: a
// window closed when another report comes keeps none of the earlier one,
// and shows the new one when it is shown again.
TEST(InfoWindow, AHiddenWindowLetsGoOfTheReportItsGridsShowed)
{
    const auto withGroups = [](const char* number, const char* ident) {
        Report report = ReportBuilder{}
                            .empire("Zorgs", "1", "1", "1", "1")
                            .system(MakeSystem("Home", "Zorgs"))
                            .group(MakeGroup(ident, "Zorgs", "Home", "2"))
                            .build();
        report.TurnNumber = report.keep(number);
        return report;
    };
    ReportSession session;
    session.setReport(withGroups("1", "G1"));
    TGroupsInfoDlg groups(&session);
    TEmpireInfoDlg empires(&session);
    TSystemInfoDlg systems(&session);
    const std::vector<std::pair<QDialog*, const char*>> windows = {
        {&groups, "GroupGrid"}, {&empires, "GroupGrid"}, {&systems, "GroupGrid"}};
    for (const auto& [window, name] : windows) {
        ASSERT_TRUE(Activate(window));
        ASSERT_EQ(Find<StringGrid>(window, name)->cell(0, 1), "G1") << name;
        window->close();
    }

    const std::weak_ptr<const PreparedReport> first = session.current();
    session.setReport(withGroups("2", "G2"));
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_TRUE(first.expired()) << "a hidden window's grid keeps the earlier report";

    for (const auto& [window, name] : windows) {
        ASSERT_TRUE(Activate(window));
        EXPECT_EQ(Find<StringGrid>(window, name)->cell(0, 1), "G2") << window->objectName().toStdString();
        EXPECT_EQ(Find<StringGrid>(window, name)->fixedRows(), 1);
    }
}

TEST(InfoWindow, AHiddenChangesWindowLetsGoOfItsComparison)
{
    ReportSession session;
    session.setReport(turn("13"));
    TChangesDlg changes(&session);
    auto first = std::make_shared<ReportComparison>(CompareWithOpen(session.current(), turn("12")));
    session.setComparison(first, false);
    ASSERT_TRUE(Activate(&changes));
    EXPECT_EQ(changes.windowTitle(), QStringLiteral("Changes: turn 12 to 13"));
    EXPECT_GT(first.use_count(), 2) << "the session and the grids hold it";

    // Closed, and the comparison made again (a reload): the window keeps
    // nothing of the first one, and shows the second when shown again.
    changes.close();
    const std::weak_ptr<ReportComparison> gone = first;
    session.setComparison(std::make_shared<ReportComparison>(CompareWithOpen(session.current(), turn("11"))), true);
    first.reset();
    EXPECT_TRUE(gone.expired());
    ASSERT_TRUE(Activate(&changes));
    EXPECT_EQ(changes.windowTitle(), QStringLiteral("Changes: turn 11 to 13"));

    // The report read again while the window is hidden: the comparison,
    // not yet made again, keeps its rows.
    Report older = ReportBuilder{}.empire("Zorgs", "1", "1", "1", "1").empire("Gone", "1", "1", "1", "1").build();
    older.TurnNumber = older.keep("10");
    session.setComparison(std::make_shared<ReportComparison>(CompareWithOpen(session.current(), std::move(older))),
                          false);
    const StringGrid* empires = Find<StringGrid>(&changes, "ChangesEmpiresGrid");
    ASSERT_EQ(empires->rowCount(), 2);
    changes.close();
    session.setReport(PrepareReport(turn("13")), ReportSession::Change::Reloaded);
    EXPECT_EQ(empires->rowCount(), 2);
    EXPECT_EQ(empires->cell(0, 1), "Gone");
    ASSERT_TRUE(Activate(&changes));

    // The comparison let go: the window closes and empties itself.
    session.endComparison();
    EXPECT_FALSE(changes.isVisible());
    EXPECT_EQ(changes.windowTitle(), QStringLiteral("Changes"));
    EXPECT_TRUE(Find<QLabel>(&changes, "ChangesSummary")->text().isEmpty());
}

} // namespace
