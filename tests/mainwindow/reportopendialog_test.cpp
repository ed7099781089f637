// File, Open driven through the real open dialog.
#include "mainwindow/forms.h"
#include "mainwindow/reportopendialog.h"
#include "mainwindow/tmaindlg.h"
#include "session/reportsession.h"
#include "support/viewerfixture.h"
#include "widgets/errorbox.h"
#include "widgets/maparea.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace karvel;

namespace {

// Both captions are compared letter for letter with the dialog's filters, so a change of wording
// there must be made here too. The tests expect this one to list names without a dot as well, such
// as "turn12".
const QString AllFiles = QStringLiteral("All Files (*.*)");
const QString TurnFiles = QStringLiteral("Rizad Turn Files (*.txt)");

/// The names the dialog's file list shows.
QStringList listedNames(QFileDialog* dialog)
{
    // A dialog without the list view, or a view without a model, gives an empty list rather than a
    // failure. Waiting for a name to be absent therefore means something only once that name has
    // been seen listed.
    QStringList names;
    auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
    if (!list || !list->model())
        return names;
    // Rows are counted under the view's root index, the folder on show. The model's own top level
    // lies above that folder and would give other names.
    const QModelIndex root = list->rootIndex();
    for (int row = 0; row < list->model()->rowCount(root); ++row)
        names.append(list->model()->index(row, 0, root).data().toString());
    return names;
}

// Polls until the name's presence equals `listed`, giving up with false after five seconds. The
// file system model reads folders in the background, so a listing checked straight after a change
// of folder or filter may still be the old one. The wait keeps the event loop running, which lets
// the model deliver its rows.
bool waitForListing(QFileDialog* dialog, const QString& name, bool listed)
{
    return QTest::qWaitFor([&] { return listedNames(dialog).contains(name) == listed; }, 5000);
}

class OpenDialogTest : public test::ViewerTest {
protected:
    void SetUp() override
    {
        // Checked first because the copies below need a real folder to go into. A fatal failure
        // here keeps the test body from running.
        ASSERT_TRUE(folder.isValid());
        test::ViewerTest::SetUp();
        // Looked up by object name, and only after the base set-up, since MainDlg is used from
        // here on. The window's own dialog is borrowed, not owned, so nothing here deletes it.
        dialog = MainDlg->findChild<QFileDialog*>(QStringLiteral("OpenDialog1"));
        ASSERT_NE(dialog, nullptr);
        // A report saved under a name without a dot, and a text file.
        ASSERT_TRUE(QFile::copy(QStringLiteral(KARVEL_TEST_DATA "/ui/alpha-turn12.txt"),
                                folder.filePath(QStringLiteral("turn12"))));
        ASSERT_TRUE(QFile::copy(QStringLiteral(KARVEL_TEST_DATA "/ui/alpha-turn13.txt"),
                                folder.filePath(QStringLiteral("turn13.txt"))));
    }

    /// Runs File, Open; `answer` works the dialog while it is open.
    void openWith(const std::function<void()>& answer)
    {
        // Guards against a click that opens nothing: the answer would then not have run while the
        // dialog was up, and its checks would be missed without a failure.
        bool answered = false;
        // Queued before the click because FileOpenClick does not return until the dialog closes.
        // The timer fires inside the dialog's own event loop, so the answer runs while the dialog
        // is modal.
        QTimer::singleShot(0, MainDlg, [&] {
            answered = true;
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(QApplication::activeModalWidget(), dialog);
            answer();
            // An ASSERT that fails inside the answer leaves only that lambda, with the dialog
            // still open. Without this reject the click would never return and the test would hang
            // instead of failing.
            if (dialog->isVisible())
                dialog->reject();
        });
        MainDlg->FileOpenClick();
        EXPECT_TRUE(answered);
        EXPECT_FALSE(dialog->isVisible());
        // The report is read off the window's thread; its opening ends soon.
        EXPECT_TRUE(test::WaitForTheReading());
    }

    // Puts the whole name in at once, without key presses, so the completer does not pop up its
    // list and Return goes straight to the edit. The completer test types key by key instead for
    // that reason. The dialog must already be open, so this is called from within an answer.
    void typeAndAccept(const QString& name)
    {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->setText(name);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // Each test has its own fixture and so its own folder, deleted with its contents when the
    // fixture goes. A test may add files without disturbing the others.
    QTemporaryDir folder;
    QFileDialog* dialog = nullptr;
};

TEST_F(OpenDialogTest, FiltersAndTheFileWithoutADot)
{
    // The lookups of "fileNameEdit", "listView", "fileTypeCombo" and "treeView" find children of
    // Qt's own dialog. A native dialog has no such widgets, so the other tests depend on this
    // option.
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog->nameFilters(), (QStringList{AllFiles, TurnFiles}));
    dialog->setDirectory(folder.path());
    openWith([&] {
        EXPECT_EQ(dialog->selectedNameFilter(), AllFiles);
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        ASSERT_EQ(types->count(), 2);
        EXPECT_EQ(types->itemText(0), AllFiles);
        EXPECT_EQ(types->itemText(1), TurnFiles);
        EXPECT_EQ(types->currentIndex(), 0);
        EXPECT_TRUE(waitForListing(dialog, QStringLiteral("turn12"), true));
        EXPECT_TRUE(waitForListing(dialog, QStringLiteral("turn13.txt"), true));

        // Picking the text files hides the name without a dot; all files
        // brings it back.
        types->setFocus();
        // A key press counts as a user's choice, so the combo box emits activated, the signal that
        // makes the dialog apply the filter. Setting the index from code would move the caption
        // without it. Down goes from index 0 to 1, and Up below goes back to 0.
        QTest::keyClick(types, Qt::Key_Down);
        EXPECT_EQ(dialog->selectedNameFilter(), TurnFiles);
        EXPECT_TRUE(waitForListing(dialog, QStringLiteral("turn12"), false));
        EXPECT_TRUE(waitForListing(dialog, QStringLiteral("turn13.txt"), true));
        QTest::keyClick(types, Qt::Key_Up);
        EXPECT_EQ(dialog->selectedNameFilter(), AllFiles);
        EXPECT_TRUE(waitForListing(dialog, QStringLiteral("turn12"), true));

        typeAndAccept(QStringLiteral("turn12"));
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(MainDlg->windowTitle(), QStringLiteral("Karvel : alpha - Zorgs - Turn 12"));
}

TEST_F(OpenDialogTest, OffersTheLastChoiceAndCancelChangesNothing)
{
    // Cancelling before any report.
    openWith([&] { dialog->reject(); });
    EXPECT_EQ(MainDlg->windowTitle(), QStringLiteral("Karvel - No Report Loaded"));
    EXPECT_TRUE(errors.isEmpty());

    dialog->setDirectory(folder.path());
    openWith([&] { typeAndAccept(QStringLiteral("turn13.txt")); });
    ASSERT_EQ(MainDlg->windowTitle(), QStringLiteral("Karvel : alpha - Zorgs - Turn 13"));

    // The next opening starts with that file, with all files listed again.
    dialog->selectNameFilter(TurnFiles);
    openWith([&] {
        EXPECT_EQ(dialog->selectedNameFilter(), AllFiles);
        const QStringList chosen = dialog->selectedFiles();
        ASSERT_EQ(chosen.size(), 1);
        // Canonical paths are compared because the temporary folder may be reached through a
        // symbolic link, giving two spellings of one file.
        EXPECT_EQ(QFileInfo(chosen.first()).canonicalFilePath(),
                  QFileInfo(folder.filePath(QStringLiteral("turn13.txt"))).canonicalFilePath());
        EXPECT_TRUE(waitForListing(dialog, QStringLiteral("turn12"), true));
        dialog->reject();
    });
    EXPECT_EQ(MainDlg->windowTitle(), QStringLiteral("Karvel : alpha - Zorgs - Turn 13"));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(OpenDialogTest, ATypedNameThatDoesNotExistIsReported)
{
    dialog->setDirectory(folder.path());
    openWith([&] { typeAndAccept(QStringLiteral("nowhere.txt")); });
    // Fatal, because first() below needs an entry. The message is checked at its two ends only, as
    // the folder's path between them differs from run to run.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith(QStringLiteral("Cannot open file "))) << errors.first().toStdString();
    EXPECT_TRUE(errors.first().endsWith(QStringLiteral("nowhere.txt."))) << errors.first().toStdString();
    EXPECT_EQ(MainDlg->windowTitle(), QStringLiteral("Karvel - No Report Loaded"));
}

TEST_F(OpenDialogTest, TheNameCompleterClosesWithTheDialog)
{
    // Typed key by key, the name's completer pops up its list; Return
    // accepts the dialog, and the list must go with it.
    dialog->setDirectory(folder.path());
    // A second name beginning with "turn12" gives the completer something longer to offer than the
    // text typed. It is a copy of the same report, so the title checked below is Turn 12 whichever
    // of the two is opened.
    ASSERT_TRUE(QFile::copy(QStringLiteral(KARVEL_TEST_DATA "/ui/alpha-turn12.txt"),
                            folder.filePath(QStringLiteral("turn12b.txt"))));
    bool popupShown = false;
    openWith([&] {
        ASSERT_TRUE(waitForListing(dialog, QStringLiteral("turn12b.txt"), true));
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("turn12"));
        // Only noted here and checked after the dialog has closed, so that Return is still sent
        // when no list appears.
        popupShown = QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_TRUE(popupShown) << "the completer offered the names";
    EXPECT_EQ(MainDlg->windowTitle(), QStringLiteral("Karvel : alpha - Zorgs - Turn 12"));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    // The next press on the map reaches the map: it names the system there.
    auto* area = MainDlg->findChild<MapArea*>(QStringLiteral("MapArea"));
    ASSERT_NE(area, nullptr);
    // Only part of the map may be in view, and a press on a hidden dot would land elsewhere. The
    // first dot inside the visible rectangle is taken.
    const QRect inView = area->visibleRegion().boundingRect();
    const MapDot* dot = nullptr;
    for (const MapDot& each : forms->session().layout().dots) {
        if (inView.contains(each.x, each.y)) {
            dot = &each;
            break;
        }
    }
    ASSERT_NE(dot, nullptr);
    // Sent to the window as the desktop would, so that an open popup takes it.
    QTest::mouseClick(MainDlg->windowHandle(), Qt::LeftButton, {}, area->mapTo(MainDlg, QPoint(dot->x, dot->y)));
    EXPECT_EQ(MainDlg->statusBar()->currentMessage(),
              QString::fromStdString(std::string(forms->session().report().Systems.at(dot->system).Name)));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

/// Whether the tree view of a file dialog shows a column whole: the title
/// and every name listed fit the column, and the column the view.
::testing::AssertionResult columnWhole(QFileDialog* dialog, int column)
{
    auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!tree || !tree->isVisible())
        return ::testing::AssertionFailure() << "the dialog shows no detail view";
    const QHeaderView* header = tree->header();
    // The position already allows for sideways scrolling and is negative when the column starts
    // left of the view. A column at 300 that is 120 wide ends at 420, so it fails in a view 400
    // wide.
    const int left = header->sectionViewportPosition(column);
    const int width = header->sectionSize(column);
    if (left < 0 || left + width > tree->viewport()->width())
        return ::testing::AssertionFailure() << "column " << column << " at " << left << ", " << width
                                             << " wide, in a view " << tree->viewport()->width() << " wide";
    // The title with the header's margins, and each cell as its delegate
    // would have it.
    const QString title = header->model()->headerData(column, Qt::Horizontal).toString();
    int needed = header->fontMetrics().horizontalAdvance(title)
        + 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // initFrom takes the palette, state and font metrics from the tree but not the item font,
    // which is set separately. HasDisplay marks the text as present for the size hint.
    QStyleOptionViewItem option;
    option.initFrom(tree);
    option.font = tree->font();
    option.features = QStyleOptionViewItem::HasDisplay;
    const QModelIndex root = tree->rootIndex();
    for (int row = 0; row < tree->model()->rowCount(root); ++row) {
        const QModelIndex index = tree->model()->index(row, column, root);
        option.text = index.data().toString();
        // The widest of the title and all cells decides. A title needing 68 and cells needing 90
        // and 75 give 90, and a column exactly 90 wide passes.
        needed = std::max(needed, tree->itemDelegate()->sizeHint(option, index).width());
    }
    if (width < needed)
        return ::testing::AssertionFailure() << "column " << column << " is " << width << " wide, its texts " << needed;
    return ::testing::AssertionSuccess();
}

TEST_F(OpenDialogTest, TheFirstSizeShowsTheSizeAndDateColumnsWhole)
{
    dialog->setDirectory(folder.path());
    openWith([&] {
        ASSERT_TRUE(waitForListing(dialog, QStringLiteral("turn13.txt"), true));
        // Lets pending layout and resize events run, so the columns are measured at the widths
        // they settle on.
        QCoreApplication::processEvents();
        EXPECT_TRUE(columnWhole(dialog, 1)) << "Size";
        EXPECT_TRUE(columnWhole(dialog, 3)) << "Date Modified";
        dialog->reject();
    });
}

TEST_F(OpenDialogTest, CompareWithEarlierTurnStartsInTheReportsFolderWithNoFileChosen)
{
    const QString open = folder.filePath(QStringLiteral("turn13.txt"));
    ASSERT_TRUE(MainDlg->OpenReport(open));
    // The open dialog was last somewhere else, and offers another file.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    // With the two folders different, a compare dialog that took its start from the open dialog
    // would fail the directory check below.
    dialog->setDirectory(elsewhere.path());
    bool answered = false;
    // openWith is tied to the open dialog, so the same timer pattern is repeated here for the
    // compare dialog, which is found as the active modal widget.
    QTimer::singleShot(0, MainDlg, [&] {
        auto* compare = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(compare, nullptr);
        answered = true;
        EXPECT_EQ(compare->objectName(), QStringLiteral("CompareDialog"));
        EXPECT_EQ(compare->windowTitle(), QStringLiteral("Compare with Earlier Turn"));
        EXPECT_EQ(QFileInfo(compare->directory().absolutePath()).canonicalFilePath(),
                  QFileInfo(folder.path()).canonicalFilePath());
        EXPECT_EQ(compare->selectedNameFilter(), AllFiles);
        auto* edit = compare->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(edit->text().isEmpty()) << edit->text().toStdString();
        EXPECT_TRUE(waitForListing(compare, QStringLiteral("turn12"), true));
        auto* list = compare->findChild<QListView*>(QStringLiteral("listView"));
        ASSERT_NE(list, nullptr);
        EXPECT_FALSE(list->selectionModel()->hasSelection()) << "no file is chosen, the open one least of all";
        EXPECT_TRUE(columnWhole(compare, 1)) << "Size";
        EXPECT_TRUE(columnWhole(compare, 3)) << "Date Modified";
        // A bare name is resolved against the dialog's current folder, so this picks the turn12
        // copy beside the open report.
        edit->setText(QStringLiteral("turn12"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    MainDlg->ReportsCompareClick();
    EXPECT_TRUE(answered);
    EXPECT_TRUE(test::WaitForTheReading());
    EXPECT_EQ(QFileInfo(MainDlg->comparedPath()).fileName(), QStringLiteral("turn12"));
    EXPECT_EQ(MainDlg->reportPath(), open) << "the open report stays the one shown";
    // The open dialog was left as it was.
    EXPECT_EQ(QFileInfo(dialog->directory().absolutePath()).canonicalFilePath(),
              QFileInfo(elsewhere.path()).canonicalFilePath());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// Needs neither the window nor the fixture, as the captions come from a static function.
TEST(ReportOpenDialog, FilterCaptions)
{
    EXPECT_EQ(ReportOpenDialog::filterCaptions(), (QStringList{AllFiles, TurnFiles}));
}

} // namespace
