/*
 * Gives widgets the names, descriptions and roles that screen readers read. An event filter on the
 * application passes each widget, at its polish, to DescribeForAccessibility, which looks up its
 * object name in a static table, fills in texts still empty and then treats combo boxes, labels,
 * maps, grids and text views by type. Grids and the map are also followed through their signals,
 * so their descriptions change with them. Dynamic properties on a widget note what was done to it,
 * so a second polish adds no second connection or label. Roles take a separate path, through a
 * factory that Qt asks.
 */
#include "widgets/accessibility.h"

#include "widgets/gridfilterrow.h"
#include "widgets/maparea.h"
#include "widgets/stringgrid.h"

#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTextEdit>

namespace karvel {

namespace {

/// The context of the texts for the translations (written out where a text
/// is translated at once, so that lupdate finds it).
constexpr char Context[] = "Accessibility";

// A null name or description means the table has nothing to say on that point. The texts are
// untranslated literals; they are translated at each lookup, not when the table is built.
struct Entry {
    const char* objectName;
    const char* name;
    const char* description;
};

// The controls whose own text does not name them (selectors, grids, edits,
// sliders, progress bars, the map, the chart) and those a name alone does not
// explain. Buttons, check boxes and menu items are named by their captions
// and need no entry.
constexpr Entry Entries[] = {
    // The main window.
    {"MainDlg", nullptr,
     QT_TRANSLATE_NOOP("Accessibility", "The report's empires, systems and fleets beside its star map")},
    {"MainMenu1", QT_TRANSLATE_NOOP("Accessibility", "Menu bar"), nullptr},
    {"ToolPanel", QT_TRANSLATE_NOOP("Accessibility", "Map tools"), nullptr},
    {"ScrollBox1", QT_TRANSLATE_NOOP("Accessibility", "Star map"),
     QT_TRANSLATE_NOOP("Accessibility",
                       "The report's systems as dots where they lie, coloured by their owner. Arrow keys scroll the "
                       "map, plus and minus zoom in and out, Home shows the whole map; Ctrl+F finds a system by name")},
    {"MapArea", QT_TRANSLATE_NOOP("Accessibility", "Star map picture"),
     QT_TRANSLATE_NOOP("Accessibility",
                       "The report's systems as dots where they lie, coloured by their owner. Ctrl "
                       "and an arrow key select the nearest system that way; Ctrl+L lists the "
                       "systems nearby")},
    {"PageControl1", QT_TRANSLATE_NOOP("Accessibility", "Report pages"), nullptr},
    {"EmpireSelector", QT_TRANSLATE_NOOP("Accessibility", "Empire"),
     QT_TRANSLATE_NOOP("Accessibility", "The empire whose details are shown")},
    {"SystemSelector", QT_TRANSLATE_NOOP("Accessibility", "System"),
     QT_TRANSLATE_NOOP("Accessibility", "The system whose details are shown")},
    {"FleetSelector", QT_TRANSLATE_NOOP("Accessibility", "Fleet"), nullptr},
    {"FleetsGrid", QT_TRANSLATE_NOOP("Accessibility", "Included groups"), nullptr},
    {"EmpireDetailBtn", nullptr, QT_TRANSLATE_NOOP("Accessibility", "Opens the empire's information window")},
    {"SystemDetailBtn", nullptr, QT_TRANSLATE_NOOP("Accessibility", "Opens the system's information window")},
    {"StatusBar1", QT_TRANSLATE_NOOP("Accessibility", "Status bar"), nullptr},
    {"OpenProgress", QT_TRANSLATE_NOOP("Accessibility", "Reading the report"), nullptr},
    {"ExportProgress", QT_TRANSLATE_NOOP("Accessibility", "Exporting the grid"), nullptr},
    {"HistoryProgress", QT_TRANSLATE_NOOP("Accessibility", "Reading the game's turns"), nullptr},
    {"OpenCancel", nullptr, QT_TRANSLATE_NOOP("Accessibility", "Stops reading the report")},
    {"ExportCancel", nullptr, QT_TRANSLATE_NOOP("Accessibility", "Stops the export")},
    {"HistoryCancel", nullptr, QT_TRANSLATE_NOOP("Accessibility", "Stops reading the game's turns")},
    {"TurnSlider", QT_TRANSLATE_NOOP("Accessibility", "Turn"),
     QT_TRANSLATE_NOOP("Accessibility", "The turn of the game shown, of the reports in the report's folder")},
    {"ReloadBar", QT_TRANSLATE_NOOP("Accessibility", "The report's file changed"), nullptr},
    {"MainSplitter", QT_TRANSLATE_NOOP("Accessibility", "Map and pages"), nullptr},
    {"MapFind", QT_TRANSLATE_NOOP("Accessibility", "Find system"),
     QT_TRANSLATE_NOOP("Accessibility", "Type a system's name; Enter centres the map on it")},
    {"MapReachShipType", QT_TRANSLATE_NOOP("Accessibility", "Ship type"), nullptr},
    {"MapReachTurns", QT_TRANSLATE_NOOP("Accessibility", "Turns"), nullptr},
    {"ReachList", QT_TRANSLATE_NOOP("Accessibility", "Systems in reach"), nullptr},
    {"NotesList", QT_TRANSLATE_NOOP("Accessibility", "Notes"), nullptr},
    {"NoteText", QT_TRANSLATE_NOOP("Accessibility", "Note"), nullptr},
    // The information windows.
    {"ShipTypeSelector", QT_TRANSLATE_NOOP("Accessibility", "Ship type"),
     QT_TRANSLATE_NOOP("Accessibility", "The ship type whose details are shown")},
    {"SystemGrid", QT_TRANSLATE_NOOP("Accessibility", "Systems"), nullptr},
    {"FleetGrid", QT_TRANSLATE_NOOP("Accessibility", "Fleets"), nullptr},
    {"GroupGrid", QT_TRANSLATE_NOOP("Accessibility", "Groups"), nullptr},
    {"ShipTypeGrid", QT_TRANSLATE_NOOP("Accessibility", "Ship types"), nullptr},
    {"SystemHistoryGrid", QT_TRANSLATE_NOOP("Accessibility", "The system's turns"), nullptr},
    {"ChangesSystemsGrid", QT_TRANSLATE_NOOP("Accessibility", "Changed systems"), nullptr},
    {"ChangesEmpiresGrid", QT_TRANSLATE_NOOP("Accessibility", "Changed empires"), nullptr},
    {"ChangesShipTypesGrid", QT_TRANSLATE_NOOP("Accessibility", "Changed ship types"), nullptr},
    {"ChangesForcesGrid", QT_TRANSLATE_NOOP("Accessibility", "Changed forces"), nullptr},
    {"HistoryGrid", QT_TRANSLATE_NOOP("Accessibility", "The figure by turn"), nullptr},
    {"HistorySystemsGrid", QT_TRANSLATE_NOOP("Accessibility", "Systems by turn"), nullptr},
    {"HistoryDesignsGrid", QT_TRANSLATE_NOOP("Accessibility", "Ship types by turn"), nullptr},
    {"HistoryMetric", QT_TRANSLATE_NOOP("Accessibility", "Figure"),
     QT_TRANSLATE_NOOP("Accessibility", "The figure the chart shows for each empire by turn")},
    {"HistoryEmpires", QT_TRANSLATE_NOOP("Accessibility", "Empires in the chart"),
     QT_TRANSLATE_NOOP("Accessibility", "Check an empire to draw its line")},
    {"HistoryChart", QT_TRANSLATE_NOOP("Accessibility", "Chart"),
     QT_TRANSLATE_NOOP("Accessibility",
                       "The figure chosen, one line per empire checked, by turn; the grid below "
                       "holds the same figures as text")},
    {"RelationsGrid", QT_TRANSLATE_NOOP("Accessibility", "Relations"),
     QT_TRANSLATE_NOOP("Accessibility", "Each empire and your relation to it")},
    {"RelationBox", QT_TRANSLATE_NOOP("Accessibility", "Relation"), nullptr},
    {"RaceName", QT_TRANSLATE_NOOP("Accessibility", "Race name"), nullptr},
    {"Password", QT_TRANSLATE_NOOP("Accessibility", "Password"), nullptr},
    // The dialogs (Qt's file dialog among them).
    {"lookInCombo", QT_TRANSLATE_NOOP("Accessibility", "Look in"), nullptr},
    {"fileTypeCombo", QT_TRANSLATE_NOOP("Accessibility", "Files of type"), nullptr},
    {"HelpText", QT_TRANSLATE_NOOP("Accessibility", "Help text"),
     QT_TRANSLATE_NOOP("Accessibility", "Tab moves from link to link, Enter follows one")},
    {"TurnList", QT_TRANSLATE_NOOP("Accessibility", "Turns"),
     QT_TRANSLATE_NOOP("Accessibility", "The game's turns with their files; Enter goes to the one chosen")},
};

/// The captions that label a control beside them (the object names of a
/// window or page that holds both, the caption's and the control's): a
/// screen reader reads the caption as the control's label.
struct Caption {
    // The scope is needed because caption names repeat between windows: "Label2" labels
    // SystemSelector in SystemInfoDlg but Password in GameInfoDlg.
    const char* scope;
    const char* caption;
    const char* control;
};
constexpr Caption Captions[] = {
    {"FleetsSheet", "IncludedGroupsCaption", "FleetsGrid"},
    {"SystemSheet", "SystemNoteCaption", "SystemNote"},
    {"SystemInfoDlg", "Label2", "SystemSelector"},
    {"SystemInfoDlg", "Label4", "GroupGrid"},
    {"ShipTypeInfoDlg", "Label1", "ShipTypeSelector"},
    {"GameInfoDlg", "Label3", "RaceName"},
    {"GameInfoDlg", "Label2", "Password"},
};

/// Makes a caption of the table the buddy of its control.
void pairCaption(QLabel* label)
{
    // A buddy set elsewhere is kept. The hidden labels made for combo boxes stop here too, as they
    // have a buddy and no object name.
    if (label->buddy() || label->objectName().isEmpty())
        return;
    for (const Caption& caption : Captions) {
        if (label->objectName() != QLatin1String(caption.caption))
            continue;
        // The caption's name alone does not settle the entry: one of its ancestors must bear the
        // scope's name. If none does, the search goes on with the next entry of the table.
        for (const QWidget* scope = label->parentWidget(); scope; scope = scope->parentWidget()) {
            if (scope->objectName() == QLatin1String(caption.scope)) {
                // The control may lie at any depth below the scope, but must exist by now. If it
                // does not, the label stays without a buddy, and a later call for the same label
                // tries again.
                if (auto* control = scope->findChild<QWidget*>(QLatin1String(caption.control)))
                    label->setBuddy(control);
                return;
            }
        }
    }
}

QString translated(const char* text)
{
    // A null text gives an empty string, which the callers take as "nothing to set". Translating
    // at each call means that the translators installed at that moment count.
    return text ? QCoreApplication::translate("Accessibility", text) : QString();
}

const QHash<QString, const Entry*>& table()
{
    // Built once, at the first lookup. The values point into Entries, which lives as long as the
    // program, so they stay valid. Of two entries with the same object name, the later would
    // replace the earlier.
    static const QHash<QString, const Entry*> entries = [] {
        QHash<QString, const Entry*> byName;
        for (const Entry& entry : Entries)
            byName.insert(QString::fromLatin1(entry.objectName), &entry);
        return byName;
    }();
    return entries;
}

/// Keeps a grid's description in step with its columns and rows: many
/// changes in one go are described once, when the window's thread is next
/// idle.
void followGrid(StringGrid* grid)
{
    // A widget can be described more than once, by the filter and by a direct call. Without this
    // mark every further call would connect all the signals below again.
    if (grid->property("karvelDescribed").toBool())
        return;
    grid->setProperty("karvelDescribed", true);
    QPointer<StringGrid> guarded(grid);
    // Runs directly once and queued afterwards, so it checks through the QPointer that the grid
    // still exists.
    auto describe = [guarded] {
        if (!guarded)
            return;
        // Cleared before the text is made, so that a change from here on queues a new run instead
        // of being lost.
        guarded->setProperty("karvelDescribing", false);
        const QString description = GridDescription(*guarded);
        // Setting a description notifies the assistive tools even if the text is the same, so
        // equal text is not set again.
        if (description != guarded->accessibleDescription())
            guarded->setAccessibleDescription(description);
    };
    auto update = [guarded, describe] {
        // The first signal of a burst sets the mark and queues one run; the others return here.
        // Inserting 500 rows one by one thus costs 500 short checks and one description.
        if (!guarded || guarded->property("karvelDescribing").toBool())
            return;
        guarded->setProperty("karvelDescribing", true);
        // Queued, so the grid is read after the code that changes it has returned to the event
        // loop, not halfway through its changes.
        QMetaObject::invokeMethod(guarded, describe, Qt::QueuedConnection);
    };
    // The connections belong to the model the grid has now; one set later would not be followed.
    // With the grid as context they end when it is destroyed.
    QAbstractItemModel* model = grid->model();
    QObject::connect(grid, &StringGrid::shownRowsChanged, grid, update);
    QObject::connect(model, &QAbstractItemModel::modelReset, grid, update);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, grid, update);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, grid, update);
    QObject::connect(model, &QAbstractItemModel::columnsInserted, grid, update);
    QObject::connect(model, &QAbstractItemModel::columnsRemoved, grid, update);
    QObject::connect(model, &QAbstractItemModel::headerDataChanged, grid, update);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, grid, update);
    QObject::connect(model, &QAbstractItemModel::dataChanged, grid, update);
    // The first description is made at once, so that it is there when the polish ends.
    describe();
}

/// Keeps the map's description (and its pane's) in step with its zoom.
void followMap(MapArea* map)
{
    if (map->property("karvelDescribed").toBool())
        return;
    map->setProperty("karvelDescribed", true);
    QPointer<MapArea> guarded(map);
    auto describe = [guarded] {
        if (!guarded)
            return;
        // The zoom is a factor: 0.254 is read as "Zoom 25 %.", 1.0 as "Zoom 100 %.".
        const QString zoom =
            QCoreApplication::translate("Accessibility", "Zoom %1 %.").arg(qRound(guarded->zoom() * 100));
        const auto withZoom = [&zoom](QWidget* widget) {
            // Starts from the table's text, not from the widget's present description, which may
            // already end in an earlier zoom. A widget without a description in the table gets no
            // zoom text either.
            const QString base = AccessibleTextOf(widget->objectName()).description;
            if (!base.isEmpty())
                widget->setAccessibleDescription(base + QStringLiteral(". ") + zoom);
        };
        withZoom(guarded);
        // In a scroll area the map's parent is the viewport and the pane is the parent of that,
        // hence two steps up. The order of polish does not matter: a pane described here first
        // keeps this text, as its own polish fills only an empty description.
        if (QWidget* viewport = guarded->parentWidget()) {
            if (auto* pane = qobject_cast<QAbstractScrollArea*>(viewport->parentWidget()))
                withZoom(pane);
        }
    };
    QObject::connect(map, &MapArea::zoomChanged, map, describe);
    describe();
}

/// Gives each widget its table entry at its polish.
class AccessibleNames : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter sees the events of all the application's objects, so the type of event is
        // tested first. The check for a widget is what makes the static_cast valid.
        if (event->type() == QEvent::Polish && watched->isWidgetType())
            DescribeForAccessibility(static_cast<QWidget*>(watched));
        // The event is passed on, since the widget still has to handle its own polish.
        return false;
    }
};

/// The roles the widgets' own do not give: the map is a picture, the
/// history window's chart a chart, the help viewer a window.
QAccessibleInterface* roleFactory(const QString& className, QObject* object)
{
    // A null result leaves the object to Qt's other factories. Qt asks with the class name of the
    // object and then of its base classes, so a class derived from one named below gets the same
    // role.
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("karvel::MapArea"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (className == QLatin1String("QChartView"))
        return new QAccessibleWidget(widget, QAccessible::Chart);
    if (className == QLatin1String("karvel::HelpViewer"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

AccessibleText AccessibleTextOf(const QString& objectName)
{
    const auto found = table().constFind(objectName);
    // Unnamed widgets end here as well, since no entry has an empty object name.
    if (found == table().constEnd())
        return {};
    return {translated((*found)->name), translated((*found)->description)};
}

void InstallAccessibleNames()
{
    // The filter belongs to the application and is destroyed with it. The QPointer is then null
    // again, so a later application can be given a filter of its own.
    static QPointer<QObject> installed;
    if (installed || !qApp)
        return;
    installed = new AccessibleNames(qApp);
    qApp->installEventFilter(installed);
    QAccessible::installFactory(roleFactory);
}

void DescribeForAccessibility(QWidget* widget)
{
    // The widget must not be null. Texts set elsewhere win over the table's, which is why each is
    // set only where the widget has none.
    const AccessibleText text = AccessibleTextOf(widget->objectName());
    if (!text.name.isEmpty() && widget->accessibleName().isEmpty())
        widget->setAccessibleName(text.name);
    if (!text.description.isEmpty() && widget->accessibleDescription().isEmpty())
        widget->setAccessibleDescription(text.description);
    // Reached with an empty name only if neither other code nor the table gave one.
    if (widget->accessibleName().isEmpty()) {
        // A grid's filter box is named after its grid, a tab bar after its pages.
        const QString name = widget->objectName();
        if (qobject_cast<FilterEdit*>(widget) && name.endsWith(QLatin1String("Filter"))) {
            // Six is the length of "Filter": "FleetsGridFilter" leads to "FleetsGrid", whose name
            // gives "Filter Included groups". A grid that is not in the table leaves plain
            // "Filter".
            const QString grid = AccessibleTextOf(name.chopped(6)).name;
            widget->setAccessibleName(grid.isEmpty()
                                          ? translated(QT_TRANSLATE_NOOP("Accessibility", "Filter"))
                                          : QCoreApplication::translate("Accessibility", "Filter %1").arg(grid));
            widget->setAccessibleDescription(
                translated(QT_TRANSLATE_NOOP("Accessibility", "Shows only the rows with a cell that holds the text")));
        } else if (qobject_cast<QTabBar*>(widget) && widget->parentWidget()) {
            // The bar of a tab widget is its child, so the parent's entry names it: under
            // "PageControl1" it becomes "Report pages".
            const QString pages = AccessibleTextOf(widget->parentWidget()->objectName()).name;
            widget->setAccessibleName(pages.isEmpty() ? translated(QT_TRANSLATE_NOOP("Accessibility", "Pages"))
                                                      : pages);
        }
    }
    if (auto* box = qobject_cast<QComboBox*>(widget); box && !text.name.isEmpty()) {
        // A drop-down reads its entry as its name on Linux; what it chooses
        // is said by a label for it, which stays out of sight.
        if (box->parentWidget() && !box->property("karvelLabelled").toBool()) {
            box->setProperty("karvelLabelled", true);
            auto* caption = new QLabel(text.name, box->parentWidget());
            caption->setTextFormat(Qt::PlainText);
            caption->setBuddy(box);
            caption->hide();
        }
    }
    if (auto* map = qobject_cast<MapArea*>(widget))
        followMap(map);
    if (auto* label = qobject_cast<QLabel*>(widget))
        pairCaption(label);
    if (auto* grid = qobject_cast<StringGrid*>(widget)) {
        // Tab leaves the grid; the arrow keys move among its cells.
        grid->setTabKeyNavigation(false);
        // A description in the table is kept as it is, as for RelationsGrid. FleetsGrid has only a
        // name there, so its columns and rows are described and followed.
        if (text.description.isEmpty())
            followGrid(grid);
    } else if (auto* edit = qobject_cast<QTextEdit*>(widget)) {
        // In an editable text Tab has to type a tab, so only read-only ones give it up. The state
        // is read at this moment; a later change of it is not followed.
        if (edit->isReadOnly())
            edit->setTabChangesFocus(true);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        if (plain->isReadOnly())
            plain->setTabChangesFocus(true);
    }
}

QString GridDescription(const StringGrid& grid)
{
    QStringList titles;
    if (grid.fixedRows() > 0) {
        const QAbstractItemModel* model = grid.model();
        for (int column = 0; column < grid.columnCount(); ++column) {
            // Columns without a title are left out, so the list has no empty places between its
            // commas.
            const QString title = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
            if (!title.isEmpty())
                titles.append(title);
        }
    }
    // The row count includes the fixed title rows, which are not data: 11 rows with one fixed give
    // a total of 10. Without a title row all rows count as shown.
    const int total = grid.rowCount() - grid.fixedRows();
    const int shown = grid.fixedRows() > 0 ? grid.shownRowCount() : total;
    QString rows;
    // The total fills %n and also chooses the plural form; arg then fills %1. With 4 of 10 rows
    // left this gives "4 of 10 rows shown", and an empty grid gives "0 rows" below.
    if (shown != total)
        rows = QCoreApplication::translate("Accessibility", "%1 of %n rows shown", nullptr, total).arg(shown);
    else if (total == 1)
        rows = QCoreApplication::translate("Accessibility", "One row");
    else
        rows = QCoreApplication::translate("Accessibility", "%n rows", nullptr, total);
    if (titles.isEmpty())
        return rows;
    // Both values go in with one call of arg, so a "%2" within a column's title is not taken for a
    // place to fill. Titles "Name" and "Size" give "Columns: Name, Size. 10 rows.".
    return QCoreApplication::translate("Accessibility", "Columns: %1. %2.")
        .arg(titles.join(QStringLiteral(", ")), rows);
}

QString WithoutMnemonics(const QString& text)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skips the mark and copies whatever follows it untested, so the second "&" of a pair
        // survives: "&&&Open" becomes "&Open". A lone "&" at the very end marks nothing and is
        // kept.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        plain.append(text[i]);
    }
    return plain;
}

} // namespace karvel
