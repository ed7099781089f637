// The help file, its look-up, the help viewer and Help, Karvel Help.
#include "dialogs/taboutbox.h"
#include "dialogs/tchangesdlg.h"
#include "dialogs/tempireinfodlg.h"
#include "dialogs/tgameinfodlg.h"
#include "dialogs/tgroupsinfodlg.h"
#include "dialogs/tshiptypeinfodlg.h"
#include "dialogs/tsysteminfodlg.h"
#include "mainwindow/forms.h"
#include "mainwindow/helpviewer.h"
#include "mainwindow/karvelapplication.h"
#include "mainwindow/tmaindlg.h"
#include "support/viewerfixture.h"
#include "widgets/errorbox.h"
#include "widgets/stringgrid.h"

#include "core/error.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace karvel;

namespace {

const QString BuiltHelp = QStringLiteral(KARVEL_BINARY_DIR "/Karvel.hlp");

// A failed ASSERT here leaves just this helper, not the calling test, which runs on and then fails
// at its own checks. An existing file is overwritten.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

/// The text of the first line the viewer shows at its top.
QString topLine(const HelpViewer& viewer)
{
    // The point lies slightly inside the view, past its edge. block() gives the whole paragraph,
    // so a heading wrapped over two lines is still returned complete.
    return viewer.browser()->cursorForPosition(QPoint(4, 4)).block().text();
}

TEST(HelpFile, HasTheContentsFirstAndEveryTopic)
{
    QFile file(BuiltHelp);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the build copies the help file beside the program";
    const QString text = QString::fromUtf8(file.readAll());
    // Searched in the raw markup, not in the viewer, because the order of the two anchors in the
    // file is what counts.
    const qsizetype contents = text.indexOf(QStringLiteral("<a name=\"contents\">"));
    const qsizetype described = text.indexOf(QStringLiteral("<a name=\"Karvel_described\">"));
    ASSERT_GE(contents, 0);
    ASSERT_GT(described, contents);
    // Every link of the contents leads to an anchor of the file.
    HelpViewer viewer;
    viewer.openFile(BuiltHelp);
    int links = 0;
    // Walks the raw text from one link to the next; at + 1 steps past the current hit, and -1 ends
    // the loop.
    for (qsizetype at = text.indexOf(QStringLiteral("href=\"")); at >= 0;
         at = text.indexOf(QStringLiteral("href=\""), at + 1)) {
        // 6 is the length of href=" itself. For href="#contents" found at 10, start is 16 and the
        // closing quote is at 25, so 9 characters are taken: "#contents".
        const qsizetype start = at + 6;
        const QString target = text.mid(start, text.indexOf(QLatin1Char('"'), start) - start);
        ASSERT_TRUE(target.startsWith(QLatin1Char('#'))) << target.toStdString();
        // topics() holds the names without the leading "#", which mid(1) cuts off.
        EXPECT_TRUE(viewer.topics().contains(target.mid(1))) << target.toStdString();
        ++links;
    }
    // Guards against a loop that found no links and therefore checked nothing.
    EXPECT_GE(links, 8);
    for (const char* word : {"green", "red", "blue", "silver", "File, Open", "status bar", "Showopts",
                             "Empire Information", "System Information", "Ship Type Information"})
        EXPECT_TRUE(text.contains(QLatin1String(word))) << word;
}

TEST(FindHelpFile, LooksOnlyInTheGivenFolders)
{
    QTemporaryDir first, second, current;
    ASSERT_TRUE(first.isValid() && second.isValid() && current.isValid());
    writeFile(second.filePath(QStringLiteral("Karvel.hlp")), "<p>second</p>");
    writeFile(current.filePath(QStringLiteral("Karvel.hlp")), "<p>current</p>");
    const QString name = QStringLiteral("Karvel.hlp");

    // The first folder is still empty, so the search must go on to the second. After the next
    // write both have the file, and the earlier folder must win.
    EXPECT_EQ(FindHelpFile(name, {first.path(), second.path()}), QDir(second.path()).absoluteFilePath(name));
    writeFile(first.filePath(name), "<p>first</p>");
    EXPECT_EQ(FindHelpFile(name, {first.path(), second.path()}), QDir(first.path()).absoluteFilePath(name));

    // The current folder is never searched, also not through an empty entry.
    const QString before = QDir::currentPath();
    // The current folder now holds a file of the right name. An empty entry joined with that name
    // would be a relative path and lead straight to it, so an error is the wanted result.
    ASSERT_TRUE(QDir::setCurrent(current.path()));
    EXPECT_THROW(FindHelpFile(name, {QString(), QDir(first.path()).filePath(QStringLiteral("none"))}), Error);
    // The current folder belongs to the whole process and is about to be deleted with its
    // QTemporaryDir. EXPECT above, not ASSERT, makes sure this line is reached.
    QDir::setCurrent(before);

    // A folder of that name is no help file.
    QTemporaryDir folderOnly;
    ASSERT_TRUE(QDir(folderOnly.path()).mkdir(name));
    EXPECT_THROW(FindHelpFile(name, {folderOnly.path()}), Error);
}

TEST(HelpFolders, BesideTheProgramThenTheShareFolder)
{
    // The folder list outlives a test, so it is emptied here for the defaults to apply, and again
    // at the end for those that follow.
    SetHelpFolders({});
    const QString program = QCoreApplication::applicationDirPath();
    // cleanPath resolves the "..": for a program in /opt/bin the second folder is
    // /opt/share/karvel.
    EXPECT_EQ(HelpFolders(), (QStringList{program, QDir::cleanPath(program + QStringLiteral("/../share/karvel"))}));
    SetHelpFolders({QStringLiteral("/elsewhere")});
    EXPECT_EQ(HelpFolders(), QStringList{QStringLiteral("/elsewhere")});
    SetHelpFolders({});
}

TEST(HelpViewer, OpensAtTheContentsAndJumpsToATopic)
{
    HelpViewer viewer;
    EXPECT_EQ(viewer.objectName(), QStringLiteral("HelpViewer"));
    // Kept small so that the help is longer than the window; otherwise nothing could scroll and
    // the checks of the scroll bar would say nothing.
    viewer.resize(420, 220);
    viewer.show();
    viewer.openFile(BuiltHelp);
    EXPECT_EQ(viewer.fileName(), BuiltHelp);
    EXPECT_EQ(viewer.browser()->verticalScrollBar()->value(), 0);
    EXPECT_EQ(topLine(viewer), QStringLiteral("Karvel Help: Contents"));
    EXPECT_TRUE(viewer.browser()->isReadOnly());
    EXPECT_FALSE(viewer.browser()->openExternalLinks());
    // With openLinks off the browser does not navigate by itself but still emits anchorClicked,
    // which leaves the decision about a link to the viewer.
    EXPECT_FALSE(viewer.browser()->openLinks());

    viewer.showTopic(QStringLiteral("Karvel_described"));
    EXPECT_GT(viewer.browser()->verticalScrollBar()->value(), 0);
    EXPECT_EQ(topLine(viewer), QStringLiteral("What Karvel shows"));
    viewer.showContents();
    EXPECT_EQ(viewer.browser()->verticalScrollBar()->value(), 0);
    EXPECT_THROW(viewer.showTopic(QStringLiteral("no_such_topic")), Error);
}

TEST(HelpViewer, FollowsOnlyLinksInsideTheFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString other = folder.filePath(QStringLiteral("other.html"));
    writeFile(other, "<p>OTHER FILE</p>");
    // The picture really exists and can be read, so an empty resource later on means that it was
    // not loaded, not that it was missing.
    const QString picture = folder.filePath(QStringLiteral("picture.png"));
    QImage dot(4, 4, QImage::Format_RGB32);
    dot.fill(Qt::red);
    ASSERT_TRUE(dot.save(picture));
    const QString help = folder.filePath(QStringLiteral("help.hlp"));
    QByteArray text = "<h1><a name=\"top\"></a>Top</h1><img src=\"" + QUrl::fromLocalFile(picture).toEncoded() + "\">";
    // The filler before the topic pushes it off the first screen. The filler after it leaves room
    // to scroll on, without which the heading could not reach the top line.
    for (int i = 0; i < 80; ++i)
        text += "<p>filler</p>";
    text += "<h2><a name=\"far\"></a>Far topic</h2>";
    for (int i = 0; i < 80; ++i)
        text += "<p>more filler</p>";
    writeFile(help, text);

    // A refused link has to be ignored in silence, so a message that reaches the sink fails the
    // test.
    SetErrorSink([](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    HelpViewer viewer;
    viewer.resize(420, 220);
    viewer.show();
    viewer.openFile(help);
    const QString shown = viewer.browser()->toPlainText();
    EXPECT_FALSE(shown.contains(QStringLiteral("OTHER FILE")));
    // Nothing the text names is loaded.
    const QVariant resource =
        viewer.browser()->document()->resource(QTextDocument::ImageResource, QUrl::fromLocalFile(picture));
    // A loaded picture could be held as raw bytes or as an image, so both forms are ruled out.
    EXPECT_TRUE(resource.toByteArray().isEmpty());
    EXPECT_TRUE(qvariant_cast<QImage>(resource).isNull());

    // Two of the links end in "#far", a topic this file does have: the viewer must not jump to the
    // fragment of an address that names another document.
    for (const QString& link : {QStringLiteral("other.html"), QStringLiteral("other.html#far"),
                                QStringLiteral("http://example.org/#far"), QUrl::fromLocalFile(other).toString()}) {
        // The signal is emitted directly, as a click would do, so no link has to be found on the
        // screen.
        emit viewer.browser()->anchorClicked(QUrl(link));
        EXPECT_EQ(viewer.browser()->toPlainText(), shown) << link.toStdString();
        EXPECT_EQ(viewer.browser()->verticalScrollBar()->value(), 0) << link.toStdString();
        // The browser has no source address, so the help text was not loaded through one, and a
        // followed link would show here.
        EXPECT_TRUE(viewer.browser()->source().isEmpty());
    }
    emit viewer.browser()->anchorClicked(QUrl(QStringLiteral("#far")));
    EXPECT_GT(viewer.browser()->verticalScrollBar()->value(), 0);
    EXPECT_EQ(topLine(viewer), QStringLiteral("Far topic"));
    // Put back, or this sink would go on failing later tests.
    SetErrorSink({});
}

TEST(HelpViewer, UnreadableFileIsAnError)
{
    HelpViewer viewer;
    // Caught by hand instead of with EXPECT_THROW, since the template and the file name are
    // checked too: they are kept apart, the %s unfilled.
    try {
        viewer.openFile(QStringLiteral("/nonexistent/Karvel.hlp"));
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.messageTemplate(), "Cannot open help file %s");
        EXPECT_EQ(error.subject(), "/nonexistent/Karvel.hlp");
    }
}

// The base fixture with the application settings. The help folders are left to the tests, which
// need different ones, and are reset after each.
class HelpCommandTest : public test::ViewerTest {
protected:
    void SetUp() override
    {
        ApplyApplicationSettings();
        test::ViewerTest::SetUp();
    }
    void TearDown() override
    {
        test::ViewerTest::TearDown();
        SetHelpFolders({});
    }
};

TEST_F(HelpCommandTest, OpensTheHelpAtItsTopic)
{
    SetHelpFolders({QStringLiteral(KARVEL_BINARY_DIR)});
    // The viewer does not exist before the first use of the command; the pointer taken below is
    // compared later to show that it is made once.
    EXPECT_EQ(MainDlg->helpViewer(), nullptr);
    MainDlg->HelpTopics1Click();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    HelpViewer* viewer = MainDlg->helpViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->fileName(),
              QDir(QStringLiteral(KARVEL_BINARY_DIR)).absoluteFilePath(QStringLiteral("Karvel.hlp")));
    // The command opens at a topic, not at the contents: this is the heading that the viewer shows
    // for "Karvel_described".
    EXPECT_EQ(topLine(*viewer), QStringLiteral("What Karvel shows"));

    // A second use reuses the window and jumps to the topic again.
    viewer->showContents();
    MainDlg->HelpTopics1Click();
    EXPECT_EQ(MainDlg->helpViewer(), viewer);
    EXPECT_EQ(topLine(*viewer), QStringLiteral("What Karvel shows"));
}

TEST_F(HelpCommandTest, EscAndCtrlWCloseTheViewer)
{
    SetHelpFolders({QStringLiteral(KARVEL_BINARY_DIR)});
    // The second key also shows that a viewer closed by the first can be opened again.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        SCOPED_TRACE(key.toString().toStdString());
        MainDlg->HelpTopics1Click();
        HelpViewer* viewer = MainDlg->helpViewer();
        ASSERT_NE(viewer, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
        ASSERT_TRUE(viewer->isVisible());
        // The text has the focus, as after a click into it.
        viewer->activateWindow();
        viewer->browser()->setFocus();
        // Sent to the text and not to the window, so that a browser which kept the key for itself
        // would be noticed.
        QTest::keySequence(viewer->browser(), key);
        EXPECT_FALSE(viewer->isVisible());
        EXPECT_TRUE(MainDlg->isVisible());
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

/// A menu item's text as the help writes it: without the access key's mark.
QString itemText(const QString& text)
{
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skips the mark and takes the character after it, which also turns "&&" into "&": "Save
        // && &Exit" gives "Save & Exit". A "&" at the very end has nothing to mark and is kept.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        plain.append(text[i]);
    }
    return plain;
}

// Climbs the parents up to a file dialog. The shortcuts in there are Qt's, and Karvel's help need
// not name them.
bool insideFileDialog(const QObject* object)
{
    for (; object; object = object->parent()) {
        if (qobject_cast<const QFileDialog*>(object))
            return true;
    }
    return false;
}

TEST_F(HelpCommandTest, TheHelpNamesEveryMenuItemAndEveryKey)
{
    SetHelpFolders({QStringLiteral(KARVEL_BINARY_DIR)});
    ASSERT_TRUE(MainDlg->OpenReport(QStringLiteral(KARVEL_EXAMPLES "/sample-turn.txt")));
    // The help viewer is made, with its keys.
    MainDlg->HelpTopics1Click();
    ASSERT_NE(MainDlg->helpViewer(), nullptr);
    const QString help = MainDlg->helpViewer()->browser()->toPlainText();

    QStringList wanted;
    // Collects without repeats, so a key shared by several windows is looked for and reported
    // once. Empty texts are left out, because contains() would find them anywhere.
    auto want = [&wanted](const QString& text) {
        if (!text.isEmpty() && !wanted.contains(text))
            wanted.append(text);
    };
    auto wantAction = [&](const QAction* action) {
        want(itemText(action->text()));
        // In the native form, as the user sees the keys, so the help has to spell them that way.
        for (const QKeySequence& key : action->shortcuts())
            want(key.toString(QKeySequence::NativeText));
    };
    // Every menu of the main window, its items and their keys (the recent
    // reports' entries are file names).
    std::function<void(const QMenu*)> walk = [&](const QMenu* menu) {
        want(itemText(menu->title()));
        for (const QAction* action : menu->actions()) {
            if (action->isSeparator() || action->objectName() == QLatin1String("FileRecentEntry"))
                continue;
            // A submenu's title is recorded by the walk into it, so its action is not taken as
            // well. The call to itself works because walk is a std::function captured by
            // reference.
            if (action->menu())
                walk(action->menu());
            else
                wantAction(action);
        }
    };
    for (const QAction* top : MainDlg->menuBar()->actions())
        walk(top->menu());
    // Taken before the grids and shortcuts are added, so that the lower bound below speaks of the
    // menus alone.
    const qsizetype menuItems = wanted.size();
    // The grids' context menus, and the keys of every window.
    for (const QWidget* window :
         std::initializer_list<const QWidget*>{MainDlg, GameInfoDlg, AboutBox, SystemInfoDlg, ShipTypeInfoDlg,
                                               EmpireInfoDlg, GroupsInfoDlg, ChangesDlg}) {
        // These actions belong to the grids' context menus, which the walk through the menu bar
        // does not reach.
        for (const StringGrid* grid : window->findChildren<StringGrid*>())
            for (const QAction* action : {grid->copyAction(), grid->copyCellAction(), grid->exportAction()})
                wantAction(action);
        for (const QShortcut* shortcut : window->findChildren<QShortcut*>()) {
            if (insideFileDialog(shortcut))
                continue;
            for (const QKeySequence& key : shortcut->keys())
                want(key.toString(QKeySequence::NativeText));
        }
    }
    // This and the three keys below show that menus and shortcuts were really collected; with an
    // empty list nothing could be missing.
    EXPECT_GE(menuItems, 25);
    EXPECT_TRUE(wanted.contains(QStringLiteral("Esc")));
    EXPECT_TRUE(wanted.contains(QStringLiteral("Ctrl+W")));
    EXPECT_TRUE(wanted.contains(QStringLiteral("Ctrl+F")));
    QStringList missing;
    for (const QString& text : std::as_const(wanted)) {
        if (!help.contains(text))
            missing.append(text);
    }
    EXPECT_TRUE(missing.isEmpty()) << "the help never names: " << missing.join(QStringLiteral(" | ")).toStdString();
}

TEST_F(HelpCommandTest, MissingHelpFileIsReported)
{
    // A real but empty folder, so the look-up fails for want of the file and not of the folder.
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    SetHelpFolders({empty.path()});
    MainDlg->HelpTopics1Click();
    EXPECT_EQ(errors,
              QStringList{QStringLiteral(
                  "Cannot find the help file Karvel.hlp beside the program or in its share/karvel folder.")});
    // Either no viewer was made or it stays hidden; the test accepts both.
    EXPECT_TRUE(MainDlg->helpViewer() == nullptr || !MainDlg->helpViewer()->isVisible());
}

} // namespace
