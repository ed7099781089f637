// Handlers run through Guard: errors become one message, never an escape.
#include "widgets/errorbox.h"

#include "core/error.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace karvel {
namespace {

// Checks that Guard runs a handler and returns true when it ends normally, or returns false after
// turning what it threw into one message. The fixture installs an error sink that collects the
// messages in a vector, so the tests can read them and no box opens. The last test stands outside
// the fixture: it clears the sink and works the real message box.
class GuardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetErrorSink([this](const QString& message) { messages.push_back(message); });
    }
    // The sink holds a pointer to this fixture, so it must be gone before the fixture is
    // destroyed.
    void TearDown() override { SetErrorSink({}); }
    std::vector<QString> messages;
};

TEST_F(GuardTest, HandlerWithoutErrorShowsNothing)
{
    int runs = 0;
    EXPECT_TRUE(Guard(nullptr, [&] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(messages.empty());
}

TEST_F(GuardTest, ErrorEndsTheHandlerAndShowsItsMessageWithAPoint)
{
    bool after = false;
    EXPECT_FALSE(Guard(nullptr, [&] {
        throw Error("'%s' is not a valid floating point value", "1,5", Error::Subject::ReportText);
        after = true;
    }));
    EXPECT_FALSE(after);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QStringLiteral("'1,5' is not a valid floating point value."));
}

TEST_F(GuardTest, SubjectsAreDecodedByKind)
{
    // The expected text goes through QFile::decodeName as well, so the test holds whatever
    // encoding the system uses for file names.
    Guard(nullptr, [] { throw Error("Cannot open file %s", "/tmp/r\xc3\xa9port.txt", Error::Subject::Path); });
    // A lone E9 byte is not valid UTF-8, while C3 A9 in the next call is. Both must come out as
    // the same é, so report text may be in either form.
    Guard(nullptr, [] { throw Error("'%s' bad", "\xe9t\xe9", Error::Subject::ReportText); });
    Guard(nullptr, [] { throw Error("'%s' bad", "\xc3\xa9t\xc3\xa9", Error::Subject::ReportText); });
    Guard(nullptr, [] { throw Error("Invalid floating point operation", "", Error::Subject::None); });
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0],
              QStringLiteral("Cannot open file ") + QFile::decodeName("/tmp/r\xc3\xa9port.txt") + QLatin1Char('.'));
    EXPECT_EQ(messages[1], QString::fromUtf8("'\u00e9t\u00e9' bad."));
    EXPECT_EQ(messages[2], QString::fromUtf8("'\u00e9t\u00e9' bad."));
    EXPECT_EQ(messages[3], QStringLiteral("Invalid floating point operation."));
}

TEST_F(GuardTest, OtherExceptions)
{
    EXPECT_FALSE(Guard(nullptr, [] { throw std::runtime_error("Disk full"); }));
    EXPECT_FALSE(Guard(nullptr, [] { throw 42; }));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], QStringLiteral("Disk full."));
    // An int carries no text, so only a non-empty message ending in a point is required.
    EXPECT_FALSE(messages[1].isEmpty());
    EXPECT_TRUE(messages[1].endsWith(QLatin1Char('.')));
}

TEST_F(GuardTest, ErrorInsideAnEventStaysThere)
{
    // A handler called from the event loop: the error is shown, the loop goes on.
    bool later = false;
    // Both timers are due at once and fire in the order they were started, so later becomes true
    // only if the loop survives the first handler.
    QTimer::singleShot(0, [] { Guard(nullptr, [] { throw std::runtime_error("first"); }); });
    QTimer::singleShot(0, [&] { later = true; });
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(later);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QStringLiteral("first."));
}

TEST(GuardBox, ShowsACriticalBoxTitledKarvel)
{
    // Without a sink, Guard shows the box itself.
    SetErrorSink({});
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::TextFormat format = Qt::AutoText;
    // Started before Guard because the box blocks: the timer fires inside the box's own event
    // loop, notes its properties and accepts it. Without accept() Guard would not return.
    QTimer::singleShot(0, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                title = box->windowTitle();
                text = box->text();
                icon = box->icon();
                buttons = box->standardButtons();
                format = box->textFormat();
                box->accept();
            }
        }
    });
    EXPECT_FALSE(Guard(nullptr, [] { throw std::runtime_error("<b>Cannot</b> go on"); }));
    EXPECT_EQ(title, QStringLiteral("Karvel"));
    EXPECT_EQ(text, QStringLiteral("<b>Cannot</b> go on."));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // As plain text the tags are shown as typed and not taken as markup.
    EXPECT_EQ(format, Qt::PlainText);
}

} // namespace
} // namespace karvel
