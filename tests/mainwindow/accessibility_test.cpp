// Every window as an assistive tool and a keyboard-only user reach it: each
// visible control has an accessible name and the role of its kind, a grid
// describes its columns and rows, report texts read as they are; Tab
// reaches every control that takes input; the mnemonics of a menu differ.
#include "dialogs/taboutbox.h"
#include "dialogs/tchangesdlg.h"
#include "dialogs/tempireinfodlg.h"
#include "dialogs/tgameinfodlg.h"
#include "dialogs/tgroupsinfodlg.h"
#include "dialogs/thistorydlg.h"
#include "dialogs/trelationsdlg.h"
#include "dialogs/tshiptypeinfodlg.h"
#include "dialogs/tsysteminfodlg.h"
#include "mainwindow/forms.h"
#include "mainwindow/helpviewer.h"
#include "mainwindow/karvelapplication.h"
#include "mainwindow/maplayers.h"
#include "mainwindow/reportopendialog.h"
#include "mainwindow/tmaindlg.h"
#include "mainwindow/turngotodialog.h"
#include "support/datahome.h"
#include "support/viewerfixture.h"
#include "widgets/accessibility.h"
#include "widgets/csvexport.h"
#include "widgets/maparea.h"
#include "widgets/selector.h"
#include "widgets/stringgrid.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QFile>
#include <QGraphicsView>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace karvel;

namespace {

std::string text(const QString& s)
{
    return s.toStdString();
}

QString path(const QWidget* widget)
{
    QString name =
        widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : widget->objectName();
    for (const QWidget* parent = widget->parentWidget(); parent && parent != widget->window();
         parent = parent->parentWidget()) {
        if (!parent->objectName().isEmpty()) {
            name = parent->objectName() + QLatin1Char('.') + name;
            break;
        }
    }
    return widget->window()->objectName() + QLatin1Char(':') + name;
}

/// Whether a widget is part of a control made of several (a grid's header
/// and scroll bars, a combo box's edit, a spin box's edit, a tab bar's
/// scroll buttons), which its control's interface stands for.
bool IsPart(const QWidget* widget)
{
    if (qobject_cast<const QScrollBar*>(widget) || qobject_cast<const QHeaderView*>(widget))
        return true;
    const QWidget* parent = widget->parentWidget();
    if (!parent)
        return false;
    if (qobject_cast<const QLineEdit*>(widget)
        && (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent)))
        return true;
    if (qobject_cast<const QToolButton*>(widget) && qobject_cast<const QTabBar*>(parent))
        return true;
    // A dock's title buttons: the View menu shows and hides the dock.
    if (qobject_cast<const QAbstractButton*>(widget) && qobject_cast<const QDockWidget*>(parent)
        && widget->objectName().startsWith(QLatin1String("qt_dockwidget_")))
        return true;
    // The main window's bar of docked lists, while it holds none.
    if (const auto* bar = qobject_cast<const QTabBar*>(widget); bar && bar->count() == 0)
        return true;
    // The table's corner button.
    if (qobject_cast<const QAbstractButton*>(widget) && qobject_cast<const QAbstractItemView*>(parent))
        return true;
    return false;
}

/// The roles a control of the widget's kind may have; empty for a widget
/// that is no control.
std::set<QAccessible::Role> RolesOf(const QWidget* widget)
{
    using R = QAccessible::Role;
    if (qobject_cast<const MapArea*>(widget))
        return {R::Graphic};
    if (widget->inherits("QChartView"))
        return {R::Chart};
    if (qobject_cast<const QTableView*>(widget))
        return {R::Table};
    if (qobject_cast<const QTreeView*>(widget))
        return {R::Tree, R::TreeItem, R::Table};
    if (qobject_cast<const QListView*>(widget))
        return {R::List};
    if (qobject_cast<const QComboBox*>(widget))
        return {R::ComboBox};
    if (qobject_cast<const QLineEdit*>(widget))
        return {R::EditableText};
    if (qobject_cast<const QAbstractSpinBox*>(widget))
        return {R::SpinBox};
    if (qobject_cast<const QSlider*>(widget))
        return {R::Slider};
    if (qobject_cast<const QCheckBox*>(widget))
        return {R::CheckBox};
    if (qobject_cast<const QRadioButton*>(widget))
        return {R::RadioButton};
    if (qobject_cast<const QAbstractButton*>(widget))
        return {R::Button, R::ButtonMenu, R::ButtonDropDown, R::CheckBox};
    if (qobject_cast<const QProgressBar*>(widget))
        return {R::ProgressBar};
    if (qobject_cast<const QTabBar*>(widget))
        return {R::PageTabList};
    if (qobject_cast<const QTextEdit*>(widget))
        return {R::EditableText, R::StaticText, R::Document};
    if (qobject_cast<const QMenuBar*>(widget))
        return {R::MenuBar};
    if (qobject_cast<const QScrollArea*>(widget))
        return {R::Client, R::Pane};
    return {};
}

QString NameOf(QObject* object)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : QString();
}

/// Checks the accessible names and roles of a window's visible controls,
/// the window's own name, and the descriptions of its grids.
void ExpectNamed(QWidget* window)
{
    // A grid's description follows its rows once the window's thread is idle.
    QCoreApplication::processEvents();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window);
    ASSERT_NE(face, nullptr);
    EXPECT_FALSE(face->text(QAccessible::Name).isEmpty()) << text(window->objectName());
    EXPECT_TRUE(face->role() == QAccessible::Window || face->role() == QAccessible::Dialog)
        << text(window->objectName()) << " role " << face->role();
    int controls = 0;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->window() != window || !widget->isVisible() || IsPart(widget))
            continue;
        const std::set<QAccessible::Role> roles = RolesOf(widget);
        if (roles.empty()) {
            // A label that shows a text reads it.
            if (const auto* label = qobject_cast<const QLabel*>(widget); label && !label->text().isEmpty()) {
                EXPECT_FALSE(NameOf(widget).isEmpty()) << text(path(widget));
            }
            continue;
        }
        ++controls;
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(control, nullptr) << text(path(widget));
        EXPECT_FALSE(control->text(QAccessible::Name).trimmed().isEmpty())
            << text(path(widget)) << " has no name (parent " << text(widget->parentWidget()->objectName()) << " "
            << widget->parentWidget()->metaObject()->className() << ", named " << text(widget->accessibleName()) << ", "
            << widget->metaObject()->className() << ")";
        EXPECT_TRUE(roles.count(control->role())) << text(path(widget)) << " has the role " << control->role();
        if (qobject_cast<QComboBox*>(widget)) {
            // A drop-down's name may be its entry (on Linux it is): a label
            // says what it chooses.
            const auto labels = control->relations(QAccessible::Label);
            EXPECT_TRUE(!labels.isEmpty() && !labels.first().first->text(QAccessible::Name).isEmpty())
                << text(path(widget)) << " has no label";
        }
        if (auto* grid = qobject_cast<StringGrid*>(widget); grid && grid->fixedRows() > 0) {
            const QString description = control->text(QAccessible::Description);
            for (int column = 0; column < grid->columnCount(); ++column) {
                const QString title = grid->model()->headerData(column, Qt::Horizontal).toString();
                EXPECT_TRUE(description.contains(title)) << text(path(widget)) << ": " << text(description);
            }
            EXPECT_TRUE(
                description.contains(QString::number(grid->rowCount() - grid->fixedRows()))
                || (grid->rowCount() - grid->fixedRows() == 1 && description.contains(QStringLiteral("One row"))))
                << text(path(widget)) << ": " << text(description);
        }
    }
    EXPECT_GT(controls, 0) << text(window->objectName());
}

/// Every menu item of a menu and its submenus has a name, its caption
/// without the mnemonic marks.
void ExpectMenuNamed(QMenu* menu)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(menu);
    ASSERT_NE(face, nullptr);
    EXPECT_FALSE(NameOf(menu).isEmpty() && menu->title().isEmpty()) << text(menu->objectName());
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* item = face->child(i);
        ASSERT_NE(item, nullptr);
        if (item->role() == QAccessible::Separator)
            continue;
        EXPECT_FALSE(item->text(QAccessible::Name).isEmpty()) << text(menu->objectName()) << " item " << i;
    }
    for (QAction* action : menu->actions()) {
        if (action->menu())
            ExpectMenuNamed(action->menu());
    }
}

/// The widgets of a window that Tab must reach: every visible, enabled
/// button, check box, selector, edit, grid, slider, chart and the map.
std::vector<QWidget*> TakesInput(QWidget* window)
{
    std::vector<QWidget*> widgets;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->window() != window || !widget->isVisible() || !widget->isEnabled() || IsPart(widget))
            continue;
        if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget)
            || qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractSpinBox*>(widget)
            || qobject_cast<QAbstractItemView*>(widget) || qobject_cast<QSlider*>(widget)
            || widget->inherits("QChartView") || qobject_cast<MapArea*>(widget))
            widgets.push_back(widget);
    }
    return widgets;
}

/// Whether the focus on focused stands for widget: the widget itself, or
/// the scroll area that holds it (the map answers its keys while its scroll
/// area has the focus).
bool Reached(const QWidget* widget, const std::set<QWidget*>& focused)
{
    if (focused.count(const_cast<QWidget*>(widget)))
        return true;
    for (const QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(parent) && !qobject_cast<const QAbstractItemView*>(parent)) {
            if (focused.count(const_cast<QWidget*>(parent)))
                return true;
        }
    }
    return false;
}

/// Walks a shown, active window with Tab from its first focus, as far as
/// it goes round, and checks that it reaches every control that takes input,
/// a grid's filter box and Export right before the grid, and in the main
/// window the map's tools, the map and the tabs in that order.
void ExpectTabReachesAll(QWidget* window)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << text(window->objectName());
    if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != window)
        window->nextInFocusChain()->setFocus(Qt::TabFocusReason);
    QWidget* first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr) << text(window->objectName());
    // The names in the order first reached. A text with links takes a Tab
    // for each link before the focus moves on.
    std::set<QWidget*> focused{first};
    QStringList order{first->objectName()};
    bool left = false;
    for (int i = 0; i < 400; ++i) {
        QWidget* now = QApplication::focusWidget();
        ASSERT_NE(now, nullptr) << text(window->objectName()) << ": the focus went after " << i << " Tabs";
        QTest::keyClick(now, Qt::Key_Tab);
        QWidget* next = QApplication::focusWidget();
        if (!next || (next == first && left))
            break;
        left = left || next != first;
        if (focused.insert(next).second)
            order.append(next->objectName());
    }
    QStringList reached;
    for (const QWidget* widget : focused)
        reached.append(path(widget));
    for (QWidget* widget : TakesInput(window))
        EXPECT_TRUE(Reached(widget, focused))
            << text(path(widget)) << " is not reached by Tab; reached " << text(reached.join(QStringLiteral(", ")));

    // The walk goes round: read from the first filter on, it is in order.
    const auto after = [&](const QString& name, int steps) {
        const qsizetype at = order.indexOf(name);
        return at < 0 ? QString() : order[(at + steps) % order.size()];
    };
    for (const QString& name : order) {
        if (!name.endsWith(QLatin1String("GridFilter")) && !name.endsWith(QLatin1String("ListFilter")))
            continue;
        const QString grid = name.chopped(6);
        EXPECT_EQ(after(name, 1), grid + QStringLiteral("Export")) << text(order.join(QStringLiteral(", ")));
        EXPECT_EQ(after(name, 2), grid) << text(order.join(QStringLiteral(", ")));
    }
    if (window == MainDlg) {
        EXPECT_EQ(after(QStringLiteral("MapFind"), 1), QStringLiteral("MapReach"));
        EXPECT_EQ(after(QStringLiteral("MapReach"), 1), QStringLiteral("TurnSlider"));
        EXPECT_EQ(after(QStringLiteral("TurnSlider"), 1), QStringLiteral("ScrollBox1"));
        EXPECT_EQ(after(QStringLiteral("ScrollBox1"), 1), QStringLiteral("qt_tabwidget_tabbar"));
    }
}

/// The mnemonic letter of a caption, lower case; none for a caption without one.
QChar Mnemonic(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (caption[i + 1] != QLatin1Char('&'))
                return caption[i + 1].toLower();
            ++i;
        }
    }
    return {};
}

/// The captions of a menu that share a mnemonic with another, but for the
/// pair the Reports menu keeps.
QStringList SharedMnemonics(const QList<QAction*>& actions)
{
    std::map<QChar, QStringList> byLetter;
    for (const QAction* action : actions) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        const QChar letter = Mnemonic(action->text());
        if (!letter.isNull())
            byLetter[letter].append(action->text());
    }
    QStringList shared;
    const QStringList kept{QStringLiteral("&Systems"), QStringLiteral("&Ship Types")};
    for (auto& [letter, captions] : byLetter) {
        if (captions.size() > 1 && captions != kept)
            shared.append(captions.join(QStringLiteral(" / ")));
    }
    return shared;
}

class AccessibilityTest : public test::ViewerTest {
protected:
    void SetUp() override
    {
        ApplyApplicationSettings();
        test::ViewerTest::SetUp();
        ASSERT_TRUE(MainDlg->OpenReport(QStringLiteral(KARVEL_TEST_DATA "/compare/turn17.txt")));
        ASSERT_TRUE(MainDlg->BeginCompare(QStringLiteral(KARVEL_TEST_DATA "/compare/turn16.txt")));
        ASSERT_TRUE(test::WaitForTheReading());
        ChangesDlg->close();
    }

    /// Every window and dialog of the viewer, shown one after the other:
    /// check is called with each while it is shown and active.
    void eachWindow(const std::function<void(QWidget*)>& check)
    {
        auto visit = [&](QWidget* window) {
            window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window)) << text(window->objectName());
            window->activateWindow();
            check(window);
            window->close();
        };
        MainDlg->activateWindow();
        check(MainDlg);
        {
            // With the lists docked beside the map.
            SCOPED_TRACE("the docks");
            std::vector<QDockWidget*> docks;
            for (const char* name : {"ReachDock", "NotesDock"}) {
                auto* dock = MainDlg->findChild<QDockWidget*>(QLatin1String(name));
                ASSERT_NE(dock, nullptr) << name;
                dock->show();
                docks.push_back(dock);
            }
            QCoreApplication::processEvents();
            check(MainDlg);
            for (QDockWidget* dock : docks)
                dock->hide();
        }
        for (QWidget* window : std::vector<QWidget*>{EmpireInfoDlg, SystemInfoDlg, ShipTypeInfoDlg, GameInfoDlg,
                                                     AboutBox, GroupsInfoDlg, ChangesDlg, HistoryDlg}) {
            SCOPED_TRACE(text(window->objectName()));
            visit(window);
        }
        {
            MainDlg->mapLayers()->ReportsRelationsClick();
            QWidget* relations = MainDlg->mapLayers()->relationsWindow();
            ASSERT_NE(relations, nullptr);
            visit(relations);
        }
        {
            auto* note = MainDlg->findChild<QDialog*>(QStringLiteral("NoteDlg"));
            ASSERT_NE(note, nullptr);
            note->setWindowTitle(QStringLiteral("Note on Corva"));
            visit(note);
        }
        {
            TurnGoToDialog turns({{QStringLiteral("12"), QStringLiteral("/games/turn12.txt")},
                                  {QStringLiteral("13"), QStringLiteral("/games/turn13.txt")}},
                                 1, MainDlg);
            visit(&turns);
        }
        {
            ReportOpenDialog open(MainDlg);
            open.setDirectory(QStringLiteral(KARVEL_EXAMPLES));
            visit(&open);
        }
        {
            CsvSaveDialog save(MainDlg);
            save.setDirectory(QStringLiteral(KARVEL_EXAMPLES));
            visit(&save);
        }
        {
            SetHelpFolders({QStringLiteral(KARVEL_BINARY_DIR)});
            MainDlg->HelpTopics1Click();
            SetHelpFolders({});
            ASSERT_NE(MainDlg->helpViewer(), nullptr);
            visit(MainDlg->helpViewer());
        }
    }
};

TEST_F(AccessibilityTest, EveryControlHasANameAndItsRole)
{
    eachWindow([](QWidget* window) { ExpectNamed(window); });
    // A caption beside a control is read as its label.
    for (const auto& [window, control, caption] : std::vector<std::tuple<QWidget*, const char*, const char*>>{
             {GameInfoDlg, "RaceName", "Race:"},
             {GameInfoDlg, "Password", "Password:"},
             {SystemInfoDlg, "SystemSelector", "System:"},
             {ShipTypeInfoDlg, "ShipTypeSelector", "Ship Type:"}}) {
        QAccessibleInterface* face =
            QAccessible::queryAccessibleInterface(window->findChild<QWidget*>(QLatin1String(control)));
        ASSERT_NE(face, nullptr) << control;
        QStringList labels;
        for (const auto& [label, relation] : face->relations(QAccessible::Label))
            labels.append(label->text(QAccessible::Name));
        EXPECT_TRUE(labels.contains(QLatin1String(caption))) << control << ": " << text(labels.join(QLatin1Char('|')));
    }
    for (QAction* action : MainDlg->menuBar()->actions()) {
        if (action->menu())
            ExpectMenuNamed(action->menu());
    }
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(MainDlg->menuBar());
    ASSERT_NE(bar, nullptr);
    ASSERT_GT(bar->childCount(), 0);
    for (int i = 0; i < bar->childCount(); ++i)
        EXPECT_FALSE(bar->child(i)->text(QAccessible::Name).contains(QLatin1Char('&')));
    EXPECT_TRUE(errors.isEmpty()) << text(errors.join(QLatin1Char('\n')));
}

TEST_F(AccessibilityTest, TabReachesEveryControl)
{
    eachWindow([](QWidget* window) { ExpectTabReachesAll(window); });
    EXPECT_TRUE(errors.isEmpty()) << text(errors.join(QLatin1Char('\n')));
}

// Report texts that look like markup (and hold an &) read as they are.
TEST(AccessibleReportTexts, ReadAsTheyAre)
{
    const QString race = QStringLiteral("<b>Kl&amp;ingons</b>");
    const QString system = QStringLiteral("<i>Vega</i>&co");
    const QString game = QStringLiteral("<u>alpha</u>");
    QTemporaryDir folder;
    QFile in(QStringLiteral(KARVEL_TEST_DATA "/ui/alpha-turn12.txt"));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray bytes = in.readAll();
    bytes.replace("Klingons", race.toUtf8());
    bytes.replace("Vega", system.toUtf8());
    bytes.replace("game alpha", "game " + game.toUtf8());
    QFile out(folder.filePath(QStringLiteral("turn12.txt")));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();

    test::ErrorCapture capture;
    Forms forms;
    MainDlg->show();
    ASSERT_TRUE(MainDlg->OpenReport(out.fileName()));
    EXPECT_TRUE(NameOf(MainDlg).contains(game)) << text(NameOf(MainDlg));

    // The selector's value, the owner's label, the status titles.
    auto* systems = MainDlg->findChild<Selector*>(QStringLiteral("SystemSelector"));
    systems->setSelectedIndex(systems->findEntry(system.toStdString()));
    MainDlg->SystemSelectorChange();
    QAccessibleInterface* selector = QAccessible::queryAccessibleInterface(systems);
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->text(QAccessible::Value), system);
    // What it chooses is its label.
    const auto labels = selector->relations(QAccessible::Label);
    ASSERT_FALSE(labels.isEmpty());
    EXPECT_EQ(labels.first().first->text(QAccessible::Name), QStringLiteral("System"));
    EXPECT_EQ(NameOf(MainDlg->findChild<QLabel*>(QStringLiteral("Owner"))), race);
    // A value is labelled by its caption; a status value described by its title.
    QAccessibleInterface* size =
        QAccessible::queryAccessibleInterface(MainDlg->findChild<QLabel*>(QStringLiteral("Size")));
    ASSERT_NE(size, nullptr);
    const auto captions = size->relations(QAccessible::Label);
    ASSERT_FALSE(captions.isEmpty());
    EXPECT_EQ(captions.first().first->text(QAccessible::Name), QStringLiteral("Size:"));
    auto* status = MainDlg->findChild<QLabel*>(QStringLiteral("Status9"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(status)->text(QAccessible::Description),
              MainDlg->findChild<QLabel*>(QStringLiteral("StatusTitle9"))->text());

    // A grid's cells.
    MainDlg->ReportEmpiresClick();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(EmpireInfoDlg));
    auto* empires = EmpireInfoDlg->findChild<Selector*>(QStringLiteral("EmpireSelector"));
    empires->setSelectedIndex(empires->findEntry(race.toStdString()));
    EmpireInfoDlg->EmpireSelectorChange();
    QCoreApplication::processEvents();
    auto* grid = EmpireInfoDlg->findChild<StringGrid*>(QStringLiteral("SystemGrid"));
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    // The title row comes first, as the grid's model holds it.
    ASSERT_GE(table->tableInterface()->rowCount(), 2);
    QAccessibleInterface* cell = table->tableInterface()->cellAt(1, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), system);
    EXPECT_TRUE(table->text(QAccessible::Description).contains(QStringLiteral("Name")))
        << text(table->text(QAccessible::Description));
    EXPECT_TRUE(capture.messages.isEmpty()) << text(capture.messages.join(QLatin1Char('\n')));
}

TEST(GridDescription, NamesTheColumnsAndCountsTheRows)
{
    StringGrid grid(2, 2);
    grid.setFixedRows(1);
    grid.setCell(0, 0, "Name");
    grid.setCell(1, 0, "Owner");
    grid.setBodyTexts({"Vega", "Zorgs"});
    EXPECT_EQ(GridDescription(grid), QStringLiteral("Columns: Name, Owner. One row."));
    grid.setFilterText(QStringLiteral("altair"));
    EXPECT_EQ(GridDescription(grid), QStringLiteral("Columns: Name, Owner. 0 of 1 row shown."));
    grid.setFilterText({});
    grid.setBodyTexts({"Vega", "Zorgs", "Altair", "Klingons", "Deneb", "Zorgs"});
    EXPECT_EQ(GridDescription(grid), QStringLiteral("Columns: Name, Owner. 3 rows."));
    grid.setFilterText(QStringLiteral("zorgs"));
    EXPECT_EQ(GridDescription(grid), QStringLiteral("Columns: Name, Owner. 2 of 3 rows shown."));

    // The description follows the rows once the window's thread is idle.
    DescribeForAccessibility(&grid);
    grid.setFilterText({});
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.accessibleDescription(), QStringLiteral("Columns: Name, Owner. 3 rows."));
    EXPECT_EQ(WithoutMnemonics(QStringLiteral("Colou&r By && more")), QStringLiteral("Colour By & more"));
}

// The map pane shows when it has the keyboard's focus.
TEST_F(AccessibilityTest, TheMapShowsTheFocus)
{
    MainDlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainDlg));
    auto* pane = MainDlg->findChild<QScrollArea*>(QStringLiteral("ScrollBox1"));
    auto* selector = MainDlg->findChild<Selector*>(QStringLiteral("EmpireSelector"));
    MainDlg->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(0);
    selector->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    const QImage without = pane->grab().toImage();
    pane->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(pane->hasFocus());
    QCoreApplication::processEvents();
    const QImage with = pane->grab().toImage();
    EXPECT_NE(with, without);

    // It says what it shows, how to move over it and its zoom.
    auto* map = MainDlg->findChild<MapArea*>(QStringLiteral("MapArea"));
    map->setZoom(2);
    const QString description = QAccessible::queryAccessibleInterface(pane)->text(QAccessible::Description);
    EXPECT_TRUE(description.contains(QStringLiteral("Arrow keys"))) << text(description);
    EXPECT_TRUE(description.endsWith(QStringLiteral("Zoom 200 %."))) << text(description);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(map)
                    ->text(QAccessible::Description)
                    .endsWith(QStringLiteral("Zoom 200 %.")));
}

TEST_F(AccessibilityTest, MnemonicsDifferWithinEachMenu)
{
    const QStringList shared = SharedMnemonics(MainDlg->menuBar()->actions());
    EXPECT_TRUE(shared.isEmpty()) << "menu bar: " << text(shared.join(QStringLiteral("; ")));
    for (QMenu* menu : MainDlg->findChildren<QMenu*>()) {
        const QStringList inMenu = SharedMnemonics(menu->actions());
        EXPECT_TRUE(inMenu.isEmpty()) << text(menu->objectName()) << " " << text(menu->title()) << ": "
                                      << text(inMenu.join(QStringLiteral("; ")));
    }
}

} // namespace
