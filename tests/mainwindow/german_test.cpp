// Karvel in German (the test runs with LANGUAGE=de): every window of the
// viewer walked, and no text shown is one of the English source texts of
// the translation, but for those marked as the same in both languages; the
// core's messages, the plural forms and Qt's own texts in German.
#include "core/compare/changesummary.h"
#include "core/messages.h"
#include "dialogs/taboutbox.h"
#include "dialogs/tchangesdlg.h"
#include "dialogs/tempireinfodlg.h"
#include "dialogs/tgameinfodlg.h"
#include "dialogs/tgroupsinfodlg.h"
#include "dialogs/thistorydlg.h"
#include "dialogs/trelationsdlg.h"
#include "dialogs/tshiptypeinfodlg.h"
#include "dialogs/tsysteminfodlg.h"
#include "mainwindow/helpviewer.h"
#include "mainwindow/karvelapplication.h"
#include "mainwindow/maplayers.h"
#include "mainwindow/mapnotes.h"
#include "mainwindow/reportopendialog.h"
#include "mainwindow/tmaindlg.h"
#include "mainwindow/turngotodialog.h"
#include "session/gamehistory.h"
#include "session/reportcontroller.h"
#include "support/turns.h"
#include "support/viewerfixture.h"
#include "widgets/csvexport.h"
#include "widgets/gridfilterrow.h"
#include "widgets/maparea.h"
#include "widgets/messagetexts.h"
#include "widgets/stringgrid.h"
#include "widgets/translations.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QValueAxis>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <functional>

using namespace karvel;

namespace {

// Compared as a whole with a message's translatorcomment, so a note in other words, or with one
// space more, leaves the message among the texts that must not be shown.
const QString SameMark = QStringLiteral("same in both languages");

/// The source texts of the German translation, but those its translator
/// marked as the same in both languages; each also without its mnemonic.
QSet<QString> englishSources()
{
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function returns
    // a set. After a failed open the set stays empty, which the caller catches by asking for more
    // than 300 sources.
    QFile file(QStringLiteral(KARVEL_SOURCE_DIR "/translations/karvel_de.ts"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QSet<QString> sources;
    QString source;
    // The mark follows the source inside a message, so nothing is decided until the message's end
    // tag; source and same hold the state until then.
    bool same = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("message")) {
            // Both are reset at the start tag. Without this a message that has no
            // translatorcomment would inherit the mark of the one before it and drop out of the
            // check.
            source.clear();
            same = false;
        } else if (xml.isStartElement() && xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("translatorcomment")) {
            same = xml.readElementText() == SameMark;
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message") && !same) {
            // A source that stands in several messages is kept once. If one of them is marked as
            // the same and another is not, it still gets in through the unmarked one.
            sources.insert(source);
        }
    }
    // atEnd() is also true after a parse error, so the loop ends quietly on a damaged file and the
    // set holds just the part before it. This line tells the two apart.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return sources;
}

// A doubled "&&" stands for a visible ampersand and has to outlive the removal of the single ones,
// so it is parked as \x01 first. "Save && &Close" becomes "Save \x01 &Close", then "Save \x01
// Close", then "Save & Close". Removing the marks first would lose both.
QString withoutMnemonic(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

/// Report texts shown where Karvel's own could be: these places show the
/// report's words, which stay as the report writes them.
struct ReportPlace {
    const char* objectName; ///< the control's name, a regular expression
    const char* text;       ///< the text shown there; null: any
    // For the reader of the table; reportPlace uses just the other two members.
    const char* reason;
};
// A row with a text exempts that one line and nothing else: "Population" may stand in
// HistoryMetric, while another English entry there is still found. Null exempts whatever the
// control shows, so it fits controls filled from the report alone.
constexpr ReportPlace ReportPlaces[] = {
    {"Producing", nullptr, "what the system produces, in the report's words (\"Capital\", \"Drive\")"},
    {"StatusTitle\\d+", nullptr, "the report's own titles of its status columns"},
    {"Status\\d+", nullptr, "a status value, described by its column's title in the report"},
    {"EmpireSelector", "Uninhabited", "the owner of uninhabited systems, as the report names it"},
    {"HistoryMetric", "Population", "a status column the generated turns title \"Population\""},
    {"HistoryMetric", "Industry", "a status column the generated turns title \"Industry\""},
};

// Asked by ShownTexts::add for one line at a time, after markup is stripped and the text is split.
// The comparison is exact, so case and spaces in the table's text count.
bool reportPlace(const QString& objectName, const QString& text)
{
    for (const ReportPlace& place : ReportPlaces) {
        // The pattern is anchored so that it has to cover the whole name: "Status\\d+" takes
        // "Status3" but not "StatusTitle3", and "Producing" does not exempt a control whose name
        // just begins that way.
        const QRegularExpression name(QRegularExpression::anchoredPattern(QLatin1String(place.objectName)));
        if (name.match(objectName).hasMatch() && (!place.text || text == QLatin1String(place.text)))
            return true;
    }
    return false;
}

/// Every text a user reads in a window: its caption, and its controls'
/// texts, titles, tooltips, accessible names and descriptions,
/// placeholders, tabs, menu items, grid headers, drop-down entries and chart
/// titles; each with where it was found.
class ShownTexts {
public:
    // May be called again for a window whose contents have changed: the widgets' texts are then
    // recorded anew, while an action is taken on its first visit and skipped later. A window that
    // is not visible is walked too, but its size is not checked.
    void addWindow(QWidget* window)
    {
        // The longer German texts fit: the window shows whole at its size.
        if (window->isVisible()) {
            EXPECT_GE(window->width(), window->minimumSizeHint().width()) << window->objectName().toStdString();
            EXPECT_GE(window->height(), window->minimumSizeHint().height()) << window->objectName().toStdString();
        }
        add(window->windowTitle(), window, "caption");
        // findChildren() returns descendants without the window itself, whose own tooltip and
        // accessible names therefore need this call.
        addWidget(window);
        for (QWidget* child : window->findChildren<QWidget*>())
            addWidget(child);
        // This finds actions that are QObject descendants of the window, whether or not they stand
        // in a menu. The menu bar's are walked below as well, since an action shown there can have
        // another parent; m_actions keeps the overlap from being recorded twice.
        for (QAction* action : window->findChildren<QAction*>())
            addAction(action, window);
        if (auto* main = qobject_cast<QMainWindow*>(window)) {
            for (QAction* action : main->menuBar()->actions())
                addAction(action, window);
        }
    }

    /// Each text that is an English source text, and where it was shown.
    QStringList english(const QSet<QString>& sources) const
    {
        // Both sides are compared without mnemonics, because a tooltip or caption may show "Close"
        // where the source is "&Close".
        QSet<QString> bare;
        for (const QString& source : sources)
            bare.insert(withoutMnemonic(source));
        QStringList found;
        for (const auto& [text, where] : m_texts) {
            const QString line = withoutMnemonic(text);
            bool english = sources.contains(text) || bare.contains(line);
            // A caption before a value ("Owner: " and the owner).
            for (const QString& source : bare) {
                // The prefix test is limited to sources that end in a space. Without that limit a
                // short source such as "Map" would flag a German word like "Mappe".
                if (!english && source.endsWith(QLatin1Char(' ')) && line.startsWith(source))
                    english = true;
            }
            // The two-argument arg() fills both places in one pass, so a "%1" or "%2" inside the
            // shown text is printed as it stands.
            if (english)
                found.append(QStringLiteral("\"%1\" (%2)").arg(text, where));
        }
        return found;
    }

    // Counts recorded lines, repeated ones included. The test sets a lower bound on it, since a
    // walk that collected nothing would find no English text either.
    int count() const { return static_cast<int>(m_texts.size()); }

private:
    // All texts pass through here, which is why the callers don't test for empty ones: blank lines
    // and the report's own words are dropped below.
    void add(const QString& text, const QObject* where, const char* what)
    {
        // A tooltip is a plain-text line list in a paragraph.
        QString plain = text;
        if (plain.startsWith(QLatin1Char('<'))) {
            QTextDocument document;
            document.setHtml(text);
            plain = document.toPlainText();
        }
        for (const QString& line : plain.split(QRegularExpression(QStringLiteral("[\n\u2028]")))) {
            // Trimming serves the blank test alone. The line is stored with its spaces, because a
            // label "Owner: " has to equal a source that ends in a space.
            if (!line.trimmed().isEmpty() && !reportPlace(where->objectName(), line))
                m_texts.emplace_back(line, where->objectName() + QLatin1Char(' ') + QLatin1String(what));
        }
    }

    void addAction(QAction* action, QWidget* window)
    {
        // An action can be reached from the window, from its menu and from the menu bar. Leaving
        // at the second visit avoids duplicates and also ends the recursion should a menu lead
        // back to itself.
        if (action->isSeparator() || m_actions.contains(action))
            return;
        m_actions.insert(action);
        add(action->text(), action, "item");
        // An action without a tooltip of its own answers with one made from its text, which is
        // already recorded; a differing tooltip is added.
        if (action->toolTip() != withoutMnemonic(action->text()))
            add(action->toolTip(), action, "item tooltip");
        if (QMenu* menu = action->menu()) {
            add(menu->title(), menu, "menu");
            for (QAction* item : menu->actions())
                addAction(item, window);
        }
    }

    // The casts are independent of each other and a failed one just skips its block, so a new kind
    // of control needs one more block here and nothing else.
    void addWidget(QWidget* widget)
    {
        add(widget->toolTip(), widget, "tooltip");
        add(widget->accessibleName(), widget, "accessible name");
        add(widget->accessibleDescription(), widget, "accessible description");
        if (auto* label = qobject_cast<QLabel*>(widget))
            add(label->text(), widget, "label");
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            add(button->text(), widget, "button");
        if (auto* box = qobject_cast<QGroupBox*>(widget))
            add(box->title(), widget, "frame");
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            add(edit->placeholderText(), widget, "placeholder");
        if (auto* dock = qobject_cast<QDockWidget*>(widget))
            add(dock->windowTitle(), widget, "dock");
        if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                add(tabs->tabText(i), widget, "tab");
        }
        // The entries of the closed list count too, not just the current one, since a user sees
        // them on opening it.
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                add(combo->itemText(i), widget, "entry");
        }
        // A view has no model until one is set, hence the second condition. Cells are not read
        // here; the comparison's grids have their own check in the test.
        if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model()) {
            for (int c = 0; c < view->model()->columnCount(); ++c)
                add(view->model()->headerData(c, Qt::Horizontal).toString(), widget, "grid header");
        }
        // Chart and axis titles are drawn inside the chart view and are no widgets, so the walk
        // over child widgets would miss them.
        if (auto* chart = qobject_cast<QChartView*>(widget)) {
            add(chart->chart()->title(), widget, "chart title");
            for (QAbstractAxis* axis : chart->chart()->axes())
                add(axis->titleText(), widget, "chart axis");
        }
    }

    // The line as shown, then the object name and the kind of text, in the order of the walk; the
    // second part is printed with a failure.
    std::vector<std::pair<QString, QString>> m_texts;
    QSet<QAction*> m_actions;
};

/// Runs open, which shows a modal window, and walks that window once it is
/// up, then closes it.
void addModal(ShownTexts& shown, const std::function<void()>& open, const char* what)
{
    // The call to open blocks in the modal window's own event loop, so the walk has to happen from
    // inside that loop. The timer does it: each tick looks for an active modal window until one is
    // visible.
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window || !window->isVisible())
            return;
        // Stopped before the walk, so that no later tick can walk the same window again.
        poll.stop();
        seen = true;
        shown.addWindow(window);
        // Closing ends the modal loop and lets open return; without it the test would hang.
        window->close();
    });
    // Must be started before open, which does not return until the window is closed.
    poll.start();
    open();
    EXPECT_TRUE(seen) << what;
}

// Fixture for the tests that need the real windows. It adds the application settings and the help
// folder to the base fixture, and undoes the folder afterwards because it outlives a single test.
class GermanTest : public test::ViewerTest {
protected:
    void SetUp() override
    {
        // Applied before the base fixture's set-up, so that whatever that creates already finds
        // the settings in force.
        ApplyApplicationSettings();
        SetHelpFolders({QStringLiteral(KARVEL_BINARY_DIR)});
        test::ViewerTest::SetUp();
    }
    void TearDown() override
    {
        test::ViewerTest::TearDown();
        // An empty list brings back the default folders, so the build folder does not leak into a
        // later test.
        SetHelpFolders({});
    }
};

} // namespace

TEST(German, TheLanguageIsGermanAndQtsOwnTextsAreToo)
{
    // Checked first: run without LANGUAGE=de, the other tests of this file would fail with
    // misleading differences in wording.
    ASSERT_EQ(ChosenLanguage(RequestedLanguages()), QStringLiteral("de"));
    // A standard button takes its text from Qt's own translation, not Karvel's. Cancel is the one
    // compared because "OK" reads the same in both languages.
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
}

TEST(German, PluralsAndTheCoresMessages)
{
    // One takes the singular "Zeile"; zero takes the plural, like 340.
    EXPECT_EQ(ShownRowsText(1, 1), QStringLiteral("1 von 1 Zeile"));
    EXPECT_EQ(ShownRowsText(12, 340), QStringLiteral("12 von 340 Zeilen"));
    EXPECT_EQ(ShownRowsText(0, 0), QStringLiteral("0 von 0 Zeilen"));
    EXPECT_EQ(TurnsShown(1), QStringLiteral("1 Zug"));
    EXPECT_EQ(TurnsShown(12), QStringLiteral("12 Züge"));
    EXPECT_EQ(TurnsShown(std::nullopt), QStringLiteral("kann nicht fliegen"));

    // The %s stays in the expected text: no file name is given here, and the German has to keep
    // the place for it.
    EXPECT_EQ(ShownMessage(messages::CannotOpenFile), QStringLiteral("Die Datei %s lässt sich nicht öffnen"));
    // The two numbers are put in when the message is made, so the German text must be found for a
    // message that differs from call to call, and must carry 40000 and 32768 over.
    EXPECT_EQ(ShownMessage(messages::MapTooWide(40000, 32768)),
              QStringLiteral("Die Karte der Größe %s lässt sich nicht zeichnen: Ihr Bild wäre 40000 Pixel breit, "
                             "mehr als 32768"));
    EXPECT_EQ(ShownMessage(messages::CannotWriteFileBecause("Zugriff verweigert")),
              QStringLiteral("Die Datei %s lässt sich nicht schreiben: Zugriff verweigert"));
    ChangeSummary summary;
    summary.Differs = true;
    // ToYou is a part of OwnerChanges, not an addition to it: 1 and 1 read as one system with a
    // new owner, "(1 an Sie)". The counts not set here leave no words in the sentence.
    summary.OwnerChanges = summary.ToYou = 1;
    summary.AppearedSystems = 2;
    summary.NewShipTypes = 3;
    EXPECT_EQ(ChangeSummaryText(summary),
              QStringLiteral("1 System mit neuem Besitzer (1 an Sie), 2 aufgetaucht; 3 neue Schiffstypen"));
    // Every message has a German text of its own.
    for (const MessageTranslation& entry : MessageTranslations()) {
        if (!entry.message.empty()) {
            // The English text coming back unchanged is the sign of a missing translation, so
            // inequality is enough and new table entries are covered without a change here.
            EXPECT_NE(ShownMessage(entry.message).toStdString(), std::string(entry.message));
        }
    }
}

TEST_F(GermanTest, AnErrorIsShownInGerman)
{
    EXPECT_FALSE(MainDlg->OpenReport(QStringLiteral("/nonexistent/turn.txt")));
    // ASSERT, because front() on an empty list is undefined.
    ASSERT_EQ(errors.size(), 1);
    // Just the beginning is compared; how the sentence goes on after "nicht" is left open.
    EXPECT_TRUE(errors.front().startsWith(QStringLiteral("Die Datei /nonexistent/turn.txt lässt sich nicht")))
        << errors.front().toStdString();
}

TEST_F(GermanTest, NoWindowShowsAnEnglishText)
{
    const QSet<QString> sources = englishSources();
    // An empty or half-read set would let the test pass, as no shown text could match it.
    ASSERT_GT(sources.size(), 300);
    // One collector serves the whole walk and is judged at the end, so a single run lists the
    // English texts of all the windows together.
    ShownTexts shown;
    // Before any report, then with the sample report and its windows.
    shown.addWindow(MainDlg);
    ASSERT_TRUE(MainDlg->OpenReport(QStringLiteral(KARVEL_EXAMPLES "/sample-turn.txt")));
    shown.addWindow(MainDlg);
    MapArea* map = MainDlg->findChild<MapArea*>(QStringLiteral("MapArea"));
    ASSERT_NE(map, nullptr);
    // A system's tooltip on the map: the first dot found.
    QString toolTip;
    // Tries every second pixel in both directions, a quarter of the points, row by row. Both
    // conditions test toolTip, so the first hit ends the two loops.
    for (int y = 0; y < map->height() && toolTip.isEmpty(); y += 2) {
        for (int x = 0; x < map->width() && toolTip.isEmpty(); x += 2)
            toolTip = map->toolTipAt(QPoint(x, y));
    }
    ASSERT_FALSE(toolTip.isEmpty());
    // The map's tooltip belongs to no widget property, so a label that is never shown carries it
    // through the same markup stripping and line splitting as the others.
    QLabel tip;
    tip.setObjectName(QStringLiteral("MapToolTip"));
    tip.setToolTip(toolTip);
    shown.addWindow(&tip);
    const std::vector<QWidget*> windows{EmpireInfoDlg, SystemInfoDlg, ShipTypeInfoDlg,
                                        GameInfoDlg,   GroupsInfoDlg, AboutBox};
    for (QWidget* window : windows) {
        // Shown before the walk, because addWindow checks the size of visible windows only.
        window->show();
        shown.addWindow(window);
        window->close();
    }
    MapLayers* layers = MainDlg->mapLayers();
    layers->ReportsRelationsClick();
    ASSERT_NE(layers->relationsWindow(), nullptr);
    shown.addWindow(layers->relationsWindow());
    layers->relationsWindow()->close();
    layers->notes()->editNote(0);
    ASSERT_NE(layers->notes()->noteWindow(), nullptr);
    shown.addWindow(layers->notes()->noteWindow());
    layers->notes()->noteWindow()->close();
    MainDlg->HelpTopics1Click();
    ASSERT_NE(MainDlg->helpViewer(), nullptr);
    shown.addWindow(MainDlg->helpViewer());
    MainDlg->helpViewer()->close();
    // The modal ones: the map image's and the comparison's file dialogs.
    const auto item = [](const char* name) { return MainDlg->findChild<QAction*>(QLatin1String(name)); };
    // trigger() does not return while the file dialog is open, hence addModal.
    addModal(
        shown, [&] { item("FileExportMap")->trigger(); }, "Export Map Image");
    addModal(
        shown, [&] { item("ReportsCompare")->trigger(); }, "Compare with Earlier Turn");
    // This dialog and the next are built directly and not shown, so their texts are checked but
    // not their sizes.
    ReportOpenDialog open(MainDlg);
    shown.addWindow(&open);
    CsvSaveDialog save(MainDlg);
    shown.addWindow(&save);

    // A comparison, and its changes window.
    ASSERT_TRUE(MainDlg->OpenReport(QStringLiteral(KARVEL_TEST_DATA "/compare/turn17.txt")));
    ASSERT_TRUE(MainDlg->BeginCompare(QStringLiteral(KARVEL_TEST_DATA "/compare/turn16.txt")));
    // BeginCompare returns before the earlier turn is read; the changes window is looked at after
    // the wait.
    ASSERT_TRUE(test::WaitForTheReading());
    ASSERT_TRUE(ChangesDlg->isVisible());
    shown.addWindow(ChangesDlg);
    shown.addWindow(MainDlg);
    // The grids' changes and field names are Karvel's words too.
    const QStringList englishWords{QStringLiteral("Appeared"), QStringLiteral("Vanished"),   QStringLiteral("Changed"),
                                   QStringLiteral("Owner"),    QStringLiteral("Population"), QStringLiteral("Industry"),
                                   QStringLiteral("Size"),     QStringLiteral("Resources"),  QStringLiteral("Drive")};
    int changeCells = 0;
    for (const char* name : {"ChangesSystemsGrid", "ChangesEmpiresGrid", "ChangesShipTypesGrid"}) {
        const auto* grid = ChangesDlg->findChild<StringGrid*>(QLatin1String(name));
        ASSERT_NE(grid, nullptr) << name;
        // With 7 columns the change stands in column 2 and the field in 3; in the narrower grids
        // they are 1 and 2.
        const int first = grid->columnCount() == 7 ? 2 : 1; // the change, then the field
        // Row 0 is the header, which addWindow has recorded.
        for (int row = 1; row < grid->rowCount(); ++row) {
            for (const int column : {first, first + 1}) {
                const QString text = grid->cellText(column, row);
                EXPECT_FALSE(englishWords.contains(text)) << name << " row " << row << ": " << text.toStdString();
                // Adds 1 for a cell with text. Empty cells pass the word check above, so the total
                // shows that there was something to check.
                changeCells += !text.isEmpty();
            }
        }
    }
    EXPECT_GE(changeCells, 10);
    ChangesDlg->close();

    // The game's turns: the history window and Go to Turn.
    QTemporaryDir folder;
    const QStringList turns = test::MakeTurns(folder.filePath(QStringLiteral("turn")), 3, 7);
    ASSERT_EQ(turns.size(), 3);
    ASSERT_TRUE(MainDlg->OpenReport(turns.back()));
    // The history is built in the background after the report opens; walking the window earlier
    // could miss texts that come with the finished turns. The wait gives up after 20 seconds.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !forms->controller().history()->isBuilding(); }, 20000));
    HistoryDlg->show();
    shown.addWindow(HistoryDlg);
    addModal(
        shown, [] { HistoryDlg->findChild<QPushButton*>(QStringLiteral("HistoryChartExport"))->click(); },
        "Export Chart");
    addModal(
        shown, [&] { item("TurnGoTo")->trigger(); }, "Go to Turn");
    shown.addWindow(MainDlg);
    HistoryDlg->close();
    TurnGoToDialog goTo(forms->controller().history()->turns(), std::nullopt, MainDlg);
    shown.addWindow(&goTo);

    EXPECT_GT(shown.count(), 300);
    const QStringList english = shown.english(sources);
    EXPECT_TRUE(english.isEmpty()) << english.join(QLatin1Char('\n')).toStdString();
    // A report or comparison that failed on the way would leave windows half empty, so the walk
    // must also have raised no error.
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

namespace {

/// The access keys of a menu's items that stand twice, and the menus below.
void findDoubleKeys(QMenu* menu, QStringList& doubles)
{
    // Local to one call, thus to one menu: a submenu may use a letter that its parent uses too,
    // since their keys are not in force together.
    QMap<QChar, QString> keys;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        // "&&" is a printed ampersand, no access key, and is removed first: in "Find && &Replace"
        // the key is then "r".
        const QString text = QString(action->text()).replace(QStringLiteral("&&"), QString());
        if (const qsizetype at = text.indexOf(QLatin1Char('&')); at >= 0 && at + 1 < text.size()) {
            // Lower case, because "&Open" and "&over" answer to the same key.
            const QChar key = text.at(at + 1).toLower();
            if (keys.contains(key))
                doubles.append(menu->title() + QStringLiteral(": ") + keys[key] + QStringLiteral(" / ")
                               + action->text());
            // The latest item takes the place, so three items on one key give two lines: first
            // with second, second with third.
            keys[key] = action->text();
        }
        if (action->menu())
            findDoubleKeys(action->menu(), doubles);
    }
}

} // namespace

TEST_F(GermanTest, EachMenusAccessKeysAreItsOwn)
{
    ASSERT_TRUE(MainDlg->OpenReport(QStringLiteral(KARVEL_EXAMPLES "/sample-turn.txt")));
    QStringList doubles;
    // The bar's titles compete among themselves and get a map of their own. Here a missing access
    // key fails the test, whereas findDoubleKeys lets an item without one pass.
    QMap<QChar, QString> bar;
    for (QAction* action : MainDlg->menuBar()->actions()) {
        const QString text = action->text();
        const qsizetype at = text.indexOf(QLatin1Char('&'));
        ASSERT_GE(at, 0) << text.toStdString();
        const QChar key = text.at(at + 1).toLower();
        if (bar.contains(key))
            doubles.append(bar[key] + QStringLiteral(" / ") + text);
        bar[key] = text;
        if (action->menu())
            findDoubleKeys(action->menu(), doubles);
    }
    EXPECT_TRUE(doubles.isEmpty()) << doubles.join(QLatin1Char('\n')).toStdString();
}
