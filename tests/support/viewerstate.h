#pragma once
// What the viewer shows, read from its windows for the bad-input and
// soak tests: every named control of every window as text lines, the map
// picture, the status text and the menu items; and small helpers to drive
// the windows as a user does.

#include "dialogs/tempireinfodlg.h"
#include "dialogs/tgameinfodlg.h"
#include "dialogs/tgroupsinfodlg.h"
#include "dialogs/tshiptypeinfodlg.h"
#include "dialogs/tsysteminfodlg.h"
#include "mainwindow/forms.h"
#include "mainwindow/tmaindlg.h"
#include "widgets/maparea.h"
#include "widgets/selector.h"
#include "widgets/stringgrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QStringList>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace karvel::test {

/// Whether a control shows the game's turns, which the archive of the
/// report's folder gives as it is built in the background (the turn label,
/// the Turn items, the archive's progress, a system's history, the map's
/// colours by the last sighting): not what the report shows, nor in step
/// with the openings.
inline bool FollowsTheGame(const QString& name)
{
    for (const char* prefix : {"Turn", "History", "SystemHistoryGrid", "ReportsComparePrevious", "ColourByLastSeen"}) {
        if (name.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

/// One line per named control of a window (and its caption and visibility):
/// selector entries and selection, grid cells, label and field texts,
/// buttons, check boxes and the front tab. The map area is left to
/// ViewerState, which keeps its picture.
inline QStringList ControlLines(const QWidget* window)
{
    QStringList lines;
    lines << window->objectName() + QStringLiteral(" caption ") + window->windowTitle()
          << window->objectName() + QStringLiteral(" visible ") + QString::number(window->isVisible());
    QList<const QWidget*> widgets{window};
    for (const QWidget* child : window->findChildren<QWidget*>())
        widgets.append(child);
    for (const QWidget* widget : widgets) {
        const QString name = widget->objectName();
        if (name.isEmpty() || FollowsTheGame(name))
            continue;
        if (const auto* selector = qobject_cast<const Selector*>(widget)) {
            lines << name + QStringLiteral(" selected ") + QString::number(selector->selectedIndex());
            for (int i = 0; i < selector->entryCount(); ++i)
                lines << name + QStringLiteral(" entry ") + selector->entryText(i);
        } else if (const auto* grid = qobject_cast<const StringGrid*>(widget)) {
            lines << name
                    + QStringLiteral(" grid %1 x %2, fixed %3")
                          .arg(grid->columnCount())
                          .arg(grid->rowCount())
                          .arg(grid->fixedRows());
            for (int row = 0; row < grid->rowCount(); ++row) {
                QStringList cells;
                for (int column = 0; column < grid->columnCount(); ++column)
                    cells << grid->cellText(column, row);
                lines << name + QStringLiteral(" row ") + cells.join(QLatin1Char('|'));
            }
        } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            lines << name + QStringLiteral(" label ") + label->text();
        } else if (const auto* field = qobject_cast<const QLineEdit*>(widget)) {
            lines << name + QStringLiteral(" field ") + field->text() + QStringLiteral(" enabled ")
                    + QString::number(field->isEnabled());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            lines << name + QStringLiteral(" button ") + button->text() + QStringLiteral(" checked ")
                    + QString::number(button->isChecked()) + QStringLiteral(" enabled ")
                    + QString::number(button->isEnabled());
        } else if (const auto* tabs = qobject_cast<const QTabWidget*>(widget)) {
            lines << name + QStringLiteral(" front page ") + QString::number(tabs->currentIndex());
        }
    }
    return lines;
}

/// Everything the windows show that a report can change (the game's turns
/// left out).
struct ViewerState {
    QStringList lines; ///< the main window's and the report windows' controls
    QImage map;        ///< the map picture (null before the first report)

    friend bool operator==(const ViewerState&, const ViewerState&) = default;
};

inline ViewerState CurrentViewerState()
{
    ViewerState state;
    state.lines = ControlLines(MainDlg);
    for (const QAction* action : MainDlg->findChildren<QAction*>()) {
        if (!action->objectName().isEmpty() && !action->isSeparator() && !FollowsTheGame(action->objectName()))
            state.lines << action->objectName() + QStringLiteral(" item enabled ")
                    + QString::number(action->isEnabled());
    }
    state.lines << QStringLiteral("status ")
            + MainDlg->findChild<QStatusBar*>(QStringLiteral("StatusBar1"))->currentMessage();
    for (const QWidget* window :
         {static_cast<const QWidget*>(EmpireInfoDlg), static_cast<const QWidget*>(SystemInfoDlg),
          static_cast<const QWidget*>(ShipTypeInfoDlg), static_cast<const QWidget*>(GameInfoDlg),
          static_cast<const QWidget*>(GroupsInfoDlg)})
        state.lines += ControlLines(window);
    state.map = MainDlg->findChild<MapArea*>(QStringLiteral("MapArea"))->picture();
    return state;
}

/// The state without what names the report's file (the file name in the
/// status bar), for comparing two files that hold the same report.
inline ViewerState WithoutFileName(ViewerState state)
{
    state.lines.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("ReportFile ")); });
    return state;
}

/// Records a failure naming the first line where two states differ.
inline void ExpectSameState(const ViewerState& actual, const ViewerState& expected, const char* what)
{
    if (actual == expected)
        return;
    const qsizetype common = std::min(actual.lines.size(), expected.lines.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (actual.lines[i] != expected.lines[i]) {
            ADD_FAILURE() << what << ": shows \"" << actual.lines[i].left(300).toStdString() << "\" where \""
                          << expected.lines[i].left(300).toStdString() << "\" was expected";
            return;
        }
    }
    if (actual.lines.size() != expected.lines.size())
        ADD_FAILURE() << what << ": " << actual.lines.size() << " control lines where " << expected.lines.size()
                      << " were expected";
    else
        ADD_FAILURE() << what << ": the map picture differs";
}

/// A control of a window by kind and name; records a failure when missing.
template <typename Widget>
Widget* Control(const QWidget* window, const char* name)
{
    auto* found = window->findChild<Widget*>(QLatin1String(name));
    if (!found)
        ADD_FAILURE() << "no control " << name << " in " << window->objectName().toStdString();
    return found;
}

/// The display texts of a selector's entries, in order.
inline QStringList EntryTexts(const QWidget* window, const char* selector)
{
    QStringList texts;
    if (const auto* box = Control<Selector>(window, selector)) {
        for (int i = 0; i < box->entryCount(); ++i)
            texts << box->entryText(i);
    }
    return texts;
}

inline QString SelectedText(const QWidget* window, const char* selector)
{
    const auto* box = Control<Selector>(window, selector);
    return box ? box->entryText(box->selectedIndex()) : QString();
}

inline QString LabelText(const QWidget* window, const char* label)
{
    const auto* found = Control<QLabel>(window, label);
    return found ? found->text() : QString();
}

/// Picks the first entry with the given display text with the keyboard, as
/// a user does, which raises the selector's change event.
inline void PickEntry(const QWidget* window, const char* selector, const QString& text)
{
    auto* box = Control<Selector>(window, selector);
    ASSERT_NE(box, nullptr);
    int index = -1;
    for (int i = 0; i < box->entryCount() && index < 0; ++i) {
        if (box->entryText(i) == text)
            index = i;
    }
    ASSERT_GE(index, 0) << "no entry " << text.toStdString() << " in " << selector;
    ASSERT_GE(box->entryCount(), 2);
    box->setSelectedIndex(index > 0 ? index - 1 : 1);
    QTest::keyClick(box, index > 0 ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(box->selectedIndex(), index);
}

/// Brings the report windows up to date as their activation does.
inline void ActivateReportWindows()
{
    EmpireInfoDlg->FormActivate();
    SystemInfoDlg->FormActivate();
    ShipTypeInfoDlg->FormActivate();
    GameInfoDlg->FormActivate();
    GroupsInfoDlg->FormActivate();
}

/// The map picture's colour at a pixel; white outside the picture.
inline QColor MapPixel(int x, int y)
{
    const QImage& picture = MainDlg->findChild<MapArea*>(QStringLiteral("MapArea"))->picture();
    return picture.rect().contains(x, y) ? picture.pixelColor(x, y) : QColor(Qt::white);
}

/// Writes bytes to a file; records a failure when it cannot.
inline bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
        return false;
    }
    return true;
}

inline QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    return file.readAll();
}

} // namespace karvel::test
