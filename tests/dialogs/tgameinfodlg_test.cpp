// The game information window: header values, the disabled fields and the
// 28 option boxes, set from the report's flags at each opening.
#include "dialogs/tgameinfodlg.h"

#include "core/model/reportoptions.h"
#include "session/reportsession.h"
#include "support/dialogtestsupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

using namespace karvel;
using namespace karvel::test;

namespace {

// The option boxes column by column, nine to a column, with their captions.
const struct {
    // This is both the object name of the box and the name of its flag, compared letter by letter,
    // so "twocol" must stay in lower case. The place in the table is the place on screen, and the
    // layout test depends on that order. ShowOpts is not listed because it stands apart from the
    // columns.
    const char* name;
    const char* caption;
} OptionBoxes[] = {
    {"FullReport", "Full Report"},
    {"Forecast", "Forecast"},
    {"LongForecasts", "Long Forcasts"},
    {"MapPrinting", "Map Printing"},
    {"Production", "Production"},
    {"TechProduction", "Tech Production"},
    {"SmartMap", "Smart Map"},
    {"UnknownListing", "Unknown Listing"},
    {"BattleSummary", "Battle Summary"},
    {"LongBattle", "Long Battle"},
    {"BattleMass", "Batle Mass"},
    {"BombSummary", "Bombing Summary"},
    {"Techs", "Techs"},
    {"SortGroups", "Sort Groups"},
    {"SortPlanets", "Sort Planets"},
    {"TechPlus", "Tech Plus"},
    {"AutoUnload", "Auto Unload"},
    {"UpgradeCost", "Upgrade Cost"},
    {"FullType", "Full Type"},
    {"ShortInt", "Short Int"},
    {"UnsafeMax", "Unsafe Max"},
    {"UnsafeBreak", "Unsafe Break"},
    {"ShowFrom", "Show From"},
    {"SysMass", "System Mass"},
    {"twocol", "Two Column"},
    {"Cartesian", "Cartesian"},
    {"Pedantic", "Pedantic"},
};

// The length is passed along with the characters, so the conversion does not depend on a
// terminating zero.
QString Name(OptionFlag flag)
{
    return QString::fromLatin1(OptionTable[flag].name.data(), static_cast<qsizetype>(OptionTable[flag].name.size()));
}

// No option is set, so a window filled from this report has no checked box. The tests add the
// flags they need to a copy.
Report HeaderReport()
{
    Report report;
    report.GameName = "alpha";
    report.RaceName = "Zorgs";
    report.TurnNumber = "12";
    return report;
}

class GameInfoDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        session.setReport(HeaderReport());
        dlg = std::make_unique<TGameInfoDlg>(&session);
    }

    // The flag's name is the object name of its box. The result is null if there is no such box.
    QCheckBox* box(OptionFlag flag) const { return dlg->findChild<QCheckBox*>(Name(flag)); }

    // The names of the checked boxes.
    std::set<QString> checked() const
    {
        // Comparing the whole set covers both directions at once: the expected boxes are checked
        // and no others are. The order in which the boxes are found does not matter.
        std::set<QString> names;
        for (auto* b : dlg->findChildren<QCheckBox*>()) {
            if (b->isChecked())
                names.insert(b->objectName());
        }
        return names;
    }

    // Declared ahead of the window that is given its address, and so destroyed after it.
    ReportSession session;
    std::unique_ptr<TGameInfoDlg> dlg;
};

TEST_F(GameInfoDlgTest, WindowAndControlsAtStart)
{
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Game Information"));
    EXPECT_TRUE(dlg->isModal());
    EXPECT_EQ(dlg->pos(), QPoint(240, 113));
    auto* game = Find<QLabel>(dlg.get(), "GameName");
    ASSERT_TRUE(game);
    // The label still shows its own object name, although the session already holds the name
    // "alpha". Activation is what replaces it.
    EXPECT_EQ(game->text(), QStringLiteral("GameName"));
    EXPECT_TRUE(game->font().bold());
    EXPECT_EQ(game->font().pixelSize(), 16);
    // With plain text, a game name that contains markup is shown letter by letter.
    EXPECT_EQ(game->textFormat(), Qt::PlainText);
    for (const auto& [name, text] : {std::pair{"Label1", "Turn:"}, std::pair{"TurnNum", "TurnNum"},
                                     std::pair{"Label3", "Race:"}, std::pair{"Label2", "Password:"}}) {
        auto* label = Find<QLabel>(dlg.get(), name);
        ASSERT_TRUE(label) << name;
        EXPECT_EQ(label->text(), QString::fromLatin1(text));
    }
    for (const char* field : {"RaceName", "Password"}) {
        auto* edit = Find<QLineEdit>(dlg.get(), field);
        ASSERT_TRUE(edit) << field;
        EXPECT_TRUE(edit->text().isEmpty());
        EXPECT_FALSE(edit->isEnabled());
    }

    // One box per flag, named after it.
    const auto boxes = dlg->findChildren<QCheckBox*>();
    // The count together with the lookup by name in the loop rules out a box without a flag as
    // well as a flag without a box. There are 28: the 27 of the table and ShowOpts.
    EXPECT_EQ(boxes.size(), static_cast<qsizetype>(OptionFlagCount));
    for (std::size_t flag = 0; flag < OptionFlagCount; ++flag) {
        auto* b = box(static_cast<OptionFlag>(flag));
        ASSERT_TRUE(b) << OptionTable[flag].name;
        EXPECT_FALSE(b->isChecked());
        EXPECT_TRUE(b->isEnabled());
    }
    // Its caption is checked separately since the table of columns does not contain it.
    EXPECT_EQ(box(ShowOpts)->text(), QStringLiteral("Show Options"));
    for (const auto& option : OptionBoxes) {
        auto* b = Find<QCheckBox>(dlg.get(), option.name);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->text(), QString::fromLatin1(option.caption)) << option.name;
    }
}

TEST_F(GameInfoDlgTest, OptionBoxesStandInThreeColumnsOfNine)
{
    // Positions are settled when the window is shown, so this has to come before any geometry is
    // read.
    dlg->show();
    auto at = [this](const char* name) {
        auto* b = Find<QCheckBox>(dlg.get(), name);
        return b ? b->geometry().topLeft() : QPoint(-1, -1);
    };
    for (int i = 0; i < 27; ++i) {
        const int column = i / 9;
        const int line = i % 9;
        SCOPED_TRACE(OptionBoxes[i].name);
        const QPoint here = at(OptionBoxes[i].name);
        // Same left edge as the column's first box, same line as the first column's box.
        EXPECT_EQ(here.x(), at(OptionBoxes[column * 9].name).x());
        EXPECT_EQ(here.y(), at(OptionBoxes[line].name).y());
        // The first line has no box above it. For index 9 the entry before is index 8, the foot of
        // the column to the left.
        if (line > 0) {
            EXPECT_GT(here.y(), at(OptionBoxes[i - 1].name).y());
        }
        // Nine entries back is the same line in the column to the left, which the first column
        // does not have.
        if (column > 0) {
            EXPECT_GT(here.x(), at(OptionBoxes[i - 9].name).x());
        }
    }
    // "Show Options" over the third column, above its boxes, on the password line.
    const QPoint showOpts = at("ShowOpts");
    EXPECT_EQ(showOpts.x(), at("FullType").x());
    EXPECT_LT(showOpts.y(), at("FullType").y());
    auto* password = Find<QLineEdit>(dlg.get(), "Password");
    auto* showBox = Find<QCheckBox>(dlg.get(), "ShowOpts");
    // The field's centre is translated into the window's coordinates, as the field may sit inside
    // another widget. A few pixels of difference are allowed.
    EXPECT_NEAR(showBox->geometry().center().y(), password->mapTo(dlg.get(), password->rect().center()).y(), 4);
}

TEST_F(GameInfoDlgTest, ShowsTheHeaderValues)
{
    dlg->FormActivate();
    EXPECT_EQ(Find<QLabel>(dlg.get(), "GameName")->text(), QStringLiteral("alpha"));
    EXPECT_EQ(Find<QLabel>(dlg.get(), "TurnNum")->text(), QStringLiteral("12"));
    auto* race = Find<QLineEdit>(dlg.get(), "RaceName");
    EXPECT_EQ(race->text(), QStringLiteral("Zorgs"));
    EXPECT_FALSE(race->isEnabled());
    EXPECT_TRUE(Find<QLineEdit>(dlg.get(), "Password")->text().isEmpty());
    EXPECT_TRUE(checked().empty());

    Report utf8 = HeaderReport();
    // The two bytes C3 A9 are one letter in UTF-8, and the flag set on the next line is what makes
    // the window read them that way.
    utf8.GameName = "G\xC3\xA9nesis";
    utf8.TextIsUtf8 = true;
    session.setReport(std::move(utf8));
    dlg->FormActivate();
    EXPECT_EQ(Find<QLabel>(dlg.get(), "GameName")->text(), QString::fromUtf8("G\xC3\xA9nesis"));
}

TEST_F(GameInfoDlgTest, EachBoxShowsItsOwnFlag)
{
    // One flag at a time: a box wired to another flag would give the wrong name. As the window is
    // reused, the box of the previous round also has to be cleared.
    for (std::size_t flag = 0; flag < OptionFlagCount; ++flag) {
        SCOPED_TRACE(OptionTable[flag].name);
        Report report = HeaderReport();
        report.ReportOptions[flag] = true;
        session.setReport(std::move(report));
        dlg->FormActivate();
        EXPECT_EQ(checked(), std::set<QString>{Name(static_cast<OptionFlag>(flag))});
    }
}

TEST_F(GameInfoDlgTest, EachOpeningSetsEveryBoxFromTheReport)
{
    Report withOptions = HeaderReport();
    // The choice covers ShowOpts and each of the three columns.
    for (OptionFlag flag : {ShowOpts, LongForecasts, BattleMass, twocol, Pedantic})
        withOptions.ReportOptions[flag] = true;
    session.setReport(std::move(withOptions));
    dlg->FormActivate();
    EXPECT_EQ(checked(),
              (std::set<QString>{QStringLiteral("ShowOpts"), QStringLiteral("LongForecasts"),
                                 QStringLiteral("BattleMass"), QStringLiteral("twocol"), QStringLiteral("Pedantic")}));

    // Boxes ticked by hand are set again at the next opening.
    box(FullReport)->setChecked(true);
    // One box is changed in each direction, so the next activation has to clear FullReport and
    // also check twocol again.
    box(twocol)->setChecked(false);
    dlg->FormActivate();
    EXPECT_EQ(checked().count(QStringLiteral("FullReport")), 0u);
    EXPECT_EQ(checked().count(QStringLiteral("twocol")), 1u);

    // A report that names no option leaves every box unchecked.
    session.setReport(HeaderReport());
    dlg->FormActivate();
    EXPECT_TRUE(checked().empty());
}

TEST_F(GameInfoDlgTest, OpeningTheWindowFillsIt)
{
    Report report = HeaderReport();
    report.ReportOptions[Techs] = true;
    session.setReport(std::move(report));
    // open() returns at once, whereas exec() would hold the test until the window is closed.
    // Activation arrives through the event loop, so the wait has to come before the values are
    // read.
    dlg->open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    EXPECT_EQ(Find<QLabel>(dlg.get(), "GameName")->text(), QStringLiteral("alpha"));
    EXPECT_EQ(checked(), std::set<QString>{QStringLiteral("Techs")});
    dlg->close();
    EXPECT_FALSE(dlg->isVisible());
}

} // namespace
