// Start-up: the application settings, the set of windows and the last-resort
// error handling of event delivery.
#include "core/error.h"
#include "dialogs/taboutbox.h"
#include "dialogs/tempireinfodlg.h"
#include "dialogs/tgameinfodlg.h"
#include "dialogs/tshiptypeinfodlg.h"
#include "dialogs/tsysteminfodlg.h"
#include "mainwindow/forms.h"
#include "mainwindow/helpviewer.h"
#include "mainwindow/karvelapplication.h"
#include "mainwindow/tmaindlg.h"
#include "session/reportsession.h"
#include "support/viewerfixture.h"
#include "support/viewerstate.h"
#include "widgets/errorbox.h"

#include <QApplication>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace karvel;

namespace {

// Reads the global pointers anew at each call. A list kept from before a Forms was made or
// destroyed does not follow them, so the tests call this again after each such step.
QList<QWidget*> windows()
{
    return {MainDlg, GameInfoDlg, AboutBox, SystemInfoDlg, ShipTypeInfoDlg, EmpireInfoDlg};
}

TEST(ApplicationSettings, TitleAndHelpFile)
{
    ApplyApplicationSettings();
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Karvel"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Karvel"));
    EXPECT_EQ(HelpFile(), QStringLiteral("Karvel.hlp"));
}

TEST(Forms, CreatesEveryWindowHiddenAndDestroysThem)
{
    for (QWidget* window : windows())
        EXPECT_EQ(window, nullptr);
    // A QPointer becomes null when its object is destroyed. That proves the windows themselves are
    // gone at the end of the block, which null globals alone would not.
    QList<QPointer<QWidget>> created;
    {
        Forms forms;
        const QList<QWidget*> all = windows();
        for (QWidget* window : all) {
            ASSERT_NE(window, nullptr);
            EXPECT_FALSE(window->isVisible()) << window->metaObject()->className();
            EXPECT_TRUE(window->isWindow());
            // Owned by the set, not by the main window.
            EXPECT_EQ(window->parentWidget(), nullptr) << window->metaObject()->className();
            created.append(window);
        }
        // A set drops duplicates, so six means that no two of the globals point at the same
        // window.
        EXPECT_EQ(QSet<QWidget*>(all.begin(), all.end()).size(), 6);
        EXPECT_EQ(MainDlg->windowTitle(), QStringLiteral("Karvel - No Report Loaded"));
        EXPECT_FALSE(forms.session().hasReport());
        // Only one set may exist at a time, as all the windows are reached through the same
        // globals. The attempt must fail before it touches them.
        EXPECT_THROW(Forms second, std::logic_error);
        // The failed second set leaves the first one's references alone.
        EXPECT_EQ(windows(), all);
    }
    for (QWidget* window : windows())
        EXPECT_EQ(window, nullptr);
    for (const QPointer<QWidget>& window : created)
        EXPECT_TRUE(window.isNull());
    // A new set can follow.
    Forms again;
    EXPECT_NE(MainDlg, nullptr);
}

TEST(Forms, WindowsShareOneReport)
{
    // Any error box during the test becomes a test failure. The sink outlives the test unless it
    // is replaced, so it is reset at the end.
    SetErrorSink([](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    Forms forms;
    ASSERT_TRUE(MainDlg->OpenReport(QStringLiteral(KARVEL_TEST_DATA "/ui/alpha-turn12.txt")));
    EXPECT_TRUE(forms.session().hasReport());
    EXPECT_EQ(forms.session().report().GameName, "alpha");
    SetErrorSink({});
}

TEST(Forms, AReadingStartedWithTheMainWindowAloneShowsAsAnyOpen)
{
    SetErrorSink([](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    const QString report = QStringLiteral(KARVEL_TEST_DATA "/ui/alpha-turn12.txt");
    // The state to compare with comes from an ordinary opening with all windows in place. Its
    // Forms ends with the block, because the second one below would throw while it lives.
    test::ViewerState expected;
    {
        Forms forms;
        MainDlg->show();
        ASSERT_TRUE(MainDlg->BeginOpenReport(report));
        ASSERT_TRUE(test::WaitForTheReading());
        expected = test::CurrentViewerState();
    }
    bool called = false;
    // The callback runs inside the constructor of Forms, once the session and the main window
    // exist. A report can therefore start to load while the other windows are still being made.
    Forms forms([&](ReportSession& session) {
        called = true;
        EXPECT_EQ(&session, &forms.session());
        ASSERT_NE(MainDlg, nullptr);
        // The information windows come after.
        EXPECT_EQ(GameInfoDlg, nullptr);
        EXPECT_EQ(ChangesDlg, nullptr);
        MainDlg->show();
        EXPECT_TRUE(MainDlg->BeginOpenReport(report));
    });
    EXPECT_TRUE(called);
    for (QWidget* window : windows())
        ASSERT_NE(window, nullptr);
    // The reading's result waits for the event loop, after every window exists.
    EXPECT_FALSE(forms.session().hasReport());
    ASSERT_TRUE(test::WaitForTheReading());
    ASSERT_TRUE(forms.session().hasReport());
    test::ExpectSameState(test::CurrentViewerState(), expected, "an open started before the information windows");
    SetErrorSink({});
}

TEST(DeliverGuarded, ShowsAnEscapedErrorAndCountsItUnhandled)
{
    QStringList errors;
    // The sink holds a reference to the local errors, so it must be taken out again before this
    // function ends.
    SetErrorSink([&](const QString& message) { errors.append(message); });
    EXPECT_TRUE(DeliverGuarded([] { return true; }));
    EXPECT_FALSE(DeliverGuarded([] { return false; }));
    EXPECT_TRUE(errors.isEmpty());

    // The return value alone does not tell a refused event from a failed one, as both give false;
    // only the failure reaches the sink. The box adds the full stop: "out of luck" becomes "out of
    // luck.". The thrown 42 carries no text, so for it any message that is not empty will do.
    EXPECT_FALSE(
        DeliverGuarded([]() -> bool { throw Error("Cannot open file %s", "/tmp/x.txt", Error::Subject::Path); }));
    EXPECT_FALSE(DeliverGuarded([]() -> bool { throw std::runtime_error("out of luck"); }));
    EXPECT_FALSE(DeliverGuarded([]() -> bool { throw 42; }));
    ASSERT_EQ(errors.size(), 3);
    EXPECT_EQ(errors[0], QStringLiteral("Cannot open file /tmp/x.txt."));
    EXPECT_EQ(errors[1], QStringLiteral("out of luck."));
    EXPECT_FALSE(errors[2].isEmpty());
    SetErrorSink({});
}

} // namespace
