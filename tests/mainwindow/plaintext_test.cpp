// Report texts and file names that look like markup show as the characters
// they are on every surface: labels, captions, tooltips, the recent reports
// menu, the find completer, the grids and what they copy, the changes window
// and its question.
#include "dialogs/tchangesdlg.h"
#include "dialogs/tempireinfodlg.h"
#include "dialogs/tsysteminfodlg.h"
#include "mainwindow/forms.h"
#include "mainwindow/tmaindlg.h"
#include "session/reportsession.h"
#include "support/viewerfixture.h"
#include "widgets/errorbox.h"
#include "widgets/gridwork.h"
#include "widgets/maparea.h"
#include "widgets/mapfind.h"
#include "widgets/selector.h"
#include "widgets/stringgrid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

using namespace karvel;

namespace {

// Turns two fixture reports into ones whose race, system, game and a status title are written like
// tags and entities, opens them through the real windows and reads back what labels, tooltips,
// menus, grids and the clipboard hold. The fixture writes both files before the test body runs and
// collects the questions put to the user. The first test works through one session in order: the
// older report is opened, the windows are read, then a third file from another game is compared
// with it. The second test needs no report and answers a real message box.
const QString Race = QStringLiteral("<b>Kl&amp;ingons</b>");
const QString System = QStringLiteral("<i>Vega</i>");
const QString Game = QStringLiteral("<u>alpha</u>");
const QString Title = QStringLiteral("<s>Relation</s>");

class PlainTextTest : public test::ViewerTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        test::ViewerTest::SetUp();
        // The file's own name looks like markup too.
        older = write("alpha-turn12.txt", QStringLiteral("<b>turn<br>12 & co.txt"));
        newer = write("alpha-turn13.txt", QStringLiteral("<b>turn<br>13.txt"));
        // Takes the questions in place of the message box and answers yes, so the comparison with
        // another game goes on and the test can read the wording afterwards.
        SetQuestionSink([this](const QString& question) {
            questions.append(question);
            return true;
        });
    }
    void TearDown() override
    {
        // The sink holds a pointer to this fixture, so it has to go before the fixture does. The
        // message box test also depends on no sink being left.
        SetQuestionSink({});
        test::ViewerTest::TearDown();
    }

    QString write(const char* fixture, const QString& name)
    {
        QFile in(QStringLiteral(KARVEL_TEST_DATA "/ui/") + QLatin1String(fixture));
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        QByteArray bytes = in.readAll();
        // Replacing bytes throughout the file keeps the sections that refer to each other by name
        // in agreement. The race carries an entity besides its tags: a surface that decoded it
        // would show a bare & in place of &amp;.
        bytes.replace("Klingons", Race.toUtf8());
        bytes.replace("Vega", System.toUtf8());
        // The word before the name is part of the search, so an "alpha" elsewhere in the report
        // stays as it is.
        bytes.replace("game alpha", "game " + Game.toUtf8());
        bytes.replace("Relation", Title.toUtf8());
        QFile out(folder.filePath(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        // Both files are closed as the function returns, so the bytes are on disk before the
        // caller hands the path to the viewer.
        return out.fileName();
    }

    /// Every label of the window shows plain text (those of dialogs it owns,
    /// such as Qt's file dialog, are theirs).
    static void expectPlainLabels(const QWidget* window)
    {
        // findChildren also goes down into dialogs that the window owns, hence the comparison with
        // the label's own window.
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            if (label->window() == window) {
                EXPECT_EQ(label->textFormat(), Qt::PlainText)
                    << window->objectName().toStdString() << "." << label->objectName().toStdString();
            }
        }
    }
    /// A tooltip that Qt shows as rich text must show the text as it is.
    static void expectToolTipShows(const QString& toolTip, const QString& text)
    {
        // Takes the same decision as Qt does for a tooltip. An unescaped <i>Vega</i> would be
        // parsed as markup and come out as "Vega", which no longer contains the text looked for.
        QTextDocument shown;
        if (Qt::mightBeRichText(toolTip))
            shown.setHtml(toolTip);
        else
            shown.setPlainText(toolTip);
        EXPECT_TRUE(shown.toPlainText().contains(text)) << toolTip.toStdString();
    }
    static QString labelText(const QWidget* window, const char* name)
    {
        const auto* label = window->findChild<QLabel*>(QLatin1String(name));
        // A missing label gives a text that matches no expectation, so the check fails with a
        // readable value and nothing is read through a null pointer.
        return label ? label->text() : QStringLiteral("<no label>");
    }

    QTemporaryDir folder;
    QString older, newer;
    QStringList questions;
};

TEST_F(PlainTextTest, MarkupInTheReportShowsAsItIs)
{
    ASSERT_TRUE(MainDlg->OpenReport(older));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();

    // The main window: caption, labels, the Status group, the file's name.
    EXPECT_EQ(MainDlg->windowTitle(), QStringLiteral("Karvel : ") + Game + QStringLiteral(" - Zorgs - Turn 12"));
    expectPlainLabels(MainDlg);
    EXPECT_EQ(MainDlg->findChild<Selector*>(QStringLiteral("EmpireSelector"))->entryText(0), Race);
    EXPECT_EQ(labelText(MainDlg, "StatusTitle9"), Title);
    EXPECT_EQ(labelText(MainDlg, "ReportFile"), QStringLiteral("<b>turn<br>12 & co.txt"));
    expectToolTipShows(MainDlg->findChild<QLabel*>(QStringLiteral("ReportFile"))->toolTip(), older);

    // The recent reports menu: the name as it is, & included.
    QStringList recent;
    for (const QAction* action : MainDlg->findChild<QMenu*>(QStringLiteral("FileRecent"))->actions()) {
        if (action->objectName() == QLatin1String("FileRecentEntry"))
            recent.append(action->text());
    }
    ASSERT_FALSE(recent.isEmpty());
    // In a menu a single & marks the shortcut letter, so the one in the file name has to be
    // doubled to appear. The label above holds it once.
    EXPECT_TRUE(recent.first().contains(QStringLiteral("<b>turn<br>12 && co.txt"))) << recent.first().toStdString();

    // The map's tooltip and the find completer.
    auto* map = MainDlg->findChild<MapArea*>(QStringLiteral("MapArea"));
    const Report& report = forms->session().report();
    std::size_t vega = 0;
    // Stops at the list's size when the name is absent; the assertion below catches that before
    // the index is used for a dot.
    while (vega < report.Systems.size() && report.Systems[vega].Name != System.toStdString())
        ++vega;
    ASSERT_LT(vega, report.Systems.size());
    const QPointF dot(map->dotCentre(*map->dotOfSystem(vega)).x, map->dotCentre(*map->dotOfSystem(vega)).y);
    expectToolTipShows(map->toolTipAt(dot.toPoint()), System);
    auto* find = MainDlg->findChild<MapFind*>(QStringLiteral("MapFind"));
    ASSERT_NE(find, nullptr);
    find->setFocus();
    // Typing the first characters of the system's name filters the completion model, so the rows
    // read below are the offers for "<i>".
    QTest::keyClicks(find, QStringLiteral("<i>"));
    QCompleter* completer = find->nameCompleter();
    QStringList offered;
    for (int row = 0; row < completer->completionModel()->rowCount(); ++row)
        offered.append(completer->completionModel()->index(row, 0).data().toString());
    EXPECT_TRUE(offered.contains(System)) << offered.join(QLatin1Char(',')).toStdString();
    find->clear();

    // The information windows: labels, and grid cells as they are, copied
    // as they are.
    MainDlg->ReportEmpiresClick();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(EmpireInfoDlg));
    expectPlainLabels(EmpireInfoDlg);
    auto* empires = EmpireInfoDlg->findChild<Selector*>(QStringLiteral("EmpireSelector"));
    empires->setSelectedIndex(empires->findEntry(Race.toStdString()));
    // The handler is called directly so that the window is filled for the chosen race before its
    // grid is read.
    EmpireInfoDlg->EmpireSelectorChange();
    auto* systems = EmpireInfoDlg->findChild<StringGrid*>(QStringLiteral("SystemGrid"));
    // One title row and one system: row 0 holds the titles, so the system stands in row 1.
    ASSERT_EQ(systems->rowCount(), 2);
    EXPECT_EQ(systems->model()->index(1, 0).data().toString(), System);
    systems->selectAll();
    systems->copySelection();
    // The clipboard may be read once the copying is finished, which this waits for.
    GridWork::instance().wait();
    EXPECT_TRUE(QApplication::clipboard()->text().contains(System)) << QApplication::clipboard()->text().toStdString();
    EXPECT_EQ(labelText(EmpireInfoDlg, "StatusTitle9"), Title);
    EXPECT_EQ(labelText(EmpireInfoDlg, "Status9"), QStringLiteral("war"));
    EmpireInfoDlg->close();
    MainDlg->ReportSystemsClick();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(SystemInfoDlg));
    expectPlainLabels(SystemInfoDlg);
    SystemInfoDlg->close();

    // The changes window, and the question for another game.
    const QString other = folder.filePath(QStringLiteral("other.txt"));
    {
        // The inner block closes both files before the comparison reads the new one.
        QFile in(newer);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QByteArray bytes = in.readAll();
        // The newer report already went through write(), so the name to search for is the one with
        // markup, not the fixture's.
        bytes.replace("game " + Game.toUtf8(), "game <h1>beta</h1>");
        QFile out(other);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    ASSERT_TRUE(MainDlg->BeginCompare(other));
    ASSERT_TRUE(test::WaitForTheReading());
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions.first().contains(QStringLiteral("('<u>alpha</u>' and '<h1>beta</h1>')")))
        << questions.first().toStdString();
    ASSERT_TRUE(ChangesDlg->isVisible());
    expectPlainLabels(ChangesDlg);
    auto* changed = ChangesDlg->findChild<StringGrid*>(QStringLiteral("ChangesSystemsGrid"));
    bool found = false;
    // Starts at 1 to pass over the title row.
    for (int row = 1; row < changed->rowCount(); ++row)
        found = found || changed->model()->index(row, 0).data().toString() == System;
    EXPECT_TRUE(found);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST(PlainTextQuestion, TheQuestionBoxShowsPlainText)
{
    // The box itself, answered by a timer once it is up.
    bool seen = false;
    // AskYesNo blocks until the box is answered, so the timer is set beforehand and fires in the
    // box's own event loop.
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->text(), QStringLiteral("<b>beta</b>?"));
        // No is the default while the click below is on Yes, so a true result comes from the
        // button pressed and not from the default.
        EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::No));
        seen = true;
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_TRUE(AskYesNo(nullptr, QStringLiteral("<b>beta</b>?")));
    // Shows that the answer came by way of the box and that the checks in the timer ran to their
    // end.
    EXPECT_TRUE(seen);
}

} // namespace
