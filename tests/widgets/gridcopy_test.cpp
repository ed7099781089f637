// Copying and exporting a grid: the clipboard's tab-separated text, one
// cell's text, the CSV file of the rows shown, and writes that fail whole.
#include "widgets/csvexport.h"
#include "widgets/errorbox.h"
#include "widgets/gridfilterrow.h"
#include "widgets/gridwork.h"
#include "widgets/stringgrid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <future>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace karvel {
namespace {

/// A grid of four columns whose texts need the guard and the quotes, shown.
class GridCopyTest : public ::testing::Test {
protected:
    // The titles go into row 0 first, then the body texts follow row by row, four to a row. The
    // window must be exposed before the tests send it keys and menu events.
    void SetUp() override
    {
        grid.setObjectName(QStringLiteral("FleetGrid"));
        const char* const titles[] = {"ID", "Name", "Mass", "Note"};
        for (int column = 0; column < 4; ++column)
            grid.setCell(column, 0, titles[column]);
        // "Caf\xE9" holds the single byte E9, which is not UTF-8. The copy and the CSV file must
        // both give it as a proper é.
        grid.setBodyTexts({"1", "Velka", "30", "=cmd",   //
                           "2", "Aldo, Sr", "5", "a\tb", //
                           "3", "Caf\xE9", "-", "say \"x\""});
        grid.setFixedRows(1);
        grid.resize(500, 300);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        SetErrorSink([this](const QString& message) { errors.append(message); });
    }
    // The sink points at this fixture's errors, so it is cleared before they go.
    void TearDown() override { SetErrorSink({}); }

    // Row 0 is the title row, so the first body row shown is row 1. The row comes first here,
    // while setCell and cellText take the column first.
    QModelIndex at(int row, int column) const { return grid.model()->index(row, column); }
    void select(int top, int left, int bottom, int right, QItemSelectionModel::SelectionFlags how)
    {
        grid.selectionModel()->select(QItemSelection(at(top, left), at(bottom, right)), how);
    }
    static QString clipboard() { return QGuiApplication::clipboard()->text(); }

    StringGrid grid{4, 1};
    QStringList errors;
};

TEST_F(GridCopyTest, SelectionAsTabSeparatedText)
{
    // Everything (Ctrl+A, Ctrl+C): the formula guard, the quotes, LF.
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    // The copy is finished by GridWork, so the clipboard is read only after wait().
    GridWork::instance().wait();
    // A leading "=" gets an apostrophe in front, a cell with a tab is quoted, and inner quotes are
    // doubled within quotes. "Aldo, Sr" stays bare because a comma separates nothing here.
    EXPECT_EQ(clipboard(),
              QString::fromUtf8("ID\tName\tMass\tNote\n"
                                "1\tVelka\t30\t'=cmd\n"
                                "2\tAldo, Sr\t5\t\"a\tb\"\n"
                                "3\tCaf\xC3\xA9\t-\t\"say \"\"x\"\"\"\n"));

    // A rectangle of a sorted grid: its rows in the order shown.
    grid.setSort(2, Qt::AscendingOrder); // 5, 30, then the text "-"
    // Rows 1 and 2 now show the masses 5 and 30. The titles of the chosen columns come along
    // though row 0 is not selected.
    select(1, 1, 2, 2, QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(grid.selectionText(), QStringLiteral("Name\tMass\nAldo, Sr\t5\nVelka\t30\n"));

    // Cells apart: the rectangle around them, the others empty.
    select(1, 0, 1, 0, QItemSelectionModel::ClearAndSelect);
    // The cells (1, 0) and (3, 2) span rows 1 to 3 and columns 0 to 2. Row 2 has no selected cell
    // and gives just its two tabs.
    select(3, 2, 3, 2, QItemSelectionModel::Select);
    EXPECT_EQ(grid.selectionText(), QStringLiteral("ID\tName\tMass\n2\t\t\n\t\t\n\t\t-\n"));

    // Shift+Space takes in the whole row.
    grid.clearSelection();
    // The sort by mass is still in force, so row 2 is Velka's, the one with 30.
    grid.setCurrentIndex(at(2, 1));
    QTest::keyClick(&grid, Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(grid.selectionText(), QStringLiteral("ID\tName\tMass\tNote\n1\tVelka\t30\t'=cmd\n"));

    // Nothing selected: the clipboard keeps what it had.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    grid.clearSelection();
    grid.copyAction()->trigger();
    EXPECT_EQ(clipboard(), QStringLiteral("before"));
}

TEST_F(GridCopyTest, TitleRowAloneCopiesTheTitles)
{
    grid.setBodyTexts({});
    // Without body rows the grid has no fixed row any more, so the title row can be selected like
    // another. Its titles must appear once, not as heading and content both.
    ASSERT_EQ(grid.fixedRows(), 0);
    select(0, 1, 0, 2, QItemSelectionModel::ClearAndSelect);
    grid.copyAction()->trigger();
    GridWork::instance().wait();
    EXPECT_EQ(clipboard(), QStringLiteral("Name\tMass\n"));
}

TEST_F(GridCopyTest, CopyCellGivesTheExactText)
{
    for (int row : {1, 2, 3}) {
        grid.setCurrentIndex(at(row, 3));
        grid.copyCellAction()->trigger();
        // The raw text is wanted: no guard before "=cmd", no quotes around the tab, no line end.
        // The clipboard is read at once, without wait().
        EXPECT_EQ(clipboard(), grid.cellText(3, row));
    }
    EXPECT_EQ(clipboard(), QStringLiteral("say \"x\""));
}

TEST_F(GridCopyTest, ContextMenu)
{
    QStringList items;
    // The timer is started before the event is sent because the menu holds up sendEvent until it
    // closes. The lambda reads the entries and closes it, so items is complete once sendEvent
    // returns.
    QTimer::singleShot(0, &grid, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions())
            items << (action->isSeparator() ? QStringLiteral("|") : action->text());
        menu->close();
    });
    const QPoint inside = grid.visualRect(at(1, 1)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside, grid.viewport()->mapToGlobal(inside));
    QApplication::sendEvent(grid.viewport(), &event);
    EXPECT_EQ(items,
              (QStringList{QStringLiteral("Copy"), QStringLiteral("Copy Cell"), QStringLiteral("|"),
                           QStringLiteral("Export as CSV...")}));
}

std::string fileBytes(const QString& path)
{
    QFile file(path);
    // The marker tells a file that is missing from one that is empty.
    if (!file.open(QIODevice::ReadOnly))
        return "<none>";
    return file.readAll().toStdString();
}

TEST_F(GridCopyTest, ExportWritesTheRowsShown)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    grid.setSort(0, Qt::DescendingOrder);
    // The filter ignores case and looks in more than one column: "S" finds "say" in one row and
    // "Sr" in another, while Velka's row has no s and drops out. With ID descending, 3 comes
    // before 2.
    grid.setFilterText(QStringLiteral("S"));
    const QString path = folder.filePath(QStringLiteral("fleets.csv"));
    grid.saveCsv(path);
    // In CSV the comma calls for quotes and the tab does not, the reverse of the clipboard's text.
    // Lines end in CR LF, and é is written as UTF-8.
    EXPECT_EQ(fileBytes(path),
              "ID,Name,Mass,Note\r\n"
              "3,Caf\xC3\xA9,-,\"say \"\"x\"\"\"\r\n"
              "2,\"Aldo, Sr\",5,a\tb\r\n");
    // Nothing but the export itself may remain, so no temporary file either.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("fleets.csv")});

    grid.setBodyTexts({});
    grid.saveCsv(path);
    EXPECT_EQ(fileBytes(path), "ID,Name,Mass,Note\r\n") << "no rows: the titles alone";
}

/// Runs an export that opens the save dialog; answer works the dialog.
void exportWith(const std::function<void()>& start, const std::function<void(QFileDialog*)>& answer)
{
    // Shows that the dialog did open. Without it, an export that never asked for a file would skip
    // every check in the lambda unnoticed.
    bool answered = false;
    // Has to be queued before start(), which returns only when the dialog is closed.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answered = true;
        EXPECT_EQ(dialog->objectName(), QStringLiteral("ExportDialog"));
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        answer(dialog);
        // A dialog still open after answer would keep start() from ever returning.
        if (dialog->isVisible())
            dialog->reject();
    });
    start();
    EXPECT_TRUE(answered);
}

TEST_F(GridCopyTest, ExportThroughTheSaveDialog)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    GridFilterRow row(&grid);
    // The button's name is the grid's object name, "FleetGrid", followed by "Export".
    auto* button = row.findChild<QPushButton*>(QStringLiteral("FleetGridExport"));
    ASSERT_NE(button, nullptr);

    const QString path = folder.filePath(QStringLiteral("picked"));
    exportWith([&] { button->click(); },
               [&](QFileDialog* dialog) {
                   dialog->setDirectory(folder.path());
                   dialog->selectFile(QStringLiteral("picked"));
                   // QFileDialog::accept() is protected, but public in QDialog. The call is
                   // virtual, so the file dialog's own version runs all the same.
                   static_cast<QDialog*>(dialog)->accept();
               });
    GridWork::instance().wait();
    // The title line is 19 bytes long: 17 characters and CR LF.
    EXPECT_EQ(fileBytes(path + QStringLiteral(".csv")).substr(0, 19), "ID,Name,Mass,Note\r\n") << "\".csv\" added";

    // Another grid's export starts in that folder; cancelled, it writes nothing.
    StringGrid other(1, 1);
    exportWith([&] { other.exportAction()->trigger(); },
               [&](QFileDialog* dialog) {
                   EXPECT_EQ(dialog->directory().absolutePath(), QDir(folder.path()).absolutePath());
                   dialog->reject();
               });
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("picked.csv")});
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST(ExportFileName, SaysWhatTheFileHoldsAndWhichTurn)
{
    // The parts are joined by "-", with the turn last. In "Bel vik/2:*?\\" the space, the slash
    // and the four signs after the 2 each become "_", which gives "Bel_vik_2____". Letters such as
    // Ö and the signs "-", "_" and "." stay. An empty part or turn is left out along with its
    // separator, and with nothing at all the name is "export".
    const struct {
        QStringList what;
        const char* turn;
        const char* name;
    } cases[] = {
        {{QStringLiteral("groups")}, "17", "groups-turn17.csv"},
        {{QStringLiteral("systems"), QStringLiteral("Belvik")}, "17", "systems-Belvik-turn17.csv"},
        {{QStringLiteral("systems"), QStringLiteral("Bel vik/2:*?\\")}, "17", "systems-Bel_vik_2____-turn17.csv"},
        {{QStringLiteral("groups"), QStringLiteral("Ölmar-_.x")}, "3", "groups-Ölmar-_.x-turn3.csv"},
        {{QStringLiteral("groups"), QString()}, "17", "groups-turn17.csv"},
        {{QStringLiteral("fleets")}, "", "fleets.csv"},
        {{QStringLiteral("fleets")}, "1 7", "fleets-turn1_7.csv"},
        {{QStringLiteral("changes"), QStringLiteral("systems")}, "16-17", "changes-systems-turn16-17.csv"},
        {{}, "", "export.csv"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExportFileName(c.what, QString::fromUtf8(c.turn)).toStdString(), c.name);
}

TEST_F(GridCopyTest, AFailedWriteInAReadOnlyFolderLeavesNoFileAndSaysWhy)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString existing = folder.filePath(QStringLiteral("fleets.csv"));
    {
        // The inner block closes the file, so its contents are on disk before the export starts.
        QFile old(existing);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    // Taking the write permission from the folder, not from the file, is what prevents new files
    // from being created in it.
    ASSERT_TRUE(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
    // A user who may write anywhere (root) is kept out only by a file
    // system that refuses new files to everyone.
    const bool folderRefuses = ::access(QFile::encodeName(folder.path()).constData(), W_OK) != 0;
    const QString target =
        folderRefuses ? folder.filePath(QStringLiteral("new.csv")) : QStringLiteral("/sys/karvel-export-test.csv");
    RecordProperty("folder", target.toStdString());

    exportWith([&] { grid.exportAction()->trigger(); },
               [&](QFileDialog* dialog) {
                   dialog->selectFile(target);
                   static_cast<QDialog*>(dialog)->accept();
               });
    GridWork::instance().wait();
    // The write happens after the dialog has closed, so the error reaches the sink by the end of
    // wait() and not while the dialog is open.
    ASSERT_EQ(errors.size(), 1);
    const QString prefix = QStringLiteral("Cannot write file ") + target + QStringLiteral(": ");
    EXPECT_TRUE(errors[0].startsWith(prefix)) << errors[0].toStdString();
    // The prefix and the closing point alone make prefix.size() + 1 characters, so anything longer
    // holds a reason.
    EXPECT_GT(errors[0].size(), prefix.size() + 1) << "the reason is given";
    EXPECT_TRUE(errors[0].endsWith(QLatin1Char('.')));
    EXPECT_EQ(fileBytes(existing), "old contents");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("fleets.csv")});
    EXPECT_FALSE(QFile::exists(target));
    // The folder must be writable again, or QTemporaryDir could not delete the file in it.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(GridCopyTest, AWriteThatFailsHalfwayKeepsTheFileThatWasThere)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("fleets.csv"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    std::vector<std::string> many;
    // 4000 cells make 1000 rows and about 40 KB of CSV, far beyond the 4096 bytes allowed below,
    // so the write breaks off partway.
    for (int i = 0; i < 4000; ++i)
        many.push_back("cell " + std::to_string(i));
    grid.setBodyTexts(many);

    // The disk is full after 4 KB: files may grow no further.
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Passing the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error code instead.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = before;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be restored
    // without special rights.
    full.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
    // The limit holds for the whole process, so it surrounds just this one call. There is no
    // ASSERT before it is lifted, since an early return would leave it in force for later tests.
    // Guard turns the exception from saveCsv into the message checked below.
    bool written = Guard(nullptr, [&] { grid.saveCsv(path); });
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldSignal);

    EXPECT_FALSE(written);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Cannot write file ") + path + QStringLiteral(": ")))
        << errors[0].toStdString();
    // "Unknown error" would mean that the system's error code was lost before the message was
    // made.
    EXPECT_FALSE(errors[0].contains(QStringLiteral("Unknown error")))
        << "the system's reason: " << errors[0].toStdString();
    EXPECT_EQ(fileBytes(path), "old contents");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("fleets.csv")});
}

/// A grid of many rows, sorted and filtered, so that its copy and export
/// are written in many pieces.
void fillMany(StringGrid& grid)
{
    std::vector<std::string> many;
    // Mixes the cases that copying and exporting treat differently: every seventh name starts with
    // "=", the others hold the byte E9, every third mass has a comma, and every note has quotes.
    for (int i = 0; i < 30000; ++i) {
        many.push_back(std::to_string(i));
        many.push_back(i % 7 == 0 ? "=x" + std::to_string(i) : "Caf\xE9 " + std::to_string(i % 997));
        many.push_back(i % 3 == 0 ? "a, b" : "-");
        many.push_back("say \"" + std::to_string(i % 13) + "\"");
    }
    grid.setBodyTexts(many);
    grid.setSort(1, Qt::DescendingOrder);
    // Keeps the rows with a 9 in some cell. Row 0 drops out; row 22 stays because 22 % 13 is 9 and
    // its note is say "9".
    grid.setFilterText(QStringLiteral("9"));
}

TEST_F(GridCopyTest, ABigCopyAndExportRunOffTheWindowsThreadAndGiveTheSameText)
{
    fillMany(grid);
    ASSERT_GT(grid.shownRowCount(), 10000);
    GridWork& work = GridWork::instance();
    std::vector<int> percents;
    // The connection has no receiver object that would end it, and the lambda refers to the local
    // percents, so it is disconnected by hand at the end.
    const QMetaObject::Connection told =
        QObject::connect(&work, &GridWork::progress, [&](int percent) { percents.push_back(percent); });

    // A copy of cells apart, and whole rows, of the rows as shown.
    select(2, 1, 9000, 2, QItemSelectionModel::ClearAndSelect);
    // The two blocks together span rows 2 to 12000 and columns 1 to 3: 11,999 lines after the
    // titles, with empty cells where neither block reaches.
    select(5000, 3, 12000, 3, QItemSelectionModel::Select);
    // Taken before the copy starts, as the synchronous result that the background copy must equal.
    const QString expected = grid.selectionText();
    ASSERT_TRUE(grid.copySelection());
    EXPECT_TRUE(work.busy());
    EXPECT_FALSE(grid.copyAction()->isEnabled()) << "a second copy is refused meanwhile";
    EXPECT_FALSE(grid.exportAction()->isEnabled());
    EXPECT_FALSE(grid.copySelection());
    work.wait();
    EXPECT_FALSE(work.busy());
    EXPECT_TRUE(grid.copyAction()->isEnabled());
    // The sizes come first because they make a short message; the texts are then compared without
    // being printed.
    EXPECT_EQ(clipboard().size(), expected.size());
    EXPECT_TRUE(clipboard() == expected);

    // The export writes what the grid shows when it starts, though the
    // grid changes meanwhile.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("many.csv"));
    // The expected bytes are taken before setBodyTexts replaces the cells, while the export is
    // still running.
    const std::string csv = grid.shownAsCsv();
    ASSERT_TRUE(work.exportCsv(grid.shownLines(), path, &grid));
    grid.setBodyTexts({"1", "2", "3", "4"});
    work.wait();
    EXPECT_TRUE(fileBytes(path) == csv) << "the same bytes as the synchronous CSV form";
    EXPECT_GT(percents.size(), 2u);
    // Calling back() on an empty vector is undefined, so -1 stands in and the check fails cleanly.
    EXPECT_EQ(percents.empty() ? -1 : percents.back(), 100);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("many.csv")});
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    QObject::disconnect(told);
}

TEST_F(GridCopyTest, AnExportGoesOnWhenItsGridIsGone)
{
    // On the heap, so that it can be destroyed in the middle of the export.
    auto* many = new StringGrid(4, 1);
    fillMany(*many);
    const std::string csv = many->shownAsCsv();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("gone.csv"));
    GridWork& work = GridWork::instance();
    std::promise<void> closed;
    std::shared_future<void> release = closed.get_future().share();
    // The hook holds the worker until closed is set, so the grid is certain to be deleted before
    // the export ends. Once it is set, later pieces pass without waiting.
    work.setPieceHook([&] { release.wait(); });
    ASSERT_TRUE(work.exportCsv(many->shownLines(), path, many));
    delete many; // the window closed meanwhile: the cells live on with the export
    closed.set_value();
    work.wait();
    // The hook refers to local variables, so it is removed before they go out of scope, and only
    // after wait(), when the worker no longer calls it.
    work.setPieceHook({});
    EXPECT_TRUE(fileBytes(path) == csv);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(GridCopyTest, ACancelledExportLeavesNoFileAndTheOldFileAsItWas)
{
    fillMany(grid);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("fleets.csv"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    GridWork& work = GridWork::instance();
    // The worker stops after its first piece until the user has cancelled.
    std::promise<void> cancelled;
    std::shared_future<void> release = cancelled.get_future().share();
    int pieces = 0;
    work.setPieceHook([&] {
        // Only the first piece waits. Any further call would still raise the count, which is how
        // the test would notice writing that goes on after the cancel.
        if (pieces++ == 0)
            release.wait();
    });
    ASSERT_TRUE(work.exportCsv(grid.shownLines(), path, &grid));
    EXPECT_FALSE(grid.exportAction()->isEnabled());
    // The cancel must come before set_value(). The other way round, the worker could write more
    // pieces before it learned of the cancel, and pieces would not be 1.
    work.cancel();
    cancelled.set_value();
    work.wait();
    work.setPieceHook({});
    // Read after wait(), when the worker has finished changing it.
    EXPECT_EQ(pieces, 1) << "nothing more is written once cancelled";
    EXPECT_EQ(fileBytes(path), "old contents");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("fleets.csv")});
    EXPECT_TRUE(errors.isEmpty()) << "a cancel is no error";

    // A new file cancelled: none is left.
    const QString fresh = folder.filePath(QStringLiteral("fresh.csv"));
    // This time the cancel comes from within the hook, on the worker's side, so no promise is
    // needed to fix the order.
    work.setPieceHook([&] { work.cancel(); });
    ASSERT_TRUE(work.exportCsv(grid.shownLines(), fresh, &grid));
    work.wait();
    work.setPieceHook({});
    EXPECT_FALSE(QFile::exists(fresh));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("fleets.csv")});
    // A cancelled export must free the action again, or the grid could not be exported a second
    // time.
    EXPECT_TRUE(grid.exportAction()->isEnabled());
}

} // namespace
} // namespace karvel
