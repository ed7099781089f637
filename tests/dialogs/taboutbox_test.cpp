// The About box: black panel with white texts, the product name in a serif
// face, the emblem, the notes, the version and date, and the OK button.
#include "dialogs/taboutbox.h"

#include "dialogs/emblem.h"
#include "support/dialogtestsupport.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace karvel;
using namespace karvel::test;

namespace {

// Checks the look and the behaviour of the About box: its size, colours, fonts, texts, emblem,
// closing and place on the screen. The fixture gives each test a new box without a parent, and the
// widgets are found by object name. Tests that only read properties leave the box closed; those
// that click or press keys open it and wait until its window is active. Placement is tested apart
// from the fixture, since it needs an owner window.
class AboutBoxTest : public ::testing::Test {
protected:
    QLabel* label(const char* name) const { return Find<QLabel>(&box, name); }

    TAboutBox box;
};

TEST_F(AboutBoxTest, WindowIsAFixedModalBox)
{
    EXPECT_EQ(box.windowTitle(), QStringLiteral("About"));
    EXPECT_TRUE(box.isModal());
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(box.minimumSize(), box.maximumSize());
    EXPECT_GE(box.width(), 298);
    EXPECT_GE(box.height(), 270);
}

TEST_F(AboutBoxTest, PanelIsBlackAndHoldsEveryTextInWhite)
{
    auto* panel = Find<QFrame>(&box, "Panel1");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->frameShadow(), QFrame::Sunken);
    // Without this flag a child widget does not paint its own background, and the black in the
    // palette would not reach the screen.
    EXPECT_TRUE(panel->autoFillBackground());
    EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(Qt::black));
    for (const char* name : {"ProgramIcon", "ProductName", "Date", "Version", "Credit", "Comments", "MoreComments"}) {
        // The search starts at the panel, so a label moved out of it fails here even if it is
        // still in the box.
        auto* inside = Find<QLabel>(panel, name);
        ASSERT_TRUE(inside) << name;
        EXPECT_EQ(inside->palette().color(QPalette::WindowText), QColor(Qt::white)) << name;
        // The label with a picture is left out, as the text format has no bearing on it.
        if (inside->pixmap().isNull()) {
            EXPECT_EQ(inside->textFormat(), Qt::PlainText) << name;
        }
    }
    auto* ok = Find<QPushButton>(&box, "OKButton");
    ASSERT_TRUE(ok);
    EXPECT_FALSE(panel->isAncestorOf(ok));
}

TEST_F(AboutBoxTest, ProductNameInASerifFace)
{
    auto* name = label("ProductName");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), QStringLiteral("Karvel"));
    const QFont font = name->font();
    // A size in pixels stays the same whatever the resolution of the screen.
    EXPECT_EQ(font.pixelSize(), 35);
    // The expected face depends on the fonts installed on the machine. Where the named one is
    // missing, only the serif hint can be required.
    if (QFontDatabase::families().contains(QStringLiteral("Times New Roman"))) {
        EXPECT_EQ(font.family(), QStringLiteral("Times New Roman"));
    } else {
        EXPECT_EQ(font.styleHint(), QFont::Serif);
        // The face found is another than the dialog's own.
        EXPECT_NE(QFontInfo(font).family(), QFontInfo(box.font()).family());
    }
}

TEST_F(AboutBoxTest, VersionAndDateAreSetByTheCaller)
{
    auto* version = label("Version");
    auto* date = label("Date");
    ASSERT_TRUE(version && date);
    // Until the caller sets them, both labels show their bare placeholder words.
    EXPECT_EQ(version->text(), QStringLiteral("Version"));
    EXPECT_EQ(date->text(), QStringLiteral("Date"));
    EXPECT_TRUE(version->alignment() & Qt::AlignRight);
    EXPECT_TRUE(date->alignment() & Qt::AlignRight);

    // Opened twice as the main window opens it: the same texts both times.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        box.setVersionAndDate(QStringLiteral("Version: 1.2.4"), QStringLiteral("May 05, 1998"));
        // open() returns at once, unlike exec(), so the test can go on to click the button.
        box.open();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        EXPECT_EQ(version->text(), QStringLiteral("Version: 1.2.4"));
        EXPECT_EQ(date->text(), QStringLiteral("May 05, 1998"));
        QTest::mouseClick(Find<QPushButton>(&box, "OKButton"), Qt::LeftButton);
        EXPECT_FALSE(box.isVisible());
        EXPECT_EQ(box.result(), QDialog::Accepted);
    }
}

TEST_F(AboutBoxTest, NotesNameTheGameVersionAndTheContact)
{
    auto* comments = label("Comments");
    auto* more = label("MoreComments");
    auto* credit = label("Credit");
    ASSERT_TRUE(comments && more && credit);
    EXPECT_TRUE(comments->wordWrap());
    // Only fragments are compared, which leaves the wording between them free to change.
    for (const char* part : {"Rizad Vantor", "2.47", "other", "may work", "not supported"})
        EXPECT_TRUE(comments->text().contains(QString::fromLatin1(part))) << part;

    const QString contact = TAboutBox::ContactAddress();
    EXPECT_TRUE(contact.contains(QLatin1Char('@')));
    for (const QString& part : {QStringLiteral("ideas"), QStringLiteral("concerns"), QStringLiteral("comments"),
                                QStringLiteral("bug reports"), QStringLiteral("as soon as possible"), contact})
        EXPECT_TRUE(more->text().contains(part)) << part.toStdString();

    EXPECT_FALSE(credit->text().isEmpty());
    // The credit must stay on a single line.
    EXPECT_FALSE(credit->text().contains(QLatin1Char('\n')));
}

TEST_F(AboutBoxTest, EmblemIsA65By57Picture)
{
    const QImage emblem = KarvelEmblem();
    EXPECT_EQ(emblem.size(), QSize(65, 57));
    EXPECT_EQ(emblem.format(), QImage::Format_RGB32);
    // The corner is black like the panel behind it.
    EXPECT_EQ(emblem.pixelColor(0, 0), QColor(Qt::black));
    std::set<QRgb> colours;
    for (int y = 0; y < emblem.height(); ++y) {
        for (int x = 0; x < emblem.width(); ++x)
            colours.insert(emblem.pixel(x, y));
    }
    // More than ten colours rule out an image that is blank or filled with a few flat areas.
    EXPECT_GT(colours.size(), 10u);

    auto* icon = label("ProgramIcon");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->size(), QSize(65, 57));
    EXPECT_TRUE(icon->hasScaledContents());
    // The label is as large as the image, so the scaling has nothing to stretch and the picture
    // keeps its pixels.
    EXPECT_EQ(icon->pixmap().toImage(), emblem);
}

TEST_F(AboutBoxTest, OkIsTheDefaultButtonAndAccepts)
{
    auto* ok = Find<QPushButton>(&box, "OKButton");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_TRUE(ok->isDefault());
    box.open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    // The key goes to the dialog and not to the button, so it is the default button that has to
    // answer it.
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), QDialog::Accepted);
}

TEST(AboutBoxPlacement, CentredOnTheScreen)
{
    QWidget owner;
    // The owner sits near the top left corner, because a dialog is by default placed over its
    // parent; centred there, the box would be far from the middle of the screen.
    owner.setGeometry(10, 10, 200, 150);
    owner.show();
    // Declared after its owner, the box is destroyed first and takes itself off the owner's list
    // of children. In the other order the owner would delete a box that lives on the stack.
    TAboutBox box(&owner);
    box.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const QPoint screenCentre = box.screen()->availableGeometry().center();
    const QPoint boxCentre = box.frameGeometry().center();
    // A few pixels of difference are allowed, summed over both directions, for instance from
    // halving odd sizes.
    EXPECT_LE((screenCentre - boxCentre).manhattanLength(), 4);
    box.accept();
}

} // namespace
