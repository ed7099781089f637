// Many openings one after another through the main window, alternating
// between reports that open, reports that are refused and one whose map has
// a bad coordinate, with the information windows opened, switched to and
// closed between them. Each opening shows its report or keeps the earlier
// one, and the same steps always end in the same windows. Prints the
// resident memory after the first openings and after all of them.
#include "support/memory.h"
#include "support/viewerfixture.h"
#include "support/viewerstate.h"
#include "widgets/errorbox.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace karvel;
using namespace karvel::test;

namespace {

constexpr int Openings = 500;

QString dataFile(const char* name)
{
    return QStringLiteral(KARVEL_TEST_DATA "/robustness/") + QLatin1String(name);
}

/// One file the soak opens, and what its opening must give.
struct Fixture {
    const char* name;
    QString path;
    bool opens = false;
    QStringList errors;  ///< what the error box shows for the opening
    QString caption;     ///< when it opens
    QStringList empires; ///< the empire selector's entries when it opens
    QPoint dot;          ///< a pixel painted only by this report's map (opens)
};

/// Makes a window the active one, as a user's click on it does.
void switchTo(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QCoreApplication::processEvents();
}

/// The step between two openings: the information windows are opened,
/// switched to, used and closed, in a cycle of four.
void useWindows(int step)
{
    switch (step % 4) {
    case 0:
        MainDlg->ReportEmpiresClick();
        switchTo(EmpireInfoDlg);
        PickEntry(EmpireInfoDlg, "EmpireSelector", QStringLiteral("Klingons"));
        break;
    case 1:
        MainDlg->ReportSystemsClick();
        switchTo(SystemInfoDlg);
        PickEntry(SystemInfoDlg, "SystemSelector", QStringLiteral("Vega"));
        MainDlg->ReportShipTypesClick();
        switchTo(ShipTypeInfoDlg);
        break;
    case 2:
        switchTo(MainDlg);
        PickEntry(MainDlg, "SystemSelector", QStringLiteral("Home"));
        EmpireInfoDlg->close();
        switchTo(SystemInfoDlg);
        break;
    case 3:
        switchTo(MainDlg);
        PickEntry(MainDlg, "EmpireSelector", QStringLiteral("Zorgs"));
        SystemInfoDlg->close();
        ShipTypeInfoDlg->close();
        break;
    }
    QCoreApplication::processEvents();
}

/// A window that is open shows the main window's report.
void expectOpenWindowsShowTheReport()
{
    if (EmpireInfoDlg->isVisible()) {
        EXPECT_EQ(EntryTexts(EmpireInfoDlg, "EmpireSelector"), EntryTexts(MainDlg, "EmpireSelector"));
    }
    if (SystemInfoDlg->isVisible()) {
        EXPECT_EQ(EntryTexts(SystemInfoDlg, "SystemSelector"), EntryTexts(MainDlg, "SystemSelector"));
    }
}

class SoakTest : public test::ViewerTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        test::ViewerTest::SetUp();
    }

    QString write(const char* name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(QLatin1String(name));
        WriteFile(path, bytes);
        return path;
    }

    QTemporaryDir folder;
};

TEST_F(SoakTest, FiveHundredOpenings)
{
    const QByteArray next = ReadFile(dataFile("next-turn.txt"));
    QByteArray badSize = next;
    badSize.replace("Size: 40.00", "Size: nan");
    QByteArray badCoordinate = next;
    badCoordinate.replace("Vega  7   12.50", "Vega  7   north");
    const QString missing = folder.filePath(QStringLiteral("no-such-report.txt"));

    const QStringList turn12Empires{QStringLiteral("Ferengi"), QStringLiteral("Klingons"),
                                    QStringLiteral("Uninhabited"), QStringLiteral("Unknown"), QStringLiteral("Zorgs")};
    const QStringList turn13Empires{QStringLiteral("Klingons"), QStringLiteral("Romulans"),
                                    QStringLiteral("Uninhabited"), QStringLiteral("Unknown"), QStringLiteral("Zorgs")};
    const QString turn12 = QStringLiteral("Karvel : Kestrel - Zorgs - Turn 12");
    const QString turn13 = QStringLiteral("Karvel : Kestrel - Zorgs - Turn 13");
    const std::vector<Fixture> fixtures = {
        {"turn 12", dataFile("base-turn.txt"), true, {}, turn12, turn12Empires, QPoint(37, 187)},
        {"size no number",
         write("bad-size.txt", badSize),
         false,
         {QStringLiteral("'nan' is not a valid floating point value.")},
         {},
         {},
         {}},
        {"turn 13", write("next-turn.txt", next), true, {}, turn13, turn13Empires, QPoint(72, 42)},
        {"missing file",
         missing,
         false,
         {QStringLiteral("Cannot open file ") + missing + QLatin1Char('.')},
         {},
         {},
         {}},
        {"bad coordinate",
         write("bad-coordinate.txt", badCoordinate),
         true,
         {QStringLiteral("'north' is not a valid floating point value.")},
         turn13,
         turn13Empires,
         QPoint(72, 42)},
    };
    // Five files and four window steps: the whole sequence repeats every
    // twenty openings, and so must every window.
    constexpr int Period = 20;
    std::vector<ViewerState> lastPeriod(Period);

    const Fixture* current = nullptr;
    long after10 = 0;
    int refused = 0;
    for (int opening = 0; opening < Openings; ++opening) {
        const Fixture& fixture = fixtures[static_cast<std::size_t>(opening) % fixtures.size()];
        SCOPED_TRACE(std::string("opening ") + std::to_string(opening + 1) + ", " + fixture.name);
        const ViewerState before = CurrentViewerState();
        errors.clear();

        EXPECT_EQ(MainDlg->OpenReport(fixture.path), fixture.opens);
        EXPECT_EQ(errors, fixture.errors);
        if (fixture.opens) {
            current = &fixture;
            EXPECT_NE(MapPixel(fixture.dot.x(), fixture.dot.y()), QColor(255, 255, 255));
        } else {
            ++refused;
            ExpectSameState(CurrentViewerState(), before, "after a refused opening");
        }
        if (current) {
            EXPECT_EQ(MainDlg->windowTitle(), current->caption);
            EXPECT_EQ(EntryTexts(MainDlg, "EmpireSelector"), current->empires);
            // Vega's dot is there unless its coordinate is bad.
            const bool vegaDrawn = MapPixel(174, 162) == QColor(255, 0, 0);
            EXPECT_EQ(vegaDrawn, current->name != std::string("bad coordinate"));
        }
        expectOpenWindowsShowTheReport();

        useWindows(opening);
        expectOpenWindowsShowTheReport();
        if (::testing::Test::HasFailure())
            break;

        const ViewerState after = CurrentViewerState();
        if (opening >= 2 * Period)
            ExpectSameState(after, lastPeriod[static_cast<std::size_t>(opening % Period)],
                            "compared with twenty openings before");
        lastPeriod[static_cast<std::size_t>(opening % Period)] = after;

        if (opening + 1 == 10)
            after10 = ResidentKilobytes();
    }
    const long after500 = ResidentKilobytes();
    if (!::testing::Test::HasFailure()) {
        EXPECT_EQ(refused, 2 * Openings / 5);
    }
    std::printf("Soak: %d openings (%d refused); resident memory after 10 openings %ld kB, after %d openings %ld kB\n",
                Openings, refused, after10, Openings, after500);
    RecordProperty("ResidentKilobytesAfter10", std::to_string(after10));
    RecordProperty("ResidentKilobytesAfterAll", std::to_string(after500));
}

} // namespace
