// The ship type information window: its controls, the figures of own and
// foreign designs, designs of one name (each entry its own), and the selector, which goes back to
// its first entry at every activation.
#include "dialogs/tshiptypeinfodlg.h"

#include "session/reportsession.h"
#include "support/dialogtestsupport.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace karvel;
using namespace karvel::test;

namespace {

using Cells = std::vector<std::string>;

// The value labels, in the order of the ship type's fields.
const char* const ValueLabels[] = {"OwnerName", "DriveMass", "Attacks",      "WeaponSize",  "ShieldMass", "CargoMass",
                                   "ShipMass",  "Speed",     "EffectShield", "BuiltToDate", "Existing"};

// Two designs named Scout: the own one first, Alpha's (without the last five
// figures) later in the list.
Report DesignsReport()
{
    // The list order (Scout, Hauler, Raider, Scout) differs from the sorted order the selector
    // shows, so a test can tell an entry's index from its place in the report. Raider must stay at
    // list index 2, because the rename test looks it up there.
    return ReportBuilder{}
        .shipType(MakeShipType("Scout", "Zorgs", "1", "0", "0", "0", "0", "1", "20", "0", "4", "2"))
        .shipType(MakeShipType("Hauler", "Zorgs", "5", "0", "0", "1", "10", "16", "6.25", "1.5", "3", "1"))
        .shipType(MakeShipType("Raider", "Alpha", "10", "2", "3", "4", "0"))
        .shipType(MakeShipType("Scout", "Alpha", "2", "1", "1", "1", "1"))
        .build();
}

// Builds the expected side for values(), so a full list needs eleven texts in the order of
// ValueLabels.
std::vector<QString> Q(std::initializer_list<const char*> texts)
{
    std::vector<QString> result;
    for (const char* text : texts)
        result.push_back(QString::fromLatin1(text));
    return result;
}

// Each test gets a new session and a new dialog, so no selection or report carries over from one
// test to the next.
class ShipTypeInfoDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Setting the report does not fill the window: the selector stays empty until the form is
        // activated, and each test decides when that happens.
        session.setReport(DesignsReport());
        dlg = std::make_unique<TShipTypeInfoDlg>(&session);
        selector = Find<Selector>(dlg.get(), "ShipTypeSelector");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use selector
        // without checking it again.
        ASSERT_TRUE(selector);
    }

    // A missing label gives a marker text, so the comparison fails with a readable value instead
    // of dereferencing null.
    QString text(const char* label) const
    {
        const auto* found = Find<QLabel>(dlg.get(), label);
        return found ? found->text() : QStringLiteral("<missing>");
    }

    std::vector<QString> values() const
    {
        std::vector<QString> shown;
        for (const char* label : ValueLabels)
            shown.push_back(text(label));
        return shown;
    }

    // The dialog holds a pointer to the session. Members are destroyed in reverse order, so
    // declaring session first makes it outlive dlg.
    ReportSession session;
    std::unique_ptr<TShipTypeInfoDlg> dlg;
    // Points into the widgets found under dlg; it is not owned here.
    Selector* selector = nullptr;
};

TEST_F(ShipTypeInfoDlgTest, WindowAndControlsAtStart)
{
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Ship Type Information"));
    EXPECT_FALSE(dlg->isModal());
    // Read before show(), since a window manager may place a shown window elsewhere.
    EXPECT_EQ(dlg->pos(), QPoint(202, 122));
    // The session already holds four designs here, so this shows that construction alone does not
    // fill the selector.
    EXPECT_EQ(selector->entryCount(), 0);
    // Each value label starts with its own name.
    for (const char* label : ValueLabels)
        EXPECT_EQ(text(label), QString::fromLatin1(label));
    // Each row gives the object name of a caption, its text, and the object name of the widget it
    // describes.
    const struct {
        const char* caption;
        const char* text;
        const char* value;
    } captions[] = {
        {"Label1", "Ship Type:", "ShipTypeSelector"},
        {"Label13", "Owner:", "OwnerName"},
        {"Label2", "Drive:", "DriveMass"},
        {"Label3", "Attacks:", "Attacks"},
        {"Label4", "Weapons:", "WeaponSize"},
        {"Label5", "Shields:", "ShieldMass"},
        {"Label6", "Cargo:", "CargoMass"},
        {"M", "Ship Mass:", "ShipMass"},
        {"S", "Speed:", "Speed"},
        {"ss", "Effective Shield:", "EffectShield"},
        {"pound", "Built To Date:", "BuiltToDate"},
        {"X", "Existing:", "Existing"},
    };
    // Showing the window lets the layout place the widgets, which the geometry checks need. It
    // comes after the check of the start texts because becoming active would replace them with
    // figures.
    dlg->show();
    for (const auto& c : captions) {
        auto* caption = Find<QLabel>(dlg.get(), c.caption);
        auto* value = Find<QWidget>(dlg.get(), c.value);
        ASSERT_TRUE(caption && value) << c.caption;
        EXPECT_EQ(caption->text(), QString::fromLatin1(c.text));
        // The caption stands left of its value, on its line.
        const QRect captionAt(caption->mapTo(dlg.get(), QPoint(0, 0)), caption->size());
        // Some values sit inside GroupBox1, where their own position would be relative to the box.
        // mapTo() puts caption and value into the dialog's coordinates, so they can be compared.
        const QRect valueAt(value->mapTo(dlg.get(), QPoint(0, 0)), value->size());
        // QRect::right() is the last column inside the rectangle: a caption at x 10 with width 50
        // ends at 59, so a value starting at 60 passes.
        EXPECT_LT(captionAt.right(), valueAt.left()) << c.caption;
        EXPECT_NEAR(captionAt.center().y(), valueAt.center().y(), 2) << c.caption;
    }
    auto* masses = Find<QGroupBox>(dlg.get(), "GroupBox1");
    ASSERT_TRUE(masses);
    EXPECT_EQ(masses->title(), QStringLiteral("Masses:"));
    // The search starts at the group box, so it proves that these labels are inside it, not just
    // somewhere in the dialog.
    for (const char* inside : {"DriveMass", "Attacks", "WeaponSize", "ShieldMass", "CargoMass"})
        EXPECT_TRUE(Find<QLabel>(masses, inside)) << inside;
    // Here null is the expected result: these figures belong to the dialog but not to the box of
    // masses.
    for (const char* outside : {"ShipMass", "Speed", "EffectShield", "BuiltToDate", "Existing"})
        EXPECT_FALSE(masses->findChild<QLabel*>(QString::fromLatin1(outside))) << outside;

    auto* rename = Find<QPushButton>(dlg.get(), "RenameTypeBtn");
    ASSERT_TRUE(rename);
    EXPECT_EQ(rename->text(), QStringLiteral("Rename Ship Type"));
    EXPECT_TRUE(rename->isVisible());
    EXPECT_TRUE(rename->isEnabled());
}

TEST_F(ShipTypeInfoDlgTest, ShowsTheFiguresOfTheSelectedDesign)
{
    dlg->FormActivate();
    // The entries are sorted by name and equal names are kept, so four designs give four entries.
    EXPECT_EQ(Entries(selector), (Cells{"Hauler", "Raider", "Scout", "Scout"}));
    EXPECT_EQ(selector->selectedIndex(), 0);
    // Entry 0 is Hauler although it is second in the report: the figures must follow the selected
    // entry, not the report's order.
    EXPECT_EQ(values(), Q({"Zorgs", "5", "0", "0", "1", "10", "16", "6.25", "1.5", "3", "1"}));

    // Another race's design: the last five figures are empty, not left over.
    PickName(selector, "Raider");
    EXPECT_EQ(values(), Q({"Alpha", "10", "2", "3", "4", "0", "", "", "", "", ""}));
}

TEST_F(ShipTypeInfoDlgTest, EachEntryOfOneNameShowsItsOwnDesign)
{
    // The n-th entry of a name shows the n-th design of that name in the
    // list: both races' Scouts can be reached.
    dlg->FormActivate();
    // Starting from another design makes the pick of entry 2 a real change of selection.
    PickName(selector, "Hauler");
    Pick(selector, 2);
    // Entries 2 and 3 have the same text, so the name alone cannot tell them apart. Entry 2 is the
    // first Scout and leads to list index 0; entry 3 is the second and leads to list index 3.
    EXPECT_EQ(values(), Q({"Zorgs", "1", "0", "0", "0", "0", "1", "20", "0", "4", "2"}));
    Pick(selector, 3);
    EXPECT_EQ(values(), Q({"Alpha", "2", "1", "1", "1", "1", "", "", "", "", ""}));
    // Going back checks that the first Scout can still be reached after the second was shown.
    Pick(selector, 2);
    EXPECT_EQ(values(), Q({"Zorgs", "1", "0", "0", "0", "0", "1", "20", "0", "4", "2"}));
}

TEST_F(ShipTypeInfoDlgTest, EveryActivationGoesBackToTheFirstEntry)
{
    dlg->FormActivate();
    PickName(selector, "Raider");
    dlg->FormActivate();
    EXPECT_EQ(selector->selectedIndex(), 0);
    EXPECT_EQ(text("OwnerName"), QStringLiteral("Zorgs"));
    EXPECT_EQ(text("DriveMass"), QStringLiteral("5"));
    // A repeated activation must not add the designs again, which would give eight entries.
    EXPECT_EQ(selector->entryCount(), 4);
}

TEST_F(ShipTypeInfoDlgTest, RenameChangesNothing)
{
    dlg->show();
    // Called directly, so the test does not depend on whether the platform made the shown window
    // active.
    dlg->FormActivate();
    PickName(selector, "Raider");
    const auto before = values();
    auto* rename = Find<QPushButton>(dlg.get(), "RenameTypeBtn");
    ASSERT_TRUE(rename);
    QTest::mouseClick(rename, Qt::LeftButton);
    EXPECT_EQ(values(), before);
    EXPECT_EQ(selector->selectedBytes(), "Raider");
    EXPECT_EQ(Entries(selector), (Cells{"Hauler", "Raider", "Scout", "Scout"}));
    // The click must not close the window either.
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(session.report().ShipTypes.size(), 4u);
    // The report keeps its own order: Raider is at index 2 here but at entry 1 in the selector.
    EXPECT_EQ(session.report().ShipTypes[2].Name, "Raider");
}

TEST_F(ShipTypeInfoDlgTest, NewReportRefillsAndGoesToTheFirstEntry)
{
    dlg->FormActivate();
    // The next report has a Scout too, so a selection kept by name would stay on Scout and fail
    // the checks below.
    PickName(selector, "Scout");
    session.setReport(ReportBuilder{}
                          .shipType(MakeShipType("Scout", "Zorgs", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9"))
                          .shipType(MakeShipType("Arrow", "Zorgs", "7", "0", "0", "0", "0", "7", "7", "0", "1", "1"))
                          .build());
    dlg->FormActivate();
    EXPECT_EQ(Entries(selector), (Cells{"Arrow", "Scout"}));
    EXPECT_EQ(selector->selectedBytes(), "Arrow");
    // Arrow has 7 and Scout has 9 here, so this tells which design the labels show.
    EXPECT_EQ(text("DriveMass"), QStringLiteral("7"));
}

TEST_F(ShipTypeInfoDlgTest, NewReportWithoutDesignsPutsTheLabelsBack)
{
    dlg->FormActivate();
    // The first activation put Hauler's figures into the labels, so finding their start texts
    // again shows that the second one reset them.
    session.setReport(Report{});
    dlg->FormActivate();
    EXPECT_EQ(selector->entryCount(), 0);
    for (const char* label : ValueLabels)
        EXPECT_EQ(text(label), QString::fromLatin1(label));
}

TEST_F(ShipTypeInfoDlgTest, BecomingTheActiveWindowSelectsTheFirstEntry)
{
    // FormActivate() is not called in this test: the change of the active window has to fill the
    // selector by itself.
    ASSERT_TRUE(Activate(dlg.get()));
    EXPECT_EQ(selector->entryCount(), 4);
    PickName(selector, "Raider");
    EXPECT_EQ(text("OwnerName"), QStringLiteral("Alpha"));

    // Another window has to take the activation first; otherwise activating the dialog again would
    // be no change.
    QWidget other;
    ASSERT_TRUE(Activate(&other));
    ASSERT_TRUE(Activate(dlg.get()));
    EXPECT_EQ(selector->selectedIndex(), 0);
    EXPECT_EQ(text("OwnerName"), QStringLiteral("Zorgs"));
}

} // namespace
